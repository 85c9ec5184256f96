// The defragmentation dialog on a temporary SQLite database with many free pages: the
// modal run shows the size, "Vacuum" shrinks the file and shows the new size, the sqlite3
// shell finds the file sound; a refused VACUUM is reported and changes nothing.
#include "app/ORVGuiVacuum.h"
#include "app/ORVVacuum.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVDatabase.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class GuiVacuumTest : public orvtest::GuiTest {
protected:
  void SetUp() override {
    // The base skips the test when no display is available; nothing below may run then.
    orvtest::GuiTest::SetUp();
    if(IsSkipped()) return;
    // An empty database name with this directory makes databaseFile point into the temporary
    // directory.
    g_databaseDir = m_dir.path().c_str();
    g_databaseName = "";
    m_path = ORVDatabase::databaseFile().text();
    m_db = std::make_unique<ORVSQLDatabase>(ORVSQLDatabase::SQLite);
    m_db->open(m_path.c_str());
    m_db->exec("CREATE TABLE t (id INTEGER PRIMARY KEY, v TEXT)");
    m_db->exec("BEGIN");
    // 3000 rows of 500 digits inside one transaction make the file well over 1 MB; deleting all
    // but 20 rows leaves most pages free.
    for(int i = 0; i < 3000; i++)
      m_db->execf("INSERT INTO t (v) VALUES (printf('%%0500d', %d))", i);
    m_db->exec("COMMIT");
    m_db->exec("DELETE FROM t WHERE id > 20"); // leaves the file full of free pages
    g_database = m_db.get();
  }
  void TearDown() override {
    // Cleared before the connection is destroyed so the global never points at a closed database.
    g_database = nullptr;
    m_db.reset();
  }
  // Expected label text for the file's current size, built with the same formatter the dialog
  // uses.
  std::string sizeLine() const { return vacuumSizeText(m_path.c_str(), databaseFileSize(m_path.c_str())).text(); }

  orvtest::TempDir m_dir;
  std::string m_path;
  std::unique_ptr<ORVSQLDatabase> m_db;
};

// Every text shown by the labels and read-only texts under `w`, joined by "|".
std::string textsUnder(FX::FXWindow *w) {
  std::string out;
  for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext()) {
    if(c->isMemberOf(FXMETACLASS(FX::FXLabel)))
      out += std::string(static_cast<FX::FXLabel *>(c)->getText().text()) + "|";
    if(c->isMemberOf(FXMETACLASS(FX::FXText))) out += std::string(static_cast<FX::FXText *>(c)->getText().text()) + "|";
    out += textsUnder(c);
  }
  return out;
}

} // namespace

TEST_F(GuiVacuumTest, VacuumShrinksTheFileAndShowsTheNewSize) {
  const int64_t before = databaseFileSize(m_path.c_str());
  ASSERT_GT(before, 1000000);
  std::string title, shownBefore, shownAfter;
  bool closed = false;
  // Runs after run() has entered its modal loop; with no modal window yet it returns, leaving
  // closed false and failing the assertion below.
  later(150, [&] {
    auto *dialog = dynamic_cast<ORVGuiVacuum *>(app()->getModalWindow());
    if(!dialog) return;
    title = dialog->getTitle().text();
    shownBefore = dialog->sizeLabel()->getText().text();
    // Handled synchronously, so the label read right after already shows the size after VACUUM.
    dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, ORVGuiVacuum::ID_VACUUM), nullptr);
    shownAfter = dialog->sizeLabel()->getText().text();
    dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
    closed = true;
  });
  ORVGuiVacuum::run();
  ASSERT_TRUE(closed) << "the dialog was not shown modally";
  EXPECT_EQ(title, "Defragmentare baza de date");
  EXPECT_EQ(shownBefore, vacuumSizeText(m_path.c_str(), before).text());

  const int64_t after = databaseFileSize(m_path.c_str());
  EXPECT_LT(after, before / 10);
  EXPECT_EQ(shownAfter, sizeLine()); // the result at once, in bytes and KB
  EXPECT_NE(shownAfter.find(std::to_string(after) + " octeţi ("), std::string::npos);
  EXPECT_NE(shownAfter.find("\nBaza de date: " + m_path), std::string::npos);

  // Our connection is closed before the sqlite3 shell checks the file: expected "ok", the 20 kept
  // rows and no free pages.
  g_database = nullptr;
  m_db.reset();
  orvtest::CommandResult check =
      orvtest::run({"sqlite3", m_path, "PRAGMA integrity_check; SELECT COUNT(*) FROM t; PRAGMA freelist_count;"});
  EXPECT_EQ(check.out, "ok\n20\n0\n") << check.err;
}

TEST_F(GuiVacuumTest, ARefusedVacuumIsReportedAndTheDialogStaysOpen) {
  const int64_t before = databaseFileSize(m_path.c_str());
  // An open transaction on the dialog's connection makes SQLite refuse VACUUM.
  m_db->exec("BEGIN"); // SQLite refuses VACUUM inside a transaction
  // Created directly rather than through run; the error box's own modal loop runs inside the
  // handle call below, where the later step closes it.
  auto dialog = std::make_unique<ORVGuiVacuum>(nullptr);
  dialog->create();
  dialog->updateSize();
  std::string report;
  later(150, [&] {
    FX::FXWindow *box = app()->getModalWindow();
    if(!box) return;
    // Title first, then every text in the box, so the prefix check below tests the title.
    report = std::string(static_cast<FX::FXTopWindow *>(box)->getTitle().text()) + "|" + textsUnder(box);
    box->handle(box, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
  });
  dialog->handle(dialog.get(), FXSEL(FX::SEL_COMMAND, ORVGuiVacuum::ID_VACUUM), nullptr);
  EXPECT_EQ(report.rfind("Eroare|", 0), 0u) << report;
  EXPECT_NE(report.find("Eroare la defragmentare\n\n"), std::string::npos) << report;
  EXPECT_NE(report.find("VACUUM"), std::string::npos) << report; // SQLite's own reason
  // The refused VACUUM leaves both the file size and the shown size unchanged.
  EXPECT_EQ(databaseFileSize(m_path.c_str()), before);
  EXPECT_EQ(std::string(dialog->sizeLabel()->getText().text()), sizeLine());
  m_db->exec("ROLLBACK");

  // Without an open database the same report, and no crash.
  g_database = nullptr;
  report.clear();
  later(150, [&] {
    FX::FXWindow *box = app()->getModalWindow();
    if(!box) return;
    report = textsUnder(box);
    box->handle(box, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
  });
  dialog->handle(dialog.get(), FXSEL(FX::SEL_COMMAND, ORVGuiVacuum::ID_VACUUM), nullptr);
  EXPECT_NE(report.find("Baza de date nu este deschisă."), std::string::npos) << report;
}
