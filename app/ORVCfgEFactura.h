#pragma once
// The "Opțiuni generare eFactura" dialog: the switches of the e-invoice writer, kept in the
// option store under context EFACTURA.

namespace FX {
class FXWindow;
}

/// Entry of the e-Factura options dialog.
class ORVCfgEFactura {
public:
  /// Builds the dialog over `owner` (null: the main window), runs it and stores the switches
  /// when the user saves.
  static void run(FX::FXWindow *owner);
};
