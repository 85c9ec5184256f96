// Backup and restore of the local database file. A backup is written to a temporary file
// and renamed over the chosen name, so a partial backup never remains. A restore first checks
// the chosen file (a readable SQLite database that passes integrity_check and carries a
// schema version this program can open), copies it beside the database, syncs it and renames
// it over the database; the previous file is kept under a second name until the reopen has
// succeeded, and put back (and reopened) when it fails.
#include "core/ORVException_old.h"
#include "core/platform/ORVFileCopy.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "models/ORVDatabase.h"

#include <sqlite3.h>

#include <cstring>
#include <ctime>
#include <memory>

namespace {

const char *const kPatterns = "Baza de date (*.db, *.DB)";
const char *const kRefused = "Restaurarea a fost refuzată";

ORVString systemText(int errorNumber) {
  return ORVPlatform::errorText(errorNumber, ORVString());
}

struct SqliteCloser {
  void operator()(sqlite3 *p) const { sqlite3_close_v2(p); }
};

struct StatementCloser {
  void operator()(sqlite3_stmt *p) const { sqlite3_finalize(p); }
};

// The first column of the first row of `sql`; false (and `error` set) when the query fails.
bool firstCell(sqlite3 *pDb, const char *zSql, ORVString& out, bool& hasRow, ORVString& error) {
  sqlite3_stmt *pRaw = nullptr;
  hasRow = false;
  if(sqlite3_prepare_v2(pDb, zSql, -1, &pRaw, nullptr) != SQLITE_OK) {
    error = ORVString(sqlite3_errmsg(pDb));
    return false;
  }
  std::unique_ptr<sqlite3_stmt, StatementCloser> stmt(pRaw);
  int rc = sqlite3_step(pRaw);
  if(rc == SQLITE_ROW) {
    const char *zText = reinterpret_cast<const char *>(sqlite3_column_text(pRaw, 0));
    out = ORVString(zText ? zText : "");
    hasRow = true;
    return true;
  }
  if(rc == SQLITE_DONE) return true;
  error = ORVString(sqlite3_errmsg(pDb));
  return false;
}

} // namespace

void ORVDatabase::checkRestoreSource(const ORVString& path) const {
  sqlite3 *pRaw = nullptr;
  int rc = sqlite3_open_v2(path.text(), &pRaw, SQLITE_OPEN_READONLY, nullptr);
  std::unique_ptr<sqlite3, SqliteCloser> db(pRaw);
  if(rc != SQLITE_OK)
    throw ORVException_old("Fişierul ales nu poate fi deschis: " + ORVString(sqlite3_errstr(rc)), kRefused);

  ORVString value, error;
  bool hasRow = false;
  if(!firstCell(pRaw, "PRAGMA integrity_check", value, hasRow, error))
    throw ORVException_old("Fişierul ales nu este o bază de date: " + error, kRefused);
  if(!hasRow || value != ORVString("ok")) throw ORVException_old("Fişierul ales este deteriorat: " + value, kRefused);
  if(!firstCell(pRaw, "SELECT val FROM optiuni WHERE ctx = 'SYS' AND opt = 'dbver'", value, hasRow, error))
    throw ORVException_old("Fişierul ales nu este o bază de date Orvanta: " + error, kRefused);
  int version = hasRow ? value.toInt() : 1;
  if(version < 1 || version > kSchemaVersion)
    throw ORVException_old("Fişierul ales are structura versiunii " + ORVString::number(version) +
                               ", pe care această versiune a programului nu o poate deschide.",
                           kRefused);
}

bool ORVDatabase::backup() {
  if(engine() != ORVSQLDatabase::SQLite) return false;

  // The machine clock names the file, not the network-corrected time.
  char zPrefix[64];
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(zPrefix, sizeof zPrefix, "backup-%Y%m%d-%H%M%S-", &local);

  ORVString source = databaseFile();
  ORVString folder = ORVSettings::read("Backup", "path", ".");
  ORVString chosen = folder + "/" + zPrefix + g_databaseName + ".db";
  for(;;) {
    chosen = ORVQuestionBox::getSaveFileName("Backup", chosen, kPatterns);
    if(chosen.length() == 0) return false;
    if(!ORVFileCopy::exists(chosen)) break;
    if(ORVQuestionBox::ask("Atentie",
                           "Fişierul \"" + ORVFileCopy::fileName(chosen) + "\" există deja.\nDoriţi să-l suprascriem?",
                           false))
      break;
  }

  close();
  int rc = ORVFileCopy::copyReplacing(source, chosen, 0600);
  if(rc != 0) ORVQuestionBox::error("Eroare backup", systemText(rc));
  ORVSettings::write("Backup", "path", ORVFileCopy::folderOf(chosen));
  ORVSQLDatabase::open(source);
  execf("PRAGMA foreign_keys = ON");
  return rc == 0;
}

bool ORVDatabase::restore() {
  // Only the local file can be replaced; the server's database is never copied.
  if(engine() != ORVSQLDatabase::SQLite) return false;

  ORVString target = databaseFile();
  ORVString chosen = ORVSettings::read("Backup", "path", ".");
  for(;;) {
    chosen = ORVQuestionBox::getOpenFileName("Restore", chosen, kPatterns);
    if(chosen.length() == 0) return false;
    if(!ORVFileCopy::exists(target)) break;
    if(ORVQuestionBox::ask("Atentie", "Baza de date curentă va fi suprascrisă.\nDoriţi să continuaţi restaurarea?",
                           false))
      break;
  }

  // Nothing is closed or changed until the chosen file has passed its checks and its copy
  // is complete on disk beside the database.
  checkRestoreSource(chosen);
  ORVString temp;
  int rc = ORVFileCopy::copyToTemp(chosen, target, 0600, temp);
  if(rc != 0) {
    ORVQuestionBox::error("Eroare restaurare", systemText(rc));
    return false;
  }

  close();
  ORVString kept;
  if(ORVFileCopy::exists(target)) rc = ORVFileCopy::keepAside(target, kept);
  if(rc == 0) rc = ORVFileCopy::rename(temp, target);
  if(rc != 0) {
    ORVFileCopy::remove(temp);
    ORVFileCopy::remove(kept);
    ORVQuestionBox::error("Eroare restaurare", systemText(rc));
    openLocal(false);
    return false;
  }

  try {
    openLocal(false);
  }
  catch(const ORVException_old&) {
    // The restored file could not be opened or upgraded: the previous one goes back, so the
    // program keeps the data it had.
    close();
    if(kept.length() > 0) ORVFileCopy::rename(kept, target);
    try {
      openLocal(false);
    }
    catch(const ORVException_old&) {
    }
    throw;
  }
  ORVFileCopy::remove(kept);
  if(g_mainWindow) g_mainWindow->updateTitle();
  return true;
}
