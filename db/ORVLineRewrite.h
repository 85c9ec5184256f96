#pragma once
// Rewrites of the stored document lines (`produse`: lines joined by LF, fields by TAB)
// that the schema upgrade applies when the line layout changed between versions.

#include <string>
#include <string_view>

class ORVSQLDatabase;

/// The four layout changes of the stored document lines, by the upgrade step that made them.
enum class ORVLineTransform {
  AddVatRate, // step 4: the invoice's VAT rate becomes field 6 (8 fields -> 9)
  AddSku,     // step 17: an empty product code becomes field 1 (n -> n + 1)
  AddCpvNc,   // step 21: the line number goes, empty CPV and NC codes come (n -> n + 1)
  AddNc,      // step 22: the line number goes, an empty NC code comes (n -> n)
};

namespace ORVLineRewrite {

/// One stored line rewritten; `vatRate` is the rate text that AddVatRate inserts ("19%").
std::string line(std::string_view text, ORVLineTransform transform, std::string_view vatRate = {});

/// Every line of a stored lines text rewritten, joined by LF with none after the last.
/// Empty lines are dropped; the lines after them are kept. Nothing is trimmed.
std::string lines(std::string_view text, ORVLineTransform transform, std::string_view vatRate = {});

/// Rewrites the `produse` text of every row of a document table (facturi, proforme or avize;
/// AddVatRate only facturi, with each invoice's first VAT rate) on `db`. Every row is written
/// back, with its text as a bind; a failing statement throws ORVException_old.
void table(ORVSQLDatabase& db, const char *table, ORVLineTransform transform);

} // namespace ORVLineRewrite
