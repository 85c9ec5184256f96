// Message boxes run modally under Xvfb: default buttons answered with Return, the title-bar
// close, the text's measured size, the exception text and a rendered screenshot.
#include "core/ORVException_old.h"
#include "db/ORVQuestionBox.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVMessageBox.h"

#include <fxkeys.h>

using orvtest::GuiTest;

namespace {

class MessageBoxTest : public GuiTest {
protected:
  // Presses Return in the box that is running modally.
  static void pressReturnInBox() {
    later(100, [] {
      FX::FXWindow *box = app()->getModalWindow();
      ASSERT_NE(box, nullptr);
      key(box, KEY_Return);
    });
  }
  // Closes the running box by its title-bar button.
  static void closeBox() {
    later(100, [] {
      FX::FXWindow *box = app()->getModalWindow();
      ASSERT_NE(box, nullptr);
      box->handle(box, FXSEL(FX::SEL_CLOSE, 0), nullptr);
    });
  }
};

} // namespace

TEST_F(MessageBoxTest, ReturnPressesTheDefaultButton) {
  for(bool yesIsDefault : {true, false}) {
    SCOPED_TRACE(yesIsDefault);
    pressReturnInBox();
    EXPECT_EQ(ns_ORVMessageBox::question(nullptr, "Şterge", "Ştergeţi documentul?", yesIsDefault), yesIsDefault);
  }
  pressReturnInBox();
  EXPECT_TRUE(ns_ORVMessageBox::ask(nullptr, "T", "text", "&Trimite", "&Renunţă", true));
  pressReturnInBox();
  EXPECT_NE(ns_ORVMessageBox::information(nullptr, "Info", "Gata."), 0u);
}

TEST_F(MessageBoxTest, ClosingByTheTitleBarAnswersNo) {
  closeBox();
  EXPECT_FALSE(ns_ORVMessageBox::question(nullptr, "Q", "?", true));
  closeBox();
  EXPECT_EQ(ns_ORVMessageBox::error(nullptr, "Eroare", "x"), 0u);
}

TEST_F(MessageBoxTest, InstalledHandlersAnswerTheDatabaseLayer) {
  ns_ORVMessageBox::install();
  pressReturnInBox();
  EXPECT_FALSE(ORVQuestionBox::ask("Backup", "Faceţi o copie?", false));
  pressReturnInBox();
  ORVQuestionBox::error("Eroare", "Nu s-a putut salva.");
  ORVQuestionBox::setHandler(nullptr);
  ORVQuestionBox::setErrorHandler(nullptr);
  ORVQuestionBox::setFileHandler(nullptr);
}

TEST_F(MessageBoxTest, TextMeasuresItsLines) {
  auto *shell = new FX::FXMainWindow(app(), "m");
  shell->create();
  struct Row {
    const char *text;
    int lines;
  };
  const Row rows[] = {{"Da", 1}, {"unu\ndoi\ntrei", 3}, {"unu\ndoi\ntrei\n", 4}, {"", 1}};
  FX::FXFont *font = app()->getNormalFont();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    auto *text = new ns_ORVMessageBox::Text(shell, r.text);
    text->create();
    EXPECT_EQ(text->contentHeight, font->getFontHeight() * r.lines);
    EXPECT_GE(text->contentWidth, 50 * font->getTextWidth("0", 1)); // never narrower than 50 zeros
    EXPECT_EQ(text->getDefaultWidth(), text->contentWidth);
    EXPECT_FALSE(text->canFocus());
  }
  // Up to two thirds of the screen a line keeps its own width; beyond, it wraps into rows.
  const int maxWidth = app()->getRootWindow()->getWidth() * 2 / 3;
  const int zero = font->getTextWidth("0", 1);
  const int fitting = maxWidth / zero / 2;
  auto *wide = new ns_ORVMessageBox::Text(shell, ORVString(FX::FXString('0', fitting).text()));
  wide->create();
  EXPECT_EQ(wide->contentWidth, font->getTextWidth(FX::FXString('0', fitting)));
  auto *wrapped = new ns_ORVMessageBox::Text(shell, ORVString(FX::FXString('0', 400).text()));
  wrapped->create();
  EXPECT_LE(wrapped->contentWidth, maxWidth);
  const int perRow = wrapped->contentWidth / zero;
  EXPECT_EQ(wrapped->contentHeight, font->getFontHeight() * ((400 + perRow - 1) / perRow));
  delete shell;
}

TEST_F(MessageBoxTest, ExceptionTextShowsTheLocationOnlyWhenThereIsOne) {
  EXPECT_EQ(
      ns_ORVMessageBox::exceptionText("Eroare la salvare", ORVException_old("disk full", "ORVSQLDatabase::exec()")),
      ORVString("Eroare la salvare\n\nORVSQLDatabase::exec(): disk full"));
  EXPECT_EQ(ns_ORVMessageBox::exceptionText("Eroare", ORVException_old("only this", "")),
            ORVString("Eroare\n\nonly this"));
}

TEST_F(MessageBoxTest, DiacriticsRenderInTheBox) {
  if(!orvtest::haveProgram("import")) GTEST_SKIP() << "ImageMagick import missing";
  orvtest::TempDir dir;
  const std::string shot = dir.file("box.png");
  int boxWidth = 0;
  later(300, [&] {
    FX::FXWindow *box = app()->getModalWindow();
    ASSERT_NE(box, nullptr);
    boxWidth = box->getWidth();
    app()->flush(true);
    orvtest::run({"import", "-window", "root", shot});
    key(box, KEY_Return);
  });
  ns_ORVMessageBox::error(nullptr, "Eroare", "Eroare la ştergere – ș ț ă");
  // The screenshot exists and is not blank: the box and its text were drawn.
  auto r = orvtest::run({"identify", "-format", "%w %k", shot});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_GT(std::stoi(r.out.substr(r.out.find(' ') + 1)), 20); // more than 20 distinct colours
  EXPECT_GE(boxWidth, 50 * app()->getNormalFont()->getTextWidth("0", 1));
}

// Over-long texts (a 300-character name, a 100,000-byte settings line, hundreds of lines)
// wrap and scroll inside a box that stays on the screen, with its OK button inside the box.
TEST_F(MessageBoxTest, OverLongTextsKeepTheBoxOnTheScreen) {
  std::string manyLines;
  for(int i = 0; i < 400; ++i)
    manyLines += "Rândul " + std::to_string(i) + "\n";
  struct Row {
    const char *what;
    std::string text;
  };
  const Row rows[] = {
      {"a long name", "Partenerul \"" + std::string(300, 'W') + "\" nu poate fi şters."},
      {"a long settings line", "Fişierul Database.cfg conţine:\n" + std::string(100000, 'x')},
      {"long words and spaces", std::string(60, 'M') + " " + std::string(3000, 'i') + " " + std::string(200, 'W')},
      {"many lines", manyLines},
  };
  FX::FXWindow *root = app()->getRootWindow();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    bool checked = false;
    later(100, [&] {
      auto *box = dynamic_cast<FX::FXDialogBox *>(app()->getModalWindow());
      ASSERT_NE(box, nullptr);
      runUntil([&] { return box->shown() && box->getWidth() > 1; });
      EXPECT_GE(box->getX(), 0);
      EXPECT_GE(box->getY(), 0);
      EXPECT_LE(box->getX() + box->getWidth(), root->getWidth());
      EXPECT_LE(box->getY() + box->getHeight(), root->getHeight());
      EXPECT_LE(box->getWidth(), root->getWidth() * 3 / 4);
      ns_ORVMessageBox::Text *text = nullptr;
      FX::FXButton *ok = nullptr;
      std::vector<FX::FXWindow *> stack{box};
      while(!stack.empty()) {
        FX::FXWindow *w = stack.back();
        stack.pop_back();
        if(auto *t = dynamic_cast<ns_ORVMessageBox::Text *>(w)) text = t;
        if(auto *b = dynamic_cast<FX::FXButton *>(w)) ok = b;
        for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
          stack.push_back(c);
      }
      ASSERT_NE(text, nullptr);
      ASSERT_NE(ok, nullptr);
      EXPECT_EQ(std::string(text->getText().text()), r.text); // the whole text, nothing cut
      // The text's own area shows its width: nothing runs off to the right.
      EXPECT_LE(text->contentWidth, text->getWidth());
      int x = 0, y = 0;
      ok->translateCoordinatesTo(x, y, box, 0, 0);
      EXPECT_GE(x, 0);
      EXPECT_GE(y, 0);
      EXPECT_LE(x + ok->getWidth(), box->getWidth());
      EXPECT_LE(y + ok->getHeight(), box->getHeight());
      if(r.text.size() < 400 && orvtest::haveProgram("import")) { // kept for a look by eye
        app()->flush(true);
        orvtest::run({"import", "-window", "root", "/tmp/orvanta-longbox.png"});
      }
      checked = true;
      key(box, KEY_Return);
    });
    EXPECT_NE(ns_ORVMessageBox::error(nullptr, "Eroare", r.text.c_str()), 0u);
    EXPECT_TRUE(checked);
  }
}
