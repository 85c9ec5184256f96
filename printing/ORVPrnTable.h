#pragma once
// ORVPrnTable: a ruled table on a document of the newer engine. The header row repeats
// at the top of every page, every page ends with "Pagina N", and a row never splits
// across pages: a row that does not fit goes whole to the next page.

#include "core/ORVString.h"
#include "printing/ORVPrnTableDef.h"
#include "printing/ORVPrnTextBlock.h"

#include <vector>

class ORVPrnDoc;
class ORVPrnFont;

class ORVPrnTable {
public:
  /// One body row: a text block per cell (fewer for a short last row).
  class Row {
  public:
    /// Takes the next cells from `cells` at `position`, which advances.
    Row(ORVPrnDoc *doc, const ORVPrnFont& font, const ORVPrnTable& table, const std::vector<ORVString>& cells,
        size_t& position, double rowSpacing, ORVPrnCellText cellText);
    /// Draws the row with its top at y.
    void draw(double y);
    /// Cells' tallest height + line width + row spacing.
    double height() const { return m_height; }

  private:
    ORVPrnDoc *m_doc;
    const ORVPrnTable& m_table;
    std::vector<ORVPrnTextBlock> m_cells;
    double m_height = 0;
  };

  /// Prints the whole table from the top of the current page, leaving the document on the
  /// table's last page. Cells are given row after row; the last row may be shorter.
  static void print(ORVPrnDoc& doc, const ORVPrnTableDef& def, const std::vector<ORVString>& cells);

  /// Computes the column widths and the header blocks with the document's line width.
  ORVPrnTable(ORVPrnDoc *doc, const ORVPrnFont& font, const ORVPrnTableLayout& layout);
  /// Draws the header row with its top at y, which becomes headerTop.
  void drawHeader(double y);
  /// Draws "Pagina " and the page count at the bottom of the drawing area.
  void drawFooter();
  /// Strokes the vertical rules from headerTop down to y.
  void drawColumnRules(double y);

  double headerTop = 0;    // y of the header row on the current page
  double totalWidth = 0;   // columns and rules
  double headerHeight = 0; // tallest header cell + 2 x line width + row spacing
  double lineWidth = 0;    // the document's line width when the table was made

private:
  ORVPrnDoc *m_doc;
  const ORVPrnFont& m_font;
  std::vector<ORVPrnTextBlock> m_header; // one bold block per column, as wide as it
};
