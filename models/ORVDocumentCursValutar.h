#pragma once
// The central bank's daily rates document (DataSet/Header/Body/Cube/Rate) read into rates by
// date and currency. Kept apart from the rate store so that it reads without a toolkit and
// can be tested and fuzzed on its own.

#include "core/ORVString.h"

#include <map>

/// Reading of one rates document (static).
class ORVDocumentCursValutar {
public:
  /// One currency's rate on one date, as the bank's document writes it.
  struct Rate {
    ORVString multiplier; // units of the currency the value is for; empty when absent
    ORVString value;      // RON for `multiplier` units
  };
  using RateMap = std::map<int, std::map<ORVString, Rate>>; // yyyymmdd → currency → rate

  /// Parses `text` into `out` and its publishing date (yyyymmdd); false with `errorText` set
  /// when the text is not a rate document. `source` is the address the failure text names.
  static bool parse(const ORVString& text, RateMap& out, int& date, ORVString& errorText, const ORVString& source);
  /// "YYYY-MM-DD" as the integer yyyymmdd (the dashes at positions 5 and 8 taken out); 0 for
  /// a text that is no number or does not fit.
  static int dateNumber(const char *zText);

private:
  ORVDocumentCursValutar() = delete;
};
