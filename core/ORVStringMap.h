#pragma once
// ORVStringMap: handle on an ordered map from text to text (label translations, the values
// of a settings context, the pairs of a query text), one value per key.

#include "core/ORVString.h"

#include <memory>

class ORVStringMap {
  struct Impl;

public:
  /// One key and its value, copied out of the map.
  struct Pair {
    ORVString key;
    ORVString value;
  };

  /// Position in a map, in key order; dereferencing gives a copy of the pair.
  class iterator {
  public:
    /// A copy of the other position.
    iterator(const iterator& other);
    /// Takes the other's position.
    iterator(iterator&& other) noexcept;
    /// Frees the heap cell.
    ~iterator();
    /// Copies the other position.
    iterator& operator=(const iterator& other);
    /// Takes the other's position.
    iterator& operator=(iterator&& other) noexcept;
    /// A copy of the key and value at this position.
    Pair operator*() const;
    /// Moves to the next key.
    iterator& operator++();
    /// Same position.
    bool operator==(const iterator& o) const;
    /// Different position.
    bool operator!=(const iterator& o) const { return !(*this == o); }

  private:
    friend class ORVStringMap;
    struct Position;
    explicit iterator(std::unique_ptr<Position> pos);
    std::unique_ptr<Position> m_pos; // the one heap cell with the current position
  };

  /// An empty map.
  ORVStringMap();
  /// The pairs of a query text such as a=1&b=x%20y (the first value of a repeated key wins).
  explicit ORVStringMap(const ORVString& query);
  /// A copy of every key and value of the other.
  ORVStringMap(const ORVStringMap& other);
  /// Takes the other's pairs; the other is left empty.
  ORVStringMap(ORVStringMap&& other) noexcept;
  /// Destroys every key and value.
  ~ORVStringMap();
  /// Replaces the pairs by copies of the other's.
  ORVStringMap& operator=(const ORVStringMap& other);
  /// Takes the other's pairs; the other is left empty.
  ORVStringMap& operator=(ORVStringMap&& other) noexcept;

  /// Adds the pair only when the key is not present; an existing value is kept.
  void insert(const ORVString& key, const ORVString& value);
  /// True when the key is present.
  bool contains(const ORVString& key) const;
  /// A copy of the key's value, or of def when the key is not present.
  ORVString value(const ORVString& key, const ORVString& def = ORVString()) const;
  /// The number of keys.
  int count() const;
  /// True when there is no key.
  bool isEmpty() const { return count() == 0; }
  /// Removes every pair.
  void clear();
  /// Iterator on the first key.
  iterator begin() const;
  /// Iterator past the last key.
  iterator end() const;

private:
  Impl *m_impl; // null only after a move, and then read as empty
};
