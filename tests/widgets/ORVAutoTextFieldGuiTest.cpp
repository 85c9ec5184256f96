// Auto-complete field under Xvfb: word-prefix suggestions, the 20-row cap and the popup's
// size, keys, Escape suppression (with a two-byte first letter), silent writes, and real
// pointer clicks through xdotool, since the popup's pointer grab only shows with real input.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVTextField.h"

#include <fxkeys.h>

#include <algorithm>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

/// Records every SEL_COMMAND it hears: the selector's id and the text.
class Recorder : public FX::FXObject {
  FXDECLARE(Recorder)
public:
  std::vector<std::string> *log = nullptr; // shared with the callbacks, to check the order
  std::vector<std::string> texts;
  long onCommand(FX::FXObject *, FX::FXSelector sel, void *ptr) {
    texts.push_back(static_cast<const char *>(ptr));
    if(log) log->push_back("command:" + texts.back() + ":" + std::to_string(FXSELID(sel)));
    return 1;
  }
};

FXDEFMAP(Recorder) RecorderMap[] = {FXMAPTYPE(FX::SEL_COMMAND, Recorder::onCommand)};
FXIMPLEMENT(Recorder, FX::FXObject, RecorderMap, ARRAYNUMBER(RecorderMap))

class AutoTextFieldTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  Recorder recorder;
  std::vector<std::string> log;
  ORVAutoTextField *field = nullptr;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    recorder.log = &log;
    win = new FX::FXMainWindow(app(), "a", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 500, 400);
    field = new ORVAutoTextField(win, 30, &recorder, 77,
                                 FX::FXuint(FX::TEXTFIELD_ENTER_ONLY) | FX::FRAME_SUNKEN | FX::LAYOUT_FILL_X);
    field->onChange = [this](const ORVString& t) { log.push_back("change:" + t.toStdString()); };
    field->onEnter = [this](const ORVString& t) { log.push_back("enter:" + t.toStdString()); };
    field->onEscape = [this] { log.push_back("escape"); };
  }
  void TearDown() override { delete win; }
  void show() {
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(50);
    field->textField->setFocus();
  }
  // The suggestions now in the popup list.
  std::vector<std::string> shownRows() const {
    std::vector<std::string> out;
    for(int i = 0; i < field->popup->list->getNumItems(); i++)
      out.push_back(field->popup->list->getItemText(i).text());
    return out;
  }
  bool popupShown() const { return field->popup->shown(); }
  // Empties the field as the user would: select everything, then delete it.
  void userClear() {
    FX::FXTextField *t = field->textField;
    t->handle(t, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_SELECT_ALL), nullptr);
    t->handle(t, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_DELETE_SEL), nullptr);
  }
  static std::string xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> argv{"xdotool"};
    argv.insert(argv.end(), args.begin(), args.end());
    orvtest::CommandResult r = orvtest::run(argv);
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
  // Root coordinates of a point inside a window.
  static std::pair<int, int> onScreen(FX::FXWindow *w, int x, int y) {
    int rx = 0, ry = 0;
    w->translateCoordinatesTo(rx, ry, w->getRoot(), x, y);
    return {rx, ry};
  }
  static void clickAt(std::pair<int, int> p) {
    xdotool({"mousemove", "--sync", std::to_string(p.first), std::to_string(p.second)});
    xdotool({"click", "1"});
  }
};

} // namespace

TEST_F(AutoTextFieldTest, TypingFiltersByWordPrefix) {
  struct Row {
    const char *typed;
    std::vector<std::string> shown; // empty: no popup
  };
  const Row rows[] = {
      {"Alfa", {"Alfa Beta", "Alfa Gama"}},
      {"G", {"Alfa Gama"}},              // a prefix of the second word
      {"gama al", {"Alfa Gama"}},        // words in any order, any case
      {"ste", {"Ștefan Construct SRL"}}, // diacritics ignored
      {"Ștefan c", {"Ștefan Construct SRL"}},
      {"Z", {}},
  };
  field->setSuggestions({"Alfa Beta", "Alfa Gama", "Delta", "Ștefan Construct SRL"});
  show();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    field->clear();
    type(field->textField, r.typed);
    runFor(20);
    EXPECT_EQ(shownRows(), r.shown);
    EXPECT_EQ(popupShown(), !r.shown.empty());
  }
  EXPECT_TRUE(recorder.texts.empty()); // typing alone confirms nothing
  EXPECT_STREQ(field->getClassName(), "ORVAutoTextField");
}

TEST_F(AutoTextFieldTest, TwentyFiveMatchesShowTwentyRowsUnderTheField) {
  std::vector<ORVString> known;
  for(int i = 1; i <= 25; i++)
    known.push_back(ORVString("Client ") + ORVString::number(i));
  known.push_back("Altceva");
  field->setSuggestions(known);
  show();
  type(field->textField, "cli");
  runFor(50);
  ASSERT_TRUE(popupShown());
  FX::FXList *list = field->popup->list;
  ASSERT_EQ(list->getNumItems(), 20);
  EXPECT_EQ(shownRows().front(), "Client 1");
  EXPECT_EQ(shownRows().back(), "Client 20");
  EXPECT_EQ(field->popup->getHeight(), 20 * list->getItemHeight(0) + 2);
  EXPECT_EQ(field->popup->getWidth(), field->getWidth());
  EXPECT_EQ(list->getHeight(), 20 * list->getItemHeight(0)); // no scrolling to keep
  auto under = onScreen(field, 0, field->getHeight());
  EXPECT_EQ(field->popup->getX(), under.first);
  EXPECT_EQ(field->popup->getY(), under.second);
  EXPECT_EQ(list->getCurrentItem(), 0); // the first suggestion is highlighted
  EXPECT_TRUE(list->isItemSelected(0));
}

TEST_F(AutoTextFieldTest, EnterTakesTheCurrentSuggestionAndArrowsWrap) {
  field->setSuggestions({"Alfa Beta", "Alfa Gama", "Alfa Delta"});
  show();
  FX::FXList *list = field->popup->list;

  // Enter right after typing takes the first suggestion.
  type(field->textField, "alf");
  key(field->textField, KEY_Return);
  EXPECT_EQ(field->get(), ORVString("Alfa Beta"));
  EXPECT_FALSE(popupShown());
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Alfa Beta"}));

  // Down moves to the second item; Up from the first wraps to the last.
  field->clear();
  recorder.texts.clear();
  log.clear();
  type(field->textField, "al");
  key(field->textField, KEY_Down);
  EXPECT_EQ(list->getCurrentItem(), 1);
  key(field->textField, KEY_Up);
  key(field->textField, KEY_KP_Up);
  EXPECT_EQ(list->getCurrentItem(), 2);
  EXPECT_TRUE(list->isItemSelected(2));
  key(field->textField, KEY_KP_Down); // from the last back to the first
  EXPECT_EQ(list->getCurrentItem(), 0);
  key(field->textField, KEY_Up);
  key(field->textField, KEY_KP_Enter);
  EXPECT_EQ(field->get(), ORVString("Alfa Delta"));
  EXPECT_FALSE(popupShown());
  // The whole text is selected.
  EXPECT_EQ(std::min(field->textField->getAnchorPos(), field->textField->getCursorPos()), 0);
  EXPECT_EQ(std::max(field->textField->getAnchorPos(), field->textField->getCursorPos()),
            field->textField->getText().length());
  // onEnter hears the typed text before the one command with the taken text.
  EXPECT_EQ(log, (std::vector<std::string>{"change:a", "change:al", "enter:al", "command:Alfa Delta:77"}));
}

TEST_F(AutoTextFieldTest, EnterWithoutPopupSendsTheTypedText) {
  field->setSuggestions({"Alfa"});
  show();
  type(field->textField, "xyz");
  EXPECT_FALSE(popupShown());
  key(field->textField, KEY_Up); // nothing to move; consumed
  key(field->textField, KEY_Return);
  EXPECT_EQ(log, (std::vector<std::string>{"change:x", "change:xy", "change:xyz", "enter:xyz", "command:xyz:77"}));
}

TEST_F(AutoTextFieldTest, EscapeSuppressesUntilANewFirstCharacter) {
  field->setSuggestions({"Alfa Gama", "Ștefan Construct SRL", "Delta"});
  show();
  type(field->textField, "Alfa");
  ASSERT_TRUE(popupShown());
  key(field->textField, KEY_Escape);
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(field->suppressed);
  log.clear();
  type(field->textField, " G");
  EXPECT_EQ(log, (std::vector<std::string>{"change:Alfa ", "change:Alfa G"})); // heard, but no popup
  EXPECT_FALSE(popupShown());

  struct Row {
    const char *first;
    const char *shown;
  };
  const Row rows[] = {
      {"D", "Delta"}, {"Ș", "Ștefan Construct SRL"}, // two bytes in UTF-8, one character
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.first);
    key(field->textField, KEY_Escape);
    userClear();
    EXPECT_TRUE(field->suppressed);
    EXPECT_FALSE(popupShown());
    key(field->textField, 'x', r.first);
    EXPECT_FALSE(field->suppressed);
    ASSERT_TRUE(popupShown());
    EXPECT_EQ(shownRows(), (std::vector<std::string>{r.shown}));
  }
  // Typing over the whole selected text starts a new word as well.
  key(field->textField, KEY_Escape);
  field->textField->selectAll();
  key(field->textField, 'a', "a");
  EXPECT_TRUE(popupShown());
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"Alfa Gama"}));
}

TEST_F(AutoTextFieldTest, ProgrammaticWritesOpenNothingAndNotifyOnlyWhenAsked) {
  field->setSuggestions({"Alfa"});
  show();
  ORVStringIface handle;
  handle.bind(field);
  handle.set("Alfa");
  EXPECT_EQ(field->get(), ORVString("Alfa"));
  handle.setSilent("Al");
  field->setText("Alf", false);
  EXPECT_FALSE(popupShown());
  EXPECT_TRUE(log.empty());
  field->setText("Alf", true); // unchanged: nothing sent
  EXPECT_TRUE(recorder.texts.empty());
  field->setText("Alfa", true);
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Alfa"}));
  // A list index outside the list keeps the text and still confirms it.
  field->handle(field->popup->list, FXSEL(FX::SEL_COMMAND, ORVAutoTextField::ID_LIST), reinterpret_cast<void *>(99));
  EXPECT_EQ(field->get(), ORVString("Alfa"));
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Alfa", "Alfa"}));
  EXPECT_FALSE(popupShown());
  field->clear();
  EXPECT_EQ(handle.get(), ORVString());

  // Colours reach the field and the list; read-only looks pale yellow.
  field->setEditable(false);
  EXPECT_FALSE(field->isEditable());
  EXPECT_EQ(field->getBackColor(), FXRGB(255, 255, 192));
  field->setBackColor(FXRGB(1, 2, 3));
  field->setTextColor(FXRGB(4, 5, 6));
  EXPECT_EQ(field->popup->list->getBackColor(), FXRGB(1, 2, 3));
  EXPECT_EQ(field->getTextColor(), FXRGB(4, 5, 6));
  EXPECT_EQ(field->popup->list->getTextColor(), FXRGB(4, 5, 6));

  // The map form offers the values in the order of their keys.
  field->setEditable(true);
  field->setSuggestions(std::map<ORVString, ORVString>{{"B", "beta x"}, {"A", "alfa x"}});
  type(field->textField, "x");
  EXPECT_EQ(shownRows(), (std::vector<std::string>{"alfa x", "beta x"}));
  field->clearSuggestions();
  type(field->textField, " ");
  EXPECT_FALSE(popupShown());
}

TEST_F(AutoTextFieldTest, FocusOutClosesThePopupAndDropsTheSelection) {
  field->setSuggestions({"Alfa"});
  show();
  type(field->textField, "al");
  ASSERT_TRUE(popupShown());
  field->textField->selectAll();
  FX::FXTextField *t = field->textField;
  ASSERT_TRUE(t->isPosSelected(1));
  t->handle(t, FXSEL(FX::SEL_FOCUSOUT, 0), nullptr);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(field->popup->grabbed());
  EXPECT_FALSE(t->isPosSelected(1));
  EXPECT_EQ(field->get(), ORVString("al"));
}

TEST_F(AutoTextFieldTest, RealClicksCloseOutsideAndTakeInsideTheList) {
  if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  field->setSuggestions({"Alfa Beta", "Alfa Gama", "Alfa Delta"});
  show();
  clickAt(onScreen(field, 5, field->getHeight() / 2));
  runFor(50);
  xdotool({"type", "--delay", "20", "alfa"});
  ASSERT_TRUE(runUntil([&] { return field->get() == ORVString("alfa") && popupShown(); }));
  runFor(50);

  // A click far from the popup closes it and leaves the typed text.
  clickAt(onScreen(win, 450, 350));
  ASSERT_TRUE(runUntil([&] { return !popupShown(); }));
  EXPECT_EQ(field->get(), ORVString("alfa"));
  EXPECT_TRUE(recorder.texts.empty());

  // A click on the second row takes it and confirms it once.
  xdotool({"type", "--delay", "20", " "});
  ASSERT_TRUE(runUntil([&] { return popupShown(); }));
  runFor(50);
  FX::FXList *list = field->popup->list;
  int rowHeight = list->getItemHeight(0);
  clickAt(onScreen(list, 10, rowHeight + rowHeight / 2));
  ASSERT_TRUE(runUntil([&] { return !popupShown(); }));
  runFor(50);
  EXPECT_EQ(field->get(), ORVString("Alfa Gama"));
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Alfa Gama"}));
  EXPECT_FALSE(field->popup->grabbed());
  EXPECT_FALSE(list->grabbed());
}

TEST_F(AutoTextFieldTest, RealClickTakesASuggestionInsideAModalDialog) {
  if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  show();
  FX::FXDialogBox dialog(win, "d", FX::DECOR_ALL, 0, 0, 400, 200);
  auto *inDialog = new ORVAutoTextField(&dialog, 30, &recorder, 78, FX::LAYOUT_FILL_X);
  inDialog->setSuggestions(std::vector<ORVString>{"Județul Cluj", "Județul Iași"});
  std::string taken;
  later(200, [&] {
    inDialog->textField->setFocus();
    type(inDialog->textField, "jud");
    later(100, [&] {
      if(!inDialog->popup->shown()) {
        dialog.handle(&dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
        return;
      }
      FX::FXList *list = inDialog->popup->list;
      int rowHeight = list->getItemHeight(0);
      clickAt(onScreen(list, 10, rowHeight + rowHeight / 2));
      later(300, [&] {
        taken = inDialog->get().toStdString();
        dialog.handle(&dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
      });
    });
  });
  dialog.execute(FX::PLACEMENT_OWNER);
  EXPECT_EQ(taken, "Județul Iași");
  EXPECT_EQ(recorder.texts, (std::vector<std::string>{"Județul Iași"}));
}
