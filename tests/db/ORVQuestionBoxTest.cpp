// The dialog hooks of the database layer: installed handlers receive exactly what the
// callers pass, headless runs answer with the default or as a cancelled dialog, and the
// "Eroare" box text that errorBox composes from an exception.

#include "db/ORVQuestionBox.h"

#include "core/ORVException_old.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}

// Captures every error box and removes the handlers again when the test ends.
struct Capture {
  std::vector<std::string> titles, texts;
  Capture() {
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      titles.push_back(str(title));
      texts.push_back(str(text));
    });
  }
  ~Capture() {
    ORVQuestionBox::setErrorHandler(nullptr);
    ORVQuestionBox::setFileHandler(nullptr);
    ORVQuestionBox::setHandler(nullptr);
  }
};

} // namespace

TEST(ORVQuestionBox, HeadlessRunsTakeTheDefaultAndCancelFileDialogs) {
  EXPECT_TRUE(ORVQuestionBox::ask("Atentie", "Continuăm?", true));
  EXPECT_FALSE(ORVQuestionBox::ask("Atentie", "Continuăm?", false));
  EXPECT_TRUE(ORVQuestionBox::getSaveFileName("Backup", "./x.db", "Baza de date (*.db, *.DB)").length() == 0);
  EXPECT_TRUE(ORVQuestionBox::getOpenFileName("Restore", ".", "Baza de date (*.db, *.DB)").length() == 0);
  ORVQuestionBox::error("Eroare", "fără fereastră"); // only a line on standard error
}

TEST(ORVQuestionBox, FileHandlerSeesModeTitlePathAndPatterns) {
  Capture capture;
  std::vector<std::string> seen;
  ORVQuestionBox::setFileHandler([&](ORVQuestionBox::FileMode mode, const ORVString& title, const ORVString& path,
                                     const ORVString& patterns, int *pCurrent) {
    seen.push_back((mode == ORVQuestionBox::FileMode::Save ? "save|" : "open|") + str(title) + "|" + str(path) + "|" +
                   str(patterns) + "|" + (pCurrent ? "p" : "-"));
    return ORVString("/tmp/ales.db");
  });
  int current = 0;
  EXPECT_EQ(str(ORVQuestionBox::getSaveFileName("Backup", "/a/b.db", "Baza de date (*.db, *.DB)", &current)),
            "/tmp/ales.db");
  EXPECT_EQ(str(ORVQuestionBox::getOpenFileName("Restore", ".", "Baza de date (*.db, *.DB)")), "/tmp/ales.db");
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "save|Backup|/a/b.db|Baza de date (*.db, *.DB)|p");
  EXPECT_EQ(seen[1], "open|Restore|.|Baza de date (*.db, *.DB)|-");
}

TEST(ORVQuestionBox, ErrorBoxComposesTheExceptionText) {
  struct Row {
    const char *message, *where, *expected;
  };
  const Row rows[] = {
      {"no such table: x", "ORVSQLDatabase::exec()", "Salvare eșuată.\nORVSQLDatabase::exec(): no such table: x"},
      // The marker and the one character after it are skipped; the rest ends at its line feed.
      {"ignorat [USER]:Numărul există deja.\nDetalii tehnice", "X::y()", "Salvare eșuată.\nNumărul există deja."},
      {"[USER]", "X::y()", "Salvare eșuată.\n"},
  };
  Capture capture;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.message);
    errorBox(ORVException_old(r.message, r.where), "Salvare eșuată.");
    ASSERT_FALSE(capture.texts.empty());
    EXPECT_EQ(capture.titles.back(), "Eroare");
    EXPECT_EQ(capture.texts.back(), r.expected);
  }
  errorBox("Doar text");
  EXPECT_EQ(capture.texts.back(), "Doar text");
}
