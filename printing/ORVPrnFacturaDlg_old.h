#pragma once
// The print dialog of one saved invoice on the older engine: to a PDF file or a CUPS
// printer, on A4 or A5, once or twice, with its receipt on the same sheet, the logo and
// the payment term. print() is the whole operation the invoice view calls.

#include "printing/ORVPrnPageDlg.h"

class ORVModelFactura;

/// The invoice print dialog; its choices live in the settings section "PrnFactDlg".
class ORVPrnFacturaDlg_old : public ORVPrnPageDlg {
  FXDECLARE(ORVPrnFacturaDlg_old)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnFactDlg";

  /// What the user chose.
  struct Options : PageOptions {
    bool receipt = false;     // the invoice's receipt under each copy
    bool paymentTerm = false; // payment term and due date in the observations
  };

protected:
  FX::FXCheckButton *m_receipt = nullptr;
  FX::FXCheckButton *m_term = nullptr; // only with payment tracking

  ORVPrnFacturaDlg_old() {}

private:
  ORVPrnFacturaDlg_old(const ORVPrnFacturaDlg_old&) = delete;
  ORVPrnFacturaDlg_old& operator=(const ORVPrnFacturaDlg_old&) = delete;

public:
  /// The dialog "Tipareste factura" over `owner` (the main window when null).
  explicit ORVPrnFacturaDlg_old(FX::FXWindow *owner);
  /// Presets the controls from the settings and the invoice, runs the dialog and, on
  /// "&Imprimă", writes the settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out, const ORVModelFactura& factura);
  /// Runs the dialog and prints the invoice as chosen; failures are shown to the user.
  static void print(const ORVModelFactura& factura);

  FX::FXCheckButton *receiptCheck() const { return m_receipt; }
  FX::FXCheckButton *termCheck() const { return m_term; }
};
