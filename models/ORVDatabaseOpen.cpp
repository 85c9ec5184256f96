// Opening the application's database: where the local file lives, the open sequences of the
// SQLite file and of the network server, and the globals that choose between them. The
// folder is created private (0700) and a new file 0600, and an older file or backup of this
// user that others could read is narrowed to 0600; a database name is refused unless it is a
// plain file name, so it can never lead outside the database folder. Every open ends with
// foreign keys enforced.
#include "core/ORVException_old.h"
#include "core/platform/ORVFileCopy.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "models/ORVDatabase.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

ORVString g_databaseDir;
ORVString g_databaseName;
ORVString g_serverHost;

namespace {

const char *const kFileName = "orvanta.db";

// Files that hold a company's data are for their owner alone.
constexpr int kPrivateFileMode = 0600;

// Narrows one file to kPrivateFileMode; a failure is told on standard error and the open goes on.
void narrowFile(const ORVString& path) {
  int rc = ORVFileCopy::narrowMode(path, kPrivateFileMode);
  if(rc != 0)
    std::fprintf(stderr, "Orvanta: nu s-au putut restrânge drepturile fişierului %s: %s\n", path.text(),
                 std::strerror(rc));
}

// Whether `name` is one that backup() suggests for the database `database`:
// "backup-" yyyymmdd "-" hhmmss "-" database ".db".
bool isBackupName(const ORVString& name, const ORVString& database) {
  const ORVString prefix("backup-"), suffix = "-" + database + ".db";
  const int stamp = 8 + 1 + 6;
  if(name.length() != prefix.length() + stamp + suffix.length()) return false;
  if(!name.startsWith(prefix) || !name.endsWith(suffix)) return false;
  for(int i = 0; i < stamp; ++i) {
    char c = name.text()[prefix.length() + i];
    if(i == 8 ? c != '-' : (c < '0' || c > '9')) return false;
  }
  return true;
}

// Runs ROLLBACK after a failed or refused upgrade; a connection with no open transaction
// answers with an error, which changes nothing.
void rollbackQuietly(ORVDatabase& db) {
  try {
    db.exec("ROLLBACK");
  }
  catch(const ORVException_old&) {
  }
}

} // namespace

ORVDatabase::~ORVDatabase() {
  dsn.clear();
}

int32_t ORVDatabase::defaultEngine() {
  return g_serverHost.length() > 0 ? ORVSQLDatabase::OrvSQL : ORVSQLDatabase::SQLite;
}

ORVString ORVDatabase::databaseDir() {
  ORVString dir(g_databaseDir);
  if(g_databaseName.length() > 0) {
    dir.append('/');
    dir.append(g_databaseName);
  }
  return dir;
}

ORVString ORVDatabase::databaseFile() {
  return databaseDir() + "/" + kFileName;
}

ORVString ORVDatabase::defaultDir() {
  return ORVPlatform::homeDir() + "/" + kFileName;
}

bool ORVDatabase::isValidName(const ORVString& name) {
  const char *z = name.text();
  if(*z == '.') return false;
  for(; *z; ++z) {
    char c = *z;
    bool ok =
        (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' || c == '-';
    if(!ok) return false;
  }
  return true;
}

ORVString ORVDatabase::nameRule() {
  // "Litere" alone would let a user try "ă" or "ş", which the name refuses.
  return "Numele bazei de date poate conţine doar literele a-z şi A-Z (fără diacritice), cifrele 0-9 şi "
         "semnele \".\", \"_\" şi \"-\" şi nu poate începe cu \".\".";
}

void ORVDatabase::checkName() const {
  if(isValidName(g_databaseName)) return;
  throw ORVException_old(nameRule(), "Nume de bază de date nevalid: \"" + g_databaseName + "\"");
}

bool ORVDatabase::open(bool askBackup) {
  if(engine() == ORVSQLDatabase::SQLite)
    openLocal(askBackup);
  else
    openServer();
  return true;
}

// The upgrade of an older schema with its refusals, each wrapped in the one heading that
// the start-up error shows: the backup offer (local files only), or the question whether to
// upgrade at all (server databases), then the upgrade itself.
void ORVDatabase::upgradeWrapped(int from, bool askBackup, bool server) {
  try {
    if(server) {
      bool go = ORVQuestionBox::ask("Atentie",
                                    "Structura bazei de date trebuie upgradată.\nDoriţi să upgradaţi acum?\n\n"
                                    "Atenție:\nDacă baza de date este mare operațiunea poate dura câteva minute,\n"
                                    "vă rugăm să nu întrerupeți operațiunea.",
                                    false);
      if(!go)
        throw ORVException_old("Aţi renunţat la operaţia de upgrade.",
                               "Upgrade " + ORVString::number(from) + " -> " + ORVString::number(kSchemaVersion));
    }
    else if(askBackup && ORVQuestionBox::ask("Atentie",
                                             "Baza de date va suferi modificări.\n"
                                             "Doriţi să faceţi o copie de siguranţă a bazei de date?",
                                             false)) {
      if(!backup()) throw ORVException_old("Nu s-a putut efectua backup-ul cerut.", "Abandonăm operaţiunea de upgrade");
    }
    upgrade(from);
  }
  catch(const ORVException_old& e) {
    rollbackQuietly(*this);
    throw ORVException_old("\n" + e.message + "\n\nContext: " + e.where,
                           "Nu s-a putut actualiza structura bazei de date");
  }
}

void ORVDatabase::openLocal(bool askBackup) {
  checkName();
  ORVString dir = databaseDir();
  if(ORVPlatform::pathKind(dir) == 0 && !ORVPlatform::makePath(dir, ORVPlatform::FolderMode::Private)) {
    int e = errno;
    throw ORVException_old(e, "Nu se poate crea folderul \"" + dir + "\"");
  }

  dsn.clear();
  dsn.driver = "sqlite";
  dsn.dbname = databaseFile();

  // A new file is made here, private, before SQLite opens it; an existing one that older
  // builds left readable by others is narrowed, with its journals and its backups. A failure
  // to create is left to the open, which reports it with the path.
  ORVFileCopy::createEmpty(dsn.dbname, kPrivateFileMode);
  narrowPrivateFiles();
  ORVSQLDatabase::open(dsn.dbname);
  createTables();
  int version = getDbVersion();
  if(version <= kSchemaVersion - 1)
    upgradeWrapped(version, askBackup, false);
  else if(version > kSchemaVersion) {
    rollbackQuietly(*this);
    refuseUnsupportedVersion(version);
  }
  execf("PRAGMA foreign_keys = ON");
}

void ORVDatabase::narrowPrivateFiles() const {
  const ORVString file = databaseFile();
  for(const char *zSuffix : {"", "-journal", "-wal", "-shm"})
    narrowFile(file + zSuffix);
  // The backups that this program named, in the folder where the last one went.
  const ORVString folder = ORVSettings::read("Backup", "path", ORVString());
  if(!ORVPlatform::isAbsolutePath(folder)) return;
  for(const ORVString& name : ORVFileCopy::namesIn(folder))
    if(isBackupName(name, g_databaseName)) narrowFile(folder + "/" + name);
}

void ORVDatabase::openServer() {
  checkName();
  // The user comes from the settings, the password from where the application keeps it;
  // both are empty unless the server asks for them.
  ORVString user = ORVSettings::read("Server", "user", ORVString());
  ORVString password = serverPassword ? serverPassword() : ORVString();
  bool create = false;
  for(;;) {
    try {
      dsn.clear();
      dsn.driver = "orvsql";
      dsn.dbname = g_databaseName;
      // The token worker's connection logs in as the same user (with the fixed credential).
      dsn.user = user;
      int colon = g_serverHost.indexOf(':');
      if(colon < 0)
        dsn.host = g_serverHost;
      else {
        dsn.host = g_serverHost.left(colon);
        int second = g_serverHost.indexOf(':', colon + 1);
        dsn.port = second < 0 ? g_serverHost.mid(colon + 1) : g_serverHost.mid(colon + 1, second - colon - 1);
      }

      ORVString connection(g_databaseName);
      if(create) connection.append("#C");
      connection.append('@');
      connection.append(g_serverHost);
      ORVSQLDatabase::open(connection, user, password);
      if(create) createTables();
      int version = getDbVersion();
      if(version <= kSchemaVersion - 1)
        upgradeWrapped(version, false, true);
      else if(version > kSchemaVersion) {
        rollbackQuietly(*this);
        refuseUnsupportedVersion(version);
      }
      execf("PRAGMA foreign_keys = ON");
      return;
    }
    catch(const ORVException_old& e) {
      // "1:…" is the server's answer that it has no database of that name.
      if(create || e.message.toInt() != 1) throw;
      bool yes = ORVQuestionBox::ask(
          "Eroare", "Baza de date \"" + g_databaseName + "\" nu există pe server.\nDoriţi să fie creată acum?", false);
      if(!yes)
        throw ORVException_old("Baza de date nu a fost creată.",
                               "Operaţia de creare a bazei de date a fost abandonată.");
      create = true;
    }
  }
}
