// The warranty report page: the font family and size indexes, checked in the PDF's fonts
// and in the word heights pdftotext reports.

#include "printing/ORVPrnPvPage.h"

#include "printing/ORVPrnDoc.h"
#include "tests/printing/PrnNewFixtures.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const double kCm = 72.0 / 2.54;

/// The height pdftotext -bbox gives the first word `word`, 0 when absent.
double wordHeight(const std::string& bbox, const std::string& word) {
  const size_t at = bbox.find(">" + word + "</word>");
  if(at == std::string::npos) return 0;
  const size_t start = bbox.rfind("<word", at);
  auto attr = [&](const char *zName) {
    const size_t p = bbox.find(std::string(zName) + "=\"", start);
    return std::atof(bbox.c_str() + p + std::string(zName).size() + 2);
  };
  return attr("yMax") - attr("yMin");
}

TEST(PrnPvPage, FamilyAndSizeIndexes) {
  prnfix::pinFonts();
  struct Row {
    ORVPrnPvPage::Kind kind;
    int family, size;
    const char *font;
    double text, title; // points
  };
  const Row rows[] = {
      {ORVPrnPvPage::Pvc, 0, 1, "LiberationSans", 12, 13},
      {ORVPrnPvPage::Pvc, 1, 5, "LiberationMono", 16, 17},
      {ORVPrnPvPage::Pvi, 2, 5, "LiberationSerif", 16, 18},
      {ORVPrnPvPage::Pvi, 7, 0, "LiberationSans", 11, 13},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.font) + " " + std::to_string(r.size));
    ORVPrnDoc doc(0, "", 2 * kCm, 2 * kCm, kCm, 2 * kCm);
    ORVPrnPvPage page;
    page.kind = r.kind;
    page.family = r.family;
    page.size = r.size;
    page.firm = "Korimba SRL";
    page.number = "7";
    page.date = "05-03-2024";
    page.boxes = {{"Observaţii:", "Nimic"}};
    page.draw(doc);
    ORVString bytes;
    doc.savePdfToBuffer(bytes);
    prnfix::PdfFile pdf(prnfix::bytes(bytes));
    EXPECT_NE(orvtest::run({"pdffonts", pdf.path()}).out.find(r.font), std::string::npos);
    const std::string bbox = orvtest::run({"pdftotext", "-bbox", pdf.path(), "-"}).out;
    // Word boxes span ascent to descent: about 1.15 em for these faces.
    const double text = wordHeight(bbox, "Observaţii:");
    const char *zTitleWord = r.kind == ORVPrnPvPage::Pvc ? "PROCES-VERBAL" : "Proces-verbal";
    const double title = wordHeight(bbox, zTitleWord);
    ASSERT_GT(text, 0) << bbox.substr(0, 2000);
    ASSERT_GT(title, 0);
    EXPECT_NEAR(title / text, r.title / r.text, 0.01);
    EXPECT_NEAR(wordHeight(bbox, "Nimic"), text, 0.01); // the box text has the normal font
  }
}

} // namespace
