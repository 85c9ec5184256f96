// CityHash64 of CityHash 1.0 (Pike and Alakuijala, 2011) in the variant of LLVM libc++'s
// 64-bit string hash, which keys the column-width texts that lists store in the settings.
// The one place where libc++ departs from the published CityHash is kept on purpose: for
// texts of 4 to 8 bytes the first word is shifted as a 32-bit value (its top bits drop).
// Words are read little-endian, as on the x86-64 machines that wrote the stored texts.
#include "widgets/ORVTextHash.h"

#include <cstring>
#include <utility>

namespace {

// Primes between 2^63 and 2^64 that CityHash mixes with.
constexpr uint64_t k0 = 0xc3a5c85c97cb3127ULL;
constexpr uint64_t k1 = 0xb492b66fbe98f273ULL;
constexpr uint64_t k2 = 0x9ae16a3b2f90404fULL;
constexpr uint64_t k3 = 0xc949d7c7509e6557ULL;

// Eight bytes as a little-endian word.
uint64_t fetch64(const unsigned char *p) {
  uint64_t v = 0;
  for(int i = 7; i >= 0; --i)
    v = (v << 8) | p[i];
  return v;
}

// Four bytes as a little-endian word.
uint32_t fetch32(const unsigned char *p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// Right rotation; a shift of 0 leaves the value (a 64-bit shift would be undefined).
uint64_t rotate(uint64_t v, int shift) {
  return shift == 0 ? v : (v >> shift) | (v << (64 - shift));
}

uint64_t shiftMix(uint64_t v) {
  return v ^ (v >> 47);
}

// Murmur-inspired mixing of 128 bits down to 64.
uint64_t hashLen16(uint64_t u, uint64_t v) {
  const uint64_t mul = 0x9ddfea08eb382d69ULL;
  uint64_t a = (u ^ v) * mul;
  a ^= a >> 47;
  uint64_t b = (v ^ a) * mul;
  b ^= b >> 47;
  return b * mul;
}

uint64_t hashLen0to16(const unsigned char *s, uint64_t len) {
  if(len > 8) {
    const uint64_t a = fetch64(s);
    const uint64_t b = fetch64(s + len - 8);
    // len is 9..16 here, so the rotation is never by 0 bits (nor by 64).
    return hashLen16(a, rotate(b + len, int(len))) ^ b;
  }
  if(len >= 4) {
    const uint32_t a = fetch32(s);
    const uint32_t b = fetch32(s + len - 4);
    // libc++: a << 3 stays a 32-bit value before it is widened.
    return hashLen16(len + uint32_t(a << 3), b);
  }
  if(len > 0) {
    const uint32_t a = s[0];
    const uint32_t b = s[len >> 1];
    const uint32_t c = s[len - 1];
    const uint32_t y = a + (b << 8);
    const uint32_t z = uint32_t(len) + (c << 2);
    return shiftMix(y * k2 ^ z * k3) * k2;
  }
  return k2;
}

uint64_t hashLen17to32(const unsigned char *s, uint64_t len) {
  const uint64_t a = fetch64(s) * k1;
  const uint64_t b = fetch64(s + 8);
  const uint64_t c = fetch64(s + len - 8) * k2;
  const uint64_t d = fetch64(s + len - 16) * k0;
  return hashLen16(rotate(a - b, 43) + rotate(c, 30) + d, a + rotate(b ^ k3, 20) - c + len);
}

// A 16-byte hash of 48 bytes of input and two seeds; quick and dirty, as in CityHash.
std::pair<uint64_t, uint64_t> weakHashLen32WithSeeds(uint64_t w, uint64_t x, uint64_t y, uint64_t z, uint64_t a,
                                                     uint64_t b) {
  a += w;
  b = rotate(b + a + z, 21);
  const uint64_t c = a;
  a += x;
  a += y;
  b += rotate(a, 44);
  return {a + z, b + c};
}

std::pair<uint64_t, uint64_t> weakHashLen32WithSeeds(const unsigned char *s, uint64_t a, uint64_t b) {
  return weakHashLen32WithSeeds(fetch64(s), fetch64(s + 8), fetch64(s + 16), fetch64(s + 24), a, b);
}

uint64_t hashLen33to64(const unsigned char *s, uint64_t len) {
  uint64_t z = fetch64(s + 24);
  uint64_t a = fetch64(s) + (len + fetch64(s + len - 16)) * k0;
  uint64_t b = rotate(a + z, 52);
  uint64_t c = rotate(a, 37);
  a += fetch64(s + 8);
  c += rotate(a, 7);
  a += fetch64(s + 16);
  const uint64_t vf = a + z;
  const uint64_t vs = b + rotate(a, 31) + c;
  a = fetch64(s + 16) + fetch64(s + len - 32);
  z += fetch64(s + len - 8);
  b = rotate(a + z, 52);
  c = rotate(a, 37);
  a += fetch64(s + len - 24);
  c += rotate(a, 7);
  a += fetch64(s + len - 16);
  const uint64_t wf = a + z;
  const uint64_t ws = b + rotate(a, 31) + c;
  const uint64_t r = shiftMix((vf + ws) * k2 + (wf + vs) * k0);
  return shiftMix(r * k0 + vs) * k2;
}

} // namespace

uint64_t ORVTextHash::hash(const void *data, size_t length) {
  const unsigned char *s = static_cast<const unsigned char *>(data);
  uint64_t len = length;
  if(len <= 16) return hashLen0to16(s, len);
  if(len <= 32) return hashLen17to32(s, len);
  if(len <= 64) return hashLen33to64(s, len);

  // Longer texts: the end first, then 64-byte blocks from the start with 56 bytes of state.
  uint64_t x = fetch64(s + len - 40);
  uint64_t y = fetch64(s + len - 16) + fetch64(s + len - 56);
  uint64_t z = hashLen16(fetch64(s + len - 48) + len, fetch64(s + len - 24));
  std::pair<uint64_t, uint64_t> v = weakHashLen32WithSeeds(s + len - 64, len, z);
  std::pair<uint64_t, uint64_t> w = weakHashLen32WithSeeds(s + len - 32, y + k1, x);
  x = x * k1 + fetch64(s);

  len = (len - 1) & ~uint64_t(63);
  do {
    x = rotate(x + y + v.first + fetch64(s + 8), 37) * k1;
    y = rotate(y + v.second + fetch64(s + 48), 42) * k1;
    x ^= w.second;
    y += v.first + fetch64(s + 40);
    z = rotate(z + w.first, 33) * k1;
    v = weakHashLen32WithSeeds(s, v.second * k1, x + w.first);
    w = weakHashLen32WithSeeds(s + 32, z + w.second, y + fetch64(s + 16));
    std::swap(z, x);
    s += 64;
    len -= 64;
  } while(len != 0);
  return hashLen16(hashLen16(v.first, w.first) + shiftMix(y) * k1 + z, hashLen16(v.second, w.second) + x);
}
