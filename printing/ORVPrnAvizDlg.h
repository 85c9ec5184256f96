#pragma once
// The print dialog of one saved delivery note on the older engine. The note is copied into
// an invoice model and drawn by the invoice page in delivery-note form: no VAT, no totals
// row, its own title.

#include "printing/ORVPrnPageDlg.h"

class ORVModelAviz;
class ORVModelFactura;

/// The delivery-note print dialog; its choices live in the settings section "PrnAvizDlg".
class ORVPrnAvizDlg : public ORVPrnPageDlg {
  FXDECLARE(ORVPrnAvizDlg)
public:
  /// Settings section of the dialog.
  static constexpr const char *kSection = "PrnAvizDlg";

  /// What the user chose.
  struct Options : PageOptions {};

protected:
  ORVPrnAvizDlg() {}

private:
  ORVPrnAvizDlg(const ORVPrnAvizDlg&) = delete;
  ORVPrnAvizDlg& operator=(const ORVPrnAvizDlg&) = delete;

public:
  /// The dialog "Tipareste aviz" over `owner` (the main window when null).
  explicit ORVPrnAvizDlg(FX::FXWindow *owner);
  /// Presets the controls from the settings and the note, runs the dialog and, on
  /// "&Imprimă", writes the settings and fills `out`; 0 when cancelled (nothing written).
  int run(Options& out, const ORVModelAviz& aviz);
  /// Runs the dialog and prints the delivery note as chosen; failures are shown to the user.
  static void print(const ORVModelAviz& aviz);
  /// The invoice model the page draws: the note's columns, its value as the total, no VAT.
  static void toFactura(const ORVModelAviz& aviz, ORVModelFactura& factura);
};
