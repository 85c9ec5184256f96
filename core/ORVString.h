#pragma once
// ORVString: the program's text value. UTF-8 with an explicit byte length, short texts
// (under 64 bytes) kept inside the value, every text taken from a character pointer or a
// standard-library string checked as well-formed UTF-8 (RFC 3629) on the way in.

#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

class ORVString {
public:
  /// "No limit" for the maxLen and len arguments.
  static constexpr int kUnlimited = INT32_MAX;

  /// Whether a comparison of texts tells upper from lower case.
  enum class Case { Sensitive, Insensitive };
  /// Whether `join` writes "1. ", "2. " … before each item.
  enum class Numbering { None, Numbered };
  /// Whether `toAscii` keeps the Romanian letters ă â î ș ț (and their capitals and cedilla forms).
  enum class Romanian { Replace, Keep };

  // ---- Construction, assignment, destruction -------------------------------------------

  /// An empty text.
  ORVString() noexcept : m_data(m_inline) { m_inline[0] = 0; }
  /// A copy of the other's bytes, taken as they are.
  ORVString(const ORVString& other);
  /// The first min(maxLen, other's length) bytes of the other, taken as they are.
  ORVString(const ORVString& other, int maxLen);
  /// Takes over the other's bytes; the other is left empty and usable.
  ORVString(ORVString&& other) noexcept;
  /// The validated copy of at most maxLen bytes of a NUL-terminated text (null gives empty).
  ORVString(const char *zText, int maxLen = kUnlimited);
  /// Each code point encoded as UTF-8, stopping at a 0 or after maxCount code points.
  ORVString(const uint32_t *aCodepoints, int maxCount);
  /// The validated copy of a standard-library string.
  ORVString(const std::string& s);
  /// Frees the heap block, if any.
  ~ORVString();

  /// Replaces the text by the other's bytes; the heap block is kept.
  ORVString& operator=(const ORVString& other) { return assign(other); }
  /// Takes over the other's bytes; the other is left empty and usable.
  ORVString& operator=(ORVString&& other) noexcept;
  /// Replaces the text by the validated copy of a NUL-terminated text.
  ORVString& operator=(const char *zText) { return assign(zText); }
  /// Replaces the text by the validated copy of a standard-library string.
  ORVString& operator=(const std::string& s) { return assign(s); }
  /// Replaces the text by the other's bytes; the heap block is kept.
  ORVString& assign(const ORVString& other);
  /// Replaces the text by the validated copy of a NUL-terminated text; the heap block is kept.
  ORVString& assign(const char *zText);
  /// Frees the heap block, then takes the validated copy of a standard-library string.
  ORVString& assign(const std::string& s);
  /// Empties the text and returns to the inline buffer.
  ORVString& clear();

  /// The validated copy of at most n bytes of a character text, stopping at a zero byte;
  /// malformed sequences are dropped and U+00A0 becomes a space.
  static ORVString fromUtf8(const char *zText, int n = kUnlimited);

  // ---- Access ----------------------------------------------------------------------------

  /// The NUL-terminated bytes; valid until the value changes.
  const char *text() const { return m_data; }
  /// The number of bytes.
  int length() const { return m_length; }
  /// The size of the heap block, 0 while the text lives in the inline buffer.
  int capacity() const { return m_capacity; }
  /// The number of characters (code points).
  int charCount() const;

  // ---- Editing, in place -----------------------------------------------------------------

  /// Appends the first min(maxLen, other's length) bytes of the other, taken as they are.
  ORVString& append(const ORVString& other, int maxLen = kUnlimited);
  /// Appends the validated copy of at most maxLen bytes of a character text.
  ORVString& append(const char *zText, int maxLen = kUnlimited);
  /// Appends one byte as it is.
  ORVString& append(char c);
  /// Appends code points as UTF-8, stopping at a 0 or after maxCount of them.
  ORVString& append(const uint32_t *aCodepoints, int maxCount);
  /// Appends the validated copy of at most maxLen bytes of a standard-library string.
  ORVString& append(const std::string& s, int maxLen = kUnlimited);
  /// Appends n bytes as they are (binary bodies, transfer chunks).
  ORVString& appendRaw(const void *pBytes, int nBytes);
  /// Inserts the first min(maxLen, other's length) bytes of the other at the front.
  ORVString& prepend(const ORVString& other, int maxLen = kUnlimited);
  /// Inserts the validated copy of a character text at the front.
  ORVString& prepend(const char *zText, int maxLen = kUnlimited);
  /// Inserts one byte at the front.
  ORVString& prepend(char c);
  /// Inserts bytes of the other at byte position pos; nothing when pos is past the end.
  ORVString& insert(int pos, const ORVString& other, int maxLen = kUnlimited);
  /// Inserts the validated copy of a character text at byte position pos.
  ORVString& insert(int pos, const char *zText, int maxLen = kUnlimited);
  /// Inserts one byte at byte position pos.
  ORVString& insert(int pos, char c);
  /// Removes count bytes at pos (clamped to the end); removing everything frees the heap block.
  ORVString& remove(int pos, int count);
  /// Removes every byte that is one of the bytes of zSet.
  ORVString& removeChars(const char *zSet);
  /// Replaces every non-overlapping occurrence of from by to, left to right.
  ORVString& replace(const ORVString& from, const ORVString& to);
  /// Shortens the text to len bytes when it is longer.
  ORVString& truncate(int len);
  /// The text becomes count copies of c.
  ORVString& fill(char c, int count);
  /// Removes leading and trailing white space.
  ORVString& trim();
  /// Removes leading and trailing copies of c.
  ORVString& trim(char c);
  /// Removes trailing white space.
  ORVString& trimRight();
  /// Removes trailing copies of c.
  ORVString& trimRight(char c);
  /// Turns white space into spaces and collapses runs of spaces to one (ends not trimmed).
  ORVString& simplify();

  // ---- Substrings (new values, re-taken through fromUtf8) ------------------------------

  /// At most len bytes from byte pos.
  ORVString mid(int pos, int len = kUnlimited) const;
  /// The first n bytes.
  ORVString left(int n) const;
  /// The last n bytes.
  ORVString right(int n) const;
  /// count characters starting at character pos.
  ORVString midChars(int pos, int count) const;
  /// count fields starting at field start (from 0), fields separated by the byte sep.
  ORVString section(char sep, int start, int count) const;
  /// count fields starting at field start (from 0), fields separated by the text sep.
  ORVString section(const ORVString& sep, int start, int count) const;
  /// The text between the first start marker at or after from and the next end marker.
  ORVString between(const ORVString& start, const ORVString& end, int from = 0) const;
  /// The text from byte from up to the first occurrence of marker at or after from.
  ORVString before(const ORVString& marker, int from = 0) const;
  /// Every text enclosed by a start marker and the next end marker, scanning from from.
  std::vector<ORVString> allBetween(const ORVString& start, const ORVString& end, int from = 0) const;
  /// The fields between the occurrences of the byte sep (none for an empty text).
  std::vector<ORVString> split(char sep) const;
  /// The fields between the occurrences of the text sep (none for an empty text).
  std::vector<ORVString> split(const ORVString& sep) const;
  /// The items joined by sep, each numbered "1. ", "2. " … when asked.
  static ORVString join(const std::vector<ORVString>& items, char sep, Numbering numbering = Numbering::None);
  /// The items joined by sep, each numbered "1. ", "2. " … when asked.
  static ORVString join(const std::vector<ORVString>& items, const ORVString& sep,
                        Numbering numbering = Numbering::None);
  /// The decimal texts of the numbers joined by sep.
  static ORVString join(const std::vector<int32_t>& items, char sep);
  /// The decimal texts of the numbers joined by sep.
  static ORVString join(const std::vector<int32_t>& items, const ORVString& sep);
  /// The decimal texts of the numbers joined by sep.
  static ORVString join(const std::vector<int64_t>& items, char sep);
  /// The decimal texts of the numbers joined by sep.
  static ORVString join(const std::vector<int64_t>& items, const ORVString& sep);

  // ---- Searching -------------------------------------------------------------------------

  /// Index of the first occurrence of needle at or after from; -1 when none or needle is empty.
  int indexOf(const ORVString& needle, int from = 0) const;
  /// Index of the first byte c at or after from; -1 when none.
  int indexOf(char c, int from = 0) const;
  /// Index just past the first occurrence of needle at or after from; -1 when none.
  int indexAfter(const ORVString& needle, int from = 0) const;
  /// The smallest index at which any of the n needles occurs at or after from; -1 when none.
  int indexOfAny(const ORVString *aNeedles, int nNeedles, int from = 0) const;
  /// Start of the last occurrence of needle that ends at or before byte from (-1: the end).
  int lastIndexOf(const ORVString& needle, int from = -1) const;
  /// Start of the first occurrence of needle at or after from, or -1 when stop is completed first.
  int indexBefore(const ORVString& needle, const ORVString& stop, int from = 0) const;
  /// The number of non-overlapping occurrences of needle.
  int count(const ORVString& needle) const;
  /// The number of bytes equal to c.
  int count(char c) const;
  /// True when the text begins with prefix.
  bool startsWith(const ORVString& prefix, Case cs = Case::Sensitive) const;
  /// True when the text ends with suffix.
  bool endsWith(const ORVString& suffix, Case cs = Case::Sensitive) const;
  /// True when the text is empty or only white space.
  bool isBlank() const;
  /// True when every byte equals c (true for an empty text).
  bool isAll(char c) const;

  // ---- Comparison and concatenation ------------------------------------------------------

  /// Equal lengths and bytes.
  friend bool operator==(const ORVString& a, const ORVString& b) noexcept;
  /// Different lengths or bytes.
  friend bool operator!=(const ORVString& a, const ORVString& b) noexcept { return !(a == b); }
  /// C string order of the NUL-terminated bytes, compared as unsigned bytes.
  friend bool operator<(const ORVString& a, const ORVString& b) noexcept;
  /// C string order of the NUL-terminated bytes, compared as unsigned bytes.
  friend bool operator>(const ORVString& a, const ORVString& b) noexcept { return b < a; }
  /// The left bytes followed by the right bytes.
  friend ORVString operator+(const ORVString& a, const ORVString& b);
  /// The left bytes followed by the validated right text.
  friend ORVString operator+(const ORVString& a, const char *zB);
  /// The validated left text followed by the right bytes.
  friend ORVString operator+(const char *zA, const ORVString& b);

  // ---- Case mapping ----------------------------------------------------------------------

  /// Lower-cases every character in place (simple mappings that keep the byte length).
  ORVString& makeLower();
  /// Upper-cases every character in place (simple mappings that keep the byte length).
  ORVString& makeUpper();
  /// A lower-cased copy.
  ORVString toLower() const;
  /// An upper-cased copy.
  ORVString toUpper() const;
  /// Upper-cases the first character in place.
  ORVString& makeUpperFirst();
  /// Lower-cases the first character in place.
  ORVString& makeLowerFirst();

  // ---- Number texts (locale-free: "." as decimal point, no grouping) --------------------

  /// The decimal text of an integer.
  template<std::integral T> static ORVString number(T value) {
    ORVString s;
    s.setNum(value);
    return s;
  }
  /// Replaces the text by the decimal text of an integer.
  template<std::integral T> ORVString& setNum(T value) {
    if constexpr(std::is_signed_v<T>)
      return setSigned(static_cast<int64_t>(value));
    else
      return setUnsigned(static_cast<uint64_t>(value));
  }
  /// Replaces the text by the value written with that many decimals ("%0.*f" in the C locale).
  ORVString& setNum(double value, int decimals);
  /// Replaces the text by one digit 0 to 9.
  ORVString& setDigit(int digit);
  /// Replaces the text by value / 10^decimals written with exactly that many decimals.
  ORVString& setScaled(int64_t value, int decimals);
  /// atoi of the text (saturated to the 32-bit range).
  int toInt() const;
  /// atoll of the text (saturated to the 64-bit range).
  int64_t toLong() const;
  /// strtoll of the text in base 10.
  long long toLongLong() const;
  /// strtoull of the text in base 10.
  unsigned long long toULongLong() const;
  /// atof of the text, "." as decimal point.
  double toDouble() const;
  /// The number read with n decimals, as an integer scaled by 10^n (extra decimals cut).
  int64_t toScaledInt(int n) const;
  /// prefix + the normalised number text (no sign "+", no leading or trailing zeros) + suffix.
  static ORVString normalizedNumber(const ORVString& text, const ORVString& prefix = ORVString(),
                                    const ORVString& suffix = ORVString());
  /// The number of digits that directly follow the first ".".
  int decimalCount() const;
  /// True when the text is ASCII digits with at most one ".".
  bool isNumber() const;
  /// True when the text is only ASCII digits.
  bool isDigits() const;

  // ---- Dates, transliteration, encodings --------------------------------------------------

  /// "YYYY-MM-DD" or "YYYYMMDD" as day sep month sep year; any other length gives empty.
  ORVString toDisplayDate(char sep) const;
  /// A copy in ASCII; unknown characters become "_" (runs collapse to one).
  ORVString toAscii(Romanian romanian = Romanian::Replace) const;
  /// A text safe as a file name.
  ORVString toFileName() const;
  /// The text as an e-mail header value (RFC 2047 Q encoding when not ASCII), folded.
  ORVString toMimeHeader() const;
  /// A copy with & < > " ' LF CR written as XML entities.
  ORVString toXmlEscaped() const;
  /// The Base64 text of the bytes (RFC 4648, "=" padding, no line breaks).
  ORVString toBase64() const;
  /// The bytes of a Base64 text (standard or URL-safe alphabet), up to the first other byte.
  static ORVString fromBase64(const ORVString& text);
  /// The percent-decoded bytes, "+" read as a space.
  static ORVString urlDecode(const ORVString& text);
  /// Writes the code points and a 0 unit into aBuf (nBytes bytes); returns how many were written.
  int toCodepoints(uint32_t *aBuf, int nBytes) const;
  /// A copy of the bytes as a standard-library string.
  std::string toStdString() const { return std::string(m_data, static_cast<size_t>(m_length)); }

  // ---- Files, formatting, diagnostics ----------------------------------------------------

  /// The whole file's bytes; *pOk (when given) tells whether it could be read.
  static ORVString readFile(const ORVString& path, bool *pOk = nullptr);
  /// Writes the bytes to the file, replacing it; *pOk (when given) tells whether all were written.
  void writeFile(const ORVString& path, bool *pOk = nullptr) const;
  /// Replaces the text by the printf-style result (numbers in the C locale).
  ORVString& vformat(const char *zFormat, va_list ap);
  /// Replaces the text by the printf-style result (numbers in the C locale).
  ORVString& format(const char *zFormat, ...) __attribute__((format(printf, 2, 3)));
  /// A new value with the printf-style result (numbers in the C locale).
  static ORVString formatted(const char *zFormat, ...) __attribute__((format(printf, 1, 2)));
  /// Writes prefix + text + suffix (+ LF when missing) to standard error in one write.
  void print(const char *zPrefix = nullptr, const char *zSuffix = nullptr) const;

  // ---- Scrambled storage of secrets --------------------------------------------------------

  /// The scrambled form of the text: key byte, then filler and scrambled byte for each byte.
  ORVString scramble() const;
  /// The clear text of a scrambled text.
  ORVString unscramble() const;
  /// A new value whose every byte is the stored byte with its bits permuted back.
  static ORVString fromObfuscated(const char *zStored);
  /// The fixed bit permutation of the scrambled forms (its own inverse).
  static constexpr unsigned char permuteBits(unsigned char b) {
    // Swaps bits 0<->5, 1<->3, 2<->6 and 4<->7.
    auto bit = [b](int from, int to) { return static_cast<unsigned char>(((b >> from) & 1) << to); };
    return static_cast<unsigned char>(bit(0, 5) | bit(5, 0) | bit(1, 3) | bit(3, 1) | bit(2, 6) | bit(6, 2) |
                                      bit(4, 7) | bit(7, 4));
  }

private:
  static constexpr int kInline = 64;

  ORVString& setSigned(int64_t value);
  ORVString& setUnsigned(uint64_t value);
  void reserveFor(int64_t newLength);
  void setLength(int newLength);
  void freeBlock() noexcept;
  void appendBytes(const char *p, int n);
  void insertBytes(int pos, const char *p, int n);
  void appendValidated(const char *zText, int maxLen);
  void appendCodepoints(const uint32_t *aCodepoints, int maxCount);

  int32_t m_length = 0;   // bytes of text
  int32_t m_capacity = 0; // 0 while inline, else the heap block's size
  char *m_data;           // m_inline or the heap block
  char m_inline[kInline]; // texts of up to 63 bytes
};
