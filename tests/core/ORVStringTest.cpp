// ORVString: storage and growth, UTF-8 validation (checked against Python's strict decoder),
// editing, substrings, searching, comparison and locale-free number texts.
#include "core/ORVString.h"

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstring>
#include <random>
#include <string>
#include <vector>

/// Shows a value as its bytes in failure messages.
void PrintTo(const ORVString& s, std::ostream *os) {
  *os << '"' << std::string(s.text(), s.length()) << '"';
}

namespace {

/// The bytes of a value, as a std::string (zero bytes included).
std::string bytes(const ORVString& s) {
  // Reading text() with length() is the only way to see bytes after an embedded zero, which
  // appendRaw can store.
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

/// The texts of a vector of values.
std::vector<std::string> texts(const std::vector<ORVString>& v) {
  std::vector<std::string> out;
  for(const ORVString& s : v)
    out.push_back(bytes(s));
  return out;
}

} // namespace

// A default value has a readable zero-terminated text and capacity 0, which means no heap block:
// capacity() reports only a heap block's size, so inline storage shows as 0.
TEST(ORVString, EmptyValueIsTerminatedAndInline) {
  ORVString s;
  ASSERT_NE(s.text(), nullptr);
  EXPECT_EQ(s.text()[0], 0);
  EXPECT_EQ(s.length(), 0);
  EXPECT_EQ(s.capacity(), 0);
  // A non-empty text without the separator splits into one part, but an empty value splits into
  // none.
  EXPECT_TRUE(s.split(',').empty());
  EXPECT_EQ(s.section(':', 0, 1), "");
  EXPECT_EQ(s.mid(0), "");
  EXPECT_EQ(s.between("a", "b"), "");
  // A null C string builds an empty value instead of being read.
  EXPECT_EQ(ORVString(static_cast<const char *>(nullptr)), "");
  // The second argument is a byte limit, so 0 takes nothing.
  EXPECT_EQ(ORVString("abc", 0), "");
}

// Up to 63 bytes plus the terminator live inline; past that a heap block is taken whose size is
// the smallest multiple of 128 above the length, leaving room for the zero: 64 gives 128, 127
// gives 128, 128 gives 256, and 200 gives 256.
TEST(ORVString, GrowsInStepsOf128AndNeverShrinks) {
  ORVString s;
  s.fill('x', 63);
  EXPECT_EQ(s.capacity(), 0) << "63 bytes fit the inline buffer";
  // The 64th byte no longer fits inline with its terminator, so the first 128 block is taken.
  s.append('x');
  EXPECT_EQ(s.capacity(), 128);
  // fill sets the value to that many copies, and 127 bytes plus the zero still fit the 128 block.
  s.fill('x', 127);
  EXPECT_EQ(s.capacity(), 128);
  // A length of 128 needs 129 bytes with the zero, so the block grows one step to 256.
  s.append('x');
  EXPECT_EQ(s.length(), 128);
  EXPECT_EQ(s.capacity(), 256);
  EXPECT_EQ(s.text()[128], 0);

  s.truncate(3);
  EXPECT_EQ(s.capacity(), 256) << "truncate keeps the block";
  s.trim();
  ORVString shortText("short");
  s = shortText;
  EXPECT_EQ(s.capacity(), 256) << "assign from a value keeps the block";
  // Unlike assignment from an ORVString, this path drops the heap block and stores the 3 bytes
  // inline.
  s.assign(std::string("std"));
  EXPECT_EQ(s.capacity(), 0) << "assign from std::string frees the block";
  EXPECT_EQ(s, "std");

  ORVString dashes;
  // 80 bytes exceed the inline room, so a 128 block is taken.
  dashes.fill('-', 80);
  EXPECT_EQ(dashes.length(), 80);
  EXPECT_EQ(dashes.capacity(), 128);
  EXPECT_TRUE(dashes.isAll('-'));
  // A count running past the end removes up to the end, and once the value is empty the block is
  // released.
  dashes.remove(0, 1000);
  EXPECT_EQ(dashes.length(), 0);
  EXPECT_EQ(dashes.capacity(), 0);

  std::string big(200, 'b');
  // A 200-byte C string gets a 256 block at once, and its copy gets a block of the same size.
  ORVString fresh(big.c_str());
  EXPECT_EQ(fresh.capacity(), 256);
  ORVString copy(fresh);
  EXPECT_EQ(copy.capacity(), 256);
  EXPECT_EQ(copy, fresh);
}

// Moving a heap value passes the block itself: the target points at the same bytes, and the source
// is left empty, inline and ready for use.
TEST(ORVString, MoveHandsOverAndLeavesSourceUsable) {
  ORVString heap(std::string(100, 'h').c_str());
  const char *block = heap.text();
  ORVString moved(std::move(heap));
  EXPECT_EQ(moved.text(), block);
  EXPECT_EQ(heap.length(), 0); // NOLINT(bugprone-use-after-move): the source must be usable
  EXPECT_EQ(heap.capacity(), 0);
  heap.append("again");
  EXPECT_EQ(heap, "again");

  ORVString small("inline");
  // target starts with a 300-byte heap text, which move assignment from a short inline value
  // replaces, leaving small empty.
  ORVString target(std::string(300, 't'));
  target = std::move(small);
  EXPECT_EQ(target, "inline");
  EXPECT_EQ(small, "");
  // The byte after the 6 moved bytes must be the terminator.
  EXPECT_EQ(target.text()[6], 0);
}

// Every construction and append path checks UTF-8 as RFC 3629 defines it: bytes that form no valid
// character are dropped, and a no-break space becomes a plain space.
TEST(ORVString, ValidatesUtf8AsRfc3629) {
  struct Row {
    std::string in, out;
    const char *why;
  };
  const Row rows[] = {
      {"a\xC3", "a", "cut lead byte at the end"},
      {"\xE2\x82\x41", "A", "broken three-byte sequence: the breaking byte is read again"},
      {"\xC3\x41", "A", "broken two-byte sequence"},
      {"\xC0\x80", "", "overlong zero"},
      {"\xE0\x80\xAF", "", "overlong slash"},
      {"\xED\xA0\x80", "", "surrogate"},
      {"\xF4\x90\x80\x80", "", "above U+10FFFF"},
      {"x\xC2\xA0y", "x y", "no-break space becomes a space"},
      {"\x80z", "z", "lone continuation byte"},
      {"\xF5\x80\x80\x80!", "!", "F5 never begins a character"},
      {"\xFF\xFE", "", "FF and FE"},
      {"P\xC3\xA2ine", "P\xC3\xA2ine", "two-byte letter kept"},
      {"\xE2\x82\xAC", "\xE2\x82\xAC", "euro sign kept"},
      {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80", "four-byte emoji kept"},
      {"\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF", "U+10FFFF kept"},
      {"\xED\x9F\xBF", "\xED\x9F\xBF", "U+D7FF kept"},
      {"\xEF\xBB\xBF", "\xEF\xBB\xBF", "byte-order mark is a character like any other"},
      {"\xF0\x9F\x98", "", "incomplete at the end"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.why);
    // The C string constructor, the std::string constructor and append must all give the same
    // bytes.
    EXPECT_EQ(bytes(ORVString(r.in.c_str())), r.out);
    EXPECT_EQ(bytes(ORVString(r.in)), r.out);
    EXPECT_EQ(bytes(ORVString().append(r.in.c_str())), r.out);
  }
  // The byte-limit constructor reads at most that many bytes, and a partial character at the cut
  // is dropped.
  EXPECT_EQ(bytes(ORVString("abcdef", 3)), "abc");
  EXPECT_EQ(bytes(ORVString("a\xC4\x83", 2)), "a") << "maxLen cuts a character";
}

// Thousands of random byte strings go through the validator; Python's strict decoder must
// accept every result, and every input that it accepts must come back unchanged except
// U+00A0 -> space. One Python process checks all cases.
TEST(ORVString, RandomBytesAlwaysGiveValidUtf8) {
  // A fixed seed keeps the 5000 cases the same on every run.
  std::mt19937 rng(20240531);
  // Bytes drawn mostly from the interesting ranges: ASCII, continuation bytes, leads.
  const unsigned char pool[] = {'a',  'Z',  ' ',  0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC1, 0xC2,
                                0xC4, 0xDF, 0xE0, 0xE2, 0xED, 0xEF, 0xF0, 0xF3, 0xF4, 0xF5, 0xF8, 0xFE, 0xFF};
  std::string input;  // one hex line per case: the input bytes
  std::string output; // one hex line per case: the validated bytes
  // hex writes each byte as two lowercase digits, high half first, which Python's bytes.fromhex
  // reads back.
  auto hex = [](const std::string& b) {
    static const char d[] = "0123456789abcdef";
    std::string h;
    for(unsigned char c : b) {
      h += d[c >> 4];
      h += d[c & 15];
    }
    return h;
  };
  const int kCases = 5000;
  for(int n = 0; n < kCases; ++n) {
    std::string b;
    // Lengths run from 0 to 23 bytes.
    int len = static_cast<int>(rng() % 24);
    // One draw in three takes any byte from 1 to 255, never zero; the rest come from pool, which
    // holds no zero either.
    for(int i = 0; i < len; ++i)
      b += static_cast<char>(rng() % 3 == 0 ? (rng() % 255) + 1 : pool[rng() % sizeof pool]);
    // A few valid multi-byte texts among them, so the "unchanged" half is exercised.
    if(n % 5 == 0)
      b = "\xC8\x99"
          "a\xC2\xA0\xE2\x82\xAC" +
          b.substr(0, b.find('\0'));
    // Every result must be zero-terminated with no zero inside, since strlen has to match
    // length().
    ORVString s(b);
    ASSERT_EQ(s.text()[s.length()], 0);
    ASSERT_EQ(std::strlen(s.text()), static_cast<size_t>(s.length()));
    // Each case is one hex line, so the Python side pairs inputs and outputs by position.
    input += hex(b) + "\n";
    output += hex(bytes(s)) + "\n";
  }
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("in.txt"), input);
  orvtest::writeFile(dir.file("out.txt"), output);
  // The script decodes each output strictly and counts any invalid one as a failure; where the
  // input itself decodes, the output must equal it with U+00A0 turned into a space. It prints how
  // many cases it checked and exits 1 on any failure.
  const char *script = R"(
import sys
ins = open(sys.argv[1]).read().split("\n")[:-1]
outs = open(sys.argv[2]).read().split("\n")[:-1]
assert len(ins) == len(outs), "case counts differ"
bad = unchanged = 0
for i, (a, b) in enumerate(zip(ins, outs)):
    src, got = bytes.fromhex(a), bytes.fromhex(b)
    try:
        text = got.decode("utf-8")          # strict: raises on anything malformed
    except UnicodeDecodeError as e:
        print("case", i, "not valid UTF-8:", a, "->", b, e); bad += 1; continue
    try:
        expected = src.decode("utf-8").replace("\u00a0", " ")
    except UnicodeDecodeError:
        continue
    unchanged += 1
    if text != expected:
        print("case", i, "valid input changed:", a, "->", b); bad += 1
print("checked", len(ins), "valid inputs", unchanged)
sys.exit(1 if bad else 0)
)";
  orvtest::writeFile(dir.file("check.py"), script);
  orvtest::CommandResult r =
      orvtest::run({"/usr/bin/python3", dir.file("check.py"), dir.file("in.txt"), dir.file("out.txt")});
  // Status 0 means no case failed, and on a failure the script's own report is shown.
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  // The count line shows the script read all 5000 lines, so an empty or cut file cannot pass.
  EXPECT_NE(r.out.find("checked 5000"), std::string::npos) << r.out;
}

// Code points are encoded as UTF-8 until a zero or the count ends reading; surrogates and values
// above 0x10FFFF are skipped instead of encoded.
TEST(ORVString, CodePointsAreEncoded) {
  const uint32_t cps[] = {'P', 0xE2, 'i', 0x219, 0x1F600, 0xD800, 0x110000, 0, 'x'};
  // The count of 100 exceeds the array, but the zero at index 7 ends reading first, so 'x' is
  // never reached.
  EXPECT_EQ(bytes(ORVString(cps, 100)), "P\xC3\xA2i\xC8\x99\xF0\x9F\x98\x80") << "stops at 0, no surrogates";
  // A count of 2 takes only 'P' and 0xE2, which needs two bytes.
  EXPECT_EQ(bytes(ORVString(cps, 2)), "P\xC3\xA2");
  EXPECT_EQ(ORVString(static_cast<const uint32_t *>(nullptr), 3), "");
  EXPECT_EQ(ORVString("x").append(cps, 1), "xP");
  // charCount counts characters, not bytes: these 6 bytes give 5.
  EXPECT_EQ(ORVString("P\xC3\xA2ine").charCount(), 5);
  EXPECT_EQ(ORVString("\xF0\x9F\x98\x80!").charCount(), 2);
}

// Edits return the value itself so calls chain; a position past the length does nothing, a
// position equal to the length appends, and a count running past the end stops there.
TEST(ORVString, EditsInPlace) {
  ORVString s("bc");
  // Trace: "bc" becomes "abc", then "abcd", then "abcdef" with the first 2 bytes of "efgh", then
  // "ab-cdef" and ">ab-cdef".
  s.prepend("a").append('d').append(ORVString("efgh"), 2).insert(2, "-").insert(0, '>');
  EXPECT_EQ(s, ">ab-cdef");
  s.insert(100, "x");
  EXPECT_EQ(s, ">ab-cdef") << "insert past the end does nothing";
  s.insert(s.length(), "!");
  EXPECT_EQ(s, ">ab-cdef!") << "insert at the length appends";
  // Trace: removing 1 byte at 0 gives "ab-cdef", 1 byte at 2 gives "abcdef", and 99 bytes at 5 cut
  // it to "abcde".
  s.remove(0, 1).remove(2, 1).remove(5, 99);
  EXPECT_EQ(s, "abcde");
  s.remove(9, 1);
  EXPECT_EQ(s, "abcde");
  ORVString five("12345");
  five.insert(10, "x");
  EXPECT_EQ(five, "12345");
  five.insert(5, "6");
  EXPECT_EQ(five, "123456");

  ORVString cui("RO 12-34 5");
  // removeChars drops every byte that appears in the given set.
  cui.removeChars(" -");
  EXPECT_EQ(cui, "RO12345");

  ORVString raw;
  // appendRaw copies bytes as given, an embedded zero included, while a null pointer or a zero
  // count adds nothing, so the length is 3.
  raw.appendRaw("a\0b", 3).appendRaw(nullptr, 4).appendRaw("zz", 0);
  EXPECT_EQ(raw.length(), 3);
  EXPECT_EQ(raw.mid(0), "a") << "substrings stop at a zero byte";
  EXPECT_FALSE(raw == ORVString("a")) << "== compares every byte";
  // mid and < read the value as a C string and see "a", while == sees all three bytes.
  EXPECT_FALSE(raw < ORVString("a")) << "< stops at the zero byte";
  EXPECT_FALSE(ORVString("a") < raw);

  ORVString self("ab");
  // Each call takes the value itself as its argument: "ab" becomes "abab", then "abababab", and
  // inserting that 8-byte text after the first byte gives 16 bytes.
  self.append(self).prepend(self).insert(1, self);
  EXPECT_EQ(self, "aababababbababab");
  ORVString selfText("xyz");
  // The argument points into the value's own storage at "yz", so append must handle a source
  // inside itself.
  selfText.append(selfText.text() + 1);
  EXPECT_EQ(selfText, "xyzyz");
}

// replace scans left to right and resumes after each inserted text, so inserted text is never
// searched again, and an empty search text changes nothing.
TEST(ORVString, ReplacesEveryOccurrence) {
  struct Row {
    const char *text, *from, *to, *result;
  };
  const Row rows[] = {
      {"aaaa", "aa", "b", "bb"},
      {"aa", "a", "aa", "aaaa"},
      {"aab", "ab", "X", "aX"}, // an occurrence inside a failed partial match is found
      {"abab", "ab", "ab", "abab"},
      {"", "a", "b", ""},
      {"abc", "", "x", "abc"},
      {"abc", "d", "x", "abc"},
      {"a.b.c", ".", "", "abc"},
      {"x", "x", "0123456789012345678901234567890123456789012345678901234567890123456789",
       "0123456789012345678901234567890123456789012345678901234567890123456789"},
      {"'a''b'", "'", "''", "''a''''b''"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    ORVString s(r.text);
    s.replace(r.from, r.to);
    EXPECT_EQ(bytes(s), r.result);
  }
  std::string big;
  for(int i = 0; i < 300; ++i)
    big += "ab";
  // 600 bytes grow to 1200 as each of the 300 'b' gains two bytes, and 1200 needs a 1280 block,
  // the smallest multiple of 128 above it.
  ORVString s(big);
  s.replace("b", "bcd");
  EXPECT_EQ(s.length(), 1200);
  EXPECT_EQ(s.count("abcd"), 300);
  EXPECT_EQ(s.capacity(), 1280);
}

// simplify turns each run of whitespace into one space without cutting the ends, trim cuts
// whitespace or a given byte from both ends, and trimRight cuts from the right end only.
TEST(ORVString, TrimsAndSimplifies) {
  ORVString s("  a \t\n b  ");
  s.simplify();
  // The leading and trailing runs stay as single spaces, 5 bytes in all.
  EXPECT_EQ(bytes(s), " a b ");
  EXPECT_EQ(s.text()[5], 0);
  EXPECT_EQ(ORVString("   ").trim(), "");
  EXPECT_EQ(ORVString("\t x y \r\n").trim(), "x y");
  // trim('0') cuts only the outer zeros, so "00120" keeps "12".
  EXPECT_EQ(ORVString("00120").trim('0'), "12");
  EXPECT_EQ(ORVString("a  ").trimRight(), "a");
  EXPECT_EQ(ORVString("1.500").trimRight('0'), "1.5");
  EXPECT_EQ(ORVString("\xC2\xA0"
                      "x")
                .trim(),
            "x")
      << "the no-break space arrived as a space";
  // isBlank holds for an empty or whitespace-only text, and isAll holds on an empty value because
  // no byte differs.
  EXPECT_TRUE(ORVString().isBlank());
  EXPECT_TRUE(ORVString(" \t").isBlank());
  EXPECT_FALSE(ORVString(" x ").isBlank());
  EXPECT_TRUE(ORVString().isAll('0'));
  EXPECT_TRUE(ORVString("000").isAll('0'));
  EXPECT_FALSE(ORVString("010").isAll('0'));
  // truncate to more than the length leaves the value alone.
  EXPECT_EQ(ORVString("abc").truncate(1), "a");
  EXPECT_EQ(ORVString("abc").truncate(10), "abc");
  EXPECT_EQ(ORVString("abc").fill('z', 0), "");
}

// mid, left and right count in bytes and pass their result through the UTF-8 check, so a cut
// through a multi-byte character drops its pieces, while midChars counts in characters.
TEST(ORVString, TakesSubstringsThroughTheValidator) {
  ORVString ab("\xC4\x83"
               "b"); // ă b
  // Byte 1 lies inside the two-byte letter, so only "b" remains.
  EXPECT_EQ(ab.mid(1), "b") << "a cut through a character drops it";
  // left(1) keeps only the lead byte, which the check drops.
  EXPECT_EQ(ab.left(1), "");
  EXPECT_EQ(ab.left(2), "\xC4\x83");
  EXPECT_EQ(ab.right(1), "b");
  EXPECT_EQ(ab.right(2), "b") << "the last two bytes cut the letter";
  ORVString t("abcdef");
  EXPECT_EQ(t.mid(2, 2), "cd");
  EXPECT_EQ(t.mid(6), "");
  EXPECT_EQ(t.left(0), "");
  EXPECT_EQ(t.left(99), "abcdef");
  EXPECT_EQ(t.right(99), "abcdef");
  EXPECT_EQ(t.right(0), "");

  ORVString paine("P\xC3\xA2ine");
  // Starting at character 1, three characters are the two-byte letter, 'i' and 'n'.
  EXPECT_EQ(paine.midChars(1, 3), "\xC3\xA2in");
  // A start at the character count gives empty, and a count past the end stops at the last
  // character.
  EXPECT_EQ(paine.midChars(5, 1), "");
  EXPECT_EQ(paine.midChars(0, 0), "");
  EXPECT_EQ(paine.midChars(3, 99), "ne");
}

// section(sep, first, count) returns count fields from field first, joined by their separators,
// and a field index past the end or a count of 0 gives empty.
TEST(ORVString, CutsSectionsAndFields) {
  EXPECT_EQ(ORVString("a:b:c:d").section(':', 1, 2), "b:c");
  EXPECT_EQ(ORVString("2024-05-31").section('-', 1, 1), "05");
  EXPECT_EQ(ORVString("2024-05-31").section('-', 0, 1), "2024");
  EXPECT_EQ(ORVString("2024-05-31").section('-', 2, 1), "31");
  EXPECT_EQ(ORVString("2024-05-31").section('-', 3, 1), "");
  EXPECT_EQ(ORVString("2024-05-31").section('-', 1, 99), "05-31");
  EXPECT_EQ(ORVString("a::b::c").section(ORVString("::"), 1, 1), "b");
  EXPECT_EQ(ORVString("a::b::c").section(ORVString("::"), 0, 2), "a::b");
  EXPECT_EQ(ORVString("abc").section(':', 0, 0), "");

  using V = std::vector<std::string>;
  // split keeps empty fields, including those before a leading and after a trailing separator.
  EXPECT_EQ(texts(ORVString(",a,,b,").split(',')), (V{"", "a", "", "b", ""}));
  EXPECT_EQ(texts(ORVString("a,,b").split(',')), (V{"a", "", "b"}));
  EXPECT_EQ(texts(ORVString("abc").split(',')), (V{"abc"}));
  // The match at byte 1 leaves "a" before it and an empty field after it.
  EXPECT_EQ(texts(ORVString("aab").split(ORVString("ab"))), (V{"a", ""}));
  EXPECT_EQ(texts(ORVString("a--b").split(ORVString("--"))), (V{"a", "b"}));
  // An empty separator leaves the text whole as one part.
  EXPECT_EQ(texts(ORVString("abc").split(ORVString(""))), (V{"abc"}));
  EXPECT_EQ(texts(ORVString("a\xC4\x83").split('\xC4')), (V{"a\xC4\x83"})) << "a non-ASCII byte is no separator";
  EXPECT_EQ(texts(ORVString("x\ty").split('\t')), (V{"x", "y"}));
}

// between returns the text after the first start marker and before the next end marker, searching
// from an optional byte position; an empty end marker takes the rest, and a marker that is not
// found gives empty.
TEST(ORVString, FindsMarkedTexts) {
  ORVString xml("<a>1</a><a>22</a><b>3</b>");
  EXPECT_EQ(xml.between("<a>", "</a>"), "1");
  // From byte 4 the "<a>" at 0 is skipped, and the one at 8 is found.
  EXPECT_EQ(xml.between("<a>", "</a>", 4), "22");
  EXPECT_EQ(xml.between("<c>", "</c>"), "");
  EXPECT_EQ(xml.between("<b>", ""), "3</b>");
  EXPECT_EQ(xml.between("</b>", "x"), "") << "start marker at the very end";
  EXPECT_EQ(texts(xml.allBetween("<a>", "</a>")), (std::vector<std::string>{"1", "22"}));
  EXPECT_TRUE(xml.allBetween("<z>", "</z>").empty());
  // before returns the text up to the first marker, or all of it when there is none.
  EXPECT_EQ(ORVString("key=value;rest").before(";"), "key=value");
  EXPECT_EQ(ORVString("key=value").before(";"), "key=value");
  // From byte 2 the text is "b;c", so "b" is returned, and a start past the end gives empty.
  EXPECT_EQ(ORVString("a;b;c").before(";", 2), "b");
  EXPECT_EQ(ORVString("abc").before(";", 5), "");
}

// indexOf and lastIndexOf return byte positions or -1, and indexOf never finds an empty search
// text.
TEST(ORVString, SearchesFindEveryOccurrence) {
  ORVString t("aab");
  EXPECT_EQ(t.indexOf("ab"), 1) << "no scan quirk that misses ab in aab";
  EXPECT_EQ(ORVString("abb").lastIndexOf("ab"), 0);
  EXPECT_EQ(ORVString("abcabc").indexOf("c", 3), 5);
  EXPECT_EQ(ORVString("abc").indexOf(""), -1);
  EXPECT_EQ(ORVString("abc").indexOf("a", 3), -1);
  EXPECT_EQ(ORVString("abc").indexOf('c'), 2);
  EXPECT_EQ(ORVString("abc").indexOf('c', 3), -1);
  EXPECT_EQ(ORVString("abc").indexOf("abcd"), -1);
  // indexAfter gives the position just past the match: ": " at 3 plus its 2 bytes gives 5.
  EXPECT_EQ(ORVString("key: v").indexAfter(": "), 5);
  EXPECT_EQ(ORVString("key").indexAfter(": "), -1);

  const ORVString seps[] = {"-", "/", "."};
  // indexOfAny takes an array of texts, its size and an optional start, and returns the first
  // position where any of them occurs; from byte 3 the first hit is "/" at 5.
  EXPECT_EQ(ORVString("31.05/2024").indexOfAny(seps, 3), 2);
  EXPECT_EQ(ORVString("31.05/2024").indexOfAny(seps, 3, 3), 5);
  EXPECT_EQ(ORVString("31052024").indexOfAny(seps, 3), -1);
  EXPECT_EQ(ORVString("31.05").indexOfAny(seps, 0), -1);

  // lastIndexOf("") gives the last byte, 2, on "abc", but -1 on an empty value.
  EXPECT_EQ(ORVString("abc").lastIndexOf(""), 2);
  EXPECT_EQ(ORVString().lastIndexOf("x"), -1);
  EXPECT_EQ(ORVString().lastIndexOf(""), -1);
  EXPECT_EQ(ORVString("abcabc").lastIndexOf("bc"), 4);
  // The limit is the last byte a match may end at: "bc" at 4 ends at 5, so the one at 1 is taken.
  EXPECT_EQ(ORVString("abcabc").lastIndexOf("bc", 4), 1) << "must end at or before byte 4";
  EXPECT_EQ(ORVString("abcabc").lastIndexOf("bc", 5), 4);
  EXPECT_EQ(ORVString("abcabc").lastIndexOf("bc", 99), 4);

  // indexBefore finds the first text only when it is completed before the stop text; a tie, or the
  // stop text coming first, gives -1.
  EXPECT_EQ(ORVString("a<b>x</b>").indexBefore("x", "<b>"), -1) << "stop text completed first";
  EXPECT_EQ(ORVString("a x <b>").indexBefore("x", "<b>"), 2);
  EXPECT_EQ(ORVString("abc").indexBefore("bc", "c"), -1) << "completed at the same byte";
  EXPECT_EQ(ORVString("abc").indexBefore("z", "q"), -1);

  // count counts non-overlapping matches, so "aaaa" holds two "aa", not three.
  EXPECT_EQ(ORVString("aaaa").count("aa"), 2);
  EXPECT_EQ(ORVString("aab").count("ab"), 1);
  EXPECT_EQ(ORVString().count("a"), 0);
  EXPECT_EQ(ORVString("abc").count(""), 0);
  EXPECT_EQ(ORVString("a,b,,c").count(','), 3);

  // Case::Insensitive also folds non-ASCII letters, as the endsWith on "FACTURĂ" shows, and the
  // default compares case as given.
  EXPECT_TRUE(ORVString("Factura").startsWith("fact", ORVString::Case::Insensitive));
  EXPECT_FALSE(ORVString("Factura").startsWith("fact", ORVString::Case::Sensitive));
  EXPECT_TRUE(ORVString("x").startsWith(""));
  EXPECT_FALSE(ORVString("ab").startsWith("abc"));
  EXPECT_TRUE(ORVString("FACTURĂ").endsWith("ură", ORVString::Case::Insensitive));
  EXPECT_TRUE(ORVString("doc.PDF").endsWith(".pdf", ORVString::Case::Insensitive));
  EXPECT_FALSE(ORVString("doc.PDF").endsWith(".pdf"));
}

// Ordering compares unsigned bytes as strcmp does, so ASCII upper case sorts before lower case and
// a prefix sorts first.
TEST(ORVString, OrdersAsCStrings) {
  EXPECT_TRUE(ORVString("Ab") < ORVString("a"));
  EXPECT_TRUE(ORVString("z") < ORVString("\xC4\x83")) << "bytes compare unsigned";
  EXPECT_TRUE(ORVString("ab") < ORVString("abc"));
  EXPECT_TRUE(ORVString("b") > ORVString("abc"));
  EXPECT_FALSE(ORVString("a") < ORVString("a"));
  EXPECT_TRUE(ORVString("a") != ORVString("b"));
  EXPECT_TRUE(ORVString("a") == "a");
}

// operator+ checks each side, so a cut lead byte on the right is dropped and a no-break space on
// the left becomes a space.
TEST(ORVString, ConcatenatesAndJoins) {
  EXPECT_EQ(ORVString("a") + ORVString("b"), "ab");
  EXPECT_EQ(bytes(ORVString("a") + "\xC3"
                                   "b"),
            "ab")
      << "the right text is validated";
  EXPECT_EQ(bytes("x\xC2\xA0" + ORVString("y")), "x y");
  std::vector<ORVString> items = {"Apa", "P\xC3\xA2ine"};
  // Numbered puts "1. " and "2. " before the items, and join also accepts vectors of 32- and
  // 64-bit integers.
  EXPECT_EQ(ORVString::join(items, '\n', ORVString::Numbering::Numbered), "1. Apa\n2. P\xC3\xA2ine");
  EXPECT_EQ(ORVString::join(items, ORVString(", ")), "Apa, P\xC3\xA2ine");
  EXPECT_EQ(ORVString::join(items, ORVString("")), "ApaP\xC3\xA2ine");
  EXPECT_EQ(ORVString::join(std::vector<ORVString>{}, ','), "");
  EXPECT_EQ(ORVString::join(std::vector<int32_t>{1, -2, 3}, ','), "1,-2,3");
  // INT64_MIN has no positive counterpart in int64_t, so its digits must be produced without
  // negating it.
  EXPECT_EQ(ORVString::join(std::vector<int64_t>{INT64_MIN, 7}, ORVString(", ")), "-9223372036854775808, 7");
}

// number and setNum write plain digits with no grouping, and the double form takes a count of
// decimals and rounds the exact binary value half to even.
TEST(ORVString, WritesNumberTexts) {
  EXPECT_EQ(ORVString::number(INT32_MIN), "-2147483648");
  // The value is above 2^53, so it would lose its last digit if it went through a double.
  EXPECT_EQ(ORVString::number(int64_t{9007199254740993}), "9007199254740993");
  EXPECT_EQ(ORVString().setNum(0), "0");
  EXPECT_EQ(ORVString().setNum(UINT64_MAX), "18446744073709551615");
  EXPECT_EQ(ORVString().setNum(2.5, 2), "2.50");
  EXPECT_EQ(ORVString().setNum(1.005, 2), "1.00") << "1.005 is 1.00499999999999989… in binary";
  EXPECT_EQ(ORVString().setNum(-0.125, 2), "-0.12") << "round half to even on the exact value";
  // 1e20 is written out in full, with no exponent.
  EXPECT_EQ(ORVString().setNum(1e20, 0), "100000000000000000000");
  EXPECT_EQ(ORVString().setDigit(7), "7");
  struct Row {
    int64_t value;
    const char *text;
  };
  const Row scaled[] = {{0, "0.0000"},
                        {49750, "4.9750"},
                        {7, "0.0007"},
                        {-7, "-0.0007"},
                        {12345, "1.2345"},
                        {-12345, "-1.2345"},
                        {INT64_MIN, "-922337203685477.5808"}};
  // setScaled(v, 4) writes v divided by 10^4 with exactly 4 decimals: 49750 gives 4.9750, and -7
  // gives -0.0007, keeping the sign when the whole part is 0.
  for(const Row& r : scaled) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ORVString().setScaled(r.value, 4), r.text);
  }
  ORVString heap(std::string(100, 'x'));
  heap.setNum(42);
  EXPECT_EQ(heap, "42");
  EXPECT_EQ(heap.capacity(), 128) << "setNum keeps the block";
}

// toInt and the other integer readers skip leading spaces, read an optional sign and digits, stop
// at the first other byte and saturate at the type's limits.
TEST(ORVString, ReadsNumberTexts) {
  EXPECT_EQ(ORVString("  -42abc").toInt(), -42);
  EXPECT_EQ(ORVString("x1").toInt(), 0);
  EXPECT_EQ(ORVString("99999999999").toInt(), INT32_MAX) << "saturated, never undefined";
  EXPECT_EQ(ORVString("-99999999999").toInt(), INT32_MIN);
  EXPECT_EQ(ORVString("9223372036854775807").toLong(), INT64_MAX);
  EXPECT_EQ(ORVString("99999999999999999999999").toLongLong(), LLONG_MAX);
  EXPECT_EQ(ORVString("18446744073709551615").toULongLong(), ULLONG_MAX);
  EXPECT_DOUBLE_EQ(ORVString(" 3.25x").toDouble(), 3.25);
  EXPECT_DOUBLE_EQ(ORVString("3,25").toDouble(), 3.0);

  struct Row {
    const char *text;
    int n;
    int64_t scaled;
  };
  const Row rows[] = {{"12.3", 2, 1230}, {"12.345", 2, 1234}, {"12", 2, 1200}, {"-1.5", 2, 0},
                      {"1.2.3", 2, 123}, {"", 2, 0},          {"7", 0, 7},     {"99999999999999999999", 2, INT64_MAX}};
  // toScaledInt(n) reads the number as an integer times 10^n and cuts extra decimals, so "12.345"
  // with 2 gives 1234; a minus sign gives 0, a second point is ignored, and overflow saturates at
  // INT64_MAX.
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ORVString(r.text).toScaledInt(r.n), r.scaled);
  }

  struct Norm {
    const char *text, *result;
  };
  const Norm norms[] = {{" 007.500 ", "7.5"},  {"19.00", "19"}, {"+3", "3"}, {"-0.50", "-0.5"},
                        {"-0.00", "-0"},       {"1,5", "1"},    {"", "0"},   {"0012.3400", "12.34"},
                        {"1 000.5", "1000.5"}, {"5-3", "5"},    {"-", "0"},  {"100", "100"}};
  // normalizedNumber drops a plus sign, spaces, leading zeros, trailing decimal zeros and a bare
  // point, keeps a minus sign, and stops at the first other byte, so an empty or sign-only text
  // gives "0".
  for(const Norm& r : norms) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(ORVString::normalizedNumber(r.text), r.result);
  }
  // The two extra arguments are a prefix and a suffix placed around the result.
  EXPECT_EQ(ORVString::normalizedNumber("0012.3400", "", "%"), "12.34%");
  EXPECT_EQ(ORVString::normalizedNumber("5", "= ", ""), "= 5");

  // decimalCount counts the digits right after the point and stops at a non-digit.
  EXPECT_EQ(ORVString("12.345").decimalCount(), 3);
  EXPECT_EQ(ORVString("12").decimalCount(), 0);
  EXPECT_EQ(ORVString("12.3a4").decimalCount(), 1);
  EXPECT_EQ(ORVString("12.").decimalCount(), 0);
  EXPECT_TRUE(ORVString("12.5").isNumber());
  // isNumber accepts only digits and at most one point, so an empty text or a lone point passes
  // and a sign fails, while isDigits also passes the empty text.
  EXPECT_TRUE(ORVString("").isNumber());
  EXPECT_TRUE(ORVString(".").isNumber());
  EXPECT_FALSE(ORVString("1.2.3").isNumber());
  EXPECT_FALSE(ORVString("-1").isNumber());
  EXPECT_FALSE(ORVString("12.5").isDigits());
  EXPECT_TRUE(ORVString("0123").isDigits());
  EXPECT_TRUE(ORVString("").isDigits());
}

// Number texts are the same under a Romanian locale, whose decimal separator is ",".
TEST(ORVString, NumberTextsIgnoreTheLocale) {
  // A null name only queries the locale, and the name is copied because a later setlocale call may
  // overwrite the returned string.
  const char *old = std::setlocale(LC_ALL, nullptr);
  std::string saved = old ? old : "C";
  // Without that locale the test is skipped, not failed.
  if(!std::setlocale(LC_ALL, "ro_RO.UTF-8")) GTEST_SKIP() << "ro_RO.UTF-8 is not generated (scripts/install-deps)";
  char probe[16];
  // snprintf follows the locale, so this confirms ',' is in force before the ORVString calls are
  // checked.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << "the locale really is in force";
  // Each of these must use '.' while the C library uses ','.
  EXPECT_EQ(ORVString().setNum(1234.5, 2), "1234.50");
  EXPECT_EQ(ORVString::formatted("%.2f|%d", 3.25, 1000), "3.25|1000");
  EXPECT_EQ(ORVString().format("%.1f", -0.5), "-0.5");
  EXPECT_DOUBLE_EQ(ORVString("2.75").toDouble(), 2.75);
  EXPECT_EQ(ORVString::number(-1234567), "-1234567");
  EXPECT_EQ(ORVString("1234.5").toScaledInt(2), 123450);
  // The same probe after the calls shows they did not switch the process locale.
  std::snprintf(probe, sizeof probe, "%.1f", 1.5);
  EXPECT_STREQ(probe, "1,5") << "the caller's locale is restored after formatting";
  // The locale saved at the start is restored so later tests run under it.
  std::setlocale(LC_ALL, saved.c_str());
}

// Random edits with positions and counts out of range, negative ones included, never break
// the value: it stays terminated and within its room, and whatever a substring operation
// returns is well-formed UTF-8 (byte edits may cut characters; substrings drop the pieces).
TEST(ORVString, SurvivesRandomEditsAndPositions) {
  // A fixed seed repeats the same 4000 edits on every run.
  std::mt19937 rng(1101);
  // The pieces mix ASCII, multi-byte letters, a lone lead byte, whitespace and a 14-byte text, so
  // the edits meet whole and cut characters.
  const char *pieces[] = {"", "a", "ăș", "€", "\xC3", "  ", "ab", "\t\n", "😀", "xyz-0123456789"};
  auto pick = [&] { return ORVString(pieces[rng() % 10]); };
  // pos draws from -5 to length+6, so out-of-range positions fall on both sides.
  auto pos = [&](const ORVString& s) { return static_cast<int>(rng() % (s.length() + 12)) - 5; };
  ORVString s;
  for(int n = 0; n < 4000; ++n) {
    bool substring = false;
    switch(rng() % 18) {
      case 0:
        s.append(pick());
        break;
      case 1:
        s.prepend(pick().text());
        break;
      case 2:
        s.insert(pos(s), pick());
        break;
      case 3:
        s.remove(pos(s), pos(s));
        break;
      case 4:
        s.replace(pick(), pick());
        break;
      case 5:
        s.truncate(pos(s));
        break;
      case 6:
        // The comma operator sets substring after the assignment, marking results that must be
        // well-formed UTF-8.
        s = s.mid(pos(s), pos(s)), substring = true;
        break;
      case 7:
        s = s.left(pos(s)) + s.right(pos(s)), substring = true;
        break;
      case 8:
        s = s.midChars(pos(s), pos(s)), substring = true;
        break;
      case 9:
        s = s.section(' ', pos(s), pos(s)) + s.between(pick(), pick(), pos(s)), substring = true;
        break;
      case 10:
        s.simplify().trim();
        break;
      case 11:
        // split and join with random texts, a round trip that may change the separators.
        s = ORVString::join(s.split(pick()), pick()), substring = true;
        break;
      case 12:
        (void)s.lastIndexOf(pick(), pos(s));
        (void)s.indexBefore(pick(), pick(), pos(s));
        break;
      case 13:
        s.makeUpper().makeLowerFirst();
        break;
      case 14:
        s = s.before(pick(), pos(s)), substring = true;
        break;
      case 15:
        // Fills of up to 199 bytes push the value across the inline limit and into heap blocks.
        s.fill('x', static_cast<int>(rng() % 200));
        break;
      case 16:
        // Both appends read from the value's own storage.
        s.append(s).append(s.text());
        break;
      case 17:
        // Clearing past 300 bytes keeps the repeated doublings from growing the value without
        // bound.
        if(s.length() > 300) s.clear();
        break;
    }
    // After each edit the value must be terminated at its length and shorter than its room: the
    // block size, or 64 when inline.
    ASSERT_EQ(s.text()[s.length()], 0);
    ASSERT_LT(s.length(), s.capacity() ? s.capacity() : 64);
    if(substring) {
      // fromUtf8 checks the bytes again, and a result equal to the value shows they were already
      // well-formed.
      ASSERT_EQ(ORVString::fromUtf8(s.text(), s.length()), s) << "well-formed UTF-8";
    }
  }
}
