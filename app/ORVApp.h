#pragma once
/********************************************************************************
 *  The application object: opens the database once the event loop runs, loads *
 *  the application-wide settings, shows the main window, starts the work that  *
 *  can wait, and shows what escapes a handler in the "Eroare" box.             *
 ********************************************************************************/

#include "app/ORVAdvFetcher.h"
#include "core/ORVString.h"

#include <fx.h>

#include <memory>

class ORVMessageChannel;
class ORVProgressDialog;
class ORVSplashWindow;
class ORVTokenTask;

/// The program's one FOX application.
class ORVApp : public FX::FXApp {
  FXDECLARE(ORVApp)
protected:
  std::unique_ptr<ORVMessageChannel> m_channel;       // carries the database outcome to this object
  ORVSplashWindow *m_splash = nullptr;                // the start-up window once shown
  ORVAdvFetcher m_fetcher;                            // the news thread, started once
  std::unique_ptr<ORVTokenTask> m_tokenTask;          // the e-Factura token renewal
  bool m_backgroundStarted = false;                   // the deferred start-up work has run
  std::unique_ptr<ORVProgressDialog> m_upgradeDialog; // the progress of a schema upgrade while one runs

private:
  void postDatabaseError(const ORVString& text);
  void showUpgradeProgress(int done, int total);
  ORVApp(const ORVApp&) = delete;
  ORVApp& operator=(const ORVApp&) = delete;

public:
  long onOpenDatabase(FX::FXObject *, FX::FXSelector, void *);
  long onShowSplash(FX::FXObject *, FX::FXSelector, void *);
  long onDatabaseOpened(FX::FXObject *, FX::FXSelector, void *);
  long onDatabaseError(FX::FXObject *, FX::FXSelector, void *);
  long onStartBackground(FX::FXObject *, FX::FXSelector, void *);

public:
  enum {
    ID_OPEN_DATABASE = FX::FXApp::ID_LAST,
    ID_SHOW_SPLASH,
    ID_DATABASE_OPENED,
    ID_DATABASE_ERROR,
    ID_START_BACKGROUND,
    ID_LAST
  };

public:
  /// Names the settings registry after g_databaseName and g_serverHost and arms the timer
  /// that opens the database once the event loop runs.
  ORVApp();
  /// "Orvanta", "-" and the database name when there is one, "@" for a server database.
  static ORVString applicationName(const ORVString& databaseName, const ORVString& serverHost);
  /// Shows an exception that escaped a handler of this event in the "Eroare" box.
  bool dispatchEvent(FX::FXRawEvent& ev) override;
  /// The same for timeouts, inputs, signals and chores, which run while the next event is taken.
  bool getNextEvent(FX::FXRawEvent& ev, bool blocking = true) override;
  /// The token renewal task.
  ORVTokenTask *tokenTask() const { return m_tokenTask.get(); }
  /// Deletes the database object, then waits for the news thread and stops the token task.
  virtual ~ORVApp();
};

/// Hands the settings of this user that start-up needs to their users: the service settings
/// to the network layer, the exchange-rate address to the rate store, and the server password
/// (moved out of the clear settings entry of older builds) to the database's open.
void applyStartupSettings();

/// Loads the application-wide settings and points the toolbar icons at their images; never throws.
void initApplicationGlobals();

/// Shows the exception being handled in the "Eroare" box (owner: the main window, if any).
void showHandlerException();
