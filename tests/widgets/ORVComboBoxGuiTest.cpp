// Combo box, check box, spinner, toolbar, status bar and the exchange-rate panel driven
// through FOX messages under Xvfb.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVWidgetCursValutar.h"
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

#include <fxkeys.h>

using orvtest::GuiTest;

namespace {

class ComboTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "c", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 500, 400);
  }
  void TearDown() override { delete win; }
};

} // namespace

// A static combo matches the set text without regard to case ("usd" selects "USD"); an unknown
// text such as "GBP", or an empty one, selects the first item, "EUR".
TEST_F(ComboTest, StaticComboSelectsByTextAndFallsBackToTheFirstItem) {
  auto *combo = new ORVComboBox(win, 5, nullptr, 0, FX::COMBOBOX_STATIC);
  combo->appendItem("EUR");
  combo->appendItem("USD");
  int changes = 0;
  combo->onChange = [&](const ORVString&) { ++changes; };
  struct Row {
    const char *set, *get;
  };
  const Row rows[] = {{"usd", "USD"}, {"GBP", "EUR"}, {"USD", "USD"}, {"", "EUR"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.set);
    combo->set(r.set);
    EXPECT_EQ(combo->get(), ORVString(r.get));
  }
  // Four set calls, including the ones that fell back to "EUR", leave the onChange counter at
  // zero.
  EXPECT_EQ(changes, 0); // programmatic writes never notify
  EXPECT_STREQ(combo->getClassName(), "ORVComboBox");
}

// An editable combo shows any text it is given, but get answers the current item: after
// setCurrentItem(0), setting "abc" still reads back "EUR".
TEST_F(ComboTest, EditableComboShowsTextButAnswersTheCurrentItem) {
  int targetHeard = 0;
  auto *combo = new ORVComboBox(win, 5, win, 77);
  combo->appendItem("EUR");
  combo->set("XYZ");
  EXPECT_EQ(combo->getText(), FX::FXString("XYZ"));
  combo->setCurrentItem(0);
  combo->set("abc");
  EXPECT_EQ(combo->get(), ORVString("EUR"));
  std::vector<ORVString> picked;
  int index = -2;
  combo->onChange = [&](const ORVString& t) { picked.push_back(t); };
  combo->onSelect = [&](int i) { index = i; };
  // The ID_SELF command carries the chosen item's text as its data; the handler passes that text
  // to onChange and the item's index to onSelect.
  combo->handle(combo, FXSEL(FX::SEL_COMMAND, ORVComboBox::ID_SELF), const_cast<char *>("EUR"));
  EXPECT_EQ(picked, (std::vector<ORVString>{"EUR"}));
  EXPECT_EQ(index, 0);
  // The combo's target is the combo itself, not the window passed as target to the constructor.
  EXPECT_EQ(combo->getTarget(), combo); // the caller's target is not kept
  (void)targetHeard;
  combo->setReadOnly(true);
  win->create();
  EXPECT_EQ(combo->getDefaultWidth() > 0, true);
}

// Neither setChecked nor set calls the check box's callback; only a toggle message sent to its FOX
// window does.
TEST_F(ComboTest, CheckBoxReportsToggleOnlyAndDiesWithItsWindow) {
  std::vector<bool> states;
  auto *box = new ORVCheckBox(win, "Plătitor TVA", [&](bool s) { states.push_back(s); });
  box->setChecked(true);
  box->set(false);
  EXPECT_TRUE(states.empty());
  // The check is set before the toggle message so that the handler reads the new state and reports
  // true.
  box->window()->setCheck(true);
  box->window()->handle(box->window(), FXSEL(FX::SEL_COMMAND, ORVCheckBox::Priv::ID_TOGGLE), nullptr);
  EXPECT_EQ(states, (std::vector<bool>{true}));
  EXPECT_TRUE(box->isChecked());
  // The check box was the window's only child, so after this delete the window has no children
  // left.
  delete box; // deleting the handle deletes its window
  EXPECT_EQ(win->numChildren(), 0);
  // The spinner gets its own frame because the check box's frame is gone; for the range 0 to 999
  // the test expects four text columns.
  auto *spinner = new ORVSpinner(new FX::FXVerticalFrame(win), 0, 999, nullptr);
  EXPECT_EQ(spinner->spinner->text()->getNumColumns(), 4);
  spinner->setValue(5);
  EXPECT_EQ(spinner->getValue(), 5);
}

// Only the first caption fills the bar's width and gets a left pad of 15; later captions get 20.
// The caption font is a third larger than the normal font, so a base size of 9 gives 12.
TEST_F(ComboTest, ToolbarCaptionsAndStatusCells) {
  auto *bar = new ORVToolbar(win);
  bar->addSeparator(3);
  ORVLabel *first = bar->addCaption("Facturi");
  bar->addButton("Nou", nullptr, nullptr);
  ORVLabel *second = bar->addCaption("Alta");
  EXPECT_TRUE(first->getLayoutHints() & FX::LAYOUT_FILL_X);
  EXPECT_EQ(first->getPadLeft(), 15);
  EXPECT_FALSE(second->getLayoutHints() & FX::LAYOUT_FILL_X);
  EXPECT_EQ(second->getPadLeft(), 20);
  FX::FXFontDesc base, caption;
  app()->getNormalFont()->getFontDesc(base);
  bar->captionFont()->getFontDesc(caption);
  EXPECT_EQ(caption.size, base.size + base.size / 3);
  EXPECT_EQ(second->getFont(), first->getFont());
  // Each status cell adds a caption label followed by a value label. The second caption gets four
  // leading spaces, and the value label takes the bar's background colour.
  auto *status = new ORVStatusbar(win);
  ORVStringIface a = status->addCell("Total", 8);
  ORVStringIface b = status->addCell("TVA", 8);
  a.set("12.50");
  EXPECT_EQ(a.get(), ORVString("12.50"));
  auto *label = dynamic_cast<FX::FXLabel *>(status->childAtIndex(2));
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->getText(), FX::FXString("    TVA"));
  EXPECT_EQ(static_cast<FX::FXLabel *>(status->childAtIndex(0))->getText(), FX::FXString("Total"));
  EXPECT_EQ(status->childAtIndex(1)->getBackColor(), status->getBackColor());
}

TEST_F(ComboTest, RatePanelShowsRatesAndReportsAFailedSync) {
  // The currency list has an empty piece: the panel stops there and keeps EUR and USD, while the
  // selector keeps every piece after RON.
  app()->reg().writeStringEntry("CursValutar", "monede", " EUR , USD ,, GBP");
  auto *panel = new ORVWidgetCursValutar(win);
  EXPECT_EQ(panel->lines.size(), 2u); // stops at the empty piece
  EXPECT_EQ(g_rateStore, panel->store());
  EXPECT_EQ(panel->dateLabel->getText(), FX::FXString("00-00-0000"));
  auto *selector = new ORVWidgetValuta(win);
  EXPECT_EQ(selector->currencyCombo->getNumItems(), 5); // RON, EUR, USD, "", GBP
  // setRate takes ten-thousandths: 49750 shows as "4.9750", 1985 reads back as 0.1985, and 0
  // leaves the field empty.
  selector->setRate(49750);
  EXPECT_EQ(selector->rateField->get(), ORVString("4.9750"));
  selector->setRate(1985);
  EXPECT_DOUBLE_EQ(selector->getRate(), 0.1985);
  selector->setRate(0);
  EXPECT_EQ(selector->rateField->get(), ORVString());
  win->create();
  win->show();
  // A completed download shows the newest date and its rates.
  panel->store()->rates[20260310]["EUR"] = {"1", "4.9750"};
  panel->store()->rates[20260311]["EUR"] = {"1", "4.9800"};
  panel->store()->rates[20260311]["USD"] = {"", "4.5000"};
  // syncing is raised first so the test can see the ID_RATES handler lower it when given data 0.
  panel->syncing = true;
  panel->handle(panel, FXSEL(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_RATES), (void *)(FX::FXival)0);
  EXPECT_EQ(panel->dateLabel->getText(), FX::FXString("11-03-2026"));
  EXPECT_EQ(panel->lines["EUR"].rate->getText(), FX::FXString("4.9800"));
  EXPECT_EQ(panel->lines["USD"].multiplier->getText(), FX::FXString("1"));
  EXPECT_FALSE(panel->syncing);
  // A download the user asked for, with the service down: the error box, then sync enabled.
  ORVBufCursValutar::setServiceUrl(ORVString::formatted("https://127.0.0.1:%d", orvtest::freePort()));
  FX::FXString title;
  // poll reschedules itself every 100 ms until a modal window exists. It then records that
  // window's title and presses Return to close it.
  std::function<void()> poll = [&] {
    FX::FXWindow *box = app()->getModalWindow();
    if(!box) {
      later(100, poll);
      return;
    }
    title = static_cast<FX::FXTopWindow *>(box)->getTitle();
    key(box, KEY_Return);
  };
  // The poll is queued before the sync message so that the event loop finds the error box while
  // the download is failing.
  later(100, poll);
  panel->handle(panel, FXSEL(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_SYNC), nullptr);
  EXPECT_TRUE(panel->syncing);
  // This waits up to 15000 ms for the failed download to clear syncing.
  runUntil([&] { return !panel->syncing; }, 15000);
  EXPECT_EQ(title, FX::FXString("Eroare curs valutar BNR"));
  EXPECT_FALSE(panel->syncing);                                       // the sync button is enabled again
  EXPECT_EQ(panel->dateLabel->getText(), FX::FXString("11-03-2026")); // the last rates stay
}

TEST_F(ComboTest, SidebarSectionsHoldEntriesThatRunTheirActions) {
  // A new sidebar holds the rate panel at index 0 and the shutter at index 1, before any section
  // is added.
  auto *sidebar = new ORVSidebar(win);
  EXPECT_EQ(sidebar->childAtIndex(0), sidebar->ratePanel);
  EXPECT_EQ(sidebar->childAtIndex(1), sidebar->shutter);
  int avize = 0, setari = 0;
  sidebar->addSection("Documente", g_imgInformation);
  // An entry goes into the section added last. Text before the tab becomes the button's label and
  // text after it the tooltip.
  sidebar->addEntry("Avize\tAvize de însoţire a mărfii", [&] { ++avize; });
  sidebar->addSection("Setări", g_imgQuestion);
  // Right after "Setări" is added it is the current section, so it is kept to reach its content
  // later.
  FX::FXShutterItem *second = sidebar->currentSection();
  sidebar->addEntry("Configurare", [&] { ++setari; });
  win->create();
  win->show();
  runFor(50);
  ASSERT_EQ(sidebar->shutter->numChildren(), 2);
  auto *first = static_cast<FX::FXShutterItem *>(sidebar->shutter->childAtIndex(0));
  EXPECT_EQ(first->getButton()->getText(), FX::FXString("Documente"));
  EXPECT_EQ(first->getButton()->getFrameStyle() & FX::FRAME_SUNKEN, FX::FXuint(FX::FRAME_SUNKEN));
  EXPECT_EQ(first->getButton()->getPadLeft(), 10);
  auto *entry = dynamic_cast<FX::FXButton *>(first->getContent()->childAtIndex(0));
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->getText(), FX::FXString("Avize"));
  EXPECT_EQ(entry->getTipText(), FX::FXString("Avize de însoţire a mărfii"));
  EXPECT_TRUE(entry->getLayoutHints() & FX::LAYOUT_FILL_X);
  auto *plain = dynamic_cast<FX::FXButton *>(second->getContent()->childAtIndex(0));
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->getText(), FX::FXString("Configurare"));
  EXPECT_EQ(plain->getTipText(), FX::FXString());
  // A press runs the entry's own action, and only it.
  entry->getTarget()->handle(entry, FXSEL(FX::SEL_COMMAND, entry->getSelector()), (void *)(FX::FXival)1);
  EXPECT_EQ(avize, 1);
  EXPECT_EQ(setari, 0);
  sidebar->setCurrentSection(1);
  EXPECT_EQ(sidebar->shutter->getCurrent(), 1);
}
