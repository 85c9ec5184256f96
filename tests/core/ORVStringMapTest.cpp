// ORVStringMap: first value kept, C string key order, query texts.
#include "core/ORVStringMap.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace {
/// "k=v;" for every pair, in iteration order.
std::string dump(const ORVStringMap& m) {
  std::string out;
  for(auto it = m.begin(); it != m.end(); ++it) {
    // Dereferencing the iterator yields a Pair with key and value fields.
    ORVStringMap::Pair p = *it;
    // Each text is built from text() and length(), so bytes after an embedded zero would show too.
    out += std::string(p.key.text(), p.key.length()) + "=" + std::string(p.value.text(), p.value.length()) + ";";
  }
  return out;
}
} // namespace

// insert never overwrites: a second insert under an existing key is ignored, so "k" keeps "1" and
// the count stays 1, while keys compare byte by byte, case included.
TEST(ORVStringMap, InsertKeepsTheFirstValue) {
  ORVStringMap m;
  EXPECT_TRUE(m.isEmpty());
  m.insert("k", "1");
  m.insert("k", "2");
  EXPECT_EQ(m.count(), 1);
  // value() returns the given default for a missing key, and "" when none is given.
  EXPECT_EQ(m.value("k", "x"), "1");
  EXPECT_EQ(m.value("missing", "x"), "x");
  EXPECT_EQ(m.value("missing"), "");
  EXPECT_TRUE(m.contains("k"));
  EXPECT_FALSE(m.contains("K"));
  m.insert("K", "upper");
  // Iteration follows C string key order, and ASCII upper-case letters have lower byte values than
  // lower-case ones.
  EXPECT_EQ(dump(m), "K=upper;k=1;") << "a key differing in case is another key, upper case first";
  m.clear();
  EXPECT_EQ(m.count(), 0);
  // After clear() begin() equals end(), so the map iterates no pairs.
  EXPECT_TRUE(m.begin() == m.end());
}

// Constructing from an ORVString parses a query text: pairs are split at '&' and at the first '=',
// empty pieces are skipped, '+' and %XX escapes are decoded, a key without '=' gets an empty
// value, and a repeated key keeps its first value.
TEST(ORVStringMap, ReadsQueryTexts) {
  struct Row {
    const char *query, *pairs;
  };
  const Row rows[] = {
      {"b=2&a=1&a=3", "a=1;b=2;"},  {"a=1&b=", "a=1;b=;"},          {"", ""},
      {"&&a=x%20y+z&", "a=x y z;"}, {"flag&k=v=w", "flag=;k=v=w;"}, {"%C8%99=%C8%9B", "\xC8\x99=\xC8\x9B;"},
      {"a=100%zz", "a=100z;"},
  };
  // The last row shows what remains of a '%' followed by non-hex characters.
  for(const Row& r : rows) {
    SCOPED_TRACE(r.query);
    // Each result goes through dump, so the expected text also checks the key order.
    EXPECT_EQ(dump(ORVStringMap(ORVString(r.query))), r.pairs);
  }
}

// Copy construction and copy assignment copy every pair, while move construction empties the
// source, which can then be filled again.
TEST(ORVStringMap, CopiesAreDeepAndMovesHandOver) {
  ORVStringMap m(ORVString("a=1&b=2"));
  ORVStringMap copy(m);
  // The insert into copy must not reach m, which keeps its two parsed pairs.
  copy.insert("c", "3");
  EXPECT_EQ(m.count(), 2);
  ORVStringMap assigned;
  assigned = copy;
  // Clearing copy after the assignment must leave assigned with its three pairs.
  copy.clear();
  EXPECT_EQ(assigned.count(), 3);
  ORVStringMap moved(std::move(assigned));
  EXPECT_EQ(moved.count(), 3);
  EXPECT_EQ(assigned.count(), 0); // NOLINT(bugprone-use-after-move): reads as empty
  EXPECT_TRUE(assigned.begin() == assigned.end());
  assigned.insert("z", "26");
  EXPECT_EQ(assigned.value("z"), "26");
  // Iterators copy by value: advancing it leaves same on the first pair, so "a" and "b" are read
  // in key order.
  auto it = moved.begin();
  auto same = it;
  ++it;
  EXPECT_EQ((*same).key, "a");
  EXPECT_EQ((*it).key, "b");
}
