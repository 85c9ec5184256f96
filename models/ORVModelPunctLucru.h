#pragma once
// Work points of the partners: the table, whose rows go with their partner, and the row
// type that the partner nomenclature edits and the document editors offer as hints.

#include "core/ORVString.h"

#include <map>
#include <vector>

/// One work point of a partner (table nom_puncte_lucru) and the operations on the table.
/// Every operation throws ORVException_old (the database's text, the operation as location).
class ORVModelPunctLucru {
public:
  int id = 0;          // 0 while the work point is not stored
  ORVString ins_time;  // creation time as the database wrote it
  ORVString mod_time;  // last change time as the database wrote it
  int id_partener = 0; // the partner's id in cache_beneficiari
  ORVString den;       // the work point's name, stored as given

  /// Creates the table and its index on g_database; throws ORVException_old on failure.
  static void createTable();
  /// The work points of partner `idPartener` (of every partner for 0), by lower-cased name.
  static std::vector<ORVModelPunctLucru> loadAll(int idPartener);
  /// Completion hints for the names of partner `idPartener` (every partner for 0): the name
  /// without diacritics, upper-cased, mapped to the first stored name that folds to it.
  static std::map<ORVString, ORVString> getHints(int idPartener);
  /// Inserts the work point when id is 0 (and sets id), else updates its row. A name that the
  /// partner already has (letter case aside), an unknown partner or a row no longer stored
  /// throws and writes nothing; id stays as it was.
  void save();
  /// Deletes work point `id`.
  static void remove(int id);
};
