// ORVStringList: one pointer to a heap vector of texts, so that a row moves for the price
// of a pointer. Copies are deep; a moved-from list reads as empty and becomes usable again
// on its next append.
#include "core/ORVStringList.h"

#include <stdexcept>

ORVStringList::ORVStringList() : m_items(new std::vector<ORVString>()) {}

ORVStringList::ORVStringList(const ORVStringList& other)
    : m_items(other.m_items ? new std::vector<ORVString>(*other.m_items) : new std::vector<ORVString>()) {}

ORVStringList::ORVStringList(ORVStringList&& other) noexcept : m_items(other.m_items) {
  other.m_items = nullptr;
}

ORVStringList::~ORVStringList() {
  delete m_items;
}

ORVStringList& ORVStringList::operator=(const ORVStringList& other) {
  if(this == &other || m_items == other.m_items) return *this;
  std::vector<ORVString> *copy =
      other.m_items ? new std::vector<ORVString>(*other.m_items) : new std::vector<ORVString>();
  delete m_items;
  m_items = copy;
  return *this;
}

ORVStringList& ORVStringList::operator=(ORVStringList&& other) noexcept {
  if(this == &other) return *this;
  delete m_items;
  m_items = other.m_items;
  other.m_items = nullptr;
  return *this;
}

void ORVStringList::append(const ORVString& s) {
  if(!m_items) m_items = new std::vector<ORVString>();
  m_items->push_back(s);
}

ORVString& ORVStringList::at(int i) {
  // An index is taken as unsigned: a negative one is out of range like a too large one.
  if(!m_items || static_cast<unsigned>(i) >= m_items->size()) throw std::out_of_range("ORVStringList::at()");
  return (*m_items)[static_cast<unsigned>(i)];
}

const ORVString& ORVStringList::at(int i) const {
  if(!m_items || static_cast<unsigned>(i) >= m_items->size()) throw std::out_of_range("ORVStringList::at()");
  return (*m_items)[static_cast<unsigned>(i)];
}

int ORVStringList::count() const {
  return m_items ? static_cast<int>(m_items->size()) : 0;
}

void ORVStringList::reserve(int n) {
  if(!m_items) m_items = new std::vector<ORVString>();
  if(n > 0) m_items->reserve(static_cast<size_t>(n));
}

void ORVStringList::clear() {
  if(m_items) m_items->clear();
}
