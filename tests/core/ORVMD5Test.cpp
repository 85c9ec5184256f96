// MD5 digests checked against RFC 1321's own test suite and against Python's hashlib
// for lengths around the padding boundaries and for input fed in uneven pieces.
#include "core/ORVMD5.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Each byte becomes two lowercase hex digits, high nibble first, so the result compares directly
// with the lowercase digest texts of the table and of hashlib's hexdigest.
std::string hex(const uint8_t *p, int n) {
  static const char aHex[] = "0123456789abcdef";
  std::string s;
  for(int i = 0; i < n; i++) {
    s += aHex[p[i] >> 4];
    s += aHex[p[i] & 15];
  }
  return s;
}

// A pieceSize of 0 sends the whole input in one update call; any other value feeds consecutive
// pieces of that size with a shorter last one, e.g. 10 bytes at size 7 give updates of 7 and 3
// bytes, so the digest must not depend on how the input is split.
std::string md5Hex(const std::string& bytes, size_t pieceSize = 0) {
  ORVMD5 md5;
  if(pieceSize == 0)
    md5.update(bytes.data(), static_cast<int32_t>(bytes.size()));
  else
    for(size_t i = 0; i < bytes.size(); i += pieceSize)
      md5.update(bytes.data() + i, static_cast<int32_t>(std::min(pieceSize, bytes.size() - i)));
  uint8_t aDigest[ORVMD5::DigestSize];
  md5.final(aDigest);
  return hex(aDigest, ORVMD5::DigestSize);
}

} // namespace

TEST(ORVMD5, MatchesTheRfcTestSuite) {
  struct Row {
    const char *input, *digest;
  };
  const Row rows[] = {
      // RFC 1321, appendix A.5
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.input);
    EXPECT_EQ(md5Hex(r.input), r.digest);
    // Pieces of 7 bytes never line up with the 64-byte block, so blocks are assembled across
    // several calls.
    EXPECT_EQ(md5Hex(r.input, 7), r.digest);
  }
}

TEST(ORVMD5, AgreesWithHashlibAcrossBlockBoundaries) {
  if(!orvtest::haveProgram("python3")) GTEST_SKIP() << "python3 missing";
  // Lengths that put the length word in the same block, the next one, or exactly at its end.
  const int lengths[] = {1, 55, 56, 57, 63, 64, 65, 119, 120, 128, 1000, 4097};
  std::string script = "import hashlib,sys\nfor n in [";
  for(int n : lengths)
    script += std::to_string(n) + ",";
  // The script's byte pattern (i*37+11)&255 must stay identical to the loop that builds bytes
  // below, or every length disagrees.
  script += "]:\n print(hashlib.md5(bytes((i*37+11)&255 for i in range(n))).hexdigest())\n";
  orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", script});
  ASSERT_EQ(r.status, 0) << r.err;
  size_t pos = 0;
  for(int n : lengths) {
    SCOPED_TRACE(n);
    std::string bytes;
    for(int i = 0; i < n; i++)
      bytes += static_cast<char>((i * 37 + 11) & 255);
    // hashlib prints one digest per line in the order of lengths; pos advances past each line
    // ending in turn.
    size_t eol = r.out.find('\n', pos);
    ASSERT_NE(eol, std::string::npos);
    std::string expected = r.out.substr(pos, eol - pos);
    pos = eol + 1;
    EXPECT_EQ(md5Hex(bytes), expected);
    EXPECT_EQ(md5Hex(bytes, 13), expected);
    // 13-byte pieces split blocks unevenly, while 64-byte pieces hand over whole blocks at a time.
    EXPECT_EQ(md5Hex(bytes, 64), expected);
  }
}

TEST(ORVMD5, IgnoresEmptyAndNegativeCounts) {
  ORVMD5 md5;
  // Counts of 0 and -5 must add nothing, so the digest equals that of "abc" alone.
  md5.update("abc", 0);
  md5.update("abc", -5);
  md5.update("abc", 3);
  uint8_t aDigest[ORVMD5::DigestSize];
  md5.final(aDigest);
  EXPECT_EQ(hex(aDigest, 16), "900150983cd24fb0d6963f7d28e17f72");
}
