// The network SQL engine's message buffer. Room grows to the largest multiple of 1024 not
// above the new length, plus 1024; a hard limit of 0x3ffffff bytes bounds what a peer's
// length word can make us allocate. Item reads check every count against the bytes held.
#include "db/ORVNetBuffer.h"

#include <cstdlib>
#include <cstring>
#include <new>

/// Allocates the first 1024 zeroed bytes.
ORVNetBuffer::ORVNetBuffer() : m_pData(nullptr), m_length(0), m_capacity(0) {
  m_pData = static_cast<uint8_t *>(std::calloc(1024, 1));
  if(!m_pData) throw std::bad_alloc();
  m_capacity = 1024;
}

/// Frees the bytes.
ORVNetBuffer::~ORVNetBuffer() {
  std::free(m_pData);
}

/// Makes room for newLength bytes plus one; -1 past the limit or when memory runs out.
int ORVNetBuffer::reserve(int32_t newLength) {
  if(newLength < 0 || newLength > MaxLength) return -1;
  if(newLength + 1 < m_capacity) return 0;
  int32_t newCapacity = (newLength / 1024) * 1024 + 1024;
  uint8_t *p = static_cast<uint8_t *>(std::realloc(m_pData, static_cast<size_t>(newCapacity)));
  if(!p) return -1;
  m_pData = p;
  m_capacity = newCapacity;
  return 0;
}

/// Copies the bytes to the end.
int ORVNetBuffer::append(const void *pBytes, int32_t count) {
  if(count < 0) return -1;
  if(count == 0) return 0;
  if(count > MaxLength - m_length) return -1;
  if(reserve(m_length + count) != 0) return -1;
  std::memcpy(m_pData + m_length, pBytes, static_cast<size_t>(count));
  m_length += count;
  return 0;
}

/// Reserves the length word on first use and keeps it current.
int ORVNetBuffer::appendFramed(const void *pBytes, int32_t count) {
  if(count < 0) return -1;
  int32_t reserved = m_length < 4 ? 4 - m_length : 0;
  if(count > MaxLength - m_length - reserved) return -1;
  if(reserve(m_length + reserved + count) != 0) return -1;
  if(reserved) {
    std::memset(m_pData + m_length, 0, static_cast<size_t>(reserved));
    m_length += reserved;
  }
  if(count) std::memcpy(m_pData + m_length, pBytes, static_cast<size_t>(count));
  m_length += count;
  orvPutU32(m_pData, static_cast<uint32_t>(m_length - 4));
  return 0;
}

/// The first four bytes as a u32.
uint32_t ORVNetBuffer::lengthWord() const {
  return m_length < 4 ? 0 : orvGetU32(m_pData);
}

/// A u32 of the body, bounds-checked.
int ORVNetBuffer::readU32(int32_t offset, uint32_t *pValue) const {
  int32_t n = bodyLength();
  if(offset < 0 || offset > n - 4) return -1;
  *pValue = orvGetU32(body() + offset);
  return 0;
}

/// A length-prefixed item of the body; the count is taken unsigned, so a "negative" count
/// is simply one that runs past the body.
int ORVNetBuffer::readBlock(int32_t offset, const uint8_t **ppOut, int32_t *pCount) const {
  uint32_t count = 0;
  if(readU32(offset, &count) != 0) return -1;
  if(count == 0) {
    *ppOut = body() + offset + 4;
    *pCount = 0;
    return 0;
  }
  uint32_t left = static_cast<uint32_t>(bodyLength() - offset - 4);
  if(count > left) return -1;
  *ppOut = body() + offset + 4;
  *pCount = static_cast<int32_t>(count);
  return 0;
}
