// The main window's commands: the sidebar's sections and entries in their fixed order, the
// four document-parameter entries with the notices of what takes effect after a restart,
// and the restore of a backup. The database tools exist only for the local SQLite file.
// The token renewal task keeps its own connection to the database file, so it is stopped
// before a restore replaces the file and started again once the database is reopened.
#include "app/ORVApp.h"
#include "app/ORVAppImages.h"
#include "app/ORVCfgAutorizareSPV.h"
#include "app/ORVCfgEFactura.h"
#include "app/ORVCfgEmail.h"
#include "app/ORVDespre.h"
#include "app/ORVFacturi.h"
#include "app/ORVGuiLogo.h"
#include "app/ORVGuiParamAviz.h"
#include "app/ORVGuiParamChitanta.h"
#include "app/ORVGuiParamFactura.h"
#include "app/ORVGuiParamProforma.h"
#include "app/ORVGuiPrestator.h"
#include "app/ORVGuiVacuum.h"
#include "app/ORVJsConsole.h"
#include "app/ORVTokenTask.h"
#include "app/ORVViews.h"
#include "core/ORVException_old.h"
#include "invoices/ORVNomPachete.h"
#include "masterdata/ORVNomObservatii.h"
#include "masterdata/ORVNomParteneri.h"
#include "masterdata/ORVNomProcente.h"
#include "masterdata/ORVNomProduse.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelParam.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVViewBase.h"

using namespace FX;

namespace {

// "activată"/"dezactivată" and the like: the word for a switch turned on or off.
const char *onOff(int value, const char *zOn, const char *zOff) {
  // Any nonzero value counts as on, so a setting stored as 2 still reads as the zOn word.
  return value != 0 ? zOn : zOff;
}

// The newline goes only between lines, never before the first, so two calls on an empty notice
// give "a\nb".
void addLine(ORVString& notice, const ORVString& line) {
  if(notice.length() > 0) notice.append("\n");
  notice.append(line);
}

// One-line notice of a document kind whose currency setting changed.
void noticeCurrency(int saved, int atStart, const char *zDocuments) {
  // An unchanged setting shows nothing. Otherwise one box appears over the main owner; for
  // example, saved 1, atStart 0 and "Chitanţele" gives "Chitanţele în valută vor fi activate după
  // ce restartaţi Orvanta."
  if(saved == atStart) return;
  ns_ORVMessageBox::information(ns_ORVMessageBox::mainOwner(), "Info",
                                ORVString(zDocuments) + " în valută vor fi " + onOff(saved, "activate", "dezactivate") +
                                    " după ce restartaţi Orvanta.");
}

// Null when the application object is not an ORVApp. Callers must check before using the task.
ORVTokenTask *tokenTask() {
  auto *app = dynamic_cast<ORVApp *>(FXApp::instance());
  return app ? app->tokenTask() : nullptr;
}

} // namespace

// Sections and entries appear in the order of these calls. An entry follows the addSection call
// written above it.
void ORVFacturi::addCommands() {
  ORVSidebar *bar = m_sidebar;
  bar->addSection("Documente", g_imgSectionDocumente);
  // The lambdas capturing this are held by the sidebar. The sidebar is built inside this window's
  // frame, so it dies with the window.
  bar->addEntry("SPV\tLista de mesaje din SPV (facturi primite/transmise)", [this] { showEFactura(); });
  bar->addEntry("Facturi", [this] { showFacturi(); });
  bar->addEntry("Chitanţe", [this] { showChitante(); });
  bar->addEntry("Avize\tAvize de însoţire a mărfii", [this] { showAvize(); });
  bar->addEntry("Proforme\tFacturi proforme", [this] { showProforme(); });

  bar->addSection("Nomenclator", g_imgSectionNomenclator);
  // The master-data dialogs take ns_ORVMessageBox::mainOwner() as owner, not this window.
  bar->addEntry("Parteneri\tNomenclator de parteneri",
                [] { ORVNomParteneri::run(ns_ORVMessageBox::mainOwner(), nullptr); });
  bar->addEntry("Produse\tNomenclator de produse", [] { ORVNomProduse::run(ns_ORVMessageBox::mainOwner(), nullptr); });
  bar->addEntry("Procente\tNomenclator de procente (discount-uri, penalizări etc)",
                [] { ORVNomProcente::run(ns_ORVMessageBox::mainOwner(), nullptr); });
  bar->addEntry("Pachete\tNomenclator de pachete de produse",
                [] { ORVNomPachete::run(ns_ORVMessageBox::mainOwner()); });
  bar->addEntry("Observaţii\tNomenclator de observaţii",
                [] { ORVNomObservatii::run(ns_ORVMessageBox::mainOwner(), nullptr); });

  bar->addSection("Setări", g_imgSectionSetari);
  bar->addEntry("Prestator\tDate prestator", [this] { runPrestator(); });
  bar->addEntry("Facturare\tParametri facturare", [this] { editParamFactura(); });
  bar->addEntry("Chitanţă\tParametri chitanţă", [this] { editParamChitanta(); });
  bar->addEntry("Aviz\tParametri aviz de însoţire a mărfii", [this] { editParamAviz(); });
  bar->addEntry("Proformă\tParametri factură proformă", [this] { editParamProforma(); });
  bar->addEntry("Logo\tLogo-ul care va fi inserat pe documentele emise", [] { ORVGuiLogo::run(); });
  bar->addEntry("Email\tSetări transmitere email", [] { ORVCfgEmail::run(nullptr); });
  bar->addEntry("eFactura\tOpțiuni generare eFactura", [] { ORVCfgEFactura::run(nullptr); });
  bar->addEntry("Autorizare SPV\tGenerează cod de autorizare pentru transmitere și vizualizare eFactura",
                [] { ORVCfgAutorizareSPV::run(nullptr); });

  bar->addSection("Unelte", g_imgSectionUnelte);
  // The engine is checked once, while the sidebar is built. The three database tools exist only
  // when g_database is an ORVDatabase on SQLite.
  auto *database = dynamic_cast<ORVDatabase *>(g_database);
  if(database && database->engine() == ORVSQLDatabase::SQLite) {
    // g_database is looked up again at each click instead of reusing the pointer taken above.
    bar->addEntry("Backup\tSalvează o copie de siguranţă a bazei de date", [] {
      if(auto *db = dynamic_cast<ORVDatabase *>(g_database)) db->backup();
    });
    bar->addEntry("Restore\tRestaurează baza de date dintr-un backup", [this] { restoreDatabase(); });
    bar->addEntry("Vacuum\tDefragmentează baza de date", [] { ORVGuiVacuum::run(); });
  }
  bar->addEntry("JavaScript\tConsolă JavaScript", [this] { ORVJsConsole::exec(getApp()); });

  bar->addSection("Informaţii", g_imgSectionInformatii);
  bar->addEntry("Despre...\tDespre Orvanta şi tehnologiile încorporate", [] { ORVDespre::run(); });
  // Opens the sidebar on its first section, "Documente".
  bar->setCurrentSection(0);
}

// Each switch is compared with the global of the value now in effect, and each difference adds one
// line. For example, valuta changed from 0 to 1 with settingsChanged true gives two lines: the
// currency line, then the general restart line.
ORVString ORVFacturi::paramFacturaNotice(const ORVModelParamFactura& saved, bool settingsChanged) {
  ORVString notice;
  if(saved.valuta != g_valutaFacturi)
    addLine(notice, ORVString("Facturarea în valută va fi ") + onOff(saved.valuta, "activată", "dezactivată") +
                        " după ce restartaţi Orvanta.");
  if(saved.track_plati != g_trackPlati)
    addLine(notice, ORVString("Marcarea plăţilor va fi ") + onOff(saved.track_plati, "activată", "dezactivată") +
                        " după ce restartaţi Orvanta.");
  // referinte is reduced to a bool before the comparison, so 2 against a true global is no change.
  if((saved.referinte != 0) != g_referinte)
    addLine(notice, ORVString("Referinţele pe factură vor fi ") + onOff(saved.referinte, "activate", "dezactivate") +
                        " după ce restartaţi Orvanta.");
  if(saved.benef_plucru != g_benefPlucru)
    addLine(notice, ORVString("Punctul de lucru la beneficiar va fi ") +
                        onOff(saved.benef_plucru, "activat", "dezactivat") + " după ce restartaţi Orvanta.");
  // settingsChanged is the flag the settings dialog set through its out-parameter.
  if(settingsChanged) addLine(notice, "Setările efectuate vor fi luate în considerare după ce restartați Orvanta.");
  return notice;
}

bool ORVFacturi::runPrestator() {
  return ORVGuiPrestator::run(this);
}

bool ORVFacturi::runParamFactura(ORVModelParamFactura& params) {
  bool settingsChanged = false;
  // A cancelled dialog returns false and shows no notice.
  if(!ORVGuiParamFactura::run(params, &settingsChanged)) return false;
  ORVString notice = paramFacturaNotice(params, settingsChanged);
  // All the lines go in one box; an empty notice shows none.
  if(notice.length() > 0) ns_ORVMessageBox::information(this, "Info", notice);
  return true;
}

bool ORVFacturi::runParamChitanta(ORVModelParamChitanta& params) {
  if(!ORVGuiParamChitanta::run(params)) return false;
  // The currency notice is the only message after saving the receipt settings.
  noticeCurrency(params.valuta, g_valutaChitante, "Chitanţele");
  return true;
}

bool ORVFacturi::runParamAviz(ORVModelParamAviz& params) {
  if(!ORVGuiParamAviz::run(params)) return false;
  noticeCurrency(params.valuta, g_valutaAvize, "Avizele");
  return true;
}

bool ORVFacturi::runParamProforma(ORVModelParamProforma& params) {
  if(!ORVGuiParamProforma::run(params)) return false;
  noticeCurrency(params.valuta, g_valutaProforme, "Proformele");
  return true;
}

bool ORVFacturi::runEmailSettings() {
  return ORVCfgEmail::run(this);
}

// The model starts default-constructed; the dialog fills and saves it.
void ORVFacturi::editParamFactura() {
  ORVModelParamFactura model;
  if(!runParamFactura(model)) return;
  // The due-date filter reads g_scadenta at once; the other switches wait for a restart.
  if(g_trackPlati != 0 && model.scadenta != g_scadenta) {
    // Only the due-date setting is applied at once, and only while payment tracking is already on.
    g_scadenta = model.scadenta;
    for(FXWindow *child = m_content->getFirst(); child; child = child->getNext()) {
      auto *view = dynamic_cast<ORVViewBase *>(child);
      // Kinds are compared as ORVString values, not as pointers. The loop stops at the first
      // invoices view, since showView keeps one view per key. If no invoices view exists yet,
      // nothing is refreshed; it is built later with the new g_scadenta.
      if(view && ORVString(view->kind()) == ORVString(ORV_VIEW_FACTURI)) {
        view->refresh();
        break;
      }
    }
  }
}

// The result is ignored: the currency notice is shown inside runParamChitanta.
void ORVFacturi::editParamChitanta() {
  ORVModelParamChitanta model;
  runParamChitanta(model);
}

void ORVFacturi::editParamAviz() {
  ORVModelParamAviz model;
  runParamAviz(model);
}

void ORVFacturi::editParamProforma() {
  ORVModelParamProforma model;
  runParamProforma(model);
}

// hasPendingEdit shows its own warning, so a restore with an edit open just returns.
void ORVFacturi::restoreDatabase() {
  if(hasPendingEdit()) return;
  auto *database = dynamic_cast<ORVDatabase *>(g_database);
  if(!database) return;
  ORVTokenTask *task = tokenTask();
  // Recorded so that only a task that was running is started again.
  bool wasRunning = task && task->isRunning();
  if(wasRunning) task->stop();
  try {
    bool restored = database->restore();
    // The task is restarted whether or not the restore happened, because it was stopped before
    // either outcome was known.
    if(wasRunning) task->start();
    // The views reload their lists only when the database was actually replaced.
    if(restored) {
      for(FXWindow *child = m_content->getFirst(); child; child = child->getNext()) {
        if(auto *view = dynamic_cast<ORVViewBase *>(child)) view->refresh();
      }
    }
  }
  catch(const ORVException_old& e) {
    // The previous file was put back and reopened: the task goes on with it.
    if(wasRunning && database->isOpen()) task->start();
    // The error box has no owner, unlike the notices above, which open over the main window.
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la restaurarea bazei de date.", e);
  }
}
