// Document view base: refresh goes through the view's reload, and the issuer check asks
// about the first of name, office and fiscal code that is missing, runs the shell's issuer
// dialog on "&Da" and checks again what that dialog saved.
#include "models/ORVModelPrestator.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVViewBase.h"

#include <functional>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

/// A view that counts its reloads.
class CountingView : public ORVViewBase {
public:
  int reloads = 0;
  explicit CountingView(FX::FXComposite *parent) : ORVViewBase(parent) {}
  const char *kind() const override { return "test"; }
  void restoreLayout() override {}
  void saveLayout() override {}
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override {
    EXPECT_EQ(sender, nullptr);
    EXPECT_EQ(sel, 0u);
    EXPECT_EQ(ptr, nullptr);
    return ++reloads;
  }
};

/// A shell whose issuer dialog stores the next of its scripted answers.
class ScriptedShell : public ORVShell {
public:
  // Each run stores these PREST fields (field, value) and answers `saved`.
  struct Run {
    std::vector<std::pair<const char *, const char *>> fields;
    bool saved;
  };
  std::vector<Run> runs;
  size_t calls = 0;
  ORVSQLDatabase *db = nullptr;
  std::function<void()> onRun; // run before answering: arms the answer to the next question

  bool runPrestator() override {
    if(calls >= runs.size()) return false;
    const Run& run = runs[calls++];
    if(onRun) onRun();
    for(const auto& [zField, zValue] : run.fields)
      db->execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', '%s', '%s')", zField, zValue);
    return run.saved;
  }
};

class ViewBaseTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    m_db.db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    shell.db = &m_db.db();
    g_shell = &shell;
  }
  void TearDown() override {
    g_shell = nullptr;
    shell.onRun = nullptr;
  }

  void store(const char *zField, const char *zValue) {
    m_db.db().execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', '%s', '%s')", zField, zValue);
  }

  orvtest::ModelDatabase m_db;
  ScriptedShell shell;
  std::vector<std::string> boxes; // title and text of each box answered
};

const char kName[] = "Eroare configurare date prestator|Nu este configurată denumirea prestatorului.\nDoriţi "
                     "să o configuraţi acum?";
const char kOffice[] =
    "Eroare configurare date prestator|Nu este configurat sediul prestatorului.\nDoriţi să-l configuraţi acum?";
const char kCode[] = "Eroare configurare date prestator|Nu este configurat codul fiscal al prestatorului.\nDoriţi "
                     "să-l configuraţi acum?";

} // namespace

TEST_F(ViewBaseTest, RefreshIsTheReloadOfTheView) {
  auto *main = new FX::FXMainWindow(app(), "test");
  auto *view = new CountingView(main);
  EXPECT_FALSE(view->editing);
  EXPECT_EQ(view->editingMessage, nullptr);
  EXPECT_EQ(view->refresh(), 1);
  EXPECT_EQ(view->refresh(), 2);
  delete main;
}

TEST_F(ViewBaseTest, IssuerCheckAsksAboutTheFirstMissingFieldUntilTheDialogSavesThemAll) {
  struct Row {
    const char *zStored;                  // name, office, code already stored: "nsc" letters
    std::vector<bool> answers;            // to the questions, in order
    std::vector<ScriptedShell::Run> runs; // what the issuer dialog saves each time
    bool result;
    std::vector<std::string> questions;
  };
  const Row rows[] = {
      {"nsc", {}, {}, true, {}},         // complete: no question
      {"", {false}, {}, false, {kName}}, // "&Nu": nothing opens
      {"",
       {true, true},
       {{{{"den", "Firma SRL"}}, true}, {{{"sediu", "Str. A 1"}, {"cui", "123"}}, true}},
       true,
       {kName, kOffice}},                                             // the saved name leads to the office
      {"ns", {true}, {{{}, false}}, false, {kCode}},                  // the dialog cancelled
      {"nc", {true, false}, {{{}, true}}, false, {kOffice, kOffice}}, // saved without the office: asked again
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zStored);
    m_db.db().exec("DELETE FROM optiuni");
    std::string stored = r.zStored;
    if(stored.find('n') != std::string::npos) store("den", "Firma SRL");
    if(stored.find('s') != std::string::npos) store("sediu", "Str. A 1");
    if(stored.find('c') != std::string::npos) store("cui", "123");
    shell.runs = r.runs;
    shell.calls = 0;
    boxes.clear();
    // One answer armed at a time: two armed together could both find the first box.
    size_t next = 0;
    auto armNext = [&] {
      if(next < r.answers.size()) answerBox(r.answers[next++], boxes);
    };
    shell.onRun = armNext;
    armNext();
    ORVModelPrestator prestator;
    prestator.web = "stale"; // emptied before loading
    EXPECT_EQ(ORVViewBase::checkPrestator(prestator), r.result);
    EXPECT_EQ(boxes, r.questions);
    EXPECT_EQ(shell.calls, r.runs.size());
    EXPECT_STREQ(prestator.web.text(), "");
    if(r.result) {
      EXPECT_STREQ(prestator.den.text(), "Firma SRL");
      EXPECT_STREQ(prestator.sediu.text(), "Str. A 1");
      EXPECT_STREQ(prestator.cui.text(), "123");
    }
  }
}

TEST_F(ViewBaseTest, IssuerCheckShowsALoadFailureAndWithoutAShellTheDialogCountsAsNotSaved) {
  g_shell = nullptr; // a program without a main window
  answerBox(true, boxes);
  ORVModelPrestator prestator;
  EXPECT_FALSE(ORVViewBase::checkPrestator(prestator));
  EXPECT_EQ(boxes, (std::vector<std::string>{kName}));

  boxes.clear();
  m_db.db().exec("DROP TABLE optiuni");
  answerBox(true, boxes);
  EXPECT_FALSE(ORVViewBase::checkPrestator(prestator));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Eroare|Eroare încărcare date prestator:\nEroare la încărcarea datelor prestatorului.", 0),
            0u)
      << boxes[0];
}
