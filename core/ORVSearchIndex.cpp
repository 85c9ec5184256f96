// Word-prefix search index. The words of all entries live in one character pool, and
// each entry keeps two 64-bit signatures (of its words' first bytes and first byte
// pairs), so that a query rejects most of 100,000 entries with two AND operations and
// tests the rest word by word; the result is exactly that of the first-fit rule.
#include "core/ORVSearchIndex.h"

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// One word of an entry: a slice of the pool.
struct WordRef {
  uint32_t offset;
  uint32_t length;
};

// One entry: its words (a run of WordRef) and the signatures of their beginnings.
struct EntryRec {
  uint64_t firstBytes; // one bit per class of a word's first byte
  uint64_t firstPairs; // one bit per hash of a word's first two bytes
  uint32_t firstWord;
  uint32_t wordCount;
};

// The signature bit of a word's first byte: letters and digits get bits of their own.
uint64_t firstByteBit(unsigned char c) {
  int bit;
  if(c >= 'a' && c <= 'z')
    bit = c - 'a';
  else if(c >= '0' && c <= '9')
    bit = 26 + (c - '0');
  else
    bit = 36 + c % 28;
  return uint64_t(1) << bit;
}

// The signature bit of a word's first two bytes.
uint64_t firstPairBit(unsigned char c0, unsigned char c1) {
  return uint64_t(1) << ((c0 * 31u + c1) % 64u);
}

bool isWhite(unsigned char c) {
  return c == ' ' || (c >= 0x09 && c <= 0x0D);
}

// Splits a normalised text at its single spaces.
std::vector<std::string_view> wordsOf(std::string_view s) {
  std::vector<std::string_view> words;
  size_t start = 0;
  while(start < s.size()) {
    size_t end = s.find(' ', start);
    if(end == std::string_view::npos) end = s.size();
    words.push_back(s.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

} // namespace

struct ORVSearchIndex::Priv {
  std::string pool;
  std::vector<WordRef> words;
  std::vector<EntryRec> entries;
  std::vector<ORVString> texts;

  void add(const ORVString& text);
  bool matches(const EntryRec& e, const std::vector<std::string_view>& query) const;
  // Calls xFound(row) for each matching entry in order until `limit` were found (limit > 0).
  template<class F> void search(const ORVString& query, int limit, F xFound) const;
};

void ORVSearchIndex::Priv::add(const ORVString& text) {
  ORVString normal = ORVSearchIndex::normalize(text);
  EntryRec e{0, 0, (uint32_t)words.size(), 0};
  for(std::string_view w : wordsOf(std::string_view(normal.text(), (size_t)normal.length()))) {
    if(w.empty()) continue;
    words.push_back({(uint32_t)pool.size(), (uint32_t)w.size()});
    pool.append(w);
    e.firstBytes |= firstByteBit((unsigned char)w[0]);
    if(w.size() > 1) e.firstPairs |= firstPairBit((unsigned char)w[0], (unsigned char)w[1]);
    e.wordCount++;
  }
  entries.push_back(e);
  texts.push_back(text);
}

bool ORVSearchIndex::Priv::matches(const EntryRec& e, const std::vector<std::string_view>& query) const {
  if(query.size() > e.wordCount) return false;
  const WordRef *aWord = words.data() + e.firstWord;
  const char *zPool = pool.data();
  // Each entry word serves one query word; up to 64 words are tracked in one mask.
  uint64_t usedMask = 0;
  std::vector<bool> usedMany;
  bool many = e.wordCount > 64;
  if(many) usedMany.assign(e.wordCount, false);
  for(std::string_view q : query) {
    bool found = false;
    for(uint32_t i = 0; i < e.wordCount; i++) {
      if(many ? usedMany[i] : (usedMask >> i) & 1) continue;
      if(aWord[i].length < q.size() || memcmp(zPool + aWord[i].offset, q.data(), q.size()) != 0) continue;
      if(many)
        usedMany[i] = true;
      else
        usedMask |= uint64_t(1) << i;
      found = true;
      break;
    }
    if(!found) return false;
  }
  return true;
}

template<class F> void ORVSearchIndex::Priv::search(const ORVString& query, int limit, F xFound) const {
  if(query.length() == 0) return;
  ORVString normal = ORVSearchIndex::normalize(query);
  std::vector<std::string_view> q = wordsOf(std::string_view(normal.text(), (size_t)normal.length()));
  uint64_t needBytes = 0, needPairs = 0;
  for(std::string_view w : q) {
    needBytes |= firstByteBit((unsigned char)w[0]);
    if(w.size() > 1) needPairs |= firstPairBit((unsigned char)w[0], (unsigned char)w[1]);
  }
  int nFound = 0;
  const size_t nEntry = entries.size();
  for(size_t row = 0; row < nEntry; row++) {
    const EntryRec& e = entries[row];
    if((e.firstBytes & needBytes) != needBytes || (e.firstPairs & needPairs) != needPairs) continue;
    if(!matches(e, q)) continue;
    xFound((int)row);
    if(limit > 0 && ++nFound >= limit) return;
  }
}

ORVSearchIndex::ORVSearchIndex() : m_priv(std::make_unique<Priv>()) {}

ORVSearchIndex::~ORVSearchIndex() = default;

ORVSearchIndex::ORVSearchIndex(ORVSearchIndex&&) noexcept = default;

ORVSearchIndex& ORVSearchIndex::operator=(ORVSearchIndex&&) noexcept = default;

void ORVSearchIndex::setItems(const std::vector<ORVString>& texts) {
  auto fresh = std::make_unique<Priv>();
  fresh->entries.reserve(texts.size());
  fresh->texts.reserve(texts.size());
  for(const ORVString& t : texts)
    fresh->add(t);
  m_priv = std::move(fresh);
}

void ORVSearchIndex::clear() {
  m_priv = std::make_unique<Priv>();
}

std::vector<ORVString> ORVSearchIndex::findTexts(const ORVString& query, int limit) const {
  std::vector<ORVString> result;
  if(!m_priv) return result;
  m_priv->search(query, limit, [&](int row) { result.push_back(m_priv->texts[(size_t)row]); });
  return result;
}

std::vector<int> ORVSearchIndex::findRows(const ORVString& query, int limit) const {
  std::vector<int> result;
  if(!m_priv) return result;
  m_priv->search(query, limit, [&](int row) { result.push_back(row); });
  return result;
}

ORVString ORVSearchIndex::normalize(const ORVString& text) {
  ORVString ascii = text.toAscii(ORVString::Romanian::Replace);
  ascii.makeLower();
  std::string out;
  out.reserve((size_t)ascii.length() + 8);
  bool pendingSpace = false;
  // Emits a byte, with one space before it when white space came since the last byte.
  auto emit = [&](char c) {
    if(pendingSpace && !out.empty()) out.push_back(' ');
    pendingSpace = false;
    out.push_back(c);
  };
  const char *z = ascii.text();
  for(int i = 0; i < ascii.length(); i++) {
    unsigned char c = (unsigned char)z[i];
    switch(c) {
      case '.':
      case '"':
      case '(':
      case ')':
        break;
      case '-':
      case '&':
      case '/':
      case ',':
        pendingSpace = true;
        emit((char)c);
        pendingSpace = true;
        break;
      default:
        if(isWhite(c))
          pendingSpace = true;
        else
          emit((char)c);
    }
  }
  return ORVString(out);
}
