#pragma once
// The width table of a list's columns and its stored text form.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

/// Column widths keyed by the hash of a column's title (ORVTextHash). The table only
/// grows: entries are added or overwritten, never removed, so widths of columns that a
/// list no longer shows survive a save. Its text form is "key:width" pairs in ascending
/// key order, the key in lower-case hexadecimal, separated by commas.
class ORVColumnWidths {
public:
  /// The key of a column definition: the hash of its title as the definition holds it.
  static uint64_t definitionKey(std::string_view title);
  /// The key of a header item: the hash of its label, a TAB and its tooltip.
  static uint64_t headerKey(std::string_view label, std::string_view tooltip);

  /// Stores a width under a key (inserted or overwritten).
  void set(uint64_t key, int width) { entries[key] = width; }
  /// True and the width when the key is known; false (width untouched) otherwise.
  bool find(uint64_t key, int& width) const;
  /// Number of entries.
  size_t size() const { return entries.size(); }

  /// The stored text form; empty for an empty table.
  std::string format() const;
  /// Reads a stored text into the table. The text is checked whole first: when every
  /// piece is "hex:decimal" it is applied (unknown keys included) and true is returned;
  /// a malformed text changes nothing and returns false. The empty text is well formed.
  bool parse(std::string_view text);

private:
  std::map<uint64_t, int> entries; // key -> width in pixels, ascending keys
};
