// Shared, copy-on-write byte buffer. Copies share one reference-counted block; a change
// first makes the block unique. Room grows by the needed amount plus 1024 bytes, and a
// zero byte always follows the bytes so that text content can be handed to C calls.
#include "core/ORVByteArray.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

ORVByteArray::Block *ORVByteArray::newBlock() {
  Block *p = new Block;
  p->nRef = 1;
  p->nCapacity = 0;
  p->nSize = 0;
  p->aByte = nullptr;
  return p;
}

// Drops this handle's reference; the last one frees the bytes and the block.
void ORVByteArray::release() {
  if(m_pBlock->nRef.fetch_sub(1) == 1) {
    free(m_pBlock->aByte);
    delete m_pBlock;
  }
  m_pBlock = nullptr;
}

// The growth rule: when the free room is not greater than n, the capacity becomes the
// old capacity + n + 1024, so the terminating zero byte always fits.
void ORVByteArray::grow(int n) {
  Block *p = m_pBlock;
  if(p->nCapacity - p->nSize > n) return;
  int nNew = p->nCapacity + n + 1024;
  char *a = static_cast<char *>(realloc(p->aByte, (size_t)nNew));
  if(!a) throw std::bad_alloc();
  p->aByte = a;
  p->nCapacity = nNew;
  p->aByte[p->nSize] = 0;
}

ORVByteArray::ORVByteArray() : m_pBlock(newBlock()) {}

ORVByteArray::ORVByteArray(const ORVByteArray& other) : m_pBlock(other.m_pBlock) {
  m_pBlock->nRef++;
}

ORVByteArray::~ORVByteArray() {
  release();
}

ORVByteArray& ORVByteArray::operator=(const ORVByteArray& other) {
  return assign(other);
}

ORVByteArray& ORVByteArray::assign(const ORVByteArray& other) {
  if(other.m_pBlock == m_pBlock) return *this;
  other.m_pBlock->nRef++;
  release();
  m_pBlock = other.m_pBlock;
  return *this;
}

ORVByteArray& ORVByteArray::assign(const void *pBytes, int count) {
  if(count < 0) count = 0;
  const char *z = static_cast<const char *>(pBytes);
  if(m_pBlock->aByte && z >= m_pBlock->aByte && z < m_pBlock->aByte + m_pBlock->nSize) {
    // Assigning a piece of itself: copy it out before the block may move.
    std::string piece(z, (size_t)count);
    return assign(piece.data(), count);
  }
  prepareOverwrite();
  m_pBlock->nSize = 0;
  grow(count);
  if(count > 0) memmove(m_pBlock->aByte, pBytes, (size_t)count);
  m_pBlock->nSize = count;
  m_pBlock->aByte[count] = 0;
  return *this;
}

ORVByteArray& ORVByteArray::append(const void *pBytes, int count) {
  if(count <= 0) return *this;
  if(m_pBlock->nRef.load() > 1) {
    // Unshare by copying: the new block starts with room for the old bytes + 1024.
    Block *p = newBlock();
    p->nCapacity = m_pBlock->nSize + 1024;
    p->aByte = static_cast<char *>(malloc((size_t)p->nCapacity));
    if(!p->aByte) {
      delete p;
      throw std::bad_alloc();
    }
    if(m_pBlock->nSize > 0) memcpy(p->aByte, m_pBlock->aByte, (size_t)m_pBlock->nSize);
    p->nSize = m_pBlock->nSize;
    p->aByte[p->nSize] = 0;
    release();
    m_pBlock = p;
  }
  // The source may lie inside our own bytes: remember its offset across the realloc.
  const char *z = static_cast<const char *>(pBytes);
  Block *p = m_pBlock;
  bool bInside = p->aByte && z >= p->aByte && z < p->aByte + p->nSize;
  ptrdiff_t off = bInside ? z - p->aByte : 0;
  grow(count);
  if(bInside) z = p->aByte + off;
  memmove(p->aByte + p->nSize, z, (size_t)count);
  p->nSize += count;
  p->aByte[p->nSize] = 0;
  return *this;
}

void ORVByteArray::reserve(int count) {
  if(count > 0) grow(count);
}

void ORVByteArray::prepareOverwrite() {
  if(m_pBlock->nRef.load() > 1) {
    release();
    m_pBlock = newBlock();
  }
}

void ORVByteArray::clear() {
  if(m_pBlock->nRef.load() > 1) {
    release();
    m_pBlock = newBlock();
    return;
  }
  free(m_pBlock->aByte);
  m_pBlock->aByte = nullptr;
  m_pBlock->nCapacity = 0;
  m_pBlock->nSize = 0;
}

const char *ORVByteArray::data() const {
  return m_pBlock->nSize > 0 ? m_pBlock->aByte : "";
}

int ORVByteArray::size() const {
  return m_pBlock->nSize;
}
