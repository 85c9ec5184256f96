#pragma once
// ORVPrnFacturaLayout: one invoice or proforma page layout on the newer engine, alive for one
// call of ORVPrnFactura::drawInvoice. The company bands and the document band on top, the
// ruled table of lines, the observations and payment term above the footer, the footer with
// the shipping data and the totals at the bottom of the last page.
//
// Long documents: a row that would reach the observations or the footer goes to a new page,
// which starts with the column titles; each page has its table frame, and the observations,
// footer and totals are drawn on the last page only.

#include "core/ORVString.h"
#include "core/ORVStringMap.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnTextBlock.h"

#include <optional>
#include <vector>

class ORVPrnDoc;
class ORVPrnFactura;

class ORVPrnFacturaLayout {
public:
  /// Fonts and geometry for `doc`; the document's line width becomes the model's.
  ORVPrnFacturaLayout(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations);

  /// Every step in order, from the document's current page on.
  void draw();

  /// The buyer's fiscal code (CNP for 13 digits, else CIF), trade-register number and
  /// details, labels translated and values literal: the same on invoices and e-invoices.
  static void appendBuyerDetails(ORVPrnTextBlock& details, const ORVPrnFactura& m, const ORVStringMap& translations);

  /// Company and document bands.
  void drawHeader();
  void drawSeller();
  void drawBuyer();
  /// Exchange-rate line and the column titles.
  void drawTableHeader();
  /// The rows, going on to new pages when a row would reach the space of the last page's
  /// observations and footer.
  void drawLines();
  void drawFooter();
  /// Observations and the payment-term sentence, right above the footer.
  void drawPaymentTerm();
  /// The rules of the last page.
  void drawFrame();

private:
  ORVString T(const ORVString& markup) const;
  double column(int from, int to) const;
  void drawColumnTitles();
  void prepareBottom();
  std::vector<ORVPrnTextBlock> rowCells(size_t index) const;
  void drawRow(std::vector<ORVPrnTextBlock>& cells, double top);
  void frameContinuedPage();
  ORVPrnTextBlock block(const ORVPrnFont& font, double width) const;

  ORVPrnDoc& m_doc;
  const ORVPrnFactura& m;
  const ORVStringMap& m_translations;
  ORVPrnFont m_titleFont; // 14 pt
  ORVPrnFont m_nameFont;  // 10 pt
  ORVPrnFont m_textFont;  // 8 pt

  double m_x0; // inset of the bands and cells
  double m_y0; //
  double m_pw; // printable width
  double m_ph; // printable height
  double m_w;  // usable width of the bands
  double m_headerBottom = 0;
  double m_sellerBottom = 0;
  double m_buyerBottom = 0;
  double m_tableTop = 0;     // on the current page
  double m_titleHeight = 0;  // header-row height
  double m_footerTop = 0;    //
  double m_footerHeight = 0; //
  double m_signWidth = 0;    //
  double m_totalsBottom = 0; //
  double m_footerWidth = 0;  // columns 1 to 4

  std::vector<double> m_widths;              // column widths
  std::vector<ORVPrnTextBlock> m_titles;     // one title block per column
  std::optional<ORVPrnTextBlock> m_shipping; // footer block C, measured before the rows
  std::optional<ORVPrnTextBlock> m_notes;    // observations and payment term
};
