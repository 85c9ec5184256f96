// The application object. The database is opened from a zero-delay timer, so that every
// question the open asks runs inside the event loop; its outcome is queued through the
// message channel and the main window is made after the timer handler has returned. The
// work that can wait (token renewal, news) starts from an idle chore, once the shown window
// has been painted. One guard around event dispatch shows any escaped exception in the
// "Eroare" box instead of ending the program.
#include "app/ORVApp.h"

#include "app/ORVCfgAutorizareSPV.h"
#include "app/ORVFacturi.h"
#include "app/ORVSplashWindow.h"
#include "app/ORVTokenTask.h"
#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/ORVMessageChannel.h"
#include "core/ORVTimeout.h"
#include "db/ORVSecretStore.h"
#include "db/ORVServicii.h"
#include "efactura/ORVSpvAutorizare.h"
#include "exports/ORVMassGenerator.h"
#include "invoices/ORVFacturiBulk.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVDatabase.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVProgressDialog.h"
#include "widgets/ORVToolbarIcons.h"

#include <cstdio>
#include <exception>

using namespace FX;

FXDEFMAP(ORVApp)
ORVAppMap[] = {
    FXMAPFUNC(SEL_TIMEOUT, ORVApp::ID_OPEN_DATABASE, ORVApp::onOpenDatabase),
    FXMAPFUNC(SEL_TIMEOUT, ORVApp::ID_SHOW_SPLASH, ORVApp::onShowSplash),
    FXMAPFUNC(SEL_COMMAND, ORVApp::ID_DATABASE_OPENED, ORVApp::onDatabaseOpened),
    FXMAPFUNC(SEL_COMMAND, ORVApp::ID_DATABASE_ERROR, ORVApp::onDatabaseError),
    FXMAPFUNC(SEL_CHORE, ORVApp::ID_START_BACKGROUND, ORVApp::onStartBackground),
};

FXIMPLEMENT(ORVApp, FXApp, ORVAppMap, ARRAYNUMBER(ORVAppMap))

namespace {

// How long the open may take before the splash window shows.
constexpr int kSplashDelayMs = 500;

// What the upgrade window says while it works.
const char *const kUpgradeText = "Se actualizează structura bazei de date.\n"
                                 "Vă rugăm să nu închideți programul până la final.";

// Where the network server's password is kept: scrambled under "passwd" when no secret store
// runs; older builds kept it in clear under "password".
const char *const kServerPasswordKey = "passwd";
const char *const kServerClearPasswordKey = "password";

} // namespace

void initApplicationGlobals() {
  try {
    initIcons();
  }
  catch(...) {
  }
  loadApplicationSettings();
}

void showHandlerException() {
  FXWindow *owner = ns_ORVMessageBox::mainOwner();
  try {
    throw;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(owner, "Eroare", "A apărut o eroare neprevăzută.", e);
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(owner, "Eroare",
                            "A apărut o eroare neprevăzută.\n\n" +
                                (e.where.length() > 0 ? e.where + ": " + e.message : e.message));
  }
  catch(const FXException& e) {
    ns_ORVMessageBox::error(owner, "Eroare", ORVString("A apărut o eroare neprevăzută.\n\n") + e.what());
  }
  catch(const std::exception& e) {
    ns_ORVMessageBox::error(owner, "Eroare", ORVString("A apărut o eroare neprevăzută.\n\n") + e.what());
  }
  catch(...) {
    ns_ORVMessageBox::error(owner, "Eroare", "A apărut o eroare neprevăzută.");
  }
}

ORVString ORVApp::applicationName(const ORVString& databaseName, const ORVString& serverHost) {
  ORVString name("Orvanta");
  if(databaseName.length() > 0) name = name + "-" + databaseName;
  // The host is not part of the name: a server database keeps its settings apart from a
  // local one of the same name, whatever server it is reached on.
  if(serverHost.length() > 0) name = name + "@";
  return name;
}

namespace {

/// The invoice list's PDFs in bulk and the e-Factura view's mass exports.
void installBulkExports() {
  ORVFacturiBulk::install();
  g_spvPdfGenerator = [] { return std::unique_ptr<ORVSpvMassGenerator>(new ORVPdfMassGenerator()); };
  g_spvZipGenerator = [] { return std::unique_ptr<ORVSpvMassGenerator>(new ORVZipMassGenerator()); };
}

} // namespace

ORVApp::ORVApp() : FXApp(applicationName(g_databaseName, g_serverHost).text(), "OrvSoft") {
  m_channel = std::make_unique<ORVMessageChannel>(this);
  m_tokenTask = ORVTokenTask::make();
  new FXToolTip(this);
  ns_ORVMessageBox::install();
  ORVSpvAutorizare::setHandler([] { ORVCfgAutorizareSPV::run(nullptr); });
  installBulkExports();
  // An upgrade (at start-up, or of a restored backup) runs on this thread for as long as the
  // database is large: its window shows the step and stays painted meanwhile.
  ORVDatabase::upgradeProgress.show = [this](int done, int total) { showUpgradeProgress(done, total); };
  ORVDatabase::upgradeProgress.finish = [this] { m_upgradeDialog.reset(); };
  ORVTimeout::arm(this, ID_OPEN_DATABASE, 0);
}

void ORVApp::showUpgradeProgress(int done, int total) {
  if(!m_upgradeDialog) {
    m_upgradeDialog = std::make_unique<ORVProgressDialog>(this, "Actualizare bază de date", kUpgradeText);
    m_upgradeDialog->start();
  }
  m_upgradeDialog->setProgress(done, total);
}

ORVApp::~ORVApp() {
  ORVDatabase::upgradeProgress = {};
  m_upgradeDialog.reset();
  ORVTimeout::disarm(this, ID_SHOW_SPLASH);
  removeChore(this, ID_START_BACKGROUND);
  delete g_database;
  g_database = nullptr;
  // The main window's close has told the thread to stop; a window that never closed has not.
  g_stopFetcher.exchange(1);
  m_fetcher.join();
  m_tokenTask->stop();
}

bool ORVApp::dispatchEvent(FXRawEvent& ev) {
  try {
    return FXApp::dispatchEvent(ev);
  }
  catch(...) {
    showHandlerException();
    return true;
  }
}

bool ORVApp::getNextEvent(FXRawEvent& ev, bool blocking) {
  try {
    return FXApp::getNextEvent(ev, blocking);
  }
  catch(...) {
    showHandlerException();
    return false;
  }
}

void applyStartupSettings() {
  ORVServicii::applyAtStartup();
  ORVBufCursValutar::setServiceUrl(ORVServicii::read(ORVServicii::kCursValutar));
  // Older builds kept the server password in clear in the settings: it moves once.
  const ORVKeptPassword password(ORVServicii::kServerSection, kServerPasswordKey);
  password.adoptClearEntry(kServerClearPasswordKey);
  ORVDatabase::serverPassword = [password] { return password.load(); };
}

long ORVApp::onOpenDatabase(FXObject *, FXSelector, void *) {
  // The registry is read by now: the service settings are this user's.
  applyStartupSettings();
  try {
    auto database = std::make_unique<ORVDatabase>();
    g_database = database.release();
    static_cast<ORVDatabase *>(g_database)->open(true);
    initApplicationGlobals();
    m_channel->message(this, FXSEL(SEL_COMMAND, ID_DATABASE_OPENED));
  }
  catch(const ORVException_old& e) {
    postDatabaseError(e.where + ": " + e.message);
  }
  // Any other failure of the open also ends in the error box: without it the program would
  // keep running with no window at all.
  catch(const ORVException& e) {
    postDatabaseError(e.where + ": " + e.message);
  }
  catch(const std::exception& e) {
    postDatabaseError(ORVString("std::exception: ") + e.what());
  }
  ORVTimeout::arm(this, ID_SHOW_SPLASH, kSplashDelayMs);
  return 1;
}

void ORVApp::postDatabaseError(const ORVString& text) {
  m_channel->message(this, FXSEL(SEL_COMMAND, ID_DATABASE_ERROR), text.text(), text.length() + 1);
}

long ORVApp::onShowSplash(FXObject *, FXSelector, void *) {
  if(!m_splash) m_splash = new ORVSplashWindow(this);
  return 1;
}

long ORVApp::onDatabaseOpened(FXObject *, FXSelector, void *) {
  if(m_splash) {
    delete m_splash;
    m_splash = nullptr;
  }
  else
    ORVTimeout::disarm(this, ID_SHOW_SPLASH);
  auto *window = new ORVFacturi(this);
  g_mainWindow = window;
  g_shell = window;
  window->create();
  addChore(this, ID_START_BACKGROUND);
  return 1;
}

long ORVApp::onDatabaseError(FXObject *, FXSelector, void *ptr) {
  if(m_splash) {
    delete m_splash;
    m_splash = nullptr;
  }
  else
    ORVTimeout::disarm(this, ID_SHOW_SPLASH);
  ns_ORVMessageBox::error(nullptr, "Eroare",
                          ORVString("Eroare la deschiderea bazei de date.\n\n") + (ptr ? (const char *)ptr : ""));
  // The program ends with a failure status: the database it was asked for is not open.
  exit(1);
  return 1;
}

long ORVApp::onStartBackground(FXObject *, FXSelector, void *) {
  if(m_backgroundStarted || !g_mainWindow) return 1;
  m_backgroundStarted = true;
  if(!m_fetcher.startIfConfigured(dynamic_cast<FXWindow *>(g_mainWindow)) && ORVAdvFetcher::serviceUrl().length() == 0)
    std::fprintf(stderr, "Orvanta: adresa serviciului de ştiri nu este configurată; bannerul arată doar siglele. %s\n",
                 ORVServicii::whereToSet(ORVServicii::kStiri).text());
  m_tokenTask->start();
  return 1;
}
