// The application's database object: schema version records and the statement kinds that
// the upgrade steps share. Versions this program cannot work with are refused before any
// change, so a database written by a newer build (or with a damaged version) stays untouched.
#include "models/ORVDatabase.h"

#include "core/ORVException_old.h"
#include "core/ORVVersion.h"

#include <cstring>

bool g_fixDbV31Pending = false;

ORVDatabase::ORVDatabase(int32_t engine) : ORVSQLDatabase(engine) {}

int ORVDatabase::getDbVersion() {
  int32_t version = 0;
  if(!lookupInt(version, "optiuni", "val", "%s", "ctx='SYS' AND opt='dbver'")) return 1;
  return version;
}

ORVString ORVDatabase::getAppVersion() {
  ORVString out;
  try {
    lookup(out, "optiuni", "val", "%s", "ctx='SYS' AND opt='appver'");
  }
  catch(...) {
    out.clear();
  }
  return out;
}

void ORVDatabase::stampVersion(int version, const ORVString& appVersion) {
  execf("UPDATE optiuni SET val = '%d' WHERE ctx = 'SYS' AND opt = 'dbver'", version);
  execf("UPDATE optiuni SET val = '%s' WHERE ctx = 'SYS' AND opt = 'appver'", appVersion.text());
}

void ORVDatabase::refuseUnsupportedVersion(int version) {
  if(version >= 1 && version <= kSchemaVersion) return;
  throw ORVException_old("versiune incompatibilă\nPentru funcţionare corectă aveţi nevoie de Orvanta " +
                             getAppVersion() + " sau mai nou.\n\nVersiunea dvs. actuală este Orvanta " + ORV_VERSION,
                         "Diagnostic");
}

namespace {

bool isDuplicateColumn(const ORVException_old& e) {
  return std::strncmp(e.message.text(), "duplicate column name", 21) == 0;
}

} // namespace

void ORVDatabase::guardedCall(int number, const std::function<void()>& statement) {
  try {
    statement();
  }
  catch(const ORVException_old& e) {
    if(isDuplicateColumn(e)) return;
    throw ORVException_old(e.message, ORVString::number(number));
  }
}

void ORVDatabase::guarded(int number, std::initializer_list<const char *> group) {
  for(const char *sql : group) {
    try {
      exec(sql);
    }
    catch(const ORVException_old& e) {
      // The column exists already: so does what the rest of the group would make with it.
      if(isDuplicateColumn(e)) return;
      throw ORVException_old(e.message, ORVString::number(number));
    }
    ++number;
  }
}

void ORVDatabase::guardedEach(int firstNumber, std::initializer_list<const char *> statements) {
  int n = firstNumber;
  for(const char *sql : statements)
    guarded(n++, {sql});
}

void ORVDatabase::ignored(const std::function<void()>& statements) {
  try {
    statements();
  }
  catch(...) {
    // Failures of this kind are expected on some layouts and change nothing.
  }
}
