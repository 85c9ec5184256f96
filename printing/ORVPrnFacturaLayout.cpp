/*
 * Draws one invoice model on the newer engine. The constructor fixes the column widths and the
 * inner page box, and draw() then runs its steps in a fixed order. Each step stores positions that
 * later steps read: the header, seller and buyer bottoms set the table top; prepareBottom measures
 * the shipping block and notes to find the footer top before any row is placed; and the frame is
 * drawn last, on the final page only. Labels go through T (translateMarkup) and are appended as
 * markup, while data always goes through appendText.
 */
#include "printing/ORVPrnFacturaLayout.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "printing/ORVPrnImage.h"
#include "printing/ORVPrnLabels.h"

#include <algorithm>

namespace {

// Points per millimetre: 72 points per inch divided by 25.4 mm per inch.
constexpr double kMm = 72.0 / 25.4;
// Column widths in points; a 0 marks a column that shares the remaining width (only the name
// column here).
constexpr double kFixedWidths[] = {10 * kMm, 0, 10 * kMm, 14 * kMm, 20 * kMm, 20 * kMm, 20 * kMm};
constexpr int kColumns = 7;

// The first n dots of the placeholder of an empty shipping field.
ORVString dots(int n) {
  ORVString text;
  text.fill('.', n);
  return text;
}

} // namespace

void ORVPrnFactura::drawInvoice(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations) {
  ORVPrnFacturaLayout(doc, model, translations).draw();
}

ORVPrnFacturaLayout::ORVPrnFacturaLayout(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations)
    : m_doc(doc), m(model), m_translations(translations), m_titleFont(&doc, "Liberation Sans", 14),
      m_nameFont(&doc, "Liberation Sans", 10), m_textFont(&doc, "Liberation Sans", 8), m_x0(2 * kMm), m_y0(2 * kMm),
      m_pw(doc.width - doc.marginLeft - doc.marginRight), m_ph(doc.height - doc.marginTop - doc.marginBottom),
      m_w(m_pw - 4 * kMm) {
  m_doc.setLineWidth(m.lineWidth);
  double fixed = 0;
  int shared = 0;
  for(double w : kFixedWidths) {
    fixed += w;
    shared += w == 0;
  }
  // Worked example: the fixed columns sum to 94 mm, about 266.5 points, so on a 540-point area the
  // name column gets 540 - 266.5 - 0.5 ≈ 273 points. max(1, …) avoids dividing by zero when no
  // column is shared.
  const double share = (m_pw - fixed - 0.5) / std::max(1, shared);
  for(double w : kFixedWidths)
    m_widths.push_back(w == 0 ? share : w);
  // The footer's left part spans the first four columns, up to the unit-price column, and the
  // signature cell takes a fifth of it.
  m_footerWidth = column(0, 4);
  m_signWidth = 0.2 * m_footerWidth;
}

void ORVPrnFacturaLayout::draw() {
  drawHeader();
  drawSeller();
  drawBuyer();
  drawTableHeader();
  drawLines();
  drawFooter();
  drawPaymentTerm();
  drawFrame();
}

ORVString ORVPrnFacturaLayout::T(const ORVString& markup) const {
  return translateMarkup(m_translations, markup);
}

double ORVPrnFacturaLayout::column(int from, int to) const {
  double sum = 0;
  for(int i = from; i < to; ++i)
    sum += m_widths[i];
  return sum;
}

ORVPrnTextBlock ORVPrnFacturaLayout::block(const ORVPrnFont& font, double width) const {
  return ORVPrnTextBlock(&m_doc, font, width);
}

void ORVPrnFacturaLayout::drawHeader() {
  // The title band is 28% of the inner width, starting at 36%, between the seller column on the
  // left and the buyer on the right.
  const double band = 0.28 * m_w;
  ORVPrnTextBlock title = block(m_titleFont, band);
  title.append("[" + T(m.title) + "]");
  const double th = title.getMeasuredHeight();
  title.draw(ORVPrnTextBlock::Centre, m_x0 + 0.36 * m_w, m_y0);

  ORVPrnTextBlock data(&m_doc, m_textFont, 0.7 * band, 3 * kMm, 0.1);
  if(m.series.length() > 0) data.append(T("{Serie}: ")).appendText(m.series).append("\n");
  data.append(T("{Număr}: ")).appendText(m.number).append("\n");
  data.append(T("{Dată}: ")).appendText(formatPrintDate(m.language, m.date));
  // The data block is 70% of the band and centred in it, so it starts 15% of the band in from the
  // band's left.
  const double x = m_x0 + 0.36 * m_w + (band - 0.7 * band) / 2;
  data.draw(ORVPrnTextBlock::Left, x, m_y0 + 1.5 * th);
  // Counted from the page top, with one inset gap below the data block.
  m_headerBottom = m_y0 + 1.5 * th + data.getMeasuredHeight() + m_y0;

  if(m.logoPng.length() > 0) {
    ORVPrnImage logo(&m_doc, m.logoPng);
    // drawImage returns the drawn height; the logo goes under the data at the same x and width,
    // and the header bottom grows by that height plus a gap.
    m_headerBottom += m_doc.drawImage(logo, false, x, m_headerBottom, 0.7 * band, 0) + m_y0;
  }
}

void ORVPrnFacturaLayout::drawSeller() {
  ORVPrnTextBlock name = block(m_nameFont, 0.36 * m_w);
  name.append("[");
  name.appendText(m.sellerName).append("]");
  name.draw(ORVPrnTextBlock::Left, m_x0, m_y0);

  ORVPrnTextBlock details = block(m_textFont, 0.36 * m_w);
  details.append(T("{CIF}: ")).appendText(m.sellerFiscalCode).append("\n");
  details.append(T("{Nr. înreg. Reg. Com}: ")).appendText(m.sellerRegCom).append("\n");
  for(const ORVPrnFactura::Detail& d : m.sellerDetails) {
    details.append(T(d.label)).appendText(d.value);
    if(d.lineBreak) details.append("\n");
  }
  const double nameHeight = name.getMeasuredHeight();
  details.draw(ORVPrnTextBlock::Left, m_x0, m_y0 + nameHeight);
  // Counted from the page top, with one inset above the name and one below the details.
  m_sellerBottom = nameHeight + details.getMeasuredHeight() + 2 * m_y0;
}

void ORVPrnFacturaLayout::appendBuyerDetails(ORVPrnTextBlock& details, const ORVPrnFactura& m,
                                             const ORVStringMap& translations) {
  // This local T shadows the member, so this static function can translate with the map it is
  // given.
  auto T = [&](const ORVString& markup) { return translateMarkup(translations, markup); };
  // A personal numeric code has 13 digits; every other code is a fiscal code.
  if(m.buyerFiscalCode.length() == 13)
    details.append(T("{CNP}: ")).appendText(m.buyerFiscalCode).append("\n");
  else if(m.buyerFiscalCode.length() > 0)
    details.append(T("{CIF}: ")).appendText(m.buyerFiscalCode).append("\n");
  // Unlike the seller's line, the buyer's trade-register line is left out when it is empty.
  if(m.buyerRegCom.length() > 0) details.append(T("{Nr. înreg. Reg. Com}: ")).appendText(m.buyerRegCom).append("\n");
  for(const ORVPrnFactura::Detail& d : m.buyerDetails) {
    details.append(T(d.label)).appendText(d.value);
    if(d.lineBreak) details.append("\n");
  }
}

void ORVPrnFacturaLayout::drawBuyer() {
  ORVPrnTextBlock name = block(m_nameFont, 0.36 * m_w);
  name.append("[" + T(m.buyerHeading.label));
  name.appendText(m.buyerHeading.value).append("]");

  ORVPrnTextBlock details = block(m_textFont, 0.36 * m_w);
  ORVPrnFacturaLayout::appendBuyerDetails(details, m, m_translations);

  // Places the block so that the wider of name and details ends exactly at the inner right edge.
  const double x = m_x0 + m_w - std::max(name.getMeasuredWidth(), details.getMeasuredWidth());
  const double nameHeight = name.getMeasuredHeight();
  name.draw(ORVPrnTextBlock::Left, x, m_y0);
  details.draw(ORVPrnTextBlock::Left, x, m_y0 + nameHeight);
  m_buyerBottom = nameHeight + details.getMeasuredHeight() + 2 * m_y0;
}

void ORVPrnFacturaLayout::drawTableHeader() {
  // The table starts below the lowest of the header, seller and buyer blocks.
  m_tableTop = std::max({m_headerBottom, m_sellerBottom, m_buyerBottom});
  // The rate note is right-aligned above the table and moves the table top below it, e.g. "1 EUR =
  // 4.9750 LEI".
  if(m.exchange.currency.length() > 0) {
    ORVPrnTextBlock rate = block(m_textFont, m_w);
    rate.append(T("{Curs valutar}: "));
    rate.appendText(m.exchange.multiplier + " " + m.exchange.currency + " = " + m.exchange.rate + " LEI");
    rate.draw(ORVPrnTextBlock::Right, m_x0, m_tableTop);
    m_tableTop = rate.lastY + m_y0;
  }

  const ORVString word = currencyLabel(m.language, m.totals.currency, 0.0);
  const ORVString titles[kColumns] = {"{Nr.^Crt.}",
                                      "{Denumirea produselor sau a serviciilor}",
                                      "{U.M.}",
                                      "{Canti-^tatea}",
                                      "{Preţul unitar^(fără TVA)}",
                                      "{Valoarea^(fără TVA)}",
                                      "{Valoarea^TVA}"};
  for(int i = 0; i < kColumns; ++i) {
    m_titles.push_back(block(m_textFont, m_widths[i]));
    ORVPrnTextBlock& title = m_titles.back();
    title.append(T(titles[i]));
    // Columns 4 to 6 hold amounts, so their titles get the currency word, which is appended
    // literally as data.
    if(i >= 4) title.append(ORVString("^- ")).appendText(word).append(" -");
    // The tallest title sets the title row's height, and each title is then centred vertically in
    // it.
    m_titleHeight = std::max(m_titleHeight, title.getMeasuredHeight());
  }
  m_titleHeight += 2 * m_y0;
  // The titles are kept in m_titles so each continued page can draw them again.
  drawColumnTitles();
}

void ORVPrnFacturaLayout::drawColumnTitles() {
  double x = 0;
  // x starts at the left edge of the area, not at the inset, and each title is centred in its own
  // column.
  for(int i = 0; i < kColumns; ++i) {
    ORVPrnTextBlock& title = m_titles[i];
    title.draw(ORVPrnTextBlock::Centre, x, m_tableTop + (m_titleHeight - title.getMeasuredHeight()) / 2,
               ORVPrnTextBlock::PageBreak::Never);
    x += m_widths[i];
  }
}

void ORVPrnFacturaLayout::prepareBottom() {
  // An empty shipping field prints as n dots, which leaves a line to write on.
  const auto orDots = [](const ORVString& value, int n) { return value.length() > 0 ? value : dots(n); };
  const ORVPrnFactura::Delegate& s = m.delegate;
  m_shipping.emplace(block(m_textFont, m_footerWidth - m_signWidth));
  ORVPrnTextBlock& c = *m_shipping;
  c.append(T("{Date privind expediţia}^")).append(T("{Numele delegatului}: ")).appendText(orDots(s.name, 80));
  c.append(T("^{Buletinul / Cartea de identitate}^{Serie} ")).appendText(orDots(s.idSeries, 10));
  c.append(T(" {nr} ")).appendText(orDots(s.idNumber, 30));
  c.append(T(" {eliberat(ă) de} ")).appendText(orDots(s.idIssuedBy, 50));
  c.append(T("^{Mijlocul de transport} ")).appendText(orDots(s.transport, 50));
  c.append(T(" {nr} ")).appendText(orDots(s.transportNumber, 20));
  c.append(T("^{Expedierea s-a efectuat în prezenţa noastră la}^{data de} "));
  c.appendText(s.date.length() > 0 ? formatPrintDate(m.language, s.date) : dots(30));
  c.append(T(" {ora} ")).appendText(orDots(s.time, 30));
  c.append(T("^{Semnăturile} ")).appendText(dots(100));
  // The footer is as tall as the shipping block plus two gaps, and it sits at the bottom of the
  // area.
  m_footerHeight = c.getMeasuredHeight() + 2 * m_y0;
  m_footerTop = m_ph - m_footerHeight;

  // The observations are as wide as the name column, the column they are drawn in.
  m_notes.emplace(block(m_textFont, m_widths[1]));
  ORVPrnTextBlock& notes = *m_notes;
  notes.appendText(m.notes);
  if(m.paymentTermDays > 0) {
    if(m.notes.length() > 0) notes.append("\n");
    // The whole template is translated first; the day count is then put in as digits, and the day
    // word is translated on its own: 1 gives "{zi}", any other count "{zile}".
    ORVString sentence =
        T("{Termen de plată: $(num_days) $(day_or_days) de la data facturării (scadenţa $(due_date))}") + ".";
    sentence.replace("$(num_days)", ORVString::formatted("%d", m.paymentTermDays));
    sentence.replace("$(day_or_days)", T(m.paymentTermDays == 1 ? "{zi}" : "{zile}"));
    // The due date is data: it goes between the markup pieces, literally.
    const ORVString due = formatPrintDate(m.language, m.dueDate);
    // Splits the sentence at each "$(due_date)" (11 characters): the text before it goes in as
    // markup and the date literally, e.g. "…(scadenţa " + date + ")." .
    int from = 0;
    for(int at = sentence.indexOf("$(due_date)"); at >= 0; at = sentence.indexOf("$(due_date)", from)) {
      notes.append(sentence.mid(from, at - from));
      notes.appendText(due);
      from = at + 11;
    }
    notes.append(sentence.mid(from));
  }
}

std::vector<ORVPrnTextBlock> ORVPrnFacturaLayout::rowCells(size_t index) const {
  const ORVModelProdus& line = m.lines[index];
  std::vector<ORVPrnTextBlock> cells;
  cells.push_back(block(m_textFont, m_widths[0]));
  // The name and unit cells lose one inset of width; the amount cells lose two, one for each side.
  cells.push_back(block(m_textFont, m_widths[1] - m_x0));
  cells.push_back(block(m_textFont, m_widths[2] - m_x0));
  for(int c = 3; c < kColumns; ++c)
    cells.push_back(block(m_textFont, m_widths[c] - 2 * m_x0));
  // Row numbers start at 1.
  cells[0].appendText(ORVString::formatted("%zu", index + 1));
  cells[1].appendText(line.den);
  // The product code follows the name in the same cell, behind a fixed label that is not
  // translated.
  if(line.sku.length() > 0) cells[1].append(ORVString("^Cod produs: ")).appendText(line.sku);
  cells[2].appendText(line.um);
  cells[3].appendText(line.qty);
  cells[4].appendText(line.pret_fara_tva);
  cells[5].appendText(line.val_fara_tva);
  cells[6].appendText(line.val_tva);
  return cells;
}

void ORVPrnFacturaLayout::drawRow(std::vector<ORVPrnTextBlock>& cells, double top) {
  const auto never = ORVPrnTextBlock::PageBreak::Never;
  cells[0].draw(ORVPrnTextBlock::Centre, 0, top, never);
  double x = m_widths[0] + m_x0;
  cells[1].draw(ORVPrnTextBlock::Left, x, top, never);
  x += m_widths[1];
  cells[2].draw(ORVPrnTextBlock::Left, x, top, never);
  // Each amount ends 2 mm left of its column's right edge.
  for(int c = 3; c < kColumns; ++c) {
    x += m_widths[c - 1];
    cells[c].draw(ORVPrnTextBlock::Right, x, top, never);
  }
}

void ORVPrnFacturaLayout::drawLines() {
  // Must run first, because the row limit below depends on the footer top and the observations'
  // height.
  prepareBottom();
  // Rows stay above the last page's observations and footer on every page alike, so the
  // last page always has room for them.
  double limit = m_footerTop;
  // Empty observations take no room above the footer.
  if(m_notes->getMeasuredHeight() > 0) limit -= m_notes->getMeasuredHeight() + m_y0;

  double top = m_tableTop + m_titleHeight + m_y0;
  for(size_t i = 0; i < m.lines.size(); ++i) {
    std::vector<ORVPrnTextBlock> cells = rowCells(i);
    double tallest = 0;
    for(ORVPrnTextBlock& cell : cells)
      tallest = std::max(tallest, cell.getMeasuredHeight());
    // A row taller than a whole page still goes alone on a page of its own.
    if(top + tallest > limit) {
      // The full page is framed here, because drawFrame frames only the last page.
      frameContinuedPage();
      m_doc.newPage();
      m_doc.setLineWidth(m.lineWidth);
      // With the table top at 0, titles sit at the page top, and drawFrame later uses this 0 on
      // the last page too.
      m_tableTop = 0;
      drawColumnTitles();
      top = m_titleHeight + m_y0;
    }
    drawRow(cells, top);
    // Only the name column sets the row's height, the other cells hold one line.
    top += cells[1].getMeasuredHeight() + m_y0;
  }
}

void ORVPrnFacturaLayout::frameContinuedPage() {
  // With no footer on a continued page, every column separator runs down to the page's bottom
  // edge.
  const double bottom = m_ph - 1;
  m_doc.rectangle(0.5, 0.5, m_pw - 1, bottom);
  m_doc.drawHLine(false, 0.5, m_tableTop, m_pw - 1);
  m_doc.drawHLine(false, 0.5, m_tableTop + m_titleHeight, m_pw - 1);
  double x = 0;
  for(int c = 0; c + 1 < kColumns; ++c) {
    x += m_widths[c];
    m_doc.drawVLine(false, x, m_tableTop, bottom - m_tableTop);
  }
  m_doc.stroke();
}

void ORVPrnFacturaLayout::drawFooter() {
  // The width of column 4, used for the "Total" and receipt-signature labels under it.
  const double col5 = m_widths[4];
  const double yF = m_footerTop + m_y0;
  ORVPrnTextBlock a = block(m_textFont, m_signWidth);
  a.append(T("{Semnătura şi ştampila^furnizorului}"));
  a.draw(ORVPrnTextBlock::Left, m_x0, yF);
  if(m.issuedBy.length() > 0) {
    ORVPrnTextBlock b = block(m_textFont, m_signWidth);
    b.append(T("{Emis de}:^")).appendText(m.issuedBy);
    // "Emis de" is aligned to the bottom of the signature cell.
    b.draw(ORVPrnTextBlock::Left, m_x0, m_footerTop + m_footerHeight - m_y0 - b.getMeasuredHeight());
  }
  m_shipping->draw(ORVPrnTextBlock::Left, 2 * m_x0 + m_signWidth, yF);

  ORVPrnTextBlock d = block(m_textFont, col5);
  d.append(T("{Total}"));
  d.draw(ORVPrnTextBlock::Left, m_x0 + m_footerWidth, yF);
  // Each amount is 20 mm wide, one column; with a RON equivalent the block has two lines, e.g.
  // "100.00 EUR" over "497.50 LEI".
  const auto amount = [&](const ORVString& value, const ORVString& ron) {
    ORVPrnTextBlock e = block(m_textFont, 20 * kMm);
    e.appendText(value);
    if(ron.length() > 0) e.appendText(" " + m.totals.currency + "\n" + ron + " LEI");
    return e;
  };
  ORVPrnTextBlock e = amount(m.totals.value, m.totals.valueRon);
  ORVPrnTextBlock f = amount(m.totals.vat, m.totals.vatRon);
  // The value ends 2 mm inside column 5, and the VAT likewise inside column 6.
  e.draw(ORVPrnTextBlock::Right, m_footerWidth + col5 - m_x0, yF);
  f.draw(ORVPrnTextBlock::Right, m_footerWidth + col5 + 20 * kMm - m_x0, yF);
  // Measured from the value block alone.
  m_totalsBottom = m_footerTop + e.getMeasuredHeight() + 2 * m_y0;

  ORVPrnTextBlock g = block(m_textFont, col5);
  g.append(T("{Semnătura^de^primire}"));
  g.draw(ORVPrnTextBlock::Left, m_x0 + m_footerWidth, m_totalsBottom + m_y0);
  ORVPrnTextBlock h = block(m_textFont, 40 * kMm);
  h.append(T("{Total de plată}"));
  h.draw(ORVPrnTextBlock::Left, m_x0 + m_footerWidth + col5, m_totalsBottom + m_y0);

  ORVPrnTextBlock i = block(m_titleFont, 40 * kMm);
  i.append("[");
  i.appendText(m.totals.total).append("] ");
  i.appendText(currencyLabel(m.language, m.totals.currency, m.totals.total.toDouble()));
  const double boxX = m_footerWidth + col5;
  // The total to pay is centred in the 40 mm box over columns 5 and 6, halfway between the totals
  // bottom and the page bottom.
  i.draw(ORVPrnTextBlock::Centre, boxX, m_totalsBottom + (m_ph - m_totalsBottom - i.getMeasuredHeight()) / 2);
  if(m.totals.totalRon.length() > 0) {
    ORVPrnTextBlock j = block(m_textFont, 40 * kMm);
    j.appendText(m.totals.totalRon + " LEI");
    // The RON total starts where the total's text ended.
    j.draw(ORVPrnTextBlock::Centre, boxX, i.lastY);
  }
}

void ORVPrnFacturaLayout::drawPaymentTerm() {
  // Ends one gap above the footer, inside the room drawLines kept free for it.
  m_notes->draw(ORVPrnTextBlock::Left, m_widths[0] + m_x0, m_footerTop - m_notes->getMeasuredHeight() - m_y0);
}

void ORVPrnFacturaLayout::drawFrame() {
  m_doc.setLineWidth(m.lineWidth);
  const double fw = m_footerWidth;
  const double col5 = m_widths[4];
  m_doc.rectangle(0.5, 0.5, m_pw - 1, m_ph - 1);
  // Horizontal rules: the table top, the bottom of the titles and the footer top.
  for(double y : {m_tableTop, m_tableTop + m_titleHeight, m_footerTop})
    m_doc.drawHLine(false, 0.5, y, m_pw - 1);
  // The first three column separators stop at the footer; the two that bound the "Total" column
  // run down to the page bottom.
  for(int c = 1; c <= 3; ++c)
    m_doc.drawVLine(false, column(0, c), m_tableTop, m_footerTop - m_tableTop);
  m_doc.drawVLine(false, fw, m_tableTop, m_ph - 1 - m_tableTop);
  m_doc.drawVLine(false, fw + col5, m_tableTop, m_ph - 1 - m_tableTop);
  // The separator between the value and VAT amounts stops at the totals bottom, where the rule
  // drawn below closes the amount cells.
  m_doc.drawVLine(false, fw + col5 + m_widths[5], m_tableTop, m_totalsBottom - m_tableTop);
  // Splits the footer into the signature cell and the shipping block.
  m_doc.drawVLine(false, m_x0 + m_signWidth, m_footerTop, m_footerHeight);
  m_doc.drawHLine(false, fw, m_totalsBottom, m_pw - fw - 1);
  m_doc.stroke();
}
