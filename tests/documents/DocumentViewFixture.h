#pragma once
// Shared fixture of the document-view GUI tests: a database file seeded with the sqlite3
// shell, the issuer's data, a shell whose parameter dialogs are scripted, a second process
// that holds a read transaction so that a COMMIT fails, and the helpers that find an editor
// button by its tooltip, read the list rows and save a screenshot.
#include "db/ORVSQLDatabase.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelPrestator.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVToolButton.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// A shell whose parameter dialogs run a scripted step and answer "saved" when it says so.
class ScriptedShell : public ORVShell {
public:
  std::function<bool()> onParam;                         // null: the dialog is cancelled
  std::function<ORVViewBase *(const ORVString&)> onShow; // null: no view
  int paramRuns = 0;
  bool runPrestator() override { return false; }
  bool runParamAviz(ORVModelParamAviz&) override { return param(); }
  bool runParamChitanta(ORVModelParamChitanta&) override { return param(); }
  ORVViewBase *showView(const ORVString& key) override { return onShow ? onShow(key) : nullptr; }

private:
  bool param() {
    ++paramRuns;
    return onParam && onParam();
  }
};

/// A second connection, in another process, that keeps a read transaction open on `path`
/// for up to `seconds`: every COMMIT of this process meanwhile outlasts its busy wait.
class ReadLock {
public:
  ReadLock(const std::string& path, int seconds = 20)
      : m_process({"/usr/bin/python3", "-c",
                   "import sqlite3, sys, time\n"
                   "c = sqlite3.connect(sys.argv[1], isolation_level=None)\n"
                   "c.execute('BEGIN')\n"
                   "c.execute('SELECT COUNT(*) FROM sqlite_master').fetchall()\n"
                   "print('PORT 1', flush=True)\n"
                   "time.sleep(float(sys.argv[2]))\n",
                   path, std::to_string(seconds)}) {}

private:
  StandIn m_process;
};

class DocumentViewTest : public GuiTest {
protected:
  TempDir dir;
  std::string path = dir.file("orvanta.db");
  std::unique_ptr<ORVDatabase> db;
  FX::FXMainWindow *window = nullptr;
  ScriptedShell shell;
  std::vector<std::string> boxes;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    ORVSQLDatabase::setBusyTimeout(200);
    g_shell = &shell;
  }
  void TearDown() override {
    closeAll();
    g_shell = nullptr;
    g_valutaAvize = g_valutaChitante = g_valutaFacturi = g_trackPlati = 0;
  }

  /// A fresh database with the schema, the issuer's data and `seed`.
  void openDatabase(const std::string& seed) {
    closeAll();
    ::unlink(path.c_str());
    db = std::make_unique<ORVDatabase>();
    db->open(path.c_str());
    g_database = db.get();
    db->createTables();
    ORVModelPrestator prestator;
    prestator.den = "Firma Test SRL";
    prestator.sediu = "Str. Lungă 1";
    prestator.cui = "RO123456";
    ASSERT_EQ(prestator.save(), 0) << prestator.getError().text();
    if(!seed.empty()) sh(seed);
  }
  /// A main window of `width` × `height` holding whatever the test builds into it.
  FX::FXMainWindow *makeWindow(int width = 1200, int height = 720) {
    window = new FX::FXMainWindow(app(), "documente", nullptr, nullptr, FX::DECOR_ALL, 0, 0, width, height);
    return window;
  }
  void showWindow() {
    window->create();
    window->show(FX::PLACEMENT_SCREEN);
    runFor(50);
  }
  void closeAll() {
    delete window;
    window = nullptr;
    g_database = nullptr;
    db.reset();
  }

  std::string sh(const std::string& sql) {
    CommandResult r = run({"sqlite3", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    while(!r.out.empty() && r.out.back() == '\n')
      r.out.pop_back();
    return r.out;
  }
  std::string dump() { return sh(".dump"); }

  static std::vector<std::string> rows(FX::FXIconList *list) {
    std::vector<std::string> out;
    for(int i = 0; i < list->getNumItems(); ++i)
      out.push_back(list->getItemText(i).text());
    return out;
  }

  /// Answers the message boxes that open next, one per entry of `answers` ("&Da" or "&OK"
  /// for true, else "&Nu"), noting each title, "|" and text in `boxes`.
  void answerBoxes(std::vector<bool> answers) {
    if(answers.empty()) return;
    later(50, [this, answers] {
      auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(app()->getModalWindow());
      if(!box || !box->shown()) { // an answered box hides at once
        answerBoxes(answers);
        return;
      }
      boxes.push_back(orvtest::boxTitleAndText(box));
      box->handle(box,
                  FXSEL(FX::SEL_COMMAND, answers.front() ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL),
                  nullptr);
      answerBoxes(std::vector<bool>(answers.begin() + 1, answers.end()));
    });
  }

  /// The tool button under `root` whose tooltip is `tip`, or null.
  static ORVToolButton *button(FX::FXWindow *root, const char *tip) {
    std::vector<FX::FXWindow *> stack{root};
    while(!stack.empty()) {
      FX::FXWindow *w = stack.back();
      stack.pop_back();
      if(auto *b = dynamic_cast<ORVToolButton *>(w))
        if(b->getTipText() == tip) return b;
      for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
        stack.push_back(c);
    }
    return nullptr;
  }
  /// Presses the button of `tip` under `root`; false when there is none.
  static bool press(FX::FXWindow *root, const char *tip) {
    ORVToolButton *b = button(root, tip);
    if(!b || !b->onClick) return false;
    b->onClick(b);
    return true;
  }

  /// Saves the screen as a PNG in the test's working folder (under build/) for a look by eye.
  void screenshot(const std::string& name) {
    runFor(300);
    app()->forceRefresh();
    app()->repaint();
    app()->flush(true);
    runFor(300);
    CommandResult r = run({"sh", "-c", "xwd -root -silent | convert xwd:- \"$0\"", name + ".png"});
    EXPECT_EQ(r.status, 0) << r.err;
  }
};

} // namespace orvtest
