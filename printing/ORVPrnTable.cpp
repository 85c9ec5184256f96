// Ruled tables of the newer engine. Widths are fixed once: columns of width 0 share what
// the fixed columns and the rules leave of the drawing area. Rules are stroked as they
// are drawn, so a cell block that clips (a word wider than its column) cannot swallow a
// rule still waiting in the path. Cells never start a page themselves: the table does,
// keeping its own position and page in step; a row taller than a page runs past the
// bottom margin.

#include "printing/ORVPrnTable.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFont.h"

#include <algorithm>

namespace {

/// Height of the drawing area.
double areaHeight(const ORVPrnDoc& doc) {
  return doc.height - doc.marginTop - doc.marginBottom;
}

/// Width of the drawing area.
double areaWidth(const ORVPrnDoc& doc) {
  return doc.width - doc.marginLeft - doc.marginRight;
}

} // namespace

ORVPrnTable::ORVPrnTable(ORVPrnDoc *doc, const ORVPrnFont& font, const ORVPrnTableLayout& layout)
    : lineWidth(doc->lineWidth()), m_doc(doc), m_font(font) {
  const double n = static_cast<double>(layout.columns.size());
  const double rules = (n + 1) * lineWidth;
  double fixed = 0;
  int shared = 0;
  for(const ORVPrnTableColumn& c : layout.columns) {
    fixed += c.width;
    shared += c.width == 0 ? 1 : 0;
  }
  const double share = shared ? (areaWidth(*doc) - rules - fixed) / shared : 0;
  double tallest = 0;
  totalWidth = rules;
  for(const ORVPrnTableColumn& c : layout.columns) {
    ORVPrnTextBlock& block = m_header.emplace_back(doc, font, c.width == 0 ? share : c.width);
    block.append(ORVString("[")).append(c.title).append(ORVString("]"));
    totalWidth += block.width;
    tallest = std::max(tallest, block.getMeasuredHeight());
  }
  headerHeight = tallest + 2 * lineWidth + layout.rowSpacing;
}

void ORVPrnTable::drawHeader(double y) {
  const double lw = lineWidth;
  headerTop = y;
  m_doc->drawHLine(true, 0, y + lw / 2, totalWidth);
  double x = 0;
  for(ORVPrnTextBlock& block : m_header) {
    x += lw;
    block.draw(ORVPrnTextBlock::Centre, x, y + lw + (headerHeight - 2 * lw - block.getMeasuredHeight()) * 0.5,
               ORVPrnTextBlock::PageBreak::Never);
    x += block.width;
  }
  m_doc->drawHLine(true, 0, y + headerHeight - lw / 2, totalWidth);
}

void ORVPrnTable::drawFooter() {
  ORVPrnTextBlock footer(m_doc, m_font, areaWidth(*m_doc));
  footer.append(ORVString::formatted("Pagina %d", m_doc->pageCount()));
  footer.draw(ORVPrnTextBlock::Centre, 0, areaHeight(*m_doc) - footer.getMeasuredHeight());
}

void ORVPrnTable::drawColumnRules(double y) {
  double x = lineWidth / 2;
  m_doc->drawLine(false, x, headerTop, x, y);
  for(const ORVPrnTextBlock& block : m_header) {
    x += block.width + lineWidth;
    m_doc->drawLine(false, x, headerTop, x, y);
  }
  m_doc->stroke();
}

ORVPrnTable::Row::Row(ORVPrnDoc *doc, const ORVPrnFont& font, const ORVPrnTable& table,
                      const std::vector<ORVString>& cells, size_t& position, double rowSpacing, ORVPrnCellText cellText)
    : m_doc(doc), m_table(table) {
  m_cells.reserve(table.m_header.size());
  double tallest = 0;
  for(const ORVPrnTextBlock& header : table.m_header) {
    if(position >= cells.size()) break;
    ORVPrnTextBlock& block = m_cells.emplace_back(doc, font, header.width);
    if(cellText == ORVPrnCellText::Literal)
      block.appendText(cells[position++]);
    else
      block.append(cells[position++]);
    tallest = std::max(tallest, block.getMeasuredHeight());
  }
  m_height = tallest + table.lineWidth + rowSpacing;
}

void ORVPrnTable::Row::draw(double y) {
  const double lw = m_table.lineWidth, inner = m_height - lw;
  double x = 0;
  for(ORVPrnTextBlock& block : m_cells) {
    x += lw;
    block.draw(ORVPrnTextBlock::Centre, x, y + (inner - block.getMeasuredHeight()) * 0.5,
               ORVPrnTextBlock::PageBreak::Never);
    x += block.width;
  }
  m_doc->drawHLine(true, 0, y + inner + lw / 2, m_table.totalWidth);
}

void ORVPrnTable::print(ORVPrnDoc& doc, const ORVPrnTableDef& def, const std::vector<ORVString>& cells) {
  double y = 0;
  if(def.title.length() > 0) {
    ORVPrnFont titleFont(&doc, def.titleFont, def.titleSize);
    ORVPrnTextBlock title(&doc, titleFont, def.titleWidth);
    title.append(def.title);
    title.draw(ORVPrnTextBlock::Centre, (areaWidth(doc) - def.titleWidth) * 0.5, 0);
    y = def.titleSize + title.getMeasuredHeight();
  }
  const ORVPrnFont font(&doc, def.layout.font, def.layout.fontSize);
  ORVPrnTable table(&doc, font, def.layout);
  table.drawHeader(y);
  table.drawFooter();
  y += table.headerHeight;
  const double limit = areaHeight(doc) - font.height();
  size_t position = 0;
  while(position < cells.size()) {
    Row row(&doc, font, table, cells, position, def.layout.rowSpacing, def.cellText);
    if(row.height() + y > limit) {
      table.drawColumnRules(y);
      doc.newPage();
      table.drawHeader(0);
      table.drawFooter();
      y = table.headerHeight;
    }
    row.draw(y);
    y += row.height();
  }
  table.drawColumnRules(y);
}
