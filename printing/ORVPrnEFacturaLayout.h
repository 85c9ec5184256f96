#pragma once
// ORVPrnEFacturaLayout: the page layout of a received or sent e-invoice on the newer engine,
// alive for one call of ORVPrnFactura::drawEFactura. Unlike the invoice layout it sizes its
// columns to their titles and cells, shows the VAT columns by the seller's VAT registration,
// prints a single VAT rate in the seller block, and breaks pages itself with the column
// titles repeated; footer and notes go on the last page only.
//
// Long documents: a row that would enter the last page's footer goes to a new page, so no
// row is ever drawn under the footer. The Name column keeps a minimum width: when the other
// columns would leave it less, they shrink together and their cells wrap.

#include "core/ORVString.h"
#include "core/ORVStringMap.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnTextBlock.h"

#include <array>
#include <optional>
#include <vector>

class ORVPrnDoc;
class ORVPrnFactura;

/// A VAT-rate text trimmed; a number (digits with at most one ".") with at most 2 decimals,
/// trailing fraction zeros removed ("19.00" → "19", "9.50" → "9.5"), then "%" when `percent`.
ORVString formatVatRate(const ORVString& rate, bool percent);

class ORVPrnEFacturaLayout {
public:
  static constexpr int kColumns = 8; // Nr, Name, UM, Quantity, Price, Value, VAT rate, VAT value

  /// Fonts and geometry for `doc`; the document's line width becomes the model's.
  ORVPrnEFacturaLayout(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations);

  /// Measures everything, then draws from the document's current page on.
  void draw();

private:
  struct Column {
    ORVString markup; // title before the currency word, translated
    ORVString word;   // the currency word (data), empty for titles without one
    ORVString after;  // markup after the word
    double width = 0;
    double height = 0;
  };
  struct Row {
    std::array<ORVString, kColumns> texts;
    double height = 0;
  };

  ORVString T(const ORVString& markup) const;
  ORVPrnTextBlock block(const ORVPrnFont& font, double width) const;
  double sum(int from, int to) const;
  void measureVat();
  void drawHeader();
  void drawSeller();
  void drawBuyer();
  void measureColumns();
  void measureRows();
  void measureFooter();
  void drawColumnTitles();
  ORVPrnTextBlock cell(const Row& row, int c) const;
  void drawRows();
  void breakPage();
  void drawNotes();
  void drawFooter();
  void frameLastPage();
  void frameContinuedPage();

  ORVPrnDoc& m_doc;
  const ORVPrnFactura& m;
  const ORVStringMap& m_translations;
  ORVPrnFont m_titleFont; // 14 pt
  ORVPrnFont m_nameFont;  // 10 pt
  ORVPrnFont m_textFont;  // 8 pt

  double m_x0, m_y0; // inset of the bands and cells
  double m_pw, m_ph; // printable width and height
  double m_w;        // usable width of the bands

  bool m_vatPayer = false;
  bool m_singleRate = false;
  ORVString m_rateText;    // the single rate, or the exemption sentence
  ORVString m_rateCaption; // "Cota TVA", "Regim TVA" or empty
  ORVString m_currencyWord;

  std::array<Column, kColumns> m_columns;
  double m_headerRowHeight = 0;
  std::vector<Row> m_rows;

  std::optional<ORVPrnTextBlock> m_notes;
  double m_issuedWidth = 0, m_issuedHeight = 0;
  double m_shippingWidth = 0, m_shippingHeight = 0;
  ORVString m_shipping;
  double m_totalCellHeight = 0; // the "Total" label cell
  double m_totalsRowHeight = 0;
  double m_footerHeight = 0;

  double m_headerBottom = 0, m_sellerBottom = 0, m_buyerBottom = 0;
  double m_tableTop = 0;
  double m_linesBottom = 0;
};
