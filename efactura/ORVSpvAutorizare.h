#pragma once
// The way from e-Factura to the shell's "Autorizare SPV" dialog: the shell installs a handler
// at start-up, since no feature folder may include the shell; tests install their own.

#include <functional>

/// Opens the SPV authorisation dialog through the installed handler.
class ORVSpvAutorizare {
public:
  /// What opens the dialog (the shell's ORVCfgAutorizareSPV::run over the main window).
  using Handler = std::function<void()>;

  /// Installs the handler; an empty one restores the headless behaviour.
  static void setHandler(Handler handler);
  /// Runs the dialog; without a handler, says on standard error that it cannot be shown.
  static void run();

private:
  ORVSpvAutorizare() = delete;
};
