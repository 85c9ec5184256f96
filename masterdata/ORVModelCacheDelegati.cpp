// The delegate record over cache_delegati on the program's database. Like the partner
// record it keeps each column as loaded and as edited and writes only the changed ones.
// A save by name first reads the row that has the name, so that a delegate picked and then
// renamed on the form is compared with the row it will really change, not the one picked.
#include "masterdata/ORVModelCacheDelegati.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLBuilder.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVNameHints.h"

#include <memory>

namespace {

using Record = ORVModelCacheDelegati;

constexpr const char *kTable = "cache_delegati";
#define ORV_DELEG_SELECT                                                                                               \
  "SELECT id,nume,ci_seria,ci_nr,ci_pol,mij_trans,mij_trans_nr,email,email_cc,phone FROM cache_delegati "

struct TextColumn {
  const char *name;
  Record::Text Record::*member;
};

// The texts in the order of the SELECT list (from position 1) and of a save.
const TextColumn kColumns[] = {
    {"nume", &Record::nume},     {"ci_seria", &Record::ci_seria},   {"ci_nr", &Record::ci_nr},
    {"ci_pol", &Record::ci_pol}, {"mij_trans", &Record::mij_trans}, {"mij_trans_nr", &Record::mij_trans_nr},
    {"email", &Record::email},   {"email_cc", &Record::email_cc},   {"phone", &Record::phone},
};

// "Nu există niciun delegat cu ID-ul "7"." and its sibling.
ORVString notFound(const char *lead, const ORVString& value) {
  return ORVString(lead) + "\"" + value + "\".";
}

} // namespace

void ORVModelCacheDelegati::clear() {
  id = 0;
  for(const TextColumn& c : kColumns) {
    (this->*c.member).loaded.clear();
    (this->*c.member).current.clear();
  }
}

void ORVModelCacheDelegati::readRow(const ORVSQLRecordset& rs) {
  rs.getInt(0, id);
  int column = 1;
  for(const TextColumn& c : kColumns) {
    ORVString& value = (this->*c.member).loaded;
    value.clear(); // a NULL cell reads as empty
    rs.getString(column++, value);
  }
}

void ORVModelCacheDelegati::loadedToCurrent() {
  for(const TextColumn& c : kColumns)
    (this->*c.member).current = (this->*c.member).loaded;
}

// The row that `sql` selects (with `binds`) into the loaded and current values; when there
// is none, the record stays empty, errorText is `notFoundText` and the answer `notFoundCode`.
int ORVModelCacheDelegati::loadRow(const char *zWhere, const ORVString& sql, const ORVSQLBinds& binds,
                                   const ORVString& notFoundText, int notFoundCode) {
  clear();
  try {
    ORVSQLRecordset rs(openDatabase(zWhere));
    rs.exec(sql, binds);
    if(!rs.next()) {
      errorText = notFoundText;
      return notFoundCode;
    }
    readRow(rs);
    loadedToCurrent();
    return 0;
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return 1;
  }
}

int ORVModelCacheDelegati::loadById(int32_t rowId) {
  return loadRow("ORVModelCacheDelegati::loadById()", ORVString::formatted(ORV_DELEG_SELECT "WHERE id=%d", rowId),
                 ORVSQLBinds(), notFound("Nu există niciun delegat cu ID-ul ", ORVString::number(rowId)), 2);
}

int ORVModelCacheDelegati::loadByName(const ORVString& name) {
  return loadRow("ORVModelCacheDelegati::loadByName()", ORV_DELEG_SELECT "WHERE nume=?", ORVSQLBinds(ORVSQLBind(name)),
                 notFound("Nu există niciun delegat cu numele ", name), 3);
}

int ORVModelCacheDelegati::getHints(std::map<ORVString, ORVString>& hints) {
  hints.clear();
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheDelegati::getHints()"));
    rs.execf("SELECT nume FROM cache_delegati");
    addNameHints(rs, hints);
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    hints.clear();
    return 1;
  }
  return 0;
}

int ORVModelCacheDelegati::save() {
  for(const TextColumn& c : kColumns)
    (this->*c.member).current.trim();
  errorText.clear();
  if(nume.current.length() == 0) return 0;
  try {
    ORVSQLDatabase& db = openDatabase("ORVModelCacheDelegati::save()");
    std::unique_ptr<ORVSQLBuilder> builder;
    if(id != 0) {
      builder = std::make_unique<ORVSQLUpdateBuilder>(kTable);
      builder->setWhere("id=%d", id);
    }
    else {
      builder = std::make_unique<ORVSQLInsertBuilder>(kTable);
      builder->addRaw("ins_time", "CURRENT_TIMESTAMP");
    }
    builder->addRaw("mod_time", "CURRENT_TIMESTAMP");
    ORVSQLBinds binds;
    for(const TextColumn& c : kColumns) {
      const Text& value = this->*c.member;
      if(value.current == value.loaded) continue;
      builder->addRaw(c.name, "?");
      binds.add(ORVSQLBind(value.current));
    }
    const int changed = db.execWithBinds(builder->build(), binds);
    if(id == 0)
      id = db.getLastRowID(kTable);
    else if(changed == 0)
      throw ORVException_old(ORVString::formatted("Delegatul cu ID-ul \"%d\" nu mai există în baza de date; "
                                                  "modificarea nu a fost făcută.",
                                                  id),
                             "ORVModelCacheDelegati::save()");
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return 1;
  }
  return 0;
}

int ORVModelCacheDelegati::saveByName() {
  for(const TextColumn& c : kColumns)
    (this->*c.member).current.trim();
  errorText.clear();
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheDelegati::saveByName()"));
    rs.exec(ORV_DELEG_SELECT "WHERE nume=?", ORVSQLBinds(ORVSQLBind(nume.current)));
    if(rs.next())
      readRow(rs);
    else {
      id = 0; // a new delegate: every non-empty value is written
      for(const TextColumn& c : kColumns)
        (this->*c.member).loaded.clear();
    }
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return 1;
  }
  return save();
}
