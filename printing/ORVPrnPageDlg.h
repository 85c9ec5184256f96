#pragma once
// What the print dialogs of the invoice-like pages share (invoice, proforma, delivery note):
// a second copy, the logo, the page format and the print style, kept under the same keys
// of each dialog's own settings section.

#include "printing/ORVPrnSetup.h"
#include "printing/ORVPrnSheetLayout.h"

class ORVModelFactura;
class ORVFacturaPageCtx;

/// Base of the print dialogs whose documents are drawn by the invoice page.
class ORVPrnPageDlg : public ORVPrnSetup {
  FXDECLARE(ORVPrnPageDlg)
public:
  /// The choices every such dialog offers.
  struct PageOptions {
    ORVPrnChoice choice;    // printer, PDF folder, open the PDF
    bool duplicate = false; // a second copy
    bool logo = false;      // the company logo
    int pageFormat = 0;     // 0 "A4", 1 "A5"
    int spacing = 1;        // line spacing index
    int family = 0;         // font family index
    int size = 1;           // font size index
  };

protected:
  const char *m_section = nullptr; // the dialog's settings section
  FX::FXCheckButton *m_duplicate = nullptr;
  FX::FXCheckButton *m_logo = nullptr;
  FX::FXComboBox *m_format = nullptr;
  FX::FXComboBox *m_spacing = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVPrnPageDlg() {}
  /// The dialog with its duplicate check; subclasses add their checks, then the logo check
  /// and the combos in their order.
  ORVPrnPageDlg(FX::FXWindow *owner, const char *zTitle, const char *zSection);
  /// Adds "Inserează sigla pe document".
  void addLogoCheck();
  /// Adds the page format, spacing, family and size combos (the size list varies).
  void addLayoutCombos(const char *zSizeLabel, const char *zSizeItems, int nSizes);
  /// Presets the shared controls from the settings; disables the logo check without a logo.
  void readPageSettings();
  /// Takes the shared choices into `out` and writes them to the settings.
  void writePageSettings(PageOptions& out, const ORVPrnChoice& choice);
  /// A disabled check prints nothing, whatever its tick.
  void dropDisabledChoices(PageOptions& out) const;
  /// Prints the copies of one document drawn by the invoice page, as `options` place them
  /// on the sheet: loads the logo, makes the fonts of the style, writes the PDF file or the
  /// job named `base`; failures go to the error boxes titled by the two texts.
  static void printCopies(const PageOptions& options, ORVPrnDocKind kind, ORVFacturaPageCtx& page,
                          const ORVModelFactura& factura, const ORVString& base, const char *zLogoErrorTitle,
                          const char *zPrintErrorText);

private:
  ORVPrnPageDlg(const ORVPrnPageDlg&) = delete;
  ORVPrnPageDlg& operator=(const ORVPrnPageDlg&) = delete;

public:
  long onCmdUpdate(FX::FXObject *, FX::FXSelector, void *);
  long onCmdNothing(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_UPDATE = ORVPrnSetup::ID_LAST, ID_NOTHING, ID_LAST };

  /// The base's update, then the duplicate check's text and state from the page format.
  void updateState() override;

  FX::FXCheckButton *duplicateCheck() const { return m_duplicate; }
  FX::FXCheckButton *logoCheck() const { return m_logo; }
  FX::FXComboBox *formatCombo() const { return m_format; }
  FX::FXComboBox *spacingCombo() const { return m_spacing; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};
