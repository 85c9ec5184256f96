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
  auto *wide = new ns_ORVMessageBox::Text(shell, ORVString::formatted("%0200d", 0));
  wide->create();
  EXPECT_EQ(wide->contentWidth, font->getTextWidth(FX::FXString('0', 200)));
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
