// The engine's message buffer: framing, growth in 1024-byte steps, the size limit and the
// bounds checks of item reads that keep a malformed reply from reading past its body.
#include "db/ORVNetBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ORVNetBuffer, FramedAppendsKeepTheLengthWordCurrent) {
  ORVNetBuffer b;
  EXPECT_EQ(b.body(), nullptr);
  EXPECT_EQ(b.lengthWord(), 0u);
  ASSERT_EQ(b.appendFramed("E", 1), 0);
  EXPECT_EQ(b.length(), 5);
  EXPECT_EQ(b.lengthWord(), 1u);
  ASSERT_EQ(b.appendFramed("abc", 3), 0);
  EXPECT_EQ(b.lengthWord(), 4u);
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.body()), 4), "Eabc");
  EXPECT_EQ(std::string(reinterpret_cast<const char *>(b.bytes()), 4), std::string("\x04\x00\x00\x00", 4));
}

TEST(ORVNetBuffer, GrowsInSteps) {
  struct Row {
    int32_t total, capacity;
  };
  const Row rows[] = {
      {1022, 1024}, {1023, 1024}, // the length plus its spare byte still fits
      {1024, 2048}, {2047, 2048}, {2048, 3072}, {5000, 5120},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.total);
    ORVNetBuffer b;
    std::vector<char> bytes(static_cast<size_t>(r.total), 'x');
    ASSERT_EQ(b.append(bytes.data(), r.total), 0);
    EXPECT_EQ(b.capacity(), r.capacity);
    EXPECT_EQ(b.length(), r.total);
  }
}

TEST(ORVNetBuffer, RefusesToGrowPastTheLimit) {
  ORVNetBuffer b;
  std::vector<char> big(static_cast<size_t>(ORVNetBuffer::MaxLength), 'y');
  ASSERT_EQ(b.append(big.data(), ORVNetBuffer::MaxLength - 1), 0);
  EXPECT_EQ(b.append("ab", 2), -1);
  EXPECT_EQ(b.length(), ORVNetBuffer::MaxLength - 1);
  EXPECT_EQ(b.append("a", 1), 0);
  EXPECT_EQ(b.append("a", 1), -1);
  ORVNetBuffer f;
  EXPECT_EQ(f.appendFramed(big.data(), ORVNetBuffer::MaxLength - 3), -1);
  EXPECT_EQ(f.length(), 0);
  EXPECT_EQ(f.appendFramed(big.data(), ORVNetBuffer::MaxLength - 4), 0);
}

TEST(ORVNetBuffer, ReadsItemsOnlyInsideTheBody) {
  // body: [3]"abc" [0] [9]"xy"  (the last count runs past the body)
  const std::string reply("\x00\x00\x00\x00"
                          "\x03\x00\x00\x00"
                          "abc"
                          "\x00\x00\x00\x00"
                          "\x09\x00\x00\x00"
                          "xy"
                          "\xff\xff\xff\xff"
                          "z",
                          4 + 7 + 4 + 6 + 5);
  ORVNetBuffer b;
  ASSERT_EQ(b.append(reply.data(), static_cast<int32_t>(reply.size())), 0);
  struct Row {
    int32_t offset;
    int rc;
    std::string item;
  };
  const Row rows[] = {
      {0, 0, "abc"}, {7, 0, ""},   {11, -1, ""},   // count past the body
      {17, -1, ""},                                // 0xffffffff: a "negative" count
      {19, -1, ""},  {-1, -1, ""}, {1000, -1, ""}, // offsets outside the body
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.offset);
    const uint8_t *p = nullptr;
    int32_t n = -7;
    EXPECT_EQ(b.readBlock(r.offset, &p, &n), r.rc);
    if(r.rc == 0) {
      EXPECT_EQ(std::string(reinterpret_cast<const char *>(p), static_cast<size_t>(n)), r.item);
    }
  }
}
