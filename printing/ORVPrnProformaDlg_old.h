#pragma once
// The print dialog of one saved proforma on the older engine. The proforma is copied into
// an invoice model and drawn by the invoice page under its own title and numbering table.
// print() is the whole operation the proforma view calls.

#include "printing/ORVPrnSetup.h"

class ORVModelProforma;
class ORVModelFactura;

/// The proforma print dialog; its choices live in the settings section "PrnProfDlg".
class ORVPrnProformaDlg_old : public ORVPrnSetup {
  FXDECLARE(ORVPrnProformaDlg_old)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnProfDlg";

  /// What the user chose.
  struct Options {
    ORVPrnChoice choice;    // printer, PDF folder, open the PDF
    bool duplicate = false; // a second copy
    bool logo = false;      // the company logo
    int pageFormat = 0;     // 0 "A4", 1 "A5"
    int spacing = 1;        // line spacing index
    int family = 0;         // font family index
    int size = 1;           // font size index
  };

protected:
  FX::FXCheckButton *m_duplicate = nullptr;
  FX::FXCheckButton *m_logo = nullptr;
  FX::FXComboBox *m_format = nullptr;
  FX::FXComboBox *m_spacing = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVPrnProformaDlg_old() {}

private:
  ORVPrnProformaDlg_old(const ORVPrnProformaDlg_old&) = delete;
  ORVPrnProformaDlg_old& operator=(const ORVPrnProformaDlg_old&) = delete;

public:
  long onCmdPageFormat(FX::FXObject *, FX::FXSelector, void *);
  long onCmdLayout(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_PAGE_FORMAT = ORVPrnSetup::ID_LAST, ID_LAYOUT, ID_LAST };

public:
  /// The dialog "Tipareste proforma" over `owner` (the main window when null).
  explicit ORVPrnProformaDlg_old(FX::FXWindow *owner);
  /// The base's update, then the duplicate check's text and state from the page format.
  void updateState() override;
  /// Presets the controls from the settings and the proforma, runs the dialog and, on
  /// "&Imprimă", writes the settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out, const ORVModelProforma& proforma);
  /// Runs the dialog and prints the proforma as chosen; failures are shown to the user.
  static void print(const ORVModelProforma& proforma);
  /// The invoice model the page draws: the proforma's columns of the same name; no buyer
  /// work point and no payment term, which a proforma does not print.
  static void toFactura(const ORVModelProforma& proforma, ORVModelFactura& factura);

  FX::FXCheckButton *duplicateCheck() const { return m_duplicate; }
  FX::FXCheckButton *logoCheck() const { return m_logo; }
  FX::FXComboBox *formatCombo() const { return m_format; }
  FX::FXComboBox *spacingCombo() const { return m_spacing; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};
