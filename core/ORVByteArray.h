#pragma once
// A shared, copy-on-write byte buffer: the result type of the socket reader and the
// collector of encoded images.

#include <atomic>

/// Handle on a shared byte block; copies share it until one of them changes the bytes.
/// The bytes are always followed by a zero byte, so a buffer without zero bytes of its
/// own reads as a NUL-terminated text.
class ORVByteArray {
public:
  /// An empty array with a block of its own.
  ORVByteArray();
  /// Shares the other's block.
  ORVByteArray(const ORVByteArray& other);
  /// Drops one reference; the last one frees the bytes.
  ~ORVByteArray();
  /// Shares the other's block (operator form of `assign`).
  ORVByteArray& operator=(const ORVByteArray& other);

  /// Drops its own block and shares the other's.
  ORVByteArray& assign(const ORVByteArray& other);
  /// Replaces the bytes by a copy of `count` bytes at `pBytes`.
  ORVByteArray& assign(const void *pBytes, int count);
  /// Appends a copy of `count` bytes at `pBytes`.
  ORVByteArray& append(const void *pBytes, int count);
  /// Makes room for `count` more bytes (without unsharing the block).
  void reserve(int count);
  /// Makes the block unique, dropping the shared bytes, ahead of a full overwrite.
  void prepareOverwrite();
  /// Empties the array.
  void clear();

  /// The bytes, or an empty text (never null) when there are none.
  const char *data() const;
  /// The number of bytes.
  int size() const;

private:
  struct Block {
    std::atomic<int> nRef; // handles sharing the block
    int nCapacity;         // bytes allocated at aByte
    int nSize;             // bytes in use (a zero byte follows them when nCapacity > 0)
    char *aByte;           // heap bytes, or null
  };
  static Block *newBlock();
  void release();
  void grow(int n);
  Block *m_pBlock;
};
