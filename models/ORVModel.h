#pragma once
// The plain base of every table model: the last error text, and the steps that every
// generated ORVModel<Name>Base shares (table creation, index upkeep, listing, loading
// and saving one row) driven by the table's fixed statements in an ORVModelTable.

#include "core/ORVString.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class ORVSQLBinds;
class ORVSQLRecordset;

struct ORVModelTable;

/// The row statements of one table as texts, made once (their UTF-8 check included)
/// rather than at every load and save.
struct ORVModelTexts {
  /// Builds the texts from the table's statements.
  explicit ORVModelTexts(const ORVModelTable& table);
  ORVString selectById; // the row selection + " WHERE id = ?"
  ORVString insert;     // the INSERT text
  ORVString update;     // the UPDATE text
};

/// The fixed statements of one table, as a generated class holds them.
struct ORVModelTable {
  const char *name;                // table name
  const char *create;              // CREATE TABLE text
  const char *select;              // "SELECT <every column> FROM <table>"
  const char *insert;              // INSERT text, "?" or CURRENT_TIMESTAMP per written column
  const char *update;              // UPDATE text ending in " WHERE id = ?"
  const char *const *indexes;      // CREATE INDEX texts, in order
  int indexCount;                  //
  const char *const *orders;       // the ORDER BY clauses that list() accepts
  int orderCount;                  //
  const ORVModelTexts& (*texts)(); // the texts above made once, on first use
};

/// Base of the table models: holds the text of the last failed load or save.
class ORVModel {
public:
  /// The most ids that one list statement binds (the network engine takes 255 values a statement).
  static constexpr size_t kListChunk = 255;

  ORVString errorText; // the last failure's text; neither clear() nor a success empties it

  /// Appends an int as kind 'I'.
  static void bindInt(ORVSQLBinds& binds, int value);
  /// Appends a 64-bit integer as kind 'T' with its decimal text.
  static void bindInt64(ORVSQLBinds& binds, int64_t value);
  /// Appends a double as kind 'T' with exactly four decimals.
  static void bindDouble(ORVSQLBinds& binds, double value);
  /// Appends a text as kind 'T', borrowing its bytes: `value` must outlive the statement.
  static void bindText(ORVSQLBinds& binds, const ORVString& value);
  /// Appends raw bytes as kind 'B'.
  static void bindBlob(ORVSQLBinds& binds, const ORVString& bytes);

protected:
  /// Runs the CREATE TABLE text, then the index texts; throws ORVException_old.
  static void createTableOf(const ORVModelTable& table);
  /// Runs the index texts in order; throws ORVException_old.
  static void createIndexesOf(const ORVModelTable& table);
  /// Drops every index that is neither unique nor a constraint's; throws ORVException_old.
  static void dropIndexesOf(const ORVModelTable& table);
  /// Lists the rows of `ids` (each once, however often it is given) with `select`, a
  /// "SELECT id, … FROM <table>" of the table's own, ordered by one of the table's fixed
  /// clauses, and calls `each` at every row, in that order. The ids go as binds, at most
  /// kListChunk a statement, and only one statement's rows are in memory at a time.
  /// Throws ORVException_old for an unknown order text or a failure.
  static void listOf(const ORVModelTable& table, const char *select, const std::vector<int>& ids,
                     const ORVString& order, const std::function<void(const ORVSQLRecordset&)>& each);
  /// listOf() into a vector of `Row`, each filled by `read(rs, row)`.
  template<typename Row, typename Read>
  static std::vector<Row> listRowsOf(const ORVModelTable& table, const char *select, const std::vector<int>& ids,
                                     const ORVString& order, Read read) {
    std::vector<Row> rows;
    rows.reserve(ids.size()); // address space only: the pages are touched as rows come
    listOf(table, select, ids, order, [&](const ORVSQLRecordset& rs) { read(rs, rows.emplace_back()); });
    return rows;
  }
  /// listOf() handing `each` one `Row` at a time, filled by `read(rs, row)`: the rows are
  /// never all in memory.
  template<typename Row, typename Read>
  static void eachRowOf(const ORVModelTable& table, const char *select, const std::vector<int>& ids,
                        const ORVString& order, Read read, const std::function<void(const Row&)>& each) {
    Row row;
    listOf(table, select, ids, order, [&](const ORVSQLRecordset& rs) {
      row = Row();
      read(rs, row);
      each(row);
    });
  }
  /// Runs the row selection of row `rowId` into `rs`; throws ORVException_old on failure.
  static void selectOf(const ORVModelTable& table, int rowId, ORVSQLRecordset& rs);
  /// The text that load() leaves when no row has the id.
  static ORVString notFoundText(const ORVModelTable& table, int rowId);
  /// Inserts (rowId 0, then set to the new id) or updates row `rowId` with `binds`
  /// (the id is appended for the update). False with errorText set when the update
  /// changed no row; throws ORVException_old on a database failure.
  bool storeOf(const ORVModelTable& table, int& rowId, ORVSQLBinds& binds);
};
