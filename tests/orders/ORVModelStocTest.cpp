// The stock model without a network: stock lines into rows, the folded search, and the
// product reply's values.
#include "orders/ORVModelStoc.h"

#include "tests/orders/FakeList.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string joined(const std::vector<ORVString>& texts) {
  std::string out;
  for(const ORVString& t : texts)
    out += (out.empty() ? "" : "|") + t.toStdString();
  return out;
}

} // namespace

TEST(ORVModelStoc, StockLinesBecomeRowsAndShortOnesAreSkipped) {
  orvtest::TempDir dir;
  orvtest::StderrCapture capture(dir.file("err.txt"));
  auto rows = ORVModelStoc::parseStock("1234\t2\tA1\tP-77\tCablu UTP\t10.50\t5\tbuc\t0.2\textra\n"
                                       "1500\t1\tSCURT\tX\tLinie scurta\n"
                                       "x9\t\tŢ1\t\tŢeavă Îndoită\t\t\t\t\n"
                                       "\n"
                                       "77\t1\tdupa\tlinia\tgoala\t1\t1\tbuc\t1\n");
  std::string err = capture.finish();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].id, 1234);
  EXPECT_EQ(joined(rows[0].columns), "A1|P-77|Cablu UTP|10.50|5|buc|0.2");
  EXPECT_EQ(joined(rows[0].extra), "2|a1 p-77 cablu utp");
  EXPECT_EQ(rows[1].id, 0); // no number reads as 0
  ASSERT_EQ(rows[1].extra.size(), 2u);
  EXPECT_EQ(rows[1].extra[0], ORVString(""));
  EXPECT_EQ(rows[1].extra[1], ORVString("t1  teava indoita"));
  EXPECT_NE(err.find("1500\t1\tSCURT"), std::string::npos) << err;
}

TEST(ORVModelStoc, FilterFindsFoldedTextsAcrossFields) {
  struct Row {
    const char *filter;
    const char *ids; // the visible rows' ids joined by "|"
  };
  const Row cases[] = {
      {"", "1|2|3"},   {"Ţeavă", "2"}, // cedilla and breve fold to the shop's plain capitals
      {"ţeavă", "2"},  {"TEAVA 1/2", "2"},
      {"abc 12", "3"}, // the end of the internal code and the start of the producer code
      {"cablu", "1"},  {"nimic", ""},
      {"  ", ""},
  };
  ORVModelStoc model;
  orvtest::FakeList list;
  model.stoc.list = &list;
  model.rows = ORVModelStoc::parseStock("1\t1\tA1\tP-77\tCablu UTP\t1\t1\tbuc\t1\n"
                                        "2\t1\tT12\t12-TV\tTEAVA 1/2\t1\t1\tm\t1\n"
                                        "3\t1\tXYabc\t12ZZ\tRobinet colţar\t1\t1\tbuc\t1\n");
  int cleared = 0;
  model.produs.onCleared = [&] { ++cleared; };
  for(const Row& c : cases) {
    SCOPED_TRACE(c.filter);
    model.produs.id = 5;
    cleared = 0;
    int selections = list.selections;
    model.filtru.set(c.filter);
    model.filter();
    std::string ids;
    for(const auto& item : list.rows)
      ids += (ids.empty() ? "" : "|") + std::to_string(item.id);
    EXPECT_EQ(ids, c.ids);
    if(list.rows.empty()) {
      EXPECT_EQ(cleared, 1); // nothing found clears the details
      EXPECT_EQ(model.produs.id, 0);
    }
    else {
      EXPECT_EQ(list.selections, selections + 1);
      EXPECT_EQ(list.cur, 0);
    }
  }
}

TEST(ORVModelStoc, ProductValuesTakeLineBreaksAndLoseOuterBlanks) {
  ORVModelStoc::Produs p;
  ORVModelStoc::parseProduct("id\t1234\nden\t  Cablu UTP \t ignorat\ndescr\tLinia 1\\nLinia 2\n\n"
                             "promo\t1\nlic\t0\ndes\t\ncom\t yes\nnecunoscut\tx\nkg\t0.2\n",
                             p);
  EXPECT_EQ(p.id, 1234);
  EXPECT_EQ(p.den.get(), ORVString("Cablu UTP"));
  EXPECT_EQ(p.descr.get(), ORVString("Linia 1\nLinia 2"));
  EXPECT_EQ(p.kg.get(), ORVString("0.2"));
  EXPECT_TRUE(ORVModelStoc::Produs::isSet(p.promo));
  EXPECT_FALSE(ORVModelStoc::Produs::isSet(p.lic));
  EXPECT_FALSE(ORVModelStoc::Produs::isSet(p.des));
  EXPECT_TRUE(ORVModelStoc::Produs::isSet(p.com)); // trimmed to "yes"
  int cleared = 0;
  p.onCleared = [&] { ++cleared; };
  p.clear();
  EXPECT_EQ(p.id, 0);
  EXPECT_EQ(p.den.get(), ORVString(""));
  EXPECT_EQ(cleared, 1);
}
