#pragma once
// The application's wait cursor for one scope, also when the scope is left by an exception.

#include <fx.h>

/// Shows the wait cursor from construction until end() or destruction; nothing without an
/// application object.
class ORVWaitCursor {
public:
  /// Switches the wait cursor on.
  ORVWaitCursor() : m_app(FX::FXApp::instance()) {
    if(m_app) m_app->beginWaitCursor();
  }
  /// Switches it off unless end() did.
  ~ORVWaitCursor() { end(); }
  ORVWaitCursor(const ORVWaitCursor&) = delete;
  ORVWaitCursor& operator=(const ORVWaitCursor&) = delete;
  /// Switches it off now (before a box or a dialog that waits for the user).
  void end() {
    if(m_app) m_app->endWaitCursor();
    m_app = nullptr;
  }

private:
  FX::FXApp *m_app; // null once ended
};
