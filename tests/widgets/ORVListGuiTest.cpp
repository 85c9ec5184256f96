// The list control under Xvfb: rows and their callbacks, keys, header clicks (through FOX
// messages and a real click with xdotool), stored column widths, and the red negative
// amounts checked on a screenshot read back with python3's PIL.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVColumnWidths.h"
#include "widgets/ORVList.h"
#include "widgets/ORVListArticleTexts.h"

#include <fxkeys.h>

#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

ORVListIface::Item row(int32_t id, std::vector<ORVString> columns) {
  ORVListIface::Item item;
  item.id = id;
  item.columns = std::move(columns);
  return item;
}

const ORVList::ColumnDef kColumns[] = {
    {"Nr\tNr. de ordine", 40, ORVList::JustifyRight},
    {"Denumire", 200, ORVList::JustifyLeft},
    {"Cant.\tCantitate", 70, ORVList::JustifyRight},
    {"Telefon", 90, ORVList::JustifyCenter},
};

class ListTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVList *list = nullptr;
  std::vector<int32_t> selected; // ids that reached onSelect

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "lista", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 600, 400);
    list = new ORVList(win, [this](ORVListIface::Item& item) { selected.push_back(item.id); });
    list->setColumns(kColumns, 4);
    win->create();
  }
  void TearDown() override { delete win; }

  void fill(int n) {
    for(int i = 1; i <= n; ++i)
      list->append(row(i * 10, {ORVString::number(i), "Produs " + ORVString::number(i), "1.00", "0722"}));
  }
  FX::FXHeader *header() const { return list->window()->getHeader(); }
  std::vector<int> headerWidths() const {
    std::vector<int> w;
    for(int i = 0; i < header()->getNumItems(); ++i)
      w.push_back(header()->getItemSize(i));
    return w;
  }
  // Shows the window, takes a screenshot and counts the strongly red pixels in the row
  // band of each of the consecutive columns of the given widths (python3 PIL).
  std::vector<int> redPixelsPerColumn(const std::vector<int>& widths) {
    win->show();
    list->update();
    runFor(300);
    app()->flush(true);
    orvtest::TempDir dir;
    const std::string shot = dir.file("list.png");
    if(orvtest::run({"import", "-window", "root", shot}).status != 0) return {};
    FX::FXint x0, y0;
    list->window()->translateCoordinatesTo(x0, y0, app()->getRootWindow(), 0, header()->getHeight());
    std::vector<std::string> argv = {"/usr/bin/python3",
                                     "-c",
                                     "import sys\nfrom PIL import Image\n"
                                     "im=Image.open(sys.argv[1]).convert('RGB')\n"
                                     "x,y,h=map(int,sys.argv[2:5])\n"
                                     "out=[]\n"
                                     "for w in map(int,sys.argv[5:]):\n"
                                     " out.append(sum(1 for a in range(x,x+w) for b in range(y,y+h)\n"
                                     "  if (lambda p:p[0]>150 and p[1]<80 and p[2]<80)(im.getpixel((a,b)))))\n"
                                     " x+=w\n"
                                     "print(' '.join(map(str,out)))\n",
                                     shot,
                                     std::to_string(x0),
                                     std::to_string(y0),
                                     std::to_string(5 * list->window()->rowHeight())};
    for(int w : widths)
      argv.push_back(std::to_string(w));
    const auto r = orvtest::run(argv);
    EXPECT_EQ(r.status, 0) << r.err;
    std::vector<int> counts;
    std::istringstream in(r.out);
    for(int n; in >> n;)
      counts.push_back(n);
    return counts;
  }
  // What a click on header button `index` sends: SEL_COMMAND with the header's own message.
  void clickHeader(int index) {
    header()->getTarget()->handle(header(), FXSEL(FX::SEL_COMMAND, header()->getSelector()),
                                  reinterpret_cast<void *>(static_cast<FX::FXival>(index)));
  }
};

} // namespace

TEST_F(ListTest, AppendSelectsNothingAndSelectReachesOnSelect) {
  fill(3);
  EXPECT_EQ(list->count(), 3);
  EXPECT_EQ(list->current(), -1);
  EXPECT_TRUE(selected.empty());
  list->select(0); // the first row was not quietly pre-selected, so the owner hears of it
  list->select(2);
  list->select(7); // out of range: ignored
  list->select(-1);
  EXPECT_EQ(selected, (std::vector<int32_t>{10, 30}));
  EXPECT_EQ(list->current(), 2);
  list->selectPrevious();
  list->selectFirst();
  list->selectPrevious(); // nothing before the first row
  list->selectLast();
  list->selectNext(); // nothing after the last row
  EXPECT_EQ(selected, (std::vector<int32_t>{10, 30, 20, 10, 30}));
  EXPECT_STREQ(list->window()->getClassName(), "ORVList::Priv");
}

TEST_F(ListTest, OutOfRangeAccessThrowsAndAnEmptyListIsSafe) {
  EXPECT_THROW(list->item(-1), std::out_of_range);
  EXPECT_THROW(list->item(0), std::out_of_range);
  EXPECT_THROW(list->remove(-1), std::out_of_range);
  EXPECT_THROW(list->indexOfId(5), std::out_of_range);
  ORVListIface handle;
  handle.list = list;
  EXPECT_THROW(handle.remove(-1), std::out_of_range);
  EXPECT_TRUE(handle.removedIds.empty());
  list->moveUp();
  list->moveDown();
  list->updateItem(-1);
  list->selectNext();
  EXPECT_EQ(list->toText(), ORVString(""));
  fill(2);
  EXPECT_THROW(list->item(2), std::out_of_range);
  EXPECT_THROW(list->item(-1), std::out_of_range); // rows, but none current
  try {
    list->indexOfId(99);
    FAIL();
  }
  catch(const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "Item not found");
  }
}

TEST_F(ListTest, RemoveReportsTheNewCountAndClearReportsNothing) {
  fill(4);
  std::vector<int> counts;
  list->onRemoved = [&](int n) { counts.push_back(n); };
  list->select(1);
  ORVListIface handle;
  handle.list = list;
  handle.remove(-1); // the current row, id 20
  EXPECT_EQ(handle.removedIds, (std::vector<int32_t>{20}));
  EXPECT_EQ(counts, (std::vector<int>{3}));
  list->remove(0);
  EXPECT_EQ(counts, (std::vector<int>{3, 2}));
  list->clear();
  EXPECT_EQ(list->count(), 0);
  EXPECT_EQ(counts.size(), 2u);
}

TEST_F(ListTest, ReplaceItemUpdatesInPlaceOrAppendsAndSelects) {
  fill(3);
  list->select(0);
  selected.clear();
  EXPECT_EQ(list->replaceItem(row(20, {"2", "Produs nou", "5.00", "0744"})), 1);
  EXPECT_EQ(list->item(1).columns[1], ORVString("Produs nou"));
  EXPECT_EQ(list->current(), 0);
  EXPECT_TRUE(selected.empty());
  EXPECT_EQ(list->replaceItem(row(77, {"4", "Altul", "1", ""})), 3);
  EXPECT_EQ(list->current(), 3);
  EXPECT_EQ(selected, (std::vector<int32_t>{77}));
  EXPECT_EQ(list->indexOfId(77), 3);
}

TEST_F(ListTest, MovesKeepTheCurrentRowAndTextJoinsRows) {
  fill(3);
  list->select(1);
  list->moveUp();
  EXPECT_EQ(list->current(), 0);
  EXPECT_EQ(list->item(0).id, 20);
  list->moveUp(); // already first
  EXPECT_EQ(list->item(0).id, 20);
  list->moveDown();
  list->moveDown();
  EXPECT_EQ(list->current(), 2);
  EXPECT_EQ(list->item(2).id, 20);
  list->moveDown(); // already last
  EXPECT_EQ(list->item(-1).id, 20);
  list->setColumnVisible(3, false, true); // hidden columns still travel in the text
  list->setRowNumbers(true);
  EXPECT_EQ(list->toText(), ORVString("1\tProdus 1\t1.00\t0722\n3\tProdus 3\t1.00\t0722\n2\tProdus 2\t1.00\t0722"));
}

TEST_F(ListTest, KeysActivateAndDeleteOnlyWhenEditable) {
  fill(3);
  std::vector<std::pair<int32_t, bool>> deletes;
  std::vector<int32_t> activated;
  std::vector<int> counts;
  list->onDelete = [&](ORVListIface::Item& item, bool ask) {
    deletes.emplace_back(item.id, ask);
    return item.id != 10; // the owner refuses to delete the first one
  };
  list->onRemoved = [&](int n) { counts.push_back(n); };
  auto press = [&](FX::FXuint code, FX::FXuint state) {
    FX::FXEvent ev;
    ev.type = FX::SEL_KEYPRESS;
    ev.code = code;
    ev.text = "";
    ev.state = state;
    return list->window()->handle(list->window(), FXSEL(FX::SEL_KEYPRESS, 0), &ev);
  };
  EXPECT_NE(press(KEY_Return, 0), 0); // no onActivate: swallowed all the same
  list->select(0);
  EXPECT_NE(press(KEY_Delete, 0), 0);
  EXPECT_EQ(list->count(), 3);
  list->select(2);
  EXPECT_NE(press(KEY_KP_Delete, FX::SHIFTMASK), 0);
  EXPECT_EQ(deletes, (std::vector<std::pair<int32_t, bool>>{{10, true}, {30, false}}));
  EXPECT_EQ(list->count(), 2);
  EXPECT_EQ(counts, (std::vector<int>{2}));

  list->onActivate = [&](ORVListIface::Item& item) { activated.push_back(item.id); };
  list->select(1);
  press(KEY_KP_Enter, 0);
  list->setReadOnly(true);
  deletes.clear();
  press(KEY_Delete, 0); // read-only: the list does not delete
  EXPECT_TRUE(deletes.empty());
  EXPECT_EQ(list->count(), 2);
  press(KEY_Return, 0); // the toolkit turns Return into a double-click, which still activates
  list->window()->handle(list->window(), FXSEL(FX::SEL_DOUBLECLICKED, 0), reinterpret_cast<void *>(FX::FXival(0)));
  list->window()->handle(list->window(), FXSEL(FX::SEL_DOUBLECLICKED, 0), reinterpret_cast<void *>(FX::FXival(-1)));
  EXPECT_EQ(activated, (std::vector<int32_t>{20, 20, 10}));
}

TEST_F(ListTest, HeaderClicksToggleTheSortDirection) {
  clickHeader(1); // no onSort: nothing happens
  int column, direction;
  list->getSortIndicator(column, direction);
  EXPECT_EQ(column, -1);
  EXPECT_EQ(direction, 0);

  std::vector<std::pair<int, int>> sorts;
  list->onSort = [&](int c, int d) { sorts.emplace_back(c, d); };
  clickHeader(1);
  clickHeader(1);
  clickHeader(1);
  clickHeader(2);
  EXPECT_EQ(sorts, (std::vector<std::pair<int, int>>{{1, 1}, {1, -1}, {1, 1}, {2, 1}}));
  list->getSortIndicator(column, direction);
  EXPECT_EQ(column, 2);
  EXPECT_EQ(direction, 1);
  EXPECT_EQ(header()->getArrowDir(1), MAYBE); // one arrow at a time

  struct Case {
    int column, direction, wantColumn, wantDirection;
  };
  const Case cases[] = {{0, -1, 0, -1}, {3, 1, 3, 1}, {3, 0, -1, 0}, {9, 1, -1, 0}, {-1, 1, -1, 0}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.column);
    list->setSortIndicator(c.column, c.direction);
    list->getSortIndicator(column, direction);
    EXPECT_EQ(column, c.wantColumn);
    EXPECT_EQ(direction, c.wantDirection);
  }
}

TEST_F(ListTest, RealClickOnTheHeaderSorts) {
  if(!orvtest::haveProgram("xdotool")) GTEST_SKIP() << "xdotool missing";
  std::vector<std::pair<int, int>> sorts;
  list->onSort = [&](int c, int d) { sorts.emplace_back(c, d); };
  win->show();
  runFor(200);
  FX::FXint rx, ry;
  header()->translateCoordinatesTo(rx, ry, app()->getRootWindow(),
                                   header()->getItemOffset(1) + header()->getItemSize(1) / 2,
                                   header()->getHeight() / 2);
  for(int i = 0; i < 2; ++i) {
    orvtest::run({"xdotool", "mousemove", std::to_string(rx), std::to_string(ry), "click", "1"});
    const size_t want = static_cast<size_t>(i + 1);
    runUntil([&] { return sorts.size() >= want; });
    runFor(400); // past the double-click time, so the next press is a click of its own
  }
  EXPECT_EQ(sorts, (std::vector<std::pair<int, int>>{{1, 1}, {1, -1}}));
}

TEST_F(ListTest, ColumnWidthsSurviveARebuildOnlyForTitlesWithATooltip) {
  header()->setItemSize(2, 111); // the user widens "Cant.\tCantitate"
  header()->setItemSize(3, 222); // and "Telefon"
  list->setColumnVisible(0, false, true);
  EXPECT_EQ(headerWidths(), (std::vector<int>{200, 111, 90}));
  EXPECT_EQ(header()->getItemText(0), FX::FXString("Denumire"));
  list->setColumnVisible(0, true, true);
  list->setColumnVisible(0, true, true); // showing twice changes nothing
  EXPECT_EQ(headerWidths(), (std::vector<int>{40, 200, 111, 90}));
  EXPECT_EQ(header()->getItemText(0), FX::FXString("Nr")); // the tooltip is not part of the label
  EXPECT_EQ(header()->getItemJustify(0), FX::FXuint(FX::FXHeaderItem::RIGHT));
  EXPECT_EQ(header()->getItemJustify(1), FX::FXuint(FX::FXHeaderItem::LEFT));
  EXPECT_EQ(header()->getItemJustify(3), FX::FXuint(0));
}

TEST_F(ListTest, WidthTextRestoresOnANewListAndKeepsUnknownKeys) {
  header()->setItemSize(1, 260);
  header()->setItemSize(2, 75);
  const std::string saved = list->saveColumnWidths().toStdString();
  // Pairs "hex:decimal" in ascending key order, comma-separated, no trailing comma:
  // 4 definition keys and 2 header keys of titles without a tooltip.
  std::vector<unsigned long long> keys;
  size_t start = 0;
  while(start < saved.size()) {
    size_t end = saved.find(',', start);
    if(end == std::string::npos) end = saved.size();
    const std::string piece = saved.substr(start, end - start);
    ASSERT_NE(piece.find(':'), std::string::npos) << piece;
    keys.push_back(std::stoull(piece.substr(0, piece.find(':')), nullptr, 16));
    start = end + 1;
  }
  EXPECT_EQ(keys.size(), 6u);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  EXPECT_NE(saved.back(), ',');
  EXPECT_NE(saved.find(ORVString::formatted("%llx:260", (unsigned long long)ORVColumnWidths::headerKey("Denumire", ""))
                           .toStdString()),
            std::string::npos);

  // A new list with the same columns comes up with the same widths; a foreign key survives.
  auto *other = new ORVList(win, nullptr);
  other->setColumns(kColumns, 4);
  other->restoreColumnWidths(ORVString(saved + ",abc:33"));
  std::vector<int> widths;
  for(int i = 0; i < other->window()->getHeader()->getNumItems(); ++i)
    widths.push_back(other->window()->getHeader()->getItemSize(i));
  EXPECT_EQ(widths, (std::vector<int>{40, 260, 75, 90}));
  const std::string again = other->saveColumnWidths().toStdString();
  EXPECT_NE(again.find("abc:33"), std::string::npos);
  EXPECT_EQ(again.find("abc:33"), again.find(",abc:33") + 1);
}

TEST_F(ListTest, MalformedWidthTextChangesNothing) {
  header()->setItemSize(1, 250);
  const ORVString before = list->saveColumnWidths();
  const std::string good =
      ORVString::formatted("%llx:300", (unsigned long long)ORVColumnWidths::headerKey("Denumire", "")).toStdString();
  const std::string texts[] = {
      good + ",zz:10",                  // a key that is not hexadecimal
      good + ",",                       // cut after a comma
      good + ",,1:2",                   // an empty piece
      good + ",1:",                     // no width
      ":5," + good,                     // no key
      good + ",1:2:3",                  // a second colon
      good + ",1:-4",                   // a negative width
      good + ",1:99999999999999999999", // a width that overflows
      good + ",11112222333344445:1",    // a key wider than 64 bits
      std::string("\xff\xfe"),          // not even text
      good + ", 1:2",                   // a blank
  };
  for(const std::string& text : texts) {
    SCOPED_TRACE(text);
    list->restoreColumnWidths(ORVString::fromUtf8(text.c_str(), static_cast<int>(text.size())));
    EXPECT_EQ(header()->getItemSize(1), 250);
    EXPECT_EQ(list->saveColumnWidths(), before);
  }
  list->restoreColumnWidths(ORVString(good)); // the well-formed text alone applies
  EXPECT_EQ(header()->getItemSize(1), 300);
  list->restoreColumnWidths(ORVString("")); // empty: nothing to apply
  EXPECT_EQ(header()->getItemSize(1), 300);
}

TEST_F(ListTest, ArticleTextsCollectTheVatRatesInRowOrder) {
  // Stored line order: sku, cpv, nc, name, unit, qty, price, value, VAT rate, VAT, last.
  list->append(row(1, {"A1", "", "", "Pix", "buc", "2", "1.00", "2.00", "19%", "0.38", ""}));
  list->append(row(2, {"A2", "", "", "Carte", "buc", "1", "10.00", "10.00", "", "0.00", ""}));
  list->append(row(3, {"A3", "", "", "Caiet", "buc", "1", "3.00", "3.00", "19%", "0.57", ""}));
  list->append(row(4, {"", "", "", "Discount"})); // short row: no rate
  list->append(row(5, {"A5", "", "", "Servicii", "ore", "1", "5.00", "5.00", "AE", "0.00", ""}));
  EXPECT_EQ(listArticleTexts(*list), (std::vector<ORVString>{"19%", "19%", "AE"}));
  list->clear();
  EXPECT_TRUE(listArticleTexts(*list).empty());
}

TEST_F(ListTest, NegativeAmountsAreRedOnlyInRightAlignedColumns) {
  if(!orvtest::haveProgram("import")) GTEST_SKIP() << "ImageMagick import missing";
  // Column 0 is right-aligned, column 1 left-aligned; both hold the same negative amount.
  const ORVList::ColumnDef defs[] = {{"Suma", 150, ORVList::JustifyRight}, {"Text", 150, ORVList::JustifyLeft}};
  list->setColumns(defs, 2);
  for(int i = 0; i < 5; ++i)
    list->append(row(i, {"-1234.50", "-1234.50"}));
  const std::vector<int> red = redPixelsPerColumn({150, 150});
  ASSERT_EQ(red.size(), 2u);
  EXPECT_GT(red[0], 50);
  EXPECT_EQ(red[1], 0);
}

TEST_F(ListTest, RowNumbersFollowTheHiddenColumns) {
  if(!orvtest::haveProgram("import")) GTEST_SKIP() << "ImageMagick import missing";
  // Definition 0 is the row-number column; text 0 of each row belongs to definition 1.
  const ORVList::ColumnDef defs[] = {{"Nr", 100, ORVList::JustifyRight}, {"Suma", 150, ORVList::JustifyRight}};
  list->setColumns(defs, 2);
  list->setRowNumbers(true);
  for(int i = 0; i < 5; ++i)
    list->append(row(i, {"-1234.50"}));
  // Number column shown: the numbers (never red) in it, the red amount in the second column.
  std::vector<int> red = redPixelsPerColumn({100, 150});
  ASSERT_EQ(red.size(), 2u);
  EXPECT_EQ(red[0], 0);
  EXPECT_GT(red[1], 50);
  // Hidden: no number at all, and the amount moves under the first header item.
  list->setColumnVisible(0, false, true);
  red = redPixelsPerColumn({150, 100});
  EXPECT_GT(red[0], 50);
  EXPECT_EQ(red[1], 0);
}
