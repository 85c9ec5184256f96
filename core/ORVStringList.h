#pragma once
// ORVStringList: handle on an ordered list of texts (a result row, column names, messages).

#include "core/ORVString.h"

#include <cstdint>
#include <vector>

class ORVStringList {
public:
  /// Position in a list: the list and an index; dereferencing gives a copy of the text.
  class iterator {
  public:
    /// The position index in pList.
    iterator(const ORVStringList *pList, int32_t index) : m_list(pList), m_index(index) {}
    /// A copy of the text at this index; std::out_of_range past the end.
    ORVString operator*() const { return m_list->at(m_index); }
    /// Moves to the next index.
    iterator& operator++() {
      ++m_index;
      return *this;
    }
    /// Same list and index.
    bool operator==(const iterator& o) const { return m_list == o.m_list && m_index == o.m_index; }
    /// Different list or index.
    bool operator!=(const iterator& o) const { return !(*this == o); }

  private:
    const ORVStringList *m_list;
    int32_t m_index;
  };

  /// An empty list.
  ORVStringList();
  /// A copy of every text of the other.
  ORVStringList(const ORVStringList& other);
  /// Takes the other's texts; the other is left empty.
  ORVStringList(ORVStringList&& other) noexcept;
  /// Destroys the texts.
  ~ORVStringList();
  /// Replaces the texts by copies of the other's.
  ORVStringList& operator=(const ORVStringList& other);
  /// Takes the other's texts; the other is left empty.
  ORVStringList& operator=(ORVStringList&& other) noexcept;

  /// Appends a copy of the text.
  void append(const ORVString& s);
  /// Text i; std::out_of_range when i is not below the count.
  ORVString& at(int i);
  /// Text i; std::out_of_range when i is not below the count.
  const ORVString& at(int i) const;
  /// The number of texts.
  int count() const;
  /// True when there is no text.
  bool isEmpty() const { return count() == 0; }
  /// Makes room for n texts without changing the count.
  void reserve(int n);
  /// Destroys every text.
  void clear();
  /// Iterator on text 0.
  iterator begin() const { return iterator(this, 0); }
  /// Iterator past the last text.
  iterator end() const { return iterator(this, count()); }

private:
  std::vector<ORVString> *m_items; // null only after a move, and then read as empty
};
