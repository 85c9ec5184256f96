// ORVStringMap: one pointer to a heap std::map ordered by ORVString's C string order, so
// the key order is byte order ("Key" before "key"). insert never replaces a value: in a
// query text the first value of a repeated key wins.
#include "core/ORVStringMap.h"

#include <map>

// The one heap object behind m_impl, so moving a map only passes a pointer; copying a map copies
// this whole std::map, keys and values alike.
struct ORVStringMap::Impl {
  std::map<ORVString, ORVString> pairs;
};

// The heap cell of an iterator: a std::map iterator and the Impl it walks, so that operator== can
// tell apart positions of different maps before it compares the std::map iterators.
struct ORVStringMap::iterator::Position {
  std::map<ORVString, ORVString>::const_iterator it;
  const Impl *owner;
};

namespace {
// Lets begin() and end() of a moved-from map (null m_impl) return equal positions without
// allocating an Impl.
const std::map<ORVString, ORVString> kNoPairs; // what a moved-from map iterates over
}

// ---- Iterator -------------------------------------------------------------------------------

ORVStringMap::iterator::iterator(std::unique_ptr<Position> pos) : m_pos(std::move(pos)) {}

// A new heap cell, so that the copy and the original advance independently.
ORVStringMap::iterator::iterator(const iterator& other) : m_pos(std::make_unique<Position>(*other.m_pos)) {}

ORVStringMap::iterator::iterator(iterator&& other) noexcept = default;

ORVStringMap::iterator::~iterator() = default;

ORVStringMap::iterator& ORVStringMap::iterator::operator=(const iterator& other) {
  if(this != &other) m_pos = std::make_unique<Position>(*other.m_pos);
  return *this;
}

ORVStringMap::iterator& ORVStringMap::iterator::operator=(iterator&& other) noexcept = default;

ORVStringMap::Pair ORVStringMap::iterator::operator*() const {
  return Pair{m_pos->it->first, m_pos->it->second};
}

ORVStringMap::iterator& ORVStringMap::iterator::operator++() {
  ++m_pos->it;
  return *this;
}

// Owners are compared first because comparing std::map iterators of two different containers is
// undefined; two moved-from maps both have a null owner and kNoPairs positions.
bool ORVStringMap::iterator::operator==(const iterator& o) const {
  return m_pos->owner == o.m_pos->owner && m_pos->it == o.m_pos->it;
}

// ---- Map ------------------------------------------------------------------------------------

ORVStringMap::ORVStringMap() : m_impl(new Impl()) {}

ORVStringMap::ORVStringMap(const ORVString& query) : m_impl(new Impl()) {
  // Pairs are cut at "&" (empty ones skipped); the first "=" ends the key; both halves are
  // percent-decoded.
  for(const ORVString& pair : query.split('&')) {
    // Skips the empty pieces of texts like "a&&b" or a trailing "&".
    if(pair.length() == 0) continue;
    // Only the first "=" splits: "k=v=w" gives key "k" and value "v=w"; a piece with no "=" gives
    // an empty value.
    int eq = pair.indexOf('=');
    ORVString key, value;
    if(eq < 0)
      key.appendRaw(pair.text(), pair.length());
    else {
      key.appendRaw(pair.text(), eq);
      value.appendRaw(pair.text() + eq + 1, pair.length() - eq - 1);
    }
    // Decoding after the split keeps an encoded "%26" or "%3D" inside the key or value. For
    // "a=1&b=x%20y&a=2" the map holds a="1" and b="x y"; the later a=2 is dropped by insert.
    insert(ORVString::urlDecode(key), ORVString::urlDecode(value));
  }
}

// A moved-from source has a null m_impl and is copied as an empty map.
ORVStringMap::ORVStringMap(const ORVStringMap& other) : m_impl(new Impl()) {
  if(other.m_impl) m_impl->pairs = other.m_impl->pairs;
}

ORVStringMap::ORVStringMap(ORVStringMap&& other) noexcept : m_impl(other.m_impl) {
  other.m_impl = nullptr;
}

ORVStringMap::~ORVStringMap() {
  delete m_impl;
}

ORVStringMap& ORVStringMap::operator=(const ORVStringMap& other) {
  // Also returns early when both pointers are null, so a moved-from map assigned from another
  // moved-from map stays null.
  if(this == &other || m_impl == other.m_impl) return *this;
  // The copy is built before m_impl is deleted, so an exception while copying leaves this map
  // unchanged.
  Impl *copy = new Impl();
  if(other.m_impl) copy->pairs = other.m_impl->pairs;
  delete m_impl;
  m_impl = copy;
  return *this;
}

ORVStringMap& ORVStringMap::operator=(ORVStringMap&& other) noexcept {
  if(this == &other) return *this;
  delete m_impl;
  m_impl = other.m_impl;
  other.m_impl = nullptr;
  return *this;
}

void ORVStringMap::insert(const ORVString& key, const ORVString& value) {
  // A map emptied by a move gets a fresh Impl here and is usable again.
  if(!m_impl) m_impl = new Impl();
  // emplace leaves an existing key's value in place, which is what makes the first value of a
  // repeated key win.
  m_impl->pairs.emplace(key, value);
}

bool ORVStringMap::contains(const ORVString& key) const {
  return m_impl && m_impl->pairs.count(key) > 0;
}

ORVString ORVStringMap::value(const ORVString& key, const ORVString& def) const {
  if(m_impl) {
    auto it = m_impl->pairs.find(key);
    if(it != m_impl->pairs.end()) return it->second;
  }
  return def;
}

int ORVStringMap::count() const {
  return m_impl ? static_cast<int>(m_impl->pairs.size()) : 0;
}

void ORVStringMap::clear() {
  if(m_impl) m_impl->pairs.clear();
}

ORVStringMap::iterator ORVStringMap::begin() const {
  auto pos = std::make_unique<iterator::Position>();
  pos->owner = m_impl;
  // Both begin() and end() of a moved-from map point into kNoPairs, so a loop over it ends at
  // once.
  pos->it = m_impl ? m_impl->pairs.cbegin() : kNoPairs.cbegin();
  return iterator(std::move(pos));
}

ORVStringMap::iterator ORVStringMap::end() const {
  auto pos = std::make_unique<iterator::Position>();
  pos->owner = m_impl;
  pos->it = m_impl ? m_impl->pairs.cend() : kNoPairs.cend();
  return iterator(std::move(pos));
}
