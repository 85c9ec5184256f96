// The article toolbar under Xvfb: a list pane beside an editor pane whose splitter holds a
// form above the article list, as the invoice view builds them. The toolbar must keep 10
// pixels from the pane's right edge and sit where the article list starts, or 10 pixels
// above the pane's bottom when the split is dragged further down.
#include "invoices/ORVArticlesToolbar.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class ORVArticlesToolbarGui : public orvtest::GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  FX::FXVerticalFrame *listPane = nullptr;
  FX::FXSplitter *splitter = nullptr;
  ORVArticlesToolbar *toolbar = nullptr;
  std::vector<ORVToolButton *> buttons;
  int clicked = -1;

  void SetUp() override {
    orvtest::GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "Facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 900, 600);
    auto *panes = new FX::FXHorizontalFrame(win, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    listPane = new FX::FXVerticalFrame(panes, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
    new FX::FXList(listPane, nullptr, 0, FX::FXuint(FX::LIST_BROWSESELECT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    auto *editorPane = new FX::FXVerticalFrame(panes, FX::LAYOUT_FIX_WIDTH | FX::LAYOUT_FILL_Y, 0, 0, 450, 0);
    splitter =
        new FX::FXSplitter(editorPane, FX::FXuint(FX::SPLITTER_VERTICAL) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    new FX::FXVerticalFrame(splitter, FX::LAYOUT_FILL_X); // the form
    new FX::FXVerticalFrame(splitter, FX::LAYOUT_FILL_X); // the article list and totals

    toolbar = new ORVArticlesToolbar(listPane, splitter);
    const char *const aTips[] = {"Adaugă produs", "Adaugă pachet de produse", "Clonează produsul curent"};
    for(int i = 0; i < 3; ++i)
      buttons.push_back(toolbar->addButton(aTips[i], g_iconNew, [this, i](ORVToolButton *) { clicked = i; }));
    toolbar->addSeparator();
    buttons.push_back(toolbar->addButton("Mută produsul o poziție mai sus", g_iconMoveUp, nullptr));
    win->create();
    win->show(FX::PLACEMENT_DEFAULT);
    splitter->setSplit(0, 200);
    settle();
  }

  void TearDown() override {
    delete win;
    orvtest::GuiTest::TearDown();
  }

  // Runs the loop until the toolbar stands where it belongs. A drag of the split is a run
  // of mouse events, each followed by a GUI update cycle; setSplit alone schedules none.
  bool settle() {
    app()->refresh();
    return runUntil([this] { return toolbar->getX() == expectedX() && toolbar->getY() == expectedY(); });
  }

  int expectedX() const { return listPane->getWidth() - toolbar->getWidth() - 10; }
  int expectedY() const { return std::min(splitter->getSplit(0), listPane->getHeight() - toolbar->getHeight() - 10); }
};

} // namespace

TEST_F(ORVArticlesToolbarGui, StaysBesideTheArticleList) {
  ASSERT_GT(toolbar->getWidth(), 1);
  EXPECT_EQ(toolbar->getX(), listPane->getWidth() - toolbar->getWidth() - 10);
  EXPECT_EQ(toolbar->getY(), 200); // the form's height: the top of the article list

  struct Step {
    const char *name;
    int windowWidth, windowHeight, split;
    bool atBottom; // the split lies lower than the pane leaves room for
  };
  const Step steps[] = {
      {"split dragged down a little", 900, 600, 260, false},    {"window widened", 1200, 600, 260, false},
      {"split dragged below the bottom", 1200, 600, 580, true}, {"window made lower", 1200, 450, 580, true},
      {"window narrowed and split up", 700, 500, 50, false},
  };
  for(const Step& s : steps) {
    SCOPED_TRACE(s.name);
    win->resize(s.windowWidth, s.windowHeight);
    runFor(50);
    splitter->setSplit(0, s.split);
    ASSERT_TRUE(settle()) << "at " << toolbar->getX() << "," << toolbar->getY();
    EXPECT_EQ(listPane->getWidth() - toolbar->getX() - toolbar->getWidth(), 10);
    if(s.atBottom)
      EXPECT_EQ(listPane->getHeight() - toolbar->getY() - toolbar->getHeight(), 10);
    else
      EXPECT_EQ(toolbar->getY(), splitter->getSplit(0));
  }
}

TEST_F(ORVArticlesToolbarGui, HoldsItsButtonsAndSeparatorInOrder) {
  EXPECT_EQ(toolbar->getVSpacing(), 4);
  EXPECT_EQ(toolbar->getPadTop(), 0);
  EXPECT_EQ(toolbar->getPadLeft(), 0);
  EXPECT_TRUE(toolbar->getFrameStyle() & FX::FRAME_LINE);
  ASSERT_EQ(toolbar->numChildren(), 5);
  auto *separator = dynamic_cast<FX::FXHorizontalSeparator *>(toolbar->childAtIndex(3));
  ASSERT_NE(separator, nullptr);
  EXPECT_EQ(separator->getHeight(), 4);
  EXPECT_EQ(separator->getPadLeft(), 1);
  EXPECT_EQ(separator->getPadRight(), 1);
  EXPECT_EQ(buttons[1]->getTipText(), FX::FXString("Adaugă pachet de produse"));
  EXPECT_EQ(buttons[3]->getTipText(), FX::FXString("Mută produsul o poziție mai sus"));
  // Children follow each other from the top, 4 pixels apart.
  EXPECT_EQ(buttons[1]->getY(), buttons[0]->getY() + buttons[0]->getHeight() + 4);
  EXPECT_EQ(separator->getY(), buttons[2]->getY() + buttons[2]->getHeight() + 4);

  buttons[1]->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVToolButton::ID_CLICK), nullptr);
  EXPECT_EQ(clicked, 1);
}
