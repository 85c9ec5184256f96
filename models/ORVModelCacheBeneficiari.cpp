// The partner record over cache_beneficiari on the program's database. Each column is kept
// as loaded and as edited so that a document's save writes only the columns it changed and
// leaves alone what another user or the nomenclature changed meanwhile. Values always go as
// binds; the one formatted value is the integer row id.
#include "models/ORVModelCacheBeneficiari.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLBuilder.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVNameHints.h"

#include <memory>

namespace {

using Record = ORVModelCacheBeneficiari;

constexpr const char *kTable = "cache_beneficiari";
#define ORV_BENEF_SELECT                                                                                               \
  "SELECT id,den,tip,trez,sediu,localitate,judet,tara,plucru,atrf,cui,regcom,cont,banca,email,email_cc,phone,"         \
  "id_delegat_facturi,id_delegat_proforme,id_delegat_avize FROM cache_beneficiari "

struct TextColumn {
  const char *name;
  Record::Text Record::*member;
};

struct IdColumn {
  const char *name;
  Record::Id Record::*member;
};

// The texts in the order of the SELECT list, from position 1.
const TextColumn kSelected[] = {
    {"den", &Record::den},
    {"tip", &Record::tip},
    {"trez", &Record::trez},
    {"sediu", &Record::sediu},
    {"localitate", &Record::localitate},
    {"judet", &Record::judet},
    {"tara", &Record::tara},
    {"plucru", &Record::plucru},
    {"atrf", &Record::atrf},
    {"cui", &Record::cui},
    {"regcom", &Record::regcom},
    {"cont", &Record::cont},
    {"banca", &Record::banca},
    {"email", &Record::email},
    {"email_cc", &Record::email_cc},
    {"phone", &Record::phone},
};

// How a save treats a changed text column.
enum class Write {
  Changed,  // whenever it changed
  SetOnly,  // the Treasury flag: set by a save ("1"), never cleared by one
  Keepable, // account and bank: kNoSave from a document without them keeps the stored value
};

struct WrittenColumn {
  const char *name;
  Record::Text Record::*member;
  Write rule;
};

// The texts in the order a save writes them.
const WrittenColumn kWritten[] = {
    {"den", &Record::den, Write::Changed},           {"tip", &Record::tip, Write::Changed},
    {"trez", &Record::trez, Write::SetOnly},         {"atrf", &Record::atrf, Write::Changed},
    {"sediu", &Record::sediu, Write::Changed},       {"localitate", &Record::localitate, Write::Changed},
    {"judet", &Record::judet, Write::Changed},       {"tara", &Record::tara, Write::Changed},
    {"plucru", &Record::plucru, Write::Changed},     {"cui", &Record::cui, Write::Changed},
    {"regcom", &Record::regcom, Write::Changed},     {"cont", &Record::cont, Write::Keepable},
    {"banca", &Record::banca, Write::Keepable},      {"email", &Record::email, Write::Changed},
    {"email_cc", &Record::email_cc, Write::Changed}, {"phone", &Record::phone, Write::Changed},
};

// The delegate ids, after the texts in both the SELECT list and the save.
const IdColumn kIds[] = {
    {"id_delegat_facturi", &Record::id_delegat_facturi},
    {"id_delegat_proforme", &Record::id_delegat_proforme},
    {"id_delegat_avize", &Record::id_delegat_avize},
};

// "Nu există niciun beneficiar cu ID-ul "7"." and its siblings.
ORVString notFound(const char *lead, const ORVString& value) {
  return ORVString(lead) + "\"" + value + "\".";
}

// Whether a save writes this text column.
bool writes(Write rule, const Record::Text& column) {
  if(column.current == column.loaded) return false;
  switch(rule) {
    case Write::SetOnly:
      return column.current == "1";
    case Write::Keepable:
      return column.current != Record::kNoSave;
    case Write::Changed:
      break;
  }
  return true;
}

} // namespace

void ORVModelCacheBeneficiari::resetCurrent() {
  id = 0;
  for(const TextColumn& c : kSelected)
    (this->*c.member).current.clear();
  for(const IdColumn& c : kIds)
    (this->*c.member).current = 0;
}

void ORVModelCacheBeneficiari::clearLoaded() {
  for(const TextColumn& c : kSelected)
    (this->*c.member).loaded.clear();
  for(const IdColumn& c : kIds)
    (this->*c.member).loaded = 0;
}

void ORVModelCacheBeneficiari::loadedToCurrent() {
  for(const TextColumn& c : kSelected)
    (this->*c.member).current = (this->*c.member).loaded;
  for(const IdColumn& c : kIds)
    (this->*c.member).current = (this->*c.member).loaded;
}

void ORVModelCacheBeneficiari::readRow(const ORVSQLRecordset& rs) {
  rs.getInt(0, id);
  int column = 1;
  for(const TextColumn& c : kSelected) {
    ORVString& value = (this->*c.member).loaded;
    value.clear(); // a NULL cell reads as empty
    rs.getString(column++, value);
  }
  for(const IdColumn& c : kIds)
    rs.getInt(column++, (this->*c.member).loaded);
}

void ORVModelCacheBeneficiari::trimCurrent() {
  for(const TextColumn& c : kSelected)
    (this->*c.member).current.trim();
}

// The first row where `condition` holds for the bound `value`; the not-found text is
// `lead` with the value. 0 found, 1 database error, -1 no row.
int ORVModelCacheBeneficiari::loadWhere(const char *condition, const ORVString& value, const char *lead,
                                        bool keepCurrent) {
  if(!keepCurrent) resetCurrent();
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheBeneficiari::load()"));
    rs.exec(ORVString(ORV_BENEF_SELECT) + condition, ORVSQLBinds(ORVSQLBind(value)));
    if(!rs.next()) {
      clearLoaded();
      errorText = notFound(lead, value);
      return -1;
    }
    readRow(rs);
    if(!keepCurrent) loadedToCurrent();
    return 0;
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    return 1;
  }
}

int ORVModelCacheBeneficiari::loadById(int32_t rowId) {
  resetCurrent();
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheBeneficiari::loadById()"));
    rs.execf(ORV_BENEF_SELECT "WHERE id=%d", rowId);
    if(!rs.next()) {
      errorText = notFound("Nu există niciun beneficiar cu ID-ul ", ORVString::number(rowId));
      return 2;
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

int ORVModelCacheBeneficiari::loadByName(const ORVString& name, bool keepCurrent) {
  int rc = loadWhere("WHERE den=?", name, "Nu există niciun beneficiar cu denumirea ", keepCurrent);
  return rc < 0 ? 3 : rc;
}

bool ORVModelCacheBeneficiari::loadByCif(const ORVString& cif) {
  return loadWhere("WHERE cui=?", cif, "Nu există niciun beneficiar cu CIF-ul ", false) == 0;
}

int ORVModelCacheBeneficiari::getHints(std::map<ORVString, ORVString>& hints) {
  hints.clear();
  try {
    ORVSQLRecordset rs(openDatabase("ORVModelCacheBeneficiari::getHints()"));
    rs.execf("SELECT den FROM cache_beneficiari");
    addNameHints(rs, hints);
  }
  catch(const ORVException_old& e) {
    errorText = e.message;
    hints.clear();
    return 1;
  }
  return 0;
}

int ORVModelCacheBeneficiari::save() {
  trimCurrent();
  errorText.clear();
  if(den.current.length() == 0) return 0;
  const ORVString trezBefore = trez.current; // a failed save leaves the record as it was
  try {
    ORVSQLDatabase& db = openDatabase("ORVModelCacheBeneficiari::save()");
    std::unique_ptr<ORVSQLBuilder> builder;
    if(id != 0) {
      builder = std::make_unique<ORVSQLUpdateBuilder>(kTable);
      builder->setWhere("id=%d", id);
      if(tip.current == "B2G" && tip.current != tip.loaded) trez.current = "1";
    }
    else {
      builder = std::make_unique<ORVSQLInsertBuilder>(kTable);
      builder->addRaw("ins_time", "CURRENT_TIMESTAMP");
      if(tip.current == "B2G") trez.current = "1";
    }
    builder->addRaw("mod_time", "CURRENT_TIMESTAMP");
    ORVSQLBinds binds;
    for(const WrittenColumn& c : kWritten) {
      if(!writes(c.rule, this->*c.member)) continue;
      builder->addRaw(c.name, "?");
      binds.add(ORVSQLBind((this->*c.member).current));
    }
    for(const IdColumn& c : kIds) {
      const Id& value = this->*c.member;
      if(value.current == 0 || value.current == value.loaded) continue; // an id is never cleared
      builder->addRaw(c.name, "?");
      binds.add(ORVSQLBind(value.current));
    }
    const int changed = db.execWithBinds(builder->build(), binds);
    if(id == 0)
      id = db.getLastRowID(kTable);
    else if(changed == 0)
      throw ORVException_old(ORVString::formatted("Beneficiarul cu ID-ul \"%d\" nu mai există în baza de date; "
                                                  "modificarea nu a fost făcută.",
                                                  id),
                             "ORVModelCacheBeneficiari::save()");
  }
  catch(const ORVException_old& e) {
    trez.current = trezBefore;
    errorText = e.message;
    return 1;
  }
  return 0;
}

int ORVModelCacheBeneficiari::saveByName() {
  trimCurrent();
  errorText.clear();
  // The loaded values become those of the row with this name, so that only what the
  // document changed against that row is written.
  const int rc = loadByName(den.current, true);
  if(rc == 1) return 1; // unknown whether the name exists: inserting could duplicate it
  if(rc != 0) id = 0;
  return save();
}
