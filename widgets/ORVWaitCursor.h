#pragma once
// The application's wait cursor for the length of one scope: a request, a print, a query.
// Safe without a running application (tests, the command line): then it does nothing.

#include <fx.h>

/// Shows the wait cursor from construction to destruction.
class ORVWaitCursor {
public:
  ORVWaitCursor() : m_pApp(FX::FXApp::instance()) {
    if(m_pApp && !m_pApp->isInitialized()) m_pApp = nullptr;
    if(m_pApp) m_pApp->beginWaitCursor();
  }
  ~ORVWaitCursor() {
    if(m_pApp) m_pApp->endWaitCursor();
  }
  ORVWaitCursor(const ORVWaitCursor&) = delete;
  ORVWaitCursor& operator=(const ORVWaitCursor&) = delete;

private:
  FX::FXApp *m_pApp; // null when no application runs
};
