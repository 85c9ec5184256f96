// Customer-name filter on a real database made through ORVDatabase: distinct names in order
// without NULLs, reloads only when marked stale, a silent failure, a refused table name,
// Enter reporting once (also with real keys through xdotool), and the handle's lifetime.
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include <fxkeys.h>

#include <memory>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

class FilterBeneficiarTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  std::unique_ptr<orvtest::TempDatabase> database;

  // Each test gets a fresh temporary database and a 500x300 main window; when the test is skipped,
  // both stay null.
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    database = std::make_unique<orvtest::TempDatabase>();
    win = new FX::FXMainWindow(app(), "f", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 500, 300);
  }
  void TearDown() override {
    delete win;
    database.reset();
  }
  void show() {
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(50);
  }
  // Every known name that has a word beginning with `prefix`, in the field's order.
  static std::vector<std::string> offered(ORVWidgetFilterBeneficiar *filter, const char *prefix) {
    // Reads the field's index directly, so the result is what has been loaded, in the index's
    // order.
    std::vector<std::string> out;
    for(const ORVString& s : filter->window()->index.findTexts(prefix, 0))
      out.push_back(s.toStdString());
    return out;
  }
};

} // namespace

TEST_F(FilterBeneficiarTest, OffersDistinctNamesInOrderWithoutNulls) {
  // Alfa appears twice and one name is NULL, while Gama sits in another table, so only Alfa and
  // Beta should be offered.
  database->shell("INSERT INTO facturi (serie, nr, benef_den) VALUES ('F', 1, 'Beta SRL'), ('F', 2, 'Alfa SRL'),"
                  " ('F', 3, 'Alfa SRL'), ('F', 4, NULL);"
                  "INSERT INTO avize (serie, nr, benef_den) VALUES ('A', 1, 'Gama SRL');");
  auto *filter = new ORVWidgetFilterBeneficiar(win, "facturi");
  // A new filter starts out stale, and reload clears the mark.
  EXPECT_TRUE(filter->isStale());
  filter->reload();
  EXPECT_FALSE(filter->isStale());
  EXPECT_EQ(offered(filter, "srl"), (std::vector<std::string>{"Alfa SRL", "Beta SRL"})); // not the delivery note's
  // The typed word shows the same suggestions in the popup.
  show();
  // Typing "sr" fills the popup with the same two names in the same order.
  type(filter->window()->textField, "sr");
  FX::FXList *list = filter->window()->popup->list;
  ASSERT_EQ(list->getNumItems(), 2);
  EXPECT_STREQ(list->getItemText(0).text(), "Alfa SRL");
  EXPECT_STREQ(list->getItemText(1).text(), "Beta SRL");
}

TEST_F(FilterBeneficiarTest, ReloadsAfterInvalidateAndFailsSilently) {
  database->shell("INSERT INTO chitante (serie, nr, benef_den) VALUES ('C', 1, 'Alfa SRL');");
  auto *filter = new ORVWidgetFilterBeneficiar(win, "chitante");
  filter->reload();
  database->shell("INSERT INTO chitante (serie, nr, benef_den) VALUES ('C', 2, 'Delta SRL');");
  // Rows added later are not noticed by the filter: it stays fresh, and Delta appears only after
  // invalidate and a new reload.
  EXPECT_FALSE(filter->isStale()); // a list load would not reload now
  EXPECT_EQ(offered(filter, "srl"), (std::vector<std::string>{"Alfa SRL"}));
  filter->invalidate();
  EXPECT_TRUE(filter->isStale());
  filter->reload();
  EXPECT_FALSE(filter->isStale());
  EXPECT_EQ(offered(filter, "srl"), (std::vector<std::string>{"Alfa SRL", "Delta SRL"}));

  // With the database gone the old names and the stale mark stay, and nothing is shown.
  filter->invalidate();
  // With the database closed, reload fails without showing any box; the stale mark set by
  // invalidate stays, and the old names are kept.
  database->db().close();
  show();
  filter->reload();
  runFor(50);
  EXPECT_TRUE(filter->isStale());
  EXPECT_EQ(offered(filter, "srl"), (std::vector<std::string>{"Alfa SRL", "Delta SRL"}));
  EXPECT_EQ(app()->getModalWindow(), nullptr);
}

TEST_F(FilterBeneficiarTest, OnlyTheDocumentTablesAreRead) {
  database->shell("INSERT INTO proforme (serie, nr, benef_den) VALUES ('P', 1, 'Alfa SRL');");
  // A name carrying extra statements and a table that is not a document table are both refused:
  // the filter stays stale, and the proforme row is still there afterwards.
  const char *tables[] = {"facturi WHERE 0; DROP TABLE proforme; --", "cache_beneficiari"};
  for(const char *table : tables) {
    SCOPED_TRACE(table);
    auto *filter = new ORVWidgetFilterBeneficiar(win, table);
    filter->reload();
    EXPECT_TRUE(filter->isStale());
    delete filter;
  }
  EXPECT_EQ(database->shell("SELECT benef_den FROM proforme;"), "Alfa SRL\n");
  // A document table with a row is read normally.
  auto *filter = new ORVWidgetFilterBeneficiar(win, "proforme");
  filter->reload();
  EXPECT_EQ(offered(filter, "alfa"), (std::vector<std::string>{"Alfa SRL"}));
}

TEST_F(FilterBeneficiarTest, EnterReportsOnceAndTypingNever) {
  database->shell("INSERT INTO facturi (serie, nr, benef_den) VALUES ('F', 1, 'Alfa SRL');");
  auto *filter = new ORVWidgetFilterBeneficiar(win, "facturi");
  std::vector<std::string> heard;
  filter->onChange = [&](const ORVString& t) { heard.push_back(t.toStdString()); };
  filter->reload();
  show();
  ORVTextField *text = filter->window()->textField;
  // Typing reports nothing, even when no suggestion matches, and Return then reports the typed
  // text as it stands.
  type(text, "xyz"); // no suggestion
  EXPECT_TRUE(heard.empty());
  key(text, KEY_Return);
  EXPECT_EQ(heard, (std::vector<std::string>{"xyz"}));
  filter->clear();
  EXPECT_EQ(filter->getText(), ORVString());
  // After clear, "alf" brings up the suggestion, and keypad Enter takes it and reports the full
  // name once.
  type(text, "alf"); // the suggestion is taken
  key(text, KEY_KP_Enter);
  EXPECT_EQ(heard, (std::vector<std::string>{"xyz", "Alfa SRL"}));
  EXPECT_EQ(filter->getText(), ORVString("Alfa SRL"));
  EXPECT_EQ(heard.size(), 2u);
}

TEST_F(FilterBeneficiarTest, RealEnterKeyReportsOnce) {
  // Uses real X key events, so the test is skipped when xdotool is not installed.
  if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  database->shell("INSERT INTO facturi (serie, nr, benef_den) VALUES ('F', 1, 'Ștefan Construct SRL');");
  auto *filter = new ORVWidgetFilterBeneficiar(win, "facturi");
  std::vector<std::string> heard;
  filter->onChange = [&](const ORVString& t) { heard.push_back(t.toStdString()); };
  filter->reload();
  show();
  FX::FXWindow *w = filter->window();
  int x = 0, y = 0;
  // The click point, 5 pixels from the left edge at half the height, is turned into root-window
  // coordinates so the click focuses the field.
  w->translateCoordinatesTo(x, y, w->getRoot(), 5, w->getHeight() / 2);
  orvtest::run({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"});
  runFor(50);
  orvtest::run({"xdotool", "type", "--delay", "20", "constr"});
  // Waits for the typed text to open the suggestion popup; nothing has been reported yet.
  ASSERT_TRUE(runUntil([&] { return filter->window()->popup->shown(); }));
  EXPECT_TRUE(heard.empty());
  orvtest::run({"xdotool", "key", "Return"});
  ASSERT_TRUE(runUntil([&] { return !heard.empty(); }));
  // After the first report, a further 100 ms would catch a second report from the same key.
  runFor(100);
  EXPECT_EQ(heard, (std::vector<std::string>{"Ștefan Construct SRL"}));
  EXPECT_FALSE(filter->window()->popup->shown());
}

TEST_F(FilterBeneficiarTest, HandleAndWindowDeleteEachOther) {
  auto token = std::make_shared<int>(0);
  auto *filter = new ORVWidgetFilterBeneficiar(win, "facturi");
  // Deleting the handle removes exactly one child from the main window.
  int children = win->numChildren();
  delete filter; // takes its window along
  EXPECT_EQ(win->numChildren(), children - 1);

  filter = new ORVWidgetFilterBeneficiar(win, "facturi");
  filter->onChange = [token](const ORVString&) {};
  // The count of 2 is the token plus the callback's copy; once the window is deleted only the
  // token remains, showing that the window freed the handle and its callback.
  EXPECT_EQ(token.use_count(), 2);
  delete win; // the window frees the handle and its callback
  win = nullptr;
  EXPECT_EQ(token.use_count(), 1);
}
