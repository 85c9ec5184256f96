#pragma once
// The print dialog of one saved invoice on the older engine: to a PDF file or a CUPS
// printer, on A4 or A5, once or twice, with its receipt on the same sheet, the logo and
// the payment term. print() is the whole operation the invoice view calls.

#include "printing/ORVPrnSetup.h"

class ORVModelFactura;

/// The invoice print dialog; its choices live in the settings section "PrnFactDlg".
class ORVPrnFacturaDlg_old : public ORVPrnSetup {
  FXDECLARE(ORVPrnFacturaDlg_old)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnFactDlg";

  /// What the user chose.
  struct Options {
    ORVPrnChoice choice;      // printer, PDF folder, open the PDF
    bool duplicate = false;   // a second copy
    bool receipt = false;     // the invoice's receipt under each copy
    bool logo = false;        // the company logo
    bool paymentTerm = false; // payment term and due date in the observations
    int pageFormat = 0;       // 0 "A4", 1 "A5"
    int spacing = 1;          // line spacing index
    int family = 0;           // font family index
    int size = 1;             // font size index
  };

protected:
  FX::FXCheckButton *m_duplicate = nullptr;
  FX::FXCheckButton *m_receipt = nullptr;
  FX::FXCheckButton *m_logo = nullptr;
  FX::FXCheckButton *m_term = nullptr; // only with payment tracking
  FX::FXComboBox *m_format = nullptr;
  FX::FXComboBox *m_spacing = nullptr;
  FX::FXComboBox *m_family = nullptr;
  FX::FXComboBox *m_size = nullptr;

  ORVPrnFacturaDlg_old() {}

private:
  ORVPrnFacturaDlg_old(const ORVPrnFacturaDlg_old&) = delete;
  ORVPrnFacturaDlg_old& operator=(const ORVPrnFacturaDlg_old&) = delete;

public:
  long onCmdUpdate(FX::FXObject *, FX::FXSelector, void *);
  long onCmdNothing(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_UPDATE = ORVPrnSetup::ID_LAST, ID_NOTHING, ID_LAST };

public:
  /// The dialog "Tipareste factura" over `owner` (the main window when null).
  explicit ORVPrnFacturaDlg_old(FX::FXWindow *owner);
  /// The base's update, then the duplicate check's text and state from the page format.
  void updateState() override;
  /// Presets the controls from the settings and the invoice, runs the dialog and, on
  /// "&Imprimă", writes the settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out, const ORVModelFactura& factura);
  /// Runs the dialog and prints the invoice as chosen; failures are shown to the user.
  static void print(const ORVModelFactura& factura);

  FX::FXCheckButton *duplicateCheck() const { return m_duplicate; }
  FX::FXCheckButton *receiptCheck() const { return m_receipt; }
  FX::FXCheckButton *logoCheck() const { return m_logo; }
  FX::FXCheckButton *termCheck() const { return m_term; }
  FX::FXComboBox *formatCombo() const { return m_format; }
  FX::FXComboBox *spacingCombo() const { return m_spacing; }
  FX::FXComboBox *familyCombo() const { return m_family; }
  FX::FXComboBox *sizeCombo() const { return m_size; }
};
