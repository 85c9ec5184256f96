#pragma once
// ORVStringTable: handle on a list of rows of texts (the rows of a query result).

#include "core/ORVStringList.h"

#include <cstdint>
#include <vector>

class ORVStringTable {
public:
  /// Position in a table: the table and a row index; dereferencing gives a copy of the row.
  class iterator {
  public:
    /// The position index in pTable.
    iterator(const ORVStringTable *pTable, int32_t index) : m_table(pTable), m_index(index) {}
    /// A copy of the row at this index; std::out_of_range past the end.
    ORVStringList operator*() const { return m_table->at(m_index); }
    /// Moves to the next row.
    iterator& operator++() {
      ++m_index;
      return *this;
    }
    /// Same table and index.
    bool operator==(const iterator& o) const { return m_table == o.m_table && m_index == o.m_index; }
    /// Different table or index.
    bool operator!=(const iterator& o) const { return !(*this == o); }

  private:
    const ORVStringTable *m_table;
    int32_t m_index;
  };

  /// An empty table.
  ORVStringTable();
  /// A copy of every row and every text of the other.
  ORVStringTable(const ORVStringTable& other);
  /// Takes the other's rows; the other is left empty.
  ORVStringTable(ORVStringTable&& other) noexcept;
  /// Destroys every row.
  ~ORVStringTable();
  /// Replaces the rows by deep copies of the other's.
  ORVStringTable& operator=(const ORVStringTable& other);
  /// Takes the other's rows; the other is left empty.
  ORVStringTable& operator=(ORVStringTable&& other) noexcept;

  /// Appends a deep copy of the row.
  void append(const ORVStringList& row);
  /// Row i; std::out_of_range when i is not below the count.
  ORVStringList& at(int i);
  /// Row i; std::out_of_range when i is not below the count.
  const ORVStringList& at(int i) const;
  /// The number of rows.
  int count() const;
  /// True when there is no row.
  bool isEmpty() const { return count() == 0; }
  /// Makes room for n rows without changing the count.
  void reserve(int n);
  /// Destroys every row.
  void clear();
  /// Iterator on row 0.
  iterator begin() const { return iterator(this, 0); }
  /// Iterator past the last row.
  iterator end() const { return iterator(this, count()); }

private:
  std::vector<ORVStringList> *m_rows; // null only after a move, and then read as empty
};
