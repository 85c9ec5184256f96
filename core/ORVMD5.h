#pragma once
// MD5 message digest (RFC 1321): the proof of the network SQL login and the MD5-hex
// text utility share this one context.

#include <cstdint>

/// An MD5 context: 64-bit bit count, four 32-bit state words and a 64-byte block buffer.
class ORVMD5 {
public:
  /// Number of bytes of a digest.
  static constexpr int DigestSize = 16;

  ORVMD5() { init(); }

  /// Starts a new digest.
  void init();
  /// Adds `count` bytes; a count of 0 or less adds nothing.
  void update(const void *pBytes, int32_t count);
  /// Pads, writes the 16-byte digest to `aDigest` and leaves the context spent (call init to reuse).
  void final(uint8_t aDigest[DigestSize]);

private:
  void transform(const uint8_t *pBlock);

  uint64_t m_bitCount;  // bits hashed so far
  uint32_t m_state[4];  // A, B, C, D
  uint8_t m_buffer[64]; // bytes of the block not yet transformed
};
