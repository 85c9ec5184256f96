// The older print engine on PDF files: A4 pages in both orientations, Romanian text that
// outside readers (pdfinfo, pdftotext, qpdf) read back, word wrapping as a table of cases,
// the engine's error table, and PDF files that are either complete or not there at all.
#include "core/ORVException_old.h"
#include "printing/ORVPrnDoc_old.h"
#include "tests/support/TestSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <dirent.h>
#include <functional>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Widths depend on the fonts found: pin them before cairo first asks fontconfig.
class PinnedFonts : public ::testing::Environment {
public:
  // The third argument of setenv is 1, so a FONTCONFIG_FILE already set in the shell is replaced.
  // gtest runs an environment's SetUp once, before the first test, so every test below measures
  // and embeds fonts through this configuration.
  void SetUp() override { setenv("FONTCONFIG_FILE", (orvtest::sourceDir() + "/tests/printing/fonts.conf").c_str(), 1); }
};
// AddGlobalTestEnvironment takes ownership of the new object. Storing its result in a
// namespace-scope constant makes the registration run during static initialisation, before
// RUN_ALL_TESTS.
const auto *g_fonts = ::testing::AddGlobalTestEnvironment(new PinnedFonts);

// With this name as the printer, create writes a PDF file: isPdf is true and pdfPath is the given
// base plus ".pdf". A CUPS queue name such as "Birou" gives isPdf false instead.
const ORVString kPdf("PDF Printer");

// Leaves out "." and "..", and sorts so the result can be compared with a literal vector. A folder
// that cannot be opened gives an empty list, so a folder that does not exist compares equal to an
// empty one.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if(DIR *d = opendir(folder.c_str())) {
    while(dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if(n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// The value of one "Key:" line of pdfinfo.
std::string pdfinfoValue(const std::string& path, const std::string& key) {
  // Example: for key "Pages" and the line "Pages:           1", at points to the P. The search for
  // a non-space starts just after the colon (at + 6), and the value runs to the newline, giving
  // "1". A key pdfinfo does not print gives an empty string.
  orvtest::CommandResult r = orvtest::run({"pdfinfo", path});
  size_t at = r.out.find(key + ":");
  if(at == std::string::npos) return "";
  size_t start = r.out.find_first_not_of(' ', at + key.size() + 1);
  return r.out.substr(start, r.out.find('\n', start) - start);
}

// UTF-8 output lets the Romanian letters be compared byte for byte with the tests' UTF-8 literals.
// The "-" sends the text to standard output.
std::string pdfText(const std::string& path) {
  return orvtest::run({"pdftotext", "-enc", "UTF-8", path, "-"}).out;
}

// A small PNG made by cairo: w × h pixels of one colour.
std::string pngBytes(int w, int h) {
  // The surface is painted with one opaque colour, so every pixel is the same. It is then encoded
  // as PNG into a string rather than a file.
  cairo_surface_t *s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
  cairo_t *cr = cairo_create(s);
  cairo_set_source_rgb(cr, 0, 0.25, 1);
  cairo_paint(cr);
  cairo_destroy(cr);
  std::string bytes;
  // The lambda captures nothing, so it converts to cairo's plain write callback. Each chunk
  // reaches the string through the closure pointer, and every write reports success.
  cairo_surface_write_to_png_stream(
      s,
      [](void *p, const unsigned char *d, unsigned int n) {
        static_cast<std::string *>(p)->append(reinterpret_cast<const char *>(d), n);
        return CAIRO_STATUS_SUCCESS;
      },
      &bytes);
  cairo_surface_destroy(s);
  return bytes;
}

// Runs `f` and returns the exception it throws, failing the test when it throws none.
ORVException_old thrownBy(const std::function<void()>& f) {
  // Only ORVException_old is caught; any other exception leaves the helper and fails the test
  // through gtest. When nothing is thrown, the failure is recorded without stopping the test. An
  // exception built from two empty strings comes back, so the caller's checks on where and message
  // fail too.
  try {
    f();
  }
  catch(const ORVException_old& e) {
    return e;
  }
  ADD_FAILURE() << "no exception";
  return ORVException_old("", "");
}

// Copies exactly length() bytes, so comparisons see the UTF-8 bytes of the text, and gtest prints
// both sides in full when they differ.
std::string s(const ORVString& v) {
  return std::string(v.text(), size_t(v.length()));
}

class ORVPrnDocOldTest : public ::testing::Test {
protected:
  // Each test gets a fresh temporary folder. name() builds a path inside it without an extension,
  // which create turns into the ".pdf" name checked below.
  orvtest::TempDir dir;
  ORVString name(const char *zBase) { return ORVString(dir.file(zBase).c_str()); }
};

TEST_F(ORVPrnDocOldTest, WritesA4PagesWithRomanianText) {
  struct Row {
    bool landscape;
    const char *pageSize;
    double width, height;
  };
  // Page sizes are set in millimetres and reported by pdfinfo in points. 210 mm × 72 / 25.4 =
  // 595.276 pt, and 297 mm gives 841.89 pt; landscape swaps both pairs.
  const Row rows[] = {
      {false, "595.276 x 841.89 pts (A4)", 210, 297},
      {true, "841.89 x 595.276 pts (A4)", 297, 210},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.pageSize);
    ORVPrnDoc_old doc;
    doc.marginTop = 10;
    doc.marginLeft = 15;
    // Fonts are made with new and registered with the document before create. Adding one after
    // create is refused (see the error table), and endDoc deletes them, so the test does not.
    auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
    auto *bold = new ORVPrnFont_old(&doc, "Times New Roman", true, false, 5);
    ORVString base = name(r.landscape ? "peisaj" : "portret");
    doc.create(kPdf, base, r.landscape);
    EXPECT_TRUE(doc.isPdf);
    EXPECT_EQ(s(doc.pdfPath), s(base) + ".pdf");
    EXPECT_EQ(doc.getPageWidth(), r.width);
    EXPECT_EQ(doc.getPageHeight(), r.height);
    doc.startDoc();
    doc.setFont(font);
    doc.newPage();
    // After newPage the position starts at the margins: posX is marginLeft (15) and posY is
    // marginTop (10).
    EXPECT_EQ(doc.posX, 15);
    EXPECT_EQ(doc.posY, 10);
    doc.drawText("ș ț ă î Ș Ț", 0, 0);
    doc.setFont(bold);
    // The two arguments fill the two %s printf-style, and the resulting sentence is then looked
    // for in pdftotext's output.
    doc.drawTextf("Factura nr. %s din %s", "000012", "13-12-2026");
    doc.endPage();
    doc.endDoc();
    EXPECT_EQ(doc.fontCount, 0); // endDoc deletes the fonts
    std::string pdf = s(doc.pdfPath);
    EXPECT_EQ(pdfinfoValue(pdf, "Page size"), r.pageSize);
    EXPECT_EQ(pdfinfoValue(pdf, "Pages"), "1");
    std::string text = pdfText(pdf);
    EXPECT_NE(text.find("ș ț ă î Ș Ț"), std::string::npos) << text;
    EXPECT_NE(text.find("Factura nr. 000012 din 13-12-2026"), std::string::npos) << text;
    // pdffonts lists the fonts embedded in the file. Under the pinned configuration, the test
    // expects Arial to come out as LiberationSans and bold Times New Roman as
    // LiberationSerif-Bold.
    orvtest::CommandResult fonts = orvtest::run({"pdffonts", pdf});
    EXPECT_NE(fonts.out.find("LiberationSans"), std::string::npos) << fonts.out;
    EXPECT_NE(fonts.out.find("LiberationSerif-Bold"), std::string::npos) << fonts.out;
  }
}

TEST_F(ORVPrnDocOldTest, DrawsEveryKindOfShapeIntoAValidPdf) {
  std::string png = pngBytes(40, 20);
  ORVPrnDoc_old doc;
  auto *font = new ORVPrnFont_old(&doc, "Courier New", false, false, 3.5);
  auto *logo = new ORVPrnImage_old(&doc, reinterpret_cast<const unsigned char *>(png.data()), int(png.size()));
  // There is no startDoc call in this test. The error table shows newPage on a document that was
  // never created failing inside startDoc(), so newPage goes through startDoc itself.
  doc.create(kPdf, name("forme"), false);
  EXPECT_EQ(logo->width(), 40); // images are decoded at create
  EXPECT_EQ(logo->height(), 20);
  doc.setFont(font);
  doc.newPage();
  doc.setColor(0, 64, 255);
  doc.drawImage(logo, 10, 10, 40, 0);
  // A rectangle leaves the position at its far corner: x 10 + 100 = 110 and y 40 + 20 = 60.
  doc.drawRect(10, 40, 100, 20);
  EXPECT_DOUBLE_EQ(doc.posX, 110);
  EXPECT_DOUBLE_EQ(doc.posY, 60);
  // A horizontal line moves only posX, to 10 + 50 = 60. The vertical line after it moves only
  // posY, to 70 + 5 = 75.
  doc.drawHLine(10, 70, 50);
  EXPECT_DOUBLE_EQ(doc.posX, 60);
  doc.drawVLine(10, 70, 5);
  EXPECT_DOUBLE_EQ(doc.posY, 75);
  doc.fillRect(120, 40, 10, 10);
  doc.drawCheckBox(140, 40, true);
  doc.drawCheckBox(150, 40, false);
  // rectangle builds a path, and clip limits later drawing to it until resetClip. The clipped text
  // is not searched for; only the file's validity is checked.
  doc.rectangle(10, 80, 30, 5);
  doc.clip();
  doc.drawText("tăiat de clip", 10, 80);
  doc.resetClip();
  doc.saveCtx();
  doc.restoreCtx();
  doc.newPage(); // shows the first page itself
  // Alignment 1 is the centred one (see the alignment test). Afterwards align and alignWidth are
  // back to 0, so the box does not change where later drawText calls are placed.
  doc.drawTextBox(1, "centrat pe două rânduri în cutie", 10, 10, 30);
  EXPECT_EQ(doc.align, 0);
  EXPECT_EQ(doc.alignWidth, 0);
  // The text arrives through "%s", and pdftotext must show the square brackets and braces as
  // written. Only the part before "^" is searched, since "^" breaks the line.
  doc.drawTextBoxf(2, "%s", 10, 30, 60, "[nu e markup] {nici asta} ^ rând nou");
  doc.endPage();
  doc.endDoc();
  std::string pdf = dir.file("forme.pdf");
  // A status of 0 from qpdf --check means the file's structure is valid.
  EXPECT_EQ(orvtest::run({"qpdf", "--check", pdf}).status, 0);
  EXPECT_EQ(pdfinfoValue(pdf, "Pages"), "2");
  std::string text = pdfText(pdf);
  EXPECT_NE(text.find("centrat"), std::string::npos) << text;
  EXPECT_NE(text.find("[nu e markup] {nici asta}"), std::string::npos) << text;
}

TEST_F(ORVPrnDocOldTest, PlacesLinesOfTextAndBreaksPages) {
  ORVPrnDoc_old doc;
  doc.marginTop = 20;
  doc.marginBottom = 30;
  doc.marginLeft = 12;
  auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
  doc.create(kPdf, name("randuri"), false);
  doc.setFont(font);
  doc.newPage();
  double h = doc.getFontHeight();
  // The ascent of a 4 mm Liberation Sans (0.905 em, rounded up to whole points) plus one point.
  EXPECT_NEAR(h, (std::ceil(4 * ORVPrnDoc_old::kScale * 0.905273) + 1) / ORVPrnDoc_old::kScale, 1e-9);
  // A trailing space adds no width in this engine's measurement; ORVPrnFont::textWidth in the
  // newer engine counts it.
  EXPECT_DOUBLE_EQ(doc.getStringWidth("cuvânt "), doc.getStringWidth("cuvânt"));
  double wDoi = doc.getStringWidth("doi");
  struct Row {
    const char *text;
    double endX, endY; // page coordinates after drawing from (10, 5)
  };
  // Each row draws from (10, 5) inside the margins, so its first line starts at page x 12 + 10 =
  // 22 and y 20 + 5 = 25. The second line is one font height lower, at x 22 after "^" or LF and at
  // the left margin 12 after CR. posX ends just after "doi".
  const Row rows[] = {
      {"unu^doi", 12 + 10 + wDoi, 20 + 5 + h},        // "^" is a new line at the same x
      {"unu\ndoi", 12 + 10 + wDoi, 20 + 5 + h},       // so is LF
      {"unu\rdoi", 12 + wDoi, 20 + 5 + h},            // CR goes back to the left margin
      {"unu\n\ndoi", 12 + 10 + wDoi, 20 + 5 + 2 * h}, // an empty line only advances
  };
  // Every drawText here starts from the same given point, so the position one row leaves does not
  // affect the next.
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    doc.drawText(r.text, 10, 5);
    EXPECT_NEAR(doc.posX, r.endX, 1e-9);
    EXPECT_NEAR(doc.posY, r.endY, 1e-9);
  }
  // Lines below page height - both margins go on to a new page, from its top margin.
  ORVString many;
  for(int i = 0; i < 60; i++)
    many.append(ORVString::formatted("rândul %d\n", i + 1));
  doc.drawText(many, 0, 0);
  int perPage = int(std::floor((297 - 20 - 30 - 20) / h)) + 1;
  EXPECT_NEAR(doc.posY, 20 + (60 - perPage) * h, 1e-6);
  doc.endPage();
  doc.endDoc();
  std::string pdf = dir.file("randuri.pdf");
  EXPECT_EQ(pdfinfoValue(pdf, "Pages"), "2");
  std::string page2 = orvtest::run({"pdftotext", "-f", "2", "-l", "2", pdf, "-"}).out;
  // The newline after the number keeps "rândul 5" from matching inside "rândul 55". Page two must
  // start exactly at line perPage + 1.
  EXPECT_EQ(page2.find("rândul " + std::to_string(perPage) + "\n"), std::string::npos) << page2;
  EXPECT_NE(page2.find("rândul " + std::to_string(perPage + 1) + "\n"), std::string::npos) << page2;
  EXPECT_NE(page2.find("rândul 60"), std::string::npos) << page2;
}

// The horizontal middle and right end (points) of each word pdftotext finds on page 1.
std::map<std::string, std::pair<double, double>> wordBoxes(const std::string& pdf) {
  std::map<std::string, std::pair<double, double>> boxes;
  std::string html = orvtest::run({"pdftotext", "-bbox", "-f", "1", "-l", "1", pdf, "-"}).out;
  // 12 and 6 are the lengths of `<word xMin="` and `xMax="`, so atof starts at the first digit.
  // The word's text lies between the tag's '>' and the next '<'. A word found twice keeps the last
  // box, and at++ moves the search past the tag just read.
  for(size_t at = 0; (at = html.find("<word xMin=\"", at)) != std::string::npos; at++) {
    double xMin = atof(html.c_str() + at + 12);
    double xMax = atof(html.c_str() + html.find("xMax=\"", at) + 6);
    size_t text = html.find('>', at) + 1;
    boxes[html.substr(text, html.find('<', text) - text)] = {(xMin + xMax) / 2, xMax};
  }
  return boxes;
}

TEST_F(ORVPrnDocOldTest, AlignsEveryLineOfATextBox) {
  ORVPrnDoc_old doc;
  doc.marginLeft = 10;
  auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
  doc.create(kPdf, name("cutii"), false);
  doc.setFont(font);
  doc.newPage();
  // Alignment 1 centres each line in the box. The box starts 20 mm right of the 10 mm margin and
  // is 60 mm wide, so both middles sit at 10 + 20 + 30 = 60 mm, converted by kScale to points,
  // within 1.5 pt.
  doc.drawTextBox(1, "unu^doisprezece", 20, 10, 60);
  // Alignment 2 puts each line's right end at the box's right side, 10 + 20 + 60 = 90 mm. This
  // call uses the ORVString overload; the one above uses const char *.
  doc.drawTextBox(2, ORVString("trei^paisprezece"), 20, 50, 60);
  doc.endPage();
  doc.endDoc();
  auto boxes = wordBoxes(dir.file("cutii.pdf"));
  const double k = ORVPrnDoc_old::kScale;
  for(const char *word : {"unu", "doisprezece"}) {
    SCOPED_TRACE(word);
    EXPECT_NEAR(boxes[word].first, (10 + 20 + 30) * k, 1.5); // centred in the box
  }
  for(const char *word : {"trei", "paisprezece"}) {
    SCOPED_TRACE(word);
    EXPECT_NEAR(boxes[word].second, (10 + 20 + 60) * k, 1.5); // flush with its right side
  }
}

TEST_F(ORVPrnDocOldTest, WrapsWordsAsTheOldEngineDid) {
  ORVPrnDoc_old doc;
  auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
  doc.create(kPdf, name("wrap"), false);
  doc.setFont(font);
  doc.newPage();
  // eps is added to the width of widthOf so that text exactly that wide still fits. An empty
  // widthOf leaves a width of eps alone, too narrow for any character.
  const double eps = 0.01;
  struct Row {
    const char *text;
    const char *widthOf; // the width is that of this text, plus a hair
    const char *out;
    int lines;
  };
  // Example: "unu doi trei" in the width of "unu doi" keeps "unu doi " on the first line, since
  // the trailing space costs nothing, and moves "trei" to a second, for a height of 2 × h. The
  // empty text produces no line and a height of 0.
  const Row rows[] = {
      {"unu doi trei", "unu doi", "unu doi \ntrei", 2},               // spaces stay at the line end
      {"a foartelungcuvant b", "a b", "a \nfoartelungcuvant\n b", 3}, // a long word alone on its line
      {"bine-cunoscut", "bine-", "bine-\ncunoscut", 2},               // a break after "-"
      {"a b", "", "a\n \nb", 3},                                      // a space that does not fit
      {"unu^doi", "unu doi trei", "unu\ndoi", 2},                     // "^" breaks like LF
      {"unu\r\ndoi", "unu doi trei", "unu\ndoi", 2},                  // CR is dropped
      {"a\n\nb", "unu doi trei", "a\n\nb", 3},                        // an empty line counts
      {"ab[[", "ab", "ab\n[[", 2},                                    // a doubled bracket is a token
      {"ab[", "ab", "ab[\n", 1},                                      // a single one is part of the word
      {"[[x]] [y]", "[[x]] [y] z", "[[x]] [y]", 1},                   // brackets written as they came
      {"ș ț ă î Ș Ț", "ș ț ă î", "ș ț ă î \nȘ Ț", 2},                 // whole UTF-8 characters
      {"", "x", "", 0},
  };
  double h = doc.getFontHeight();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    double width = *r.widthOf ? doc.getStringWidth(r.widthOf) + eps : eps;
    // wrapText appends to what out already holds, which the prefix checks. It returns the height
    // of the lines it produced: their count times the font height.
    ORVString out("înainte|");
    double height = doc.wrapText(r.text, out, width);
    EXPECT_EQ(s(out), std::string("înainte|") + r.out);
    EXPECT_NEAR(height, r.lines * h, 1e-9);
  }
  doc.endPage();
  doc.endDoc();
}

TEST_F(ORVPrnDocOldTest, RefusesWhatTheEngineCannotDo) {
  std::string badPng = "\x89PNG\r\n\x1a\nnu este o imagine";
  struct Row {
    const char *message, *where;
    std::function<void(ORVPrnDoc_old&)> act;
  };
  // Captures this because name() needs the fixture's folder. Every row uses the same base, so
  // erori.pdf is the only file name that can appear.
  auto created = [this](ORVPrnDoc_old& d) { d.create(kPdf, name("erori"), false); };
  const Row rows[] = {
      {"The object was already created", "ORVPrnDoc_old::create()",
       [&](ORVPrnDoc_old& d) {
         created(d);
         created(d);
       }},
      {"Too many fonts", "ORVPrnDoc_old::addToResources(ORVPrnFont_old)",
       [](ORVPrnDoc_old& d) {
         // Seventeen registrations go beyond what the document accepts, and the exception comes
         // from addToResources before any create. Images with no bytes are accepted at
         // registration, since decoding waits for create.
         for(int i = 0; i < 17; i++)
           new ORVPrnFont_old(&d, "Arial", false, false, 3);
       }},
      {"Too many images", "ORVPrnDoc_old::addToResources(ORVPrnImage_old)",
       [](ORVPrnDoc_old& d) {
         for(int i = 0; i < 17; i++)
           new ORVPrnImage_old(&d, nullptr, 0);
       }},
      {"Resources cannot be added after creation of document", "ORVPrnDoc_old::addToResources(ORVPrnFont_old)",
       [&](ORVPrnDoc_old& d) {
         created(d);
         new ORVPrnFont_old(&d, "Arial", false, false, 3);
       }},
      {"Resources cannot be added after creation of document", "ORVPrnDoc_old::addToResources(ORVPrnImage_old)",
       [&](ORVPrnDoc_old& d) {
         created(d);
         new ORVPrnImage_old(&d, nullptr, 0);
       }},
      {"Document is not yet started", "ORVPrnDoc_old::startDoc()", [](ORVPrnDoc_old& d) { d.startDoc(); }},
      {"Document is not yet started", "ORVPrnDoc_old::startDoc()", [](ORVPrnDoc_old& d) { d.newPage(); }},
      {"Document is not yet started", "ORVPrnDoc_old::endDoc()", [](ORVPrnDoc_old& d) { d.endDoc(); }},
      {"Document is not yet started", "ORVPrnDoc_old::endDoc()",
       [&](ORVPrnDoc_old& d) {
         created(d);
         d.endDoc();
         d.endDoc(); // an ended document is no longer created
       }},
      {"No selected font", "ORVPrnDoc_old::drawText()",
       [&](ORVPrnDoc_old& d) {
         created(d);
         d.newPage();
         d.drawText("x", 0, 0);
       }},
      {"No selected font", "ORVPrnDoc_old::getFontHeight()",
       [&](ORVPrnDoc_old& d) {
         created(d);
         d.newPage();
         ORVString out;
         d.wrapText("x", out, 10);
       }},
      {"No selected font", "ORVPrnDoc_old::getStringWidth()",
       [&](ORVPrnDoc_old& d) {
         auto *font = new ORVPrnFont_old(&d, "Arial", false, false, 3);
         created(d);
         d.setFont(font);
         d.newPage();
         d.endPage(); // a shown page takes the active font with it
         d.getStringWidth("x");
       }},
      {"No opened page", "ORVPrnDoc_old::saveCtx()",
       [&](ORVPrnDoc_old& d) {
         created(d);
         d.saveCtx();
       }},
      {"No opened page", "ORVPrnDoc_old::restoreCtx()", [&](ORVPrnDoc_old& d) { d.restoreCtx(); }},
      {"", "ORVPrnImage_old::create()",
       [&](ORVPrnDoc_old& d) {
         // The constructor accepts bytes that cannot be decoded, and create refuses them from
         // ORVPrnImage_old::create(). That message is not fixed, so the row's empty message only
         // asks for a non-empty one.
         new ORVPrnImage_old(&d, reinterpret_cast<const unsigned char *>(badPng.data()), int(badPng.size()));
         created(d);
       }},
  };
  // The row index goes into the trace because several rows share a message. Each row runs on a new
  // document, destroyed at the end of its iteration; only the row that ends its document before
  // the second endDoc writes erori.pdf.
  for(size_t i = 0; i < sizeof rows / sizeof rows[0]; i++) {
    const Row& r = rows[i];
    SCOPED_TRACE(std::to_string(i) + ": " + r.message);
    ORVPrnDoc_old doc;
    ORVException_old e = thrownBy([&] { r.act(doc); });
    if(*r.message)
      EXPECT_EQ(s(e.message), r.message);
    else
      EXPECT_GT(e.message.length(), 0);
    EXPECT_EQ(s(e.where), r.where);
    // No row in the table expects a code other than 0.
    EXPECT_EQ(e.code, 0);
  }
  // Only the document that was ended is a file; failed and abandoned ones left nothing.
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"erori.pdf"});
}

TEST_F(ORVPrnDocOldTest, NamesAMissingFolder) {
  ORVPrnDoc_old doc;
  // The folder is checked when create makes the PDF surface, before any page exists.
  ORVException_old e = thrownBy([&] { doc.create(kPdf, name("nu/exista/factura"), false); });
  EXPECT_EQ(s(e.message), "Nu se poate salva fişierul PDF.\n\nExplicaţie: "
                          "Directorul pe care l-aţi ales pentru salvarea PDF-ului nu există.");
  EXPECT_EQ(s(e.where), "ORVPrnDoc_old::createPdfSurface()");
}

TEST_F(ORVPrnDocOldTest, NamesAFolderWithoutWriteRights) {
  const std::string expected = "Nu se poate salva fişierul PDF.\n\nExplicaţie: Orvanta nu are drepturi de scriere "
                               "în directorul pe care l-aţi ales pentru salvarea PDF-urilor.";
  std::string folder = dir.file("doar-citire");
  // Created 0755. The non-root path then drops write permission with 0500 (read and search only),
  // which is enough because the owner is refused writing.
  mkdir(folder.c_str(), 0755);
  auto attempt = [&]() -> std::string {
    ORVPrnDoc_old doc;
    ORVException_old e = thrownBy([&] { doc.create(kPdf, ORVString((folder + "/factura").c_str()), false); });
    return s(e.where) + "|" + s(e.message);
  };
  // Root ignores permission bits, so the direct attempt works only for other users.
  if(geteuid() != 0) {
    chmod(folder.c_str(), 0500);
    EXPECT_EQ(attempt(), "ORVPrnDoc_old::createPdfSurface()|" + expected);
    return;
  }
  // Root writes anywhere: the attempt runs in a child that became "nobody".
  const passwd *nobody = getpwnam("nobody");
  if(!nobody) GTEST_SKIP() << "no user \"nobody\" to run as";
  // The temporary folder must be searchable for nobody to reach the subfolder. That subfolder
  // stays 0755 and owned by root, so nobody cannot write in it.
  chmod(dir.path().c_str(), 0755);
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if(pid == 0) {
    close(pipeFd[0]);
    // setgid must come before setuid, because once the uid is no longer root the group cannot be
    // changed. Exit codes 2 and 3 tell a failed switch and a short write apart from success.
    if(setgid(nobody->pw_gid) != 0 || setuid(nobody->pw_uid) != 0) _exit(2);
    std::string result = attempt();
    // The child sends where|message back through the pipe, since gtest checks made in the child
    // would not reach the parent.
    ssize_t n = write(pipeFd[1], result.data(), result.size());
    _exit(n == ssize_t(result.size()) ? 0 : 3);
  }
  // Closing the parent's write end lets read see end of file when the child exits; with it open,
  // the loop would wait for ever.
  close(pipeFd[1]);
  std::string result;
  char buffer[4096];
  for(ssize_t n; (n = read(pipeFd[0], buffer, sizeof buffer)) > 0;)
    result.append(buffer, size_t(n));
  close(pipeFd[0]);
  int status = 0;
  // Reaps the child and gets its status. Anything other than a normal exit with 0 stops the test
  // before the result is compared.
  waitpid(pid, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
  EXPECT_EQ(result, "ORVPrnDoc_old::createPdfSurface()|" + expected);
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{});
}

TEST_F(ORVPrnDocOldTest, AFailedWriteKeepsTheExistingPdf) {
  // This file must survive: a failed endDoc may not replace or truncate it.
  orvtest::writeFile(dir.file("factura.pdf"), "%PDF-1.5 versiunea bună");
  ORVPrnDoc_old doc;
  auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
  ORVException_old e("", "");
  {
    // Limits file size to 2048 bytes for this block only. The forty long lines make the PDF larger
    // than that, so writing fails at endDoc with the system's "File too large" text.
    orvtest::FileSizeLimit limit(2048);
    doc.create(kPdf, name("factura"), false);
    doc.setFont(font);
    doc.newPage();
    for(int i = 0; i < 40; i++)
      doc.drawText(ORVString::formatted("Rândul %d al facturii, destul de lung pentru un PDF mare", i), 0, i * 6.0);
    doc.endPage();
    // endDoc runs while the limit is active; create, the drawing and endPage above did not throw
    // under it.
    e = thrownBy([&] { doc.endDoc(); });
  }
  EXPECT_EQ(s(e.where), "ORVPrnDoc_old::endDoc()");
  EXPECT_EQ(s(e.message).rfind("Nu se poate salva fişierul PDF.\n\nExplicaţie: ", 0), 0u) << s(e.message);
  EXPECT_NE(s(e.message).find("File too large"), std::string::npos) << s(e.message);
  EXPECT_EQ(orvtest::readFile(dir.file("factura.pdf")), "%PDF-1.5 versiunea bună");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"factura.pdf"});
  // The document is closed: another endDoc is refused, a new create works.
  EXPECT_EQ(s(thrownBy([&] { doc.endDoc(); }).where), "ORVPrnDoc_old::endDoc()");
}

TEST_F(ORVPrnDocOldTest, ADrawingErrorFailsEndDocAndWritesNothing) {
  ORVPrnDoc_old doc;
  doc.create(kPdf, name("eroare"), false);
  doc.newPage();
  cairo_restore(doc.context()); // a restore without a save: cairo stops drawing from here on
  ORVException_old e = thrownBy([&] { doc.endDoc(); });
  EXPECT_EQ(s(e.where), "ORVPrnDoc_old::endDoc()");
  // endDoc reports the context's error as cairo's own text for the status the unmatched restore
  // set.
  EXPECT_EQ(s(e.message), cairo_status_to_string(CAIRO_STATUS_INVALID_RESTORE));
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{});
}

TEST_F(ORVPrnDocOldTest, AnUnfinishedDocumentLeavesNoFile) {
  // Destroying the document without endDoc must leave this content as it was and add no other
  // file.
  orvtest::writeFile(dir.file("factura.pdf"), "vechi");
  {
    ORVPrnDoc_old doc;
    auto *font = new ORVPrnFont_old(&doc, "Arial", false, false, 4);
    doc.create(kPdf, name("factura"), false);
    doc.setFont(font);
    doc.newPage();
    doc.drawText("neterminat", 0, 0);
  }
  EXPECT_EQ(orvtest::readFile(dir.file("factura.pdf")), "vechi");
  EXPECT_EQ(namesIn(dir.path()), std::vector<std::string>{"factura.pdf"});
}

} // namespace
