// List view, article list and document-list rows under Xvfb: filling from text, row
// updates, activation by message and by a real click, the button column, and row drawing
// read back from an off-screen image (FXImage::getPixel) or a screenshot (python3 PIL).
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVListView.h"

#include <stdexcept>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

using Columns = std::vector<ORVString>;

// Builds a Row with the given id and columns; the columns are moved in, so the caller's vector is
// left consumed.
ORVListViewIface::Row viewRow(int id, Columns columns) {
  ORVListViewIface::Row r;
  r.id = id;
  r.columns = std::move(columns);
  return r;
}

// One column of each kind, with widths 80, 100 and 60. These give the x ranges 0–80, 80–180 and
// 180–240 that the red-pixel script measures.
const ORVListView::Column kColumns[] = {
    {"Număr", 80, ORVListView::KindText},
    {"Valoare", 100, ORVListView::KindNumber},
    {"Stare", 60, ORVListView::KindCentered},
};

// Each test gets a 500×300 main window holding one ORVListView set up with kColumns, and every id
// the view reports lands in activated. The view is built before win->create(), so its windows are
// created together with the main window.
class ListViewTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVListView view;
  std::vector<int> activated;

  void SetUp() override {
    GuiTest::SetUp();
    // A skipped display leaves win null, and TearDown's delete of a null pointer does nothing.
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "vedere", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 500, 300);
    view.create(win, [this](int id) { activated.push_back(id); });
    view.setColumns(kColumns, 3);
    win->create();
  }
  void TearDown() override { delete win; }

  // Reads each row's columns back in list order, the form the cases compare against.
  std::vector<Columns> rows() const {
    std::vector<Columns> all;
    for(int i = 0; i < view.list()->getNumItems(); ++i)
      all.push_back(view.rowColumns(i));
    return all;
  }
};

} // namespace

TEST_F(ListViewTest, FillsFromTabAndLineText) {
  struct Case {
    const char *text;
    std::vector<Columns> rows;
  };
  const Case cases[] = {
      {"a\tb\nc\td", {{"a", "b"}, {"c", "d"}}}, // no final LF
      {"x\n\n", {{"x"}, {""}}},                 // an empty line is one empty column
      {"", {}},
      {"p\tq\n", {{"p", "q"}}},
      {"\t\tz", {{"", "", "z"}}},
      {"Factură\t-12.50\nChitanţă\t3", {{"Factură", "-12.50"}, {"Chitanţă", "3"}}},
  };
  // A row added before the cases shows that setFromText replaces the rows: the first case expects
  // only its own two.
  view.append(viewRow(5, {"old"}));
  for(const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // All cases fill the same view, so each one also checks that the previous case's rows are
    // gone.
    view.setFromText(c.text);
    EXPECT_EQ(rows(), c.rows);
    // Item data holds the row id, so id 0 reads back as a null pointer.
    for(int i = 0; i < view.list()->getNumItems(); ++i)
      EXPECT_EQ(view.list()->getItemData(i), nullptr); // every row from text has id 0
  }
}

// KindText maps to LEFT, KindNumber to RIGHT, and KindCentered to no justification flag (0).
TEST_F(ListViewTest, ColumnKindsSetFoxJustification) {
  FX::FXHeader *header = view.list()->getHeader();
  ASSERT_EQ(header->getNumItems(), 3);
  EXPECT_EQ(header->getItemJustify(0), FX::FXuint(FX::FXHeaderItem::LEFT));
  EXPECT_EQ(header->getItemJustify(1), FX::FXuint(FX::FXHeaderItem::RIGHT));
  EXPECT_EQ(header->getItemJustify(2), FX::FXuint(0));
  EXPECT_EQ(header->getItemSize(1), 100);
  // An empty column list leaves the existing header as it was, still with 3 items.
  view.setColumns(nullptr, 0);
  EXPECT_EQ(header->getNumItems(), 3);
}

TEST_F(ListViewTest, UpdateRowReplacesInPlaceOrAppends) {
  view.append(viewRow(1, {"F1", "10"}));
  view.append(viewRow(2, {"F2", "20"}));
  // Id 3 is not yet in the list, so updateRow appends it at index 2 and makes it current.
  view.updateRow(viewRow(3, {"F3", "30"}));
  EXPECT_EQ(view.list()->getNumItems(), 3);
  EXPECT_EQ(view.list()->getCurrentItem(), 2);
  EXPECT_EQ(view.currentRow(), (Columns{"F3", "30"}));
  // Id 1 is already at index 0, so its columns are replaced in place, the count stays 3 and index
  // 0 becomes current.
  view.updateRow(viewRow(1, {"F1", "11"}));
  EXPECT_EQ(view.list()->getNumItems(), 3);
  EXPECT_EQ(view.list()->getCurrentItem(), 0);
  EXPECT_EQ(view.rowColumns(0), (Columns{"F1", "11"}));
  // removeRow takes an id, not an index: id 2 is the middle row.
  view.removeRow(2);
  view.removeRow(42); // unknown: nothing removed
  EXPECT_EQ(rows(), (std::vector<Columns>{{"F1", "11"}, {"F3", "30"}}));
  // After the removal only indices 0 and 1 exist, and rowColumns rejects indices past either end.
  EXPECT_THROW(view.rowColumns(2), std::out_of_range);
  EXPECT_THROW(view.rowColumns(-1), std::out_of_range);
  view.clear();
  // With no rows, currentRow returns an empty list instead of throwing.
  EXPECT_TRUE(view.currentRow().empty());
}

TEST_F(ListViewTest, PickingARowReportsItsId) {
  view.append(viewRow(7, {"F7"}));
  view.append(viewRow(9, {"F9"}));
  FX::FXIconList *list = view.list();
  // What FOX does when the user picks a row: SEL_COMMAND to itself with the row index.
  list->handle(list, FXSEL(FX::SEL_COMMAND, 0), reinterpret_cast<void *>(FX::FXival(1)));
  // Index -1 means no row was picked and reports nothing, so only id 9 from index 1 is recorded.
  list->handle(list, FXSEL(FX::SEL_COMMAND, 0), reinterpret_cast<void *>(FX::FXival(-1)));
  EXPECT_EQ(activated, (std::vector<int>{9}));
  if(orvtest::haveProgram("xdotool")) {
    win->show();
    runFor(200);
    FX::FXint rx, ry;
    // Takes a row as font height plus 4, and clicks half a row below the header, inside row 0 (id
    // 7).
    const int rowHeight = list->getFont()->getFontHeight() + 4;
    list->translateCoordinatesTo(rx, ry, app()->getRootWindow(), 20,
                                 list->getHeader()->getDefaultHeight() + rowHeight / 2);
    orvtest::run({"xdotool", "mousemove", std::to_string(rx), std::to_string(ry), "click", "1"});
    // A real click goes through the X server, so the loop must run until the callback arrives.
    EXPECT_TRUE(runUntil([&] { return activated.size() == 2; }));
    EXPECT_EQ(activated.back(), 7);
  }
  // With onActivate cleared, a pick reaches no callback: activated stays at 1 entry without
  // xdotool, or 2 with it.
  view.onActivate = nullptr;
  list->handle(list, FXSEL(FX::SEL_COMMAND, 0), reinterpret_cast<void *>(FX::FXival(0)));
  EXPECT_LE(activated.size(), 2u);
}

TEST_F(ListViewTest, NumberColumnDrawsNegativeValuesRed) {
  if(!orvtest::haveProgram("import")) GTEST_SKIP() << "ImageMagick import missing";
  for(int i = 0; i < 4; ++i)
    view.append(viewRow(i, {"-500.00", "-500.00", "-500.00"}));
  win->show();
  orvtest::TempDir dir;
  const std::string shot = dir.file("view.png");
  FX::FXIconList *list = view.list();
  // The height of the four rows below the header, which is the y range the script scans.
  const int h = 4 * (list->getFont()->getFontHeight() + 4);
  // The script counts strongly red pixels in each column's x range and prints the three counts, in
  // column order.
  const std::string script = "import sys\nfrom PIL import Image\n"
                             "im=Image.open(sys.argv[1]).convert('RGB')\n"
                             "x0,y0,h=map(int,sys.argv[2:5])\n"
                             "def red(a,b):\n"
                             " return sum(1 for x in range(a,b) for y in range(y0,y0+h)\n"
                             "  if (lambda p:p[0]>150 and p[1]<80 and p[2]<80)(im.getpixel((x,y))))\n"
                             "print(red(x0,x0+80), red(x0+80,x0+180), red(x0+180,x0+240))\n";
  int text = -1, number = -1, centred = -1;
  // A loaded machine may paint late: look again a few times before judging.
  for(int attempt = 0; attempt < 10 && number <= 30; ++attempt) {
    runFor(300);
    app()->flush(true);
    ASSERT_EQ(orvtest::run({"import", "-window", "root", shot}).status, 0);
    FX::FXint x0, y0;
    // Converts the top-left of the first row to root coordinates, since the screenshot covers the
    // whole screen.
    list->translateCoordinatesTo(x0, y0, app()->getRootWindow(), 0, list->getHeader()->getDefaultHeight());
    auto r = orvtest::run(
        {"/usr/bin/python3", "-c", script, shot, std::to_string(x0), std::to_string(y0), std::to_string(h)});
    ASSERT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(std::sscanf(r.out.c_str(), "%d %d %d", &text, &number, &centred), 3) << r.out;
  }
  // The text and centred columns draw the same negative value without red; only the number kind
  // turns it red.
  EXPECT_EQ(text, 0);
  EXPECT_GT(number, 30);
  EXPECT_EQ(centred, 0);
}

TEST_F(ListViewTest, ArticleListButtonColumnShowsOnlyWhileEditable) {
  auto *shell = new FX::FXMainWindow(app(), "articole", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 500, 300);
  ORVArticleList articles;
  articles.create(shell, nullptr);
  // The two move buttons plus the added button give five children in the column: two separators
  // and three buttons.
  articles.addMoveButtons();
  ORVFormButton *add = articles.addButton("Adaugă articol", nullptr, nullptr, 0, true);
  // The added button starts disabled while the list has not been made editable.
  EXPECT_FALSE(add->isEnabled());
  EXPECT_EQ(articles.buttonColumn->numChildren(), 5); // two separators, three buttons
  shell->create();
  shell->show();
  FX::FXWindow *frame = articles.buttonColumn->getParent();
  // The list fills the frame exactly when the button column takes no width. Requiring a frame
  // width above 0 keeps a frame that is not yet laid out (0 == 0) from passing.
  const auto listFills = [&] { return frame->getWidth() > 0 && articles.list()->getWidth() == frame->getWidth(); };
  runUntil(listFills);
  EXPECT_FALSE(articles.buttonColumn->shown());
  EXPECT_EQ(articles.list()->getWidth(), frame->getWidth());
  articles.setEditable(true);
  // Waits for a layout in which the column has width and the list has narrowed.
  runUntil([&] { return articles.buttonColumn->getWidth() > 0 && !listFills(); });
  EXPECT_TRUE(articles.buttonColumn->shown());
  EXPECT_GT(articles.buttonColumn->getWidth(), 0);
  // The list and the button column split the frame's width with no gap between them.
  EXPECT_EQ(articles.list()->getWidth(), frame->getWidth() - articles.buttonColumn->getWidth());
  articles.setEditable(false);
  runUntil(listFills);
  EXPECT_EQ(articles.list()->getWidth(), frame->getWidth());
  delete shell;
}

TEST_F(ListViewTest, IconItemValueInRonUsesDecimalArithmetic) {
  // A new item starts with an invalid RON value and an uploadIndex of 0.
  ORVIconItem item("F1\tClient", nullptr, nullptr, nullptr, nullptr);
  EXPECT_FALSE(item.valueRon.valid);
  EXPECT_EQ(item.uploadIndex, 0);
  struct Case {
    int multiplier;
    double total, rate;
    const char *ron;
    bool valid;
  };
  // The first three expectations match total × rate ÷ multiplier rounded to 2 places: 250 × 23.5 ÷
  // 100 = 58.75, and 1190 × 4.9759 = 5921.3210 → 5921.32. A zero multiplier gives a valid 0.00.
  const Case cases[] = {
      {100, 250.0, 23.5, "58.75", true}, // 100 HUF at 23.5 RON
      {1, 0.1, 0.2, "0.02", true},       // no binary drift
      {1, 1190.0, 4.9759, "5921.32", true},
      {0, 10.0, 5.0, "0.00", true}, // zero multiplier: the product of 0 is valid
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.ron);
    item.setValueRon(c.multiplier, c.total, c.rate);
    EXPECT_EQ(item.valueRon.toString(2), ORVString(c.ron));
    EXPECT_EQ(item.valueRon.valid, c.valid);
  }
}

TEST_F(ListViewTest, IconItemShortensWithWholeCharactersAndKeepsOne) {
  FX::FXFont *font = app()->getNormalFont();
  bool shortened;
  // Text that fits comes back unchanged, with shortened set to false.
  EXPECT_EQ(ORVIconItem::shorten(font, "abc", 500, shortened), FX::FXString("abc"));
  EXPECT_FALSE(shortened);
  const FX::FXString longText = "Societatea Comercială Ţesătoria Română SRL";
  const int space = 120;
  const FX::FXString shown = ORVIconItem::shorten(font, longText, space, shortened);
  EXPECT_TRUE(shortened);
  EXPECT_LT(shown.length(), longText.length());
  // The kept prefix plus "..." must fit within the space less 4 pixels.
  EXPECT_LE(font->getTextWidth(shown) + font->getTextWidth("...", 3), space - 4);
  EXPECT_EQ(longText.left(shown.length()), shown);
  // Decoding the kept prefix as UTF-8 yields the same string, so the cut did not split a
  // multi-byte character.
  EXPECT_EQ(ORVString(shown.text()), ORVString::fromUtf8(shown.text())); // whole characters only
  // Wider by one more character would not fit.
  const FX::FXString next = longText.left(longText.inc(shown.length()));
  EXPECT_GT(font->getTextWidth(next) + font->getTextWidth("...", 3), space - 4);
  // Even when no character fits, the first whole character is kept ("Ţ", two bytes), never an
  // empty string.
  EXPECT_EQ(ORVIconItem::shorten(font, "Ţesătorie", 3, shortened), FX::FXString("Ţ"));
  EXPECT_EQ(ORVIconItem::shorten(font, "W", 1, shortened), FX::FXString("W"));
}

TEST_F(ListViewTest, IconItemWithoutHeaderColumnsDrawsNothing) {
  auto *plain = new FX::FXIconList(win, nullptr, 0, FX::ICONLIST_DETAILED);
  plain->create();
  auto *item = new ORVIconItem("F1\t100.00", nullptr, nullptr, nullptr, nullptr);
  plain->appendItem(item);
  item->setSelected(true);
  // An off-screen 120×20 image. IMAGE_KEEP keeps client-side pixels, so restore() can read back
  // what the server drew.
  FX::FXImage image(app(), nullptr, FX::IMAGE_KEEP | FX::IMAGE_OWNED, 120, 20);
  image.create();
  const FX::FXColor paper = FXRGB(10, 200, 30);
  // Paints a known background and then the item's details, so any pixel the item leaves alone
  // stays paper.
  auto draw = [&] {
    FX::FXDCWindow dc(&image);
    dc.setForeground(paper);
    dc.fillRectangle(0, 0, 120, 20);
    dc.setFont(plain->getFont());
    item->drawDetails(plain, dc, 0, 0, 120, 20);
  };
  draw();
  image.restore();
  // With no header columns the item draws nothing, even though it is selected.
  EXPECT_EQ(image.getPixel(5, 10), paper);
  EXPECT_EQ(image.getPixel(100, 10), paper);
  plain->appendHeader("Număr", nullptr, 60);
  draw();
  image.restore();
  // Once a header column exists, the selected item fills its row with the selection colour,
  // checked here near the top edge.
  EXPECT_EQ(image.getPixel(50, 1), plain->getSelBackColor()); // the selection fills the row
}
