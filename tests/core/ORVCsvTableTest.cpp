// Delimited texts: quoting, line ends, ragged rows and the case-insensitive header.

#include "core/ORVCsvTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Rows = std::vector<std::vector<std::string>>;

/// Every cell of the table, row by row, as standard strings.
Rows cellsOf(const ORVString& text, char separator = ',') {
  std::vector<std::vector<ORVString>> rows;
  // readAll fills one vector of cells per row; rows may differ in length.
  ORVCsvParser(text, separator).readAll(rows);
  Rows out;
  for(const auto& row : rows) {
    out.emplace_back();
    for(const ORVString& c : row)
      out.back().emplace_back(c.text(), size_t(c.length()));
  }
  return out;
}

} // namespace

TEST(ORVCsvTable, ParsesRowsAndCells) {
  struct Row {
    const char *zCase;
    const char *zText;
    char separator;
    Rows expected;
  };
  // Quote characters toggle quoting anywhere in a field and are dropped. Inside quotes, separators
  // and line ends are plain text, and "" stands for one quote. CR LF counts as one line end, but
  // CR CR counts as two, which yields an empty row in between. A separator at the end of a line
  // adds an empty last cell, and a lone separator yields two empty cells.
  const Row aRow[] = {
      {"empty text", "", ',', {}},
      {"last line without line end", "a,b\nc,d", ',', {{"a", "b"}, {"c", "d"}}},
      {"one final line end gives no extra row", "a,b\n", ',', {{"a", "b"}}},
      {"empty line", "a\n\nb", ',', {{"a"}, {""}, {"b"}}},
      {"CR LF, LF and CR mixed", "a\r\nb\nc\rd", ',', {{"a"}, {"b"}, {"c"}, {"d"}}},
      {"CR CR is two line ends", "a\r\rb", ',', {{"a"}, {""}, {"b"}}},
      {"trailing separator", "a,b,\n,", ',', {{"a", "b", ""}, {"", ""}}},
      {"quoted separator, line end and doubled quote", "\"x,y\r\nz \"\"q\"\"\",2", ',', {{"x,y\r\nz \"q\"", "2"}}},
      {"quotes opening and closing inside a field", "ab\"c,d\"e,f", ',', {{"abc,de", "f"}}},
      {"empty quoted field", "\"\",x", ',', {{"", "x"}}},
      {"white space belongs to the cell", " a , b ", ',', {{" a ", " b "}}},
      {"quote never closed takes the rest", "a,\"b,c\nd", ',', {{"a", "b,c\nd"}}},
      {"other separator; comma is text", "a;b,c;d", ';', {{"a", "b,c", "d"}}},
      {"UTF-8 passes unchanged", "Brașov;\"Țară\"", ';', {{"Brașov", "Țară"}}},
      {"rows of different lengths", "a,b,c\nd\ne,f", ',', {{"a", "b", "c"}, {"d"}, {"e", "f"}}},
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(r.zCase);
    EXPECT_EQ(cellsOf(r.zText, r.separator), r.expected);
  }
}

TEST(ORVCsvTable, FindsColumnsByHeaderInAnyCase) {
  // The header row counts as row 0, so rowCount is 3. Headers are compared case-insensitively but
  // otherwise exactly, spaces included. The last row has a single cell.
  const ORVCsvTable table("AWB,Status,status,Dată livrare, Ramburs\n123,Livrat,x,2024-05-31,10.5\n456", ',');
  EXPECT_EQ(table.rowCount(), 3);
  struct Row {
    const char *zName;
    int column;
  };
  const Row aRow[] = {
      {"awb", 0},          //
      {"AWB", 0},          //
      {"STATUS", 1},       // two headers equal in any case: the first wins
      {"status", 1},       //
      {"DATĂ LIVRARE", 3}, // non-ASCII letters are lower-cased too
      {"Ramburs", -1},     // the header keeps its leading space
      {" ramburs", 4},     //
      {"", -1},            //
      {"lipsă", -1},       //
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(r.zName);
    EXPECT_EQ(table.columnIndex(r.zName), r.column);
  }
  // Row 1 is the first data row, because row 0 holds the headers.
  EXPECT_STREQ(table.cell(1, table.columnIndex("dată livrare")).text(), "2024-05-31");
  EXPECT_STREQ(table.cell(2, 0).text(), "456");
}

TEST(ORVCsvTable, AnswersEmptyCellOutsideTheTable) {
  const ORVCsvTable table("a,b\nc", ',');
  // Each pair is out of range: negative indices, a row past the end, and columns past the end of
  // row 1 (one cell) or row 0 (two cells). All of them must give an empty cell rather than fail.
  const int aCell[][2] = {{-1, 0}, {0, -1}, {2, 0}, {1, 1}, {0, 2}, {100000, 100000}};
  for(const auto& rc : aCell) {
    SCOPED_TRACE(std::to_string(rc[0]) + "," + std::to_string(rc[1]));
    EXPECT_EQ(table.cell(rc[0], rc[1]).length(), 0);
  }
  EXPECT_STREQ(table.cell(1, 0).text(), "c");

  // An empty text has no header row, so even the empty name finds no column.
  const ORVCsvTable empty("", ',');
  EXPECT_EQ(empty.rowCount(), 0);
  EXPECT_EQ(empty.columnIndex("a"), -1);
  EXPECT_EQ(empty.columnIndex(""), -1);
  EXPECT_EQ(empty.cell(0, 0).length(), 0);
}
