// The invoice layout on the newer engine, checked on the PDF it writes with poppler's tools:
// labels and their translations, dates, the currency word, the exchange-rate line, the
// payment term, data printed literally, and long invoices continued on further pages.
#include "core/ORVException.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "printing/ORVPrnLabels.h"
#include "tests/printing/PrnNewFixtures.h"

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points per centimetre: a PDF point is 1/72 inch and an inch is 2.54 cm, so one centimetre is
// about 28.35 points. pdfOf passes it as each 1 cm margin.
constexpr double kCm = 72.0 / 2.54;

// A one-line RON invoice of a day in March 2024, without translations.
ORVPrnFactura invoiceRon() {
  // Each test copies this model and changes only what it checks. Texts in braces are label keys
  // that translateMarkup translates or unwraps, while the other strings are data.
  ORVPrnFactura m;
  m.title = "{FACTURĂ}";
  m.series = "FA";
  m.number = "000123";
  m.date = "2024-03-05";
  m.sellerName = "Korimba SRL";
  m.sellerFiscalCode = "RO123456";
  m.sellerRegCom = "J40/1/2020";
  // The third member of a detail is its line break. The account and the buyer's address set it to
  // false, while the seat leaves it at its default.
  m.sellerDetails = {{"{Sediu}: ", "Str. Lungă 1, Bucureşti"}, {"{Cont}: ", "RO49AAAA1B31007593840000", false}};
  m.buyerHeading = {"{Cumpărător}: ", "Client SA"};
  m.buyerFiscalCode = "RO987654";
  m.buyerDetails = {{"{Adresa}: ", "Cluj-Napoca", false}};
  m.issuedBy = "Ion Pop";
  // The totals are value, RON value, VAT, RON VAT, total, RON total and currency. The RON
  // equivalents stay empty, as on a RON invoice, so no exchange-rate line is expected.
  m.totals = {"100.00", "", "19.00", "", "119.00", "", "RON"};
  m.language = "ro";
  m.context = "factura";
  ORVModelProdus line;
  line.sku = "P-1";
  line.den = "Servicii de proiectare";
  line.um = "buc";
  line.qty = "1";
  line.pret_fara_tva = "100.00";
  line.val_fara_tva = "100.00";
  line.val_tva = "19.00";
  m.lines.push_back(line);
  return m;
}

// The PDF of `model` on an A4 document with 1 cm margins.
std::string pdfOf(const ORVPrnFactura& model, const ORVStringMap& translations = ORVStringMap()) {
  // The fixture's fonts are pinned before the document is built. The PDF is then taken from an
  // in-memory buffer and returned as a std::string for PdfFile.
  prnfix::pinFonts();
  ORVPrnDoc doc(0, "factura", kCm, kCm, kCm, kCm);
  ORVPrnFactura::drawInvoice(doc, model, translations);
  ORVString pdf;
  doc.savePdfToBuffer(pdf);
  return prnfix::bytes(pdf);
}

// pdftotext's words with blanks and line ends collapsed to one blank.
std::string flat(const std::string& text) {
  // Collapsing whitespace lets a phrase that pdftotext splits across lines or column gaps match as
  // one string. For example, "Serie:\n  FA" becomes "Serie: FA".
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// One word of `pdftotext -bbox`, in points from the page's top-left corner.
struct Word {
  int page;
  double yMin, yMax;
  std::string text;
};

// Each "<page " line raises the counter, so words are numbered from page 1. Only yMin, yMax and
// the text are kept; the x coordinates are matched and dropped. regex_search takes only the first
// match on a line, so one word per output line is assumed.
std::vector<Word> words(const prnfix::PdfFile& pdf) {
  const std::string html = orvtest::run({"pdftotext", "-bbox", pdf.path(), "-"}).out;
  std::vector<Word> out;
  int page = 0;
  std::istringstream in(html);
  const std::regex word(R"re(<word xMin="[^"]+" yMin="([^"]+)" xMax="[^"]+" yMax="([^"]+)">([^<]*)</word>)re");
  for(std::string line; std::getline(in, line);) {
    if(line.find("<page ") != std::string::npos) ++page;
    std::smatch m;
    if(std::regex_search(line, m, word)) out.push_back({page, std::stod(m[1]), std::stod(m[2]), m[3]});
  }
  return out;
}

TEST(ORVPrnFacturaLayoutTest, onePageInvoiceIsA4WithEmbeddedLiberationSans) {
  const prnfix::PdfFile pdf(pdfOf(invoiceRon()));
  const std::string info = pdf.info();
  // pdfinfo pads the "Pages:" field with blanks, so the string also pins the count to exactly one
  // page.
  EXPECT_NE(info.find("Pages:           1"), std::string::npos) << info;
  // A4 is 21 × 29.7 cm; times 72/2.54 this is 595.276 × 841.89 points.
  EXPECT_NE(info.find("595.276 x 841.89 pts (A4)"), std::string::npos) << info;
  EXPECT_EQ(pdf.check(), 0);
  const std::string fonts = orvtest::run({"pdffonts", pdf.path()}).out;
  // The regex needs two adjacent "yes" columns on the face's pdffonts row, for both the regular
  // and the bold face.
  EXPECT_TRUE(std::regex_search(fonts, std::regex("LiberationSans\\S*\\s.*yes yes"))) << fonts;
  EXPECT_TRUE(std::regex_search(fonts, std::regex("LiberationSans-Bold\\S*\\s.*yes yes"))) << fonts;

  // Without translations every label prints in plain Romanian, braces removed.
  const std::string text = flat(pdf.text());
  // The ISO date 2024-03-05 prints as 05-03-2024 in Romanian. The table header reads LEI because
  // currencyLabel is given 0.0 there, as the labelFunctions cases show. The dots stand in for the
  // empty delegate name.
  for(const char *zShown :
      {"FACTURĂ", "Serie: FA", "Număr: 000123", "Dată: 05-03-2024", "Korimba SRL", "CIF: RO123456",
       "Sediu: Str. Lungă 1", "Cumpărător: Client SA", "CIF: RO987654", "Denumirea produselor sau a serviciilor",
       "- LEI -", "Cod produs: P-1", "Total de plată", "119.00", "Emis de: Ion Pop", "Numele delegatului: ....."}) {
    SCOPED_TRACE(zShown);
    EXPECT_NE(text.find(zShown), std::string::npos) << text;
  }
  // No brace may survive, so every label key in the model was unwrapped.
  EXPECT_EQ(text.find('{'), std::string::npos);
  // The model has no exchange set, so no rate line may appear.
  EXPECT_EQ(text.find("Curs valutar"), std::string::npos);
}

// In Romanian, a RON total of exactly 1.00 uses the singular LEU and any other total uses LEI. For
// EUR, 497.50 = 100 × 4.9750 and 592.03 = 119 × 4.975 rounded, which are the values the case feeds
// in, not values the layout computes.
TEST(ORVPrnFacturaLayoutTest, currencyWordAndExchangeRate) {
  struct Case {
    const char *zName;
    ORVString currency, total, totalRon, rateCurrency;
    std::vector<std::string> shown, absent;
  };
  const std::vector<Case> cases = {
      {"RON total of 1.00 says LEU", "RON", "1.00", "", "", {"1.00 LEU"}, {"1.00 LEI"}},
      {"any other RON total says LEI", "RON", "119.00", "", "", {"119.00 LEI"}, {"LEU"}},
      {"EUR with its rate and RON amounts",
       "EUR",
       "119.00",
       "592.03",
       "EUR",
       {"Curs valutar: 1 EUR = 4.9750 LEI", "119.00 EUR", "592.03 LEI", "- EUR -", "100.00 EUR 497.50 LEI"},
       {"LEU"}},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    ORVPrnFactura m = invoiceRon();
    m.totals.currency = c.currency;
    m.totals.total = c.total;
    m.totals.totalRon = c.totalRon;
    // Only the EUR case gets a rate and the RON value and VAT. The RON cases keep those fields
    // empty.
    if(c.rateCurrency.length() > 0) {
      // The exchange fields are currency, multiplier and rate, here 1 EUR = 4.9750.
      m.exchange = {c.rateCurrency, "1", "4.9750"};
      m.totals.valueRon = "497.50";
      m.totals.vatRon = "94.53";
    }
    const std::string text = flat(prnfix::PdfFile(pdfOf(m)).text());
    for(const std::string& s : c.shown)
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    for(const std::string& s : c.absent)
      EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;
  }
}

TEST(ORVPrnFacturaLayoutTest, translatedLabelsAndEnglishDates) {
  ORVStringMap en;
  // The map keys are labels without braces. The payment-term key is a template whose $(num_days),
  // $(day_or_days) and $(due_date) placeholders are filled in by the layout.
  for(const auto& [ro, tr] : std::map<std::string, std::string>{{"FACTURĂ", "INVOICE"},
                                                                {"Dată", "Date"},
                                                                {"Total de plată", "Total due"},
                                                                {"zi", "day"},
                                                                {"Termen de plată: $(num_days) $(day_or_days) de la "
                                                                 "data facturării (scadenţa $(due_date))",
                                                                 "Payment within $(num_days) $(day_or_days) (due "
                                                                 "$(due_date))"}})
    en.insert(ORVString(ro), ORVString(tr));
  ORVPrnFactura m = invoiceRon();
  m.language = "en";
  // One day selects the singular key "zi", which the map turns into "day".
  m.paymentTermDays = 1;
  m.dueDate = "2024-03-06";
  m.delegate.date = "2024-12-24";
  const std::string text = flat(prnfix::PdfFile(pdfOf(m, en)).text());
  // The translated term has no final period, yet "(due Mar 6, 2024)." is expected, so the layout
  // appends the period. "Număr" has no entry in the map and stays Romanian.
  for(const char *zShown : {"INVOICE", "Date: Mar 5, 2024", "Total due", "119.00 RON", "Dec 24, 2024",
                            "Payment within 1 day (due Mar 6, 2024).", "Număr: 000123"}) {
    SCOPED_TRACE(zShown);
    EXPECT_NE(text.find(zShown), std::string::npos) << text;
  }
  EXPECT_EQ(text.find("FACTURĂ"), std::string::npos);

  // A translation without the due date prints none; the other placeholders still resolve.
  ORVStringMap short_;
  // This template lacks $(due_date), so "Mar 6" must appear nowhere on the page.
  short_.insert("Termen de plată: $(num_days) $(day_or_days) de la data facturării (scadenţa $(due_date))",
                "Pay in $(num_days) $(day_or_days)");
  short_.insert("zile", "days");
  // Seven days select the plural key "zile", which becomes "days".
  m.paymentTermDays = 7;
  const std::string shortText = flat(prnfix::PdfFile(pdfOf(m, short_)).text());
  EXPECT_NE(shortText.find("Pay in 7 days."), std::string::npos) << shortText;
  EXPECT_EQ(shortText.find("Mar 6"), std::string::npos) << shortText;
}

TEST(ORVPrnFacturaLayoutTest, paymentTermOnInvoicesOnly) {
  struct Case {
    const char *zName;
    ORVString title;
    int days;
    ORVString notes;
    std::string shown;
  };
  // The due date is printed as given. With 30 days it still reads 06-03-2024, so the layout does
  // not derive the date from the term. The term follows the notes, separated by a blank once the
  // text is flattened.
  const std::vector<Case> cases = {
      {"one day", "{FACTURĂ}", 1, "", "Termen de plată: 1 zi de la data facturării (scadenţa 06-03-2024)."},
      {"thirty days after the notes", "{FACTURĂ}", 30, "Livrare parţială",
       "Livrare parţială Termen de plată: 30 zile de la data facturării (scadenţa 06-03-2024)."},
      {"proforma", "{FACTURĂ PROFORMĂ}", 0, "Valabilă 10 zile", "Valabilă 10 zile"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    ORVPrnFactura m = invoiceRon();
    m.title = c.title;
    m.paymentTermDays = c.days;
    m.dueDate = "2024-03-06";
    m.notes = c.notes;
    const std::string text = flat(prnfix::PdfFile(pdfOf(m)).text());
    EXPECT_NE(text.find(c.shown), std::string::npos) << text;
    // Only the zero-day case checks that no term sentence is printed.
    if(c.days == 0) EXPECT_EQ(text.find("Termen de plată"), std::string::npos) << text;
  }
}

TEST(ORVPrnFacturaLayoutTest, dataPrintsLiterally) {
  ORVPrnFactura m = invoiceRon();
  m.buyerHeading.value = "[Alfa] {Beta}";
  m.sellerName = "Gama {X} ^ SRL";
  m.lines[0].den = "Şurub [M6] {inox}^x";
  // These notes wrap a real key of the map in braces, yet they must print as written rather than
  // become "Nota DE PLATĂ".
  m.notes = "Nota {Total de plată}";
  ORVStringMap ro;
  ro.insert("Total de plată", "DE PLATĂ");
  const std::string text = flat(prnfix::PdfFile(pdfOf(m, ro)).text());
  for(const char *zShown : {"[Alfa] {Beta}", "Gama {X} ^ SRL", "Şurub [M6] {inox}^x", "Nota {Total de plată}"}) {
    SCOPED_TRACE(zShown);
    EXPECT_NE(text.find(zShown), std::string::npos) << text;
  }
}

TEST(ORVPrnFacturaLayoutTest, longInvoiceContinuesWithColumnTitles) {
  ORVPrnFactura m = invoiceRon();
  m.lines.clear();
  m.paymentTermDays = 15;
  m.dueDate = "2024-03-20";
  // Sixty lines, each with a name long enough to take two rows, force at least one page break.
  for(int i = 1; i <= 60; ++i) {
    ORVModelProdus line;
    // %02d keeps each token distinct, from "Articol-01" to "Articol-60", so seen gets one key per
    // line.
    line.den = ORVString::formatted("Articol-%02d cu o denumire lungă care ocupă două rânduri în coloana lui", i);
    line.sku = ORVString::formatted("SKU-%02d", i);
    line.um = "buc";
    line.qty = "2";
    line.pret_fara_tva = "10.00";
    line.val_fara_tva = "20.00";
    line.val_tva = "3.80";
    m.lines.push_back(line);
  }
  const prnfix::PdfFile pdf(pdfOf(m));
  const std::vector<Word> all = words(pdf);
  int pages = 0;
  // The page count is the highest page that holds a word.
  for(const Word& w : all)
    pages = std::max(pages, w.page);
  ASSERT_GE(pages, 2);

  // The footer's first line sits one inset under the footer top, on the last page.
  double footerWord = 0;
  for(const Word& w : all)
    if(w.page == pages && w.text == "expediţia") footerWord = w.yMin;
  ASSERT_GT(footerWord, 0);
  // 72/25.4 is points per millimetre, so the footer inset is 2 mm, about 5.67 pt above that word.
  const double footerTop = footerWord - 72.0 / 25.4 * 2;

  std::map<std::string, int> seen;
  for(int page = 1; page <= pages; ++page) {
    SCOPED_TRACE("page " + std::to_string(page));
    // -1 means no column titles were found, and 1e9 lies below any row, so a page without articles
    // still passes the order check.
    double titleBottom = -1;
    double firstRow = 1e9;
    for(const Word& w : all) {
      if(w.page != page) continue;
      if(w.text == "Denumirea") titleBottom = w.yMax;
      if(w.text.rfind("Articol-", 0) == 0) {
        ++seen[w.text];
        firstRow = std::min(firstRow, w.yMin);
        // No article row may reach into the footer area.
        EXPECT_LT(w.yMax, footerTop) << w.text;
      }
    }
    ASSERT_GT(titleBottom, 0) << "no column titles";
    EXPECT_LT(titleBottom, firstRow);
    const std::string text = flat(pdf.text(page));
    // The comparison of bools requires the totals and the payment term on the last page and on no
    // other.
    EXPECT_EQ(text.find("Total de plată") != std::string::npos, page == pages) << text;
    EXPECT_EQ(text.find("Termen de plată: 15 zile") != std::string::npos, page == pages) << text;
  }
  // Sixty keys, each counted once, means no line was dropped or repeated at a page break.
  EXPECT_EQ(seen.size(), 60u);
  for(const auto& [word, n] : seen)
    EXPECT_EQ(n, 1) << word;
}

TEST(ORVPrnFacturaLayoutTest, buyerCodeLines) {
  struct Case {
    const char *zName;
    ORVString code, regCom;
    int cnp, cif, regComLines;
  };
  // The seller always shows its CIF and trade-register labels; the buyer only what it has.
  const std::vector<Case> cases = {
      {"13 characters are a personal code", "1850101123456", "", 1, 1, 1},
      {"any other code is fiscal", "RO1234567890", "J12/3/2021", 0, 2, 2},
      {"nothing", "", "", 0, 1, 1},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    ORVPrnFactura m = invoiceRon();
    m.buyerFiscalCode = c.code;
    m.buyerRegCom = c.regCom;
    const std::string text = flat(prnfix::PdfFile(pdfOf(m)).text());
    // The trailing blank in each label keeps the count to labels, not to other words.
    EXPECT_EQ(prnfix::occurrences(text, "CNP: "), c.cnp) << text;
    EXPECT_EQ(prnfix::occurrences(text, "CIF: "), c.cif) << text;
    EXPECT_EQ(prnfix::occurrences(text, "Nr. înreg. Reg. Com: "), c.regComLines) << text;
    if(c.code.length() > 0) EXPECT_NE(text.find(c.code.toStdString()), std::string::npos) << text;
  }
}

// With a non-empty map, a label missing from it prints in Romanian in the italic face. Without any
// map, no italic face is embedded at all.
TEST(ORVPrnFacturaLayoutTest, untranslatedLabelsPrintInItalics) {
  ORVStringMap en;
  en.insert("FACTURĂ", "INVOICE");
  const prnfix::PdfFile pdf(pdfOf(invoiceRon(), en));
  const std::string fonts = orvtest::run({"pdffonts", pdf.path()}).out;
  EXPECT_NE(fonts.find("LiberationSans-Italic"), std::string::npos) << fonts;
  const std::string text = flat(pdf.text());
  EXPECT_NE(text.find("INVOICE"), std::string::npos) << text;
  EXPECT_NE(text.find("Total de plată"), std::string::npos) << text;
  // Without a map nothing is italic.
  const std::string plain = orvtest::run({"pdffonts", prnfix::PdfFile(pdfOf(invoiceRon())).path()}).out;
  EXPECT_EQ(plain.find("Italic"), std::string::npos) << plain;
}

TEST(ORVPrnFacturaLayoutTest, logoUnderTheDocumentBand) {
  prnfix::pinFonts();
  // A blank page with zero margins, filled with one colour, makes the logo. renderPng gives one
  // PNG per page here, so one PNG is expected.
  ORVPrnDoc picture(0, "logo", 0, 0, 0, 0);
  picture.fillPage(0x3366cc);
  std::vector<ORVString> pngs;
  picture.renderPng(pngs, 0.1);
  ASSERT_EQ(pngs.size(), 1u);

  ORVPrnFactura m = invoiceRon();
  m.logoPng = pngs[0];
  const prnfix::PdfFile pdf(pdfOf(m));
  const std::string images = orvtest::run({"pdfimages", "-list", pdf.path()}).out;
  // pdfimages -list prints two heading lines before one line per image, so the LF count minus 2 is
  // the image count.
  EXPECT_EQ(prnfix::occurrences(images, "\n") - 2, 1) << images;

  // Bytes that are not an image make drawInvoice throw ORVException. A new document is built for
  // this attempt.
  m.logoPng = "not a picture";
  ORVPrnDoc doc(0, "factura", kCm, kCm, kCm, kCm);
  EXPECT_THROW(ORVPrnFactura::drawInvoice(doc, m, ORVStringMap()), ORVException);
}

TEST(ORVPrnFacturaLayoutTest, labelFunctions) {
  ORVStringMap en;
  en.insert("Dată", "Date");
  en.insert("Total", "Sum");
  struct Case {
    const char *zName;
    ORVString got, expected;
  };
  // translateMarkup keeps brackets and keeps unknown keys in braces. formatPrintDate accepts
  // compact dates and treats an empty language as Romanian. It returns "" for a short Romanian
  // date and returns an invalid month unchanged. currencyLabel gives LEU only for RON at exactly
  // 1.0 in Romanian or an empty language; in other languages it prints the code.
  const std::vector<Case> cases = {
      {"no map removes braces", translateMarkup(ORVStringMap(), "[{Dată}: {x}]"), "[Dată: x]"},
      {"map translates and keeps unknown labels", translateMarkup(en, "{Dată} {Total} {Altceva}"),
       "Date Sum {Altceva}"},
      {"Romanian date", formatPrintDate("ro", "2024-03-05"), "05-03-2024"},
      {"empty language is Romanian", formatPrintDate("", "20240305"), "05-03-2024"},
      {"short date in Romanian", formatPrintDate("ro", "2024-3"), ""},
      {"English date", formatPrintDate("en", "2024-03-05"), "Mar 5, 2024"},
      {"month 13", formatPrintDate("en", "2024-13-05"), "2024-13-05"},
      {"one leu", currencyLabel("ro", "RON", 1.0), "LEU"},
      {"lei", currencyLabel("", "RON", 1.01), "LEI"},
      {"header amount", currencyLabel("ro", "RON", 0.0), "LEI"},
      {"other code", currencyLabel("ro", "EUR", 1.0), "EUR"},
      {"other language", currencyLabel("en", "RON", 1.0), "RON"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    EXPECT_EQ(c.got.toStdString(), c.expected.toStdString());
  }
}

} // namespace
