#pragma once
// One positional statement parameter (ORVSQLBind) and the ordered list of them that a
// statement takes (ORVSQLBinds). Both database engines read the four members of each
// value directly and walk the list once from its head.

#include "core/ORVString.h"

#include <cstdint>
#include <iterator>

/// One "?" value: its kind, its bytes and whether it owns them.
class ORVSQLBind {
public:
  char kind = 'N';            // 'N' NULL, 'I' 32-bit integer, 'T' text, 'B' blob, 'L' 64-bit integer
  const char *data = nullptr; // the bytes; owned bytes are followed by a NUL not counted
  int32_t length = 0;         // number of bytes at data
  bool owned = false;         // data was allocated here and is freed with the value

  /// SQL NULL.
  ORVSQLBind() = default;
  /// Kind 'I', the decimal text.
  ORVSQLBind(int32_t v);
  /// Kind 'T', the decimal text (the database converts by column affinity).
  ORVSQLBind(long v);
  /// Kind 'T', the decimal text.
  ORVSQLBind(long long v);
  /// Kind 'T', the decimal text.
  ORVSQLBind(unsigned long v);
  /// Kind 'T', the decimal text.
  ORVSQLBind(unsigned long long v);
  /// Kind 'T', fixed notation with exactly four decimals and a "." point.
  ORVSQLBind(double v);
  /// Kind 'T' borrowing the caller's text, which must outlive the statement; null is NULL.
  ORVSQLBind(const char *text);
  /// Kind 'T', a copy of the text.
  ORVSQLBind(const ORVString& text);
  /// Kind 'B': a copy of the bytes plus a NUL when `copy` is set, else the caller's pointer.
  ORVSQLBind(const void *bytes, int32_t length, bool copy);
  /// Kind 'B', a copy of all the bytes of `bytes` (which may hold NUL bytes).
  static ORVSQLBind blob(const ORVString& bytes);

  /// Copies the members; owned bytes are duplicated.
  ORVSQLBind(const ORVSQLBind& other);
  /// Takes the other's members and leaves it a NULL without data.
  ORVSQLBind(ORVSQLBind&& other) noexcept;
  /// Frees the own bytes, then copies as the copy constructor does.
  ORVSQLBind& operator=(const ORVSQLBind& other);
  /// Frees the own bytes, then moves as the move constructor does.
  ORVSQLBind& operator=(ORVSQLBind&& other) noexcept;
  /// Frees owned bytes.
  ~ORVSQLBind();

private:
  void setOwnedCopy(char kind, const void *bytes, int32_t length);
  void release();
};

/// The values of one statement in order of addition; owns its copies.
class ORVSQLBinds {
  struct Node {
    ORVSQLBind value;
    Node *next = nullptr;
  };

public:
  int32_t count = 0; // number of values

  /// Walks the values from the first added.
  class const_iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = ORVSQLBind;
    using difference_type = std::ptrdiff_t;
    using pointer = const ORVSQLBind *;
    using reference = const ORVSQLBind&;
    const_iterator() = default;
    reference operator*() const { return m_node->value; }
    pointer operator->() const { return &m_node->value; }
    const_iterator& operator++() {
      m_node = m_node->next;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator before = *this;
      m_node = m_node->next;
      return before;
    }
    bool operator==(const const_iterator&) const = default;

  private:
    friend class ORVSQLBinds;
    explicit const_iterator(const Node *node) : m_node(node) {}
    const Node *m_node = nullptr;
  };

  /// An empty list.
  ORVSQLBinds() = default;
  /// A list holding a copy of one value.
  ORVSQLBinds(const ORVSQLBind& value);
  /// A list of copies of the other's values.
  ORVSQLBinds(const ORVSQLBinds& other);
  /// Takes the other's values, leaving it empty.
  ORVSQLBinds(ORVSQLBinds&& other) noexcept;
  /// Replaces the values by copies of the other's.
  ORVSQLBinds& operator=(const ORVSQLBinds& other);
  /// Replaces the values by the other's, leaving it empty.
  ORVSQLBinds& operator=(ORVSQLBinds&& other) noexcept;
  /// Frees every value.
  ~ORVSQLBinds();

  /// Appends a copy of the value; returns the list so that calls chain.
  ORVSQLBinds& add(const ORVSQLBind& value);
  /// Appends the value, taking over its bytes; returns the list.
  ORVSQLBinds& add(ORVSQLBind&& value);
  /// Frees every value; the list is empty and reusable.
  void clear();

  /// The first value.
  const_iterator begin() const { return const_iterator(m_head); }
  /// Past the last value.
  const_iterator end() const { return const_iterator(); }

private:
  void append(Node *node);
  Node *m_head = nullptr;
  Node *m_tail = nullptr;
};
