// The stock model against the web-shop stand-in: the whole list once, a short line skipped,
// quick selections of which only the last is parsed, and a model gone before its replies.
#include "orders/ORVModelStoc.h"
#include "tests/orders/FakeList.h"
#include "tests/orders/MagazinFixture.h"

#include <gtest/gtest.h>

namespace {

class ORVModelStocGui : public orvtest::MagazinFixture {};

} // namespace

TEST_F(ORVModelStocGui, ListSkipsAShortLineAndSelectsTheFirstRow) {
  startShop({"--short-lines", "--crlf"});
  orvtest::TempDir dir;
  orvtest::StderrCapture capture(dir.file("err.txt"));
  ORVModelStoc model;
  orvtest::FakeList list;
  model.stoc.list = &list;
  model.list();
  model.list(); // asked again while the first runs: one repeat
  ASSERT_TRUE(runUntil([&] { return list.count() == 4 && requestsTo("/backend/stoc-json.php").size() == 2; }));
  runFor(200);
  std::string err = capture.finish();
  EXPECT_EQ(requestsTo("/backend/stoc-json.php").size(), 2u);
  EXPECT_EQ(model.rows.size(), 4u);
  EXPECT_EQ(list.cur, 0);
  EXPECT_EQ(list.rows[1].columns[2], ORVString("TEAVA 1/2")); // no CR left in a field
  EXPECT_EQ(list.rows[0].columns[6], ORVString("0.2"));
  EXPECT_NE(err.find("SCURT"), std::string::npos) << err;
}

TEST_F(ORVModelStocGui, OnlyTheLastSelectedProductIsParsed) {
  startShop({"--delay-ms", "300"});
  ORVModelStoc model;
  int cleared = 0, loading = 0, loaded = 0;
  model.produs.onCleared = [&] { ++cleared; };
  model.produs.onLoading = [&] { ++loading; };
  model.produs.onLoaded = [&] { ++loaded; };
  model.load(1234, 2);
  model.load(1240, 1);
  model.load(1301, 3);
  ASSERT_TRUE(runUntil([&] { return loaded == 1; }));
  runFor(400);
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(loading, 2);
  EXPECT_EQ(cleared, 2);
  EXPECT_EQ(model.produs.id, 1301);
  EXPECT_EQ(model.produs.descr.get(), ORVString("Linia 1\nLinia 2"));
  auto loads = requestsTo("/backend/product-json.php");
  ASSERT_EQ(loads.size(), 2u);
  EXPECT_NE(loads[1].find("\"query\": \"id=1301&idx_pret=3\""), std::string::npos) << loads[1];
  for(const std::string& line : log())
    EXPECT_NE(line.find("\"overlap\": false"), std::string::npos);
}

TEST_F(ORVModelStocGui, RepliesForAModelThatIsGoneAreDropped) {
  startShop({"--delay-ms", "300"});
  {
    ORVModelStoc model;
    orvtest::FakeList list;
    model.stoc.list = &list;
    model.list();
    model.load(1234, 2);
  }
  ASSERT_TRUE(runUntil([&] { return log().size() == 2; }));
  runFor(700);
}
