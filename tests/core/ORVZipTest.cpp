// ZIP archives: what ORVZip writes is checked with `unzip -t` and Python's zipfile, and
// what it reads comes from archives made by the `zip` tool and by Python.

#include "core/ORVZip.h"

#include "core/ORVException_old.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sys/resource.h>
#include <unistd.h>

namespace {

/// `n` pseudo-random bytes, NUL bytes included (the seed is pinned).
std::string randomBytes(size_t n, unsigned seed) {
  std::mt19937 rng(seed);
  std::string z(n, '\0');
  for(char& c : z)
    c = char(rng() & 0xFF);
  return z;
}

ORVString bytes(const std::string& z) {
  ORVString s;
  s.appendRaw(z.data(), int(z.size()));
  return s;
}

std::string toStd(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}

/// The location of the ORVException_old that `x` throws, or "no exception".
std::string thrownWhere(const std::function<void()>& x) {
  try {
    x();
  }
  catch(const ORVException_old& e) {
    EXPECT_GT(e.message.length(), 0);
    return e.where.text();
  }
  return "no exception";
}

/// Python's view of an archive: per entry its name, the UTF-8 flag (bit 11) and the bytes in hex.
std::string pythonListing(const std::string& path) {
  const char *zScript = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    for i in z.infolist():
        print(i.filename, 1 if i.flag_bits & 0x800 else 0, z.read(i).hex())
)PY";
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", zScript, path});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

std::string hex(const std::string& z) {
  static const char *zDigits = "0123456789abcdef";
  std::string out;
  for(unsigned char c : z)
    out += zDigits[c >> 4], out += zDigits[c & 15];
  return out;
}

} // namespace

TEST(ORVZip, WritesArchiveThatOutsideToolsRead) {
  orvtest::TempDir dir;
  const std::string zPdf = randomBytes(100000, 1);
  const std::string zXml = std::string(50000, 'x') + "<Invoice/>";
  orvtest::writeFile(dir.file("note.txt"), "from disk\n");
  const std::string zArchive = dir.file("facturi.zip");
  {
    ORVZip zip;
    zip.create(zArchive.c_str());
    ORVString data = bytes(zPdf);
    zip.addBuffer(data, "Factură.pdf");
    data.clear(); // the archive keeps its own copy until it is written
    zip.addBuffer(bytes(zXml), "mesaj.xml");
    zip.addBuffer(ORVString(), "gol.txt");
    zip.addDir("arhiva");
    zip.addFile(dir.file("note.txt").c_str());
    zip.close();
  }
  const orvtest::CommandResult t = orvtest::run({"unzip", "-t", zArchive});
  EXPECT_EQ(t.status, 0) << t.out << t.err;

  const std::string expected = "Factură.pdf 1 " + hex(zPdf) + "\n" + //
                               "mesaj.xml 0 " + hex(zXml) + "\n" +   //
                               "gol.txt 0 \n" +                      //
                               "arhiva/ 0 \n" +                      //
                               dir.file("note.txt") + " 0 " + hex("from disk\n") + "\n";
  EXPECT_EQ(pythonListing(zArchive), expected);
}

TEST(ORVZip, ReplacesAnExistingArchiveOnlyWhenClosed) {
  orvtest::TempDir dir;
  const std::string zArchive = dir.file("a.zip");
  ASSERT_EQ(orvtest::run({"sh", "-c", "cd \"$0\" && echo old > old.txt && zip -q a.zip old.txt", dir.path()}).status,
            0);
  ORVZip zip;
  zip.create(zArchive.c_str());
  zip.addBuffer("new", "new.txt");
  EXPECT_EQ(toStd(ORVZip::readEntry(bytes(orvtest::readFile(zArchive)), "old.txt")), "old\n");
  zip.close();
  EXPECT_EQ(pythonListing(zArchive), "new.txt 0 " + hex("new") + "\n");
}

TEST(ORVZip, RefusesADuplicateEntryName) {
  orvtest::TempDir dir;
  const std::string zArchive = dir.file("dup.zip");
  {
    ORVZip zip;
    zip.create(zArchive.c_str());
    zip.addBuffer("first", "Factură.pdf");
    EXPECT_EQ(thrownWhere([&] { zip.addBuffer("second", "Factură.pdf"); }), "Unable to add file to zip");
    zip.addBuffer("other", "alta.pdf"); // the archive stays usable after the failure
  }                                     // the destructor writes it
  EXPECT_EQ(pythonListing(zArchive), "Factură.pdf 1 " + hex("first") + "\nalta.pdf 0 " + hex("other") + "\n");
}

TEST(ORVZip, ReportsFailuresOfEachStep) {
  orvtest::TempDir dir;
  ORVZip idle;
  EXPECT_EQ(thrownWhere([&] { idle.addBuffer("x", "x.txt"); }), "Unable to create buffer source");
  EXPECT_EQ(thrownWhere([&] { idle.addDir("d"); }), "Unable to add directory in zip file");
  EXPECT_EQ(thrownWhere([&] { idle.create(dir.path().c_str()); }), "Unable to create zip file");

  // The archive is written only at close: a folder that does not exist fails there.
  ORVZip lost;
  lost.create(dir.file("no/such/folder/x.zip").c_str());
  lost.addBuffer("data", "a.txt");
  EXPECT_EQ(thrownWhere([&] { lost.close(); }), "Unable to write zip file");
  EXPECT_EQ(thrownWhere([&] { lost.close(); }), "no exception"); // nothing left to close

  // So does a file entry whose file is gone by then: files are read only when writing.
  orvtest::writeFile(dir.file("gone.txt"), "soon gone");
  ORVZip gone;
  gone.create(dir.file("gone.zip").c_str());
  gone.addFile(dir.file("gone.txt").c_str());
  ASSERT_EQ(unlink(dir.file("gone.txt").c_str()), 0);
  EXPECT_EQ(thrownWhere([&] { gone.close(); }), "Unable to write zip file");
}

TEST(ORVZip, ReadsEntriesOfAnArchiveMadeByTheZipTool) {
  orvtest::TempDir dir;
  const std::string zBinary = randomBytes(70000, 2);
  std::string zText;
  for(int i = 0; i < 5000; i++)
    zText += "Linia " + std::to_string(i) + ": Știință și țară\n";
  orvtest::writeFile(dir.file("binar.bin"), zBinary);
  orvtest::writeFile(dir.file("text.xml"), zText);
  orvtest::writeFile(dir.file("gol.txt"), "");
  orvtest::writeFile(dir.file("stocat.txt"), "stored without compression");
  const orvtest::CommandResult r =
      orvtest::run({"sh", "-c", "cd \"$0\" && zip -q -9 a.zip binar.bin text.xml gol.txt && zip -q -0 a.zip stocat.txt",
                    dir.path()});
  ASSERT_EQ(r.status, 0) << r.err;
  const ORVString archive = bytes(orvtest::readFile(dir.file("a.zip")));

  EXPECT_EQ(toStd(ORVZip::readEntry(archive, "binar.bin")), zBinary);
  EXPECT_EQ(toStd(ORVZip::readEntry(archive, "text.xml")), zText);
  EXPECT_EQ(toStd(ORVZip::readEntry(archive, "stocat.txt")), "stored without compression");
  EXPECT_EQ(ORVZip::readEntry(archive, "gol.txt").length(), 0);

  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry(archive, "TEXT.xml"); }), "Unable to stat file");
  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry(archive, "lipsa.xml"); }), "Unable to stat file");
  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry("not a zip archive at all", "text.xml"); }),
            "Unable to create zip file");
  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry(ORVString(), "text.xml"); }), "Unable to stat file"); // no entries
}

TEST(ORVZip, RefusesACorruptedEntry) {
  orvtest::TempDir dir;
  orvtest::writeFile(dir.file("stocat.txt"), "stored without compression");
  ASSERT_EQ(orvtest::run({"sh", "-c", "cd \"$0\" && zip -q -0 a.zip stocat.txt", dir.path()}).status, 0);
  std::string zArchive = orvtest::readFile(dir.file("a.zip"));
  const size_t iData = zArchive.find("without");
  ASSERT_NE(iData, std::string::npos);
  zArchive[iData] = 'W'; // the stored CRC no longer matches
  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry(bytes(zArchive), "stocat.txt"); }), "Unable to read file");
}

// An entry that inflates beyond the cap is refused before anything is allocated for it.
TEST(ORVZip, RefusesAnEntryLargerThanTheCap) {
  orvtest::TempDir dir;
  const char *zScript = R"PY(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('mare.bin', bytes(int(sys.argv[2])))
    z.writestr('mic.bin', b'small')
)PY";
  const std::string zPath = dir.file("bomb.zip");
  const orvtest::CommandResult r =
      orvtest::run({"/usr/bin/python3", "-c", zScript, zPath, std::to_string(ORVZip::kMaxEntrySize + 1)});
  ASSERT_EQ(r.status, 0) << r.err;
  const ORVString archive = bytes(orvtest::readFile(zPath));
  EXPECT_LT(archive.length(), 1 << 20);
  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry(archive, "mare.bin"); }), "Unable to read file");
  EXPECT_EQ(toStd(ORVZip::readEntry(archive, "mic.bin")), "small");
}

// An archive of a few hundred bytes that claims a 60 MiB entry (its central directory lies)
// costs what it holds, not what it claims: found by the ZIP fuzz harness, where every such
// archive allocated and zeroed the claimed size before reading a byte.
TEST(ORVZip, AllocatesForTheBytesReadNotForTheClaimedSize) {
  const char *zScript = R"PY(
import io, struct, sys, zipfile
b = io.BytesIO()
with zipfile.ZipFile(b, 'w', zipfile.ZIP_DEFLATED) as z:
    z.writestr('a.xml', '<Invoice>' + 'x' * 200 + '</Invoice>')
data = bytearray(b.getvalue())
cd = data.rfind(b'PK\x01\x02')
struct.pack_into('<I', data, cd + 24, 60 << 20)
sys.stdout.buffer.write(bytes(data))
)PY";
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", zScript});
  ASSERT_EQ(r.status, 0) << r.err;
  const ORVString archive = bytes(r.out);
  ASSERT_LT(archive.length(), 1024);
  struct rusage before = {}, after = {};
  getrusage(RUSAGE_SELF, &before);
  EXPECT_EQ(thrownWhere([&] { ORVZip::readEntry(archive, "a.xml"); }), "Unable to read file");
  getrusage(RUSAGE_SELF, &after);
  EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 16 * 1024)
      << "peak grew by " << after.ru_maxrss - before.ru_maxrss << " KiB";
}
