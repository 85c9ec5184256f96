// The console window under a real display: output colours, ".clear", the protected prompt,
// history browsing, variables kept across hide and show, and a runaway script stopped.
#include "app/ORVCommandWidget.h"
#include "app/ORVJsConsole.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <fxkeys.h>
#include <gtest/gtest.h>

#include <string>

using namespace FX;

namespace {

class ORVJsConsoleGui : public orvtest::DisplayTest {
protected:
  // One application for the process; the console it holds lives as long as the process.
  static FXApp *app() {
    static FXApp *pApp = nullptr;
    if(!pApp) {
      static int argc = 1;
      static char arg0[] = "ORVJsConsoleGuiTest";
      static char *argv[] = {arg0, nullptr};
      pApp = new FXApp("ORVJsConsoleGuiTest-geometry-free", "OrvSoftTest");
      pApp->init(argc, argv);
      pApp->create();
    }
    return pApp;
  }
  static void press(ORVCommandWidget *w, FXint code, const char *zText = "", FXuint state = 0) {
    FXEvent event;
    event.type = SEL_KEYPRESS;
    event.code = code;
    event.state = state;
    event.text = zText;
    w->handle(w, FXSEL(SEL_KEYPRESS, 0), &event);
  }
  static void type(ORVCommandWidget *w, const std::string& text) {
    for(char c : text) {
      char s[2] = {c, 0};
      press(w, (FXint)(unsigned char)c, s);
    }
  }
  static std::string textOf(ORVCommandWidget *w) { return w->getText().text(); }
  static std::string input(ORVCommandWidget *w) { return textOf(w).substr((size_t)w->promptPos); }
};

} // namespace

TEST_F(ORVJsConsoleGui, EvaluatesInputsAndColoursTheirOutput) {
  ORVJsConsole::exec(app());
  ORVJsConsole *console = ORVJsConsole::instance();
  ASSERT_NE(console, nullptr);
  EXPECT_EQ(console->getX(), 50);
  EXPECT_EQ(console->getY(), 100);
  EXPECT_EQ(console->getWidth(), 600);
  EXPECT_EQ(console->getHeight(), 400);
  EXPECT_STREQ(console->getTitle().text(), "Consolă JavaScript");
  ORVCommandWidget *w = console->command();

  type(w, "print(1,'a',true)");
  press(w, KEY_Return);
  EXPECT_EQ(textOf(w), "print(1,'a',true)\n1atrue\n");
  FXint out = (FXint)std::string("print(1,'a',true)\n").size();
  EXPECT_EQ(w->getStyle(out), 1); // blue
  EXPECT_EQ(w->getStyle(0), 0);   // the input itself is plain

  type(w, "throw 42");
  press(w, KEY_Return);
  EXPECT_NE(textOf(w).find("throw 42\nUnhandled exception: 42"), std::string::npos);
  FXint err = (FXint)textOf(w).find("Unhandled");
  EXPECT_EQ(w->getStyle(err), 2); // red

  // The next input starts on a line of its own, not behind the report.
  type(w, "1+1");
  EXPECT_NE(textOf(w).find("Unhandled exception: 42\n1+1"), std::string::npos) << textOf(w);
  press(w, KEY_Return);
  EXPECT_EQ(input(w), "");
  EXPECT_EQ(textOf(w).substr(textOf(w).size() - 4), "1+1\n"); // nothing printed after it

  type(w, "   ");
  size_t historyBefore = w->history.size();
  press(w, KEY_Return);
  EXPECT_EQ(w->history.size(), historyBefore); // spaces send nothing

  type(w, " .clear ");
  press(w, KEY_Return);
  EXPECT_EQ(textOf(w), "");
  EXPECT_EQ(w->promptPos, 0);
}

TEST_F(ORVJsConsoleGui, ProtectsThePromptAndBrowsesTheHistory) {
  ORVJsConsole::exec(app());
  ORVCommandWidget *w = ORVJsConsole::instance()->command();
  type(w, " .clear");
  press(w, KEY_Return);
  w->history.clear();
  w->historyPos = 0;

  press(w, KEY_Up); // an empty history only moves the cursor
  EXPECT_EQ(input(w), "");

  type(w, "var a = 1");
  press(w, KEY_Return);
  type(w, "var b = 2");
  press(w, KEY_Return);
  type(w, "draft");
  press(w, KEY_Up);
  EXPECT_EQ(input(w), "var b = 2");
  press(w, KEY_Up);
  EXPECT_EQ(input(w), "var a = 1");
  press(w, KEY_Down);
  EXPECT_EQ(input(w), "var b = 2");
  press(w, KEY_Down);
  EXPECT_EQ(input(w), "draft");

  // Backspace at the prompt does nothing; Delete there removes the first input character.
  std::string before = textOf(w);
  w->setCursorPos(w->promptPos);
  press(w, KEY_BackSpace);
  EXPECT_EQ(textOf(w), before);
  press(w, KEY_Delete);
  EXPECT_EQ(input(w), "raft");
  // Typing with the cursor in the protected text goes to the end of the input.
  w->setCursorPos(0);
  type(w, "s");
  EXPECT_EQ(input(w), "rafts");
  EXPECT_EQ(textOf(w).substr(0, (size_t)w->promptPos), before.substr(0, (size_t)w->promptPos));
}

TEST_F(ORVJsConsoleGui, KeepsVariablesAcrossHideAndStopsARunawayScript) {
  ORVJsConsole::exec(app());
  ORVJsConsole *console = ORVJsConsole::instance();
  ORVCommandWidget *w = console->command();
  type(w, "var kept = 'da'");
  press(w, KEY_Return);
  console->close(TRUE);
  EXPECT_FALSE(console->shown());
  ORVJsConsole::exec(app());
  EXPECT_EQ(ORVJsConsole::instance(), console);
  EXPECT_TRUE(console->shown());
  type(w, "print(kept)");
  press(w, KEY_Return);
  EXPECT_EQ(textOf(w).substr(textOf(w).size() - 3), "da\n");

  console->engine().setTimeBudget(std::chrono::milliseconds(200));
  type(w, "while(true){}");
  press(w, KEY_Return);
  ASSERT_NE(textOf(w).find("Scriptul a fost oprit"), std::string::npos);
  EXPECT_EQ(w->getStyle((FXint)textOf(w).find("Scriptul a fost oprit")), 2); // reported as an error
  type(w, "print('încă aici')");
  press(w, KEY_Return);
  EXPECT_EQ(textOf(w).substr(textOf(w).size() - std::string("încă aici\n").size()), "încă aici\n");
}

TEST_F(ORVJsConsoleGui, ShowsAnErrorWithItsStackInRed) {
  ORVJsConsole::exec(app());
  ORVCommandWidget *w = ORVJsConsole::instance()->command();
  type(w, " .clear");
  press(w, KEY_Return);

  type(w, "function f(){ return null.x; }");
  press(w, KEY_Return);
  type(w, "f()");
  press(w, KEY_Return);
  const std::string all = textOf(w);
  const size_t report = all.find("f()\n") + 4;
  ASSERT_LT(report, all.size()) << all;
  // The error's message, a line break, then its stack (the frame of f), all red.
  EXPECT_EQ(all.compare(report, 11, "TypeError: "), 0) << all;
  const size_t stack = all.find('\n', report) + 1;
  ASSERT_GT(stack, report);
  ASSERT_LT(stack, all.size()) << all;
  EXPECT_EQ(all.compare(stack, 2, "f@"), 0) << all;
  for(size_t at = report; at < all.size(); at++) {
    if(all[at] == '\n') continue;
    EXPECT_EQ(w->getStyle((FXint)at), 2) << "at " << at << " in " << all;
  }
  EXPECT_EQ(input(w), ""); // the next input starts after the report

  // ".clear" in capitals is no command: it is evaluated, fails in red and stays in the history.
  type(w, ".CLEAR");
  press(w, KEY_Return);
  EXPECT_NE(textOf(w).find(".CLEAR\nSyntaxError: "), std::string::npos) << textOf(w);
  EXPECT_EQ(w->history.back(), FXString(".CLEAR"));
}
