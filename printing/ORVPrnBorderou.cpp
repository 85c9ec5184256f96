// The list-report renderer. Every text of the report (title, filter, cells) is drawn as
// it is: none goes through a format, so a "%" in a buyer's name prints unchanged.

#include "printing/ORVPrnBorderou.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelPrestator.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnSetup.h"

#include <algorithm>
#include <ctime>
#include <vector>

namespace {

// Indexed by the job's fontFamily after clamping to 0–2; it must stay in the order of the dialog's
// "Arial\nCourier\nTimes" combo.
const char *const kFamilies[] = {"Arial", "Courier New", "Times New Roman"};
// Row padding in mm, indexed by the job's clamped lineSpacing.
const double kSpacing[] = {0.2, 0.7, 1.4};
// Per size index: heading, total line, text (Arial or Times), text (Courier New).
const double kSizes[3][4] = {{4, 2.75, 2.5, 2.0}, {5, 3.2, 2.75, 2.5}, {6, 4.5, 3.75, 3.5}};
// Rows stop this far above the page's bottom edge, leaving room for the totals.
const double kBottomReserve = 40;

// Made by the setup step of printBorderou on the document and read by the Renderer when it draws.
struct Fonts {
  ORVPrnFont_old *heading = nullptr;
  ORVPrnFont_old *total = nullptr;
  ORVPrnFont_old *text = nullptr;
};

// One laid-out column: `x` is measured from the left margin, and `sum` collects the column's
// amounts for the totals row.
struct Column {
  const ORVBorderouColumn *def;
  double x;
  double width;
  double sum = 0;
};

/// Draws one report on an open document; the state runs across its pages.
class Renderer {
public:
  // lineSpacing is clamped before indexing, so a stored 5 gives index 2, or 1.4 mm, and a negative
  // value gives 0.2 mm.
  Renderer(const ORVBorderouJob& job, ORVPrnDoc_old& doc, const Fonts& fonts)
      : m_job(job), m_doc(doc), m_fonts(fonts), m_s(kSpacing[std::clamp(job.lineSpacing, 0, 2)]) {}

  void draw() {
    m_doc.setLineWidth(0.25);
    layoutColumns();
    // The row number needs its column; a job without one has nothing to draw rows in.
    if(m_columns.empty()) throw ORVException_old("Borderoul nu are coloane.", "printBorderou()");
    m_doc.setFont(m_fonts.heading);
    const double headingHeight = m_doc.getFontHeight();
    m_doc.setFont(m_fonts.text);
    m_fh = m_doc.getFontHeight();
    drawFirstHeading(headingHeight);
    // The first page's table starts below the company line, the title and the filter: with fh 3
    // and a heading of 5 it starts at 29.
    double top = 8 * m_fh + headingHeight;
    int page = 1;
    double p = tableHeader(top, page);

    if(!g_database) throw ORVException_old("Baza de date nu este deschisă.", "printBorderou()");
    ORVSQLRecordset rs(*g_database);
    rs.exec(m_job.sql, m_job.binds);
    // Column 0 is the row number, so query column i fills column i + 1; whichever side is longer
    // is cut, so extra query columns are never drawn.
    const int shown = std::min<int>(static_cast<int>(m_columns.size()) - 1, rs.colCount());
    int rowNumber = 0;
    while(rs.next()) {
      p = drawRow(p, ++rowNumber, rs, shown);
      // The page break is tested after a row is drawn; the row that crosses the limit stays on the
      // old page, and the next page's table starts higher, at four text lines.
      if(p > m_doc.getPageHeight() - kBottomReserve) {
        closeTable(top, p + m_s);
        m_doc.endPage();
        m_doc.newPage();
        top = 4 * m_fh;
        p = tableHeader(top, ++page);
      }
    }
    const double closing = drawTotals(top, p);
    drawClosingLines(closing);
  }

private:
  // Columns of width 0 split what the fixed ones leave: a 210 mm page with 15 mm margins and 112
  // mm of fixed columns leaves 68 mm for a single shared column.
  void layoutColumns() {
    double fixed = 0;
    int shared = 0;
    for(const ORVBorderouColumn *c = m_job.columns; c && c->title; ++c) {
      fixed += c->width;
      if(c->width == 0) shared++;
    }
    const double free = m_doc.getPageWidth() - m_job.marginLeft - m_job.marginRight - fixed;
    double x = 0;
    for(const ORVBorderouColumn *c = m_job.columns; c && c->title; ++c) {
      const double width = c->width == 0 ? free / shared : c->width;
      m_columns.push_back(Column{c, x, width});
      x += width;
    }
    m_tableWidth = x;
  }

  /// The lowest line the last text drawn reached, in the margin's coordinates.
  double lastLineTop() const {
    double x, y;
    m_doc.getPos(x, y);
    return y - m_doc.marginTop;
  }

  void drawFirstHeading(double headingHeight) {
    ORVModelPrestator prestator;
    // The company line is drawn only when the seller loads with result 0; otherwise the heading
    // starts without it.
    if(prestator.load() == 0) {
      ORVString atrf(prestator.atrf);
      atrf.trim();
      m_doc.drawText(prestator.den + "\nCIF: " + atrf + " " + prestator.cui, 0, 0);
    }
    m_doc.setFont(m_fonts.heading);
    m_doc.drawTextBox(1, m_job.title, 0, 4 * m_fh, m_tableWidth);
    m_doc.setFont(m_fonts.text);
    if(m_job.filterCaption.length() > 0)
      m_doc.drawTextBox(1, ORVString("Filtru: ") + m_job.filterCaption, 0, 4 * m_fh + headingHeight, m_tableWidth);
  }

  /// Page number, the ruled column titles; returns where the first row goes.
  double tableHeader(double top, int page) {
    m_doc.setFont(m_fonts.text);
    // The page number is drawn right-aligned on the top line of every page, including the first.
    m_doc.drawTextBox(2, ORVString::formatted("Pagina %d", page), 0, 0, m_tableWidth);
    m_doc.drawHLine(0, top, m_tableWidth);
    double lowest = top + m_s;
    for(const Column& c : m_columns) {
      m_doc.drawTextBox(1, ORVString(c.def->title), c.x, top + m_s, c.width);
      lowest = std::max(lowest, lastLineTop());
    }
    // Column titles may span two lines, so the rule goes below the lowest title line that was
    // actually drawn.
    const double line = lowest + m_fh + m_s;
    m_doc.drawHLine(0, line, m_tableWidth);
    return line + m_s;
  }

  // Returns the top of the next row: one text line plus padding below the tallest cell, so a
  // wrapped name pushes the whole row down.
  double drawRow(double p, int rowNumber, const ORVSQLRecordset& rs, int shown) {
    const double y = p + m_s;
    const Column& number = m_columns[0];
    m_doc.drawTextBox(number.def->align, ORVString::formatted("%d", rowNumber), number.x, y, number.width - 2 * m_s);
    double lowest = lastLineTop();
    for(int i = 0; i < shown; ++i) {
      Column& c = m_columns[i + 1];
      m_doc.drawTextBox(c.def->align, cellText(rs, i, c), c.x + 2 * m_s, y, c.width - 3 * m_s);
      lowest = std::max(lowest, lastLineTop());
    }
    return lowest + m_fh + m_s;
  }

  // Only amount columns marked total are added to `sum`, and each amount is added at the moment it
  // is printed, so the totals hold exactly the rows that were drawn.
  static ORVString cellText(const ORVSQLRecordset& rs, int i, Column& c) {
    ORVString text;
    if(c.def->kind == 1) {
      double value = 0;
      rs.getDouble(i, value);
      if(c.def->total) c.sum += value;
      return ORVString::formatted("%.2f", value);
    }
    rs.getString(i, text);
    return c.def->kind == 2 ? dateToText(text) : text;
  }

  // Draws a vertical line at each column's left edge and one more at the right edge of the table,
  // then closes the table along its bottom.
  void closeTable(double top, double bottom) {
    for(const Column& c : m_columns)
      m_doc.drawVLine(c.x, top, bottom - top);
    m_doc.drawVLine(m_tableWidth, top, bottom - top);
    m_doc.drawHLine(0, bottom, m_tableWidth);
  }

  /// The totals row; returns the table's closing line.
  double drawTotals(double top, double p) {
    m_doc.drawHLine(0, p + m_s, m_tableWidth);
    for(const Column& c : m_columns) {
      if(!c.def->total) continue;
      m_doc.drawTextBox(c.def->align, ORVString::formatted("%.2f", c.sum), c.x + 2 * m_s, p + 2 * m_s,
                        c.width - 3 * m_s);
      if(c.def->grandTotal) m_grandTotal += c.sum;
    }
    const double bottom = p + m_s + m_fh + m_s + m_s;
    closeTable(top, bottom);
    return bottom;
  }

  // The grand total is right-aligned, set in from the right edge by half a padding; the date is
  // the local date at print time, written DD-MM-YYYY.
  void drawClosingLines(double closing) {
    m_doc.setFont(m_fonts.total);
    const double th = m_doc.getFontHeight();
    m_doc.drawTextBox(2, ORVString::formatted("Total general: %.2f", m_grandTotal), 0, closing + m_s,
                      m_tableWidth - m_s / 2);
    const double y = closing + m_s + 2 * th + m_s;
    const double half = m_tableWidth / 2;
    m_doc.drawTextBox(1, ORVString("Întocmit: ............................................."), 0, y, half);
    char date[16];
    time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    strftime(date, sizeof date, "%d-%m-%Y", &local);
    m_doc.drawTextBox(1, ORVString("Data: ") + date, half, y, half);
  }

  const ORVBorderouJob& m_job;
  ORVPrnDoc_old& m_doc;
  Fonts m_fonts;
  double m_s;
  double m_fh = 0;
  double m_tableWidth = 0;
  double m_grandTotal = 0;
  std::vector<Column> m_columns;
};

} // namespace

// The page size comes from the output path; only the printer, the PDF folder and the viewer flag
// are taken from the job.
bool printBorderou(const ORVBorderouJob& job) {
  ORVPrnChoice choice;
  choice.printer = job.printer;
  choice.pdfFolder = job.pdfFolder;
  choice.openPdf = job.openPdf;
  Fonts fonts;
  auto setup = [&](ORVPrnDoc_old& doc) {
    doc.marginTop = job.marginTop;
    doc.marginLeft = job.marginLeft;
    const int family = std::clamp(job.fontFamily, 0, 2);
    const double *sizes = kSizes[std::clamp(job.fontSize, 0, 2)];
    fonts.heading = new ORVPrnFont_old(&doc, kFamilies[family], true, false, sizes[0]);
    fonts.total = new ORVPrnFont_old(&doc, kFamilies[family], true, false, sizes[1]);
    // Courier New is drawn one step smaller than Arial or Times: at normal size, 2.5 instead of
    // 2.75.
    fonts.text = new ORVPrnFont_old(&doc, kFamilies[family], false, false, sizes[family == 1 ? 3 : 2]);
  };
  // A new Renderer is made for each document the output hands over, so its sums and page count
  // start from zero each time.
  auto draw = [&](ORVPrnDoc_old& doc) { Renderer(job, doc, fonts).draw(); };
  return ORVPrnOldOutput::print(choice, ORVPrnOldOutput::documentName(choice, job.documentName),
                                "Nu se poate tipări borderoul.", setup, draw);
}
