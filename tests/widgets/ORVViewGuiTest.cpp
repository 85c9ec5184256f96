// Master/detail view under Xvfb: commands reach their operations and switch the mode only
// on success, the floating article toolbar is placed from the splitters, and column widths
// and splitter positions survive a restart through the settings file.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVView.h"

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

using orvtest::GuiTest;

namespace {

const FX::FXColor kWhite = FXRGB(255, 255, 255);
const FX::FXColor kPaleYellow = FXRGB(255, 255, 192);
const char *const kScreenshot = "/tmp/orvanta-masterdetail.png"; // for the coordinator, outside the tree

/// A view that counts the operations its commands call and can refuse the mode changes.
class TestView : public ORVView {
public:
  std::map<std::string, int> calls;
  bool accept = true; // the answer of the operations that return one
  const char *key = "TestView";

  TestView(FX::FXComposite *parent, bool withArticles, bool deferLists) : ORVView(parent, withArticles, deferLists) {}
  const char *kind() const override { return key; }
  void command53() override { ++calls["53"]; }
  void command54() override { ++calls["54"]; }
  void showCurrent() override { ++calls["showCurrent"]; }
  bool saveDocument() override { return ++calls["save"], accept; }
  bool cancelEdit() override { return ++calls["cancel"], accept; }
  void printDocument() override { ++calls["print"]; }
  bool newDocument() override { return ++calls["new"], accept; }
  bool cloneDocument() override { return ++calls["clone"], accept; }
  bool modifyDocument() override { return ++calls["modify"], accept; }
  void command62() override { ++calls["62"]; }
  void deleteDocument() override { ++calls["delete"]; }
  void command65() override { ++calls["65"]; }
  void command66() override { ++calls["66"]; }
  void command67() override { ++calls["67"]; }
  void command68() override { ++calls["68"]; }
  void command69() override { ++calls["69"]; }

  /// Sends command `id` to the view as a toolbar button would.
  void send(FX::FXSelector id) { handle(this, FXSEL(FX::SEL_COMMAND, id), nullptr); }
  /// True while the edit toolbar shows.
  bool inEditMode() const { return toolbarSwitcher->getCurrent() == 1; }
};

class ORVViewGui : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    initIcons();
    win = new FX::FXMainWindow(app(), "Orvanta", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1280, 1024);
  }
  void TearDown() override { delete win; }

  /// Creates, shows and lays out the window.
  void showWindow() {
    win->create();
    win->show();
    win->layout();
    runFor(100);
  }

  /// The three columns of a small document list.
  static void addColumns(ORVListView& list, int w1, int w2, int w3) {
    const ORVListView::Column columns[] = {{"Nr. crt.", w1, 2}, {"Dată emitere", w2, 3}, {"Beneficiar", w3, 1}};
    list.setColumns(columns, 3);
  }
};

} // namespace

TEST_F(ORVViewGui, CommandsCallTheirOperationsAndSwitchModeOnlyOnSuccess) {
  auto *view = new TestView(win, false, false);
  view->detailForm->addLabel("Număr:");
  ORVTextField *field = view->detailForm->addTextField(0, false);
  ORVForm::setEditable(view->detailForm, false, false);
  showWindow();
  EXPECT_STREQ(view->getClassName(), "ORVView");
  EXPECT_EQ(view->rightSplitter, nullptr);
  EXPECT_EQ(view->articleFrame, nullptr);
  EXPECT_EQ(view->articleStatusbar, nullptr);
  EXPECT_FALSE(view->articleToolbarFrame->shown());
  EXPECT_FALSE(view->inEditMode());

  struct Row {
    FX::FXSelector id;
    const char *operation;
    bool accept;
    bool editAfter; // the mode the command leaves, starting from view mode
  };
  const Row rows[] = {
      {ORVView::ID_COMMAND53, "53", true, false},
      {ORVView::ID_COMMAND54, "54", true, false},
      {ORVView::ID_SHOW_CURRENT, "showCurrent", true, false},
      {ORVView::ID_PRINT, "print", true, false},
      {ORVView::ID_DELETE, "delete", true, false},
      {ORVView::ID_COMMAND62, "62", true, false},
      {ORVView::ID_COMMAND65, "65", true, false},
      {ORVView::ID_COMMAND66, "66", true, false},
      {ORVView::ID_COMMAND67, "67", true, false},
      {ORVView::ID_COMMAND68, "68", true, false},
      {ORVView::ID_COMMAND69, "69", true, false},
      {ORVView::ID_NEW, "new", false, false}, // a refused "new" keeps view mode
      {ORVView::ID_NEW, "new", true, true},
      {ORVView::ID_CLONE, "clone", false, false},
      {ORVView::ID_CLONE, "clone", true, true},
      {ORVView::ID_MODIFY, "modify", false, false},
      {ORVView::ID_MODIFY, "modify", true, true},
      {ORVView::ID_SAVE, "save", true, false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.operation);
    ORVForm::setEditable(view->detailForm, false, false);
    view->toolbarSwitcher->setCurrent(0);
    view->accept = r.accept;
    const int before = view->calls[r.operation];
    EXPECT_EQ(view->handle(view, FXSEL(FX::SEL_COMMAND, r.id), nullptr), 1);
    EXPECT_EQ(view->calls[r.operation], before + 1);
    EXPECT_EQ(view->inEditMode(), r.editAfter);
    EXPECT_EQ(field->isEditable(), r.editAfter);
    EXPECT_EQ(field->getBackColor(), r.editAfter ? kWhite : kPaleYellow);
  }

  // From edit mode: a refused save or cancel keeps editing; print and delete change nothing.
  view->accept = true;
  view->send(ORVView::ID_MODIFY);
  view->accept = false;
  for(FX::FXSelector id : {ORVView::ID_SAVE, ORVView::ID_CANCEL_EDIT, ORVView::ID_PRINT, ORVView::ID_DELETE}) {
    view->send(id);
    EXPECT_TRUE(view->inEditMode());
    EXPECT_TRUE(field->isEditable());
  }
  view->accept = true;
  view->send(ORVView::ID_CANCEL_EDIT);
  EXPECT_FALSE(view->inEditMode());
  EXPECT_FALSE(field->isEditable());

  // reload shows the current document; refresh goes through reload.
  view->calls["showCurrent"] = 0;
  view->refresh();
  EXPECT_EQ(view->calls["showCurrent"], 1);

  // Without articles the floating toolbar never moves.
  const int x = view->articleToolbarFrame->getX(), y = view->articleToolbarFrame->getY();
  EXPECT_EQ(view->handle(view->articleToolbarFrame, FXSEL(FX::SEL_UPDATE, ORVView::ID_ARTICLE_TOOLBAR), nullptr), 1);
  EXPECT_EQ(view->articleToolbarFrame->getX(), x);
  EXPECT_EQ(view->articleToolbarFrame->getY(), y);
}

TEST_F(ORVViewGui, ArticleSideFollowsTheModeAndPlacesItsToolbar) {
  auto *view = new TestView(win, true, false);
  showWindow();
  view->restoreLayout();
  win->layout();
  runFor(50);
  ASSERT_NE(view->rightSplitter, nullptr);
  ASSERT_NE(view->articleList.list(), nullptr);
  EXPECT_EQ(view->rightSplitter->getSplit(1), 180); // default height of the article side
  EXPECT_FALSE(view->articleList.buttonColumn->shown());
  view->send(ORVView::ID_NEW);
  EXPECT_TRUE(view->articleList.buttonColumn->shown());
  view->send(ORVView::ID_SAVE);
  EXPECT_FALSE(view->articleList.buttonColumn->shown());

  view->handle(view->articleToolbarFrame, FXSEL(FX::SEL_UPDATE, ORVView::ID_ARTICLE_TOOLBAR), nullptr);
  FX::FXVerticalFrame *bar = view->articleToolbarFrame;
  const int x = view->mainSplitter->getSplit(0) - bar->getDefaultWidth() - 10;
  const int below = view->rightSplitter->getSplit(0) + view->rightSplitter->getY() + view->rightSplitter->getBarSize();
  const int lowest =
      view->mainSplitter->getHeight() - view->mainStatusbar->getDefaultHeight() - bar->getDefaultHeight() - 10;
  EXPECT_EQ(bar->getX(), x);
  EXPECT_EQ(bar->getY(), below < lowest ? below : lowest);
  EXPECT_FALSE(bar->shown()); // showing it is the concrete view's choice
}

TEST_F(ORVViewGui, MainSplitterDefaultsToTheColumnsOrSixHundred) {
  struct Row {
    int w1, w2, w3, split;
  };
  const Row rows[] = {
      {100, 150, 200, 600}, // 452 is narrower than the minimum
      {200, 250, 250, 702}, // 700 plus the 2-pixel border
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.split);
    auto *view = new TestView(win, false, false);
    view->key = "SplitDefault";
    addColumns(view->mainList, r.w1, r.w2, r.w3);
    showWindow();
    view->restoreLayout();
    win->layout();
    EXPECT_EQ(view->mainSplitter->getSplit(0), r.split);
    EXPECT_EQ(view->leftSplitter->getSplit(0), view->filterForm->sectionHeight());
    delete view;
  }
}

TEST_F(ORVViewGui, ColumnWidthsAndSplittersSurviveARestart) {
  auto *view = new TestView(win, true, false);
  view->key = "ViewGarantii";
  addColumns(view->mainList, 60, 90, 200);
  const ORVListView::Column articleColumns[] = {{"Denumire produs", 250, 1}, {"Cant.", 50, 2}};
  view->articleList.setColumns(articleColumns, 2);
  showWindow();
  view->restoreLayout();
  FX::FXIconList *list = view->mainList.list();
  list->setHeaderSize(0, 45);
  list->setHeaderSize(2, 333);
  view->articleList.list()->setHeaderSize(1, 77);
  view->mainSplitter->setSplit(0, 640);
  view->rightSplitter->setSplit(1, 210);
  view->saveLayout();

  // One key per column: base letters, no dots, no spaces.
  FX::FXRegistry& reg = app()->reg();
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "List1_SzNrcrt", -1), 45);
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "List1_SzDataemitere", -1), 90);
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "List1_SzBeneficiar", -1), 333);
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "List2_SzDenumireprodus", -1), 250);
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "List2_SzCant", -1), 77);
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "SzSplitter_1", -1), 640);
  EXPECT_EQ(reg.readIntEntry("ViewGarantii", "SzSplitter_3", -1), 210);
  // A stored 0 keeps the built-in width.
  reg.writeIntEntry("ViewGarantii", "List1_SzDataemitere", 0);
  delete view;

  // Restart: the settings go to their file and come back from it.
  ASSERT_TRUE(reg.write());
  reg.clear();
  ASSERT_EQ(reg.readIntEntry("ViewGarantii", "SzSplitter_1", -1), -1);
  ASSERT_TRUE(reg.read());
  auto *again = new TestView(win, true, false);
  again->key = "ViewGarantii";
  addColumns(again->mainList, 60, 90, 200);
  again->articleList.setColumns(articleColumns, 2);
  win->create();
  win->layout();
  again->restoreLayout();
  win->layout();
  runFor(50);
  FX::FXIconList *restored = again->mainList.list();
  EXPECT_EQ(restored->getHeaderSize(0), 45);
  EXPECT_EQ(restored->getHeaderSize(1), 90);
  EXPECT_EQ(restored->getHeaderSize(2), 333);
  EXPECT_EQ(again->articleList.list()->getHeaderSize(1), 77);
  EXPECT_EQ(again->mainSplitter->getSplit(0), 640);
  EXPECT_EQ(again->rightSplitter->getSplit(1), 210);
}

TEST_F(ORVViewGui, DeferredListsAreLeftToTheConcreteView) {
  auto *view = new TestView(win, true, true);
  EXPECT_EQ(view->mainList.list(), nullptr);
  EXPECT_EQ(view->articleList.list(), nullptr);
  showWindow();
  // Nothing to restore or save for lists that do not exist yet.
  view->restoreLayout();
  view->saveLayout();
  EXPECT_EQ(view->mainSplitter->getSplit(0), 600);
}

TEST_F(ORVViewGui, PopulatedViewScreenshot) {
  auto *view = new TestView(win, true, false);
  view->key = "Screenshot";
  view->listToolbar->addCaption("Procese verbale de constatare");
  view->listToolbar->addButton("Reîncarcă", g_iconReload, nullptr);
  view->viewToolbar->addCaption("P.V.C.");
  view->viewToolbar->addButton("Nou", g_iconNew, nullptr);
  view->viewToolbar->addButton("Modifică", g_iconModify, nullptr);
  view->viewToolbar->addButton("Tipăreşte", g_iconPrint, nullptr);
  view->editToolbar->addButton("Salvează", g_iconSave, nullptr);
  view->filterForm->addLabel("Beneficiar:");
  view->filterForm->addTextField(0, false);
  view->filterForm->addCheckBox("Doar documentele nefinalizate", nullptr);
  ORVForm *detail = view->detailForm;
  const char *labels[] = {"Număr:", "Dată:", "Beneficiar:", "Produs:", "Defect constatat:"};
  const char *values[] = {"PVC 1024", "13.12.2026", "Tehnoserv Prod S.R.L.", "Imprimantă laser", "Nu porneşte"};
  for(int i = 0; i < 5; ++i) {
    detail->addLabel(labels[i]);
    detail->addTextField(0, false)->setText(values[i]);
  }
  ORVForm::setEditable(detail, false, false);
  addColumns(view->mainList, 70, 110, 260);
  const char *names[] = {"Tehnoserv Prod S.R.L.", "Ştefănescu Ioana PFA", "Alfa Construct S.A.", "Gamma Trans S.R.L."};
  for(int i = 0; i < 12; ++i) {
    ORVListViewIface::Row row;
    row.id = 1000 + i;
    row.columns = {ORVString(std::to_string(i + 1)), ORVString("2026-12-" + std::to_string(10 + i % 9)),
                   ORVString(names[i % 4])};
    view->mainList.append(row);
  }
  const ORVListView::Column articleColumns[] = {{"Denumire produs", 300, 1}, {"Cant.", 60, 2}, {"Serie", 140, 3}};
  view->articleList.setColumns(articleColumns, 3);
  ORVListViewIface::Row article;
  article.id = 1;
  article.columns = {"Imprimantă laser HL-2130", "1", "E71234K5N"};
  view->articleList.append(article);
  auto status = view->mainStatusbar->addCell("Documente:", 6);
  status.set("12");
  showWindow();
  view->restoreLayout();
  win->layout();
  runFor(300);
  // The capture runs beside the event loop, which keeps painting what the server asks for.
  std::remove(kScreenshot);
  orvtest::shell(std::string("(import -window root png:") + kScreenshot + ".part && mv " + kScreenshot + ".part " +
                 kScreenshot + ") >/dev/null 2>&1 &");
  EXPECT_TRUE(runUntil([] { return access(kScreenshot, F_OK) == 0; }, 15000));
}

// A concrete view builds its detail fields after the base constructor: they follow the
// view's mode from the start, before any mode switch, and later ones follow the new mode.
TEST_F(ORVViewGui, DetailFieldsAddedAfterConstructionFollowTheMode) {
  auto *view = new TestView(win, false, false);
  ORVTextField *number = view->detailForm->addTextField(10, false);
  ORVTextArea *notes = view->detailForm->addTextArea();
  ORVDateField *date = view->detailForm->addDateField();
  showWindow();
  ASSERT_FALSE(view->inEditMode());
  EXPECT_FALSE(number->isEditable());
  EXPECT_EQ(number->getBackColor(), kPaleYellow);
  EXPECT_FALSE(notes->isEditable());
  EXPECT_FALSE(date->day()->isEditable());

  // Typing into the view-mode field changes nothing.
  number->setFocus();
  type(number, "123");
  EXPECT_EQ(number->getText(), FX::FXString());

  view->send(ORVView::ID_MODIFY);
  ASSERT_TRUE(view->inEditMode());
  ORVTextField *added = view->detailForm->addTextField(10, false);
  added->create();
  EXPECT_TRUE(number->isEditable());
  EXPECT_TRUE(added->isEditable());
  view->send(ORVView::ID_SAVE);
  EXPECT_FALSE(number->isEditable());
  EXPECT_FALSE(added->isEditable());
  EXPECT_FALSE(view->detailForm->addTextField(10, false)->isEditable());
}
