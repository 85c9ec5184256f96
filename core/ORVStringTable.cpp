// ORVStringTable: one pointer to a heap vector of rows, so that a query result moves for the
// price of a pointer. Copies are deep (every row, every text); a moved-from table reads as
// empty and becomes usable again on its next append.
#include "core/ORVStringTable.h"

#include <stdexcept>

ORVStringTable::ORVStringTable() : m_rows(new std::vector<ORVStringList>()) {}

ORVStringTable::ORVStringTable(const ORVStringTable& other)
    : m_rows(other.m_rows ? new std::vector<ORVStringList>(*other.m_rows) : new std::vector<ORVStringList>()) {}

ORVStringTable::ORVStringTable(ORVStringTable&& other) noexcept : m_rows(other.m_rows) {
  other.m_rows = nullptr;
}

ORVStringTable::~ORVStringTable() {
  delete m_rows;
}

ORVStringTable& ORVStringTable::operator=(const ORVStringTable& other) {
  if(this == &other || m_rows == other.m_rows) return *this;
  std::vector<ORVStringList> *copy =
      other.m_rows ? new std::vector<ORVStringList>(*other.m_rows) : new std::vector<ORVStringList>();
  delete m_rows;
  m_rows = copy;
  return *this;
}

ORVStringTable& ORVStringTable::operator=(ORVStringTable&& other) noexcept {
  if(this == &other) return *this;
  delete m_rows;
  m_rows = other.m_rows;
  other.m_rows = nullptr;
  return *this;
}

void ORVStringTable::append(const ORVStringList& row) {
  if(!m_rows) m_rows = new std::vector<ORVStringList>();
  m_rows->push_back(row);
}

ORVStringList& ORVStringTable::at(int i) {
  // An index is taken as unsigned: a negative one is out of range like a too large one.
  if(!m_rows || static_cast<unsigned>(i) >= m_rows->size()) throw std::out_of_range("ORVStringTable::at()");
  return (*m_rows)[static_cast<unsigned>(i)];
}

const ORVStringList& ORVStringTable::at(int i) const {
  if(!m_rows || static_cast<unsigned>(i) >= m_rows->size()) throw std::out_of_range("ORVStringTable::at()");
  return (*m_rows)[static_cast<unsigned>(i)];
}

int ORVStringTable::count() const {
  return m_rows ? static_cast<int>(m_rows->size()) : 0;
}

void ORVStringTable::reserve(int n) {
  if(!m_rows) m_rows = new std::vector<ORVStringList>();
  if(n > 0) m_rows->reserve(static_cast<size_t>(n));
}

void ORVStringTable::clear() {
  if(m_rows) m_rows->clear();
}
