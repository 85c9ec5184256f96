// Receipt blocks of the older engine drawn to PDF and read back with pdftotext: the amount
// in figures and words with its RON equivalent, codes of persons and companies, the purpose,
// the padded number; and an invoice with its receipt on A4 and A5 kept for review by eye.
#include "printing/ORVChitantaPage.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "models/ORVModelParam.h"
#include "printing/ORVFacturaPage.h"
#include "printing/ORVPrnSheetLayout.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/printing/PrnPageTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

namespace {

using orvtest::flat;
using orvtest::pdfText;

bool contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

// Each test gets its own model database with one receipt row and one invoice parameter row.
// zero_prefix is the padding width the tests read back: 5 prints receipt 42 as "00042", and 6
// prints invoice 12 as "000012".
class ChitantaPageTest : public ::testing::Test {
protected:
  orvtest::ModelDatabase db;

  void SetUp() override {
    ORVModelParamChitanta::createTable();
    ORVModelParamFactura::createTable();
    db.db().exec("INSERT INTO param_chitante (id, serie, nr, zero_prefix) VALUES (1, 'CH', 43, 5)");
    db.db().exec("INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'FCT', 13, 6)");
  }

  /// The receipt alone, as the receipt dialog places it, as flattened text.
  std::string render(const ORVModelChitanta& c) {
    // m_count gives each call its own file name (receipt0, receipt1, …), so rows in one test do
    // not overwrite each other's PDF.
    orvtest::PrnPdf pdf(m_dir.file("receipt" + std::to_string(m_count++)));
    orvtest::PrnFonts fonts(pdf.doc, ORVPrnStyle::fromIndexes(ORVPrnDocKind::Chitanta, 0, 1, 1));
    ORVChitantaPageCtx ctx;
    fonts.fill(ctx);
    ctx.x = 15;
    ctx.y = 40;
    ctx.width = 185;
    ctx.height = 45;
    pdf.draw([&](ORVPrnDoc_old& doc) { drawChitanta(ctx, doc, c); });
    // The text is flattened so expected phrases do not depend on where pdftotext breaks lines.
    return flat(pdfText(pdf.path()));
  }

  orvtest::TempDir m_dir;
  int m_count = 0;
};

TEST_F(ChitantaPageTest, PrintsTheAmountThePayerAndThePurpose) {
  // Expected wording comes from sumaInLitere itself, so the rows check what the receipt prints
  // around the words, not the words themselves. 100 EUR at 4.9765 gives 497.65 RON, hence the
  // second value.
  const std::string eurWords = sumaInLitere(100, "EUR").toStdString();
  const std::string ronWords = sumaInLitere(497.65, "RON").toStdString();
  struct Row {
    const char *zName;
    std::function<void(ORVModelChitanta&)> change;
    std::vector<std::string> present;
    std::vector<std::string> absent;
  };
  // Each row changes the sample receipt and lists substrings that must and must not appear. The
  // first row changes nothing and is the RON baseline: no equivalent, no rate note, not cancelled.
  const Row rows[] = {
      {"RON",
       {},
       {"CHITANŢĂ", "Serie: CH", "Număr: 00042", "Dată: 05-03-2024", "Casier,", "Alfa Comerţ SRL",
        "Sediu: Str. Lungă 5, Loc. Braşov, Jud. Braşov", "CIF: RO1234567", "Nr.Reg.Com: J08/123/2010",
        "Cont: RO49AAAA1B31007593840000", "Bancă: Banca Test", "Am primit de la Beta Servicii SRL, CIF RO7654321",
        "Adresa: Bd. Eroilor 1, Loc. Cluj-Napoca, Jud. Cluj",
        "Suma de 238.00 Lei, adică " + sumaInLitere(238, "RON").toStdString(),
        "Reprezentând:", "c/v factură seria FCT nr. 000012 din 05-03-2024"},
       {"Echivalent", "ANULAT", "Curs valutar"}},
      {"EUR at 4.9765",
       [](ORVModelChitanta& c) {
         // 100 × 4.9765 = 497.65, the RON equivalent the row expects, with no "inf" or "nan"
         // anywhere.
         c.moneda = "EUR";
         c.curs_valutar = 4.9765;
         c.val = 100;
       },
       {"Suma de 100.00 EUR, adică " + eurWords, "Echivalent RON: 497.65 lei, adică " + ronWords},
       {"inf", "nan"}},
      {"multiplier 0",
       [](ORVModelChitanta& c) {
         // The expected equivalent equals the row above, so a zero multiplier must not turn the
         // amount into an infinity.
         c.moneda = "EUR";
         c.curs_valutar = 4.9765;
         c.moneda_multi = 0; // counts as 1
         c.val = 100;
       },
       {"Echivalent RON: 497.65 lei"},
       {"inf", "nan"}},
      {"a person issues and pays",
       [](ORVModelChitanta& c) {
         // With 13-digit codes and no buyer VAT attribute, both issuer and buyer are expected
         // under "CNP". "CIF" must appear nowhere on the receipt.
         c.prest_cui = "2800101123457";
         c.benef_atrf = "";
         c.benef_cui = "1800101123456";
         c.benef_regcom = "";
       },
       {"CNP: 2800101123457", "Am primit de la Beta Servicii SRL, CNP 1800101123456 Adresa"},
       {"CIF"}},
      {"no purpose and no address",
       [](ORVModelChitanta& c) {
         // An empty purpose and address still print their labels, so "Adresa:" runs straight into
         // "Suma de".
         c.expl1 = c.expl2 = "";
         c.benef_sediu = c.benef_localitate = c.benef_judet = c.benef_tara = "";
       },
       {"Adresa: Suma de", "Reprezentând:"},
       {}},
      {"rate note",
       [](ORVModelChitanta& c) {
         // The stored rate is in ten-thousandths: 49765 with multiplier 1 prints as "1 EUR =
         // 4.9765 RON".
         c.cv_moneda = "EUR";
         c.cv_multi = 1;
         c.cv_xrate = 49765;
       },
       {"Curs valutar: 1 EUR = 4.9765 RON"},
       {}},
      {"cancelled", [](ORVModelChitanta& c) { c.anulat = 1; }, {"ANULAT", "Suma de 238.00 Lei"}, {}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zName);
    ORVModelChitanta c = orvtest::sampleChitanta();
    // An empty change keeps the sample as it is.
    if(r.change) r.change(c);
    const std::string text = render(c);
    for(const std::string& s : r.present)
      EXPECT_TRUE(contains(text, s)) << "missing: " << s << "\n" << text;
    for(const std::string& s : r.absent)
      EXPECT_FALSE(contains(text, s)) << "present: " << s << "\n" << text;
  }
}

/// An invoice with its receipt placed by the sheet rules, written into the test's build
/// folder as review-<name>.pdf for a look by eye; returns the file's path.
std::string writeReview(const char *zName, ORVPrnSheetFormat format, ORVPrnCopies copies) {
  const std::string png = orvtest::logoPng();
  orvtest::PrnPdf pdf(std::string("review-") + zName);
  // A half sheet with a receipt leaves the invoice 90 mm: the small style, as a user would pick.
  const int size = format == ORVPrnSheetFormat::A5 ? 0 : 1;
  orvtest::PrnFonts fonts(pdf.doc, ORVPrnStyle::fromIndexes(ORVPrnDocKind::Factura, 0, size, size));
  // One image serves every receipt and every invoice placement that asks for a logo.
  auto *logo =
      new ORVPrnImage_old(&pdf.doc, reinterpret_cast<const unsigned char *>(png.data()), static_cast<int>(png.size()));
  ORVModelFactura f = orvtest::sampleFactura();
  f.termen = 15;
  f.scadenta = "2024-03-20";
  f.deleg_nume = "Ion Pop";
  const ORVModelChitanta c = orvtest::sampleChitanta();
  // place returns one placement per copy. A placement with newPage opens a page before drawing;
  // one with cutLine gets a horizontal line at cutY across the sheet's printable width.
  const auto places = ORVPrnSheetLayout::place(ORVPrnDocKind::Factura, format, copies, ORVPrnWithReceipt::Yes);
  pdf.draw([&](ORVPrnDoc_old& doc) {
    for(const ORVPrnCopyPlace& place : places) {
      if(place.newPage) doc.newPage();
      ORVChitantaPageCtx receipt;
      fonts.fill(receipt);
      // The receipt is drawn with half line spacing inside its own rectangle, before the invoice
      // of the same placement.
      receipt.lineSpacing = 0.5;
      receipt.logo = logo;
      receipt.x = place.receipt.x;
      receipt.y = place.receipt.y;
      receipt.width = place.receipt.width;
      receipt.height = place.receipt.height;
      drawChitanta(receipt, doc, c);
      ORVFacturaPageCtx invoice;
      fonts.fill(invoice);
      invoice.printTerm = true;
      invoice.logo = place.logo ? logo : nullptr;
      invoice.x = place.document.x;
      invoice.y = place.document.y;
      invoice.width = place.document.width;
      invoice.height = place.document.height;
      drawFactura(invoice, doc, f);
      if(place.cutLine) doc.drawHLine(ORVPrnSheetLayout::kX, place.cutY, ORVPrnSheetLayout::kWidth);
    }
  });
  return pdf.path();
}

// For both rows pdfinfo must show one A4 page, so the A5 row's two copies share one sheet. The
// counts of FACTURĂ and CHITANŢĂ must both equal the copies on that page, each copy carrying its
// receipt.
TEST_F(ChitantaPageTest, WritesAnInvoiceWithItsReceiptForReview) {
  const struct {
    const char *zName;
    ORVPrnSheetFormat format;
    ORVPrnCopies copies;
    int invoices; // copies on the first page
  } rows[] = {{"factura-a4", ORVPrnSheetFormat::A4, ORVPrnCopies::One, 1},
              {"factura-a5", ORVPrnSheetFormat::A5, ORVPrnCopies::Two, 2}};
  for(const auto& r : rows) {
    SCOPED_TRACE(r.zName);
    std::string path;
    try {
      path = writeReview(r.zName, r.format, r.copies);
    }
    catch(const ORVException_old& e) {
      FAIL() << e.where.text() << ": " << e.message.text();
    }
    const orvtest::CommandResult info = orvtest::run({"pdfinfo", path});
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Pages: +1\n"))) << info.out;
    // The pattern accepts widths printed as 595.28 or 595.276.
    EXPECT_TRUE(std::regex_search(info.out, std::regex("Page size: +595\\.28?[0-9]* x 841\\.89 pts"))) << info.out;
    const std::string text = flat(pdfText(path));
    const std::regex invoice("FACTURĂ"), receipt("CHITANŢĂ");
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), invoice), std::sregex_iterator()),
              r.invoices);
    EXPECT_EQ(std::distance(std::sregex_iterator(text.begin(), text.end(), receipt), std::sregex_iterator()),
              r.invoices);
    // The term line follows from printTerm and termen 15 set in writeReview.
    EXPECT_TRUE(contains(text, "Termen de plată: 15 zile")) << text;
  }
}

} // namespace
