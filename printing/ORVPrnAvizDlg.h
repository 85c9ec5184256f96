#pragma once
// The print dialog of one saved delivery note on the older engine. The note is copied into
// an invoice model and drawn by the invoice page in delivery-note form: no VAT, no totals
// row, its own title.

#include "printing/ORVPrnSetup.h"

class ORVModelAviz;
class ORVModelFactura;

/// The delivery-note print dialog; its choices live in the settings section "PrnAvizDlg".
class ORVPrnAvizDlg : public ORVPrnSetup {
  FXDECLARE(ORVPrnAvizDlg)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnAvizDlg";

  /// What the user chose.
  struct Options {
    ORVPrnChoice choice;    // printer, PDF folder, open the PDF
    bool duplicate = false; // a second copy
    bool logo = false;      // the company logo
    int pageFormat = 0;     // 0 "A4", 1 "A5"
    int spacing = 1;        // line spacing index
    int family = 0;         // font family index
    int size = 1;           // font size index (0 or 1)
  };

protected:
  FX::FXCheckButton *m_duplicate = nullptr;
  FX::FXCheckButton *m_logo = nullptr;
  FX::FXComboBox *m_format = nullptr;
  FX::FXComboBox *m_spacing = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVPrnAvizDlg() {}

private:
  ORVPrnAvizDlg(const ORVPrnAvizDlg&) = delete;
  ORVPrnAvizDlg& operator=(const ORVPrnAvizDlg&) = delete;

public:
  long onCmdUpdate(FX::FXObject *, FX::FXSelector, void *);
  long onCmdNothing(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_UPDATE = ORVPrnSetup::ID_LAST, ID_NOTHING, ID_LAST };

public:
  /// The dialog "Tipareste aviz" over `owner` (the main window when null).
  explicit ORVPrnAvizDlg(FX::FXWindow *owner);
  /// The base's update, then the duplicate check's text and state from the page format.
  void updateState() override;
  /// Presets the controls from the settings and the note, runs the dialog and, on
  /// "&Imprimă", writes the settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out, const ORVModelAviz& aviz);
  /// Runs the dialog and prints the delivery note as chosen; failures are shown to the user.
  static void print(const ORVModelAviz& aviz);
  /// The invoice model the page draws: the note's columns, its value as the total, no VAT.
  static void toFactura(const ORVModelAviz& aviz, ORVModelFactura& factura);

  FX::FXCheckButton *duplicateCheck() const { return m_duplicate; }
  FX::FXCheckButton *logoCheck() const { return m_logo; }
  FX::FXComboBox *formatCombo() const { return m_format; }
  FX::FXComboBox *spacingCombo() const { return m_spacing; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};
