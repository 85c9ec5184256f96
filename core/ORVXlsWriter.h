#pragma once
// ORVXlsWriter: writes the records of a BIFF2 (Excel 2.x) worksheet to a FOX byte stream.
// The caller opens and closes the stream and chooses the order of the records:
// BOF, DATEMODE, FORMATCOUNT, the FORMAT records, one XF per format, the cells, EOF.

#include "core/ORVString.h"

#include <fx.h>

#include <cstdint>
#include <initializer_list>

class ORVXlsWriter {
public:
  /// Record types of the BIFF2 worksheet records that callers write.
  enum : uint16_t {
    kInteger = 0x0002,
    kNumber = 0x0003,
    kLabel = 0x0004,
    kBof = 0x0009,
    kEof = 0x000A,
    kFormat = 0x001E,
    kFormatCount = 0x001F,
    kDateMode = 0x0022,
    kXf = 0x0043,
  };
  /// The BOF payload of a BIFF2 worksheet: version 2, document type 0x0010.
  static constexpr uint32_t kBofWorksheet = 0x00100002;
  /// Strings of FORMAT and LABEL records are counted in one byte.
  static constexpr int kMaxStringBytes = 255;

  /// A writer on a stream that the caller opened and keeps; the writer owns nothing.
  explicit ORVXlsWriter(FX::FXStream& stream);
  ORVXlsWriter(const ORVXlsWriter&) = delete;
  ORVXlsWriter& operator=(const ORVXlsWriter&) = delete;

  /// The opening records of a worksheet: BOF, DATEMODE 0, FORMATCOUNT and one FORMAT and
  /// one XF per format, so that XF n uses format n.
  void writeSheetStart(std::initializer_list<const char *> formats);
  /// A record without payload (EOF).
  void writeEmptyRecord(uint16_t type);
  /// A record of one 32-bit value (BOF, XF).
  void writeDwordRecord(uint16_t type, uint32_t value);
  /// A record of one 16-bit value (DATEMODE, FORMATCOUNT).
  void writeWordRecord(uint16_t type, uint16_t value);
  /// A record of a count byte and the text's bytes, cut to 255 bytes (FORMAT).
  void writeStringRecord(uint16_t type, const FX::FXString& text);
  /// An INTEGER cell; only the low six bits of the XF index are written.
  void writeInteger(uint16_t row, uint16_t column, int xf, uint16_t value);
  /// A NUMBER cell (IEEE 754 double); only the low six bits of the XF index are written.
  void writeNumber(uint16_t row, uint16_t column, int xf, double value);
  /// A LABEL cell with the text made ASCII and cut to 255 bytes.
  void writeLabel(uint16_t row, uint16_t column, int xf, const ORVString& text);

private:
  FX::FXStream *m_pStream; // not owned
};
