// The receipt block of the older engine, in millimetres from the sheet's corner. The frame
// follows the left block (issuer, payer, amount, purpose); the right block sits beside it.
// Amounts in RON are decimal, rate over multiplier first; data is never a format.

#include "printing/ORVChitantaPage.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnPageText.h"

namespace {

enum Align { LEFT = 0, CENTRE = 1 };

/// One receipt, step by step.
class ChitantaPage {
public:
  ChitantaPage(const ORVChitantaPageCtx& ctx, ORVPrnDoc_old& doc, const ORVModelChitantaBase::Row& c)
      : m_ctx(ctx), m_doc(doc), m_c(c), m_X(ctx.x), m_Y(ctx.y), m_W(ctx.width), m_P(ctx.inset), m_S(ctx.lineSpacing),
        m_L(ctx.width * 2 / 3 - 2 * ctx.inset), m_G(0.2 * ctx.width) {}

  void draw();

private:
  const ORVChitantaPageCtx& m_ctx;
  ORVPrnDoc_old& m_doc;
  const ORVModelChitantaBase::Row& m_c;
  const double m_X, m_Y, m_W, m_P, m_S;
  const double m_L; // width of the left block
  const double m_G; // width of the logo and of the number box

  void logo();
  void cancelledMark();
  void issuer();
  void payer();
  void amount();
  double purpose();
  void rightBlock();

  double box(int align, const ORVString& text, double x, double y, double w) {
    m_doc.drawTextBox(align, text, x, y, w);
    return currentY();
  }
  double currentY() const { return m_doc.posY - m_doc.marginTop; }
  double currentX() const { return m_doc.posX - m_doc.marginLeft; }
};

/// Every block in order, then the frame around the left block.
void ChitantaPage::draw() {
  if(!m_ctx.fontHeader || !m_ctx.fontBold || !m_ctx.fontText || !m_ctx.fontTextBold || (m_c.anulat && !m_ctx.fontTitle))
    throw ORVException_old("Fonturile chitanţei nu au fost alese.", "drawChitanta()");
  logo();
  cancelledMark();
  issuer();
  payer();
  amount();
  const double bottom = purpose();
  rightBlock();
  m_doc.drawRect(m_X, m_Y, m_W, bottom - m_Y + m_P);
  if(m_c.anulat) m_doc.drawLine(m_X + m_W, m_Y, m_X, bottom + m_P);
}

/// The logo at the right end of the issuer's lines: G wide, at most G/2 high.
void ChitantaPage::logo() {
  ORVPrnImage_old *image = m_ctx.logo;
  if(!image) return;
  image->create();
  if(image->width() <= 0 || image->height() <= 0) return;
  const double left = m_X + m_P + m_L - m_G;
  double w = m_G, h = m_G * image->height() / image->width();
  if(h > m_G / 2) {
    h = m_G / 2;
    w = h * image->width() / image->height();
  }
  m_doc.drawImage(image, left + (m_G - w) / 2, m_Y + 2 * m_P, w, h);
}

/// The grey "ANULAT" centred in the block.
void ChitantaPage::cancelledMark() {
  if(!m_c.anulat) return;
  const int saved[3] = {m_doc.color[0], m_doc.color[1], m_doc.color[2]};
  m_doc.setFont(m_ctx.fontTitle);
  m_doc.setColor(222, 222, 222);
  const double h = m_doc.getFontHeight();
  box(CENTRE, "ANULAT", m_X, m_Y + (m_ctx.height - h) / 2, m_W);
  m_doc.setColor(saved[0], saved[1], saved[2]);
}

/// The issuer's name and data at the top left, beside the logo.
void ChitantaPage::issuer() {
  const double x0 = m_X + m_P, w = m_ctx.logo ? m_L - m_G : m_L;
  m_doc.setFont(m_ctx.fontBold);
  double y = box(LEFT, m_c.prest_den, x0, m_Y + m_P, w) + 1;
  m_doc.setFont(m_ctx.fontText);
  auto item = [&](const ORVString& text) { y = box(LEFT, text, x0, y + m_S, w); };
  if(m_c.prest_plucru.length() > 0) item("\nPunct de lucru: " + m_c.prest_plucru);
  const ORVString sediu =
      ORVPrnPageText::address(m_c.prest_sediu, m_c.prest_localitate, m_c.prest_judet, m_c.prest_tara);
  if(sediu.length() > 0) item("\nSediu: " + sediu);
  if(m_c.prest_cui.length() > 0) item("\n" + ORVPrnPageText::fiscalLabel(m_c.prest_cui) + ": " + m_c.prest_cui);
  if(m_c.prest_regcom.length() > 0) item("\nNr.Reg.Com: " + m_c.prest_regcom);
  if(m_c.prest_cont1.length() > 0) {
    item("\nCont: " + m_c.prest_cont1);
    item("\nBancă: " + m_c.prest_banca1);
  }
  if(m_c.cv_moneda.length() > 0) {
    const int multi = m_c.cv_multi > 0 ? m_c.cv_multi : 1;
    item("\nCurs valutar: " + ORVString::number(multi) + " " + m_c.cv_moneda + " = " +
         ORVPrnPageText::rateText(m_c.cv_xrate) + " RON");
  }
}

/// Who paid, with codes, and the payer's address (the label also without one).
void ChitantaPage::payer() {
  const double x0 = m_X + m_P;
  ORVString who = m_c.benef_den;
  if(m_c.benef_cui.length() > 0)
    who.append(", " + ORVPrnPageText::fiscalLabel(m_c.benef_cui) + " " + m_c.benef_atrf + m_c.benef_cui);
  if(m_c.benef_regcom.length() > 0) who.append(", Nr.Reg.Com. " + m_c.benef_regcom);
  double y = box(LEFT, "\n\nAm primit de la " + who, x0, currentY() + m_S, m_L);
  box(LEFT,
      "\nAdresa: " + ORVPrnPageText::address(m_c.benef_sediu, m_c.benef_localitate, m_c.benef_judet, m_c.benef_tara),
      x0, y + m_S, m_L);
}

/// The amount in figures and words and, for another currency, its RON equivalent.
void ChitantaPage::amount() {
  const double x0 = m_X + m_P;
  const ORVString code = m_c.moneda.length() > 0 ? m_c.moneda : ORVString("RON");
  m_doc.setFont(m_ctx.fontTextBold);
  double y = box(LEFT,
                 "\nSuma de " + ORVPrnPageText::amountText(m_c.val) + " " +
                     ORVPrnPageText::currencyWord(m_c.moneda, "Lei") + ", adică " + sumaInLitere(m_c.val, code),
                 x0, currentY() + m_S, m_L);
  if(!ORVPrnPageText::isForeign(m_c.moneda)) return;
  const ORVDecimal ron = ORVPrnPageText::ronAmount(m_c.val, m_c.curs_valutar, m_c.moneda_multi);
  box(LEFT,
      "\nEchivalent RON: " + ORVPrnPageText::amountText(ron) + " lei, adică " + sumaInLitere(ron.toDouble(2), "RON"),
      x0, y + m_S, m_L);
}

/// "Reprezentând:" and the explanations beside it; returns the left block's bottom.
double ChitantaPage::purpose() {
  const double x0 = m_X + m_P;
  m_doc.setFont(m_ctx.fontText);
  m_doc.drawText("\nReprezentând:", x0, currentY() + m_S);
  ORVString text;
  if(m_c.expl1.length() > 0) text.append(m_c.expl1 + "\n");
  if(m_c.expl2.length() > 0) text.append(m_c.expl2 + "\n");
  if(text.length() == 0) text = "\n";
  // Wrapped within the left block, so that a long explanation stays inside the frame.
  const double x = currentX() + 1;
  return box(LEFT, text, x, currentY(), m_X + m_P + m_L - x);
}

/// "CHITANŢĂ", the framed series, number and date, and the cashier line.
void ChitantaPage::rightBlock() {
  const double xr = m_X + m_L;
  m_doc.setFont(m_ctx.fontHeader);
  double y = box(CENTRE, "CHITANŢĂ\n", xr, m_Y + m_P, m_W - m_L);
  m_doc.setFont(m_ctx.fontText);
  const double bx = xr + m_G / 2 - 2 * m_P, t = y + 3;
  y = box(LEFT,
          "Serie: " + m_c.serie + "\nNumăr: " + ORVPrnPageText::numberText("param_chitante", m_c.nr) +
              "\nDată: " + ORVPrnPageText::dateText(m_c.data) + "\n",
          bx + 2 * m_P, t + m_P, m_G);
  m_doc.drawRect(bx, t, m_G, y - t + m_P);
  m_doc.drawText("\nCasier,", bx, y);
}

} // namespace

void drawChitanta(const ORVChitantaPageCtx& ctx, ORVPrnDoc_old& doc, const ORVModelChitantaBase::Row& chitanta) {
  ChitantaPage(ctx, doc, chitanta).draw();
}
