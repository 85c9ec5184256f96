// Invoice pages of the older engine drawn to PDF and read back with pdftotext: VAT columns
// or regime note, currency amounts and their RON equivalents, the buyer's codes and county,
// padded numbers, cancelled documents and delivery notes, and rows that do not fit.
#include "printing/ORVFacturaPage.h"

#include "core/ORVException_old.h"
#include "models/ORVModelParam.h"
#include "printing/ORVChitantaPage.h"
#include "printing/ORVPrnSheetLayout.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/printing/PrnPageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace {

using orvtest::flat;
using orvtest::pdfText;

/// One invoice page as text: the model and context as the row changes them.
struct Page {
  // text serves phrase checks; layout keeps columns in place, so the order of rows can be checked.
  std::string text;   // pdftotext, white space collapsed
  std::string layout; // pdftotext -layout
};

class FacturaPageTest : public ::testing::Test {
protected:
  orvtest::ModelDatabase db;

  void SetUp() override {
    // Invoice numbers are padded to six digits and delivery-note numbers not at all. The
    // delivery-note row expects "Număr: 12" unpadded.
    ORVModelParamFactura::createTable();
    ORVModelParamAviz::createTable();
    db.db().exec("INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'FCT', 13, 6)");
    db.db().exec("INSERT INTO param_avize (id, serie, nr, zero_prefix) VALUES (1, 'AV', 13, 0)");
  }

  /// Draws `f` in an A4 copy with the default style; `adjust` changes the context.
  Page render(const ORVModelFactura& f, const std::function<void(ORVFacturaPageCtx&)>& adjust = {}) {
    orvtest::PrnPdf pdf(m_dir.file("page" + std::to_string(m_count++)));
    orvtest::PrnFonts fonts(pdf.doc, ORVPrnStyle::fromIndexes(ORVPrnDocKind::Factura, 0, 1, 1));
    ORVFacturaPageCtx ctx;
    fonts.fill(ctx);
    // Geometry comes from the first placement of one A4 copy without a receipt. adjust runs
    // afterwards, so a row can override it.
    const ORVPrnRect r = ORVPrnSheetLayout::place(ORVPrnDocKind::Factura, ORVPrnSheetFormat::A4, ORVPrnCopies::One,
                                                  ORVPrnWithReceipt::No)[0]
                             .document;
    ctx.x = r.x;
    ctx.y = r.y;
    ctx.width = r.width;
    ctx.height = r.height;
    if(adjust) adjust(ctx);
    pdf.draw([&](ORVPrnDoc_old& doc) { drawFactura(ctx, doc, f); });
    // pdfText reads the same file twice, once flattened and once with -layout.
    return {flat(pdfText(pdf.path())), pdfText(pdf.path(), true)};
  }

  orvtest::TempDir m_dir;
  int m_count = 0;
};

/// `n` lines of one VAT text.
ORVString linesOf(int n, const char *zCota) {
  ORVString produse;
  // Each line has three empty code fields, then name, unit, quantity 1, price 10.00, value 10.00,
  // the VAT text, VAT 0.00 and total 10.00. Lines are joined by "\n" with none after the last, so
  // linesOf(2, "K") yields "Articol 1" and "Articol 2".
  for(int i = 1; i <= n; i++) {
    if(i > 1) produse.append("\n");
    produse.append(ORVString::formatted("\t\t\tArticol %d\tbuc\t1\t10.00\t10.00\t", i) + zCota + "\t0.00\t10.00");
  }
  return produse;
}

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST_F(FacturaPageTest, PrintsWhatTheDocumentSays) {
  struct Row {
    const char *zName;
    std::function<void(ORVModelFactura&)> change;
    std::function<void(ORVFacturaPageCtx&)> adjust;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // The first row is the unchanged sample: one rate shown once in the header as "Cotă TVA: 19%",
  // no per-line rate column, and totals 200.00 + 38.00 = 238.00 LEI.
  const Row rows[] = {
      {"RON, 19% on every line",
       {},
       {},
       {"Alfa Comerţ SRL",
        "FACTURĂ",
        "Serie: FCT",
        "Număr: 000012",
        "Dată: 05-03-2024",
        "Cumpărător: Beta Servicii SRL",
        "CIF: RO 7654321",
        "Nr.Reg.Com: J12/456/2015",
        "Cotă TVA: 19%",
        "(fără TVA)",
        "- LEI -",
        "Valoarea TVA",
        "Servicii de consultanţă",
        "Material didactic",
        "200.00",
        "38.00",
        "238.00 LEI",
        "Total de plată",
        "Plata prin transfer bancar.",
        "Semnătura şi ştampila furnizorului",
        "Document emis de: Popescu Ana",
        "Date privind expediţia",
        "Semnătura de primire"},
       {"ANULAT", "Cota TVA", "Curs valutar", "inf", "nan", " EUR"}},
      {"EUR at 4.975",
       [](ORVModelFactura& f) {
         // Amounts are expected in EUR with RON beside them at 4.975: 200 → 995.00, 38 → 189.05,
         // 238 → 1184.05 LEI.
         f.moneda = "EUR";
         f.curs_valutar = 4.975;
       },
       {},
       {"- EUR -", "200.00 EUR", "995.00 LEI", "38.00 EUR", "189.05 LEI", "238.00 EUR", "1184.05 LEI"},
       {"- LEI -", "inf", "nan"}},
      {"19% and 9% lines",
       [](ORVModelFactura& f) {
         // Lines at two different rates switch from the single header note to a "Cota TVA" column.
         f.produse = "\t\t\tPâine\tbuc\t10\t5.00\t50.00\t9%\t4.50\t5.45\n"
                     "\t\t\tDetergent\tbuc\t1\t150.00\t150.00\t19%\t28.50\t178.50";
       },
       {},
       {"Cota TVA", "Valoarea TVA", "9%", "19%", "(fără TVA)"},
       {"Cotă TVA:", "Regim TVA", "TVA inclusă"}},
      {"all K",
       [](ORVModelFactura& f) { f.produse = linesOf(2, "K"); },
       {},
       {"Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE", "Valoarea TVA"},
       {"Cotă TVA:", "Cota TVA"}},
      {"all inclus",
       [](ORVModelFactura& f) { f.produse = linesOf(2, "inclus"); },
       {},
       {"TVA inclusă", "Preţul unitar - LEI -"},
       {"Valoarea TVA", "(fără TVA)", "Cota TVA", "Cotă TVA:"}},
      {"margin scheme",
       [](ORVModelFactura& f) { f.produse = linesOf(2, "RM-AT"); },
       {},
       {"TVA inclusă Regimul marjei - agenţii de turism"},
       {"Valoarea TVA", "Cotă TVA:"}},
      {"no lines",
       [](ORVModelFactura& f) {
         // With no lines and zero totals, the header note stays with an empty rate, and "0.00" may
         // appear nowhere on the page.
         f.produse = "";
         f.val = f.tva = f.tot = 0;
       },
       {},
       {"Cotă TVA:", "Valoarea TVA"}, // the regime note with an empty rate
       {"Cotă TVA: 1", "0.00"}},
      {"VAT on collection",
       [](ORVModelFactura& f) { f.tva_la_incasare = 1; },
       {},
       {"Cotă TVA: 19% (TVA la încasare)"},
       {}},
      {"cancelled", [](ORVModelFactura& f) { f.anulat = 1; }, {}, {"ANULAT", "238.00 LEI"}, {}},
      {"a person's CNP",
       [](ORVModelFactura& f) {
         // With no buyer VAT attribute and a 13-digit code, the code is labelled CNP and never
         // CIF, with or without RO.
         f.benef_atrf = "";
         f.benef_cui = "1800101123456";
       },
       {},
       {"CNP: 1800101123456"},
       {"CIF: 1800101123456", "CIF: RO 1800101123456"}},
      {"Sector 3",
       [](ORVModelFactura& f) {
         // A county written as "Sector 3" follows the locality without the "Jud." prefix.
         f.benef_localitate = "Bucureşti";
         f.benef_judet = "Sector 3";
       },
       {},
       {"Loc. Bucureşti, Sector 3, România"},
       {"Jud. "}},
      {"Bucureşti",
       [](ORVModelFactura& f) {
         // A county equal to the locality is still printed here, without "Jud.". The "Cluj" row
         // shows that an ordinary county keeps the prefix.
         f.benef_localitate = "Bucureşti";
         f.benef_judet = "Bucureşti";
       },
       {},
       {"Loc. Bucureşti, Bucureşti"},
       {"Jud. "}},
      {"Cluj", {}, {}, {"Sediu: Bd. Eroilor 1, Loc. Cluj-Napoca, Jud. Cluj, România"}, {}},
      {"no VAT payer",
       [](ORVModelFactura& f) { f.prest_atrf = ""; },
       {},
       {"Preţul unitar - LEI -", "CIF: 1234567"},
       {"Valoarea TVA", "Cotă TVA", "Cota TVA"}},
      {"delivery note",
       [](ORVModelFactura& f) { f.val = f.tot = 238; },
       [](ORVFacturaPageCtx& ctx) {
         // The invoice renderer draws a delivery note. Numbers come from param_avize, and the
         // two-line title reads as one line once flattened. There are no VAT columns, and
         // compactTotals is expected to print 238.00 once rather than "238.00 238.00".
         ctx.paramTable = "param_avize";
         ctx.title = "AVIZ DE ÎNSOŢIRE\nA MĂRFII";
         ctx.totalLabel = "Total";
         ctx.noVat = ctx.compactTotals = true;
       },
       {"AVIZ DE ÎNSOŢIRE A MĂRFII", "Număr: 12", "Total", "238.00 LEI", "Semnătura de primire"},
       {"Total de plată", "Valoarea TVA", "FACTURĂ", "238.00 238.00"}},
      {"a rate note in RON",
       [](ORVModelFactura& f) {
         // 49750 in ten-thousandths is 4.9750 LEI per EUR, and 497.50 / 4.9750 = 100.00 EUR is the
         // converted amount expected.
         f.cv_moneda = "EUR";
         f.cv_multi = 1;
         f.cv_xrate = 49750;
         f.tot = 497.5;
       },
       {},
       {"Curs valutar: 1 EUR = 4.9750 LEI", "497.50 LEI", "100.00 EUR"},
       {}},
      {"payment term",
       [](ORVModelFactura& f) {
         // The due date is stored year-month-day and printed day-month-year, so 2024-03-20 becomes
         // 20-03-2024. The term sentence appears only with printTerm.
         f.termen = 15;
         f.scadenta = "2024-03-20";
       },
       [](ORVFacturaPageCtx& ctx) { ctx.printTerm = true; },
       {"Plata prin transfer bancar. Termen de plată: 15 zile de la data facturării (scadenţa 20-03-2024)."},
       {}},
      {"product codes of a B2G buyer",
       [](ORVModelFactura& f) {
         // For a B2G buyer the second code field is expected before the name and the first as "Cod
         // produs". The third field is expected nowhere.
         f.benef_tip = "B2G";
         f.produse = "SKU-7\t30192000-1\t4820\tHârtie\tbuc\t1\t10.00\t10.00\t19%\t1.90\t11.90";
       },
       {},
       {"30192000-1 - Hârtie Cod produs: SKU-7"},
       {"4820 -"}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zName);
    ORVModelFactura f = orvtest::sampleFactura();
    if(r.change) r.change(f);
    const Page page = render(f, r.adjust);
    for(const std::string& s : r.present)
      EXPECT_TRUE(contains(page.text, s)) << "missing: " << s << "\n" << page.text;
    for(const std::string& s : r.absent)
      EXPECT_FALSE(contains(page.text, s)) << "present: " << s << "\n" << page.text;
  }
}

// Padding 6 turns 12 into "000012", while 1 and 10 both leave "12". The trailing space stops a
// shorter expectation matching the start of a longer number.
TEST_F(FacturaPageTest, PadsTheNumberAsItsParameterRowSays) {
  const struct {
    int zeroPrefix;
    const char *zNumber;
  } rows[] = {{1, "Număr: 12 "}, {6, "Număr: 000012 "}, {10, "Număr: 12 "}};
  for(const auto& r : rows) {
    SCOPED_TRACE(r.zeroPrefix);
    // The UPDATE has no WHERE, so it changes the single parameter row.
    db.db().exec(ORVString::formatted("UPDATE param_facturi SET zero_prefix = %d", r.zeroPrefix).text());
    EXPECT_TRUE(contains(render(orvtest::sampleFactura()).text, r.zNumber));
  }
}

// 238 × 4.975 = 1184.05 must still appear with the multiplier at 0, and no infinity or NaN text
// may appear in any case.
TEST_F(FacturaPageTest, NeverPrintsInfinityForAZeroMultiplierOrRate) {
  ORVModelFactura f = orvtest::sampleFactura();
  f.moneda = "EUR";
  f.curs_valutar = 4.975;
  f.moneda_multi = 0; // counts as 1
  std::string text = render(f).text;
  EXPECT_TRUE(contains(text, "1184.05 LEI")) << text;
  EXPECT_FALSE(std::regex_search(text, std::regex("inf|nan", std::regex::icase))) << text;

  // With a zero rate, the note prints the rate as 0.0000 and must show no converted amount.
  f = orvtest::sampleFactura();
  f.cv_moneda = "EUR";
  f.cv_multi = 0;
  f.cv_xrate = 0; // no rate: the note shows no amount
  text = render(f).text;
  EXPECT_TRUE(contains(text, "Curs valutar: 1 EUR = 0.0000 LEI")) << text;
  EXPECT_FALSE(contains(text, " EUR 238")) << text;
  EXPECT_FALSE(std::regex_search(text, std::regex("inf|nan", std::regex::icase))) << text;
}

// Each search starts where the previous row was found, so "Articol i" must follow "Articol i−1"
// and the column header. The trailing space keeps "Articol 1" from matching "Articol 10", and the
// last row must come before the signature.
TEST_F(FacturaPageTest, KeepsRowsInOrderUnderTheirHeaders) {
  ORVModelFactura f = orvtest::sampleFactura();
  f.produse = linesOf(12, "19%");
  const Page page = render(f);
  size_t at = page.layout.find("Denumirea produselor");
  ASSERT_NE(at, std::string::npos) << page.layout;
  for(int i = 1; i <= 12; i++) {
    SCOPED_TRACE(i);
    const size_t next = page.layout.find("Articol " + std::to_string(i) + " ", at);
    ASSERT_NE(next, std::string::npos) << page.layout;
    at = next;
  }
  EXPECT_LT(at, page.layout.find("Semnătura şi ştampila"));
}

TEST_F(FacturaPageTest, RefusesRowsThatDoNotFitBeforeDrawingAnything) {
  // Draws `lines` rows in one copy placed on `format`; the refusal's message, if any.
  auto draw = [this](int lines, ORVPrnSheetFormat format, std::string& text) {
    ORVModelFactura f = orvtest::sampleFactura();
    f.produse = linesOf(lines, "19%");
    orvtest::PrnPdf pdf(m_dir.file("rows" + std::to_string(m_count++)));
    orvtest::PrnFonts fonts(pdf.doc, ORVPrnStyle::fromIndexes(ORVPrnDocKind::Factura, 0, 1, 1));
    ORVFacturaPageCtx ctx;
    fonts.fill(ctx);
    const ORVPrnRect place =
        ORVPrnSheetLayout::place(ORVPrnDocKind::Factura, format, ORVPrnCopies::One, ORVPrnWithReceipt::No)[0].document;
    ctx.x = place.x;
    ctx.y = place.y;
    ctx.width = place.width;
    ctx.height = place.height;
    std::string message;
    pdf.draw([&](ORVPrnDoc_old& doc) {
      // The exception is caught inside the draw callback, so the PDF is still closed and can be
      // read back.
      try {
        drawFactura(ctx, doc, f);
      }
      catch(const ORVException_old& e) {
        message = e.message.toStdString();
        EXPECT_EQ(e.where.toStdString(), "drawFactura()");
      }
    });
    text = pdfText(pdf.path());
    return message;
  };
  struct Row {
    int lines;
    ORVPrnSheetFormat format;
    bool fits;
  };
  // A4 takes 30 rows and refuses 200; A5 takes 8 and refuses 30. A refused copy must draw no text
  // at all.
  const Row rows[] = {
      {30, ORVPrnSheetFormat::A4, true},
      {200, ORVPrnSheetFormat::A4, false},
      {8, ORVPrnSheetFormat::A5, true},
      {30, ORVPrnSheetFormat::A5, false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.lines);
    std::string text;
    const std::string message = draw(r.lines, r.format, text);
    if(r.fits) {
      EXPECT_EQ(message, "");
      // The raw text keeps line ends, so "Articol 3\n" cannot match "Articol 30".
      EXPECT_TRUE(contains(text, "Articol " + std::to_string(r.lines) + "\n")) << text;
      continue;
    }
    std::smatch m;
    ASSERT_TRUE(std::regex_search(message, m,
                                  std::regex("^Rândurile documentului nu încap pe pagină: încap ([0-9]+) din " +
                                             std::to_string(r.lines) + "\\.")))
        << message;
    EXPECT_EQ(flat(text), "") << "the refused copy drew: " << text;
    // As many rows as the message says do fit, the last of them printed.
    const int fitting = std::stoi(m[1]);
    ASSERT_GT(fitting, 0);
    EXPECT_EQ(draw(fitting, r.format, text), "");
    EXPECT_TRUE(contains(text, "Articol " + std::to_string(fitting) + "\n")) << text;
  }
}

TEST_F(FacturaPageTest, DoublesTheDeliveryDotsInCourier) {
  // Family 1 expects four dots in the delivery blank and family 0 two. The absent check rules out
  // a longer run of dots before "nr".
  for(int family : {0, 1}) {
    SCOPED_TRACE(family);
    orvtest::PrnPdf pdf(m_dir.file("dots" + std::to_string(family)));
    orvtest::PrnFonts fonts(pdf.doc, ORVPrnStyle::fromIndexes(ORVPrnDocKind::Factura, family, 1, 1));
    ORVFacturaPageCtx ctx;
    fonts.fill(ctx);
    ctx.x = 15;
    ctx.y = 10;
    ctx.width = 185;
    ctx.height = 277;
    ORVModelFactura f = orvtest::sampleFactura();
    f.deleg_nume = "Ion Pop";
    pdf.draw([&](ORVPrnDoc_old& doc) { drawFactura(ctx, doc, f); });
    const std::string text = pdfText(pdf.path());
    const std::string two(family == 1 ? 4 : 2, '.');
    EXPECT_TRUE(contains(text, "Numele delegatului: Ion Pop")) << text;
    EXPECT_TRUE(contains(text, "Seria " + two + " nr")) << text;
    EXPECT_FALSE(contains(text, "Seria " + two + ". nr")) << text;
  }
}

} // namespace
