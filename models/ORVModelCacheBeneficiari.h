#pragma once
// The partner record over cache_beneficiari: every column held as loaded and as the
// document now has it, so that a save writes back only what the document changed.

#include "core/ORVString.h"

#include <cstdint>
#include <map>

class ORVSQLRecordset;

/// One stored partner, or one about to be stored. Callers read and write the values directly;
/// the operations report failures by result code and errorText and never throw.
class ORVModelCacheBeneficiari {
public:
  /// A text column: the value read from the row, then the value the document has now.
  struct Text {
    ORVString loaded;
    ORVString current;
  };
  /// A delegate id column (0 means none): loaded, then current.
  struct Id {
    int32_t loaded = 0;
    int32_t current = 0;
  };

  int32_t id = 0;  // the row id; 0 while the record stands for no stored row
  Text den;        // partner name, unique, compared byte for byte
  Text tip;        // partner kind: empty, "B2B", "B2G" or "B2C"
  Text trez;       // "1" when the partner works with the State Treasury
  Text atrf;       // fiscal attribute before the fiscal code: empty or "RO"
  Text sediu;      // registered address
  Text localitate; // locality
  Text judet;      // county
  Text tara;       // country
  Text plucru;     // work point
  Text cui;        // fiscal code
  Text regcom;     // trade-register number
  Text cont;       // bank account; kNoSave in the current value keeps the stored one
  Text banca;      // bank; kNoSave in the current value keeps the stored one
  Text email;
  Text email_cc;
  Text phone;
  Id id_delegat_facturi;  // usual delegate on invoices
  Id id_delegat_proforme; // usual delegate on proformas
  Id id_delegat_avize;    // usual delegate on delivery notes
  ORVString errorText;    // the last failure's text, or the not-found text of the last load

  /// The current value of `cont` or `banca` of a document that does not carry it.
  static constexpr const char *kNoSave = "{{{###NOSAVE###}}}";

  /// An empty record: id 0, every text empty, every delegate id 0.
  ORVModelCacheBeneficiari() = default;
  /// Nothing beyond the members to free.
  ~ORVModelCacheBeneficiari() = default;

  /// Loads the row with that id into the loaded and current values. 0 found; 1 database
  /// error; 2 no such row (the record then has id 0 and empty current values).
  int loadById(int32_t rowId);
  /// Loads the row with exactly that name into the loaded values, and into the current ones
  /// unless `keepCurrent`. 0 found; 1 database error; 3 no such row (loaded values emptied).
  int loadByName(const ORVString& name, bool keepCurrent);
  /// Loads the first row with that fiscal code, as loadById() does; true when one was loaded.
  bool loadByCif(const ORVString& cif);
  /// Empties `hints`, then maps the name of every stored partner, upper-cased, to the name as
  /// stored (a key already present keeps its first name; a row without a name gives the empty
  /// text). 0 on success; 1 on a database failure, with errorText saying why and `hints` empty.
  int getHints(std::map<ORVString, ORVString>& hints);
  /// Trims the current texts and writes the changed columns: an update of row `id`, or an
  /// insert when id is 0 (id then becomes the new row's). A blank name writes nothing.
  /// 0 on success; 1 on a database error, with errorText saying why and nothing written.
  int save();
  /// save() on the row that has the current name (trimmed), or a new row when none has it.
  int saveByName();

private:
  void resetCurrent();
  void clearLoaded();
  int loadWhere(const char *condition, const ORVString& value, const char *lead, bool keepCurrent);
  void readRow(const ORVSQLRecordset& rs);
  void loadedToCurrent();
  void trimCurrent();
};
