// ORVString storage, validation, editing, substrings, searching and comparison.
// Texts under 64 bytes stay in the value; longer ones live in a heap block that grows in
// steps of 128 bytes and never shrinks. Text from outside is checked as RFC 3629 UTF-8
// (malformed sequences dropped, U+00A0 made a space). Searches find every occurrence,
// including one that begins inside a failed partial match ("ab" in "aab").
#include "core/ORVString.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

/// ASCII white space: TAB, LF, VT, FF, CR and space; never a byte of 0x80 or above.
inline bool isWhite(unsigned char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

/// The heap block size for a text of len bytes: the smallest multiple of 128 above len.
inline int64_t blockSizeFor(int64_t len) {
  return (len / 128) * 128 + 128;
}

/// First match of needle (n > 0 bytes) in hay[from, hayLen), every start position tried.
int scanForward(const char *hay, int hayLen, const char *needle, int n, int from) {
  if(n <= 0 || from < 0 || from >= hayLen || n > hayLen - from) return -1;
  const char *p = hay + from;
  const char *last = hay + hayLen - n; // last start that still fits
  const char first = needle[0];
  if(n == 1) {
    const void *hit = std::memchr(p, first, static_cast<size_t>(last - p + 1));
    return hit ? static_cast<int>(static_cast<const char *>(hit) - hay) : -1;
  }
  while(p <= last) {
    p = static_cast<const char *>(std::memchr(p, first, static_cast<size_t>(last - p + 1)));
    if(!p) return -1;
    if(std::memcmp(p + 1, needle + 1, static_cast<size_t>(n - 1)) == 0) return static_cast<int>(p - hay);
    ++p;
  }
  return -1;
}

/// Appends the UTF-8 bytes of code point cp to out (at most 4 bytes); returns their count,
/// 0 for a surrogate or a value above U+10FFFF, which have no UTF-8 form.
int encodeUtf8(uint32_t cp, char *out) {
  if(cp < 0x80) {
    out[0] = static_cast<char>(cp);
    return 1;
  }
  if(cp < 0x800) {
    out[0] = static_cast<char>(0xC0 | (cp >> 6));
    out[1] = static_cast<char>(0x80 | (cp & 0x3F));
    return 2;
  }
  if(cp >= 0xD800 && cp <= 0xDFFF) return 0;
  if(cp < 0x10000) {
    out[0] = static_cast<char>(0xE0 | (cp >> 12));
    out[1] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (cp & 0x3F));
    return 3;
  }
  if(cp > 0x10FFFF) return 0;
  out[0] = static_cast<char>(0xF0 | (cp >> 18));
  out[1] = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
  out[2] = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  out[3] = static_cast<char>(0x80 | (cp & 0x3F));
  return 4;
}

/// Length of the character whose lead byte is b, by lead byte alone (0 for a byte that
/// cannot lead: a continuation byte or F8..FF).
inline int leadLength(unsigned char b) {
  if(b < 0x80) return 1;
  if(b < 0xC0) return 0;
  if(b < 0xE0) return 2;
  if(b < 0xF0) return 3;
  if(b < 0xF8) return 4;
  return 0;
}

/// Validates at most n bytes of z (stopping at a zero byte) into out, which must have room
/// for n bytes; returns the number of bytes written. RFC 3629: the lead byte fixes the
/// length and the range of the second byte (no overlongs, surrogates or values above
/// U+10FFFF); later bytes are 80..BF. On a byte that breaks a started sequence the partial
/// sequence is dropped and that byte is read again as a possible lead, so "C3 41" keeps
/// its "A" even when n ends right after it. C2 A0 (no-break space) is written as a space.
int validateUtf8(const char *z, int n, char *out) {
  const unsigned char *s = reinterpret_cast<const unsigned char *>(z);
  int i = 0; // position of the next byte of s
  int w = 0; // bytes written to out
  while(i < n) {
    unsigned char b = s[i];
    if(b == 0) break;
    if(b < 0x80) {
      // ASCII runs go eight bytes at a time while no byte is zero or 0x80 and above.
      while(n - i >= 8) {
        uint64_t v;
        std::memcpy(&v, s + i, 8);
        if((v & 0x8080808080808080ULL) || ((v - 0x0101010101010101ULL) & ~v & 0x8080808080808080ULL)) break;
        std::memcpy(out + w, &v, 8);
        w += 8;
        i += 8;
      }
      if(i >= n || s[i] == 0 || s[i] >= 0x80) continue;
      out[w++] = static_cast<char>(s[i]);
      ++i;
      continue;
    }
    int need;                // continuation bytes still to come
    unsigned char lo = 0x80; // range of the second byte
    unsigned char hi = 0xBF;
    if(b >= 0xC2 && b <= 0xDF)
      need = 1;
    else if(b >= 0xE0 && b <= 0xEF) {
      need = 2;
      if(b == 0xE0) lo = 0xA0;
      if(b == 0xED) hi = 0x9F;
    }
    else if(b >= 0xF0 && b <= 0xF4) {
      need = 3;
      if(b == 0xF0) lo = 0x90;
      if(b == 0xF4) hi = 0x8F;
    }
    else {
      ++i; // 80..C1 and F5..FF never begin a character: dropped alone
      continue;
    }
    const int start = i++;
    int k = 0;
    for(; k < need && i < n; ++k, ++i) {
      unsigned char c = s[i];
      bool ok = k == 0 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
      if(!ok) break; // a zero byte lands here too; i stays on the byte to read again
    }
    if(k < need) continue; // incomplete: the partial sequence is dropped
    if(b == 0xC2 && s[start + 1] == 0xA0)
      out[w++] = ' ';
    else {
      std::memcpy(out + w, s + start, static_cast<size_t>(need + 1));
      w += need + 1;
    }
  }
  return w;
}

/// Bytes available to read at z, at most n, stopping at a zero byte.
inline int boundedLength(const char *z, int n) {
  if(!z || n < 1) return 0;
  return static_cast<int>(strnlen(z, static_cast<size_t>(n)));
}

/// The fields of text cut at every occurrence of sep (n > 0 bytes), each validated.
std::vector<ORVString> splitAt(const ORVString& text, const char *sep, int n) {
  std::vector<ORVString> fields;
  if(text.length() == 0) return fields;
  if(n <= 0) {
    fields.push_back(ORVString::fromUtf8(text.text(), text.length()));
    return fields;
  }
  int start = 0;
  for(;;) {
    int hit = scanForward(text.text(), text.length(), sep, n, start);
    if(hit < 0) break;
    fields.push_back(ORVString::fromUtf8(text.text() + start, hit - start));
    start = hit + n;
  }
  fields.push_back(ORVString::fromUtf8(text.text() + start, text.length() - start));
  return fields;
}

/// The section algorithm over a separator of n bytes (n may be 0: never found).
ORVString sectionAt(const ORVString& text, const char *sep, int n, int start, int count) {
  if(count < 1 || text.length() == 0 || start < 0) return ORVString();
  int pos = 0;
  for(int k = 0; k < start; ++k) {
    int hit = n > 0 ? scanForward(text.text(), text.length(), sep, n, pos) : -1;
    if(hit < 0) return ORVString();
    pos = hit + n;
  }
  // When fewer than count separators follow, the result runs to the end of the text.
  int hitCount = 0;
  int end = pos;
  for(;;) {
    int hit = n > 0 ? scanForward(text.text(), text.length(), sep, n, end) : -1;
    if(hit < 0) {
      end = text.length();
      break;
    }
    if(++hitCount == count) {
      end = hit;
      break;
    }
    end = hit + n;
  }
  return ORVString::fromUtf8(text.text() + pos, end - pos);
}

/// The join of already-made texts.
ORVString joinTexts(const std::vector<ORVString>& items, const char *sep, int nSep, bool numbered) {
  ORVString out;
  int index = 0;
  for(const ORVString& item : items) {
    ++index;
    if(index > 1 && nSep > 0) out.appendRaw(sep, nSep);
    if(numbered) {
      char buf[16];
      auto res = std::to_chars(buf, buf + sizeof buf, index);
      out.appendRaw(buf, static_cast<int>(res.ptr - buf));
      out.appendRaw(". ", 2);
    }
    out.append(item);
  }
  return out;
}

template<typename Int> ORVString joinNumbers(const std::vector<Int>& items, const char *sep, int nSep) {
  ORVString out;
  bool first = true;
  for(Int v : items) {
    if(!first && nSep > 0) out.appendRaw(sep, nSep);
    first = false;
    char buf[24];
    auto res = std::to_chars(buf, buf + sizeof buf, v);
    out.appendRaw(buf, static_cast<int>(res.ptr - buf));
  }
  return out;
}

} // namespace

// ---- Storage --------------------------------------------------------------------------------

// Makes room for a text of newLength bytes plus its terminator, by the growth rule: a text
// that no longer fits moves to (or is reallocated to) the smallest multiple of 128 above it.
void ORVString::reserveFor(int64_t newLength) {
  int64_t room = m_capacity ? m_capacity : kInline;
  if(newLength < room) return;
  int64_t size = blockSizeFor(newLength);
  if(size > INT32_MAX) throw std::bad_alloc();
  if(m_capacity == 0) {
    char *block = static_cast<char *>(std::malloc(static_cast<size_t>(size)));
    if(!block) throw std::bad_alloc();
    std::memcpy(block, m_inline, static_cast<size_t>(m_length) + 1);
    m_data = block;
  }
  else {
    char *block = static_cast<char *>(std::realloc(m_data, static_cast<size_t>(size)));
    if(!block) throw std::bad_alloc();
    m_data = block;
  }
  m_capacity = static_cast<int32_t>(size);
}

void ORVString::setLength(int newLength) {
  m_length = newLength;
  m_data[newLength] = 0;
}

void ORVString::freeBlock() noexcept {
  if(m_capacity) std::free(m_data);
  m_capacity = 0;
  m_data = m_inline;
  m_length = 0;
  m_inline[0] = 0;
}

void ORVString::appendBytes(const char *p, int n) {
  if(!p || n <= 0) return;
  // p may point into this value's own block, which reserveFor may move.
  if(p >= m_data && p <= m_data + m_length) {
    std::ptrdiff_t off = p - m_data;
    reserveFor(int64_t(m_length) + n);
    p = m_data + off;
  }
  else
    reserveFor(int64_t(m_length) + n);
  std::memmove(m_data + m_length, p, static_cast<size_t>(n));
  setLength(m_length + n);
}

void ORVString::insertBytes(int pos, const char *p, int n) {
  if(!p || n <= 0 || pos < 0 || pos > m_length) return;
  if(pos == m_length) {
    appendBytes(p, n);
    return;
  }
  if(p >= m_data && p <= m_data + m_length) {
    std::string tmp(p, static_cast<size_t>(n));
    insertBytes(pos, tmp.data(), n);
    return;
  }
  reserveFor(int64_t(m_length) + n);
  std::memmove(m_data + pos + n, m_data + pos, static_cast<size_t>(m_length - pos));
  std::memcpy(m_data + pos, p, static_cast<size_t>(n));
  setLength(m_length + n);
}

void ORVString::appendValidated(const char *zText, int maxLen) {
  int avail = boundedLength(zText, maxLen);
  if(avail == 0) return;
  reserveFor(int64_t(m_length) + avail);
  int w = validateUtf8(zText, avail, m_data + m_length);
  setLength(m_length + w);
}

void ORVString::appendCodepoints(const uint32_t *aCodepoints, int maxCount) {
  if(!aCodepoints || maxCount < 1) return;
  int n = 0;
  while(n < maxCount && aCodepoints[n] != 0)
    ++n;
  reserveFor(int64_t(m_length) + int64_t(n) * 4);
  int w = m_length;
  for(int i = 0; i < n; ++i)
    w += encodeUtf8(aCodepoints[i], m_data + w);
  setLength(w);
}

// ---- Construction ---------------------------------------------------------------------------

ORVString::ORVString(const ORVString& other) : ORVString(other, kUnlimited) {}

ORVString::ORVString(const ORVString& other, int maxLen) : m_data(m_inline) {
  m_inline[0] = 0;
  if(maxLen < 1) return;
  appendBytes(other.m_data, std::min(maxLen, other.m_length));
}

ORVString::ORVString(ORVString&& other) noexcept : m_data(m_inline) {
  if(other.m_capacity) {
    m_data = other.m_data;
    m_capacity = other.m_capacity;
    m_length = other.m_length;
    other.m_data = other.m_inline;
    other.m_capacity = 0;
  }
  else {
    std::memcpy(m_inline, other.m_inline, static_cast<size_t>(other.m_length) + 1);
    m_length = other.m_length;
  }
  other.m_length = 0;
  other.m_inline[0] = 0;
}

ORVString::ORVString(const char *zText, int maxLen) : m_data(m_inline) {
  m_inline[0] = 0;
  appendValidated(zText, maxLen);
}

ORVString::ORVString(const uint32_t *aCodepoints, int maxCount) : m_data(m_inline) {
  m_inline[0] = 0;
  appendCodepoints(aCodepoints, maxCount);
}

ORVString::ORVString(const std::string& s) : m_data(m_inline) {
  m_inline[0] = 0;
  appendValidated(s.c_str(), static_cast<int>(std::min<size_t>(s.size(), kUnlimited)));
}

ORVString::~ORVString() {
  if(m_capacity) std::free(m_data);
}

ORVString ORVString::fromUtf8(const char *zText, int n) {
  return ORVString(zText, n);
}

ORVString& ORVString::operator=(ORVString&& other) noexcept {
  if(this == &other) return *this;
  freeBlock();
  if(other.m_capacity) {
    m_data = other.m_data;
    m_capacity = other.m_capacity;
    m_length = other.m_length;
    other.m_data = other.m_inline;
    other.m_capacity = 0;
  }
  else {
    std::memcpy(m_inline, other.m_inline, static_cast<size_t>(other.m_length) + 1);
    m_length = other.m_length;
  }
  other.m_length = 0;
  other.m_inline[0] = 0;
  return *this;
}

ORVString& ORVString::assign(const ORVString& other) {
  if(this == &other) return *this;
  setLength(0);
  appendBytes(other.m_data, other.m_length);
  return *this;
}

ORVString& ORVString::assign(const char *zText) {
  if(zText >= m_data && zText <= m_data + m_length) {
    ORVString copy(zText); // assigning a piece of itself
    return assign(copy);
  }
  setLength(0);
  appendValidated(zText, kUnlimited);
  return *this;
}

ORVString& ORVString::assign(const std::string& s) {
  freeBlock();
  appendValidated(s.c_str(), static_cast<int>(std::min<size_t>(s.size(), kUnlimited)));
  return *this;
}

ORVString& ORVString::clear() {
  freeBlock();
  return *this;
}

// ---- Access ---------------------------------------------------------------------------------

int ORVString::charCount() const {
  const unsigned char *s = reinterpret_cast<const unsigned char *>(m_data);
  int n = 0;
  for(int i = 0; i < m_length; ++n) {
    unsigned char b = s[i];
    int step = b < 0xC0 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    i += std::min(step, m_length - i);
  }
  return n;
}

// ---- Editing --------------------------------------------------------------------------------

ORVString& ORVString::append(const ORVString& other, int maxLen) {
  if(maxLen < 1 || other.m_length == 0) return *this;
  appendBytes(other.m_data, std::min(maxLen, other.m_length));
  return *this;
}

ORVString& ORVString::append(const char *zText, int maxLen) {
  if(zText >= m_data && zText <= m_data + m_length) {
    ORVString copy(zText, maxLen);
    return append(copy);
  }
  appendValidated(zText, maxLen);
  return *this;
}

ORVString& ORVString::append(char c) {
  reserveFor(int64_t(m_length) + 1);
  m_data[m_length] = c;
  setLength(m_length + 1);
  return *this;
}

ORVString& ORVString::append(const uint32_t *aCodepoints, int maxCount) {
  appendCodepoints(aCodepoints, maxCount);
  return *this;
}

ORVString& ORVString::append(const std::string& s, int maxLen) {
  int n = static_cast<int>(std::min<size_t>(s.size(), kUnlimited));
  appendValidated(s.c_str(), std::min(n, maxLen));
  return *this;
}

ORVString& ORVString::appendRaw(const void *pBytes, int nBytes) {
  appendBytes(static_cast<const char *>(pBytes), nBytes);
  return *this;
}

ORVString& ORVString::prepend(const ORVString& other, int maxLen) {
  return insert(0, other, maxLen);
}

ORVString& ORVString::prepend(const char *zText, int maxLen) {
  return insert(0, zText, maxLen);
}

ORVString& ORVString::prepend(char c) {
  return insert(0, c);
}

ORVString& ORVString::insert(int pos, const ORVString& other, int maxLen) {
  if(maxLen < 1 || pos < 0 || pos > m_length || other.m_length == 0) return *this;
  int n = std::min(maxLen, other.m_length);
  if(&other == this) {
    ORVString copy(other, n);
    insertBytes(pos, copy.m_data, n);
  }
  else
    insertBytes(pos, other.m_data, n);
  return *this;
}

ORVString& ORVString::insert(int pos, const char *zText, int maxLen) {
  if(pos < 0 || pos > m_length) return *this;
  ORVString validated(zText, maxLen);
  insertBytes(pos, validated.m_data, validated.m_length);
  return *this;
}

ORVString& ORVString::insert(int pos, char c) {
  insertBytes(pos, &c, 1);
  return *this;
}

ORVString& ORVString::remove(int pos, int count) {
  if(pos < 0 || pos >= m_length || count < 1) return *this;
  if(count >= m_length - pos) {
    if(pos == 0) return clear();
    setLength(pos);
    return *this;
  }
  std::memmove(m_data + pos, m_data + pos + count, static_cast<size_t>(m_length - pos - count));
  setLength(m_length - count);
  return *this;
}

ORVString& ORVString::removeChars(const char *zSet) {
  if(!zSet || !*zSet) return *this;
  int w = 0;
  for(int i = 0; i < m_length; ++i) {
    char c = m_data[i];
    if(c != 0 && std::strchr(zSet, c)) continue;
    m_data[w++] = c;
  }
  setLength(w);
  return *this;
}

ORVString& ORVString::replace(const ORVString& from, const ORVString& to) {
  const int nFrom = from.m_length;
  const int nTo = to.m_length;
  if(m_length == 0 || nFrom == 0) return *this;
  if(nFrom == nTo && std::memcmp(from.m_data, to.m_data, static_cast<size_t>(nFrom)) == 0) return *this;
  // from or to may be this very value: work on copies then.
  if(&from == this || &to == this) {
    ORVString f(from), t(to);
    return replace(f, t);
  }
  // First pass: count the occurrences.
  int k = 0;
  for(int p = scanForward(m_data, m_length, from.m_data, nFrom, 0); p >= 0;
      p = scanForward(m_data, m_length, from.m_data, nFrom, p + nFrom))
    ++k;
  if(k == 0) return *this;
  int64_t newLength = int64_t(m_length) + int64_t(k) * (nTo - nFrom);
  if(nTo <= nFrom) {
    // Shrinking or equal: one left-to-right pass in place.
    int r = 0, w = 0;
    for(int p = scanForward(m_data, m_length, from.m_data, nFrom, 0); p >= 0;
        p = scanForward(m_data, m_length, from.m_data, nFrom, r)) {
      std::memmove(m_data + w, m_data + r, static_cast<size_t>(p - r));
      w += p - r;
      std::memcpy(m_data + w, to.m_data, static_cast<size_t>(nTo));
      w += nTo;
      r = p + nFrom;
    }
    std::memmove(m_data + w, m_data + r, static_cast<size_t>(m_length - r));
    w += m_length - r;
    setLength(w);
    return *this;
  }
  if(newLength >= (m_capacity ? m_capacity : kInline)) {
    // Growing out of the room: the text is built left to right in a new block of the size
    // the room rule gives, and the old block is freed (a realloc followed by moving every
    // tail would copy the bytes twice).
    int64_t size = blockSizeFor(newLength);
    if(size > INT32_MAX) throw std::bad_alloc();
    char *block = static_cast<char *>(std::malloc(static_cast<size_t>(size)));
    if(!block) throw std::bad_alloc();
    int r = 0;
    int64_t w = 0;
    for(int p = scanForward(m_data, m_length, from.m_data, nFrom, 0); p >= 0;
        p = scanForward(m_data, m_length, from.m_data, nFrom, r)) {
      std::memcpy(block + w, m_data + r, static_cast<size_t>(p - r));
      w += p - r;
      std::memcpy(block + w, to.m_data, static_cast<size_t>(nTo));
      w += nTo;
      r = p + nFrom;
    }
    std::memcpy(block + w, m_data + r, static_cast<size_t>(m_length - r));
    if(m_capacity) std::free(m_data);
    m_data = block;
    m_capacity = static_cast<int32_t>(size);
    setLength(static_cast<int>(newLength));
    return *this;
  }
  // Growing within the room: filled from the right so that every byte moves once; the
  // occurrences were found on the original text.
  std::vector<int> hits;
  hits.reserve(static_cast<size_t>(k));
  for(int p = scanForward(m_data, m_length, from.m_data, nFrom, 0); p >= 0;
      p = scanForward(m_data, m_length, from.m_data, nFrom, p + nFrom))
    hits.push_back(p);
  int64_t w = newLength;
  int r = m_length;
  for(size_t h = hits.size(); h-- > 0;) {
    int p = hits[h];
    int tail = r - (p + nFrom);
    w -= tail;
    std::memmove(m_data + w, m_data + p + nFrom, static_cast<size_t>(tail));
    w -= nTo;
    std::memcpy(m_data + w, to.m_data, static_cast<size_t>(nTo));
    r = p;
  }
  setLength(static_cast<int>(newLength));
  return *this;
}

ORVString& ORVString::truncate(int len) {
  if(len < 0) len = 0;
  if(len < m_length) setLength(len);
  return *this;
}

ORVString& ORVString::fill(char c, int count) {
  if(count < 0) count = 0;
  reserveFor(count);
  std::memset(m_data, c, static_cast<size_t>(count));
  setLength(count);
  return *this;
}

ORVString& ORVString::trim() {
  const unsigned char *s = reinterpret_cast<const unsigned char *>(m_data);
  int b = 0, e = m_length;
  while(b < e && isWhite(s[b]))
    ++b;
  while(e > b && isWhite(s[e - 1]))
    --e;
  if(b == 0 && e == m_length) return *this;
  std::memmove(m_data, m_data + b, static_cast<size_t>(e - b));
  setLength(e - b);
  return *this;
}

ORVString& ORVString::trim(char c) {
  int b = 0, e = m_length;
  while(b < e && m_data[b] == c)
    ++b;
  while(e > b && m_data[e - 1] == c)
    --e;
  if(b == 0 && e == m_length) return *this;
  std::memmove(m_data, m_data + b, static_cast<size_t>(e - b));
  setLength(e - b);
  return *this;
}

ORVString& ORVString::trimRight() {
  int e = m_length;
  while(e > 0 && isWhite(static_cast<unsigned char>(m_data[e - 1])))
    --e;
  if(e != m_length) setLength(e);
  return *this;
}

ORVString& ORVString::trimRight(char c) {
  int e = m_length;
  while(e > 0 && m_data[e - 1] == c)
    --e;
  if(e != m_length) setLength(e);
  return *this;
}

ORVString& ORVString::simplify() {
  // The result is never longer than the text, so it can be written over it from the left.
  int w = 0;
  for(int i = 0; i < m_length; ++i) {
    unsigned char c = static_cast<unsigned char>(m_data[i]);
    if(isWhite(c)) {
      if(w > 0 && m_data[w - 1] == ' ') continue;
      m_data[w++] = ' ';
    }
    else
      m_data[w++] = static_cast<char>(c);
  }
  setLength(w);
  return *this;
}

// ---- Substrings -----------------------------------------------------------------------------

ORVString ORVString::mid(int pos, int len) const {
  if(pos < 0) pos = 0;
  if(m_length == 0 || pos >= m_length || len < 1) return ORVString();
  return fromUtf8(m_data + pos, std::min(len, m_length - pos));
}

ORVString ORVString::left(int n) const {
  if(n < 1) return ORVString();
  return fromUtf8(m_data, std::min(n, m_length));
}

ORVString ORVString::right(int n) const {
  if(n < 1) return ORVString();
  if(n >= m_length) return fromUtf8(m_data, m_length);
  return fromUtf8(m_data + m_length - n, n);
}

ORVString ORVString::midChars(int pos, int count) const {
  if(count < 1 || pos < 0) return ORVString();
  const unsigned char *s = reinterpret_cast<const unsigned char *>(m_data);
  int i = 0;
  for(int k = 0; k < pos; ++k) {
    if(i >= m_length) return ORVString();
    int step = leadLength(s[i]);
    if(step == 0) return ORVString();
    i += step;
  }
  if(i >= m_length) return ORVString();
  int start = i;
  for(int k = 0; k < count && i < m_length; ++k) {
    int step = leadLength(s[i]);
    if(step == 0) break;
    i += step;
  }
  return fromUtf8(m_data + start, std::min(i, m_length) - start);
}

ORVString ORVString::section(char sep, int start, int count) const {
  return sectionAt(*this, &sep, 1, start, count);
}

ORVString ORVString::section(const ORVString& sep, int start, int count) const {
  return sectionAt(*this, sep.m_data, sep.m_length, start, count);
}

ORVString ORVString::between(const ORVString& start, const ORVString& end, int from) const {
  int s = indexOf(start, from);
  if(s < 0) return ORVString();
  int p = s + start.m_length;
  if(end.m_length == 0) return mid(p);
  if(p >= m_length) return ORVString();
  int e = indexOf(end, p);
  if(e < 0) return ORVString();
  return fromUtf8(m_data + p, e - p);
}

ORVString ORVString::before(const ORVString& marker, int from) const {
  if(from < 0) from = 0;
  if(m_length == 0 || from >= m_length) return ORVString();
  int e = indexOf(marker, from);
  if(e < 0) return mid(from);
  return fromUtf8(m_data + from, e - from);
}

std::vector<ORVString> ORVString::allBetween(const ORVString& start, const ORVString& end, int from) const {
  std::vector<ORVString> found;
  if(start.m_length == 0 || end.m_length == 0) return found;
  for(;;) {
    int s = indexOf(start, from);
    if(s < 0) break;
    int p = s + start.m_length;
    int e = indexOf(end, p);
    if(e < 0) break;
    found.push_back(fromUtf8(m_data + p, e - p));
    from = e + end.m_length;
  }
  return found;
}

std::vector<ORVString> ORVString::split(char sep) const {
  // The separator byte is taken through fromUtf8 like any character text: a byte of
  // 0x80 or above is no character on its own and gives an empty separator.
  char z[2] = {sep, 0};
  ORVString s(z);
  return splitAt(*this, s.m_data, s.m_length);
}

std::vector<ORVString> ORVString::split(const ORVString& sep) const {
  return splitAt(*this, sep.m_data, sep.m_length);
}

ORVString ORVString::join(const std::vector<ORVString>& items, char sep, Numbering numbering) {
  return joinTexts(items, &sep, 1, numbering == Numbering::Numbered);
}

ORVString ORVString::join(const std::vector<ORVString>& items, const ORVString& sep, Numbering numbering) {
  return joinTexts(items, sep.m_data, sep.m_length, numbering == Numbering::Numbered);
}

ORVString ORVString::join(const std::vector<int32_t>& items, char sep) {
  return joinNumbers(items, &sep, 1);
}

ORVString ORVString::join(const std::vector<int32_t>& items, const ORVString& sep) {
  return joinNumbers(items, sep.m_data, sep.m_length);
}

ORVString ORVString::join(const std::vector<int64_t>& items, char sep) {
  return joinNumbers(items, &sep, 1);
}

ORVString ORVString::join(const std::vector<int64_t>& items, const ORVString& sep) {
  return joinNumbers(items, sep.m_data, sep.m_length);
}

// ---- Searching ------------------------------------------------------------------------------

int ORVString::indexOf(const ORVString& needle, int from) const {
  if(from < 0) from = 0;
  return scanForward(m_data, m_length, needle.m_data, needle.m_length, from);
}

int ORVString::indexOf(char c, int from) const {
  if(from < 0) from = 0;
  if(from >= m_length) return -1;
  const void *p = std::memchr(m_data + from, c, static_cast<size_t>(m_length - from));
  return p ? static_cast<int>(static_cast<const char *>(p) - m_data) : -1;
}

int ORVString::indexAfter(const ORVString& needle, int from) const {
  int p = indexOf(needle, from);
  return p < 0 ? -1 : p + needle.m_length;
}

int ORVString::indexOfAny(const ORVString *aNeedles, int nNeedles, int from) const {
  if(!aNeedles || nNeedles < 1) return -1;
  int best = -1;
  for(int i = 0; i < nNeedles; ++i) {
    int p = indexOf(aNeedles[i], from);
    if(p >= 0 && (best < 0 || p < best)) best = p;
  }
  return best;
}

int ORVString::lastIndexOf(const ORVString& needle, int from) const {
  if(from < 0 || from >= m_length) from = m_length - 1;
  const int n = needle.m_length;
  if(n == 0) return from;
  // The last start s with s + n - 1 <= from.
  for(int s = from - n + 1; s >= 0; --s)
    if(m_data[s] == needle.m_data[0] && std::memcmp(m_data + s, needle.m_data, static_cast<size_t>(n)) == 0) return s;
  return -1;
}

int ORVString::indexBefore(const ORVString& needle, const ORVString& stop, int from) const {
  int p = indexOf(needle, from);
  if(p < 0) return -1;
  int q = indexOf(stop, from);
  // The stop text wins when it is completed at or before the needle's last byte.
  if(q >= 0 && q + stop.m_length <= p + needle.m_length) return -1;
  return p;
}

int ORVString::count(const ORVString& needle) const {
  const int n = needle.m_length;
  if(m_length == 0 || n == 0) return 0;
  int k = 0;
  for(int p = scanForward(m_data, m_length, needle.m_data, n, 0); p >= 0;
      p = scanForward(m_data, m_length, needle.m_data, n, p + n))
    ++k;
  return k;
}

int ORVString::count(char c) const {
  int k = 0;
  for(int i = 0; i < m_length; ++i)
    k += m_data[i] == c;
  return k;
}

bool ORVString::startsWith(const ORVString& prefix, Case cs) const {
  if(prefix.m_length == 0) return true;
  if(prefix.m_length > m_length) return false;
  if(cs == Case::Insensitive) {
    ORVString a(*this, prefix.m_length);
    ORVString b(prefix);
    a.makeLower();
    b.makeLower();
    return std::memcmp(a.m_data, b.m_data, static_cast<size_t>(b.m_length)) == 0;
  }
  return std::memcmp(m_data, prefix.m_data, static_cast<size_t>(prefix.m_length)) == 0;
}

bool ORVString::endsWith(const ORVString& suffix, Case cs) const {
  if(suffix.m_length == 0) return true;
  if(suffix.m_length > m_length) return false;
  const char *tail = m_data + m_length - suffix.m_length;
  if(cs == Case::Insensitive) {
    ORVString a;
    a.appendRaw(tail, suffix.m_length);
    ORVString b(suffix);
    a.makeLower();
    b.makeLower();
    return std::memcmp(a.m_data, b.m_data, static_cast<size_t>(b.m_length)) == 0;
  }
  return std::memcmp(tail, suffix.m_data, static_cast<size_t>(suffix.m_length)) == 0;
}

bool ORVString::isBlank() const {
  for(int i = 0; i < m_length; ++i)
    if(!isWhite(static_cast<unsigned char>(m_data[i]))) return false;
  return true;
}

bool ORVString::isAll(char c) const {
  for(int i = 0; i < m_length; ++i)
    if(m_data[i] != c) return false;
  return true;
}

// ---- Comparison and concatenation ----------------------------------------------------------

bool operator==(const ORVString& a, const ORVString& b) noexcept {
  return a.m_length == b.m_length && std::memcmp(a.m_data, b.m_data, static_cast<size_t>(a.m_length)) == 0;
}

bool operator<(const ORVString& a, const ORVString& b) noexcept {
  // strcmp compares as unsigned char and stops at the first zero byte (C string order).
  return std::strcmp(a.m_data, b.m_data) < 0;
}

ORVString operator+(const ORVString& a, const ORVString& b) {
  ORVString out;
  out.reserveFor(int64_t(a.m_length) + b.m_length);
  out.appendBytes(a.m_data, a.m_length);
  out.appendBytes(b.m_data, b.m_length);
  return out;
}

ORVString operator+(const ORVString& a, const char *zB) {
  ORVString out;
  out.reserveFor(int64_t(a.m_length) + boundedLength(zB, ORVString::kUnlimited));
  out.appendBytes(a.m_data, a.m_length);
  out.appendValidated(zB, ORVString::kUnlimited);
  return out;
}

ORVString operator+(const char *zA, const ORVString& b) {
  ORVString out;
  out.reserveFor(int64_t(boundedLength(zA, ORVString::kUnlimited)) + b.m_length);
  out.appendValidated(zA, ORVString::kUnlimited);
  out.appendBytes(b.m_data, b.m_length);
  return out;
}
