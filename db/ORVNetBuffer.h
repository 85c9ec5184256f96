#pragma once
// Growable byte buffer of the network SQL engine: it builds framed messages (a u32
// length word in front of the body) and collects replies for reading.

#include <cstdint>

/// Heap bytes in 1024-byte steps, never more than MaxLength.
class ORVNetBuffer {
public:
  /// Largest number of bytes a buffer holds, length word included.
  static constexpr int32_t MaxLength = 0x3ffffff;

  /// An empty buffer with 1024 zeroed bytes of room.
  ORVNetBuffer();
  ~ORVNetBuffer();
  ORVNetBuffer(const ORVNetBuffer&) = delete;
  ORVNetBuffer& operator=(const ORVNetBuffer&) = delete;

  /// Appends `count` bytes; returns 0, or -1 (nothing changed) past MaxLength or when memory runs out.
  int append(const void *pBytes, int32_t count);
  /// Appends bytes to a framed message: reserves the length word first, then keeps it equal to
  /// the number of bytes behind it. Returns 0 or -1 as append.
  int appendFramed(const void *pBytes, int32_t count);
  /// The bytes behind the length word, or null while fewer than 4 bytes are held.
  const uint8_t *body() const { return m_length < 4 ? nullptr : m_pData + 4; }
  /// Number of body bytes held (0 while fewer than 4 bytes are held).
  int32_t bodyLength() const { return m_length < 4 ? 0 : m_length - 4; }
  /// The u32 length word at the start, or 0 while fewer than 4 bytes are held.
  uint32_t lengthWord() const;
  /// Reads the length-prefixed item at body offset `offset`: fails (-1) when fewer than 4 body
  /// bytes remain there or when the item runs past the body; a count of 0 gives an empty item.
  int readBlock(int32_t offset, const uint8_t **ppOut, int32_t *pCount) const;
  /// Reads a u32 at body offset `offset`; -1 when it lies past the body.
  int readU32(int32_t offset, uint32_t *pValue) const;
  /// All bytes held, length word included.
  const uint8_t *bytes() const { return m_pData; }
  /// Number of bytes held.
  int32_t length() const { return m_length; }
  /// Allocated room.
  int32_t capacity() const { return m_capacity; }
  /// Forgets the bytes, keeping the room.
  void clear() { m_length = 0; }

private:
  int reserve(int32_t newLength);

  uint8_t *m_pData;   // the bytes (always allocated)
  int32_t m_length;   // bytes in use
  int32_t m_capacity; // bytes allocated
};

/// Writes v as 4 little-endian bytes.
inline void orvPutU32(uint8_t *p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
  p[2] = static_cast<uint8_t>(v >> 16);
  p[3] = static_cast<uint8_t>(v >> 24);
}

/// Reads 4 little-endian bytes.
inline uint32_t orvGetU32(const uint8_t *p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}
