#pragma once
// Text settings of the warranty reports, table setari, grouped by a context word ("pv").
// A snapshot keeps the values as loaded, so that save() writes only what changed.

#include "core/ORVString.h"
#include "core/ORVStringMap.h"

#include <cstdint>

/// The settings of one context; every database failure is thrown as ORVException_old.
class ORVModelSetare {
public:
  ORVString ctx;       // the context
  ORVStringMap values; // key to text: the current values
  ORVStringMap loaded; // the values as loaded

  /// Creates table setari on g_database.
  static void createTable();
  /// Every stored pair of `context`, in both maps.
  static ORVModelSetare load(const ORVString& context);
  /// The value, or `def` when the key is absent.
  ORVString getString(const ORVString& key, const ORVString& def) const;
  /// `def` when absent or empty; otherwise true unless the text begins with "0".
  bool getBool(const ORVString& key, bool def) const;
  /// `def` when absent or empty; otherwise the text as a decimal integer.
  int32_t getInt(const ORVString& key, int32_t def) const;
  /// Stores the text under the key, replacing an earlier value.
  void setString(const ORVString& key, const ORVString& value);
  /// Stores "1" or "0".
  void setBool(const ORVString& key, bool value);
  /// Stores the decimal text.
  void setInt(const ORVString& key, int32_t value);
  /// Writes, in one statement, every trimmed pair whose value differs from the loaded one;
  /// runs nothing when none does. `loaded` is not updated.
  void save() const;
};
