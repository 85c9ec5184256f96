#pragma once
// The delegate record over cache_delegati: every column held as loaded and as the document
// now has it, so that a save writes back only what the document changed.

#include "core/ORVString.h"

#include <cstdint>
#include <map>

class ORVSQLBinds;
class ORVSQLRecordset;

/// One stored delegate (the person who takes the goods), or one about to be stored. Callers
/// read and write the values directly; failures come back as result code and errorText.
class ORVModelCacheDelegati {
public:
  /// A text column: the value read from the row, then the value the document has now.
  struct Text {
    ORVString loaded;
    ORVString current;
  };

  int32_t id = 0;    // the row id; 0 for no stored row
  Text nume;         // name, unique, compared byte for byte
  Text ci_seria;     // identity-card series
  Text ci_nr;        // identity-card number
  Text ci_pol;       // issuing authority of the card
  Text mij_trans;    // means of transport
  Text mij_trans_nr; // vehicle registration number
  Text email;
  Text email_cc;
  Text phone;
  ORVString errorText; // the last failure's text, or the not-found text of the last load

  /// An empty record: id 0, every text empty.
  ORVModelCacheDelegati() = default;
  /// Nothing beyond the members to free.
  ~ORVModelCacheDelegati() = default;

  /// Loads the row with that id into the loaded and current values. 0 found; 1 database
  /// error; 2 no such row (the record is then empty).
  int loadById(int32_t rowId);
  /// Loads the row with exactly that name. 0 found; 1 database error; 3 no such row.
  int loadByName(const ORVString& name);
  /// Empties `hints`, then maps every stored name, upper-cased, to the name as stored (the
  /// first name of a key stays). 0 on success; 1 on a database failure, `hints` empty.
  int getHints(std::map<ORVString, ORVString>& hints);
  /// Trims the current texts and writes the changed columns: an update of row `id`, or an
  /// insert when id is 0 (id then becomes the new row's). A blank name writes nothing.
  /// 0 on success; 1 on a database error, with errorText saying why and nothing written.
  int save();
  /// save() against the row that has the current name (trimmed), whose values become the
  /// loaded ones first, or a new row with every non-empty value when no row has the name.
  int saveByName();

private:
  int loadRow(const char *zWhere, const ORVString& sql, const ORVSQLBinds& binds, const ORVString& notFoundText,
              int notFoundCode);
  void clear();
  void readRow(const ORVSQLRecordset& rs);
  void loadedToCurrent();
};
