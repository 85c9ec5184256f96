// The column-width hash against libc++'s own std::hash<std::string>: fixed values taken
// from clang++ -stdlib=libc++ (Debian's libc++-dev 14), and a live comparison with a
// program built against libc++ on every length from 0 to 300 bytes.
#include "widgets/ORVTextHash.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>

namespace {

std::string hex(uint64_t v) {
  char text[24];
  std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(v));
  return text;
}

} // namespace

TEST(ORVTextHash, MatchesValuesLibcxxComputed) {
  struct Row {
    std::string text;
    const char *hash;
  };
  // Printed by a program built with clang++ -stdlib=libc++ (std::hash<std::string>, "%zx").
  const Row rows[] = {
      {"", "9ae16a3b2f90404f"},
      {"a", "2420662cd003acfa"},    // 1..3 bytes
      {"abcd", "7c9d3ea77898749f"}, // 4..8 bytes, the 32-bit shift
      {"abcdefgh", "87c69099911bab7e"},
      {"abcdefghi", "66c7fa4eb3fab8d1"}, // 9..16 bytes
      {"Denumire", "df4fcc60b7bd1ea0"},
      {"Denumire\t", "1ac68a001c89057e"}, // the header key of a plain title
      {"Telefon", "b8adcde1c246b2b3"},
      {"Nr\tNr. de ordine", "7e6558836347c639"}, // 17..32 bytes
      {"Cant.\tCantitate", "9354998b2b08dd1d"},
      {"Preț unitar fără TVA", "5fcf1ca27ac246ac"}, // UTF-8 bytes
      {std::string(40, 'x'), "9f1fbeae2d0ffd6d"},   // 33..64 bytes
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(hex(ORVTextHash::hash(r.text)), r.hash);
  }
  std::string longText;
  for(int i = 0; i < 50; ++i)
    longText += "Ş"; // 100 bytes: the 64-byte block loop
  EXPECT_EQ(hex(ORVTextHash::hash(longText)), "fa28b12d394f181b");
}

TEST(ORVTextHash, AgreesWithLibcxxOnEveryLength) {
  if(!orvtest::haveProgram("clang++")) GTEST_SKIP() << "clang++ is not installed";
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("h.cpp"), "#include <cstdio>\n#include <iostream>\n#include <string>\n"
                                        "int main() { std::string line;\n"
                                        "  while(std::getline(std::cin, line))\n"
                                        "    std::printf(\"%zx\\n\", std::hash<std::string>()(line)); }\n");
  const orvtest::CommandResult built =
      orvtest::run({"clang++", "-std=c++17", "-stdlib=libc++", "-O1", dir.file("h.cpp"), "-o", dir.file("h")});
  if(built.status != 0) GTEST_SKIP() << "no libc++ to compare with: " << built.err;

  // Random bytes (no line breaks) of every length 0..300, several texts each.
  std::mt19937 random(20240517);
  std::vector<std::string> texts;
  for(int length = 0; length <= 300; ++length)
    for(int k = 0; k < 3; ++k) {
      std::string text(length, ' ');
      for(char& c : text) {
        do
          c = char(random() & 0xff);
        while(c == '\n' || c == '\r');
      }
      texts.push_back(text);
    }
  std::string input;
  for(const std::string& t : texts)
    input += t + "\n";
  const orvtest::CommandResult out = orvtest::run({dir.file("h")}, input);
  ASSERT_EQ(out.status, 0) << out.err;

  size_t pos = 0;
  for(const std::string& t : texts) {
    const size_t end = out.out.find('\n', pos);
    ASSERT_NE(end, std::string::npos);
    EXPECT_EQ(hex(ORVTextHash::hash(t)), out.out.substr(pos, end - pos)) << "length " << t.size();
    pos = end + 1;
  }
}
