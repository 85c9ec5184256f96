// Text controls driven through FOX messages: FOX's number and length checks before the
// owner's verify callback, callbacks for user input only, keys, read-only look and styles.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVEditMenu.h"
#include "widgets/ORVFrame.h"
#include "widgets/ORVLineEdit.h"
#include "widgets/ORVStringView.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVTextView.h"

#include <fxkeys.h>

using orvtest::GuiTest;

namespace {

// Counts the commands it receives.
class Counter : public FX::FXObject {
  FXDECLARE(Counter)
public:
  int commands = 0;
  long onCommand(FX::FXObject *, FX::FXSelector, void *) {
    ++commands;
    return 1;
  }
};

// FXMAPTYPE matches SEL_COMMAND from any id, so the counter takes commands from buttons and fields
// alike.
FXDEFMAP(Counter) CounterMap[] = {FXMAPTYPE(FX::SEL_COMMAND, Counter::onCommand)};
FXIMPLEMENT(Counter, FX::FXObject, CounterMap, ARRAYNUMBER(CounterMap))

class TextFieldTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  void SetUp() override {
    GuiTest::SetUp();
    // When the fixture skips (no display), `win` stays null; TearDown deleting null is harmless.
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "t", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 400, 300);
  }
  void TearDown() override { delete win; }
  void show() {
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    // Runs the event loop briefly so the window is mapped before keys or pastes are sent.
    runFor(50);
  }
  // Inserts a whole text at the cursor as a paste would: FOX verifies the result first.
  static void insert(FX::FXTextField *f, const char *text) {
    // The handler receives the text as `void*`, hence the const_cast. FOX treats the string as one
    // insertion and checks the whole result.
    f->handle(f, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_INSERT_STRING), const_cast<char *>(text));
  }
};

} // namespace

// Each row uses a fresh 5-column field. TEXTFIELD_LIMITED measures against those columns, so
// "123456" (6) is refused and "12345" is accepted. A refused row leaves the text empty and
// `verified` at 0, showing FOX rejects it before the owner's callback runs.
TEST_F(TextFieldTest, NumberAndLengthOptionsRefuseBeforeTheVerifyCallback) {
  struct Row {
    FX::FXuint opts;
    const char *text;
    bool accepted;
  };
  const Row rows[] = {
      {FX::TEXTFIELD_REAL, "19,5", false}, // a VAT rate with a comma used to save 19
      {FX::TEXTFIELD_REAL, "x", false},    // letters used to save 0
      {FX::TEXTFIELD_REAL, "19.5", true},     {FX::TEXTFIELD_INTEGER, "12a", false},
      {FX::TEXTFIELD_INTEGER, "-12", true},   {FX::TEXTFIELD_LIMITED, "123456", false}, // five columns
      {FX::TEXTFIELD_LIMITED, "12345", true}, {0, "anything, really", true},
  };
  show();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    auto *f = new ORVTextField(win, 5, nullptr, 0, r.opts);
    f->create();
    int verified = 0;
    // Captures `verified` by reference; the field is deleted inside the same iteration, before
    // `verified` goes out of scope.
    f->onVerify = [&](const ORVString&) {
      ++verified;
      return true;
    };
    insert(f, r.text);
    EXPECT_EQ(f->get(), ORVString(r.accepted ? r.text : ""));
    EXPECT_EQ(verified, r.accepted ? 1 : 0); // refused by FOX before the callback
    // Deleting each row's field keeps the rows from stacking up in the window.
    delete f;
  }
}

TEST_F(TextFieldTest, VerifyCallbackKeepsThirteenCharacters) {
  auto *f = new ORVTextField(win, 20);
  // The callback sees the text as it would be after the edit. A fourteenth character makes 14 >
  // 13, so the callback refuses it and the text keeps its thirteen characters.
  f->onVerify = [](const ORVString& t) { return t.length() <= 13; };
  show();
  f->setFocus();
  type(f, "1234567890123");
  type(f, "4");
  EXPECT_EQ(f->get(), ORVString("1234567890123"));
}

TEST_F(TextFieldTest, CallbacksRunForTypingOnlyAndKeysAreRouted) {
  auto *f = new ORVTextField(win, 20);
  std::vector<ORVString> changes;
  int enters = 0, escapes = 0, ups = 0;
  f->onChange = [&](const ORVString& t) { changes.push_back(t); };
  f->onEnter = [&](const ORVString& t) {
    ++enters;
    EXPECT_EQ(t, ORVString("ab"));
  };
  f->onEscape = [&] { ++escapes; };
  show();
  // Writes from code (`set`, `setSilent`, `clear`) never reach onChange; only typed input does,
  // reporting the whole text after each key: "a", then "ab".
  f->set("set");
  f->setSilent("silent");
  f->clear();
  EXPECT_TRUE(changes.empty());
  type(f, "ab");
  EXPECT_EQ(changes, (std::vector<ORVString>{"a", "ab"}));
  key(f, KEY_Return);
  key(f, KEY_Escape);
  EXPECT_EQ(enters, 1);
  EXPECT_EQ(escapes, 1);
  // Without onUp the key is still consumed; with it, the callback runs.
  FX::FXEvent ev;
  ev.code = KEY_Up;
  // Up is consumed (returns 1) even with no onUp set. The keypad Up below runs the same callback
  // once one is set.
  EXPECT_EQ(f->handle(f, FXSEL(FX::SEL_KEYPRESS, 0), &ev), 1);
  f->onUp = [&] { ++ups; };
  ev.code = KEY_KP_Up;
  f->handle(f, FXSEL(FX::SEL_KEYPRESS, 0), &ev);
  EXPECT_EQ(ups, 1);
}

TEST_F(TextFieldTest, EditableStateSetsColourAndTyping) {
  auto *f = new ORVTextField(win, 10);
  auto *ro = new ORVTextField(win, 10, nullptr, 0, FX::TEXTFIELD_READONLY);
  show();
  // Read-only fields get a pale yellow background and editable ones white. `setEditable(false)`
  // switches to yellow and blocks typing; `setReadOnly(false)` restores both white and typing.
  EXPECT_EQ(ro->getBackColor(), FXRGB(255, 255, 192));
  EXPECT_EQ(f->getBackColor(), FXRGB(255, 255, 255));
  f->setEditable(false);
  EXPECT_EQ(f->getBackColor(), FXRGB(255, 255, 192));
  type(f, "x");
  EXPECT_EQ(f->get(), ORVString());
  f->setReadOnly(false);
  EXPECT_EQ(f->getBackColor(), FXRGB(255, 255, 255));
  type(f, "x");
  EXPECT_EQ(f->get(), ORVString("x"));
  EXPECT_STREQ(f->getClassName(), "ORVTextField");
}

// Unlike the text field, the area reports `set`, `clear` and `appendText` to onChange with the
// full text after each; only `setSilent` stays quiet.
TEST_F(TextFieldTest, TextAreaReportsClearAndSetButNotSilentWrites) {
  auto *a = new ORVTextArea(win, nullptr, 0, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  std::vector<ORVString> changes;
  int ups = 0;
  a->onChange = [&](const ORVString& t) { changes.push_back(t); };
  a->onUp = [&] { ++ups; };
  show();
  a->setSilent("one\ntwo");
  EXPECT_TRUE(changes.empty());
  a->set("x\ny");
  a->clear();
  a->appendText("z");
  EXPECT_EQ(changes, (std::vector<ORVString>{"x\ny", "", "z"}));
  a->setSilent("a\nb");
  // Position 3 in "a\nb" is just after the line break, the start of row 1. After Up, the row is 0,
  // so onUp runs without consuming the key.
  a->setCursorPos(3); // on the second line
  key(a, KEY_Up);
  EXPECT_EQ(ups, 1);
  EXPECT_EQ(a->getCursorRow(), 0); // the cursor moved after the callback
  EXPECT_STREQ(a->getClassName(), "ORVTextArea");
}

TEST_F(TextFieldTest, TextViewAppendsInTheCurrentStyle) {
  auto *v = new ORVTextView(win);
  show();
  // The style applies to later writes. Both silent writes append rather than replace, and each
  // character carries style 2. FOX draws style n with hilite entry n-1, hence `[1]` being red.
  v->setStyle(2);
  v->setSilent("red one\n");
  v->setSilent("red two\n");
  EXPECT_EQ(v->get(), ORVString("red one\nred two\n"));
  EXPECT_EQ(v->getStyle(0), 2);
  EXPECT_EQ(v->getStyle(10), 2);
  EXPECT_EQ(v->getHiliteStyles()[1].normalForeColor, FXRGB(255, 0, 0));
  v->clear();
  EXPECT_EQ(v->get(), ORVString());
  v->setSilent("plain");
  // After `clear`, new text comes out in style 0, so clearing also resets the current style.
  EXPECT_EQ(v->getStyle(0), 0);
  EXPECT_STREQ(v->getClassName(), "ORVTextView");
}

TEST_F(TextFieldTest, StringViewMakesOneBoldFontAndIsReadOnly) {
  ORVFrame *frame = new ORVFrame(win, ORVFrame::Vertical);
  auto *view = new ORVStringView(*frame, 10, 2);
  view->setBold();
  FX::FXFont *first = view->field()->getFont();
  // A second `setBold` reuses the font made by the first; the pointer stays the same.
  view->setBold();
  EXPECT_EQ(view->field()->getFont(), first);
  EXPECT_EQ(first->getWeight(), (FX::FXuint)FX::FXFont::Bold);
  show();
  view->set("42");
  EXPECT_EQ(view->get(), ORVString("42"));
  EXPECT_EQ(view->field()->getBackColor(), FXRGB(255, 255, 192));
  EXPECT_FALSE(view->field()->canFocus());
  EXPECT_STREQ(view->field()->getClassName(), "ORVTextField");
  ORVLineEdit edit(win, 8, FX::TEXTFIELD_READONLY);
  edit.setText("abc");
  EXPECT_EQ(edit.getText(), ORVString("abc"));
  EXPECT_EQ(edit.field()->getBackColor(), FXRGB(255, 255, 192));
}

// Return in a field of a dialog: a field with its own listener (onEnter or a target) keeps
// the key; a field nobody listens to presses the dialog's initial default button, which a
// confirm button is unless told otherwise; a disabled default button is not pressed.
TEST_F(TextFieldTest, ReturnInAFieldNobodyListensToPressesTheDefaultButton) {
  FX::FXDialogBox dialog(win, "d", FX::DECOR_TITLE, 0, 0, 300, 200);
  Counter confirmed, fieldTarget;
  auto *plain = new ORVTextField(&dialog, 10);
  auto *withEnter = new ORVTextField(&dialog, 10);
  int enters = 0;
  withEnter->onEnter = [&](const ORVString&) { ++enters; };
  auto *withTarget = new ORVTextField(&dialog, 10, &fieldTarget, 1);
  // The button is built with the dialog as target, then retargeted to the counter, so a press is
  // counted instead of closing the dialog.
  auto *confirm = new ORVButtonConfirm(&dialog, "&Salvează", &dialog);
  new ORVButtonCancel(&dialog, "&Renunţă", &dialog);
  confirm->setTarget(&confirmed);
  show();
  dialog.create();
  EXPECT_TRUE(confirm->isInitial());
  struct Row {
    ORVTextField *field;
    bool enabled;
    int confirmed, enters, targeted;
  };
  const Row rows[] = {
      {plain, true, 1, 0, 0},      // nobody listens: the default button
      {withEnter, true, 0, 1, 0},  // the owner's Enter callback
      {withTarget, true, 0, 0, 1}, // FOX's command to the field's target
      {plain, false, 0, 0, 0},     // a disabled default button stays unpressed
  };
  for(const Row& r : rows) {
    // The row's index, from the pointer difference, labels failures.
    SCOPED_TRACE(&r - rows);
    // Counters are zeroed per row so each row's expectations count only its own Return.
    confirmed.commands = fieldTarget.commands = enters = 0;
    if(r.enabled)
      confirm->enable();
    else
      confirm->disable();
    r.field->setFocus();
    key(r.field, KEY_Return);
    EXPECT_EQ(confirmed.commands, r.confirmed);
    EXPECT_EQ(enters, r.enters);
    EXPECT_EQ(fieldTarget.commands, r.targeted);
  }
}

// The context menu of the text controls reads Romanian: labels, shortcuts and help texts.
TEST_F(TextFieldTest, ContextMenuIsRomanian) {
  auto *f = new ORVTextField(win, 20);
  show();
  std::vector<std::string> entries;
  // `ORVEditMenu::run` blocks in the popup's modal loop, so the check is scheduled first. It waits
  // for a shown FXMenuPane among the root's children, records each command as
  // label|accelerator|help, and pops the pane down, which lets `run` return.
  later(50, [&] {
    FX::FXWindow *root = app()->getRootWindow();
    ASSERT_TRUE(runUntil([&] {
      for(FX::FXWindow *w = root->getFirst(); w; w = w->getNext())
        if(dynamic_cast<FX::FXMenuPane *>(w) && w->shown()) return true;
      return false;
    }));
    for(FX::FXWindow *w = root->getFirst(); w; w = w->getNext()) {
      auto *pane = dynamic_cast<FX::FXMenuPane *>(w);
      if(!pane || !pane->shown()) continue;
      for(FX::FXWindow *item = pane->getFirst(); item; item = item->getNext())
        if(auto *command = dynamic_cast<FX::FXMenuCommand *>(item))
          entries.push_back(std::string(command->getText().text()) + "|" + command->getAccelText().text() + "|" +
                            command->getHelpText().text());
      pane->popdown();
    }
  });
  // The entries appear in the order of these ids, which is the order `expected` lists.
  ORVEditMenu::run(f, nullptr,
                   {FX::FXTextField::ID_COPY_SEL, FX::FXTextField::ID_CUT_SEL, FX::FXTextField::ID_PASTE_SEL,
                    FX::FXTextField::ID_DELETE_SEL, FX::FXTextField::ID_SELECT_ALL, FX::FXTextField::ID_DELETE_ALL});
  const std::vector<std::string> expected = {
      "Copiază|Ctrl-C|Copiază selecţia în clipboard.", "Taie|Ctrl-X|Mută selecţia în clipboard.",
      "Lipeşte|Ctrl-V|Lipeşte din clipboard.",         "Şterge|Del|Şterge selecţia.",
      "Selectează tot|Ctrl-A|Selectează tot textul.",  "Goleşte||Şterge tot textul."};
  // "Goleşte" has no accelerator, so its middle field is empty.
  EXPECT_EQ(entries, expected);
}
