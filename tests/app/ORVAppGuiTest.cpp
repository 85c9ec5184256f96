// The application object in this process, on a database file of random bytes: one error
// box with the open's failure, no main window, and a failure status from the event loop;
// on an older database, the upgrade's window with its steps, gone before the main window.
#include "app/ORVApp.h"
#include "app/ORVSplashWindow.h"
#include "core/ORVException_old.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "models/ORVDatabase.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVProgressDialog.h"
#include "widgets/ORVToolbarIcons.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// The title and the text of the box running modally, empty when none runs.
std::string modalBox(FX::FXApp *app) {
  // Only a dialog box counts: any other modal window, or none, gives an empty string, which the
  // tick reads as no box to note or answer.
  auto *box = dynamic_cast<FX::FXDialogBox *>(app->getModalWindow());
  return box ? orvtest::boxTitleAndText(box) : std::string();
}

} // namespace

// Random bytes stand in for a damaged file, so opening fails; the test expects exactly one error
// box, a status of 1 from the event loop and no main window at any tick.
TEST(ORVAppGui, AnUnreadableDatabaseShowsOneErrorBoxAndNoMainWindow) {
  if(!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  orvtest::TempDir home, dir;
  // HOME points at a temporary folder, so the settings the application reads and writes stay out
  // of the user's own.
  setenv("HOME", home.path().c_str(), 1);
  std::filesystem::create_directories(dir.file("db"));
  std::filesystem::permissions(dir.file("db"), std::filesystem::perms::owner_all);
  {
    std::ofstream out(dir.file("db/orvanta.db"), std::ios::binary);
    // A fixed seed gives the same 8192 bytes on every run, so a failure can be reproduced.
    std::mt19937 random(7);
    for(int i = 0; i < 8192; i++)
      out.put((char)(random() & 0xff));
  }
  // With an empty name and host, the file opened is orvanta.db straight inside the db folder,
  // where the random bytes were written.
  g_databaseDir = ORVString(dir.file("db").c_str());
  g_databaseName.clear();
  g_serverHost.clear();

  std::vector<std::string> boxes;
  bool sawMainWindow = false;
  int status = -1;
  {
    ORVApp app;
    // With no database name, the name is the bare "Orvanta", as in the first row of the
    // registry-name test below.
    EXPECT_STREQ(app.getAppName().text(), "Orvanta");
    static int argc = 1;
    static char arg0[] = "orvanta";
    static char *argv[] = {arg0, nullptr};
    app.init(argc, argv);
    app.create();
    // Every 50 ms: note a new box and answer it with Return; give up after 10 s.
    orvtest::Later poll;
    int ticks = 0;
    // Answering with ID_ACCEPT ends the box's modal loop as Return on its default button would;
    // the tick also records whether a main window ever existed, not only at the end.
    std::function<void()> tick = [&] {
      sawMainWindow = sawMainWindow || g_mainWindow != nullptr;
      std::string box = modalBox(&app);
      if(!box.empty()) {
        boxes.push_back(box);
        FX::FXWindow *modal = app.getModalWindow();
        modal->handle(modal, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
      }
      // After 600 ticks the loop is ended with 99, which fails the status check, so a hung start
      // ends the test instead of blocking it.
      if(++ticks > 600) {
        app.exit(99);
        return;
      }
      // A timeout fires once, so each tick arms the next one itself.
      poll.fn = tick;
      ORVTimeout::arm(&poll, orvtest::Later::ID_FIRE, 50);
    };
    poll.fn = tick;
    ORVTimeout::arm(&poll, orvtest::Later::ID_FIRE, 50);
    // run returns the status given to exit: 1 on the open's failure path, 99 on the give-up path.
    status = app.run();
    // Disarmed before the block ends, so no armed timeout is left pointing at poll once poll and
    // the application are destroyed.
    ORVTimeout::disarm(&poll, orvtest::Later::ID_FIRE);
  }
  EXPECT_EQ(status, 1);
  ASSERT_EQ(boxes.size(), 1u);
  // rfind with position 0 tests for a prefix: the fixed heading and the blank line come first,
  // followed by the open's own failure text, which is not checked.
  EXPECT_EQ(boxes[0].rfind("Eroare|Eroare la deschiderea bazei de date.\n\n", 0), 0u) << boxes[0];
  EXPECT_FALSE(sawMainWindow);
  EXPECT_EQ(g_mainWindow, nullptr);
  EXPECT_EQ(g_database, nullptr); // deleted with the application object
}

TEST(ORVAppGui, TheSettingsRegistryIsNamedAfterTheDatabase) {
  struct Row {
    const char *name, *host, *expected;
  };
  const Row rows[] = {
      {"", "", "Orvanta"},
      {"firma1", "", "Orvanta-firma1"},
      {"firma1", "srv:4000", "Orvanta-firma1@"}, // the host itself is not part of the name
      {"", "srv", "Orvanta@"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    // For example "firma1" with "srv:4000" gives "Orvanta-firma1@": a non-empty host adds only the
    // "@".
    EXPECT_STREQ(ORVApp::applicationName(r.name, r.host).text(), r.expected);
  }
}

TEST(ORVAppGui, AnExceptionEscapingAHandlerIsShownAndTheProgramGoesOn) {
  if(!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  orvtest::TempDir home, dir;
  setenv("HOME", home.path().c_str(), 1);
  g_databaseDir = ORVString(dir.file("db").c_str());
  // The name "firma1" renames the application to "Orvanta-firma1" and places the database in
  // db/firma1; the db folder is not made here.
  g_databaseName = "firma1";
  g_serverHost.clear();

  std::vector<std::string> boxes;
  bool thrown = false, signalled = false, splashSeen = false, iconsSet = false;
  int status = -1;
  {
    ORVApp app;
    EXPECT_STREQ(app.getAppName().text(), "Orvanta-firma1");
    static int argc = 1;
    static char arg0[] = "orvanta";
    static char *argv[] = {arg0, nullptr};
    app.init(argc, argv);
    app.create();
    orvtest::Later poll, faulty;
    int ticks = 0;
    // The tick runs three steps in order: answer any box; once the main window exists, throw from
    // a handler; once that error box has been answered, send SIGTERM.
    std::function<void()> tick = [&] {
      std::string box = modalBox(&app);
      if(!box.empty()) {
        boxes.push_back(box);
        FX::FXWindow *modal = app.getModalWindow();
        modal->handle(modal, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
      }
      else if(g_mainWindow && !thrown) {
        thrown = true;
        // The open was quick: no splash window was ever made.
        for(FX::FXWindow *w = app.getRootWindow()->getFirst(); w; w = w->getNext())
          splashSeen = splashSeen || dynamic_cast<ORVSplashWindow *>(w) != nullptr;
        iconsSet = g_iconNew != nullptr && g_iconProforma != nullptr;
        // The exception leaves a timeout handler, that is, it escapes into the event loop; the box
        // text expected below joins its location and message as "Test::handler(): Nu merge.".
        faulty.fn = [] { throw ORVException_old("Nu merge.", "Test::handler()"); };
        // A delay of 0 makes the faulty handler run on the loop's next pass.
        ORVTimeout::arm(&faulty, orvtest::Later::ID_FIRE, 0);
      }
      else if(thrown && !boxes.empty() && !signalled) {
        signalled = true;
        // The signal is sent to this same process; a status of 0 below shows it closed the window
        // normally, not through the 99 give-up path.
        raise(SIGTERM); // no edit in progress: the window closes and the loop ends
      }
      if(++ticks > 600) {
        app.exit(99);
        return;
      }
      poll.fn = tick;
      ORVTimeout::arm(&poll, orvtest::Later::ID_FIRE, 50);
    };
    poll.fn = tick;
    ORVTimeout::arm(&poll, orvtest::Later::ID_FIRE, 50);
    status = app.run();
    ORVTimeout::disarm(&poll, orvtest::Later::ID_FIRE);
  }
  EXPECT_EQ(status, 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "Eroare|A apărut o eroare neprevăzută.\n\nTest::handler(): Nu merge.");
  EXPECT_TRUE(signalled);
  EXPECT_FALSE(splashSeen);
  EXPECT_TRUE(iconsSet);
  EXPECT_EQ(g_mainWindow, nullptr);
  // The global is cleared so later tests in this process start with no database name.
  g_databaseName.clear();
}

TEST(ORVAppGui, AnUpgradeShowsItsStepsInAWindowThatGoesWhenItEnds) {
  if(!getenv("DISPLAY")) GTEST_SKIP() << "no display";
  orvtest::TempDir home, dir;
  setenv("HOME", home.path().c_str(), 1);
  std::filesystem::create_directories(dir.file("db/firma1"));
  // The sqlite3 shell reads the version 40 schema from standard input, which makes an older
  // database that must be upgraded.
  orvtest::CommandResult made =
      orvtest::run({"sqlite3", dir.file("db/firma1/orvanta.db")},
                   orvtest::readFile(orvtest::sourceDir() + "/tests/models/fixtures/schema-v40.sql"));
  ASSERT_EQ(made.status, 0) << made.err;
  g_databaseDir = ORVString(dir.file("db").c_str());
  g_databaseName = "firma1";
  g_serverHost.clear();

  std::vector<std::string> seen; // what the window showed at each call
  bool leftOver = true, signalled = false;
  {
    ORVApp app;
    static int argc = 1;
    static char arg0[] = "orvanta";
    static char *argv[] = {arg0, nullptr};
    app.init(argc, argv);
    app.create();
    // After the application's own boxes are installed: no backup before the upgrade.
    ORVQuestionBox::setHandler([](const ORVString&, const ORVString&, bool) { return false; });
    // The installed callback is kept and called first by the wrapper, so the real window still
    // updates before it is inspected.
    auto show = ORVDatabase::upgradeProgress.show;
    ASSERT_TRUE(show);
    // After each update, every shown progress dialog among the top-level windows is recorded as
    // "title|done".
    ORVDatabase::upgradeProgress.show = [&](int done, int total) {
      show(done, total);
      for(FX::FXWindow *w = app.getRootWindow()->getFirst(); w; w = w->getNext())
        if(auto *dialog = dynamic_cast<ORVProgressDialog *>(w); dialog && dialog->shown())
          seen.push_back(std::string(dialog->getTitle().text()) + "|" + std::to_string(dialog->done()));
    };
    orvtest::Later poll;
    int ticks = 0;
    std::function<void()> tick = [&] {
      // When the main window first appears, any progress dialog still among the top-level windows
      // marks the upgrade window as left over.
      if(g_mainWindow && !signalled) {
        leftOver = false;
        for(FX::FXWindow *w = app.getRootWindow()->getFirst(); w; w = w->getNext())
          leftOver = leftOver || dynamic_cast<ORVProgressDialog *>(w) != nullptr;
        signalled = true;
        raise(SIGTERM);
      }
      if(++ticks > 600) {
        app.exit(99);
        return;
      }
      poll.fn = tick;
      ORVTimeout::arm(&poll, orvtest::Later::ID_FIRE, 50);
    };
    poll.fn = tick;
    ORVTimeout::arm(&poll, orvtest::Later::ID_FIRE, 50);
    EXPECT_EQ(app.run(), 0);
    ORVTimeout::disarm(&poll, orvtest::Later::ID_FIRE);
  }
  // The default question handler comes back only after the application is gone, so it answers no
  // later test.
  ORVQuestionBox::setHandler(nullptr);
  // Version 40: its one step, then the compaction.
  ASSERT_GE(seen.size(), 2u);
  // The first update shows step 1 and the last shows 2: the single step out of version 40, then
  // the compaction.
  EXPECT_EQ(seen.front(), "Actualizare bază de date|1");
  EXPECT_EQ(seen.back(), "Actualizare bază de date|2");
  EXPECT_TRUE(signalled);
  EXPECT_FALSE(leftOver); // gone before the main window came
  // The stored database version moved from 40 to 41.
  EXPECT_EQ(orvtest::run({"sqlite3", dir.file("db/firma1/orvanta.db"),
                          "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"})
                .out,
            "41\n");
  g_databaseName.clear();
}
