/*
 * Lays out and draws an e-invoice on the newer engine. draw() first settles the VAT mode and draws
 * the header, seller and buyer bands, then measures the table's columns, rows and footer before
 * any of the table is drawn. That order matters: column widths grow with every row's cells, the
 * Name column takes what the other columns leave, and the footer height decides where rows must
 * stop on the last page. drawRows places rows page by page; breakPage frames the finished page,
 * opens a new one and repeats the column titles. Notes, footer and the final frame go on the last
 * page only.
 */
#include "printing/ORVPrnEFacturaLayout.h"

#include "core/ORVDecimal.h"
#include "core/platform/ORVPlatform.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "printing/ORVPrnFacturaLayout.h"
#include "printing/ORVPrnImage.h"
#include "printing/ORVPrnLabels.h"

#include <algorithm>

namespace {

// 72 units per inch over 25.4 mm per inch, so one millimetre is about 2.835 units and 2 * kMm is
// the 2 mm inset.
constexpr double kMm = 72.0 / 25.4;
// Below this the Name column would print a few letters a line: the other columns give way.
constexpr double kMinNameWidth = 40 * kMm;
// Indices into m_columns and Row::texts in left-to-right order, so sum(0, c) is the left edge of
// column c and sum(0, kColumns) is the table's width.
enum { Nr, Name, Um, Qty, Price, Value, Rate, VatValue };

const char *const kExemption = "Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE";

// At least one digit and at most one dot, nothing else: "19", "9.5" and ".5" pass, while "", ".",
// "1.2.3", "19%" and "-5" fail.
bool isPlainNumber(const ORVString& text) {
  int dots = 0, digits = 0;
  for(int i = 0; i < text.length(); ++i) {
    const char c = text.text()[i];
    if(c == '.')
      ++dots;
    else if(c >= '0' && c <= '9')
      ++digits;
    else
      return false;
  }
  return digits > 0 && dots <= 1;
}

// A run of n dots, used as the blank to fill in on the shipping form.
ORVString dots(int n) {
  ORVString text;
  text.fill('.', n);
  return text;
}

// The text of a print label as it shows, without the engine's markup characters.
ORVString shown(ORVString text) {
  // measureColumns measures this stripped text, so markup characters never widen a title column.
  text.removeChars("[]{}");
  return text;
}

} // namespace

ORVString formatVatRate(const ORVString& rate, bool percent) {
  ORVString text = rate;
  text.trim();
  // Text that is not a plain number, such as "K" or an empty rate, comes back trimmed with no "%"
  // added.
  if(!isPlainNumber(text)) return text;
  ORVDecimal value(text);
  value.round(2);
  return value.toString(2, true) + (percent ? "%" : "");
}

void ORVPrnFactura::drawEFactura(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations) {
  // The layout is a temporary: it draws and is destroyed within this statement, so the references
  // it holds only need to outlive the call.
  ORVPrnEFacturaLayout(doc, model, translations).draw();
}

// The printable sizes are the page minus its margins, and m_w leaves a 2 mm inset on each side for
// the header bands.
ORVPrnEFacturaLayout::ORVPrnEFacturaLayout(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations)
    : m_doc(doc), m(model), m_translations(translations), m_titleFont(&doc, ORVPlatform::defaultFontFace(), 14),
      m_nameFont(&doc, ORVPlatform::defaultFontFace(), 10), m_textFont(&doc, ORVPlatform::defaultFontFace(), 8),
      m_x0(2 * kMm), m_y0(2 * kMm), m_pw(doc.width - doc.marginLeft - doc.marginRight),
      m_ph(doc.height - doc.marginTop - doc.marginBottom), m_w(m_pw - 4 * kMm) {
  m_doc.setLineWidth(m.lineWidth);
  // An empty language counts as Romanian. A RON invoice then shows "LEI" after its amounts, while
  // other languages keep the currency code.
  const bool romanian = m.language.length() == 0 || m.language == "ro";
  m_currencyWord = m.totals.currency == "RON" && romanian ? ORVString("LEI") : m.totals.currency;
}

ORVString ORVPrnEFacturaLayout::T(const ORVString& markup) const {
  return translateMarkup(m_translations, markup);
}

ORVPrnTextBlock ORVPrnEFacturaLayout::block(const ORVPrnFont& font, double width) const {
  return ORVPrnTextBlock(&m_doc, font, width);
}

// Adds the widths of columns from through to - 1. Hidden columns have width 0 and add nothing, so
// they take no room in the table.
double ORVPrnEFacturaLayout::sum(int from, int to) const {
  double total = 0;
  for(int c = from; c < to; ++c)
    total += m_columns[c].width;
  return total;
}

// The bands come first because m_tableTop needs their bottoms. All table measuring comes before
// drawColumnTitles, which places titles with the final widths, and before drawRows, which needs
// the footer height.
void ORVPrnEFacturaLayout::draw() {
  measureVat();
  drawHeader();
  drawSeller();
  drawBuyer();
  // The table starts one inset below the tallest of the three bands.
  m_tableTop = std::max({m_headerBottom, m_sellerBottom, m_buyerBottom}) + m_y0;
  measureColumns();
  measureRows();
  measureFooter();
  drawColumnTitles();
  drawRows();
  drawNotes();
  drawFooter();
  frameLastPage();
}

void ORVPrnEFacturaLayout::measureVat() {
  // A seller without a Romanian VAT code (a foreign one) that charges VAT still shows it.
  const ORVDecimal vat(m.totals.vat);
  // Without this, m_singleRate stays false and m_rateText stays empty, and measureColumns leaves
  // both VAT columns untitled, so they get width 0.
  m_vatPayer = m.sellerFiscalCode.startsWith("RO") || (vat.valid && !(vat == ORVDecimal(0.0)));
  if(!m_vatPayer) return;
  m_singleRate = true;
  // The first line's formatted rate is the candidate; any line with a different rate marks the
  // rates as mixed. With no lines, the rate stays empty and nothing prints in the seller block.
  if(!m.lines.empty()) m_rateText = formatVatRate(m.lines.front().cota_tva, true);
  for(const ORVModelProdus& line : m.lines) {
    if(formatVatRate(line.cota_tva, true) != m_rateText) {
      m_singleRate = false;
      m_rateText.clear();
      return;
    }
  }
  // "K" becomes the exemption sentence with no caption. A text containing "%" gets "Cota TVA", and
  // any other non-empty text gets "Regim TVA".
  if(m_rateText == "K")
    m_rateText = kExemption;
  else if(m_rateText.length() > 0)
    m_rateCaption = m_rateText.indexOf('%') >= 0 ? "Cota TVA" : "Regim TVA";
}

void ORVPrnEFacturaLayout::drawHeader() {
  // Title, subtitle and upload index are centred on a line at 36% of the usable width, in a band
  // 28% of that width wide.
  const double band = 0.28 * m_w;
  const double centre = m_x0 + 0.36 * m_w;
  ORVPrnTextBlock title = block(m_titleFont, band);
  title.append("[" + T(m.title) + "]");
  const double th = title.getMeasuredHeight();
  title.draw(ORVPrnTextBlock::Centre, centre, m_y0);
  double acc = th;
  if(m.subtitle.label.length() > 0 || m.subtitle.value.length() > 0) {
    ORVPrnTextBlock subtitle = block(m_textFont, band);
    subtitle.append(T(m.subtitle.label)).appendText(m.subtitle.value);
    subtitle.draw(ORVPrnTextBlock::Centre, centre, m_y0 + th);
    acc += subtitle.getMeasuredHeight();
  }
  // The upload block starts half a title line below the title and subtitle.
  double y2 = 0.5 * th + acc;
  if(m.uploadIndex.length() > 0) {
    ORVPrnTextBlock upload = block(m_textFont, band);
    upload.append("\n" + T("{Index de încărcare}:\n"));
    upload.appendText(m.uploadIndex + "\n" + formatPrintDate(m.language, m.uploadDate) + " " + m.uploadTime);
    upload.draw(ORVPrnTextBlock::Centre, centre, m_y0 + y2);
    // y2 moves past the upload block plus one inset, so the series, number and date block follows
    // it.
    y2 += upload.getMeasuredHeight() + m_y0;
  }
  // The data block is 70% of the band wide and drawn left-aligned, starting 15% of the band to the
  // right of the centre line.
  ORVPrnTextBlock data(&m_doc, m_textFont, 0.7 * band, 3 * kMm, 0.1);
  if(m.series.length() > 0) data.append(T("{Serie}: ")).appendText(m.series).append("\n");
  data.append(T("{Număr}: ")).appendText(m.number).append("\n");
  data.append(T("{Dată}: ")).appendText(formatPrintDate(m.language, m.date));
  const double x = centre + 0.15 * band;
  data.draw(ORVPrnTextBlock::Left, x, m_y0 + y2);
  // Like the seller and buyer bottoms, this is measured from m_y0 and includes two insets, so
  // draw() can compare the three.
  m_headerBottom = y2 + data.getMeasuredHeight() + 2 * m_y0;
  if(m.logoPng.length() > 0) {
    ORVPrnImage logo(&m_doc, m.logoPng);
    // The logo goes under the data block at 70% of the band's width. What drawImage returns, plus
    // one inset, extends the header bottom.
    m_headerBottom += m_doc.drawImage(logo, false, x, m_headerBottom, 0.7 * band, 0) + m_y0;
  }
}

void ORVPrnEFacturaLayout::drawSeller() {
  // The name is wrapped in the engine's bracket markup, as the title is; the name itself is
  // appended as text.
  ORVPrnTextBlock name = block(m_nameFont, 0.36 * m_w);
  name.append("[");
  name.appendText(m.sellerName).append("]");
  name.draw(ORVPrnTextBlock::Left, m_x0, m_y0);

  ORVPrnTextBlock details = block(m_textFont, 0.36 * m_w);
  if(m.sellerFiscalCode.length() > 0) details.append(T("{CIF}: ")).appendText(m.sellerFiscalCode).append("\n");
  if(m.sellerRegCom.length() > 0) details.append(T("{Nr. înreg. Reg. Com}: ")).appendText(m.sellerRegCom).append("\n");
  // The details end without their last line break: the rate follows after one empty line.
  for(size_t i = 0; i < m.sellerDetails.size(); ++i) {
    const ORVPrnFactura::Detail& d = m.sellerDetails[i];
    details.append(T(d.label)).appendText(d.value);
    // A detail without lineBreak runs on into the next detail on the same line.
    if(d.lineBreak && i + 1 < m.sellerDetails.size()) details.append("\n");
  }
  if(m_rateText.length() > 0) {
    // One empty line separates the rate from the details above it.
    details.append("\n\n");
    if(m_rateCaption.length() > 0) details.append(T("{" + m_rateCaption + "}: "));
    details.appendText(m_rateText);
  }
  // The details start 40% of a name-font line below the name.
  const double lead = m_nameFont.height() * 0.4;
  const double nameHeight = name.getMeasuredHeight();
  details.draw(ORVPrnTextBlock::Left, m_x0, m_y0 + nameHeight + lead);
  m_sellerBottom = nameHeight + lead + details.getMeasuredHeight() + 2 * m_y0;
}

void ORVPrnEFacturaLayout::drawBuyer() {
  ORVPrnTextBlock name = block(m_nameFont, 0.36 * m_w);
  name.append(T("{Cumpărător}: ") + "[");
  name.appendText(m.buyerHeading.value).append("]");

  ORVPrnTextBlock details = block(m_textFont, 0.36 * m_w);
  ORVPrnFacturaLayout::appendBuyerDetails(details, m, m_translations);
  // The buyer block is right-aligned as a whole: it starts so that its wider part, the name or the
  // details, ends exactly at the right edge of the usable width.
  const double x = m_x0 + m_w - std::max(name.getMeasuredWidth(), details.getMeasuredWidth());
  const double lead = m_nameFont.height() * 0.4;
  const double nameHeight = name.getMeasuredHeight();
  name.draw(ORVPrnTextBlock::Left, x, m_y0);
  details.draw(ORVPrnTextBlock::Left, x, m_y0 + nameHeight + lead);
  m_buyerBottom = nameHeight + lead + details.getMeasuredHeight() + 2 * m_y0;
}

void ORVPrnEFacturaLayout::measureColumns() {
  // Titles that take the currency add a last line of the form "- word -". The word is kept apart
  // so that drawColumnTitles appends it as text rather than as markup.
  const auto set = [&](int c, const char *zTitle, bool word) {
    m_columns[c].markup = T(zTitle);
    if(word) {
      m_columns[c].markup.append("^- ");
      m_columns[c].word = m_currencyWord;
      m_columns[c].after = " -";
    }
  };
  set(Nr, "{Nr.^Crt.}", false);
  set(Name, "{Denumirea produselor sau a serviciilor}", false);
  set(Um, "{U.M.}", false);
  set(Qty, "{Canti-^tatea}", false);
  if(m_vatPayer) {
    set(Price, "{Preţul unitar^(fără TVA)}", true);
    set(Value, "{Valoarea^(fără TVA)}", true);
    // The Rate column gets a title only when rates are mixed. A single rate prints in the seller
    // block instead, and the untitled column keeps width 0.
    if(!m_singleRate) m_columns[Rate].markup = T("{Cota^TVA}^- % -");
    set(VatValue, "{Valoarea^TVA}", true);
  }
  else {
    set(Price, "{Preţul unitar}", true);
    set(Value, "{Valoarea}", true);
  }
  // A title's width is its widest "^"-separated line plus two insets, and its height is its line
  // count times the font height. For example, "Nr.^Crt." is two lines high.
  double tallest = 0;
  for(Column& col : m_columns) {
    const ORVString text = shown(col.markup) + col.word + shown(col.after);
    // Untitled columns (the unused VAT columns) keep width 0 and vanish from the table.
    if(text.length() == 0) continue;
    double widest = 0;
    int pieces = 0;
    for(const ORVString& piece : text.split('^')) {
      widest = std::max(widest, m_textFont.textWidth(piece));
      ++pieces;
    }
    col.width = widest + 2 * m_x0;
    col.height = pieces * m_textFont.height();
    tallest = std::max(tallest, col.height);
  }
  m_headerRowHeight = 2 * m_x0 + tallest;
}

void ORVPrnEFacturaLayout::measureRows() {
  const auto cellText = [](const ORVString& value) { return value.toAscii(ORVString::Romanian::Keep); };
  for(size_t i = 0; i < m.lines.size(); ++i) {
    const ORVModelProdus& line = m.lines[i];
    Row row;
    // Rows are numbered from 1.
    row.texts[Nr] = ORVString::formatted("%zu", i + 1);
    row.texts[Name] = cellText(line.den);
    row.texts[Um] = cellText(line.um);
    row.texts[Qty] = cellText(line.qty);
    row.texts[Price] = cellText(line.pret_fara_tva);
    row.texts[Value] = cellText(line.val_fara_tva);
    if(m_vatPayer) {
      if(!m_singleRate) row.texts[Rate] = cellText(formatVatRate(line.cota_tva, false));
      row.texts[VatValue] = cellText(line.val_tva);
    }
    // Every column but Name widens to its widest cell plus two insets; the Name width is set after
    // the loop from the room left over.
    for(int c = 0; c < kColumns; ++c) {
      if(c == Name || row.texts[c].length() == 0) continue;
      m_columns[c].width = std::max(m_columns[c].width, m_textFont.textWidth(row.texts[c]) + 2 * m_x0);
    }
    m_rows.push_back(std::move(row));
  }
  const double others = sum(0, kColumns) - m_columns[Name].width;
  // Example: printable width 500 with the other columns needing 480 would leave Name 20, under
  // about 113.4. The others then scale by (500 − 113.4) / 480 ≈ 0.805 and Name gets 113.4. The
  // others > 0 test keeps the division away from zero.
  if(m_pw - others < kMinNameWidth && others > 0) {
    const double factor = (m_pw - kMinNameWidth) / others;
    for(int c = 0; c < kColumns; ++c)
      if(c != Name) m_columns[c].width *= factor;
    m_columns[Name].width = kMinNameWidth;
  }
  else
    m_columns[Name].width = m_pw - others;
  // Row heights are measured only once the widths are final, since narrower cells wrap onto more
  // lines. Empty cells do not count.
  for(Row& row : m_rows) {
    for(int c = 0; c < kColumns; ++c)
      if(row.texts[c].length() > 0) row.height = std::max(row.height, cell(row, c).getMeasuredHeight());
  }
}

void ORVPrnEFacturaLayout::measureFooter() {
  // s is the width of Nr through Qty, the footer part left of the totals. The issued-by block
  // takes 30% of it and the shipping form the rest.
  const double s = sum(0, Price);
  if(m.notes.length() > 0) {
    // The notes wrap to the Name column's width and are laid out now so that drawNotes knows their
    // height.
    m_notes.emplace(block(m_textFont, m_columns[Name].width - 2 * m_x0));
    m_notes->appendText(m.notes);
    m_notes->layout();
  }
  m_issuedWidth = 0.3 * s;
  if(m.issuedBy.length() > 0) {
    ORVPrnTextBlock issued = block(m_textFont, m_issuedWidth);
    issued.append(T("{Emis de}: ")).appendText(m.issuedBy);
    m_issuedHeight = issued.getMeasuredHeight();
  }

  m_shippingWidth = s - m_issuedWidth;
  const ORVPrnFactura::Delegate& d = m.delegate;
  const auto orDots = [](const ORVString& value, int n) { return value.length() > 0 ? value : dots(n); };
  const ORVString date = formatPrintDate(m.language, d.date);
  const ORVString lines[] = {"Date privind expediţia",
                             "Numele delegatului: " + orDots(d.name, 10),
                             "Buletinul / Cartea de identitate",
                             "Serie: " + orDots(d.idSeries, 10) + " nr: " + orDots(d.idNumber, 20) +
                                 " eliberat(ă) de: " + orDots(d.idIssuedBy, 10),
                             "Mijlocul de transport: " + orDots(d.transport, 30) +
                                 " nr: " + orDots(d.transportNumber, 10),
                             "Expedierea s-a efectuat în prezenţa noastră",
                             "la data de: " + orDots(date, 30) + " ora: " + orDots(d.time, 10),
                             "Semnăturile " + dots(10)};
  m_shipping.clear();
  const double room = m_shippingWidth - 2 * m_x0;
  // A line ending in "." ends in a blank to fill in. Dots are added while the line plus two more
  // dots still fits, at most 100 times, so the blank reaches nearly to the block's right edge.
  for(ORVString line : lines) {
    if(line.endsWith(".")) {
      for(int i = 0; i < 100 && m_textFont.textWidth(line + "..") < room; ++i)
        line.append('.');
    }
    m_shipping.append(line).append('\n');
  }
  ORVPrnTextBlock shipping = block(m_textFont, m_shippingWidth);
  shipping.appendText(m_shipping);
  m_shippingHeight = shipping.getMeasuredHeight() + 2 * m_y0;
  // drawRows and drawNotes keep everything above this height from the page bottom.
  m_footerHeight = std::max(m_shippingHeight, m_issuedHeight);

  // The totals row holds "Total" in Price, the value total in Value, and the VAT total across Rate
  // and VatValue. Its height fixes where frameLastPage ends the rule left of Rate.
  ORVPrnTextBlock total = block(m_textFont, m_columns[Price].width);
  total.append(T("{Total}"));
  m_totalCellHeight = total.getMeasuredHeight() + 2 * m_y0;
  ORVPrnTextBlock value = block(m_textFont, m_columns[Value].width);
  value.appendText(m.totals.value);
  ORVPrnTextBlock vat = block(m_textFont, m_columns[Rate].width + m_columns[VatValue].width);
  vat.appendText(m.totals.vat);
  m_totalsRowHeight = std::max({m_totalCellHeight, value.getMeasuredHeight(), vat.getMeasuredHeight()});
}

void ORVPrnEFacturaLayout::drawColumnTitles() {
  // x is the running left edge; hidden columns draw nothing and add no width.
  double x = 0;
  for(const Column& col : m_columns) {
    if(col.width > 0) {
      ORVPrnTextBlock title = block(m_textFont, col.width);
      title.append(col.markup);
      if(col.word.length() > 0) title.appendText(col.word).append(col.after);
      // Each title is centred vertically in the header row by its own height. Page breaking is
      // left to drawRows.
      title.draw(ORVPrnTextBlock::Centre, x, m_tableTop + (m_headerRowHeight - col.height) / 2,
                 ORVPrnTextBlock::PageBreak::Never);
    }
    x += col.width;
  }
}

ORVPrnTextBlock ORVPrnEFacturaLayout::cell(const Row& row, int c) const {
  // The fraction of the width is dropped, matching the whole-number left edges used in drawRows.
  // Name and the amount columns lose one more inset for padding.
  const double width = static_cast<int>(m_columns[c].width);
  const bool narrower = c == Name || c == Qty || c == Price || c == Value || c == VatValue;
  ORVPrnTextBlock block = this->block(m_textFont, narrower ? width - m_x0 : width);
  // "^" in a line's name is the line break of its parts (code, description, properties);
  // everything else of the name prints as written.
  const std::vector<ORVString> parts = row.texts[c].split('^');
  for(size_t i = 0; i < parts.size(); ++i) {
    if(i > 0) block.append("^");
    block.appendText(parts[i]);
  }
  return block;
}

void ORVPrnEFacturaLayout::drawRows() {
  // rest is the height of all rows not yet drawn, each followed by a one-inset gap.
  const double footerTop = m_ph - m_footerHeight;
  const double pageLimit = m_ph - 3 * m_y0;
  double top = m_tableTop + m_y0 + m_headerRowHeight;
  double rest = 0;
  for(const Row& row : m_rows)
    rest += row.height + m_x0;
  bool fresh = true;
  for(const Row& row : m_rows) {
    const double h = row.height;
    // The rows left reach past the footer: when they would all fit on this page it is the
    // last page, so each row must stay above the footer; otherwise above the page limit.
    const double restBottom = top + rest - m_x0;
    const double limit = restBottom <= pageLimit ? footerTop : pageLimit;
    // Example: footerTop 700, pageLimit 790, top 650, row height 60. If the rows left end at 900,
    // the limit is 790 and the row fits. If they end at 760, the limit is 700 and the row moves to
    // a new page. A page's first row never moves.
    const bool fits = restBottom <= footerTop || top + h <= limit;
    if(!fits && !fresh) {
      breakPage();
      // On a continued page, rows start under the titles that breakPage placed one inset from the
      // top.
      top = 2 * m_y0 + m_headerRowHeight;
    }
    double x = 0;
    for(int c = 0; c < kColumns; ++c) {
      // Left edges are cut to whole numbers, like the widths in cell().
      const double left = static_cast<int>(x);
      x += m_columns[c].width;
      if(row.texts[c].length() == 0) continue;
      ORVPrnTextBlock text = cell(row, c);
      const auto never = ORVPrnTextBlock::PageBreak::Never;
      // Number, unit and rate cells are centred; the name sits left after one inset; amounts are
      // right-aligned.
      if(c == Nr || c == Um || c == Rate)
        text.draw(ORVPrnTextBlock::Centre, left, top, never);
      else if(c == Name)
        text.draw(ORVPrnTextBlock::Left, left + m_x0, top, never);
      else
        text.draw(ORVPrnTextBlock::Right, left, top, never);
    }
    top += h + m_x0;
    rest -= h + m_x0;
    fresh = false;
  }
  m_linesBottom = top;
  // A row taller than the room above the footer still went on its page: the footer follows.
  if(!m_rows.empty() && m_linesBottom - m_x0 > footerTop) {
    breakPage();
    // Notes and footer then start on an empty table page.
    m_linesBottom = 2 * m_y0 + m_headerRowHeight;
  }
}

void ORVPrnEFacturaLayout::breakPage() {
  // The finished page is framed before the new one starts. The new page then gets the model's line
  // width and the column titles at its top, since continued pages have no bands.
  frameContinuedPage();
  m_doc.newPage();
  m_doc.setLineWidth(m.lineWidth);
  m_tableTop = m_y0;
  m_headerBottom = m_sellerBottom = m_buyerBottom = 0;
  drawColumnTitles();
}

void ORVPrnEFacturaLayout::drawNotes() {
  if(!m_notes) return;
  // Notes sit just above the footer, one inset clear of it. If the rows reach within two insets of
  // that spot, the notes go under the titles of a new page.
  const double limit = m_ph - m_footerHeight - m_notes->measuredHeight - m_y0;
  double y = limit;
  if(m_linesBottom + 2 * m_y0 > limit) {
    breakPage();
    y = 2 * m_y0 + m_headerRowHeight;
  }
  // Indenting past the Nr column lines the notes up with the Name column.
  m_notes->draw(ORVPrnTextBlock::Left, m_columns[Nr].width + m_x0, y);
}

void ORVPrnEFacturaLayout::drawFooter() {
  const double s = sum(0, Price);
  const double footerTop = m_ph - m_footerHeight;
  const double yF = footerTop + m_y0;
  if(m.issuedBy.length() > 0) {
    ORVPrnTextBlock issued = block(m_textFont, m_issuedWidth);
    issued.append(T("{Emis de}: ")).appendText(m.issuedBy);
    issued.draw(ORVPrnTextBlock::Left, m_x0, yF);
  }
  ORVPrnTextBlock shipping = block(m_textFont, m_shippingWidth);
  shipping.appendText(m_shipping);
  shipping.draw(ORVPrnTextBlock::Left, m_issuedWidth + m_x0, yF);

  const double price = m_columns[Price].width;
  const double value = m_columns[Value].width;
  const double vat = m_columns[Rate].width + m_columns[VatValue].width;
  // The grand-total box spans Value plus the VAT columns for VAT payers, and Price plus Value
  // otherwise.
  const double boxWidth = m_vatPayer ? value + vat : price + value;
  ORVPrnTextBlock grand = block(m_titleFont, boxWidth);
  grand.append("[");
  grand.appendText(m.totals.total + " " + m_currencyWord).append("]");
  ORVPrnTextBlock toPay = block(m_textFont, boxWidth);
  toPay.append(T("{Total de plată}"));
  // VAT payers get the Total row with the value and VAT totals, and below it the receipt-signature
  // label and "Total de plată" over the grand total. Non-payers get only the label and the grand
  // total, right of s.
  if(m_vatPayer) {
    ORVPrnTextBlock total = block(m_textFont, price);
    total.append(T("{Total}"));
    total.draw(ORVPrnTextBlock::Left, s + m_x0, yF);
    ORVPrnTextBlock sign = block(m_textFont, price - 2 * m_x0);
    sign.append(T("{Semnătura de primire}"));
    sign.draw(ORVPrnTextBlock::Left, s + m_x0, yF + m_totalCellHeight);
    ORVPrnTextBlock totalValue = block(m_textFont, value - 2 * m_x0);
    totalValue.appendText(m.totals.value);
    totalValue.draw(ORVPrnTextBlock::Right, s + m_x0 + price, yF);
    ORVPrnTextBlock totalVat = block(m_textFont, vat - 2 * m_x0);
    totalVat.appendText(m.totals.vat);
    totalVat.draw(ORVPrnTextBlock::Right, s + m_x0 + price + value, yF);
    toPay.draw(ORVPrnTextBlock::Left, s + price + m_x0, yF + m_totalCellHeight);
    // The grand total is centred vertically in the footer space below the totals row.
    const double y =
        yF + m_totalCellHeight + ((m_footerHeight - m_totalsRowHeight) - grand.getMeasuredHeight()) / 2 - m_y0;
    grand.draw(ORVPrnTextBlock::Centre, s + price, y);
  }
  else {
    toPay.draw(ORVPrnTextBlock::Left, s + m_x0, yF);
    grand.draw(ORVPrnTextBlock::Centre, s, yF + (m_footerHeight - grand.getMeasuredHeight()) / 2 - m_y0);
  }
}

void ORVPrnEFacturaLayout::frameLastPage() {
  const double s = sum(0, Price);
  const double footerTop = m_ph - m_footerHeight;
  const double top = m_tableTop;
  m_doc.setLineWidth(m.lineWidth);
  // Horizontal rules go at the table top, under the titles, at the footer top and at the page
  // bottom.
  for(double y : {top, top + m_headerRowHeight, footerTop, m_ph})
    m_doc.drawHLine(false, 0, y, m_pw);
  // Shifting the left rule by half the line width keeps its whole stroke inside the printable
  // area.
  m_doc.drawVLine(false, m_doc.lineWidth() / 2, top, m_ph - top);
  // The rules left of Name through Price stop at the footer.
  for(int c = Name; c <= Price; ++c)
    m_doc.drawVLine(false, sum(0, c), top, footerTop - top);
  const double afterPrice = sum(0, Value);
  // For VAT payers, the rule left of Value runs to the page bottom and bounds the grand-total box.
  m_doc.drawVLine(false, afterPrice, top, (m_vatPayer ? m_ph : footerTop) - top);
  // The rule left of Rate ends under the totals row, separating the value total from the VAT
  // total.
  m_doc.drawVLine(false, sum(0, Rate), top, footerTop + m_totalsRowHeight - top);
  if(m_columns[Rate].width > 0) m_doc.drawVLine(false, sum(0, VatValue), top, footerTop - top);
  m_doc.drawVLine(false, m_pw, top, m_ph - top);
  // These rules at 0.3·s and s split the footer into the issued-by block, the shipping form and
  // the totals, matching the widths from measureFooter.
  m_doc.drawVLine(false, 0.3 * s, footerTop, m_ph - footerTop);
  m_doc.drawVLine(false, s, footerTop, m_ph - footerTop);
  // Only a VAT payer's totals part gets the rule under the "Total" cell.
  if(m_vatPayer) m_doc.drawHLine(false, s, footerTop + m_totalCellHeight, m_pw - s);
  m_doc.stroke();
}

void ORVPrnEFacturaLayout::frameContinuedPage() {
  const double top = m_tableTop;
  for(double y : {top, top + m_headerRowHeight, m_ph})
    m_doc.drawHLine(false, 0, y, m_pw);
  m_doc.drawVLine(false, m_doc.lineWidth() / 2, top, m_ph - top);
  // Continued pages get full-height rules at every column edge, with c == kColumns giving the
  // right edge. VatValue's rule is skipped when Rate has width 0, because it would fall exactly on
  // Rate's rule.
  for(int c = Name; c <= kColumns; ++c) {
    if(c == VatValue && m_columns[Rate].width == 0) continue;
    m_doc.drawVLine(false, sum(0, c), top, m_ph - top);
  }
  m_doc.stroke();
}
