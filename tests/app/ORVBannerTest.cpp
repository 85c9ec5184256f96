// The banner's pure rules: which announced version counts as newer than the running one,
// and which page of the maker's site a feed link becomes.
#include "app/ORVBanner.h"

#include "app/ORVAdvFetcher.h"
#include "widgets/ORVButtonLink.h"

#include <gtest/gtest.h>

TEST(ORVBanner, ComparesVersionsFieldByField) {
  struct Row {
    const char *latest;
    bool newer;
  };
  const Row rows[] = {
      {"1.9.6", true},   {"2.0", true},        {"1.10.0", true}, // 1.10 is not 1.1 (digits removed gave 1100)
      {"1.9.5.1", true}, {"2", true},          {"1.9.5", false}, {"1.9.5.0", false}, {"1.9.4", false},
      {"1.9", false},    {"0.99.9", false},    {"", false},      {"abc", false},     {"0", false},
      {" 1.9.6 ", true}, {"1.9.6-beta", true}, {"1.9.10", true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.latest);
    EXPECT_EQ(ORVBanner::isNewerVersion(r.latest, "1.9.5"), r.newer);
  }
}

TEST(ORVBanner, FeedLinksStayPagesOfTheMakersSite) {
  ORVButtonLink::setBaseAddress("https://example.test/");
  struct Row {
    const char *link, *page;
  };
  const Row rows[] = {
      {"stiri/5", "stiri/5"},
      {"/stiri/5", "stiri/5"},
      {"https://example.test/stiri/5", "stiri/5"},
      {"https://example.test", ""},
      {"https://example.test.evil.example/x", "https://example.test.evil.example/x"}, // not the same host
      {"https://evil.example/x", "https://evil.example/x"},
      {"  contact ", "contact"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.link);
    ORVString page = ORVBanner::linkPage(r.link);
    EXPECT_EQ(page, ORVString(r.page));
    // Whatever the feed says, the address opened is on the configured host.
    EXPECT_TRUE(ORVButtonLink::join(ORVButtonLink::baseAddress(), page).startsWith("https://example.test/"));
  }
  ORVButtonLink::setBaseAddress("");
}

TEST(ORVAdvFetcher, RecognisesOnlyRepliesThatBeginWithTheSignature) {
  EXPECT_TRUE(ORVAdvFetcher::isFeed("ORVSTIR+1.9.6+3\n"));
  EXPECT_TRUE(ORVAdvFetcher::isFeed("ORVSTIR+"));
  EXPECT_FALSE(ORVAdvFetcher::isFeed("ORVSTIR")); // seven bytes are never a feed
  EXPECT_FALSE(ORVAdvFetcher::isFeed(""));
  EXPECT_FALSE(ORVAdvFetcher::isFeed(" ORVSTIR+1.9.6+3"));
  EXPECT_FALSE(ORVAdvFetcher::isFeed("UPDATED"));
  EXPECT_EQ(ORVAdvFetcher::requestPath(0), ORVString("/stiri/0"));
  EXPECT_EQ(ORVAdvFetcher::requestPath(42), ORVString("/stiri/42"));
}
