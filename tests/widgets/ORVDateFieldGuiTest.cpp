// The date field under a real X display, driven by FOX key and focus events and, where a
// real keyboard matters, by xdotool: typed dates corrected when the focus leaves, one
// notification per change, refused characters, Enter, the today button, enable and disable.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"

#include <fxkeys.h>

#include <string>

using orvtest::GuiTest;

namespace {

// Counts the SEL_COMMAND messages an owner receives, and what they carried.
class Recorder : public FX::FXObject {
  FXDECLARE(Recorder)
public:
  int commands = 0;
  FX::FXSelector lastSelector = 0;
  void *lastData = reinterpret_cast<void *>(1);
  long onCommand(FX::FXObject *, FX::FXSelector sel, void *ptr) {
    ++commands;
    lastSelector = FXSELID(sel);
    lastData = ptr;
    return 1;
  }
};

FXDEFMAP(Recorder) RecorderMap[] = {FXMAPTYPE(FX::SEL_COMMAND, Recorder::onCommand)};
FXIMPLEMENT(Recorder, FX::FXObject, RecorderMap, ARRAYNUMBER(RecorderMap))

constexpr FX::FXSelector kDateMessage = 77;

std::string str(const FX::FXString& s) {
  return s.text();
}

std::string shownParts(ORVDateField *f) {
  return str(f->day()->getText()) + "/" + str(f->month()->getText()) + "/" + str(f->year()->getText());
}

class ORVDateFieldGui : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVDateField *date = nullptr;
  ORVTextField *other = nullptr; // somewhere for the focus to go
  Recorder owner;
  int changes = 0;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "date", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 400, 200);
    auto *column = new FX::FXVerticalFrame(win);
    date = new ORVDateField(column, &owner, kDateMessage, FIELD_NOW_BUTTON);
    date->onChange = [this] { ++changes; };
    other = new ORVTextField(column, 10);
  }
  void TearDown() override { delete win; }

  // Maps the window and gives it the keyboard focus, as the window manager would.
  void show() {
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(30);
    if(!win->hasFocus()) win->handle(win, FXSEL(FX::SEL_FOCUSIN, 0), nullptr);
    ASSERT_TRUE(win->hasFocus());
  }
  // Empties a part as the user would (select all, delete) and types into it.
  static void retype(ORVTextField *part, const char *text) {
    part->setFocus();
    part->handle(part, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_DELETE_ALL), nullptr);
    type(part, text);
  }
  // Moves the focus out of the date field and lets its pending check run.
  void leave() {
    other->setFocus();
    runFor(20);
  }
  void resetCounts() {
    owner.commands = 0;
    changes = 0;
  }
};

} // namespace

TEST_F(ORVDateFieldGui, TypedDatesAreCorrectedOnceTheFocusLeaves) {
  struct Row {
    const char *day, *month, *year; // typed over the date the field showed at focus-in
    const char *parts;              // shown afterwards
    const char *value;
    int notifications;
  };
  const Row rows[] = {
      {"31", "02", "2023", "28/02/2023", "2023-02-28", 1}, // day past the end of February
      {"29", "02", "2023", "28/02/2023", "2023-02-28", 1},
      {"29", "02", "2024", "29/02/2024", "2024-02-29", 1}, // leap year: kept, but it is new
      {"31", "04", "2024", "30/04/2024", "2024-04-30", 1},
      {"5", "13", "2024", "05/12/2024", "2024-12-05", 1},  // month clamps, day gains its zero
      {"", "", "2024", "01/01/2024", "2024-01-01", 1},     // empty parts become the first
      {"0", "5", "3000", "01/05/2099", "2099-05-01", 1},   // years above 2099 clamp down
      {"15", "6", "1899", "15/06/1900", "1900-06-15", 1},  // and below 1900 up
      {"7", "7", "24", "07/07/1900", "1900-07-07", 1},     // a two-digit year is not 2024
      {"10", "01", "2020", "10/01/2020", "2020-01-10", 0}, // retyped as it was: no change
      {"10", "1", "2020", "10/01/2020", "2020-01-10", 0},  // the same once corrected
  };
  show();
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.day) + "/" + r.month + "/" + r.year);
    date->setValue("2020-01-10");
    resetCounts();
    retype(date->day(), r.day);
    retype(date->month(), r.month);
    retype(date->year(), r.year);
    leave();
    EXPECT_EQ(shownParts(date), r.parts);
    EXPECT_EQ(str(date->getValue()), r.value);
    EXPECT_EQ(owner.commands, r.notifications);
    EXPECT_EQ(changes, r.notifications);
  }
  EXPECT_EQ(owner.lastSelector, kDateMessage);
  EXPECT_EQ(owner.lastData, nullptr);
}

TEST_F(ORVDateFieldGui, MovingBetweenPartsNeitherCorrectsNorNotifies) {
  show();
  date->setValue("2023-03-15");
  date->day()->setFocus();
  resetCounts();
  retype(date->day(), "31");
  retype(date->month(), "02"); // the day lost the focus to the month
  runFor(20);
  date->year()->setFocus();
  runFor(20);
  EXPECT_EQ(shownParts(date), "31/02/2023");
  EXPECT_EQ(owner.commands, 0);
  leave();
  EXPECT_EQ(shownParts(date), "28/02/2023");
  EXPECT_EQ(owner.commands, 1);
  EXPECT_EQ(changes, 1);

  // Back in and out again without an edit: nothing to report.
  date->month()->setFocus();
  leave();
  EXPECT_EQ(owner.commands, 1);
}

TEST_F(ORVDateFieldGui, LettersAndOverLongInputAreRefused) {
  struct Row {
    ORVTextField *(ORVDateField::*part)() const;
    const char *typed, *kept;
  };
  const Row rows[] = {
      {&ORVDateField::day, "1a2", "12"},      {&ORVDateField::day, "123", "12"}, // two columns
      {&ORVDateField::month, "o9", "9"},      {&ORVDateField::month, "1.", "1"},
      {&ORVDateField::year, "20245", "2024"}, {&ORVDateField::year, "2O24", "224"},
      {&ORVDateField::year, "20/24", "2024"},
  };
  show();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.typed);
    ORVTextField *part = (date->*r.part)();
    retype(part, r.typed);
    EXPECT_EQ(str(part->getText()), r.kept);
  }
}

TEST_F(ORVDateFieldGui, EnterNotifiesEvenWithoutAChange) {
  show();
  date->setValue("2024-05-06");
  date->year()->setFocus();
  resetCounts();
  key(date->year(), KEY_Return);
  EXPECT_EQ(owner.commands, 1);
  EXPECT_EQ(changes, 1);

  retype(date->day(), "31");
  key(date->day(), KEY_KP_Enter); // corrects at once, focus still inside
  EXPECT_EQ(shownParts(date), "31/05/2024");
  retype(date->month(), "6");
  key(date->month(), KEY_Return);
  EXPECT_EQ(shownParts(date), "30/06/2024");
  EXPECT_EQ(owner.commands, 3);
  leave(); // already corrected and reported
  EXPECT_EQ(owner.commands, 3);

  date->setEditable(false);
  date->day()->setFocus();
  key(date->day(), KEY_Return);
  leave();
  EXPECT_EQ(owner.commands, 3);
  EXPECT_EQ(changes, 3);
}

TEST_F(ORVDateFieldGui, ClearingADateReportsItGone) {
  show();
  date->setValue("2024-05-06");
  date->day()->setFocus();
  resetCounts();
  retype(date->day(), "");
  retype(date->month(), "");
  retype(date->year(), "");
  leave();
  EXPECT_EQ(owner.commands, 1);
  EXPECT_TRUE(date->isEmpty());
  EXPECT_EQ(str(date->getValue()), "");
  EXPECT_EQ(str(date->sqlValue()), "NULL");
  EXPECT_EQ(date->get(), ORVString());
}

TEST_F(ORVDateFieldGui, ProgrammaticWritesCorrectSilently) {
  struct Row {
    const char *text, *value;
  };
  const Row rows[] = {
      {"2024-03-05", "2024-03-05"}, {"2024-3-5", "2024-03-05"},
      {"2024/03/05", "2024-03-05"}, {"2024-03-05 10:11:12", "2024-03-05"},
      {"05-03-2024", "1900-03-31"}, // day first is not a recognised input
      {"2023-02-31", "2023-02-28"}, {"", ""},
  };
  show();
  resetCounts();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    date->setValue(r.text);
    EXPECT_EQ(str(date->getValue()), r.value);
    date->set(r.text);
    EXPECT_EQ(date->get(), ORVString(r.value));
    date->setSilent(r.text);
    ORVString out("x");
    date->getInto(out);
    EXPECT_EQ(out, ORVString(r.value));
  }
  date->setValue("2024-03-05");
  EXPECT_EQ(str(date->getValueDMY()), "05-03-2024");
  EXPECT_EQ(str(date->sqlValue()), "'2024-03-05'");
  FX::FXDate d(2001, 1, 1);
  EXPECT_EQ(date->getDate(d), FX::FXDate(2024, 3, 5));
  date->setDate(FX::FXDate(2025, 12, 9)); // no correction needed, none made
  EXPECT_EQ(shownParts(date), "09/12/2025");
  date->day()->setText("31", false);
  date->month()->setText("02", false);
  EXPECT_FALSE(date->isValid());
  EXPECT_EQ(date->getDate(d), FX::FXDate(2024, 3, 5)); // an invalid date leaves it alone
  date->clear();
  EXPECT_TRUE(date->isEmpty());
  EXPECT_EQ(owner.commands, 0);
  EXPECT_EQ(changes, 0);
}

TEST_F(ORVDateFieldGui, TodayButtonFollowsOptionsAndEditing) {
  auto *column = static_cast<FX::FXComposite *>(date->getParent());
  auto *plain = new ORVDateField(column, nullptr, 0, 0);
  auto *readOnly = new ORVDateField(column, &owner, kDateMessage, FIELD_NOW_BUTTON | FX::TEXTFIELD_READONLY);
  show();
  EXPECT_TRUE(date->todayBtn()->shown());
  EXPECT_FALSE(plain->todayBtn()->shown());
  EXPECT_FALSE(readOnly->todayBtn()->shown());
  EXPECT_EQ(readOnly->day()->getBackColor(), FXRGB(255, 255, 192));
  EXPECT_FALSE(readOnly->year()->isEditable());
  readOnly->setEditable(true);
  EXPECT_TRUE(readOnly->todayBtn()->shown());
  EXPECT_EQ(readOnly->day()->getBackColor(), FXRGB(255, 255, 255));
  readOnly->setTodayButtonAllowed(false);
  EXPECT_FALSE(readOnly->todayBtn()->shown());
  plain->setTodayButtonAllowed(true);
  EXPECT_TRUE(plain->todayBtn()->shown());

  // Pressing it sets the local date and tells the target, not onChange.
  const FX::FXDate today = FX::FXDate::localDate();
  char expected[16];
  std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", today.year(), today.month(), today.day());
  date->clear();
  resetCounts();
  FX::FXButton *button = date->todayBtn();
  button->getTarget()->handle(button, FXSEL(FX::SEL_COMMAND, button->getSelector()), nullptr);
  EXPECT_EQ(str(date->getValue()), expected);
  EXPECT_EQ(owner.commands, 1);
  EXPECT_EQ(changes, 0);
}

TEST_F(ORVDateFieldGui, DisabledFieldKeepsItsTextsButReturnsNoDate) {
  show();
  date->setValue("2024-07-08");
  resetCounts();
  date->setEnabled(false);
  EXPECT_FALSE(date->isFieldEnabled());
  EXPECT_FALSE(date->day()->isEnabled());
  EXPECT_EQ(str(date->getValue()), "");
  EXPECT_EQ(str(date->getValueDMY()), "");
  EXPECT_EQ(str(date->sqlValue()), "NULL");
  EXPECT_EQ(shownParts(date), "08/07/2024");
  EXPECT_EQ(owner.commands, 1);
  date->setEnabled(false); // already off: nothing
  EXPECT_EQ(owner.commands, 1);
  date->setEnabled(true);
  EXPECT_EQ(str(date->getValue()), "2024-07-08");
  EXPECT_TRUE(date->year()->isEnabled());
  EXPECT_EQ(owner.commands, 2);
  EXPECT_EQ(changes, 0);
}

TEST_F(ORVDateFieldGui, BackColourReachesPartsAndSeparatorsAndTheClassNameIsOwn) {
  show();
  date->setBackColor(FXRGB(255, 255, 192));
  EXPECT_EQ(date->getBackColor(), FXRGB(255, 255, 192));
  EXPECT_EQ(date->month()->getBackColor(), FXRGB(255, 255, 192));
  int separators = 0;
  for(FX::FXWindow *child = date->getFirst(); child; child = child->getNext())
    if(dynamic_cast<ORVLabel *>(child)) {
      ++separators;
      EXPECT_EQ(child->getBackColor(), FXRGB(255, 255, 192));
    }
  EXPECT_EQ(separators, 2);
  EXPECT_STREQ(date->getClassName(), "ORVDateField");
}

// The whole path through the X server: a real click, real key strokes and Tab.
TEST_F(ORVDateFieldGui, RealKeyboardTypingIsCorrectedOnLeaving) {
  if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  show();
  date->setValue("2022-11-11");
  resetCounts();
  runFor(50);
  FX::FXint x = 0, y = 0;
  date->day()->translateCoordinatesTo(x, y, app()->getRootWindow(), 4, 4);
  const std::string sx = std::to_string(x), sy = std::to_string(y);
  auto xdo = [](std::vector<std::string> args) {
    args.insert(args.begin(), "xdotool");
    const auto result = orvtest::run(args);
    ASSERT_EQ(result.status, 0) << result.err;
  };
  xdo({"mousemove", sx, sy, "click", "1"});
  runUntil([&] { return date->day()->hasFocus(); }, 2000);
  ASSERT_TRUE(date->day()->hasFocus());
  // Select what the part holds, then type over it; Tab moves to the next part.
  xdo({"key", "ctrl+a", "BackSpace"});
  xdo({"type", "--delay", "5", "31x"});
  xdo({"key", "Tab", "ctrl+a", "BackSpace"});
  xdo({"type", "--delay", "5", "2"});
  xdo({"key", "Tab", "ctrl+a", "BackSpace"});
  xdo({"type", "--delay", "5", "20234"});
  runUntil([&] { return date->year()->getText() == "2023"; }, 2000);
  EXPECT_EQ(owner.commands, 0); // still inside the field
  xdo({"key", "Tab"});
  runUntil([&] { return owner.commands > 0; }, 2000);
  runFor(30);
  EXPECT_EQ(shownParts(date), "28/02/2023");
  EXPECT_EQ(owner.commands, 1);
  EXPECT_EQ(changes, 1);
}
