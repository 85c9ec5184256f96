#pragma once
// The print dialog of one saved proforma on the older engine. The proforma is copied into
// an invoice model and drawn by the invoice page under its own title and numbering table.
// print() is the whole operation the proforma view calls.

#include "printing/ORVPrnPageDlg.h"

class ORVModelProforma;
class ORVModelFactura;

/// The proforma print dialog; its choices live in the settings section "PrnProfDlg".
class ORVPrnProformaDlg_old : public ORVPrnPageDlg {
  FXDECLARE(ORVPrnProformaDlg_old)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnProfDlg";

  /// What the user chose.
  struct Options : PageOptions {};

protected:
  ORVPrnProformaDlg_old() {}

private:
  ORVPrnProformaDlg_old(const ORVPrnProformaDlg_old&) = delete;
  ORVPrnProformaDlg_old& operator=(const ORVPrnProformaDlg_old&) = delete;

public:
  /// The dialog "Tipareste proforma" over `owner` (the main window when null).
  explicit ORVPrnProformaDlg_old(FX::FXWindow *owner);
  /// Presets the controls from the settings and the proforma, runs the dialog and, on
  /// "&Imprimă", writes the settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out, const ORVModelProforma& proforma);
  /// Runs the dialog and prints the proforma as chosen; failures are shown to the user.
  static void print(const ORVModelProforma& proforma);
  /// The invoice model the page draws: the proforma's columns of the same name; no buyer
  /// work point and no payment term, which a proforma does not print.
  static void toFactura(const ORVModelProforma& proforma, ORVModelFactura& factura);
};
