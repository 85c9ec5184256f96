#pragma once
// The name hints of the auto-complete fields: every stored name under its upper-cased key,
// the first name of a key kept, so that names differing only in case offer one entry.

#include "core/ORVString.h"

#include <map>

class ORVSQLRecordset;

/// How a name becomes its hint key.
enum class ORVNameKey {
  Upper,     // upper-cased
  UpperAscii // upper-cased with the diacritics removed
};

/// Adds the text of column 0 of every remaining row of `rs` (an executed query) to `hints`
/// under its key; a NULL name counts as empty and a key already present keeps its name.
void addNameHints(ORVSQLRecordset& rs, std::map<ORVString, ORVString>& hints, ORVNameKey key = ORVNameKey::Upper);
