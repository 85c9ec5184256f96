#pragma once
// Word-prefix search over a list of texts, and the searchable form of a text.

#include "core/ORVString.h"

#include <memory>
#include <vector>

/// Finds the texts whose words begin with every typed word, in any order, without
/// regard to case or diacritics: "cl nap" finds "Cluj-Napoca". Each word of a text
/// serves at most one query word, assigned first-fit in the text's word order.
class ORVSearchIndex {
public:
  /// An empty index.
  ORVSearchIndex();
  ~ORVSearchIndex();
  ORVSearchIndex(ORVSearchIndex&&) noexcept;
  ORVSearchIndex& operator=(ORVSearchIndex&&) noexcept;
  ORVSearchIndex(const ORVSearchIndex&) = delete;
  ORVSearchIndex& operator=(const ORVSearchIndex&) = delete;

  /// Replaces every entry by one entry per text, in the given order (row = position).
  void setItems(const std::vector<ORVString>& texts);
  /// Removes every entry.
  void clear();
  /// The texts of the entries that match, in entry order; at most `limit` (0 or less: all).
  std::vector<ORVString> findTexts(const ORVString& query, int limit) const;
  /// The row numbers of the entries that match, in entry order; at most `limit` (0 or less: all).
  std::vector<int> findRows(const ORVString& query, int limit) const;

  /// The searchable form: ASCII, lower case, without '.', '"', '(' and ')', with '-', '&',
  /// '/' and ',' as words of their own, single spaces between words.
  static ORVString normalize(const ORVString& text);

private:
  struct Priv;
  std::unique_ptr<Priv> m_priv;
};
