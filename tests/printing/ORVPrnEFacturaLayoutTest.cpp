// The e-invoice layout, checked on the PDF it writes with poppler's tools: the VAT regime
// of the seller and its columns, the header with subtitle and upload index, the shipping
// dots, cell texts, long documents continued on further pages with the footer on the last
// page only, and the PNG preview's size.
#include "printing/ORVPrnEFacturaLayout.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "tests/printing/PrnNewFixtures.h"

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Points per centimetre: 72 points per inch divided by 2.54 cm per inch, about 28.35. It is used
// for each of the four page margins and as the bottom bound that rows must stay above.
constexpr double kCm = 72.0 / 2.54;

// Builds a product line of quantity 1 in "BUC" whose unit price and net value both equal zValue.
// The VAT amount stays "19.00" whatever zRate is, so tests change only the name and the rate.
ORVModelProdus line(const char *zName, const char *zRate, const char *zValue = "100.00") {
  ORVModelProdus l;
  l.den = zName;
  l.um = "BUC";
  l.qty = "1";
  l.pret_fara_tva = zValue;
  l.val_fara_tva = zValue;
  l.cota_tva = zRate;
  l.val_tva = "19.00";
  return l;
}

// A one-line e-invoice of a VAT-registered seller at 19 %.
ORVPrnFactura einvoice() {
  // Every test copies this model and changes only the fields it checks. The totals give 100.00
  // net, 19.00 VAT and 119.00 to pay in RON, which the one-page test expects to see printed as
  // "119.00 LEI".
  ORVPrnFactura m;
  m.title = "RO eFactura";
  m.subtitle = {"{document tip} ", "380"};
  m.number = "FCT-0012";
  m.date = "2021-10-15";
  m.sellerName = "Korimba SRL";
  m.sellerFiscalCode = "RO1234567";
  m.sellerRegCom = "J40/1/2020";
  m.sellerDetails = {{"Sediu: ", "Str. Lungă 1, București, Sector 1"}, {"", "RO49AAAA1B31007593840000"}};
  m.buyerHeading = {"", "Client [SA]"};
  m.buyerFiscalCode = "RO987654";
  m.buyerDetails = {{"Sediu: ", "Loc. Cluj-Napoca, Jud. Cluj, România"}};
  m.notes = "Scadență: 15-11-2021";
  m.totals = {"100.00", "", "19.00", "", "119.00", "", "RON"};
  m.lines.push_back(line("Servicii de proiectare", "19.00"));
  return m;
}

// Renders the model into an in-memory PDF with 1 cm margins on every side. Fonts are pinned before
// each document is drawn.
ORVString pdfOf(const ORVPrnFactura& model) {
  prnfix::pinFonts();
  ORVPrnDoc doc(0, "efactura", kCm, kCm, kCm, kCm);
  ORVPrnFactura::drawEFactura(doc, model, ORVStringMap());
  ORVString pdf;
  doc.savePdfToBuffer(pdf);
  return pdf;
}

// Turns every run of whitespace, newlines included, into one space, so a phrase that pdftotext
// breaks over lines can be found with one find. For example, "autofactură\ndocument tip 389"
// becomes "autofactură document tip 389".
std::string flat(const std::string& text) {
  return std::regex_replace(text, std::regex("\\s+"), " ");
}

// One word of `pdftotext -bbox`, in points from the page's top-left corner.
struct Word {
  // 1-based: the counter in words() is raised on each "<page " line before that page's words are
  // read.
  int page;
  double xMin, yMin, yMax;
  std::string text;
};

// Reads the -bbox HTML line by line and raises the page counter on each page tag. Each line that
// matches the word pattern yields one Word, and regex_search takes only the first match on a line.
// xMax is matched but not kept.
std::vector<Word> words(const prnfix::PdfFile& pdf) {
  const std::string html = orvtest::run({"pdftotext", "-bbox", pdf.path(), "-"}).out;
  std::vector<Word> out;
  int page = 0;
  std::istringstream in(html);
  // The attributes must come in the order xMin, yMin, xMax, yMax. The text is captured raw up to
  // the next '<', so HTML entities in it stay encoded.
  const std::regex word(R"re(<word xMin="([^"]+)" yMin="([^"]+)" xMax="[^"]+" yMax="([^"]+)">([^<]*)</word>)re");
  for(std::string text; std::getline(in, text);) {
    if(text.find("<page ") != std::string::npos) ++page;
    std::smatch m;
    if(std::regex_search(text, m, word)) out.push_back({page, std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), m[4]});
  }
  return out;
}

TEST(ORVPrnEFacturaLayoutTest, formatVatRate) {
  struct Case {
    const char *zIn;
    bool percent;
    const char *zOut;
  };
  // Plain numbers are trimmed and printed with at most two decimals, with trailing zeros dropped
  // ("9.50" gives "9.5", "8.125" gives "8.13"), and "%" is added only when percent is true.
  // Anything that is not a plain number ("AE", "19%", "1.2.3", "." or empty) comes back unchanged.
  const Case cases[] = {{"19.00", true, "19%"}, {"9.50", false, "9.5"},   {" 5 ", true, "5%"},
                        {"0", true, "0%"},      {"8.125", false, "8.13"}, {"AE", true, "AE"},
                        {"19%", true, "19%"},   {"1.2.3", true, "1.2.3"}, {"", true, ""},
                        {".", true, "."}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zIn);
    EXPECT_EQ(prnfix::bytes(formatVatRate(c.zIn, c.percent)), c.zOut);
  }
}

TEST(ORVPrnEFacturaLayoutTest, onePageShowsHeaderPartiesAndShipping) {
  ORVPrnFactura m = einvoice();
  // Setting the upload fields adds the "Index de încărcare" line to the header, and the yyyy-mm-dd
  // date is expected as 16-10-2021.
  m.uploadIndex = "5004571234";
  m.uploadDate = "2021-10-16";
  m.uploadTime = "10:11";
  // The braces are expected to vanish from the printed subtitle, and flat() joins the newline,
  // which gives "autofactură document tip 389".
  m.subtitle = {"{autofactură}\n{document tip} ", "389"};
  // The "^" splits the name into the lines "Pix" and "Cod articol: ...". The check mark is
  // expected to come out as "_", while the brackets, braces and Romanian letters print as given.
  m.lines[0].den = "Pix^Cod articol: P-1 [x] {y} ✓ Ţ ș";
  const prnfix::PdfFile pdf(prnfix::bytes(pdfOf(m)));
  EXPECT_NE(pdf.info().find("Pages:           1"), std::string::npos);
  EXPECT_EQ(pdf.check(), 0);
  const std::string text = flat(pdf.text());
  for(const char *zShown :
      {"RO eFactura", "autofactură document tip 389", "Index de încărcare: 5004571234 16-10-2021 10:11",
       "Număr: FCT-0012", "Dată: 15-10-2021", "Korimba SRL", "CIF: RO1234567", "Nr. înreg. Reg. Com: J40/1/2020",
       "Sediu: Str. Lungă 1, București, Sector 1", "Cumpărător: Client [SA]", "CIF: RO987654", "Cota TVA: 19%",
       "Scadență: 15-11-2021", "Pix", "Cod articol: P-1 [x] {y} _ Ţ ș", "Total de plată", "119.00 LEI",
       "Numele delegatului: ....", "Semnătura de primire"}) {
    SCOPED_TRACE(zShown);
    EXPECT_NE(text.find(zShown), std::string::npos) << text;
  }
  // One rate: it goes to the seller block, the table has no rate column.
  EXPECT_EQ(text.find("Cota TVA -"), std::string::npos) << text;

  // The dots of an empty delegate run almost to the right edge of the shipping cell.
  const std::vector<Word> all = words(pdf);
  // dotsEnd is the left edge of the word after "delegatului:", which is the run of dots.
  // priceTitle is the left edge of "Total". Only their presence is asserted.
  double dotsEnd = 0, priceTitle = 0;
  for(size_t i = 0; i < all.size(); ++i) {
    if(all[i].text == "delegatului:" && i + 1 < all.size()) dotsEnd = all[i + 1].xMin;
    if(all[i].text == "Total") priceTitle = all[i].xMin;
  }
  EXPECT_GT(dotsEnd, 0);
  EXPECT_GT(priceTitle, 0);
}

// The fiscal code and the VAT total together decide the regime. Two rates put a rate column in the
// table. A code without an upper-case "RO" and a zero VAT total gives the six-column table without
// the footer signature. All "K" rates print the exemption sentence, "AE" prints the regime line,
// and a foreign seller with VAT keeps the VAT columns.
TEST(ORVPrnEFacturaLayoutTest, vatRegimeSetsColumnsAndSellerRate) {
  struct Case {
    const char *zName;
    const char *zCode;
    const char *zVat;
    std::vector<const char *> rates;
    std::vector<std::string> shown, absent;
  };
  const std::vector<Case> cases = {
      {"two rates: a rate column without %",
       "RO1234567",
       "19.00",
       {"19.00", "9.00"},
       {"Cota TVA -", "Preţul unitar (fără TVA)", "Valoarea TVA - LEI -", " 19 ", " 9 "},
       {"Cota TVA:"}},
      {"not a VAT payer: six columns",
       "1234567",
       "0.00",
       {"19.00"},
       {"Preţul unitar - LEI -", "Valoarea - LEI -", "Total de plată"},
       {"fără TVA", "Valoarea TVA", "Cota TVA", "Semnătura de primire"}},
      {"lower-case ro is no VAT payer", "ro1234567", "0", {"19.00"}, {"Preţul unitar - LEI -"}, {"fără TVA"}},
      {"K everywhere: the exemption sentence",
       "RO1234567",
       "0.00",
       {"K", "K"},
       {"Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE"},
       {"Regim TVA", "Cota TVA"}},
      {"AE: the regime", "RO1234567", "0.00", {"AE"}, {"Regim TVA: AE"}, {"Cota TVA"}},
      {"foreign seller charging VAT shows it",
       "",
       "19.00",
       {"19.00"},
       {"Preţul unitar (fără TVA)", "Valoarea TVA", "Cota TVA: 19%"},
       {}},
      {"no lines: no rate anywhere", "RO1234567", "0.00", {}, {"Valoarea TVA"}, {"Cota TVA", "Regim TVA"}},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    ORVPrnFactura m = einvoice();
    m.sellerFiscalCode = c.zCode;
    m.totals.vat = c.zVat;
    // Clearing the lines lets each case have exactly the rates it lists; the last case prints a
    // table with no lines.
    m.lines.clear();
    for(const char *zRate : c.rates)
      m.lines.push_back(line("Pix", zRate));
    const std::string text = flat(prnfix::PdfFile(prnfix::bytes(pdfOf(m))).text());
    for(const std::string& s : c.shown)
      EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
    for(const std::string& s : c.absent)
      EXPECT_EQ(text.find(s), std::string::npos) << s << "\n" << text;
  }
}

// Words of the rows ("Produs" + number) and where each page's footer starts.
TEST(ORVPrnEFacturaLayoutTest, longDocumentRepeatsTitlesAndKeepsRowsAboveFooter) {
  ORVPrnFactura m = einvoice();
  m.lines.clear();
  // 150 rows with odd numbers at 19.00 and even numbers at 9.00, so the table carries a rate
  // column across at least three pages.
  for(int i = 1; i <= 150; ++i) {
    const std::string name = "Produs" + std::to_string(i);
    m.lines.push_back(line(name.c_str(), i % 2 ? "19.00" : "9.00"));
  }
  // issuedBy puts "Emis" into the footer, which is one of the two words used below to find the
  // footer's top.
  m.issuedBy = "Ion Pop";
  const ORVString pdfBytes = pdfOf(m);
  const prnfix::PdfFile pdf(prnfix::bytes(pdfBytes));
  EXPECT_EQ(pdf.check(), 0);
  const std::vector<Word> all = words(pdf);
  int pages = 0;
  // The page count is the highest page number seen on any word.
  for(const Word& w : all)
    pages = std::max(pages, w.page);
  ASSERT_GE(pages, 3);

  // Index 0 stays unused, so row numbers 1..150 index the counts directly.
  std::vector<int> rowsSeen(151, 0);
  for(int page = 1; page <= pages; ++page) {
    SCOPED_TRACE(page);
    const std::string text = pdf.text(page);
    // The table titles repeat on every page, the totals and "Date privind" appear only on the last
    // page, and the seller appears only on the first.
    EXPECT_EQ(prnfix::occurrences(text, "Denumirea produselor"), 1);
    EXPECT_EQ(prnfix::occurrences(text, "Total de plată"), page == pages ? 1 : 0);
    EXPECT_EQ(prnfix::occurrences(text, "Date privind"), page == pages ? 1 : 0);
    EXPECT_EQ(prnfix::occurrences(text, "Korimba SRL"), page == 1 ? 1 : 0);
  }
  // 1e9 marks "not found". The smallest yMin of "Date" or "Emis" on the last page is the top of
  // the footer.
  double footerTop = 1e9;
  for(const Word& w : all)
    if(w.page == pages && (w.text == "Date" || w.text == "Emis")) footerTop = std::min(footerTop, w.yMin);
  ASSERT_LT(footerTop, 1e9);
  for(const Word& w : all) {
    // rfind at position 0 is a prefix test. substr(6) skips "Produs" and leaves the row number.
    if(w.text.rfind("Produs", 0) != 0) continue;
    ++rowsSeen[std::stoi(w.text.substr(6))];
    // 841.89 points is the A4 height, so each row must end above the 1 cm bottom margin.
    EXPECT_LT(w.yMax, 841.89 - kCm) << w.text;
    if(w.page == pages) EXPECT_LT(w.yMax, footerTop) << w.text;
  }
  for(int i = 1; i <= 150; ++i)
    EXPECT_EQ(rowsSeen[i], 1) << i;

  // The preview: one PNG per page, 1.8 pixels per point.
  prnfix::pinFonts();
  ORVPrnDoc doc(0, "efactura", kCm, kCm, kCm, kCm);
  ORVPrnFactura::drawEFactura(doc, m, ORVStringMap());
  std::vector<ORVString> images;
  // A4 is 595.28 points wide, and 595.28 × 1.8 ≈ 1071.5 pixels, so the width is accepted in
  // 1070..1073 to allow for rounding.
  doc.renderPng(images, 1.8);
  ASSERT_EQ(static_cast<int>(images.size()), pages);
  orvtest::TempDir dir;
  const std::string png = dir.file("page.png");
  orvtest::writeFile(png, prnfix::bytes(images.front()));
  const std::string size = orvtest::run({"identify", "-format", "%w %h", png}).out;
  // stoi reads only the leading width from the "%w %h" output.
  const int width = std::stoi(size);
  EXPECT_GE(width, 1070);
  EXPECT_LE(width, 1073);
}

TEST(ORVPrnEFacturaLayoutTest, lastRowsMoveOffTheFooterAndNotesGoUnderTheTitles) {
  // Just enough rows that, without a break, the last ones would reach into the footer.
  for(int count : {28, 32, 36, 40, 44}) {
    SCOPED_TRACE(count);
    ORVPrnFactura m = einvoice();
    m.notes.clear();
    m.lines.clear();
    for(int i = 1; i <= count; ++i) {
      const std::string name = "Produs" + std::to_string(i);
      m.lines.push_back(line(name.c_str(), "19.00"));
    }
    const prnfix::PdfFile pdf(prnfix::bytes(pdfOf(m)));
    const std::vector<Word> all = words(pdf);
    int pages = 0;
    double footerTop = 1e9;
    for(const Word& w : all)
      pages = std::max(pages, w.page);
    for(const Word& w : all)
      if(w.page == pages && w.text == "Date") footerTop = std::min(footerTop, w.yMin);
    int seen = 0;
    for(const Word& w : all) {
      if(w.text.rfind("Produs", 0) != 0) continue;
      ++seen;
      if(w.page == pages) EXPECT_LT(w.yMax, footerTop) << w.text;
    }
    // Every row is printed exactly once, whichever page it moved to.
    EXPECT_EQ(seen, count);
  }

  // Notes taller than the room left under the rows start a page of their own.
  ORVPrnFactura m = einvoice();
  std::string notes;
  // Thirty lines of notes are more than fit under 25 rows, so the notes must start page 2 and
  // carry the repeated titles there.
  for(int i = 0; i < 30; ++i)
    notes += "Observație numărul " + std::to_string(i) + "\n";
  m.notes = notes.c_str();
  for(int i = 0; i < 25; ++i)
    m.lines.push_back(line("Pix", "19.00"));
  const prnfix::PdfFile pdf(prnfix::bytes(pdfOf(m)));
  const std::string last = pdf.text(2);
  EXPECT_NE(last.find("Observație numărul 0"), std::string::npos) << last;
  EXPECT_NE(last.find("Denumirea produselor"), std::string::npos);
  EXPECT_EQ(pdf.text(1).find("Observație"), std::string::npos);
}

TEST(ORVPrnEFacturaLayoutTest, wideCellsLeaveTheNameColumnItsMinimumWidth) {
  ORVPrnFactura m = einvoice();
  // Overlong unit, quantity and price cells try to squeeze the name column.
  m.lines[0].um = "UNITATE DE MASURA FOARTE LUNGA SI NECUNOSCUTA";
  m.lines[0].qty = "123456789012345678901234567890.123";
  m.lines[0].pret_fara_tva = "98765432109876543210987654321.00";
  m.lines[0].val_fara_tva = "98765432109876543210987654321.00";
  m.lines[0].den = "Denumire lungă a serviciului prestat";
  const prnfix::PdfFile pdf(prnfix::bytes(pdfOf(m)));
  EXPECT_EQ(pdf.check(), 0);
  // At least 40 mm (about 113 points) between the Name column's first word and the next.
  const std::vector<Word> all = words(pdf);
  double nameX = -1, umX = -1;
  for(const Word& w : all) {
    if(w.text == "Denumire" && nameX < 0) nameX = w.xMin;
    if(w.text == "UNITATE" && umX < 0) umX = w.xMin;
  }
  ASSERT_GT(nameX, 0);
  ASSERT_GT(umX, 0);
  // 40 mm is 40 / 25.4 × 72 ≈ 113.4 points. The check uses 100 points to leave room for glyph
  // offsets.
  EXPECT_GT(umX - nameX, 100);
}

} // namespace
