/*
 * Checks the stdtext helpers: collapseWhitespace trims both ends and turns each run of white space
 * into one space, textBetween returns what follows the first start marker up to the next end
 * marker, and startsWith compares exact bytes.
 */
#include "core/ORVStdText.h"

#include <gtest/gtest.h>

#include <string>

using namespace stdtext;

TEST(ORVStdText, CollapsesWhiteSpace) {
  struct Row {
    const char *zIn, *zOut;
  };
  const Row rows[] = {
      {"  a \t b  ", "a b"},
      {" \n\r\f\v", ""},
      {"x\n\ny", "x y"},
      {"<H3>\n  Serviciul  este\tindisponibil\n", "<H3> Serviciul este indisponibil"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zIn);
    EXPECT_EQ(collapseWhitespace(r.zIn), r.zOut);
  }
}

TEST(ORVStdText, FindsTextBetweenMarkers) {
  EXPECT_EQ(textBetween("a[b]c", "[", "]"), "b");
  EXPECT_EQ(textBetween("a[b]c", "{", "]"), "");
  // An empty start marker counts from the beginning, while an empty end marker gives nothing.
  EXPECT_EQ(textBetween("a[b]c", "", "["), "a");
  EXPECT_EQ(textBetween("a[b]c", "[", ""), "");
  EXPECT_EQ(textBetween("]a[b", "[", "]"), "");
  EXPECT_EQ(textBetween("<H3>x<br><H3>y<br>", "<H3>", "<br>"), "x"); // the first pair only
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_FALSE(startsWith("ab", "abc"));
  EXPECT_FALSE(startsWith("<HTML>", "<html")); // exact case
}
