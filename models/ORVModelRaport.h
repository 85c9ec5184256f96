#pragma once
// What the warranty-report tables share: a record of id, year, series and number followed by
// text columns, kept over fixed statements. Each report model gives its statements and the
// list of its text members; the statements and failure locations stay the model's own.

#include "core/ORVString.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>
#include <vector>

/// The statements of one report table and the class name its failures are located by.
struct ORVModelRaport {
  /// One row of the report list: the id and the texts of its five columns.
  struct ListRow {
    int32_t id = 0;                 // the report's id
    std::vector<ORVString> columns; // nr, date (day-month-year), buyer, product, serial
  };

  const char *table;      // the table name, as getLastRowID wants it
  const char *owner;      // the model's class name, the prefix of every failure location
  const char *createSql;  // CREATE TABLE
  const char *triggerSql; // the numbering trigger, created after the table
  const char *listSql;    // id, nr, data and three more text columns
  const char *loadSql;    // id, an, serie, nr and the text columns, by id
  const char *updateSql;  // an, serie, nr, the text columns, then id
  const char *insertSql;  // an, serie, nr and the text columns
  const char *removeSql;  // by id

  /// Creates the table, then its numbering trigger, on g_database.
  void createTable() const;
  /// The rows of the report list, in the order the database returns them.
  std::vector<ListRow> listRows() const;
  /// Reads report `rowId` into the head fields and `texts` (in the order of the load
  /// statement, the date first); leaves them all untouched when there is no such report.
  void load(int32_t rowId, int32_t& id, int32_t& an, ORVString& serie, int32_t& nr,
            std::span<ORVString *const> texts) const;
  /// Inserts (id 0: the trigger numbers it, 0 is bound for nr) or updates the report and
  /// returns its id. The year written is the one of the date, `texts` front.
  int32_t save(int32_t id, int32_t nr, const ORVString& serie, std::span<const ORVString *const> texts) const;
  /// Deletes the report with that id.
  void remove(int32_t rowId) const;

  /// Appends `rows` to `list` (not cleared first; icon 0) and sets `count`, without
  /// notification, to their number. `List` is a list view interface with a Row type,
  /// `Count` a string value with setSilent.
  template<class List, class Count> static void fillList(std::vector<ListRow> rows, List& list, Count& count) {
    for(ListRow& r : rows) {
      typename List::Row row;
      row.id = r.id;
      row.icon = 0;
      row.columns = std::move(r.columns);
      list.append(row);
    }
    count.setSilent(ORVString::number(static_cast<int32_t>(rows.size())));
  }

  /// The addresses of `members` of `model`, for load.
  template<class Model, std::size_t N>
  static std::array<ORVString *, N> members(Model& model, ORVString Model::*const (&fields)[N]) {
    std::array<ORVString *, N> out;
    for(std::size_t i = 0; i < N; ++i)
      out[i] = &(model.*fields[i]);
    return out;
  }
  /// The addresses of `members` of `model`, for save.
  template<class Model, std::size_t N>
  static std::array<const ORVString *, N> members(const Model& model, ORVString Model::*const (&fields)[N]) {
    std::array<const ORVString *, N> out;
    for(std::size_t i = 0; i < N; ++i)
      out[i] = &(model.*fields[i]);
    return out;
  }
};
