// Defragmentation of the local database file. VACUUM is asked of SQLite only: the server
// engine keeps its own files, so a server database is refused here rather than sent a
// statement it would run on the server's whole file.
#include "app/ORVVacuum.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLDatabase.h"

#include <filesystem>
#include <system_error>

int64_t databaseFileSize(const ORVString& path) {
  std::error_code ec;
  auto size = std::filesystem::file_size(std::filesystem::path(path.text()), ec);
  return ec ? 0 : (int64_t)size;
}

ORVString vacuumSizeText(const ORVString& path, int64_t size) {
  int64_t amount = size / 1024;
  const char *zUnit = "KB";
  if(size > 1049599) {
    amount /= 1024;
    zUnit = "MB";
  }
  return ORVString::formatted("Dimensiune actuală bază de date: %lld octeţi (%lld %s)\nBaza de date: ", (long long)size,
                              (long long)amount, zUnit) +
         path;
}

void vacuumDatabase(ORVSQLDatabase& db) {
  if(db.engine() != ORVSQLDatabase::SQLite)
    throw ORVException_old("Defragmentarea se poate face doar pentru o bază de date locală.", "vacuumDatabase()");
  if(!db.isOpen()) throw ORVException_old("Database is not opened", "vacuumDatabase()");
  db.execf("VACUUM");
}
