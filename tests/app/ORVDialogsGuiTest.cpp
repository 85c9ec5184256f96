// Every dialog the program opens, run as the program runs it and driven through the X server:
// the dialog lies on the screen, its confirm and cancel buttons lie inside it, and a real
// Return key (xdotool, the keyboard focus given to the dialog) confirms it from where the
// dialog puts the focus, text fields included.
#include "app/ORVCfgAutorizareSPV.h"
#include "app/ORVCfgEFactura.h"
#include "app/ORVCfgEmail.h"
#include "app/ORVDespre.h"
#include "app/ORVDlgSettings.h"
#include "app/ORVGuiLogo.h"
#include "app/ORVGuiParamAviz.h"
#include "app/ORVGuiParamChitanta.h"
#include "app/ORVGuiParamFactura.h"
#include "app/ORVGuiParamPV.h"
#include "app/ORVGuiParamProforma.h"
#include "app/ORVGuiPrestator.h"
#include "app/ORVGuiVacuum.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppDatabase.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVFileDialog.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVWidgetCursValutar.h"
#include "widgets/ORVWidgetImages.h"

#include <fx.h>
#include <fxkeys.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

/// One dialog: how the program opens it and what confirming it gives.
struct DialogCase {
  const char *name;
  std::function<int()> open; // runs the dialog as the program does; its answer, or -1 when it gives none
  int confirmedAnswer;       // the answer after Return (-1: the run gives none)
  const char *confirm;       // the confirm button's label as shown
  const char *cancel;        // the cancel button's label, or null when the dialog has none
  std::function<void(FX::FXDialogBox *)> prepare = {}; // what the user does first, when anything
  std::function<bool()> confirmedInPlace = {};         // for a dialog that stays open: Return took effect
  const char *key = "Return";                          // the key that ends it (a viewer without buttons: Escape)
};

/// What the driver saw of one dialog.
struct Seen {
  bool opened = false;    // the dialog ran modally and was checked
  bool pressed = false;   // Return was pressed in it
  bool confirmed = false; // Return closed it (or took effect in place)
  std::string problems;   // failed checks, one per line
  std::string followUps;  // titles of boxes shown after the confirmation
  bool done = false;      // the run has returned
};

class DialogsGui : public orvtest::GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
    m_db = std::make_unique<orvtest::AppDatabase>();
    ns_ORVMessageBox::install();
  }
  void TearDown() override { m_db.reset(); }

  /// The shown button below `window` whose label reads `label`.
  static FX::FXButton *button(FX::FXWindow *window, const char *label) {
    for(FX::FXWindow *child = window->getFirst(); child; child = child->getNext()) {
      if(!child->shown()) continue;
      if(auto *b = dynamic_cast<FX::FXButton *>(child))
        if(b->getText() == label) return b;
      if(FX::FXButton *found = button(child, label)) return found;
    }
    return nullptr;
  }

  /// Why `b` is not wholly inside `dialog`, or the empty text.
  static std::string outside(FX::FXButton *b, FX::FXDialogBox *dialog, const char *label) {
    if(!b) return std::string("no shown button \"") + label + "\"\n";
    int x = 0, y = 0;
    b->translateCoordinatesTo(x, y, dialog, 0, 0);
    if(b->getWidth() < 2 || b->getHeight() < 2 || x < 0 || y < 0 || x + b->getWidth() > dialog->getWidth() ||
       y + b->getHeight() > dialog->getHeight())
      return std::string("\"") + label + "\" at " + std::to_string(x) + "," + std::to_string(y) + " size " +
             std::to_string(b->getWidth()) + "x" + std::to_string(b->getHeight()) + " outside the dialog of " +
             std::to_string(dialog->getWidth()) + "x" + std::to_string(dialog->getHeight()) + "\n";
    return std::string();
  }

  /// Runs xdotool with `args`; false when it failed.
  static bool xdotool(std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    return orvtest::run(args).status == 0;
  }

  /// Waits, from inside the loops the run starts, for the dialog; checks it, presses Return
  /// and closes whatever follows (message boxes accepted, anything else cancelled).
  static void drive(const DialogCase& c, std::shared_ptr<Seen> seen) {
    auto start = std::chrono::steady_clock::now();
    auto elapsed = [start] {
      return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    };
    auto step = std::make_shared<std::function<void()>>();
    auto dialog = std::make_shared<FX::FXDialogBox *>(nullptr);
    auto pressedAt = std::make_shared<long>(-1);
    *step = [&c, seen, step, dialog, pressedAt, elapsed] {
      if(seen->done) return;
      FX::FXWindow *modal = app()->getModalWindow();
      if(!*dialog) {
        auto *box = dynamic_cast<FX::FXDialogBox *>(modal);
        if(!box || !box->shown() || box->getWidth() < 2) {
          if(elapsed() > 20000) {
            seen->problems += "the dialog never opened\n";
            return;
          }
          later(30, *step);
          return;
        }
        *dialog = box;
        seen->opened = true;
        if(c.prepare) c.prepare(box);
        box->layout();
        FX::FXWindow *root = app()->getRootWindow();
        if(box->getX() < 0 || box->getY() < 0 || box->getX() + box->getWidth() > root->getWidth() ||
           box->getY() + box->getHeight() > root->getHeight())
          seen->problems += "the dialog runs off the screen\n";
        if(c.confirm) seen->problems += outside(button(box, c.confirm), box, c.confirm);
        if(c.cancel) seen->problems += outside(button(box, c.cancel), box, c.cancel);
        // The real key: the X server gives the dialog the keyboard focus, then Return.
        app()->flush(true);
        const std::string xid = std::to_string(static_cast<unsigned long>(box->id()));
        if(!xdotool({"windowfocus", "--sync", xid}) || !xdotool({"key", c.key})) seen->problems += "xdotool failed\n";
        *pressedAt = elapsed();
        seen->pressed = true;
        later(30, *step);
        return;
      }
      if(!seen->confirmed) {
        const bool stillThere = modal == *dialog && (*dialog)->shown();
        if(stillThere && !(c.confirmedInPlace && c.confirmedInPlace())) {
          if(elapsed() - *pressedAt > 8000) {
            FX::FXWindow *focus = *dialog;
            while(focus->getFocus())
              focus = focus->getFocus();
            seen->problems +=
                std::string(c.key) + " did not confirm the dialog (focus on " + focus->getClassName() + ")\n";
            (*dialog)->handle(*dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
            return;
          }
          later(30, *step);
          return;
        }
        seen->confirmed = true;
      }
      // Whatever runs modally now follows the confirmation (or the dialog stayed open).
      if(modal) {
        auto *top = dynamic_cast<FX::FXTopWindow *>(modal);
        if(modal != *dialog && top) seen->followUps += std::string(top->getTitle().text()) + "\n";
        const bool isBox = dynamic_cast<ns_ORVMessageBox::Dialog *>(modal) != nullptr;
        modal->handle(modal, FXSEL(FX::SEL_COMMAND, isBox ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL),
                      nullptr);
      }
      if(elapsed() < 60000) later(50, *step);
    };
    later(30, *step);
  }

  /// Runs one dialog case to its end and reports what was seen.
  static void runCase(const DialogCase& c) {
    SCOPED_TRACE(c.name);
    auto seen = std::make_shared<Seen>();
    drive(c, seen);
    const int answer = c.open();
    seen->done = true;
    EXPECT_TRUE(seen->opened);
    // Confirmed: the driver saw the dialog go, or the run ended after Return without the
    // driver having to cancel it.
    EXPECT_TRUE(seen->pressed);
    EXPECT_TRUE(seen->confirmed || seen->problems.find("did not confirm") == std::string::npos);
    EXPECT_EQ(seen->problems, "");
    if(c.confirmedAnswer != -1) {
      EXPECT_EQ(answer, c.confirmedAnswer) << "boxes after it: " << seen->followUps;
    }
    // Let the last closes settle before the next dialog opens.
    runFor(50);
  }

  std::unique_ptr<orvtest::AppDatabase> m_db;
};

} // namespace

TEST_F(DialogsGui, EveryDialogShowsItsButtonsAndConfirmsOnReturn) {
  orvtest::TempDir dir;
  const std::string existing = dir.file("copie.db");
  orvtest::writeFile(existing, "x");
  const std::string logo = dir.file("logo.png");
  orvtest::writeFile(logo, std::string(reinterpret_cast<const char *>(g_imgTick), g_imgTickSize));
  // Free pages for the defragmentation to remove.
  g_database->exec("CREATE TABLE umplutura (v TEXT)");
  g_database->exec("BEGIN");
  for(int i = 0; i < 500; ++i)
    g_database->execf("INSERT INTO umplutura (v) VALUES (printf('%%0500d', %d))", i);
  g_database->exec("COMMIT");
  g_database->exec("DELETE FROM umplutura");
  auto freePages = [this] { return m_db->shell("PRAGMA freelist_count"); };
  ASSERT_NE(freePages(), "0");

  const DialogCase cases[] = {
      {"information box",
       [] { return int(ns_ORVMessageBox::information(nullptr, "Info", "Documentul a fost salvat.")); }, 1, "OK",
       nullptr},
      {"error box", [] { return int(ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut salva.")); }, 1, "OK",
       nullptr},
      {"question box", [] { return int(ns_ORVMessageBox::question(nullptr, "Şterge", "Ştergeţi documentul?", true)); },
       1, "Da", "Nu"},
      {"ask box",
       [] {
         return int(ns_ORVMessageBox::ask(nullptr, "Restore", "Restauraţi copia?", "&Restaurează", "&Renunţă", true));
       },
       1, "Restaurează", "Renunţă"},
      {"open file dialog",
       [&] {
         return int(ORVFileDialog::getOpenFileName(nullptr, "Restore", existing.c_str(), "Baze de date (*.db)") ==
                    ORVString(existing.c_str()));
       },
       1, "OK", "Renunţă"},
      {"save file dialog",
       [&] {
         const std::string target = dir.file("nou.db");
         return int(ORVFileDialog::getSaveFileName(nullptr, "Backup", target.c_str(), "Baze de date (*.db)") ==
                    ORVString(target.c_str()));
       },
       1, "OK", "Renunţă"},
      {"invoice parameters",
       [] {
         ORVModelParamFactura m;
         bool changed = false;
         return int(ORVGuiParamFactura::run(m, &changed));
       },
       1, "Salvează", "Renunţă"},
      {"delivery note parameters",
       [] {
         ORVModelParamAviz m;
         return int(ORVGuiParamAviz::run(m));
       },
       1, "Salvează", "Renunţă"},
      {"receipt parameters",
       [] {
         ORVModelParamChitanta m;
         return int(ORVGuiParamChitanta::run(m));
       },
       1, "Salvează", "Renunţă"},
      {"proforma parameters",
       [] {
         ORVModelParamProforma m;
         return int(ORVGuiParamProforma::run(m));
       },
       1, "Salvează", "Renunţă"},
      {"warranty report parameters",
       [] {
         ORVGuiParamPV::run();
         return -1;
       },
       -1, "Salvează", "Renunţă"},
      {"issuer", [] { return int(ORVGuiPrestator::run()); }, 1, "Salvează", "Renunţă"},
      {"logo", [] { return int(ORVGuiLogo::run()); }, 1, "Salvează", "Renunţă",
       [&](FX::FXDialogBox *d) { static_cast<ORVGuiLogo *>(d)->selectFile(logo.c_str()); }},
      {"e-mail settings", [] { return int(ORVCfgEmail::run(nullptr)); }, 1, "Salvează", "Renunţă"},
      {"e-Factura settings",
       [] {
         ORVCfgEFactura::run(nullptr);
         return -1;
       },
       -1, "Salvează", "Renunţă"},
      {"SPV authorisation",
       [] {
         ORVCfgAutorizareSPV::run(nullptr);
         return -1;
       },
       -1, "Salvează", "Renunţă"},
      {"settings dialog",
       [] {
         ORVDlgSettings dialog("Setări");
         return int(dialog.execute(FX::PLACEMENT_SCREEN));
       },
       1, "Salvează", "Renunţă"},
      {"about box",
       [] {
         ORVDespre::run();
         return -1;
       },
       -1, "OK", nullptr},
      {"defragmentation",
       [] {
         ORVGuiVacuum::run();
         return -1;
       },
       -1, "Vacuum", "Închide", nullptr, [&] { return freePages() == "0"; }},
      {"exchange-rate history",
       [&] {
         FX::FXMainWindow shell(app(), "Orvanta", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 300, 400);
         auto *panel = new ORVWidgetCursValutar(&shell);
         panel->store()->backoff = 1000000;
         panel->store()->rates[20240123]["EUR"] = {"", "4.9767"};
         shell.create();
         panel->handle(panel, FXSEL(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_HISTORY), nullptr);
         return -1;
       },
       -1, nullptr, nullptr, nullptr, nullptr, "Escape"},
  };
  for(const DialogCase& c : cases)
    runCase(c);

  // What the confirmations did, where the run itself answers nothing.
  EXPECT_EQ(freePages(), "0");
}
