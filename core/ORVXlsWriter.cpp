// BIFF2 worksheet records (the Excel 2.x format), as described in the OpenOffice.org
// "Microsoft Excel File Format" document. Every record is built in a small buffer with
// its numbers in little-endian order, whatever the host or the stream's byte-swap flag,
// and numbers are stored as IEEE 754 binary values, so nothing depends on the locale.

#include "core/ORVXlsWriter.h"

#include <cstring>
#include <string>

namespace {

/// One record under construction: type, length and payload, little-endian.
class Record {
public:
  explicit Record(uint16_t type) { putWord(type), putWord(0); }
  void putByte(uint8_t b) { m_bytes.push_back(char(b)); }
  void putWord(uint16_t w) { putByte(uint8_t(w)), putByte(uint8_t(w >> 8)); }
  void putDword(uint32_t v) { putWord(uint16_t(v)), putWord(uint16_t(v >> 16)); }
  void putDouble(double v) {
    uint64_t bits;
    memcpy(&bits, &v, sizeof bits);
    putDword(uint32_t(bits)), putDword(uint32_t(bits >> 32));
  }
  /// A count byte and at most 255 bytes of the text.
  void putString(const char *zText, int nText) {
    const int n = nText < ORVXlsWriter::kMaxStringBytes ? nText : ORVXlsWriter::kMaxStringBytes;
    putByte(uint8_t(n));
    m_bytes.append(zText, size_t(n));
  }
  /// The row, column and three attribute bytes that open every cell record.
  void putCell(uint16_t row, uint16_t column, uint8_t a0, uint8_t a1) {
    putWord(row), putWord(column), putByte(a0), putByte(a1), putByte(0);
  }
  /// Sets the length field and writes the whole record.
  void writeTo(FX::FXStream *pStream) {
    const size_t nPayload = m_bytes.size() - 4;
    m_bytes[2] = char(uint8_t(nPayload));
    m_bytes[3] = char(uint8_t(nPayload >> 8));
    pStream->save(reinterpret_cast<const FXuchar *>(m_bytes.data()), FXuval(m_bytes.size()));
  }

private:
  std::string m_bytes;
};

} // namespace

ORVXlsWriter::ORVXlsWriter(FX::FXStream& stream) : m_pStream(&stream) {}

void ORVXlsWriter::writeEmptyRecord(uint16_t type) {
  Record(type).writeTo(m_pStream);
}

void ORVXlsWriter::writeSheetStart(std::initializer_list<const char *> formats) {
  writeDwordRecord(kBof, kBofWorksheet);
  writeWordRecord(kDateMode, 0);
  writeWordRecord(kFormatCount, static_cast<uint16_t>(formats.size()));
  for(const char *format : formats)
    writeStringRecord(kFormat, format);
  for(uint32_t n = 0; n < formats.size(); ++n)
    writeDwordRecord(kXf, n << 16);
}

void ORVXlsWriter::writeDwordRecord(uint16_t type, uint32_t value) {
  Record r(type);
  r.putDword(value);
  r.writeTo(m_pStream);
}

void ORVXlsWriter::writeWordRecord(uint16_t type, uint16_t value) {
  Record r(type);
  r.putWord(value);
  r.writeTo(m_pStream);
}

void ORVXlsWriter::writeStringRecord(uint16_t type, const FX::FXString& text) {
  Record r(type);
  r.putString(text.text(), text.length());
  r.writeTo(m_pStream);
}

void ORVXlsWriter::writeInteger(uint16_t row, uint16_t column, int xf, uint16_t value) {
  // Bit 6 of the first attribute byte marks the cell locked; the second byte repeats the
  // XF index as the format index, so XF i is expected to use FORMAT i.
  Record r(kInteger);
  r.putCell(row, column, uint8_t((xf & 0x3F) | 0x40), uint8_t(xf & 0x3F));
  r.putWord(value);
  r.writeTo(m_pStream);
}

void ORVXlsWriter::writeNumber(uint16_t row, uint16_t column, int xf, double value) {
  Record r(kNumber);
  r.putCell(row, column, uint8_t(xf & 0x3F), 0);
  r.putDouble(value);
  r.writeTo(m_pStream);
}

void ORVXlsWriter::writeLabel(uint16_t row, uint16_t column, int xf, const ORVString& text) {
  // BIFF2 labels carry no code page we could rely on: write ASCII (ș as s, ă as a).
  const ORVString ascii = text.toAscii(ORVString::Romanian::Replace);
  Record r(kLabel);
  r.putCell(row, column, uint8_t(xf & 0x3F), 0);
  r.putString(ascii.text(), ascii.length());
  r.writeTo(m_pStream);
}
