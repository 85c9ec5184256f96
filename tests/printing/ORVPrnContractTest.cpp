// The service contract on the newer engine: placeholders replaced in order and printed
// literally in bold, empty fields as a line to fill in, a body over three pages with the
// signatures after it on its last page, and the stamp's decoding failure.

#include "printing/ORVPrnContract.h"

#include "core/ORVException.h"
#include "printing/ORVPrnDoc.h"
#include "tests/printing/PrnNewFixtures.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <string>

namespace {

const double kMargin = 72.0 / 2.54 * 2; // 2 cm

/// Every placeholder once, "$prest_den" twice, "$prest_denumire" once, then clauses enough
/// for three pages and a closing line.
ORVString longTemplate() {
  std::string t = "Între [$prest_den] (nume complet $prest_denumire), cu sediul în $prest_sediu, "
                  "CIF $prest_cif, Reg. Com. $prest_regcom, IBAN $prest_iban la $prest_banca, "
                  "reprezentată de $prest_reprezentant, şi $benef_den, cu sediul în $benef_sediu, CIF $benef_cif, "
                  "Reg. Com. $benef_regcom, IBAN $benef_iban la $benef_banca, reprezentată de "
                  "$benef_reprezentant.\nObiectul: $obiect_contract. Durata: $durata_contract. "
                  "Valoarea: $valoare_contract. Plata: $termen_plata. Data: $data_contract. "
                  "Semnează $prest_den.\n";
  for(int i = 1; i <= 95; ++i)
    t += "Clauza " + std::to_string(i) + ": părţile se obligă să respecte prezentul contract întocmai.\n";
  t += "SFÂRŞITUL CONTRACTULUI";
  return ORVString(t);
}

ORVPrnContract contract() {
  ORVPrnContract c;
  c.titlu = "CONTRACT DE PRESTĂRI SERVICII";
  c.sablon = longTemplate();
  c.nr = "17";
  c.data_contract = "05.03.2024";
  c.durata_contract = "12 luni";
  c.valoare_contract = "1.500,00 lei";
  c.termen_plata = "30 zile";
  c.obiect_contract = "mentenanţă [anuală] $termen_plata";
  c.prest_den = "Alfa SRL";
  c.prest_sediu = "Cluj-Napoca";
  c.prest_cif = "RO1234567";
  c.prest_regcom = "J12/34/2020";
  c.prest_iban = "RO49AAAA1B31007593840000";
  c.prest_banca = "Banca Unu";
  c.prest_reprezentant = "Ion Pop";
  c.benef_den = "Beta SA";
  c.benef_sediu = "Iaşi";
  c.benef_cif = "7654321";
  c.benef_reprezentant = "Ana Ionescu";
  // benef_regcom, benef_iban and benef_banca stay empty
  return c;
}

std::string render(ORVPrnDoc& doc, const ORVPrnContract& c) {
  ORVPrnContract::render(doc, c);
  ORVString pdf;
  doc.savePdfToBuffer(pdf);
  return prnfix::bytes(pdf);
}

std::string solidPng(int w, int h) {
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  std::string out;
  cairo_surface_write_to_png_stream(
      s,
      [](void *p, const unsigned char *data, unsigned n) {
        static_cast<std::string *>(p)->append(reinterpret_cast<const char *>(data), n);
        return CAIRO_STATUS_SUCCESS;
      },
      &out);
  cairo_surface_destroy(s);
  return out;
}

class PrnContract : public ::testing::Test {
protected:
  void SetUp() override { prnfix::pinFonts(); }
  ORVPrnDoc doc{0, "", kMargin, kMargin, kMargin, kMargin};
};

TEST_F(PrnContract, ValuesTakeThePlaceholdersOnThreePages) {
  prnfix::PdfFile pdf(render(doc, contract()));
  EXPECT_EQ(pdf.check(), 0);
  EXPECT_EQ(doc.pageCount(), 3);
  EXPECT_NE(orvtest::run({"pdffonts", pdf.path()}).out.find("LiberationSerif-Bold"), std::string::npos);

  // Lines joined, so that a value the line breaking split is still found whole.
  std::string text = pdf.text();
  for(char& ch : text)
    if(ch == '\n' || ch == '\f') ch = ' ';
  struct Row {
    const char *expected;
    int count;
  };
  const Row rows[] = {
      {"CONTRACT DE PRESTĂRI SERVICII", 1},
      {"Nr. 17 / 05.03.2024", 1},
      {"Alfa SRL", 4},      // twice in the text, once cut, once signed
      {"Alfa SRLumire", 1}, // "$prest_denumire" loses its placeholder's part
      {"Cluj-Napoca", 1},   //
      {"RO49AAAA1B31007593840000", 1},
      {"Ion Pop", 2},                           // the text and the signature
      {"Ana Ionescu", 2},                       //
      {"mentenanţă [anuală] $termen_plata", 1}, // a value is printed as written, never replaced again
      {"12 luni", 1},
      {"30 zile", 1},
      {"Data: 05.03.2024", 1},
      {"Reg. Com. _________, IBAN _________ la _________,", 1},
      {"$", 1}, // only the one inside the value above
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    EXPECT_EQ(prnfix::occurrences(text, r.expected), r.count) << text.substr(0, 1500);
  }

  for(int page = 1; page <= 2; ++page) {
    SCOPED_TRACE(page);
    EXPECT_EQ(pdf.text(page).find("PRESTATOR"), std::string::npos);
  }
  const std::string last = pdf.text(3);
  const size_t end = last.find("SFÂRŞITUL CONTRACTULUI");
  ASSERT_NE(end, std::string::npos) << last;
  EXPECT_GT(last.find("PRESTATOR,"), end);
  EXPECT_GT(last.find("BENEFICIAR,"), end);
}

TEST_F(PrnContract, TemplateWithoutPlaceholdersAndStamp) {
  ORVPrnContract c = contract();
  c.sablon = "Text fără [nimic] de înlocuit.";
  const std::string png = solidPng(40, 20);
  c.stampila.appendRaw(png.data(), static_cast<int>(png.size())); // bytes, not text
  c.stampila_x = 10;
  std::string bytes;
  try {
    bytes = render(doc, c);
  }
  catch(const ORVException& e) {
    FAIL() << e.where.text() << ": " << e.message.text();
  }
  prnfix::PdfFile pdf(bytes);
  EXPECT_EQ(doc.pageCount(), 1);
  EXPECT_NE(pdf.text().find("Text fără nimic de înlocuit."), std::string::npos) << pdf.text();
  const std::string images = orvtest::run({"pdfimages", "-list", pdf.path()}).out;
  EXPECT_EQ(prnfix::occurrences(images, "\n   1     "), 1) << images; // one picture, on page 1
}

TEST_F(PrnContract, UnreadableStampKeepsTheText) {
  ORVPrnContract c = contract();
  c.sablon = "Un singur rând.";
  c.stampila = "not a png image";
  EXPECT_THROW(ORVPrnContract::render(doc, c), ORVException);
  ORVString bytes;
  doc.savePdfToBuffer(bytes);
  prnfix::PdfFile pdf(prnfix::bytes(bytes));
  const std::string text = pdf.text();
  for(const char *zWord : {"Un singur rând.", "PRESTATOR,", "BENEFICIAR,", "Ana Ionescu"}) {
    SCOPED_TRACE(zWord);
    EXPECT_NE(text.find(zWord), std::string::npos) << text;
  }
}

} // namespace
