// The rates document read from raw bytes, as they come off the wire: malformed UTF-8 and
// documents cut inside a character are refused or read without touching a byte outside the
// text, and odd dates read as 0 rather than overflowing.
#include "models/ORVDocumentCursValutar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The text with exactly these bytes, past the checks of the character constructors.
ORVString raw(const std::string& bytes) {
  ORVString text;
  text.appendRaw(bytes.data(), int(bytes.size()));
  return text;
}

} // namespace

TEST(ORVDocumentCursValutar, ReadsMalformedUtf8WithoutReadingPastTheText) {
  struct Row {
    const char *zWhy;
    std::string bytes;
    bool ok;
  };
  const std::string head = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
  const Row rows[] = {
      // The shape that made the former XML reader run past its buffer in its name reader.
      {"lead byte ending a tag name", head + "<DataSet><Body><Cube\xf0", false},
      {"lead byte ending the root name", head + "<DataSet\xe2\x82", false},
      {"lead byte alone after <", head + "<\xf4", false},
      {"truncated sequence in an attribute", head + "<DataSet><Body><Cube date=\"\xf0\x9f", false},
      {"stray continuation bytes in a rate",
       head + "<DataSet><Body><Cube date=\"2024-01-03\"><Rate currency=\"EUR\">"
              "\x80\xbf</Rate></Cube></Body></DataSet>",
       true},
      {"overlong encoding in a currency",
       head + "<DataSet><Body><Cube date=\"2024-01-03\"><Rate currency=\"\xc0\xaf\">"
              "1</Rate></Cube></Body></DataSet>",
       true},
      {"NUL inside the document", head + "<DataSet>" + '\0' + "<Body/></DataSet>", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhy);
    ORVDocumentCursValutar::RateMap rates;
    int date = -1;
    ORVString error;
    EXPECT_EQ(ORVDocumentCursValutar::parse(raw(r.bytes), rates, date, error, "https://curs.example"), r.ok)
        << error.text();
    if(r.ok) {
      EXPECT_EQ(error.length(), 0);
      EXPECT_EQ(rates.count(20240103), 1u);
    }
    else {
      EXPECT_NE(error.indexOf("https://curs.example nu pare sa fie document XML valid"), -1) << error.text();
      EXPECT_TRUE(rates.empty());
    }
  }
}

TEST(ORVDocumentCursValutar, ReadsDatesThatAreNoDatesAsZero) {
  struct Row {
    const char *zText;
    int number;
  };
  const Row rows[] = {
      {"2024-01-23", 20240123},      {"", 0},           {"abc", 0},
      {"9999-99-99999999999999", 0}, // past the range of an int
      {"-999-99-999999999999", 0},   {"2024-1", 20241},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zText);
    EXPECT_EQ(ORVDocumentCursValutar::dateNumber(r.zText), r.number);
  }
  EXPECT_EQ(ORVDocumentCursValutar::dateNumber(nullptr), 0);
}
