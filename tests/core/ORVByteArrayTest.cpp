// The shared byte buffer: sharing until a change, the trailing zero byte, growth.
#include "core/ORVByteArray.h"

#include <gtest/gtest.h>

#include <string>

TEST(ORVByteArray, EmptyArrayGivesAnEmptyTextNeverNull) {
  ORVByteArray a;
  // Even a fresh array points at a zero-terminated empty text, so callers may read data() without
  // a null check, also after clear().
  ASSERT_NE(a.data(), nullptr);
  EXPECT_STREQ(a.data(), "");
  EXPECT_EQ(a.size(), 0);
  a.append("x", 1);
  a.clear();
  ASSERT_NE(a.data(), nullptr);
  EXPECT_EQ(a.size(), 0);
}

TEST(ORVByteArray, CopiesShareUntilOneChanges) {
  ORVByteArray a;
  a.assign("abc", 3);
  ORVByteArray b(a);
  // A copy shares the block. The append on b must give b its own block first, which leaves a
  // untouched.
  EXPECT_EQ(a.data(), b.data()); // one block
  b.append("def", 3);
  EXPECT_STREQ(a.data(), "abc");
  EXPECT_STREQ(b.data(), "abcdef");
  ORVByteArray c;
  c = a;
  c.assign("xy", 2);
  EXPECT_STREQ(a.data(), "abc");
  EXPECT_STREQ(c.data(), "xy");
  ORVByteArray d(a);
  d.clear();
  EXPECT_STREQ(a.data(), "abc");
  EXPECT_EQ(d.size(), 0);
  ORVByteArray e(a);
  // prepareOverwrite on a shared copy leaves it empty and detached, while the original keeps its
  // text.
  e.prepareOverwrite();
  EXPECT_STREQ(a.data(), "abc");
  EXPECT_EQ(e.size(), 0);
}

TEST(ORVByteArray, KeepsBinaryBytesWithATrailingZero) {
  std::string bytes;
  for(int i = 0; i < 5000; i++)
    bytes.push_back((char)(i * 7 % 256)); // zero bytes included
  ORVByteArray a;
  // The bytes are appended in chunks of 333; the last chunk is 5000 − 15 × 333 = 5 bytes. After
  // every growth a zero must still follow the last byte.
  for(size_t pos = 0; pos < bytes.size(); pos += 333) {
    int n = (int)std::min<size_t>(333, bytes.size() - pos);
    a.append(bytes.data() + pos, n);
    ASSERT_EQ(a.data()[a.size()], 0);
  }
  EXPECT_EQ(std::string(a.data(), (size_t)a.size()), bytes);
}

TEST(ORVByteArray, AppendsAPieceOfItself) {
  ORVByteArray a;
  a.assign("0123456789", 10);
  for(int i = 0; i < 10; i++)
    a.append(a.data(), a.size()); // forces reallocations
  EXPECT_EQ(a.size(), 10 * 1024);
  // Offset 10230 holds the last of the 1024 ten-byte copies.
  EXPECT_EQ(std::string(a.data() + 10230, 10), "0123456789");
  // An assign whose source lies inside the array itself must still copy the right four bytes.
  a.assign(a.data() + 3, 4);
  EXPECT_STREQ(a.data(), "3456");
}
