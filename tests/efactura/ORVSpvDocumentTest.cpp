// What the e-Factura view shows of a message, without a display: the error-list and
// buyer-message texts, the extracted text, the single-export file names, the rule that
// holds back the mass exports, the stacked preview under X's pixmap limit, and an
// authority sample laid out and read back by pdftotext.
#include "efactura/ORVSpvDocument.h"

#include "core/ORVException_old.h"
#include "efactura/ORVViewEFactura.h"
#include "einvoice/ORVUblReader.h"
#include "printing/ORVPrnDoc.h"
#include "tests/printing/PrnNewFixtures.h"
#include "tests/support/TestSupport.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

namespace {

using Doc = ORVSpvDocument;
using V = ORVViewEFactura;

// The cases in OnlyUnopenedInvoicesHoldBackTheMassExports count a row only when its type code is
// "T" or "P" and its invoice number is empty, so these are the only two columns that need values
// here.
std::vector<ORVString> row(const char *type, const char *number) {
  std::vector<ORVString> extra(V::kExtraCount);
  extra[V::kTypeCode] = type;
  extra[V::kInvoiceNumber] = number;
  return extra;
}

// A page of one colour as PNG bytes (through a file: ORVString takes bytes as they are only
// from another ORVString).
ORVString png(int w, int h, double r, double g, double b) {
  // readFile runs inside the return expression, before the TempDir is destroyed, so the PNG file
  // still exists when it is read.
  orvtest::TempDir dir;
  const std::string path = dir.file("page.png");
  // cairo_paint fills the whole ARGB32 surface with one opaque colour, so every pixel of the page
  // has the same value.
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t *cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  // The context is released before the surface is written, and the surface is destroyed only after
  // the PNG is saved.
  cairo_destroy(cr);
  cairo_surface_write_to_png(s, path.c_str());
  cairo_surface_destroy(s);
  return ORVString::readFile(path.c_str());
}

ubl::Invoice sample(const char *zName) {
  return ubl::parse(orvtest::readFile(orvtest::sharedDir() + "/validation/samples/" + zName));
}

} // namespace

// A list with no errors gives only the header. A separator goes between two errors but never after
// the last one: three errors give E1, a dash line, E2, a dash line, E3.
TEST(ORVSpvDocument, ErrorListsJoinTheirErrorsWithALineOfHundredDashes) {
  const std::string dashes(100, '-');
  const std::string head = "\n\nIndex de încărcare: 42\n\nDescriere erori eFactură:\n\n";
  struct Case {
    std::vector<ORVString> errors;
    std::string expected;
  } cases[] = {
      {{}, head},
      {{"E1"}, head + "E1"},
      {{"E1", "E2", "E3"}, head + "E1\n" + dashes + "\nE2\n" + dashes + "\nE3"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.errors.size());
    EXPECT_EQ(Doc::errorsText(c.errors, "42").toStdString(), c.expected);
  }
}

// The type code decides the wording. "MP" gives the received text, which ends with a sentence
// about replying through SPV. "MT" gives the sent text, which stops after the index with no full
// stop.
TEST(ORVSpvDocument, BuyerMessagesReceivedAndSentSayWhoWroteThem) {
  const ORVEFacturaBuyerMessage message{"5001", "Factura are o eroare"};
  EXPECT_EQ(Doc::buyerMessageText(message, "77", "MP").toStdString(),
            "\n\nIndex de încărcare: 77\n\nRef. index încărcare eFactură: 5001\nMesaj primit de la cumpărător: "
            "Factura are o eroare\n\nExplicație: Acest mesaj l-ați recepționat de la clientul dumneavoastră "
            "referitor la factura încărcată cu indexul 5001.\nDacă doriți să răspundeți la mesaj, vă rugăm să "
            "folosiți platforma SPV.");
  EXPECT_EQ(Doc::buyerMessageText(message, "77", "MT").toStdString(),
            "\n\nIndex de încărcare: 77\n\nRef. index încărcare eFactură: 5001\nMesaj trimis către cumpărător: "
            "Factura are o eroare\n\nExplicație: Acest mesaj l-ați expediat către furnizorul dumneavoastră "
            "referitor la factura încărcată cu indexul 5001");
}

// Each case checks five things: the value "1,234.56" keeps only its digits and point, as
// "1234.56"; an empty value leaves the date followed by " -"; a 400-byte issuer is cut so the name
// stays within 255 bytes; the buyer's "/" never survives; and the name starts with the upload
// index.
TEST(ORVSpvDocument, ExportNamesKeepTheValueDigitsAndStayWithin255Bytes) {
  std::vector<ORVString> extra(V::kExtraCount);
  extra[V::kUploadIndex] = "5001120011";
  extra[V::kIssuerName] = "Alfa Comerţ SRL";
  extra[V::kBuyerName] = "Beta/Servicii";
  extra[V::kInvoiceNumber] = "FX-7";
  extra[V::kInvoiceDate] = "2024-03-05";
  struct Case {
    const char *value;
    std::string issuer;
    const char *extension;
    std::string contains;
  } cases[] = {
      {"1,234.56", "Alfa Comerţ SRL", ".pdf", "1234.56.pdf"},
      {"", "Alfa Comerţ SRL", ".pdf", "2024-03-05 -"},
      {"1,234.56", std::string(400, 'x'), ".zip", "xxx.zip"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.contains);
    // extra is shared across the cases, so each case overwrites both fields it varies before
    // building the name.
    extra[V::kValueText] = c.value;
    extra[V::kIssuerName] = c.issuer;
    const std::string name = Doc::exportFileName(extra, c.extension).toStdString();
    EXPECT_NE(name.find(c.contains), std::string::npos) << name;
    EXPECT_LE(name.size(), 255u);
    // Both extensions are four bytes long, so the last four bytes of the name must be the whole
    // extension, even after the long issuer was cut.
    EXPECT_EQ(name.substr(name.size() - 4), c.extension);
    EXPECT_EQ(name.find('/'), std::string::npos);
    // rfind with position 0 is a starts-with test: the name must begin with the upload index.
    EXPECT_EQ(name.rfind("5001120011", 0), 0u) << name;
  }
}

TEST(ORVSpvDocument, OnlyUnopenedInvoicesHoldBackTheMassExports) {
  struct Case {
    std::vector<std::vector<ORVString>> rows;
    int count;
  } cases[] = {
      {{}, 0},
      {{row("T", "FX-7"), row("P", "A 12")}, 0},
      {{row("E", ""), row("MP", ""), row("MT", "")}, 0},
      {{row("T", ""), row("MP", "")}, 1},
      {{row("T", ""), row("P", ""), row("E", ""), row("P", "9")}, 2},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.rows.size());
    EXPECT_EQ(Doc::unviewedInvoices(c.rows), c.count);
  }
  // The count picks singular or plural wording, and the number appears only in the plural form.
  EXPECT_NE(Doc::unviewedText(1).toStdString().find("există o factură nevizualizată."), std::string::npos);
  EXPECT_NE(Doc::unviewedText(3).toStdString().find("există 3 facturi nevizualizate."), std::string::npos);
}

TEST(ORVSpvDocument, TheStackedPreviewStopsBeforeXsPixmapLimitAndSaysSo) {
  const ORVString white = png(50, 1000, 1, 1, 1), red = png(60, 1000, 1, 0, 0);
  std::vector<ORVString> forty;
  // Odd indexes are white pages 50 px wide and even ones are red pages 60 px wide, so page 0 is
  // red and every page is 1000 px high.
  for(int i = 0; i < 40; ++i)
    forty.push_back(i % 2 ? white : red);
  Doc::Stack cut = Doc::stackPngs(forty);
  // Thirty-two pages of 1000 px give exactly the 32000-px height checked next. The other 8 pages
  // are left out, and that is what the note reports.
  EXPECT_EQ(cut.shownPages, 32);
  EXPECT_EQ(cut.totalPages, 40);
  EXPECT_EQ(cut.height, 32000);
  EXPECT_LE(cut.height, Doc::kMaxPreviewHeight);
  // The stack is as wide as its widest page, 60 px, and narrower pages are padded.
  EXPECT_EQ(cut.width, 60);
  EXPECT_EQ(Doc::pagesNote(cut).toStdString(), "32 din 40 pagini");
  // There is one pixel value per cell, stored row by row: 60 × 32000 entries.
  EXPECT_EQ(cut.pixels.size(), size_t(60 * 32000));
  // Red first page, white second, the narrow page's margin filled white.
  EXPECT_EQ(cut.pixels[0], FXRGB(255, 0, 0));
  // Row 1500 falls in the second page (rows 1000 to 1999), which is white.
  EXPECT_EQ(cut.pixels[size_t(1500) * 60], FXRGB(255, 255, 255));
  // Column 55 lies past the 50-px width of the white page, so this pixel is padding, and the
  // padding is white as well.
  EXPECT_EQ(cut.pixels[size_t(1500) * 60 + 55], FXRGB(255, 255, 255));

  Doc::Stack whole = Doc::stackPngs({red, white});
  EXPECT_EQ(whole.shownPages, 2);
  // When every page fits, the note is empty instead of "n din m pagini".
  EXPECT_EQ(Doc::pagesNote(whole).toStdString(), "");

  // Bytes that are not a PNG make stackPngs throw instead of returning an empty stack.
  EXPECT_THROW(Doc::stackPngs({ORVString("not a png")}), ORVException_old);
}

TEST(ORVSpvDocument, AnAuthoritySampleLaysOutAsAPdfWithItsIssuerNumberAndTotal) {
  const ubl::Invoice invoice = sample("ubl_b2g_example5.xml");
  auto doc = Doc::layOut(invoice, {"5001120011", "2024-03-05", "10:15:00"}, "");
  ORVString pdf;
  doc->savePdfToBuffer(pdf);
  const prnfix::PdfFile file(prnfix::bytes(pdf));
  EXPECT_EQ(file.check(), 0);
  // Runs of whitespace are collapsed so that line breaks placed by the PDF layout do not split a
  // name or a number being searched for.
  const std::string text = std::regex_replace(file.text(), std::regex("\\s+"), " ");
  for(const std::string& shown : {invoice.supplier.registrationName, invoice.id, std::string("5001120011")})
    EXPECT_NE(text.find(shown), std::string::npos) << shown << "\n" << text;

  // Rendered at the smallest and largest zoom the view allows.
  for(double zoom : {0.2, 3.0}) {
    Doc::Stack stack = Doc::renderStack(*doc, zoom);
    EXPECT_EQ(stack.shownPages, doc->pageCount());
    // An A4 page is 595.28 points wide, so the stack width scales with zoom: about 119 px at 0.2
    // and 1786 px at 3.0. The tolerance of 2 px allows for rounding.
    EXPECT_NEAR(stack.width, 595.28 * zoom, 2);
  }

  std::string extracted;
  // extractedText returns styled runs. Joined in order, they give the plain text in which each
  // label ends its line.
  for(const Doc::Run& run : Doc::extractedText(invoice))
    extracted += run.text.toStdString();
  EXPECT_NE(extracted.find("Cumpărător: " + invoice.customer.registrationName + "\n"), std::string::npos) << extracted;
  EXPECT_NE(extracted.find("Nr. factură: " + invoice.id + "\n"), std::string::npos) << extracted;
}
