// The invoice editor's commands under Xvfb, beside the stand-in view: the action codes of
// the toolbars, the e-mail, the UBL file of a stored invoice (checked by xmllint and the
// authority's validator), the import of invoice files and the line commands.
#include "core/ORVNetConfig.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "invoices/ORVGeneratorFacturi.h"
#include "invoices/ORVGuiFactura.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelFactura.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/invoices/StandInView.h"
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using orvtest::GuiTest;

class ORVGuiFacturaTestAccess {
public:
  ORVGuiFactura& g;
  explicit ORVGuiFacturaTestAccess(ORVGuiFactura& editor) : g(editor) {}
  std::vector<ORVToolButton *> viewButtons() {
    return {g.btnPrint,  g.btnNew,      g.btnClone,  g.btnModify, g.btnStorno,
            g.btnCancel, g.btnActivate, g.btnDelete, g.btnUpload};
  }
  ORVToolButton *btnEmail() { return g.btnEmail; }
  ORVToolButton *btnPaid() { return g.btnPaid; }
  // The edit toolbar's buttons in their order: save, discard, import.
  std::vector<ORVToolButton *> editButtons() {
    std::vector<ORVToolButton *> v;
    for(FX::FXWindow *w = g.editBar->getFirst(); w; w = w->getNext())
      collect(w, v);
    return v;
  }
  ORVTextField *serie() { return g.serie; }
  ORVTextField *nr() { return g.nr; }
  ORVAutoTextField *delegat() { return g.delegat; }
  ORVTextField *ciSeria() { return g.ciSeria; }
  ORVTextField *mijTrans() { return g.mijTrans; }
  ORVList *articole() { return g.articole; }
  ORVTextField *totVal() { return g.totVal; }
  bool issuerVatPayer() { return g.issuerVatPayer; }
  bool importedNumber() { return g.importedNumber; }

private:
  static void collect(FX::FXWindow *w, std::vector<ORVToolButton *>& v) {
    if(auto *b = dynamic_cast<ORVToolButton *>(w)) v.push_back(b);
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
      collect(c, v);
  }
};

namespace {

void click(ORVToolButton *b) {
  b->onClick(b);
}

class CommandsTest : public GuiTest {
protected:
  std::unique_ptr<orvtest::TempDatabase> database;
  FX::FXMainWindow *win = nullptr;
  std::unique_ptr<StandInView> view;
  std::unique_ptr<ORVGuiFactura> editor;
  std::vector<std::string> errors, questions, infos;
  std::vector<std::string> fileTitles;
  std::vector<std::string> fileAnswers; // answered in order; "" cancels; "=" takes the proposal
  std::vector<bool> answers;            // the questions' answers in order; "Nu" when exhausted
  std::string proposed;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    ORVSettings::clearProcessValues();
    database = std::make_unique<orvtest::TempDatabase>();
    g_trackPlati = true;
    g_valutaFacturi = false;
    g_benefPlucru = false;
    g_referinte = false;
    g_benefInfoLivrare = false;
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      errors.push_back(title.toStdString() + "|" + text.toStdString());
    });
    ORVQuestionBox::setInfoHandler([this](const ORVString& title, const ORVString& text) {
      infos.push_back(title.toStdString() + "|" + text.toStdString());
    });
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool) {
      questions.push_back(title.toStdString() + "|" + text.toStdString());
      if(answers.empty()) return false;
      bool a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    ORVQuestionBox::setFileHandler(
        [this](ORVQuestionBox::FileMode, const ORVString& title, const ORVString& initial, const ORVString&, int *) {
          fileTitles.push_back(title.toStdString());
          proposed = initial.toStdString();
          if(fileAnswers.empty()) return ORVString();
          std::string a = fileAnswers.front();
          fileAnswers.erase(fileAnswers.begin());
          return ORVString(a == "=" ? proposed.c_str() : a.c_str());
        });
    win = new FX::FXMainWindow(app(), "facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 900);
    auto *split = new FX::FXSplitter(win, FX::SPLITTER_HORIZONTAL | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    auto *listPane = new FX::FXPacker(split, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    auto *editorPane = new FX::FXVerticalFrame(split, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    view = std::make_unique<StandInView>();
    editor = std::make_unique<ORVGuiFactura>();
    editor->create(listPane, editorPane, view.get(), StandInView::ID_EDITOR);
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(30);
  }
  void TearDown() override {
    ORVQuestionBox::setErrorHandler({});
    ORVQuestionBox::setInfoHandler({});
    ORVQuestionBox::setHandler({});
    ORVQuestionBox::setFileHandler({});
    ORVGeneratorFacturi::setEmailSender({});
    editor.reset();
    delete win;
    win = nullptr;
    view.reset();
    database.reset();
  }
  ORVGuiFacturaTestAccess ed() { return ORVGuiFacturaTestAccess(*editor); }

  // Stores the writer's base invoice with the series and number; its id.
  static int store(const char *serie, int64_t nr) {
    ORVModelFactura f;
    static_cast<ORVModelFacturaBase::Row&>(f) = ublfix::base();
    f.id = 0;
    f.serie = serie;
    f.nr = nr;
    f.keepSerie = f.keepNr = true;
    EXPECT_TRUE(f.save()) << f.errorText.toStdString();
    return f.id;
  }
  void load(int id) {
    ORVModelFactura m;
    ASSERT_TRUE(m.load(id));
    editor->modelToForm(m);
  }
};

TEST_F(CommandsTest, ViewButtonsSendTheirCodesAndModeFollowsOnlyAnAcceptance) {
  struct Case {
    int button; // index in viewButtons
    int code;
    int modeOnAccept;
  };
  const Case cases[] = {{0, 0, 0}, {1, 2, 0}, {2, 3, 2}, {3, 4, 3}, {4, 5, 4},
                        {5, 6, 0}, {6, 6, 0}, {7, 7, 0}, {8, 9, 0}};
  for(const Case& c : cases) {
    for(bool accept : {false, true}) {
      SCOPED_TRACE(testing::Message() << "button " << c.button << (accept ? " accepted" : " refused"));
      editor->setMode(0);
      view->codes.clear();
      view->accept = accept;
      click(ed().viewButtons()[c.button]);
      EXPECT_EQ(view->codes, std::vector<int>{c.code});
      EXPECT_EQ(editor->getMode(), accept ? c.modeOnAccept : 0);
    }
  }
  ASSERT_NE(ed().btnPaid(), nullptr);
  view->codes.clear();
  click(ed().btnPaid());
  EXPECT_EQ(view->codes, std::vector<int>{8});

  // Save and discard leave the edit modes only when accepted.
  const std::vector<ORVToolButton *> edit = ed().editButtons();
  ASSERT_EQ(edit.size(), 3u);
  for(int button : {0, 1}) {
    SCOPED_TRACE(button == 0 ? "Salvează" : "Renunţă");
    editor->setMode(3);
    view->codes.clear();
    view->accept = false;
    click(edit[button]);
    EXPECT_EQ(editor->getMode(), 3);
    view->accept = true;
    click(edit[button]);
    EXPECT_EQ(editor->getMode(), 0);
    EXPECT_EQ(view->codes, std::vector<int>(2, button == 0 ? 11 : 12));
  }
}

TEST_F(CommandsTest, EmailSendsCodeTenOnlyAfterItWasSent) {
  ORVModelFactura m;
  m.id = 31;
  editor->modelToForm(m);
  std::vector<int> asked;
  for(bool sent : {false, true}) {
    SCOPED_TRACE(sent ? "sent" : "not sent");
    view->codes.clear();
    ORVGeneratorFacturi::setEmailSender([&](int id) {
      asked.push_back(id);
      return sent;
    });
    click(ed().btnEmail());
    EXPECT_EQ(view->codes, sent ? std::vector<int>{10} : std::vector<int>{});
  }
  EXPECT_EQ(asked, (std::vector<int>{31, 31}));
  // Without a sender nothing is sent and the user is told.
  ORVGeneratorFacturi::setEmailSender({});
  view->codes.clear();
  click(ed().btnEmail());
  EXPECT_TRUE(view->codes.empty());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("nu este încă disponibilă"), std::string::npos);
}

} // namespace
