// Defragmentation dialog. VACUUM runs synchronously on the GUI thread, on the main
// connection, as SQLite requires; while it runs the size line says so, the button is
// greyed and the wait cursor shows, so a long rewrite does not look like a hung program.
// A failure is shown with its location and message and the dialog stays open.
#include "app/ORVGuiVacuum.h"

#include "app/ORVInfoImages.h"
#include "app/ORVVacuum.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVDatabase.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"

#include <memory>

FXDEFMAP(ORVGuiVacuum)
ORVGuiVacuumMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiVacuum::ID_VACUUM, ORVGuiVacuum::onVacuum),
    FXMAPFUNC(FX::SEL_UPDATE, ORVGuiVacuum::ID_VACUUM, ORVGuiVacuum::onUpdVacuum),
};
FXIMPLEMENT(ORVGuiVacuum, FX::FXDialogBox, ORVGuiVacuumMap, ARRAYNUMBER(ORVGuiVacuumMap))

namespace {

const char kExplanation[] =
    "De-a lungul timpului, pe măsură ce se lucrează cu aplicaţia,\nse inserează, se modifică, se şterg articole, baza "
    "de date se\nfragmentează.\n\nDacă fragmentarea este prea mare, fişierul care conţine baza\nde date se măreşte "
    "nejustificat de mult şi poate avea ca impact\nreducerea performanţelor de lucru.\n\nDin acest motiv este "
    "recomandat ca din când în când să\nexecutaţi \"vacuumarea\".";

const FX::FXColor kBand = FXRGB(0, 64, 255);

FX::FXWindow *ownerOrMain(FX::FXWindow *owner) {
  if(owner) return owner;
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

} // namespace

ORVGuiVacuum::ORVGuiVacuum(FX::FXWindow *owner)
    : FX::FXDialogBox(ownerOrMain(owner), "Defragmentare baza de date", FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER,
                      0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {
  auto *row =
      new FX::FXHorizontalFrame(this, FX::FXuint(FX::LAYOUT_FILL_Y) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_icon = ORVIcon::fromPng(getApp(), g_imgCube, kBand);
  auto *band = new FX::FXLabel(row, FX::FXString(), m_icon.get(), FX::FXuint(FX::ICON_BEFORE_TEXT) | FX::LAYOUT_FILL_Y,
                               0, 0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBand);

  auto *column =
      new FX::FXVerticalFrame(row, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 7, 7, 10, 7, 4, 4);
  auto *why =
      new FX::FXVerticalFrame(column, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 7, 7, 7, 4, 4);
  why->setBackColor(FXRGB(255, 255, 255));
  new ORVLabel(why, kExplanation);
  auto *size =
      new FX::FXVerticalFrame(column, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 7, 7, 7, 4, 4);
  m_sizeLabel = new ORVLabel(size, " ");

  auto *buttons = new FX::FXHorizontalFrame(column, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0,
                                            0, 4, 4, 4, 4, 4, 4);
  m_vacuumButton = new ORVButtonConfirm(buttons, "&Vacuum", this, ID_VACUUM);
  new ORVButtonCancel(buttons, "&Închide", this);
  m_vacuumButton->setFocus();
}

void ORVGuiVacuum::create() {
  FX::FXDialogBox::create();
  if(m_icon) m_icon->create();
}

void ORVGuiVacuum::run() {
  auto dialog = std::make_unique<ORVGuiVacuum>(nullptr);
  dialog->updateSize();
  dialog->execute(FX::PLACEMENT_SCREEN);
}

void ORVGuiVacuum::updateSize() {
  const ORVString path = ORVDatabase::databaseFile();
  m_sizeLabel->setText(vacuumSizeText(path, databaseFileSize(path)));
}

long ORVGuiVacuum::onUpdVacuum(FX::FXObject *sender, FX::FXSelector, void *) {
  sender->handle(this, FXSEL(FX::SEL_COMMAND, m_running ? FX::FXWindow::ID_DISABLE : FX::FXWindow::ID_ENABLE), nullptr);
  return 1;
}

long ORVGuiVacuum::onVacuum(FX::FXObject *, FX::FXSelector, void *) {
  if(m_running) return 1;
  // Undoes the busy state however the VACUUM ends, an unexpected exception included.
  struct Busy {
    ORVGuiVacuum *dialog;
    explicit Busy(ORVGuiVacuum *d) : dialog(d) {
      dialog->m_running = true;
      dialog->m_vacuumButton->disable();
      dialog->getApp()->beginWaitCursor();
    }
    ~Busy() {
      dialog->getApp()->endWaitCursor();
      dialog->m_vacuumButton->enable();
      dialog->m_running = false;
      dialog->updateSize();
    }
  };
  ORVException_old error("", "");
  {
    Busy busy(this);
    // Show that the rewrite is under way before the GUI thread blocks in SQLite.
    m_sizeLabel->setText("Defragmentare în curs, vă rugăm aşteptaţi...");
    layout();
    getApp()->repaint();
    getApp()->flush(true);
    try {
      if(!g_database) throw ORVException_old("Baza de date nu este deschisă.", "ORVGuiVacuum::onVacuum()");
      vacuumDatabase(*g_database);
      return 1;
    }
    catch(const ORVException_old& e) {
      error = e;
    }
  }
  // Shown once the busy state is undone, so the new (unchanged) size is already visible.
  ns_ORVMessageBox::exception(ns_ORVMessageBox::mainOwner(), "Eroare", "Eroare la defragmentare", error);
  return 1;
}
