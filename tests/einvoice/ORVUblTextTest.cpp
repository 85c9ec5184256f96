#include "einvoice/ORVUblText.h"

#include <gtest/gtest.h>

using namespace ubl;

TEST(ORVUblText, CollapsesAndSqueezesWhiteSpace) {
  const std::string t = "  a \t b  ";
  EXPECT_EQ(collapseWhitespace(t), "a b");
  EXPECT_EQ(squeezeWhitespace(t), " a b ");
  EXPECT_EQ(squeezeWhitespace("a\t\t b"), "a\tb"); // the first of the run stays
  EXPECT_EQ(collapseWhitespace(" \n\r\f\v"), "");
  EXPECT_EQ(collapseWhitespace("x\n\ny"), "x y");
  EXPECT_EQ(trimWhitespace("\t x y \n"), "x y");
}

TEST(ORVUblText, TellsLowerCaseStarts) {
  struct Row {
    const char *zText;
    bool lower;
  };
  const Row rows[] = {
      {"abc", true}, {"ș", true},    {"țară", true}, {"ăla", true}, {"Ș", false},
      {"ş", false},  {"Abc", false}, {"1a", false},  {"", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zText);
    EXPECT_EQ(startsLowercase(r.zText), r.lower);
  }
}

TEST(ORVUblText, FindsTextBetweenMarkers) {
  EXPECT_EQ(textBetween("a[b]c", "[", "]"), "b");
  EXPECT_EQ(textBetween("a[b]c", "{", "]"), "");
  EXPECT_EQ(textBetween("a[b]c", "", "["), "a");
  EXPECT_EQ(textBetween("a[b]c", "[", ""), "");
  EXPECT_EQ(textBetween("]a[b", "[", "]"), "");
  EXPECT_TRUE(startsWith("abc", ""));
  EXPECT_FALSE(startsWith("ab", "abc"));
}

TEST(ORVUblText, SplitsAndReplaces) {
  EXPECT_EQ(splitText("#a#", "#"), (std::vector<std::string>{"", "a", ""}));
  EXPECT_EQ(splitText("a##b", "#"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(splitText("ab", "#"), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(replaceAll("aXbX", "X", "XX"), "aXXbXX"); // not replaced again
  EXPECT_EQ(replaceAll("aaa", "a", ""), "");
}

TEST(ORVUblText, FormatsDatesAndCountsDays) {
  EXPECT_EQ(displayDate("2024-03-01", "/"), "01/03/2024");
  EXPECT_EQ(displayDate("20240301", "/"), "20240301");
  EXPECT_EQ(dayDifference("2024-03-01", "2024-03-31"), 30);
  EXPECT_EQ(dayDifference("2024-03-31", "2024-03-01"), -30);
  EXPECT_EQ(dayDifference("2024-02-28", "2024-03-01"), 2);
}
