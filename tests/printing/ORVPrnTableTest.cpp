// Ruled tables of the newer engine: column widths, the header and "Pagina N" on every
// page, rows kept whole across pages, and cells given as data.

#include "printing/ORVPrnTable.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"
#include "tests/printing/PrnNewFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

const double kMargin = 28.346456692913385; // 1 cm
const double kRule = 0.5669291338582677;   // 0.2 mm

/// A portrait document with the rule width set, as the delivery register prints.
struct Doc {
  Doc() : doc((prnfix::pinFonts(), 0), "test", kMargin, kMargin, kMargin, kMargin) { doc.setLineWidth(kRule); }
  std::string pdf() const {
    ORVString out;
    doc.savePdfToBuffer(out);
    return prnfix::bytes(out);
  }
  ORVPrnDoc doc;
};

ORVPrnTableDef registerDef() {
  ORVPrnTableDef def;
  def.layout.font = "Liberation Sans";
  def.layout.fontSize = 9;
  def.layout.rowSpacing = 2;
  def.layout.columns = {{"Nr.", 40}, {"Denumire\nprodus", 0}, {"Cantitate", 0}};
  return def;
}

std::string id(int i) {
  char z[16];
  std::snprintf(z, sizeof z, "%04d", i);
  return z;
}

} // namespace

TEST(ORVPrnTable, ColumnsOfWidthZeroShareTheRest) {
  Doc d;
  const ORVPrnFont font(&d.doc, "Liberation Sans", 9);
  const double area = d.doc.width - 2 * kMargin;
  struct Row {
    std::vector<double> widths;
    double total;
  };
  const Row rows[] = {
      {{100, 0, 50, 0}, area},      // the shared columns fill the drawing area
      {{0}, area},                  //
      {{100, 50}, 150 + 3 * kRule}, // fixed columns only: as wide as they and their rules
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.widths.size());
    ORVPrnTableLayout layout;
    layout.font = "Liberation Sans";
    for(double w : r.widths)
      layout.columns.push_back({"T", w});
    const ORVPrnTable table(&d.doc, font, layout);
    EXPECT_NEAR(table.totalWidth, r.total, 1e-9);
  }
  // A title with a line break makes a two-line header cell, and the header follows it.
  ORVPrnTableLayout one, two;
  one.columns = {{"Unu", 0}};
  two.columns = {{"Unu\nDoi", 0}};
  EXPECT_NEAR(ORVPrnTable(&d.doc, font, two).headerHeight - ORVPrnTable(&d.doc, font, one).headerHeight,
              font.height(1, 0), 1e-9);
}

TEST(ORVPrnTable, LongTableRepeatsItsHeaderAndNumbersItsPagesWithoutSplittingRows) {
  Doc d;
  ORVPrnTableDef def = registerDef();
  def.title = "[Registru de avize]";
  def.titleFont = "Liberation Serif";
  def.titleSize = 14;
  def.titleWidth = 300;

  // Rows of two lines; enough for two full pages and part of a third.
  const ORVPrnFont font(&d.doc, def.layout.font, def.layout.fontSize);
  const ORVPrnTable probe(&d.doc, font, def.layout);
  const double rowHeight = 2 * font.height() + kRule + def.layout.rowSpacing;
  const double usable = d.doc.height - 2 * kMargin - font.height() - probe.headerHeight;
  const int perPage = static_cast<int>(usable / rowHeight);
  const int nRows = 2 * perPage + perPage / 2;
  std::vector<ORVString> cells;
  for(int i = 1; i <= nRows; ++i) {
    cells.push_back(ORVString::formatted("%d", i));
    cells.push_back(ORVString(("Produs " + id(i) + "^rest " + id(i)).c_str()));
    cells.push_back(ORVString("2.000"));
  }
  ORVPrnTable::print(d.doc, def, cells);
  ASSERT_EQ(d.doc.pageCount(), 3);

  const prnfix::PdfFile file(d.pdf());
  EXPECT_EQ(file.check(), 0);
  std::map<std::string, int> firstLine, secondLine; // row id -> page
  for(int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    const std::string text = file.text(page, true);
    EXPECT_EQ(text.find("Registru de avize") != std::string::npos, page == 1);
    EXPECT_NE(text.find("Denumire"), std::string::npos);
    EXPECT_NE(text.find("Cantitate"), std::string::npos);
    for(int other = 1; other <= 3; ++other) {
      EXPECT_EQ(text.find("Pagina " + std::to_string(other)) != std::string::npos, other == page) << other;
    }
    for(int i = 1; i <= nRows; ++i) {
      if(text.find("Produs " + id(i)) != std::string::npos) firstLine[id(i)] += page;
      if(text.find("rest " + id(i)) != std::string::npos) secondLine[id(i)] += page;
    }
  }
  // Every row printed once, both its lines on the same page.
  ASSERT_EQ(firstLine.size(), static_cast<size_t>(nRows));
  EXPECT_EQ(firstLine, secondLine);
}

TEST(ORVPrnTable, EdgeTablesStillPrintHeaderAndFooter) {
  struct Row {
    const char *what;
    std::vector<const char *> cells;
    int pages;
    std::vector<const char *> shown; // texts that pdftotext finds
  };
  std::string tall = "Înalt";
  for(int i = 0; i < 90; ++i)
    tall += "^linie";
  const std::vector<Row> rows = {
      {"no cells", {}, 1, {"Denumire", "Pagina 1"}},
      {"short last row", {"1", "Mere", "3", "2", "Pere"}, 1, {"Mere", "Pere", "Pagina 1"}},
      // taller than a page: after one page break, drawn past the bottom margin
      {"tall row", {"1", tall.c_str(), "1"}, 2, {"Pagina 2", "Înalt"}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    Doc d;
    std::vector<ORVString> cells;
    for(const char *z : r.cells)
      cells.emplace_back(z);
    ORVPrnTable::print(d.doc, registerDef(), cells);
    EXPECT_EQ(d.doc.pageCount(), r.pages);
    const prnfix::PdfFile file(d.pdf());
    const std::string text = file.text();
    for(const char *z : r.shown) {
      EXPECT_NE(text.find(z), std::string::npos) << z << "\n" << text;
    }
  }
}

TEST(ORVPrnTable, LiteralCellsPrintMarkupCharacters) {
  Doc d;
  ORVPrnTableDef def = registerDef();
  def.cellText = ORVPrnCellText::Literal;
  ORVPrnTable::print(d.doc, def, {ORVString("1"), ORVString("[x] {y} ^"), ORVString("2")});
  const prnfix::PdfFile file(d.pdf());
  EXPECT_NE(file.text().find("[x] {y} ^"), std::string::npos) << file.text();
  EXPECT_NE(file.text().find("Denumire"), std::string::npos); // headers are still the program's markup
  EXPECT_EQ(file.text().find("[Denumire"), std::string::npos);
}
