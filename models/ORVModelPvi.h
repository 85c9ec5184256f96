#pragma once
// The warranty report for a replaced product (P.V.I.), table pvi: a plain
// record over hand-written statements, numbered by its insert trigger from the counter
// row of type "pvi" in table secvente.

#include "core/ORVString.h"
#include "models/ORVModelRaport.h"

#include <cstdint>
#include <vector>

/// One P.V.I. report; every database failure is thrown as ORVException_old.
class ORVModelPvi {
public:
  /// One row of the report list: the id and the texts of its five columns.
  using ListRow = ORVModelRaport::ListRow;

  int32_t id = 0; // 0 = not stored yet
  int32_t an = 0; // year of the report; save() takes it from `data`
  ORVString serie;
  int32_t nr = 0; // given by the insert trigger, kept by an update
  ORVString data; // "YYYY-MM-DD"
  ORVString benef_denumire;
  ORVString reprez_nume;
  ORVString reprez_telefon;
  ORVString reprez_email;
  ORVString prod1_denumire; // the replaced product
  ORVString prod1_serie;
  ORVString prod2_denumire; // the replacing product
  ORVString prod2_serie;
  ORVString motiv;
  ORVString observatii;

  /// Creates table pvi, then its numbering trigger, on g_database.
  static void createTable();
  /// The rows of the report list, in the order the database returns them.
  static std::vector<ListRow> listRows();
  /// Appends the report rows to `list` (not cleared first; icon 0) and sets `count`, without
  /// notification, to their number. `List` is a list view interface with a Row type, `Count`
  /// a string value with setSilent.
  template<class List, class Count> static void loadList(List& list, Count& count) {
    ORVModelRaport::fillList(listRows(), list, count);
  }
  /// The report with that id, or an empty record (id 0) when there is none.
  static ORVModelPvi load(int32_t id);
  /// Inserts (id 0, the trigger numbers it) or updates the report; returns its id. The
  /// object's own id is not changed by an insert.
  int32_t save() const;
  /// Deletes the report with that id.
  static void remove(int32_t id);
};
