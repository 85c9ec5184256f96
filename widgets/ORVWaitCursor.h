#pragma once
// The application's wait cursor for the length of one scope: a request, a print, a query,
// also when the scope is left by an exception. Safe without a running application (tests,
// the command line): then it does nothing.

#include <fx.h>

/// Shows the wait cursor from construction until end() or destruction.
class ORVWaitCursor {
public:
  ORVWaitCursor() : m_pApp(FX::FXApp::instance()) {
    if(m_pApp && !m_pApp->isInitialized()) m_pApp = nullptr;
    if(m_pApp) m_pApp->beginWaitCursor();
  }
  /// Switches it off unless end() did.
  ~ORVWaitCursor() { end(); }
  ORVWaitCursor(const ORVWaitCursor&) = delete;
  ORVWaitCursor& operator=(const ORVWaitCursor&) = delete;
  /// Switches it off now (before a box or a dialog that waits for the user).
  void end() {
    if(m_pApp) m_pApp->endWaitCursor();
    m_pApp = nullptr;
  }

private:
  FX::FXApp *m_pApp; // null once ended, or when no application runs
};
