// ORVString conversions: case mapping, dates, ASCII and file names by table; Base64, MIME
// headers and XML escaping checked against outside tools (base64, Python's email.header,
// xmllint); percent-decoding, code points, files, formatting, diagnostics and scrambling.
#include "core/ORVString.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

/// Shows a value as its bytes in failure messages.
void PrintTo(const ORVString& s, std::ostream *os) {
  *os << '"' << std::string(s.text(), s.length()) << '"';
}

namespace {

// Copies exactly length() bytes, so zero bytes inside the text take part in the comparison.
std::string bytes(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

/// The UTF-8 text of one code point.
ORVString cpText(uint32_t cp) {
  // Builds a one-character ORVString through the constructor that takes code points and a count.
  const uint32_t cps[] = {cp, 0};
  return ORVString(cps, 1);
}

// Lowercase hex of each byte, used to hand arbitrary bytes to the Python check as one
// whitespace-free field.
std::string hex(const std::string& b) {
  static const char d[] = "0123456789abcdef";
  std::string h;
  for(unsigned char c : b) {
    h += d[c >> 4];
    h += d[c & 15];
  }
  return h;
}

} // namespace

TEST(ORVStringCase, MapsRomanianLettersInPairs) {
  // toUpper and toLower return new texts, and kept below shows the source is left unchanged, while
  // the make forms change the object itself, as makeLower does further down.
  EXPECT_EQ(ORVString("ăîșț").toUpper(), "ĂÎȘȚ");
  EXPECT_EQ(ORVString("ĂÎȘȚÂ").toLower(), "ăîșțâ");
  EXPECT_EQ(ORVString("şţ").toUpper(), "ŞŢ") << "the cedilla forms too";
  EXPECT_EQ(ORVString("Factură Nr. 12").makeUpper(), "FACTURĂ NR. 12");
  EXPECT_EQ(ORVString("ÿ").toUpper(), "Ÿ") << "two bytes to two bytes (U+0178)";
  EXPECT_EQ(ORVString("ăla").makeUpperFirst(), "Ăla");
  EXPECT_EQ(ORVString("ıx").makeUpperFirst(), "ıx") << "ı to I would shorten the text";
  EXPECT_EQ(ORVString("ABC").makeLowerFirst(), "aBC");
  EXPECT_EQ(ORVString().makeUpperFirst(), "");
  ORVString kept("ăb");
  ORVString upper = kept.toUpper();
  EXPECT_EQ(kept, "ăb") << "toUpper leaves the text unchanged";
  EXPECT_EQ(upper, "ĂB");
}

TEST(ORVStringCase, SkipsMappingsThatChangeTheLength) {
  // Every simple mapping whose other side has another UTF-8 length is left out.
  const uint32_t lowerSkipped[] = {0x0130, 0x023A, 0x023E, 0x1E9E, 0x2126, 0x212A, 0x212B, 0x2C62,
                                   0x2C64, 0x2C6D, 0x2C6E, 0x2C6F, 0x2C70, 0x2C7E, 0x2C7F, 0xA78D};
  // The first list is checked with toLower and the second with toUpper; each code point there has
  // a case partner of another UTF-8 length and must come back unchanged.
  const uint32_t upperSkipped[] = {0x0131, 0x017F, 0x023F, 0x0240, 0x0250, 0x0251, 0x0252,
                                   0x0265, 0x026B, 0x0271, 0x027D, 0x1FBE, 0x2C65, 0x2C66};
  for(uint32_t cp : lowerSkipped) {
    SCOPED_TRACE(cp);
    EXPECT_EQ(cpText(cp).toLower(), cpText(cp));
  }
  for(uint32_t cp : upperSkipped) {
    SCOPED_TRACE(cp);
    EXPECT_EQ(cpText(cp).toUpper(), cpText(cp));
  }
  EXPECT_EQ(ORVString("ß").toUpper(), "ß");
  EXPECT_EQ(ORVString("İ").toLower(), "İ");
}

TEST(ORVStringCase, FollowsUnicode60) {
  struct Row {
    uint32_t from, lower, upper;
  };
  const Row rows[] = {
      {0xA78D, 0x0265, 0xA78D}, // Ɥ, added in 6.0: mapped (but to a shorter text, so skipped)
      {0xA790, 0xA791, 0xA790}, // Ꞑ, 6.0
      {0x10C7, 0x10C7, 0x10C7}, // Ⴧ, added in 6.1: unmapped
      {0xA792, 0xA792, 0xA792}, // Ꞓ, added in 6.1: unmapped
      {0x13A0, 0x13A0, 0x13A0}, // Cherokee, lower case only since 8.0
      {0x10D0, 0x10D0, 0x10D0}, // Georgian Mkhedruli, upper case only since 11.0
      {0x0410, 0x0430, 0x0410}, // Cyrillic А
      {0x03A3, 0x03C3, 0x03A3}, // Greek Σ
      {0x1F600, 0x1F600, 0x1F600}, {0x10400, 0x10428, 0x10400}, // Deseret: four bytes to four bytes
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.from);
    ORVString lower = cpText(r.from).toLower();
    ORVString upper = cpText(r.from).toUpper();
    if(r.from == 0xA78D)
      EXPECT_EQ(lower, cpText(r.from)); // U+0265 is two bytes, U+A78D three
    else
      EXPECT_EQ(lower, cpText(r.lower));
    EXPECT_EQ(upper, cpText(r.upper));
  }
  EXPECT_EQ(cpText(0x0265).toUpper(), cpText(0x0265)) << "the pair exists but changes the length";
}

TEST(ORVStringCase, KeepsTheLengthOfAnyBytes) {
  std::mt19937 rng(7);
  // 2000 random byte strings of 0 to 11 bytes, mostly invalid UTF-8, must keep their length
  // through makeLower and makeUpperFirst.
  for(int n = 0; n < 2000; ++n) {
    std::string b;
    for(int i = 0, len = static_cast<int>(rng() % 12); i < len; ++i)
      b += static_cast<char>(rng() % 256);
    ORVString raw;
    raw.appendRaw(b.data(), static_cast<int>(b.size()));
    ORVString lower(raw), upper(raw);
    lower.makeLower();
    upper.makeUpperFirst();
    ASSERT_EQ(lower.length(), raw.length());
    ASSERT_EQ(upper.length(), raw.length());
    // The byte after the text stays 0, so text() remains a terminated C string.
    ASSERT_EQ(lower.text()[lower.length()], 0);
  }
}

TEST(ORVStringConversions, ShowsDates) {
  // Both the dashed and the eight-digit form become day, month and year joined by the given
  // separator; a month of one digit or an empty text gives an empty result.
  EXPECT_EQ(ORVString("2024-05-31").toDisplayDate('.'), "31.05.2024");
  EXPECT_EQ(ORVString("20240531").toDisplayDate('.'), "31.05.2024");
  EXPECT_EQ(ORVString("2024-05-31").toDisplayDate('/'), "31/05/2024");
  EXPECT_EQ(ORVString("2024-5-31").toDisplayDate('.'), "");
  EXPECT_EQ(ORVString().toDisplayDate('.'), "");
}

TEST(ORVStringConversions, TransliteratesToAscii) {
  struct Row {
    const char *text;
    ORVString::Romanian romanian;
    const char *ascii;
  };
  using R = ORVString::Romanian;
  // Replace turns ă î ș ț and their cedilla forms into plain letters, while Keep leaves them; â is
  // mapped in both. Any other unmapped character becomes "_", and a run of "_", including ones
  // already in the text, shrinks to one.
  const Row rows[] = {
      {"Știință", R::Replace, "Stiinta"},
      {"Știință", R::Keep, "Știință"},
      {"Şcoală ţesută", R::Replace, "Scoala tesuta"},
      {"Pâine", R::Keep, "Paine"}, // â is only in the general map
      {"Îngheţată", R::Keep, "Îngheţată"},
      {"⅓😀", R::Replace, "_"}, // an unmapped character and a four-byte one collapse to one "_"
      {"a__b", R::Replace, "a_b"},
      {"Müller & Søn – „Ölfabrik”", R::Replace, "Muller & Son - \"Olfabrik\""},
      {"10 € £ ¥ ₹", R::Replace, "10 E L Y R"},
      {"x² ₃ «y» ‘z’", R::Replace, "x2 3 <y> 'z'"},
      {"Œuvre Žižek Łódź", R::Replace, "Ouvre Zizek Lodz"}, // one ASCII byte per character
      {"ƒ ß þ ð", R::Replace, "f s p d"},
      {"Ωmega", R::Replace, "_mega"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(bytes(ORVString(r.text).toAscii(r.romanian)), r.ascii);
  }
  ORVString raw;
  // The literal is split in two so that the escape \xC3 is not read together with the following b
  // as one longer hex escape.
  raw.appendRaw("a\xC3"
                "b\x80",
                4);
  EXPECT_EQ(raw.toAscii(), "a_b_") << "bytes that are no character become _";
}

TEST(ORVStringConversions, MakesSafeFileNames) {
  struct Row {
    const char *text, *name;
  };
  const Row rows[] = {
      {"Factura nr. 12/2024 (copie)", "Factura nr. 12 2024 copie"},
      {"Oferta \"Mai\" / 2024", "Oferta Mai 2024"},
      {"../../etc/passwd", ".. .. etc passwd"},
      {"/abs\\path", "abs path"},
      {"Ofertă: ș*?<>|\t\n", "Oferta s"},
      {"  spaced  out  ", "spaced out"},
      {"Î_ț-1.pdf", "I_t-1.pdf"},
      {"", ""},
      {"'''", ""},
      {"..", "__"}, // a name of dots only would climb out of its folder
      {".", "_"},
      {"/../", "__"},
      {"..a", "..a"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    // Per the rows, slashes, backslashes, quotes, brackets, control and reserved characters become
    // separators, runs of them collapse to one space and the ends are trimmed; a name made only of
    // dots and slashes has each dot turned into "_".
    ORVString name = ORVString(r.text).toFileName();
    EXPECT_EQ(bytes(name), r.name);
    // Whatever the input, no result may contain '/'.
    EXPECT_EQ(name.indexOf('/'), -1);
  }
}

// Every header goes back through Python's email.header in one process run.
TEST(ORVStringConversions, MimeHeadersDecodeBack) {
  // Non-ASCII text becomes a Q-encoded word with each UTF-8 byte as =XX, here the two bytes of ă.
  EXPECT_EQ(ORVString("Factură").toMimeHeader(), "=?UTF-8?Q?Factur=C4=83?=");
  std::string letters(100, 'x');
  EXPECT_EQ(bytes(ORVString(letters).toMimeHeader()), letters) << "a word is never split";
  // White space in a plain ASCII header collapses to single spaces and the ends are trimmed.
  EXPECT_EQ(ORVString("  a \t b  ").toMimeHeader(), "a b");

  // The subjects cover diacritics in both forms, a four-byte character, an ASCII text long enough
  // to fold, and the characters =, ? and _ that Q encoding must escape.
  const char *subjects[] = {
      "Factura 12 din 31.05.2024",
      "Factură seria ORV nr. 12 din 31.05.2024 — SC Pâine și Ţuică SRL, Ștefănești (copie)",
      "ăîâșțĂÎÂȘȚ ăîâșțĂÎÂȘȚ ăîâșțĂÎÂȘȚ ăîâșțĂÎÂȘȚ ăîâșțĂÎÂȘȚ ăîâșțĂÎÂȘȚ 😀 €",
      "Plain ASCII subject that is long enough to need folding at least once or twice, "
      "because it goes on and on past seventy-five characters",
      "a=b?c_d Ș",
  };
  std::string lines;
  for(const char *s : subjects)
    lines += hex(s) + " " + hex(bytes(ORVString(s).toMimeHeader())) + "\n";
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("cases.txt"), lines);
  // The script fails on any encoded word over 75 characters or any decoded header that differs
  // from its source; a header without encoded words is unfolded by removing CRLF and compared with
  // the source's white space collapsed.
  orvtest::writeFile(dir.file("check.py"), R"(
import sys, re
from email.header import decode_header, make_header
bad = 0
for line in open(sys.argv[1]):
    src, hdr = (bytes.fromhex(x) for x in line.split())
    text, header = src.decode("utf-8"), hdr.decode("ascii")
    for word in re.findall(r"=\?[^?]*\?Q\?[^?]*\?=", header):
        if len(word) > 75: print("encoded word too long:", word); bad += 1
    if "=?" in header:
        got = str(make_header(decode_header(header)))
    else:
        got = header.replace("\r\n", "")      # unfolding removes CRLF only
        text = " ".join(text.split())
    if got != text: print("mismatch:", repr(text), repr(got)); bad += 1
sys.exit(1 if bad else 0)
)");
  orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", dir.file("check.py"), dir.file("cases.txt")});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
}

// Escaped texts are parsed back by xmllint, as element text and as attribute value.
TEST(ORVStringConversions, XmlEscapingParsesBack) {
  EXPECT_EQ(ORVString("a<b & x").toXmlEscaped(), "a&lt;b &amp; x");
  // CR and LF become character references because an XML parser turns raw line breaks in an
  // attribute value into spaces; the markup characters are escaped too.
  EXPECT_EQ(ORVString("'\"\r\n>").toXmlEscaped(), "&apos;&quot;&#13;&#10;&gt;");
  if(!orvtest::haveProgram("xmllint")) GTEST_SKIP() << "xmllint missing (scripts/install-deps)";
  const char *texts[] = {
      "a<b & x", "S.C. \"Pâine & Co\" S.R.L.", "l'apostrof", "line1\nline2\r\nend", "&amp; <![CDATA[", "]]> ă ș ț"};
  orvtest::TempDir dir;
  for(const char *t : texts) {
    SCOPED_TRACE(t);
    ORVString esc = ORVString(t).toXmlEscaped();
    // The same escaped text goes into an attribute and into element text, each followed by "|" so
    // trailing white space stays visible.
    std::string doc = std::string("<r><a v=\"") + esc.text() + "|\">" + esc.text() + "|</a></r>";
    orvtest::writeFile(dir.file("doc.xml"), doc);
    orvtest::CommandResult attr = orvtest::run({"xmllint", "--xpath", "string(/r/a/@v)", dir.file("doc.xml")});
    orvtest::CommandResult elem = orvtest::run({"xmllint", "--xpath", "string(/r/a)", dir.file("doc.xml")});
    ASSERT_EQ(attr.status, 0) << attr.err;
    ASSERT_EQ(elem.status, 0) << elem.err;
    // xmllint ends its answer with LF; "|" marks where the value ended.
    EXPECT_EQ(attr.out, std::string(t) + "|\n");
    EXPECT_EQ(elem.out, std::string(t) + "|\n");
  }
}

// Random byte strings encode as the base64 command does and decode back.
TEST(ORVStringConversions, Base64AgreesWithTheBase64Command) {
  // Input lengths 3, 2 and 1 show a full group and padding with one and with two "=".
  EXPECT_EQ(ORVString("abc").toBase64(), "YWJj");
  EXPECT_EQ(ORVString("ab").toBase64(), "YWI=");
  EXPECT_EQ(ORVString("a").toBase64(), "YQ==");
  EXPECT_EQ(ORVString().toBase64(), "");
  EXPECT_EQ(ORVString::fromBase64("YWJj"), "abc");
  EXPECT_EQ(ORVString::fromBase64("YW=Jj"), "a") << "decoding stops at =";
  EXPECT_EQ(ORVString::fromBase64("YWJj\nZGVm"), "abc") << "and at any byte outside the alphabets";
  // Both the URL-safe and the standard alphabet decode, here to the same three bytes.
  EXPECT_EQ(bytes(ORVString::fromBase64("-_-_")), "\xFB\xFF\xBF") << "URL-safe alphabet";
  EXPECT_EQ(bytes(ORVString::fromBase64("+/+/")), "\xFB\xFF\xBF");
  EXPECT_EQ(ORVString::fromBase64("Y"), "") << "left-over bits are dropped";
  EXPECT_EQ(ORVString::fromBase64("***"), "");

  std::mt19937 rng(64);
  orvtest::TempDir dir;
  for(int n = 0; n < 40; ++n) {
    std::string b;
    // Random lengths of 0 to 199 bytes cover all three remainders modulo 3.
    for(int i = 0, len = static_cast<int>(rng() % 200); i < len; ++i)
      b += static_cast<char>(rng() % 256);
    SCOPED_TRACE(n);
    ORVString raw;
    raw.appendRaw(b.data(), static_cast<int>(b.size()));
    // -w0 asks the command for output without line wrapping, so long encodings compare as one run.
    orvtest::CommandResult enc = orvtest::run({"base64", "-w0"}, b);
    ASSERT_EQ(enc.status, 0);
    EXPECT_EQ(bytes(raw.toBase64()), enc.out);
    EXPECT_EQ(bytes(ORVString::fromBase64(ORVString(enc.out))), b);
    // And the command decodes what toBase64 produced.
    orvtest::CommandResult dec = orvtest::run({"base64", "-d"}, bytes(raw.toBase64()));
    EXPECT_EQ(dec.out, b);
  }
}

TEST(ORVStringConversions, DecodesPercentEscapes) {
  struct Row {
    const char *text, *decoded;
  };
  const Row rows[] = {
      {"a%20b+c", "a b c"}, {"100%zz", "100z"}, {"%4", ""},         {"%4g1", "1"},
      {"%%41", "A"},        {"%C8%99", "ș"},    {"plain", "plain"}, {"%e2%82%ac", "€"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    EXPECT_EQ(bytes(ORVString::urlDecode(r.text)), r.decoded);
  }
  // %00 yields a real zero byte, counted in the length of 3.
  EXPECT_EQ(ORVString::urlDecode("a%00b").length(), 3) << "bytes are taken as they are";
}

TEST(ORVStringConversions, WritesCodePoints) {
  uint32_t buf[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  // The size argument counts bytes: 8 bytes hold two units, one code point and the closing 0, so
  // "abc" yields 1; sizeof buf is 32 bytes, room for all three code points of the next text.
  EXPECT_EQ(ORVString("abc").toCodepoints(buf, 8), 1);
  EXPECT_EQ(buf[0], 'a');
  EXPECT_EQ(buf[1], 0u);
  EXPECT_EQ(ORVString("Pâ😀").toCodepoints(buf, sizeof buf), 3);
  // â is U+00E2, one code point from two UTF-8 bytes.
  EXPECT_EQ(buf[1], 0xE2u);
  EXPECT_EQ(buf[2], 0x1F600u);
  EXPECT_EQ(buf[3], 0u);
  EXPECT_EQ(ORVString().toCodepoints(buf, sizeof buf), 0);
  EXPECT_EQ(buf[0], 0u);
  buf[0] = 9;
  EXPECT_EQ(ORVString("x").toCodepoints(buf, 4), 0);
  EXPECT_EQ(buf[0], 0u) << "a buffer of one unit gets only the 0 unit";
  EXPECT_EQ(ORVString("x").toStdString(), "x");
}

TEST(ORVStringConversions, ReadsAndWritesFiles) {
  orvtest::TempDir dir;
  bool ok = true;
  // A missing file and an empty one both give an empty text; only the ok flag tells them apart.
  EXPECT_EQ(ORVString::readFile(ORVString(dir.file("missing").c_str()), &ok), "");
  EXPECT_FALSE(ok);
  orvtest::writeFile(dir.file("empty"), "");
  EXPECT_EQ(ORVString::readFile(ORVString(dir.file("empty").c_str()), &ok), "");
  EXPECT_TRUE(ok);

  ORVString body;
  // Starts with a zero byte, 0xFF and a lone lead byte, so the round trip must be byte-exact
  // rather than text-based.
  body.appendRaw("bin\0\xFF\xC3", 6);
  for(int i = 0; i < 50; ++i)
    body.append("linie ăîș\n");
  ORVString path(dir.file("body.bin").c_str());
  body.writeFile(path, &ok);
  EXPECT_TRUE(ok);
  ORVString back = ORVString::readFile(path, &ok);
  EXPECT_TRUE(ok);
  EXPECT_EQ(back, body) << "bytes come back as they are, zero bytes and all";
  // The length is 6 + 50 × 13 = 656 bytes, so the expected capacity is 5 × 128 + 128 = 768.
  EXPECT_EQ(back.capacity(), (body.length() / 128) * 128 + 128) << "sized once by the room rule";

  // A folder that does not exist makes the write fail and clears the flag.
  body.writeFile(ORVString(dir.file("no/such/folder/x").c_str()), &ok);
  EXPECT_FALSE(ok);
  body.writeFile(path); // no flag: nothing to report
}

TEST(ORVStringConversions, FormatsLikePrintf) {
  EXPECT_EQ(ORVString::formatted("%04d-%02d-%02d", 2024, 5, 31), "2024-05-31");
  EXPECT_EQ(ORVString::formatted("%06lld", 42LL), "000042");
  ORVString s("keep");
  s.format("%s/%s", s.text(), s.text());
  EXPECT_EQ(s, "keep/keep") << "an argument may be the text itself";
  std::string longText(300, 'w');
  ORVString big = ORVString::formatted("<%s>", longText.c_str());
  EXPECT_EQ(big.length(), 302);
  // 302 bytes give 2 × 128 + 128 = 384 by the same room rule as the file test.
  EXPECT_EQ(big.capacity(), 384);
  big.format("%d", 5);
  EXPECT_EQ(big, "5");
  EXPECT_EQ(big.capacity(), 384) << "the block is kept";
}

TEST(ORVStringConversions, PrintsToStandardError) {
  testing::internal::CaptureStderr();
  ORVString("error").print();
  // The expected output has one line break after each text, so "line\n" gets no second one; prefix
  // and suffix go around the text before it.
  ORVString("line\n").print(nullptr, "");
  ORVString("x").print("ORVSQLDatabase::exec(): ", " (1)");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "error\nline\nORVSQLDatabase::exec(): x (1)\n");
}

TEST(ORVStringConversions, ScramblesAndUnscrambles) {
  const char *secrets[] = {"", "p", "parolă secretă", "token.with.dots-and_underscores=="};
  for(const char *z : secrets) {
    SCOPED_TRACE(z);
    ORVString clear(z);
    ORVString scrambled = clear.scramble();
    // One key byte plus two bytes per character, a filler and the permuted byte, as the hand-built
    // layout below shows; e.g. 3 characters give 7 bytes.
    EXPECT_EQ(scrambled.length(), 1 + 2 * clear.length());
    EXPECT_EQ(scrambled.unscramble(), clear);
    EXPECT_EQ(ORVString::fromBase64(scrambled.toBase64()).unscramble(), clear) << "as stored: Base64 of it";
  }
  ORVString secret("the same text, scrambled twice");
  EXPECT_NE(secret.scramble(), secret.scramble()) << "fresh key and fillers every time";
  // Texts of length 2 and 0, neither of the 1 + 2n form, unscramble to nothing.
  EXPECT_EQ(ORVString("ab").unscramble(), "");
  EXPECT_EQ(ORVString().unscramble(), "");

  // A layout built by hand with the permutation unscrambles: the stored form is fixed.
  const unsigned char key = 0x5A;
  ORVString stored;
  // The layout is the key byte, then per character a filler byte and permuteBits of the character
  // XOR the key; scrambling with fresh fillers still unscrambles, so the filler value plays no
  // part.
  stored.append(static_cast<char>(key));
  for(char c : std::string("abc")) {
    stored.append('\x11');
    stored.append(static_cast<char>(ORVString::permuteBits(static_cast<unsigned char>(c) ^ key)));
  }
  EXPECT_EQ(stored.unscramble(), "abc");

  for(int b = 0; b < 256; ++b) {
    unsigned char p = ORVString::permuteBits(static_cast<unsigned char>(b));
    ASSERT_EQ(ORVString::permuteBits(p), b) << "the permutation is its own inverse";
    // Moving bits around keeps their count, so the popcount of each byte must survive the
    // permutation.
    ASSERT_EQ(__builtin_popcount(p), __builtin_popcount(b));
  }
  std::string obfuscated;
  for(char c : std::string("smtp.example.ro"))
    obfuscated += static_cast<char>(ORVString::permuteBits(c));
  EXPECT_EQ(ORVString::fromObfuscated(obfuscated.c_str()), "smtp.example.ro");
  EXPECT_EQ(ORVString::fromObfuscated(nullptr), "");
}
