// The invoice-like page of the older engine, drawn in millimetres from the sheet's corner.
// The header is laid out twice: once only measured, to know where the article table starts
// and whether every row fits, then drawn. A copy whose rows do not fit is refused with a
// message before anything is drawn, since its totals would count rows it does not show.
// Data texts reach the engine as whole texts, never as a format.

#include "printing/ORVFacturaPage.h"

#include "core/ORVException_old.h"
#include "models/ORVModelProdus.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnPageText.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

enum Align { LEFT = 0, CENTRE = 1, RIGHT = 2 };

/// The eight article columns: fixed widths, column 1 takes the rest.
enum Column { COL_NR, COL_DEN, COL_UM, COL_QTY, COL_PRET, COL_VAL, COL_COTA, COL_TVA, COL_COUNT };
constexpr std::array<double, COL_COUNT> kFixedWidths = {8, 0, 10, 14, 22, 22, 11, 22};

/// Whether a pass only measures the header or draws it.
enum class Pass { Measure, Draw };

/// What the lines' VAT texts say about the columns and the regime note.
struct VatAnalysis {
  bool payer = false;    // the seller is a VAT payer
  bool mixed = false;    // the lines carry different VAT texts
  bool showCota = false; // column 6
  bool showTva = false;  // column 7
  ORVString regime;      // the regime note of a common VAT text
  bool onCollection = false;
};

/// The regime note of one common VAT text and whether column 7 shows with it.
struct Regime {
  const char *code;
  const char *text;
  bool showTva;
};
const Regime kRegimes[] = {
    {"K", "Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE", true},
    {"SFDD", "Regim TVA: scutit fără drept de deducere", true},
    {"SCDD", "Regim TVA: scutit cu drept de deducere", true},
    {"taxare inversă", "Regim TVA: taxare inversă", true},
    {"neinclus", "TVA neinclusă", true},
    {"inclus", "TVA inclusă", false},
    {"RM-AT", "TVA inclusă\nRegimul marjei - agenţii de turism", false},
    {"RM-BSH", "TVA inclusă\nRegimul marjei - bunuri second-hand", false},
    {"RM-OA", "TVA inclusă\nRegimul marjei - opere de artă", false},
    {"RM-OCA", "TVA inclusă\nRegimul marjei - obiecte de colecţie şi antichităţi", false},
};

ORVString trimmed(ORVString s) {
  s.trim();
  return s;
}

/// "atrf code" without a stray blank when the attribute is empty.
ORVString fiscalCode(const ORVString& atrf, const ORVString& code) {
  ORVString a = trimmed(atrf);
  if(a.length() == 0) return code;
  return a + " " + code;
}

/// The lines of `produse`; blank rows (a trailing line break) are no lines.
std::vector<ORVModelProdus> parseLines(const ORVString& produse) {
  std::vector<ORVModelProdus> lines;
  for(const ORVString& row : produse.split('\n')) {
    if(row.isBlank()) continue;
    lines.push_back(ORVModelProdus::fromText(row, false));
  }
  return lines;
}

VatAnalysis analyseVat(const ORVFacturaPageCtx& ctx, const ORVModelFacturaBase::Row& f,
                       const std::vector<ORVModelProdus>& lines) {
  VatAnalysis vat;
  vat.payer = !ctx.noVat && trimmed(f.prest_atrf).length() > 0;
  if(!vat.payer) return vat;
  ORVString common;
  bool positiveRate = false;
  for(const ORVModelProdus& line : lines) {
    if(common.length() == 0 && line.cota_tva.length() == 0) continue; // leading empty texts
    if(common.length() == 0)
      common = line.cota_tva;
    else if(line.cota_tva != common) {
      vat.mixed = true;
      break;
    }
    if(line.cota_tva.toDouble() > 0) positiveRate = true;
  }
  vat.onCollection = f.tva_la_incasare != 0 && positiveRate;
  if(vat.mixed) {
    vat.showCota = vat.showTva = true;
    return vat;
  }
  vat.regime = "Cotă TVA: " + common;
  vat.showTva = true;
  for(const Regime& r : kRegimes)
    if(common == ORVString(r.code)) {
      vat.regime = r.text;
      vat.showTva = r.showTva;
    }
  return vat;
}

/// One copy of the document, step by step.
class FacturaPage {
public:
  FacturaPage(const ORVFacturaPageCtx& ctx, ORVPrnDoc_old& doc, const ORVModelFacturaBase::Row& f)
      : m_ctx(ctx), m_doc(doc), m_f(f), m_X(ctx.x), m_Y(ctx.y), m_W(ctx.width), m_H(ctx.height), m_S(ctx.lineSpacing) {}

  void draw();

private:
  const ORVFacturaPageCtx& m_ctx;
  ORVPrnDoc_old& m_doc;
  const ORVModelFacturaBase::Row& m_f;
  const double m_X, m_Y, m_W, m_H, m_S;
  Pass m_pass = Pass::Measure;

  std::vector<ORVModelProdus> m_lines;
  VatAnalysis m_vat;
  ORVString m_number;
  bool m_foreign = false;
  std::array<double, COL_COUNT> m_widths{};
  std::array<bool, COL_COUNT> m_shown{};
  double m_fh = 0; // line height of fontText
  ORVString m_obs; // observations wrapped to column 1
  double m_obsHeight = 0;
  double m_T = 0, m_B = 0;

  void prepare();
  void layoutColumns();
  void checkFonts() const;
  void checkRowsFit();
  double rowHeight(const ORVModelProdus& line);
  ORVString rowDescription(const ORVModelProdus& line) const;
  double columnX(int column) const;
  double totalsLabelX() const { return m_shown[COL_TVA] ? columnX(COL_PRET) : columnX(COL_UM); }

  void header();
  double seller();
  double titleAndNumber();
  double logo(double top);
  double buyer();
  void observationsAndRate();
  void cancelledMark();
  void columnHeaders();
  void rows();
  void footer();
  void deliveryBlock();
  void totals();

  void font(ORVPrnFont_old *font) { m_doc.setFont(font); }
  double box(int align, const ORVString& text, double x, double y, double w);
  double currentY() const { return m_doc.posY - m_doc.marginTop; }
  ORVString dots(int n) const;
};

/// Measures, checks the rows, then draws every block and the frame.
void FacturaPage::draw() {
  checkFonts();
  prepare();
  // Measured first: the table's top follows the header, and no line is drawn for a copy
  // that is then refused.
  m_pass = Pass::Measure;
  header();
  observationsAndRate();
  checkRowsFit();
  m_pass = Pass::Draw;
  header();
  observationsAndRate();
  cancelledMark();
  columnHeaders();
  rows();
  footer();
  totals();
  m_doc.drawRect(m_X, m_Y, m_W, m_H);
}

/// A page context without its fonts is the caller's mistake: said before anything is drawn.
void FacturaPage::checkFonts() const {
  if(!m_ctx.fontHeader || !m_ctx.fontBold || !m_ctx.fontText || (m_f.anulat && !m_ctx.fontTitle))
    throw ORVException_old("Fonturile paginii nu au fost alese.", "drawFactura()");
}

/// What every block reads: the lines, the VAT columns, the number, the table's bottom.
void FacturaPage::prepare() {
  m_lines = parseLines(m_f.produse);
  m_vat = analyseVat(m_ctx, m_f, m_lines);
  m_number = ORVPrnPageText::numberText(m_ctx.paramTable, m_f.nr);
  m_foreign = ORVPrnPageText::isForeign(m_f.moneda);
  font(m_ctx.fontText);
  m_fh = m_doc.getFontHeight();
  layoutColumns();
  m_B = m_Y + m_H - (8 * m_fh + 4);
}

/// The widths of this copy's columns: the fixed ones shown, column 1 the rest.
void FacturaPage::layoutColumns() {
  m_widths = kFixedWidths;
  m_shown.fill(true);
  m_shown[COL_COTA] = m_vat.showCota;
  m_shown[COL_TVA] = m_vat.showTva;
  double rest = m_W;
  for(int c = 0; c < COL_COUNT; c++)
    if(c != COL_DEN && m_shown[c]) rest -= m_widths[c];
  m_widths[COL_DEN] = rest;
}

/// Left edge of a column, counting only the columns shown.
double FacturaPage::columnX(int column) const {
  double x = m_X;
  for(int c = 0; c < column; c++)
    if(m_shown[c]) x += m_widths[c];
  return x;
}

/// A wrapped text box, drawn or only measured; returns the cursor's y after it.
double FacturaPage::box(int align, const ORVString& text, double x, double y, double w) {
  if(m_pass == Pass::Draw) {
    m_doc.drawTextBox(align, text, x, y, w);
    return currentY();
  }
  // The engine draws a wrapped text line by line: its cursor ends on the top of the last line.
  ORVString wrapped;
  m_doc.wrapText(text, wrapped, w);
  return y + wrapped.count('\n') * m_doc.getFontHeight();
}

/// The placeholder of an empty delivery field.
ORVString FacturaPage::dots(int n) const {
  // Courier's dots are narrow next to its letters: twice as many fill the same place.
  const bool courier = m_doc.selectedFont && m_doc.selectedFont->family == ORVString("Courier New");
  ORVString s;
  s.fill('.', courier ? 2 * n : n);
  return s;
}

// ---- Header ---------------------------------------------------------------------------------

/// Seller, title and buyer; the lowest of them is the table's top.
void FacturaPage::header() {
  const double sellerBottom = seller();
  double bottom = std::max(sellerBottom, titleAndNumber());
  bottom = std::max(bottom, buyer());
  m_T = bottom;
}

/// The seller's block on the left; returns its bottom.
double FacturaPage::seller() {
  const double x = m_X + 2, w = 0.36 * m_W - 4;
  font(m_ctx.fontBold);
  double y = box(LEFT, m_f.prest_den, x, m_Y + 2, w) + 1;
  font(m_ctx.fontText);
  auto item = [&](const char *zLabel, const ORVString& value) {
    if(value.length() > 0) y = box(LEFT, ORVString("\n") + zLabel + value, x, y + m_S, w);
  };
  item("Punct de lucru: ", m_f.prest_plucru);
  item("Sediu: ", ORVPrnPageText::address(m_f.prest_sediu, m_f.prest_localitate, m_f.prest_judet, m_f.prest_tara));
  if(m_f.prest_cui.length() > 0) item("CIF: ", fiscalCode(m_f.prest_atrf, m_f.prest_cui));
  item("Nr.Reg.Com: ", m_f.prest_regcom);
  const ORVString *accounts[4][2] = {{&m_f.prest_cont1, &m_f.prest_banca1},
                                     {&m_f.prest_cont2, &m_f.prest_banca2},
                                     {&m_f.prest_cont3, &m_f.prest_banca3},
                                     {&m_f.prest_cont4, &m_f.prest_banca4}};
  for(const auto& account : accounts) {
    if(account[0]->length() == 0) continue;
    item("Cont: ", *account[0]);
    y = box(LEFT, "\nBancă: " + *account[1], x, y + m_S, w); // also when the bank is empty
  }
  item("Telefon: ", m_f.prest_telefon);
  item("Mobil: ", m_f.prest_mobil);
  item("Fax: ", m_f.prest_fax);
  item("Email: ", m_f.prest_email);
  item("Website: ", m_f.prest_web);
  item("Capital social: ", m_f.prest_capsoc);
  const bool common = m_vat.payer && !m_vat.mixed;
  if(common) {
    ORVString note = "\n" + m_vat.regime;
    if(m_vat.onCollection) note.append(" (TVA la încasare)");
    y = box(LEFT, note, x, y + m_S, w);
  }
  else if(m_vat.onCollection) {
    y = box(LEFT, "\nTVA la încasare", x, y + m_S, w);
  }
  return y + 2 * m_fh;
}

/// Title, number box and logo in the middle; returns the bottom they need.
double FacturaPage::titleAndNumber() {
  font(m_ctx.fontHeader);
  double y = box(CENTRE, m_ctx.title + "\n", m_X + 0.36 * m_W, m_Y + 2, 0.28 * m_W);
  font(m_ctx.fontText);
  const double b = 0.28 * m_W / 1.5, c = m_X + m_W / 2;
  const double top = y + 3, x = c - b / 2 + 4;
  if(m_pass == Pass::Draw) m_doc.drawRect(c - b / 2, top, b, 3 * m_fh + 2 * m_S + 4);
  y = box(LEFT, "Serie: " + m_f.serie + "\n", x, top + 2, b);
  y = box(LEFT, "Număr: " + m_number + "\n", x, y + m_S, b);
  y = box(LEFT, "Dată: " + ORVPrnPageText::dateText(m_f.data) + "\n\n", x, y + m_S, b);
  if(m_ctx.logo) y = logo(y + 2);
  return y + m_fh;
}

/// The logo centred under the number box, at most b wide and b/2 high; returns its bottom.
double FacturaPage::logo(double top) {
  ORVPrnImage_old *image = m_ctx.logo;
  image->create();
  if(image->width() <= 0 || image->height() <= 0) return top;
  const double b = 0.28 * m_W / 1.5, c = m_X + m_W / 2;
  double w = b, h = b * image->height() / image->width();
  if(h > b / 2) {
    h = b / 2;
    w = h * image->width() / image->height();
  }
  if(m_pass == Pass::Draw) m_doc.drawImage(image, c - w / 2, top, w, h);
  return top + h;
}

/// The buyer's block on the right, moved right so that its widest line ends at the edge;
/// returns the bottom it needs.
double FacturaPage::buyer() {
  const double w = 0.36 * m_W - 4;
  const ORVString name = "Cumpărător: " + m_f.benef_den;
  std::vector<ORVString> lines;
  auto add = [&lines](const char *zLabel, const ORVString& value) {
    if(value.length() > 0) lines.push_back(zLabel + value);
  };
  add("Punct de lucru: ", m_f.benef_plucru);
  const ORVString address =
      ORVPrnPageText::address(m_f.benef_sediu, m_f.benef_localitate, m_f.benef_judet, m_f.benef_tara);
  if(address.length() > 0) lines.push_back(m_f.benef_sediu.length() > 0 ? "Sediu: " + address : address);
  if(m_f.benef_cui.charCount() == 13)
    add("CNP: ", m_f.benef_cui);
  else if(m_f.benef_cui.length() > 0)
    add("CIF: ", fiscalCode(m_f.benef_atrf, m_f.benef_cui));
  add("Nr.Reg.Com: ", m_f.benef_regcom);
  add("Cont: ", m_f.benef_cont);
  add("Bancă: ", m_f.benef_banca);

  font(m_ctx.fontBold);
  double widest = m_doc.getStringWidth(name);
  font(m_ctx.fontText);
  // The address is measured with its country: measured without it, the block moved so far
  // right that the country wrapped and its comma ran onto the frame.
  for(const ORVString& line : lines)
    widest = std::max(widest, m_doc.getStringWidth(line));
  const double bx = m_X + 0.64 * m_W + 2 + std::max(0.0, w - widest);

  font(m_ctx.fontBold);
  double y = box(LEFT, name, bx, m_Y + 2, w) + 1;
  font(m_ctx.fontText);
  for(const ORVString& line : lines)
    y = box(LEFT, "\n" + line, bx, y + m_S, w);
  return y + 4 * m_fh;
}

// ---- Table ----------------------------------------------------------------------------------

/// Observations (with the payment term) at the foot of column 1, the exchange-rate note
/// above the table and the table's top line.
void FacturaPage::observationsAndRate() {
  font(m_ctx.fontText);
  ORVString text = m_f.obs;
  if(m_ctx.printTerm) {
    if(text.length() > 0) text.append("\n");
    text.append("Termen de plată: " + ORVString::number(m_f.termen) + " zile de la data facturării (scadenţa " +
                ORVPrnPageText::dateText(m_f.scadenta) + ").");
  }
  m_obs.clear();
  m_obsHeight = text.length() > 0 ? m_doc.wrapText(text, m_obs, m_widths[COL_DEN] - 4) : 0;
  if(m_pass == Pass::Measure) return;
  if(m_obsHeight > 0) box(LEFT, text, m_X + 8 + 2, m_B - m_obsHeight - 2, m_widths[COL_DEN] - 4);
  if(m_f.cv_moneda.length() > 0) {
    const int multi = m_f.cv_multi > 0 ? m_f.cv_multi : 1;
    box(RIGHT,
        "Curs valutar: " + ORVString::number(multi) + " " + m_f.cv_moneda + " = " +
            ORVPrnPageText::rateText(m_f.cv_xrate) + " LEI",
        m_X, m_T - m_fh - m_S, m_W - 2);
  }
  m_doc.drawHLine(m_X, m_T, m_W);
}

/// Column 1 of a row: product code for e-invoice buyers, name and internal code.
ORVString FacturaPage::rowDescription(const ORVModelProdus& line) const {
  ORVString d = line.den;
  if(line.sku.length() > 0) d.append("\nCod produs: " + line.sku);
  const ORVString *code = nullptr;
  if(m_f.benef_tip == ORVString("B2G") && line.cpv.length() > 0) code = &line.cpv;
  if(m_f.benef_tip == ORVString("B2B") && line.nc.length() > 0) code = &line.nc;
  if(code) d.prepend(*code + " - ");
  return d;
}

/// Height a row takes: its wrapped description plus one line and the spacing.
double FacturaPage::rowHeight(const ORVModelProdus& line) {
  ORVString wrapped;
  m_doc.wrapText(rowDescription(line), wrapped, m_widths[COL_DEN] - 4);
  return wrapped.count('\n') * m_fh + m_fh + m_S;
}

/// Refuses a copy whose rows would not all be printed.
void FacturaPage::checkRowsFit() {
  font(m_ctx.fontText);
  double space = (m_B - m_T) - (2 * m_fh + 8);
  if(m_obsHeight > 0) space -= m_obsHeight + 4;
  // A row starts while room is left and may end a little below it (the room keeps a margin
  // above the observations); a row with no room left at all would be dropped.
  int fitting = 0;
  for(const ORVModelProdus& line : m_lines) {
    if(space <= 0) break;
    space -= rowHeight(line);
    fitting++;
  }
  if(fitting == static_cast<int>(m_lines.size())) return;
  throw ORVException_old(ORVString::formatted("Rândurile documentului nu încap pe pagină: încap %d din %d.\n"
                                              "Alegeţi un font mai mic, o spaţiere mai mică sau formatul A4.",
                                              fitting, static_cast<int>(m_lines.size())),
                         "drawFactura()");
}

/// The grey "ANULAT" and a diagonal line across the table body.
void FacturaPage::cancelledMark() {
  if(!m_f.anulat) return;
  const double y0 = m_T + 2 * m_fh + 4;
  const int saved[3] = {m_doc.color[0], m_doc.color[1], m_doc.color[2]};
  font(m_ctx.fontTitle);
  m_doc.setColor(222, 222, 222);
  const double h = m_doc.getFontHeight();
  box(CENTRE, "ANULAT", m_X, y0 + (m_B - y0 - h) / 2, m_W);
  m_doc.setColor(saved[0], saved[1], saved[2]);
  font(m_ctx.fontText);
  m_doc.drawLine(m_X + m_W, y0, m_X, m_B);
}

/// The header row and the column rules down to the table's bottom.
void FacturaPage::columnHeaders() {
  const ORVString money = ORVPrnPageText::currencyWord(m_f.moneda, "LEI");
  const ORVString headers[COL_COUNT] = {"Nr.\nCrt.",
                                        "Denumirea produselor sau a serviciilor",
                                        "U.M",
                                        "Canti-\ntatea",
                                        m_shown[COL_TVA] ? "Preţul unitar\n(fără TVA)\n- " + money + " -"
                                                         : "Preţul unitar\n- " + money + " -",
                                        "Valoarea\n- " + money + " -",
                                        "Cota\nTVA",
                                        "Valoarea TVA\n- " + money + " -"};
  font(m_ctx.fontText);
  for(int c = 0; c < COL_COUNT; c++) {
    if(!m_shown[c]) continue;
    double y = m_T + 2;
    if(c == COL_DEN || c == COL_UM) y += m_fh / 2;
    if(c == COL_PRET && m_shown[COL_TVA]) y = m_T + 1;
    const double x = columnX(c);
    box(CENTRE, headers[c], x, y, m_widths[c]);
    m_doc.drawVLine(x + m_widths[c], m_T, m_B - m_T);
  }
  m_doc.drawHLine(m_X, m_T + 3 * m_fh + 2, m_W);
}

/// One row per line, each below the previous one's description.
void FacturaPage::rows() {
  font(m_ctx.fontText);
  double y = m_T + 3 * m_fh + 2 + 2;
  int n = 0;
  for(const ORVModelProdus& line : m_lines) {
    box(CENTRE, ORVString::number(++n), m_X, y, m_widths[COL_NR]);
    const double bottom = box(LEFT, rowDescription(line), m_X + 8 + 2, y, m_widths[COL_DEN] - 4) + m_fh + m_S;
    box(CENTRE, line.um, columnX(COL_UM), y, m_widths[COL_UM]);
    const ORVString *values[COL_COUNT] = {
        nullptr, nullptr, nullptr, &line.qty, &line.pret_fara_tva, &line.val_fara_tva, &line.cota_tva, &line.val_tva};
    for(int c = COL_QTY; c < COL_COUNT; c++)
      if(m_shown[c]) box(RIGHT, *values[c], columnX(c) + 2, y, m_widths[c] - 4);
    y = bottom;
  }
}

// ---- Footer ---------------------------------------------------------------------------------

/// Signature and issuer on the left, the delivery block beside them.
void FacturaPage::footer() {
  font(m_ctx.fontText);
  m_doc.drawHLine(m_X, m_B, m_W);
  box(LEFT, "Semnătura şi ştampila furnizorului", m_X + 2, m_B + 2, 36);
  if(m_f.emis_de.length() > 0) {
    const ORVString text = "Document emis de:\n" + m_f.emis_de;
    ORVString wrapped;
    const double h = m_doc.wrapText(text, wrapped, 36);
    box(LEFT, text, m_X + 2, m_Y + m_H - 2 - h, 36);
  }
  m_doc.drawVLine(m_X + 40, m_B, 8 * m_fh + 4);
  deliveryBlock();
}

/// The delegate's and transport data, dots where a field is empty.
void FacturaPage::deliveryBlock() {
  auto field = [this](const ORVString& value, int nDots) { return value.length() > 0 ? value : dots(nDots); };
  const ORVString date = m_f.deleg_data.length() > 0 ? ORVPrnPageText::dateText(m_f.deleg_data) : ORVString();
  ORVString block = "Date privind expediţia\nNumele delegatului: " + field(m_f.deleg_nume, 30) +
                    "\nBuletinul / Cartea de identitate\nSeria " + field(m_f.deleg_ci_seria, 2) + " nr " +
                    field(m_f.deleg_ci_nr, 6) + " eliberat(ă) " + field(m_f.deleg_ci_pol, 19) +
                    "\nMijlocul de transport " + field(m_f.deleg_mij_trans, 11) + " nr " +
                    field(m_f.deleg_mij_trans_nr, 13) + "\nExpedierea s-a efectuat în prezenţa noastră la\ndata de " +
                    field(date, 21) + " ora " + field(m_f.deleg_ora, 16) + "\nSemnăturile " + dots(38) + "\n";
  // Clipped at the totals' label cell: that is the right edge of column 3 when the VAT
  // column shows; without it the label cell starts after column 1, and text beyond its edge
  // would run over "Semnătura de primire".
  const double right = totalsLabelX();
  m_doc.rectangle(m_X + 40, m_B, right - (m_X + 40), 8 * m_fh + 4);
  m_doc.clip();
  m_doc.drawText(block, m_X + 42, m_B + 2);
  m_doc.resetClip();
}

/// Value and VAT totals, the signature of receipt and the amount to pay.
void FacturaPage::totals() {
  font(m_ctx.fontText);
  const bool withTva = m_shown[COL_TVA];
  const double g = m_fh + 4 + (m_foreign ? m_fh : 0);
  const double labelX = totalsLabelX();
  const double labelW = withTva ? 22 : 24, valueW = withTva ? 22 : 44;
  const double vatW = withTva ? 22 + (m_shown[COL_COTA] ? 11 : 0) : 0;
  const double valueX = labelX + labelW, vatX = valueX + valueW;
  const double bottom = m_Y + m_H;
  const bool compact = m_ctx.compactTotals;
  const bool hasLines = !m_lines.empty();

  m_doc.drawVLine(labelX, m_B, bottom - m_B);
  m_doc.drawVLine(valueX, m_B, bottom - m_B);
  if(m_vat.payer || m_shown[COL_COTA]) m_doc.drawVLine(vatX, m_B, g);
  if(!compact) {
    m_doc.drawHLine(labelX, m_B + g, labelW + valueW + vatW);
    box(LEFT, "Total", labelX + 2, m_B + 2, labelW - 4);
  }
  box(LEFT, "Semnătura de primire", labelX + 2, (compact ? m_B : m_B + g) + 2, labelW - 4);

  auto amount = [&](double value, double x, double w) {
    ORVString text = ORVPrnPageText::amountText(value);
    if(m_foreign) text.append(" " + m_f.moneda);
    box(RIGHT, text, x, m_B + 2, w);
    if(m_foreign) {
      const ORVDecimal ron = ORVPrnPageText::ronAmount(value, m_f.curs_valutar, m_f.moneda_multi);
      box(RIGHT, ORVPrnPageText::amountText(ron) + " LEI", x, m_B + 2 + m_fh, w);
    }
  };
  if(!compact && (hasLines || m_f.val != 0)) amount(m_f.val, valueX, valueW - 2);
  if(!compact && vatW > 0 && (hasLines || m_f.tva != 0)) amount(m_f.tva, vatX + 2, vatW - 4);

  const double areaTop = compact ? m_B : m_B + g;
  box(LEFT, m_ctx.totalLabel, valueX + 2, areaTop + 1, valueW + vatW - 4);
  if(!hasLines && m_f.tot == 0) return;
  font(m_ctx.fontHeader);
  const double hh = m_doc.getFontHeight();
  const ORVString total = ORVPrnPageText::amountText(m_f.tot) + " " + ORVPrnPageText::currencyWord(m_f.moneda, "LEI");
  const double y = areaTop + (bottom - areaTop - hh) / 2;
  box(CENTRE, total, valueX, y, valueW + vatW);
  font(m_ctx.fontText);
  ORVString second;
  if(m_foreign) {
    const ORVDecimal ron = ORVPrnPageText::ronAmount(m_f.tot, m_f.curs_valutar, m_f.moneda_multi);
    second = ORVPrnPageText::amountText(ron) + " LEI";
  }
  else if(m_f.cv_moneda.length() > 0) {
    const ORVDecimal note = ORVPrnPageText::noteAmount(m_f.tot, m_f.cv_xrate, m_f.cv_multi);
    if(note.valid) second = ORVPrnPageText::amountText(note) + " " + m_f.cv_moneda; // no rate: no amount
  }
  if(second.length() > 0) box(CENTRE, second, valueX, y + hh, valueW + vatW);
}

} // namespace

ORVFacturaPageCtx::ORVFacturaPageCtx() = default;
ORVFacturaPageCtx::~ORVFacturaPageCtx() = default;

void drawFactura(const ORVFacturaPageCtx& ctx, ORVPrnDoc_old& doc, const ORVModelFacturaBase::Row& factura) {
  FacturaPage(ctx, doc, factura).draw();
}
