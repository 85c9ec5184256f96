// MD5 as RFC 1321 gives it: the four rounds unrolled through one step macro, the
// shift amounts and sines of section 3.4, and the byte order of section 3.5.
// Nothing here is secret-grade: MD5 is kept only because a peer's login speaks it.
#include "core/ORVMD5.h"

#include <cstring>

namespace {

// Every shift in transform is between 4 and 23, so n is never 0 or 32, where the right shift would
// be undefined for a 32-bit word.
inline uint32_t rotl(uint32_t x, int n) {
  return (x << n) | (x >> (32 - n));
}
// Bitwise choice: takes each bit from y where x has a 1 and from z where x has a 0.
inline uint32_t F(uint32_t x, uint32_t y, uint32_t z) {
  return (x & y) | (~x & z);
}
// Bitwise choice led by z: takes each bit from x where z has a 1 and from y where z has a 0.
inline uint32_t G(uint32_t x, uint32_t y, uint32_t z) {
  return (x & z) | (y & ~z);
}
// Bitwise parity of the three words.
inline uint32_t H(uint32_t x, uint32_t y, uint32_t z) {
  return x ^ y ^ z;
}
inline uint32_t I(uint32_t x, uint32_t y, uint32_t z) {
  return y ^ (x | ~z);
}

// One step of a round: a = b + ((a + f(b,c,d) + x + t) <<< s).
#define ORV_MD5_STEP(f, a, b, c, d, x, s, t)                                                                           \
  a += f(b, c, d) + (x) + (t);                                                                                         \
  a = rotl(a, s) + b

} // namespace

/// Sets the state to the initial words of RFC 1321 section 3.3.
void ORVMD5::init() {
  // Zeroing the bit count also sets the buffer's fill level to 0, because update and final derive
  // that level from m_bitCount.
  m_bitCount = 0;
  m_state[0] = 0x67452301u;
  m_state[1] = 0xefcdab89u;
  m_state[2] = 0x98badcfeu;
  m_state[3] = 0x10325476u;
  std::memset(m_buffer, 0, sizeof(m_buffer));
}

/// Hashes the bytes, transforming every completed 64-byte block.
void ORVMD5::update(const void *pBytes, int32_t count) {
  if(count <= 0 || !pBytes) return;
  const uint8_t *p = static_cast<const uint8_t *>(pBytes);
  // Bytes already waiting in the buffer are the byte count modulo 64: after 70 bytes, m_bitCount
  // is 560, 560 >> 3 is 70, and 70 & 63 is 6.
  size_t nUsed = static_cast<size_t>((m_bitCount >> 3) & 63);
  // The total is counted before any block is transformed. It wraps modulo 2^64 bits, which is all
  // the length field of final can hold.
  m_bitCount += static_cast<uint64_t>(count) << 3;
  size_t n = static_cast<size_t>(count);
  if(nUsed) {
    size_t nFree = 64 - nUsed;
    // The new bytes do not complete the waiting block, so they are only stored.
    if(n < nFree) {
      std::memcpy(m_buffer + nUsed, p, n);
      return;
    }
    // This tops the buffer up to exactly 64 bytes and transforms it before going on to the input
    // itself.
    std::memcpy(m_buffer + nUsed, p, nFree);
    transform(m_buffer);
    p += nFree;
    n -= nFree;
  }
  // Whole blocks are transformed straight from the caller's bytes, without a copy into the buffer.
  while(n >= 64) {
    transform(p);
    p += 64;
    n -= 64;
  }
  // Fewer than 64 bytes remain here, possibly none; they wait for the next update or for final.
  std::memcpy(m_buffer, p, n);
}

/// Appends the 0x80 byte, zeros and the little-endian bit count, then writes the state.
void ORVMD5::final(uint8_t aDigest[DigestSize]) {
  // The length is taken before padding, because the update calls below also raise m_bitCount.
  uint8_t aLength[8];
  for(int i = 0; i < 8; i++)
    aLength[i] = static_cast<uint8_t>(m_bitCount >> (8 * i));
  size_t nUsed = static_cast<size_t>((m_bitCount >> 3) & 63);
  // Padding makes the count 56 modulo 64, so the 8 length bytes end a block. With 6 bytes waiting,
  // 50 are added; with 60 waiting, 60 are added (60 + 60 = 120 = 64 + 56); with 56 waiting, a full
  // 64 are added.
  size_t nPad = nUsed < 56 ? 56 - nUsed : 120 - nUsed;
  // Only the first byte is 0x80 and the other 63 are zero, enough for the largest pad of 64 bytes.
  static const uint8_t aPadding[64] = {0x80};
  update(aPadding, static_cast<int32_t>(nPad));
  update(aLength, 8);
  // Each state word is written low byte first, A to D, which gives the 16 digest bytes.
  for(int i = 0; i < 4; i++)
    for(int j = 0; j < 4; j++)
      aDigest[4 * i + j] = static_cast<uint8_t>(m_state[i] >> (8 * j));
}

/// The four rounds of section 3.4 over one 64-byte block.
void ORVMD5::transform(const uint8_t *pBlock) {
  // Words are assembled from bytes low byte first, so the result does not depend on the host's
  // byte order.
  uint32_t x[16];
  for(int i = 0; i < 16; i++)
    x[i] = static_cast<uint32_t>(pBlock[4 * i]) | static_cast<uint32_t>(pBlock[4 * i + 1]) << 8 |
           static_cast<uint32_t>(pBlock[4 * i + 2]) << 16 | static_cast<uint32_t>(pBlock[4 * i + 3]) << 24;
  // The block works on copies, and the state is changed only by the four additions at the end.
  uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];

  // Each step names the four words in a rotated order (a b c d, then d a b c, and so on), so no
  // values are moved between steps. Round 1 takes the words x[0] to x[15] in order.
  ORV_MD5_STEP(F, a, b, c, d, x[0], 7, 0xd76aa478);
  ORV_MD5_STEP(F, d, a, b, c, x[1], 12, 0xe8c7b756);
  ORV_MD5_STEP(F, c, d, a, b, x[2], 17, 0x242070db);
  ORV_MD5_STEP(F, b, c, d, a, x[3], 22, 0xc1bdceee);
  ORV_MD5_STEP(F, a, b, c, d, x[4], 7, 0xf57c0faf);
  ORV_MD5_STEP(F, d, a, b, c, x[5], 12, 0x4787c62a);
  ORV_MD5_STEP(F, c, d, a, b, x[6], 17, 0xa8304613);
  ORV_MD5_STEP(F, b, c, d, a, x[7], 22, 0xfd469501);
  ORV_MD5_STEP(F, a, b, c, d, x[8], 7, 0x698098d8);
  ORV_MD5_STEP(F, d, a, b, c, x[9], 12, 0x8b44f7af);
  ORV_MD5_STEP(F, c, d, a, b, x[10], 17, 0xffff5bb1);
  ORV_MD5_STEP(F, b, c, d, a, x[11], 22, 0x895cd7be);
  ORV_MD5_STEP(F, a, b, c, d, x[12], 7, 0x6b901122);
  ORV_MD5_STEP(F, d, a, b, c, x[13], 12, 0xfd987193);
  ORV_MD5_STEP(F, c, d, a, b, x[14], 17, 0xa679438e);
  ORV_MD5_STEP(F, b, c, d, a, x[15], 22, 0x49b40821);

  // Round 2 takes the word (1 + 5i) mod 16 at step i: 1, 6, 11, 0, 5 and so on.
  ORV_MD5_STEP(G, a, b, c, d, x[1], 5, 0xf61e2562);
  ORV_MD5_STEP(G, d, a, b, c, x[6], 9, 0xc040b340);
  ORV_MD5_STEP(G, c, d, a, b, x[11], 14, 0x265e5a51);
  ORV_MD5_STEP(G, b, c, d, a, x[0], 20, 0xe9b6c7aa);
  ORV_MD5_STEP(G, a, b, c, d, x[5], 5, 0xd62f105d);
  ORV_MD5_STEP(G, d, a, b, c, x[10], 9, 0x02441453);
  ORV_MD5_STEP(G, c, d, a, b, x[15], 14, 0xd8a1e681);
  ORV_MD5_STEP(G, b, c, d, a, x[4], 20, 0xe7d3fbc8);
  ORV_MD5_STEP(G, a, b, c, d, x[9], 5, 0x21e1cde6);
  ORV_MD5_STEP(G, d, a, b, c, x[14], 9, 0xc33707d6);
  ORV_MD5_STEP(G, c, d, a, b, x[3], 14, 0xf4d50d87);
  ORV_MD5_STEP(G, b, c, d, a, x[8], 20, 0x455a14ed);
  ORV_MD5_STEP(G, a, b, c, d, x[13], 5, 0xa9e3e905);
  ORV_MD5_STEP(G, d, a, b, c, x[2], 9, 0xfcefa3f8);
  ORV_MD5_STEP(G, c, d, a, b, x[7], 14, 0x676f02d9);
  ORV_MD5_STEP(G, b, c, d, a, x[12], 20, 0x8d2a4c8a);

  // Round 3 takes the word (5 + 3i) mod 16 at step i: 5, 8, 11, 14, 1 and so on.
  ORV_MD5_STEP(H, a, b, c, d, x[5], 4, 0xfffa3942);
  ORV_MD5_STEP(H, d, a, b, c, x[8], 11, 0x8771f681);
  ORV_MD5_STEP(H, c, d, a, b, x[11], 16, 0x6d9d6122);
  ORV_MD5_STEP(H, b, c, d, a, x[14], 23, 0xfde5380c);
  ORV_MD5_STEP(H, a, b, c, d, x[1], 4, 0xa4beea44);
  ORV_MD5_STEP(H, d, a, b, c, x[4], 11, 0x4bdecfa9);
  ORV_MD5_STEP(H, c, d, a, b, x[7], 16, 0xf6bb4b60);
  ORV_MD5_STEP(H, b, c, d, a, x[10], 23, 0xbebfbc70);
  ORV_MD5_STEP(H, a, b, c, d, x[13], 4, 0x289b7ec6);
  ORV_MD5_STEP(H, d, a, b, c, x[0], 11, 0xeaa127fa);
  ORV_MD5_STEP(H, c, d, a, b, x[3], 16, 0xd4ef3085);
  ORV_MD5_STEP(H, b, c, d, a, x[6], 23, 0x04881d05);
  ORV_MD5_STEP(H, a, b, c, d, x[9], 4, 0xd9d4d039);
  ORV_MD5_STEP(H, d, a, b, c, x[12], 11, 0xe6db99e5);
  ORV_MD5_STEP(H, c, d, a, b, x[15], 16, 0x1fa27cf8);
  ORV_MD5_STEP(H, b, c, d, a, x[2], 23, 0xc4ac5665);

  // Round 4 takes the word 7i mod 16 at step i: 0, 7, 14, 5, 12 and so on.
  ORV_MD5_STEP(I, a, b, c, d, x[0], 6, 0xf4292244);
  ORV_MD5_STEP(I, d, a, b, c, x[7], 10, 0x432aff97);
  ORV_MD5_STEP(I, c, d, a, b, x[14], 15, 0xab9423a7);
  ORV_MD5_STEP(I, b, c, d, a, x[5], 21, 0xfc93a039);
  ORV_MD5_STEP(I, a, b, c, d, x[12], 6, 0x655b59c3);
  ORV_MD5_STEP(I, d, a, b, c, x[3], 10, 0x8f0ccc92);
  ORV_MD5_STEP(I, c, d, a, b, x[10], 15, 0xffeff47d);
  ORV_MD5_STEP(I, b, c, d, a, x[1], 21, 0x85845dd1);
  ORV_MD5_STEP(I, a, b, c, d, x[8], 6, 0x6fa87e4f);
  ORV_MD5_STEP(I, d, a, b, c, x[15], 10, 0xfe2ce6e0);
  ORV_MD5_STEP(I, c, d, a, b, x[6], 15, 0xa3014314);
  ORV_MD5_STEP(I, b, c, d, a, x[13], 21, 0x4e0811a1);
  ORV_MD5_STEP(I, a, b, c, d, x[4], 6, 0xf7537e82);
  ORV_MD5_STEP(I, d, a, b, c, x[11], 10, 0xbd3af235);
  ORV_MD5_STEP(I, c, d, a, b, x[2], 15, 0x2ad7d2bb);
  ORV_MD5_STEP(I, b, c, d, a, x[9], 21, 0xeb86d391);

  // The block's result is added to the old state modulo 2^32, not written over it, so each block
  // builds on all blocks before it.
  m_state[0] += a;
  m_state[1] += b;
  m_state[2] += c;
  m_state[3] += d;
}
