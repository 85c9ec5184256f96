// The newer print engine: recorded pages replayed to PDF in memory, PNG images and the
// checks on every output; pictures decoded from PNG bytes; fonts shared between handles.

#include "printing/ORVPrnDoc.h"

#include "core/ORVException.h"
#include "printing/ORVPdfSink.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnImage.h"
#include "tests/printing/PrnNewFixtures.h"
#include "tests/support/CupsServer.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

// 72 points per inch divided by 2.54 cm per inch gives 28.3465 points.
const double kMargin = 28.346456692913385; // 1 cm

/// PNG bytes of a w x h picture in one colour, made with cairo.
std::string solidPng(int w, int h, double r, double g, double b) {
  // RGB24 has no alpha, so the picture is opaque. r, g and b are cairo's 0-to-1 channel values, so
  // (1, 0, 0) is pure red.
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, w, h);
  cairo_t *cr = cairo_create(s);
  cairo_set_source_rgb(cr, r, g, b);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string out;
  // The stream callback appends each chunk to the string through the closure pointer, so the PNG
  // never touches disk.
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

/// Width and height read from a PNG's IHDR chunk (big-endian at bytes 16 and 20).
std::pair<uint32_t, uint32_t> pngSize(const ORVString& png) {
  // Example: a width of 595 is stored as the bytes 00 00 02 53, which the shifts put back together
  // as 0x253 = 595. Data shorter than 24 bytes gives (0, 0), so the size check fails without
  // reading past the end.
  auto at = [&](int i) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(png.text()) + i;
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
  };
  return png.length() < 24 ? std::make_pair(0u, 0u) : std::make_pair(at(16), at(20));
}

/// A decoded PNG whose pixels the tests read.
class Pixels {
public:
  // Decodes through cairo's PNG stream reader. The cursor hands out the next n bytes and reports a
  // read error if cairo asks for more than the string holds.
  explicit Pixels(const ORVString& png) {
    struct Cursor {
      const ORVString *png;
      int pos;
    } c{&png, 0};
    m_s = cairo_image_surface_create_from_png_stream(
        [](void *p, unsigned char *out, unsigned n) {
          Cursor *c = static_cast<Cursor *>(p);
          if(c->pos + static_cast<int>(n) > c->png->length()) return CAIRO_STATUS_READ_ERROR;
          std::memcpy(out, c->png->text() + c->pos, n);
          c->pos += static_cast<int>(n);
          return CAIRO_STATUS_SUCCESS;
        },
        &c);
  }
  ~Pixels() { cairo_surface_destroy(m_s); }
  /// The 0xRRGGBB of a pixel.
  uint32_t at(int x, int y) const {
    // Rows are stride bytes apart, which can exceed 4 × width. Cairo keeps each pixel as a native
    // 32-bit word with red in bits 16 to 23, so masking off the top byte gives 0xRRGGBB.
    const unsigned char *row = cairo_image_surface_get_data(m_s) + y * cairo_image_surface_get_stride(m_s);
    return reinterpret_cast<const uint32_t *>(row)[x] & 0xffffff;
  }

private:
  cairo_surface_t *m_s;
};

/// The text of a thrown ORVException's location, or "" when nothing was thrown.
template<class F> std::string thrownAt(F f) {
  // Only ORVException is caught; other exceptions go on to gtest.
  try {
    f();
  }
  catch(const ORVException& e) {
    return e.where.text();
  }
  return "";
}

} // namespace

TEST(ORVPrnDoc, StartsWithOnePageAndCountsNewPages) {
  // The arguments are the orientation flag, a title and four margins in points. A new document
  // already holds one page, and each newPage adds one.
  ORVPrnDoc doc(0, "test", kMargin, kMargin, kMargin, kMargin);
  EXPECT_EQ(doc.pageCount(), 1);
  doc.newPage();
  doc.newPage();
  EXPECT_EQ(doc.pageCount(), 3);
}

TEST(ORVPrnDoc, PageSizesFollowTheOrientation) {
  // pinFonts comes from the shared fixtures. It is called before any font is made, so measurements
  // and embedded fonts do not depend on the machine.
  prnfix::pinFonts();
  struct Row {
    int landscape;
    const char *pageSize; // as pdfinfo prints it
  };
  const Row rows[] = {
      {0, "595.276 x 841.89 pts (A4)"},
      {1, "841.89 x 595.276 pts (A4)"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.landscape);
    ORVPrnDoc doc(r.landscape, "test", kMargin, kMargin, kMargin, kMargin);
    EXPECT_DOUBLE_EQ(doc.width, r.landscape ? kA4HeightPt : kA4WidthPt);
    EXPECT_DOUBLE_EQ(doc.height, r.landscape ? kA4WidthPt : kA4HeightPt);
    ORVString pdf;
    doc.savePdfToBuffer(pdf);
    const prnfix::PdfFile file(prnfix::bytes(pdf));
    EXPECT_NE(file.info().find(r.pageSize), std::string::npos) << file.info();
  }
}

TEST(ORVPrnDoc, BufferHoldsOneCheckedPdfPerCall) {
  prnfix::pinFonts();
  ORVPrnDoc doc(0, "test", kMargin, kMargin, kMargin, kMargin);
  ORVPrnFont font(&doc, "Liberation Sans", 12);
  doc.setFont(font, 0, 0);
  doc.moveTo(0, 20);
  doc.showText("Prima pagină: ș ț ă î Ș Ț");
  doc.setLineWidth(2);
  doc.drawRect(0, 40, 200, 100);
  doc.newPage();
  doc.setFont(font, 1, 0);
  doc.moveTo(0, 20);
  doc.showText("A doua pagină");

  // savePdfToBuffer appends. The six-byte prefix stays, the first call adds one PDF, and the
  // second adds the same bytes again, so the total is 6 + 2 × the first size. Saving leaves the
  // recorded pages in place for the next save.
  ORVString buffer("prefix");
  doc.savePdfToBuffer(buffer);
  const std::string once = prnfix::bytes(buffer).substr(6);
  doc.savePdfToBuffer(buffer);
  const std::string all = prnfix::bytes(buffer);
  ASSERT_EQ(all.substr(0, 6), "prefix");
  EXPECT_EQ(all.size(), 6 + 2 * once.size());
  // Exactly two headers and two end markers, so neither call wrote a partial or merged document.
  EXPECT_EQ(prnfix::occurrences(all, "%PDF-"), 2);
  EXPECT_EQ(prnfix::occurrences(all, "%%EOF"), 2);

  // Each of the two documents stands alone.
  for(const std::string& pdf : {all.substr(6, once.size()), all.substr(6 + once.size())}) {
    const prnfix::PdfFile file(pdf);
    EXPECT_EQ(file.check(), 0);
    EXPECT_NE(file.info().find("Pages:           2"), std::string::npos) << file.info();
    EXPECT_NE(file.text(1).find("Prima pagină: ș ț ă î Ș Ț"), std::string::npos) << file.text(1);
    EXPECT_NE(file.text(2).find("A doua pagină"), std::string::npos) << file.text(2);
  }
}

TEST(ORVPrnDoc, RefusedWriteThrowsWithTheSinksText) {
  /// Refuses every chunk, as a full disk does (a small PDF reaches its sink in one write).
  class RefusingSink : public ORVPdfSink {
  public:
    // ++writes < 1 is false from the first call on, so every chunk is refused while writes counts
    // them.
    bool write(const unsigned char *, unsigned int) override { return ++writes < 1; }
    void commit() override { committed = true; }
    ORVString failureText() const override { return "Discul este plin."; }
    int writes = 0;
    bool committed = false;
  };
  ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
  doc.drawRect(10, 10, 100, 100);
  RefusingSink sink;
  try {
    // writePdf takes the location to report as its second argument, and the message is the sink's
    // failureText. commit is not reached after a refused write.
    doc.writePdf(sink, "ORVPrnDoc::savePdf()");
    FAIL() << "a refused write went unnoticed";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "ORVPrnDoc::savePdf()");
    EXPECT_STREQ(e.message.text(), "Discul este plin.");
    EXPECT_EQ(e.code, 0);
  }
  EXPECT_GE(sink.writes, 1);
  EXPECT_FALSE(sink.committed);
}

TEST(ORVPrnDoc, SavesACheckedPdfFileAndAFailedSaveKeepsTheOldOne) {
  prnfix::pinFonts();
  orvtest::TempDir dir;
  const std::string path = dir.file("factura.pdf");
  ORVPrnDoc small(0, "test", kMargin, kMargin, kMargin, kMargin);
  ORVPrnFont font(&small, "Liberation Sans", 12);
  small.setFont(font, 0, 0);
  small.showText(0, 20, "Factura veche");
  // This first save must succeed. Its bytes are what every failed save below has to leave behind.
  small.savePdf(path.c_str());
  const std::string before = orvtest::readFile(path);
  EXPECT_EQ(prnfix::PdfFile(before).check(), 0);
  EXPECT_NE(prnfix::PdfFile(before).text().find("Factura veche"), std::string::npos);

  // A document far larger than the file-size limit lets through.
  ORVPrnDoc big(0, "test", kMargin, kMargin, kMargin, kMargin);
  ORVPrnFont bigFont(&big, "Liberation Serif", 10);
  // Forty pages of sixty lines, switching the first style flag on odd pages, make a PDF far larger
  // than the limit set for it below.
  for(int page = 0; page < 40; ++page) {
    if(page) big.newPage();
    big.setFont(bigFont, page % 2, 0);
    for(int line = 0; line < 60; ++line)
      big.showText(0, 12.0 * line, ORVString::formatted("Pagina %d rândul %d ș ț ă î", page, line).text());
  }
  struct Row {
    const char *what;
    const ORVPrnDoc *doc;
    unsigned long long limit;
  };
  // The big document's limit sits 4096 bytes above the old file's size, so writing stops part-way.
  // The small document gets 1024 bytes, and the test expects its save to fail too.
  const Row rows[] = {
      {"fails while streaming", &big, before.size() + 4096},
      {"fails at the last write", &small, 1024}, // the whole PDF is still in the write buffer
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    {
      // The limit lasts only for this inner block, so reading the file and running ls afterwards
      // are not affected.
      const orvtest::FileSizeLimit limit(r.limit);
      try {
        r.doc->savePdf(path.c_str());
        ADD_FAILURE() << "the save passed the file-size limit";
      }
      catch(const ORVException& e) {
        EXPECT_STREQ(e.where.text(), "ORVPrnDoc::savePdf()");
        EXPECT_NE(std::string(e.message.text()).find("Nu se poate salva"), std::string::npos) << e.message.text();
        EXPECT_EQ(e.code, 0);
      }
    }
    // A failed save must leave the earlier file byte for byte as it was.
    EXPECT_EQ(orvtest::readFile(path), before);
    EXPECT_EQ(orvtest::run({"ls", "-A", dir.path()}).out, "factura.pdf\n"); // no temporary file left
  }

  // A folder that does not exist.
  try {
    // A missing parent folder is reported from savePdf, with a message containing "nu există".
    small.savePdf(dir.file("lipsa/factura.pdf").c_str());
    ADD_FAILURE() << "saved into a missing folder";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "ORVPrnDoc::savePdf()");
    EXPECT_NE(std::string(e.message.text()).find("nu există"), std::string::npos) << e.message.text();
  }
}

TEST(ORVPrnDoc, BrokenDrawingStateIsReportedByTheOutputs) {
  ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
  doc.restore(); // a restore without a save leaves cairo in error
  doc.newPage();
  ORVString buffer;
  // Each output reports the error under its own name and adds nothing: the buffer stays empty and
  // no PNG is appended.
  EXPECT_EQ(thrownAt([&] { doc.savePdfToBuffer(buffer); }), "ORVPrnDoc::savePdfToBuffer()");
  EXPECT_EQ(buffer.length(), 0);
  std::vector<ORVString> images;
  EXPECT_EQ(thrownAt([&] { doc.renderPng(images, 1); }), "ORVPrnDoc::renderPng()");
  EXPECT_TRUE(images.empty());
}

TEST(ORVPrnDoc, RendersOnePngPerPageOfTruncatedSize) {
  struct Row {
    int landscape;
    double scale;
    uint32_t w, h;
  };
  // Sizes are points times scale, truncated. At scale 1, 595.276 gives 595 and 841.89 gives 841.
  // At 2, 1190.55 and 1683.78 give 1190 × 1683; at 0.5, 297.64 and 420.95 give 297 × 420.
  const Row rows[] = {
      {0, 1, 595, 841},
      {1, 1, 841, 595},
      {0, 2, 1190, 1683},
      {0, 0.5, 297, 420},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.landscape << " " << r.scale);
    ORVPrnDoc doc(r.landscape, "test", kMargin, kMargin, kMargin, kMargin);
    doc.newPage();
    // renderPng appends one PNG per page, so the existing entry plus two pages makes three.
    std::vector<ORVString> images{ORVString("kept")};
    doc.renderPng(images, r.scale);
    ASSERT_EQ(images.size(), 3u);
    EXPECT_STREQ(images[0].text(), "kept");
    for(size_t i = 1; i < images.size(); ++i) {
      EXPECT_EQ(pngSize(images[i]), std::make_pair(r.w, r.h));
    }
  }
  // pngcheck is optional; when it is installed, it must accept a rendered page.
  if(orvtest::haveProgram("pngcheck")) {
    ORVPrnDoc doc(0, "test", kMargin, kMargin, kMargin, kMargin);
    std::vector<ORVString> images;
    doc.renderPng(images, 1);
    orvtest::TempDir dir;
    orvtest::writeFile(dir.file("p.png"), prnfix::bytes(images[0]));
    EXPECT_EQ(orvtest::run({"pngcheck", dir.file("p.png")}).status, 0);
  }
}

TEST(ORVPrnImage, UndecodableBytesThrow) {
  const std::string good = solidPng(4, 4, 1, 0, 0);
  struct Row {
    const char *what;
    std::string bytes;
  };
  // Empty bytes, foreign bytes, the first 8 bytes of a valid PNG and its first half each must
  // throw from the constructor with a non-empty message.
  const Row rows[] = {
      {"empty", ""},
      {"not a PNG", "GIF89a not a png at all"},
      {"signature only", good.substr(0, 8)},
      {"cut in half", good.substr(0, good.size() / 2)},
  };
  ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    try {
      ORVPrnImage image(&doc, r.bytes.data(), static_cast<int>(r.bytes.size()));
      ADD_FAILURE() << "decoded";
    }
    catch(const ORVException& e) {
      EXPECT_STREQ(e.where.text(), "ORVPrnImage()");
      EXPECT_GT(e.message.length(), 0);
      EXPECT_EQ(e.code, 0);
    }
  }
  ORVString bytes;
  // appendRaw copies the given count of bytes, so the ORVString constructor overload is checked
  // with the same PNG.
  bytes.appendRaw(good.data(), static_cast<int>(good.size()));
  const ORVPrnImage image(&doc, bytes);
  EXPECT_EQ(image.width(), 4);
  EXPECT_EQ(image.height(), 4);
}

TEST(ORVPrnDoc, DrawImageFitsTheBoxAndReturnsTheFreeSide) {
  const std::string png = solidPng(20, 10, 1, 0, 0); // 2:1, red
  struct Row {
    double w, h;        // the box asked for
    double result;      // what drawImage returns
    int redX, redY;     // a pixel inside the picture, box-relative
    int whiteX, whiteY; // a pixel of the box left white, or -1
  };
  // The picture is 20 × 10 (2:1) and the box sits at (100, 100); margins are 0 and scale 1, so
  // points equal pixels. A zero width becomes 30 × 2 = 60 and a zero height 40 / 2 = 20, and that
  // side is returned. A full box returns 0, and the picture is fitted inside: 100 × 50 or 40 × 20,
  // centred on the free side.
  const Row rows[] = {
      {0, 30, 60, 55, 15, 65, 15},   // width follows the height
      {40, 0, 20, 35, 15, 35, 25},   // height follows the width
      {100, 100, 0, 50, 50, 50, 20}, // wider than tall: centred vertically (y 25..75)
      {100, 20, 0, 50, 10, 25, 10},  // taller than wide: centred horizontally (x 30..70)
      {0, 0, 0, -1, -1, 10, 10},     // nothing to draw, and the page stays usable
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.w << " x " << r.h);
    ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
    const ORVPrnImage image(&doc, png.data(), static_cast<int>(png.size()));
    EXPECT_DOUBLE_EQ(doc.drawImage(image, false, 100, 100, r.w, r.h), r.result);
    std::vector<ORVString> images;
    doc.renderPng(images, 1);
    const Pixels px(images.at(0));
    // -1 marks the row that draws nothing; its red check is skipped.
    if(r.redX >= 0) {
      EXPECT_EQ(px.at(100 + r.redX, 100 + r.redY), 0xff0000u);
    }
    EXPECT_EQ(px.at(100 + r.whiteX, 100 + r.whiteY), 0xffffffu);
  }
}

TEST(ORVPrnDoc, NewPageKeepsOnlyTheLineWidth) {
  ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
  // Cairo's default line width is read first, so the final check proves 3.5 was carried over and
  // is not a default.
  const double cairoDefault = doc.lineWidth();
  doc.setLineWidth(3.5);
  cairo_set_source_rgb(doc.context(), 0, 0, 1);
  doc.newPage();
  EXPECT_DOUBLE_EQ(doc.lineWidth(), 3.5);
  // Starts at white, so the sum of 0 proves the source after newPage is black and the blue set
  // before it was not kept.
  double r = 1, g = 1, b = 1;
  cairo_pattern_get_rgba(cairo_get_source(doc.context()), &r, &g, &b, nullptr);
  EXPECT_EQ(r + g + b, 0.0);
  EXPECT_NE(cairoDefault, 3.5);
}

TEST(ORVPrnFont, CopiesShareTheirStylesAndWidthsCountSpaces) {
  prnfix::pinFonts();
  ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
  const ORVPrnFont a(&doc, "Liberation Sans", 10);
  cairo_scaled_font_t *bold = nullptr;
  {
    // The copy makes the bold face. Getting the same pointer from a after the copy is gone shows
    // the copies share one set of scaled fonts.
    const ORVPrnFont b = a;
    bold = b.scaled(1, 0);
  }
  EXPECT_EQ(a.scaled(1, 0), bold); // made through the copy, kept after it went away
  EXPECT_NE(a.scaled(0, 0), bold);
  EXPECT_NE(a.scaled(0, 1), a.scaled(1, 1));
  EXPECT_GT(a.textWidth("a b"), a.textWidth("ab"));
  // The difference between "a b" and "ab" is the width of a space alone, so spaces are measured
  // like any other character.
  EXPECT_NEAR(a.textWidth("a b") - a.textWidth("ab"), a.textWidth(" "), 1e-9);
  EXPECT_GT(a.textWidth("Mmm", 1, 0), a.textWidth("Mmm"));
  EXPECT_GT(a.height(), a.ascent());
  // For a size of 10, the ascent lies above 7 and the full height below 14.
  EXPECT_GT(a.ascent(), 7.0);
  EXPECT_LT(a.height(), 14.0);
}

TEST(ORVPrnFont, AStyleThatCannotBeMadeThrows) {
  ORVPrnDoc doc(0, "test", 0, 0, 0, 0);
  ORVString family("Liberation ");
  family.appendRaw("\xff\xfe", 2); // not UTF-8: cairo refuses the face
  // Construction does not throw. The face is made when the font is first used, and that is where
  // the error comes from.
  const ORVPrnFont font(&doc, family, 10);
  try {
    font.textWidth("x");
    FAIL() << "a font without a face measured text";
  }
  catch(const ORVException& e) {
    EXPECT_STREQ(e.where.text(), "ORVPrnFontPrivate()");
    EXPECT_STREQ(e.message.text(), cairo_status_to_string(CAIRO_STATUS_INVALID_STRING));
  }
}

/// Print jobs on a private CUPS scheduler with one raw queue that stores what it gets.
class ORVPrnDocCups : public ::testing::Test {
protected:
  // One scheduler serves the whole suite, and the queue is added only if it started.
  static void SetUpTestSuite() {
    s_server = new orvtest::CupsServer();
    if(s_server->running()) s_server->addQueue("Birou");
  }
  static void TearDownTestSuite() {
    delete s_server;
    s_server = nullptr;
  }
  // A scheduler that did not start fails each test here with a clear message before any job is
  // sent.
  void SetUp() override { ASSERT_TRUE(s_server->running()) << "the private CUPS scheduler did not start"; }
  static orvtest::CupsServer *s_server;
};

orvtest::CupsServer *ORVPrnDocCups::s_server = nullptr;

TEST_F(ORVPrnDocCups, AJobOfEveryPageCompletesInBothOrientations) {
  prnfix::pinFonts();
  struct Row {
    int landscape;
    const char *pageSize;
  };
  const Row rows[] = {
      {0, "595.276 x 841.89 pts (A4)"},
      {1, "841.89 x 595.276 pts (A4)"}, // the page turned, the printer still asked for 3
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.landscape);
    // Jobs are counted before printing, and waitForJobs waits until one more is stored.
    const size_t before = s_server->jobs().size();
    ORVPrnDoc doc(r.landscape, "test", kMargin, kMargin, kMargin, kMargin);
    ORVPrnFont font(&doc, "Liberation Sans", 12);
    doc.setFont(font, 0, 0);
    doc.showText(0, 20, "Factura tipărită ș ț ă î Ș Ț");
    doc.newPage();
    doc.setFont(font, 1, 0);
    doc.showText(0, 20, "Pagina a doua");
    doc.print("Birou", "Factura FCT 12");
    const std::vector<orvtest::CupsJob> jobs = s_server->waitForJobs(before + 1);
    ASSERT_EQ(jobs.size(), before + 1);
    const orvtest::CupsJob& job = jobs.back();
    EXPECT_EQ(job.queue, "Birou");
    EXPECT_EQ(job.title, "Factura FCT 12");
    EXPECT_NE(job.options.find("media=A4"), std::string::npos) << job.options;
    EXPECT_NE(job.options.find("orientation-requested=3"), std::string::npos) << job.options;
    const std::vector<int> completed = s_server->completedJobIds();
    // The new job must also be among the completed ones.
    EXPECT_NE(std::find(completed.begin(), completed.end(), job.id), completed.end());
    const std::string info = orvtest::run({"pdfinfo", job.pdfPath}).out;
    EXPECT_NE(info.find("Pages:           2"), std::string::npos) << info;
    EXPECT_NE(info.find(r.pageSize), std::string::npos) << info;
    const std::string text = orvtest::run({"pdftotext", job.pdfPath, "-"}).out;
    EXPECT_NE(text.find("Factura tipărită ș ț ă î Ș Ț"), std::string::npos) << text;
    EXPECT_NE(text.find("Pagina a doua"), std::string::npos) << text;
    EXPECT_EQ(orvtest::run({"qpdf", "--check", job.pdfPath}).status, 0);
  }
}

TEST_F(ORVPrnDocCups, FailuresThrowAndLeaveNoJob) {
  struct Row {
    const char *what;
    const char *queue;
    bool brokenDrawing;
    const char *inMessage;
  };
  const Row rows[] = {
      {"unknown queue", "NuExista", false, "NuExista"},
      {"drawing left in error", "Birou", true, "cairo_restore()"}, // cairo's text for an unmatched restore
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    const size_t before = s_server->jobs().size();
    // Counting before the failed print lets the checks after it show that no job was stored,
    // completed or left pending.
    const std::vector<int> completedBefore = s_server->completedJobIds();
    ORVPrnDoc doc(0, "test", kMargin, kMargin, kMargin, kMargin);
    doc.drawRect(0, 0, 100, 100);
    // The unmatched restore puts cairo in error, so print must fail before sending anything.
    if(r.brokenDrawing) doc.restore();
    try {
      doc.print(r.queue, "Factura");
      ADD_FAILURE() << "printed";
    }
    catch(const ORVException& e) {
      EXPECT_STREQ(e.where.text(), "ORVPrnDoc::print()");
      EXPECT_NE(std::string(e.message.text()).find(r.inMessage), std::string::npos) << e.message.text();
      EXPECT_EQ(e.code, 0);
    }
    EXPECT_EQ(s_server->jobs().size(), before);
    EXPECT_EQ(s_server->completedJobIds(), completedBefore);
    EXPECT_TRUE(s_server->pendingJobIds().empty());
  }
}

TEST(ORVPrnDoc, FillPageCoversTheRecordedPageOnly) {
  // The margins are 20 at the top and 30 at the left, as the pixel checks show: a point (x, y)
  // lands at pixel (30 + x, 20 + y).
  ORVPrnDoc doc(0, "test", 20, 0, 0, 30);
  doc.fillPage(0x00ff00);
  doc.setLineWidth(4);
  doc.drawLine(true, 100, 100, 200, 100);
  doc.moveTo(100, 200);
  // relHLine moves 50 right, from (100, 200) to (150, 200). relVLine then moves 50 down to (150,
  // 250), and stroke draws both.
  doc.relHLine(50);
  doc.relVLine(50);
  EXPECT_DOUBLE_EQ(doc.currentX(), 150);
  EXPECT_DOUBLE_EQ(doc.currentY(), 250);
  doc.stroke();
  std::vector<ORVString> images;
  doc.renderPng(images, 1);
  const Pixels px(images.at(0));
  EXPECT_EQ(px.at(10, 400), 0xffffffu);            // the left margin strip stays white
  EXPECT_EQ(px.at(300, 10), 0xffffffu);            // and the top one
  // fillPage covers only the area inside the margins, in the 0xRRGGBB colour it is given.
  EXPECT_EQ(px.at(300, 400), 0x00ff00u);           // the page itself is filled
  // Pixel (180, 120) is page point (150, 100), the middle of the line from x 100 to 200. Pixel
  // (180, 245) is page point (150, 225), on the vertical segment from y 200 to 250.
  EXPECT_EQ(px.at(30 + 150, 20 + 100), 0x000000u); // the line, in black
  EXPECT_EQ(px.at(30 + 150, 20 + 225), 0x000000u); // the relative lines
}
