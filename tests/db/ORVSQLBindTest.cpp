// ORVSQLBind and ORVSQLBinds: kinds and texts of each constructor, ownership through
// copies and moves (run under ASan to catch a double free or a dangling copy), and the
// list's order, chaining and reuse.

#include "db/ORVSQLBind.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {
// Reads exactly length bytes, so embedded NULs are kept, and gives the empty text when data is
// null, as for the 'N' kind of the default and null-pointer binds.
std::string bytes(const ORVSQLBind& b) {
  return b.data ? std::string(b.data, size_t(b.length)) : std::string();
}
} // namespace

// Each row records the expected kind, text and ownership. 32-bit ints give 'I'; wider integers and
// doubles give 'T' with decimal text; doubles get four decimals, so 0.00005 rounds up to "0.0001".
TEST(ORVSQLBind, ConstructorsGiveKindAndText) {
  struct Row {
    ORVSQLBind bind;
    char kind;
    const char *text;
    bool owned;
  };
  // A static array, so the borrowed bind can keep pointing at it for the whole test without the
  // bytes being copied.
  static const char borrowed[] = "împrumutat";
  const Row rows[] = {
      {ORVSQLBind(), 'N', "", false},
      {ORVSQLBind(42), 'I', "42", true},
      {ORVSQLBind(INT32_MIN), 'I', "-2147483648", true},
      {ORVSQLBind(-9000000000L), 'T', "-9000000000", true},
      {ORVSQLBind(INT64_MIN), 'T', "-9223372036854775808", true},
      {ORVSQLBind((long long)INT64_MAX), 'T', "9223372036854775807", true},
      {ORVSQLBind(uint64_t(UINT64_MAX)), 'T', "18446744073709551615", true},
      {ORVSQLBind(12.5), 'T', "12.5000", true},
      {ORVSQLBind(-0.125), 'T', "-0.1250", true},
      {ORVSQLBind(1.0), 'T', "1.0000", true},
      {ORVSQLBind(0.00005), 'T', "0.0001", true},
      {ORVSQLBind(1e20), 'T', "100000000000000000000.0000", true},
      {ORVSQLBind(borrowed), 'T', "împrumutat", false},
      {ORVSQLBind(static_cast<const char *>(nullptr)), 'N', "", false},
      {ORVSQLBind(ORVString("O'Brien")), 'T', "O'Brien", true},
      {ORVSQLBind(ORVString()), 'T', "", true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(r.bind.kind, r.kind);
    EXPECT_EQ(bytes(r.bind), r.text);
    EXPECT_EQ(r.bind.owned, r.owned);
    // An owned text ends with a NUL right after its length bytes.
    if(r.owned) {
      EXPECT_EQ(r.bind.data[r.bind.length], 0);
    }
  }
  // Compares the pointer itself: a borrowed text is the caller's array, not a copy.
  EXPECT_EQ(ORVSQLBind(borrowed).data, borrowed);
}

TEST(ORVSQLBind, BlobsKeepEveryByte) {
  // A NUL inside the data and a high byte; only four bytes go in, and the fifth NUL is compared as
  // the terminator.
  const char raw[] = {'a', 0, 'b', char(0xff), 0};
  ORVString held;
  held.appendRaw(raw, 4);
  const ORVSQLBind fromString = ORVSQLBind::blob(held);
  EXPECT_EQ(fromString.kind, 'B');
  EXPECT_EQ(fromString.length, 4);
  EXPECT_TRUE(fromString.owned);
  EXPECT_EQ(memcmp(fromString.data, raw, 5), 0); // the four bytes and the NUL after them

  // The third argument picks between duplicating the bytes and keeping the caller's pointer.
  const ORVSQLBind copied(raw, 4, true);
  EXPECT_NE(copied.data, raw);
  EXPECT_EQ(bytes(copied), std::string(raw, 4));
  const ORVSQLBind shared(raw, 4, false);
  EXPECT_EQ(shared.data, raw);
  EXPECT_FALSE(shared.owned);
  const ORVSQLBind empty(nullptr, 5, true); // no bytes: an empty blob, never a read of null
  EXPECT_EQ(empty.length, 0);
  EXPECT_EQ(empty.data[0], '\0');
}

TEST(ORVSQLBind, CopiesOwnTheirBytesAndMovesEmptyTheSource) {
  // Held by a unique_ptr so that the original can be destroyed before the copy is read.
  auto first = std::make_unique<ORVSQLBind>(ORVString("valoare"));
  ORVSQLBind copy(*first);
  EXPECT_NE(copy.data, first->data);
  first.reset(); // the copy's bytes survive the original
  EXPECT_EQ(bytes(copy), "valoare");

  // The moved-from bind becomes the null kind, owning nothing, so its destructor has nothing to
  // free.
  ORVSQLBind moved(std::move(copy));
  EXPECT_EQ(bytes(moved), "valoare");
  EXPECT_EQ(copy.kind, 'N');
  EXPECT_EQ(copy.data, nullptr);
  EXPECT_EQ(copy.length, 0);
  EXPECT_FALSE(copy.owned);

  ORVSQLBind assigned(7);
  assigned = moved; // frees its own text, duplicates the other's
  EXPECT_EQ(bytes(assigned), "valoare");
  EXPECT_NE(assigned.data, moved.data);
  // Self-assignment must keep the text intact.
  assigned = assigned;
  EXPECT_EQ(bytes(assigned), "valoare");
  assigned = ORVSQLBind(3.25);
  EXPECT_EQ(bytes(assigned), "3.2500");

  static const char borrowed[] = "x";
  ORVSQLBind a(borrowed);
  ORVSQLBind b(a);
  EXPECT_EQ(b.data, borrowed); // borrowed pointers are shared, not copied
}

TEST(ORVSQLBind, NumbersIgnoreTheLocale) {
  // Copied into a std::string because the text setlocale returns may be overwritten by the next
  // setlocale call.
  const std::string saved = setlocale(LC_ALL, nullptr);
  ASSERT_NE(setlocale(LC_ALL, "ro_RO.UTF-8"), nullptr);
  const std::string text = bytes(ORVSQLBind(1234.5));
  // The locale is restored before checking, so a failed expectation cannot leave later tests in
  // the Romanian locale.
  setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(text, "1234.5000");
}

TEST(ORVSQLBinds, KeepsOrderChainsAndClears) {
  ORVSQLBinds binds;
  EXPECT_EQ(binds.count, 0);
  EXPECT_EQ(binds.begin(), binds.end());
  ORVString text("a doua");
  const ORVSQLBind first(1);
  // add returns the list, so calls chain; a bind, an ORVString, a null and a double each become
  // one entry, in order.
  binds.add(first).add(text).add(ORVSQLBind()).add(2.5);
  EXPECT_EQ(binds.count, 4);
  std::vector<std::string> seen;
  for(const ORVSQLBind& b : binds)
    seen.push_back(std::string(1, b.kind) + bytes(b));
  EXPECT_EQ(seen, (std::vector<std::string>{"I1", "Ta doua", "N", "T2.5000"}));
  EXPECT_NE(binds.begin()->data, first.data); // a copy of the value given

  // A copy taken before clear must keep all four entries and their texts.
  ORVSQLBinds copy(binds);
  binds.clear();
  EXPECT_EQ(binds.count, 0);
  EXPECT_EQ(binds.begin(), binds.end());
  binds.add(ORVString("refolosit"));
  EXPECT_EQ(binds.count, 1);
  EXPECT_EQ(bytes(*binds.begin()), "refolosit");
  EXPECT_EQ(copy.count, 4);
  EXPECT_EQ(bytes(*++copy.begin()), "a doua");

  ORVSQLBinds single(ORVSQLBind(ORVString("unu")));
  EXPECT_EQ(single.count, 1);
  // Moving the list empties the source: its count drops to 0 and begin equals end.
  ORVSQLBinds taken(std::move(single));
  EXPECT_EQ(single.count, 0);
  EXPECT_EQ(single.begin(), single.end());
  EXPECT_EQ(bytes(*taken.begin()), "unu");

  // A long list is freed without recursion.
  ORVSQLBinds many;
  // Adds 200000 entries, enough to exercise freeing a long list.
  for(int i = 0; i < 200000; ++i)
    many.add(i);
  EXPECT_EQ(many.count, 200000);
}
