// The label picture and its ZPL without a printer: hexadecimal rows, the logo field,
// glyph clipping, and line breaking of long texts.
#include "orders/ORVAwbLabel.h"

#include "db/ORVServicii.h"
#include "db/ORVSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ORVAwbLabel, PictureRowsAsHex) {
  // A 700-dot row is stored in 704 dots, 88 bytes, so 1198 rows give 843392 dots.
  ORVAwbLabel::Bitmap p(700, 1198);
  EXPECT_EQ(p.stride, 704);
  EXPECT_EQ(p.size, 843392);
  p.pixels[0] = p.pixels[7] = 1;
  p.pixels[(size_t)p.stride + 699] = 1; // last dot of the second row
  std::string zpl = ORVAwbLabel::toZpl(p, "12^XZ~").toStdString();
  const std::string head = "^XA^LH50,50^FO0,0^GFA,105424,105424,88,";
  ASSERT_EQ(zpl.rfind(head, 0), 0u);
  std::string hex = zpl.substr(head.size(), 210848);
  // Dots 0 and 7 set give the first byte 10000001, hex "81", and the next byte "00".
  EXPECT_EQ(hex.substr(0, 4), "8100");
  // The second row starts at hex offset 176, two characters for each of 88 bytes, and byte 87
  // starts 174 characters further on.
  EXPECT_EQ(hex.substr(176 + 174, 2), "10"); // dot 699 is bit 3 of byte 87
  EXPECT_EQ(hex.find_first_not_of("0123456789ABCDEF"), std::string::npos);
  // The caret and the tilde are dropped, so "12^XZ~" comes out as "12XZ".
  EXPECT_NE(zpl.find("^FD12XZ^FS"), std::string::npos); // printer commands never enter the data
}

TEST(ORVAwbLabel, GlyphsAreClippedAtTheEdges) {
  ORVAwbLabel::Bitmap p(16, 4);
  ORVAwbLabel::Glyph g;
  g.width = 4;
  g.rows = 4;
  g.pixels = std::make_shared<std::vector<uint8_t>>(16, 1);
  struct Case {
    int x, y, black;
  } const cases[] = {{0, 0, 16}, {-2, 0, 8}, {14, 2, 4}, {20, 0, 0}, {0, -4, 0}};
  for(const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
    p.drawGlyph(c.x, c.y, g);
    int black = 0;
    for(uint8_t b : p.pixels)
      black += b;
    EXPECT_EQ(black, c.black);
  }
}

TEST(ORVAwbLabel, LongTextsWrapAtSpacesAndHyphens) {
  ORVAwbLabel::FontFace font;
  font.load(ORVAwbLabel::fontPath(ORVAwbLabel::kSansFont, "Verdana"));
  font.setSize(11);
  ORVAwbLabel::TextRun one(font, "Ion");
  // A single short word lays out on one line, so its end equals maxTop.
  const int32_t first = one.layout(700);
  EXPECT_EQ(first, one.maxTop);
  ORVAwbLabel::TextRun empty(font, "");
  EXPECT_EQ(empty.layout(700), 0);
  ORVAwbLabel::TextRun longName(font, "Societatea Comercială de Transport-Distribuţie Ţeavă şi Instalaţii SRL");
  int32_t last = longName.layout(700);
  // Each extra line adds maxRows + 10 dots, so the end is maxTop plus a whole number of line
  // steps.
  EXPECT_EQ((last - longName.maxTop) % (longName.maxRows + 10), 0);
  EXPECT_GE(last, longName.maxTop + longName.maxRows + 10);
  for(const auto& g : longName.glyphs)
    EXPECT_LE(g.x + g.width, 700 + 40) << g.code;
  // Repeated letters share one rendering.
  const ORVAwbLabel::Glyph *pLastO = nullptr;
  for(const auto& g : longName.glyphs)
    if(g.code == 'o') pLastO = &g;
  // glyphs[1] is the first 'o' of "Societatea"; the last 'o' must be another glyph with the same
  // pixels pointer.
  ASSERT_TRUE(pLastO && pLastO != &longName.glyphs[1]);
  EXPECT_EQ(longName.glyphs[1].pixels, pLastO->pixels);
}

TEST(ORVAwbLabel, LogoField) {
  // Without a logo setting the field holds 2670 zero bytes, 30 per row over 89 rows, as 5340 hex
  // zeros.
  EXPECT_EQ(ORVAwbLabel::logoField().toStdString(), "^FO0,0^GFA,2670,2670,30," + std::string(5340, '0') + "^FS");
  std::vector<uint8_t> dots(240 * 89, 0);
  for(int c = 0; c < 120; c++)
    dots[(size_t)c] = 1;
  std::string field = ORVAwbLabel::logoField(dots).toStdString();
  // The header "^FO0,0^GFA,2670,2670,30," is 24 characters long; 120 black dots fill 15 bytes, 30
  // 'F's, then 15 empty bytes follow.
  EXPECT_EQ(field.substr(24, 60), std::string(30, 'F') + std::string(30, '0'));

  orvtest::TempDir dir;
  // A 480×178 picture, black on its left half; the test expects the field to be 89 rows, each half
  // 'F' and half '0'.
  auto made = orvtest::run({"/usr/bin/python3", "-c",
                            "import sys\nfrom PIL import Image\nim = Image.new('RGB', (480, 178), 'white')\n"
                            "im.paste((0, 0, 0), (0, 0, 240, 178))\nim.save(sys.argv[1])\n",
                            dir.file("logo.png")});
  ASSERT_EQ(made.status, 0) << made.err;
  ORVSettings::write(ORVServicii::kSection, ORVAwbLabel::kLogo, dir.file("logo.png"));
  EXPECT_EQ(
      ORVAwbLabel::logoField().toStdString(), field.substr(0, 24) + [] {
        std::string rows;
        for(int r = 0; r < 89; r++)
          rows += std::string(30, 'F') + std::string(30, '0');
        return rows;
      }() + "^FS");
  // Drops the logo setting so later tests get the empty field again.
  ORVSettings::clearProcessValues();
}

} // namespace
