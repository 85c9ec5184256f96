// BIFF2 worksheets: the record bytes of the cell kinds and the string cuts, and a whole
// file as a spreadsheet reader sees it (python3-xlrd).

#include "core/ORVXlsWriter.h"

#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <string>

namespace {

/// The bytes that `xWrite` writes through a writer on a memory stream.
template<class F> std::string recordBytes(F xWrite) {
  FX::FXMemoryStream stream;
  stream.open(FX::FXStreamSave, nullptr);
  ORVXlsWriter writer(stream);
  xWrite(writer);
  const FXlong nWritten = stream.position(); // the buffer handed back is larger
  FXuchar *pData = nullptr;
  FXuval nData = 0;
  stream.takeBuffer(pData, nData);
  stream.close();
  std::string z(reinterpret_cast<const char *>(pData), size_t(nWritten));
  EXPECT_LE(FXuval(nWritten), nData);
  FXFREE(&pData);
  return z;
}

/// A record header: type and length, little-endian.
std::string head(uint16_t type, uint16_t length) {
  return {char(type & 0xFF), char(type >> 8), char(length & 0xFF), char(length >> 8)};
}

} // namespace

TEST(ORVXlsWriter, WritesRecordBytes) {
  struct Row {
    const char *zCase;
    std::string bytes;
    std::string expected;
  };
  const std::string z300(300, 'a');
  const Row aRow[] = {
      {"EOF", recordBytes([](ORVXlsWriter& w) { w.writeEmptyRecord(ORVXlsWriter::kEof); }), head(0x0A, 0)},
      {"BOF", recordBytes([](ORVXlsWriter& w) { w.writeDwordRecord(ORVXlsWriter::kBof, ORVXlsWriter::kBofWorksheet); }),
       head(0x09, 4) + std::string("\x02\x00\x10\x00", 4)},
      {"DATEMODE", recordBytes([](ORVXlsWriter& w) { w.writeWordRecord(ORVXlsWriter::kDateMode, 0); }),
       head(0x22, 2) + std::string(2, '\0')},
      {"XF of format 3", recordBytes([](ORVXlsWriter& w) { w.writeDwordRecord(ORVXlsWriter::kXf, 3 << 16); }),
       head(0x43, 4) + std::string("\x00\x00\x03\x00", 4)},
      {"FORMAT", recordBytes([](ORVXlsWriter& w) { w.writeStringRecord(ORVXlsWriter::kFormat, "0.00"); }),
       head(0x1E, 5) + "\x04"
                       "0.00"},
      {"FORMAT of 300 bytes",
       recordBytes([&](ORVXlsWriter& w) { w.writeStringRecord(ORVXlsWriter::kFormat, z300.c_str()); }),
       head(0x1E, 256) + "\xFF" + std::string(255, 'a')},
      // INTEGER with XF 1: the locked bit and the XF index again as format index.
      {"INTEGER", recordBytes([](ORVXlsWriter& w) { w.writeInteger(2, 3, 1, 0xBEEF); }),
       head(0x02, 9) + std::string("\x02\x00\x03\x00\x41\x01\x00\xEF\xBE", 9)},
      // XF 70 keeps only its low six bits: 6.
      {"NUMBER", recordBytes([](ORVXlsWriter& w) { w.writeNumber(1, 0, 70, 1.5); }),
       head(0x03, 15) + std::string("\x01\x00\x00\x00\x06\x00\x00\x00\x00\x00\x00\x00\x00\xF8\x3F", 15)},
      {"empty LABEL", recordBytes([](ORVXlsWriter& w) { w.writeLabel(0, 1, 2, ORVString()); }),
       head(0x04, 8) + std::string("\x00\x00\x01\x00\x02\x00\x00\x00", 8)},
      // Brașov is seven bytes in UTF-8 and six once made ASCII.
      {"LABEL Brașov", recordBytes([](ORVXlsWriter& w) { w.writeLabel(0, 0, 0, "Brașov"); }),
       head(0x04, 14) + std::string("\x00\x00\x00\x00\x00\x00\x00\x06", 8) + "Brasov"},
      {"LABEL of 300 bytes", recordBytes([&](ORVXlsWriter& w) { w.writeLabel(0, 0, 0, z300.c_str()); }),
       head(0x04, 263) + std::string(7, '\0') + "\xFF" + std::string(255, 'a')},
  };
  for(const Row& r : aRow) {
    SCOPED_TRACE(r.zCase);
    EXPECT_EQ(r.bytes, r.expected);
  }
}

// A whole worksheet in the order callers write it, read back by python3-xlrd.
TEST(ORVXlsWriter, WritesAWorksheetThatXlrdReads) {
  orvtest::TempDir dir;
  const std::string zPath = dir.file("lista.xls");
  const char *aFormat[] = {"General", "0", "0.00", "dd/mm/yyyy"};
  {
    FX::FXFileStream stream;
    ASSERT_TRUE(stream.open(zPath.c_str(), FX::FXStreamSave));
    ORVXlsWriter w(stream);
    w.writeDwordRecord(ORVXlsWriter::kBof, ORVXlsWriter::kBofWorksheet);
    w.writeWordRecord(ORVXlsWriter::kDateMode, 0);
    w.writeWordRecord(ORVXlsWriter::kFormatCount, 4);
    for(const char *z : aFormat)
      w.writeStringRecord(ORVXlsWriter::kFormat, z);
    for(uint32_t i = 0; i < 4; i++)
      w.writeDwordRecord(ORVXlsWriter::kXf, i << 16);
    w.writeLabel(0, 0, 0, "Denumire");
    w.writeLabel(0, 1, 0, "Cantitate");
    w.writeLabel(0, 2, 0, "Valoare");
    w.writeLabel(0, 3, 0, "Data");
    w.writeLabel(1, 0, 0, "Pâine de casă, Brașov");
    w.writeInteger(1, 1, 1, 65535);
    w.writeNumber(1, 2, 2, 1234.5678);
    w.writeNumber(1, 3, 3, 45443);                                         // 2024-05-31 counted from 1900
    w.writeLabel(2, 0, 0, (std::string(250, 'x') + "ăăăăăăăăăă").c_str()); // 260 ASCII bytes once made ASCII
    w.writeInteger(2, 1, 1, 0);
    w.writeNumber(2, 2, 2, -0.1);
    w.writeEmptyRecord(ORVXlsWriter::kEof);
    ASSERT_EQ(stream.status(), FX::FXStreamOK);
  }
  const char *zScript = R"PY(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
s = b.sheet_by_index(0)
print('biff', b.biff_version, 'rows', s.nrows, 'cols', s.ncols)
for r in range(s.nrows):
    for c in range(s.ncols):
        cell = s.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            continue
        fmt = b.format_map[b.xf_list[cell.xf_index].format_key].format_str
        print(r, c, cell.ctype, repr(cell.value), fmt)
)PY";
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", zScript, zPath});
  ASSERT_EQ(r.status, 0) << r.err;
  // xlrd numbers every BIFF2 worksheet that carries XF records "21" (Excel 2.1 cell attributes).
  const std::string expected = "biff 21 rows 3 cols 4\n"
                               "0 0 1 'Denumire' General\n"
                               "0 1 1 'Cantitate' General\n"
                               "0 2 1 'Valoare' General\n"
                               "0 3 1 'Data' General\n"
                               "1 0 1 'Paine de casa, Brasov' General\n"
                               "1 1 2 65535.0 0\n"
                               "1 2 2 1234.5678 0.00\n"
                               "1 3 3 45443.0 dd/mm/yyyy\n"
                               "2 0 1 '" +
                               std::string(250, 'x') +
                               "aaaaa' General\n"
                               "2 1 2 0.0 0\n"
                               "2 2 2 -0.1 0.00\n";
  EXPECT_EQ(r.out, expected);
}
