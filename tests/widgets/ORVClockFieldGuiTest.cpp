// The clock field under a real X display: each typed part clamped when it loses the focus,
// letters and a third digit refused, Enter and the now button silent towards the owner.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVTextField.h"

#include <fxkeys.h>

#include <string>

using orvtest::GuiTest;

namespace {

// Counts the SEL_COMMAND messages an owner receives.
class Recorder : public FX::FXObject {
  FXDECLARE(Recorder)
public:
  int commands = 0;
  long onCommand(FX::FXObject *, FX::FXSelector, void *) {
    ++commands;
    return 1;
  }
};

FXDEFMAP(Recorder) RecorderMap[] = {FXMAPTYPE(FX::SEL_COMMAND, Recorder::onCommand)};
FXIMPLEMENT(Recorder, FX::FXObject, RecorderMap, ARRAYNUMBER(RecorderMap))

std::string str(const FX::FXString& s) {
  return s.text();
}

class ORVClockFieldGui : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVClockField *clock = nullptr;
  ORVTextField *other = nullptr; // somewhere for the focus to go
  Recorder owner;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "clock", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 400, 200);
    auto *column = new FX::FXVerticalFrame(win);
    clock = new ORVClockField(column, &owner, 77, FIELD_NOW_BUTTON);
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
  // Empties a part as the user would and types into it.
  static void retype(ORVTextField *part, const char *text) {
    part->setFocus();
    part->handle(part, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_DELETE_ALL), nullptr);
    type(part, text);
  }
  void leave() {
    other->setFocus();
    runFor(20);
  }
};

} // namespace

TEST_F(ORVClockFieldGui, TypedPartsAreClampedAndNothingIsNotified) {
  show();
  retype(clock->hour(), "25");
  retype(clock->minute(), "61"); // the hour lost the focus: clamped at once
  EXPECT_EQ(str(clock->hour()->getText()), "23");
  retype(clock->second(), "99");
  key(clock->second(), KEY_Return); // Enter does nothing
  EXPECT_EQ(str(clock->second()->getText()), "99");
  leave();
  EXPECT_EQ(str(clock->getValue()), "23:59:59");
  EXPECT_EQ(str(clock->sqlValue()), "'23:59:59'");

  retype(clock->minute(), "");
  EXPECT_EQ(str(clock->getValue()), ""); // one empty part: no time
  EXPECT_EQ(str(clock->sqlValue()), "NULL");
  leave();
  EXPECT_EQ(str(clock->getValue()), "23:00:59");

  retype(clock->hour(), "7a"); // letters refused
  EXPECT_EQ(str(clock->hour()->getText()), "7");
  retype(clock->hour(), "123");
  EXPECT_EQ(str(clock->hour()->getText()), "12");

  struct Row {
    const char *text, *value;
  };
  const Row rows[] = {
      {"12:30", "00:00:00"}, {"7:5:9", "07:05:09"}, {"25:61:99", "23:59:59"}, {"083015", "08:30:15"}, {"", ""}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    clock->setValue(r.text);
    EXPECT_EQ(str(clock->getValue()), r.value);
    clock->set(r.text);
    EXPECT_EQ(clock->get(), ORVString(r.value));
  }

  // The now button fills the local time; read-only hides it.
  FX::FXButton *button = clock->nowBtn();
  EXPECT_TRUE(button->shown());
  const FX::FXTime before = FX::FXSystem::now();
  button->getTarget()->handle(button, FXSEL(FX::SEL_COMMAND, button->getSelector()), nullptr);
  const std::string shown = str(clock->getValue());
  EXPECT_TRUE(shown == str(FX::FXSystem::time("%H:%M:%S", before)) ||
              shown == str(FX::FXSystem::time("%H:%M:%S", FX::FXSystem::now())))
      << shown;
  clock->setEditable(false);
  EXPECT_FALSE(button->shown());
  EXPECT_EQ(clock->hour()->getBackColor(), FXRGB(255, 255, 192));
  clock->setEditable(true);
  clock->setNowButtonAllowed(false);
  EXPECT_FALSE(button->shown());
  EXPECT_EQ(owner.commands, 0);
}

TEST_F(ORVClockFieldGui, ReadOnlyOptionAndClassName) {
  auto *readOnly = new ORVClockField(win, nullptr, 0, FIELD_NOW_BUTTON | FX::TEXTFIELD_READONLY);
  auto *plain = new ORVClockField(win, nullptr, 0, 0);
  show();
  EXPECT_FALSE(readOnly->nowBtn()->shown());
  EXPECT_FALSE(readOnly->minute()->isEditable());
  readOnly->setEditable(true);
  EXPECT_TRUE(readOnly->nowBtn()->shown());
  EXPECT_FALSE(plain->nowBtn()->shown());
  plain->setBackColor(FXRGB(255, 255, 192));
  EXPECT_EQ(plain->second()->getBackColor(), FXRGB(255, 255, 192));
  EXPECT_STREQ(plain->getClassName(), "ORVClockField");
}
