#pragma once
// The JavaScript console window: one per process, hidden rather than closed, so that its
// engine's variables and its text live until the program ends.

#include "app/ORVJsEngine.h"

#include <fx.h>

class ORVCommandWidget;

/// The top-level window "Consolă JavaScript" holding one engine and its command widget.
class ORVJsConsole : public FX::FXTopWindow {
  FXDECLARE(ORVJsConsole)
protected:
  ORVJsConsole() {}

private:
  ORVJsConsole(const ORVJsConsole&) = delete;
  ORVJsConsole& operator=(const ORVJsConsole&) = delete;

  ORVJsEngine m_engine;
  ORVCommandWidget *m_command = nullptr;

  explicit ORVJsConsole(FX::FXApp *app);

public:
  long onCmdExec(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_EXEC = FX::FXTopWindow::ID_LAST, ID_LAST };

  /// Creates the console on the first call, then shows it and gives its input the focus.
  static void exec(FX::FXApp *app);
  /// The one console, or null before the first exec().
  static ORVJsConsole *instance();
  /// Writes the console's position and size to the settings section "JSConsole".
  static void saveGeometry();

  /// Places the window from the stored geometry (defaults 50, 100, 600 × 400) and creates it.
  void create() override;
  /// Hides the window; the console is never destroyed by closing.
  FX::FXbool close(FX::FXbool notify = FALSE) override;
  /// The console's engine.
  ORVJsEngine& engine() { return m_engine; }
  /// The console's text area.
  ORVCommandWidget *command() const { return m_command; }
};
