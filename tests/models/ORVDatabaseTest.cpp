// The application's database object over real files: where it puts the folder and the file
// and with which modes, the refused database names, the refused newer schema (file left
// byte for byte), the backup offer before an upgrade, backup and restore checked with the
// sqlite3 shell and sha256sum. Dialogs are answered by handlers installed on the hooks.
#include "models/ORVDatabase.h"

#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLRecordset.h"
#include "db/ORVSettings.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <deque>
#include <dirent.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// Copying by length keeps every byte of a UTF-8 value such as "Mărțișor", without relying on a
// terminator.
std::string str(const ORVString& s) {
  return std::string(s.text(), size_t(s.length()));
}

// Returns -1 for a missing path, which fixturePath also uses as an existence test. Otherwise only
// the permission bits are kept, so a private file reads as 0600.
int modeOf(const std::string& path) {
  struct stat st;
  if(stat(path.c_str(), &st) != 0) return -1;
  return int(st.st_mode & 0777);
}

// The names are sorted so that results compare equal whatever order readdir gives; a missing
// folder yields an empty list.
std::vector<std::string> namesIn(const std::string& folder) {
  std::vector<std::string> names;
  if(DIR *d = opendir(folder.c_str())) {
    while(dirent *e = readdir(d)) {
      std::string n = e->d_name;
      if(n != "." && n != "..") names.push_back(n);
    }
    closedir(d);
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Unlike the schema test's query, this removes every trailing LF, so a one-value answer like "41"
// compares directly.
std::string sqlite(const std::string& file, const std::string& sql) {
  orvtest::CommandResult r = orvtest::run({"sqlite3", file, sql});
  EXPECT_EQ(r.status, 0) << r.err;
  std::string out = r.out;
  while(!out.empty() && out.back() == '\n')
    out.pop_back();
  return out;
}

// sha256sum prints the 64-digit hex digest and then the file name, so the first 64 characters are
// the digest alone.
std::string sha256(const std::string& file) {
  return orvtest::run({"sha256sum", file}).out.substr(0, 64);
}

// The models fixture folder is tried first, then the db one. An empty result tells makeFromFixture
// to fail with the fixture's name.
std::string fixturePath(const std::string& name) {
  for(const char *folder : {"/tests/models/fixtures/", "/tests/db/fixtures/"}) {
    std::string path = orvtest::sourceDir() + folder + name;
    if(modeOf(path) >= 0) return path;
  }
  return {};
}

// Builds a database file from one of the old-schema fixture scripts.
void makeFromFixture(const std::string& file, const std::string& fixture) {
  // The fixture script is fed to sqlite3 on stdin, so the file is created by the shell, not by the
  // application.
  std::string path = fixturePath(fixture);
  ASSERT_FALSE(path.empty()) << fixture;
  orvtest::CommandResult r = orvtest::run({"sqlite3", file}, orvtest::readFile(path));
  ASSERT_EQ(r.status, 0) << r.err;
}

// Counts updateTitle calls: a successful restore is expected to refresh the title once, and a
// refused or failed one never.
class Window : public ORVMainWindow {
public:
  int titles = 0;
  void updateTitle() override { ++titles; }
};

// Scripted answers for the dialogs; every question and file dialog is recorded, and one that
// has no scripted answer fails the test.
class ORVDatabaseFiles : public ::testing::Test {
protected:
  // The database folder points two levels below the temporary folder, where nothing exists yet, so
  // opening must create the missing parents. The name "firma" adds one more level.
  void SetUp() override {
    ORVSettings::clearProcessValues();
    g_databaseDir = ORVString(dir.file("date/firme").c_str());
    g_databaseName = "firma";
    // With no server host, the tests expect the sqlite driver and a file path as dbname.
    g_serverHost.clear();
    // Answers are consumed front to back, one per question. A question with none left is recorded,
    // fails the test and is answered no.
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool) {
      questions.push_back(str(title) + "|" + str(text));
      if(answers.empty()) {
        ADD_FAILURE() << "unexpected question: " << str(text);
        return false;
      }
      bool a = answers.front();
      answers.pop_front();
      return a;
    });
    // Each file dialog is logged as title|suggested path. The next scripted path is returned, or
    // an empty string once the queue is empty, which the tests treat as a cancelled dialog.
    ORVQuestionBox::setFileHandler(
        [this](ORVQuestionBox::FileMode, const ORVString& title, const ORVString& path, const ORVString&, int *) {
          dialogs.push_back(str(title) + "|" + str(path));
          if(files.empty()) return ORVString();
          std::string f = files.front();
          files.pop_front();
          return ORVString(f.c_str());
        });
    // Error boxes are only recorded, never shown, so tests can match their title and text.
    ORVQuestionBox::setErrorHandler(
        [this](const ORVString& title, const ORVString& text) { errors.push_back(str(title) + "|" + str(text)); });
    g_mainWindow = &window;
  }
  // Hooks and globals are reset so the next test's handlers never call into this destroyed
  // fixture.
  void TearDown() override {
    g_database = nullptr;
    g_mainWindow = nullptr;
    ORVQuestionBox::setHandler(nullptr);
    ORVQuestionBox::setFileHandler(nullptr);
    ORVQuestionBox::setErrorHandler(nullptr);
    g_databaseDir.clear();
    g_databaseName.clear();
  }

  // A database object opened as g_database.
  std::unique_ptr<ORVDatabase> openDatabase(bool askBackup = true) {
    auto db = std::make_unique<ORVDatabase>();
    g_database = db.get();
    db->open(askBackup);
    return db;
  }
  // Both paths are computed from the current globals on each call, so a test that changes
  // g_databaseName sees the new location.
  std::string file() const { return str(ORVDatabase::databaseFile()); }
  std::string folder() const { return str(ORVDatabase::databaseDir()); }

  orvtest::TempDir dir;
  Window window;
  std::deque<bool> answers;
  std::deque<std::string> files;
  std::vector<std::string> questions, dialogs, errors;
};

} // namespace

TEST_F(ORVDatabaseFiles, CreatesAPrivateFolderAndFileAtTheCurrentSchema) {
  auto db = openDatabase();
  EXPECT_EQ(file(), dir.file("date/firme/firma/orvanta.db"));
  // date is a parent that did not exist before, and it is made private like the database folder
  // itself.
  EXPECT_EQ(modeOf(dir.file("date")), 0700); // missing parents too
  EXPECT_EQ(modeOf(folder()), 0700);
  EXPECT_EQ(modeOf(file()), 0600);
  EXPECT_EQ(sqlite(file(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "41");
  EXPECT_TRUE(questions.empty()); // a new database: no backup offer, no upgrade
  // The VAT rates in force since 1 August 2025 for invoices and proformas.
  EXPECT_EQ(sqlite(file(), "SELECT cota_tva_1, cota_tva_2 FROM param_facturi UNION ALL "
                           "SELECT cota_tva_1, cota_tva_2 FROM param_proforme"),
            "21|11\n21|11");
  EXPECT_EQ(str(db->dsn.driver), "sqlite");
  EXPECT_EQ(str(db->dsn.dbname), file());
  // foreign_keys is a per-connection setting, so a value of 1 shows the application's own
  // connection switched it on.
  int32_t fk = 0;
  ORVSQLRecordset rs(*db);
  rs.execf("PRAGMA foreign_keys");
  ASSERT_TRUE(rs.next());
  rs.getInt(0, fk);
  EXPECT_EQ(fk, 1);
}

// A version-40 fixture is relabelled 41 so that no upgrade question interferes. The table then
// gives each path's mode before opening and the mode expected after it.
TEST_F(ORVDatabaseFiles, FilesLeftReadableByOthersAreNarrowedOnOpen) {
  ASSERT_TRUE(ORVPlatform::makePath(ORVString(folder().c_str()), ORVPlatform::FolderMode::Private));
  makeFromFixture(file(), "schema-v40.sql");
  sqlite(file(), "UPDATE optiuni SET val='41' WHERE ctx='SYS' AND opt='dbver'"); // no upgrade here
  std::string backups = dir.file("copii");
  ASSERT_TRUE(ORVPlatform::makePath(ORVString(backups.c_str())));
  // The backup folder named in the settings is where open looks for earlier backups of this
  // database to narrow.
  ORVSettings::write("Backup", "path", ORVString(backups.c_str()));
  std::string outside = dir.file("altundeva.db");
  orvtest::writeFile(outside, "x");
  chmod(outside.c_str(), 0644);
  // A link that looks like one of this database's backups but points outside; the outside file
  // must keep 0644, so open does not change a file through a link.
  ASSERT_EQ(symlink(outside.c_str(), (backups + "/backup-20240102-030405-firma.db").c_str()), 0);
  struct Row {
    std::string path;
    int before, after;
  };
  const Row rows[] = {
      {file(), 0644, 0600},
      {file() + "-shm", 0666, 0600},                                  // left by a WAL-mode connection
      {backups + "/backup-20240101-120000-firma.db", 0644, 0600},     // named by backup()
      {backups + "/backup-20240101-120000-firma.db.bak", 0644, 0644}, // not a name backup() gives
      {backups + "/backup-20240101-120000-alta.db", 0644, 0644},      // another database's
      {backups + "/backup-2024010-1120000-firma.db", 0644, 0644},     // the stamp misplaced
      {backups + "/note.db", 0644, 0644},
      {backups + "/backup-20230101-120000-firma.db", 0400, 0400}, // never widened
      {outside, 0644, 0644},                                      // reached only through a link
  };
  // The database file comes from the fixture and the outside file was written above; every other
  // path is created here with one byte, then given its starting mode.
  for(const Row& r : rows) {
    if(r.path != file() && r.path != outside) orvtest::writeFile(r.path, "x");
    ASSERT_EQ(chmod(r.path.c_str(), mode_t(r.before)), 0) << r.path;
  }
  auto db = openDatabase();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.path);
    char zMode[16];
    // stat -c %a prints the octal mode and an LF, so 0600 must read "600\n"; printing r.after with
    // %o gives exactly that.
    std::snprintf(zMode, sizeof zMode, "%o\n", r.after);
    EXPECT_EQ(orvtest::run({"stat", "-c", "%a", r.path}).out, zMode); // the mode as the system reports it
  }
  EXPECT_EQ(sqlite(file(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "41");
}

TEST_F(ORVDatabaseFiles, WithoutANameTheFileLiesInTheFolderItself) {
  g_databaseName.clear();
  auto db = openDatabase();
  EXPECT_EQ(file(), dir.file("date/firme/orvanta.db"));
  EXPECT_EQ(modeOf(file()), 0600);
}

// Each bad name must be refused before anything is created: the temporary folder stays empty,
// without even date/firme. A space, a backslash, a semicolon, a leading dot and a non-ASCII letter
// are all refused.
TEST_F(ORVDatabaseFiles, RefusesNamesThatAreNotPlainFileNamesAndCreatesNothing) {
  const char *bad[] = {"../x", "..", ".ascuns", "a/b", "/etc", "x y", "firmă", "a\\b", "x;y"};
  for(const char *name : bad) {
    SCOPED_TRACE(name);
    g_databaseName = name;
    ORVDatabase db;
    try {
      db.open(true);
      ADD_FAILURE() << "opened";
    }
    catch(const ORVException_old& e) {
      EXPECT_NE(str(e.where).find("Nume de bază de date nevalid"), std::string::npos) << str(e.where);
    }
    EXPECT_TRUE(namesIn(dir.path()).empty());
  }
  // Letters of either case, digits, underscore, dash and inner dots are accepted.
  for(const char *good : {"firma", "Firma_2.vechi-1", "a.b"}) {
    SCOPED_TRACE(good);
    EXPECT_TRUE(ORVDatabase::isValidName(good));
  }
}

TEST_F(ORVDatabaseFiles, ANewerSchemaIsRefusedWithTheStoredVersionAndLeftUntouched) {
  // A current database is created and closed at once, so that its version and application version
  // can be raised behind the application's back.
  openDatabase().reset();
  sqlite(file(), "UPDATE optiuni SET val='42' WHERE ctx='SYS' AND opt='dbver';"
                 "UPDATE optiuni SET val='2.0.3' WHERE ctx='SYS' AND opt='appver'");
  // The hash is taken before the refused open, to prove the file is not touched by a single byte.
  std::string before = sha256(file());
  ORVDatabase db;
  g_database = &db;
  try {
    db.open(true);
    ADD_FAILURE() << "opened";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(str(e.where), "Diagnostic");
    // What the start-up error box shows, through the hook.
    errorBox(e, "Eroare la deschiderea bazei de date.");
  }
  ASSERT_EQ(errors.size(), 1u);
  // errorBox uses the title "Eroare" and joins its own text, an LF, then where and message as
  // "where: message". The needed version 2.0.3 is the stored appver.
  EXPECT_EQ(errors[0], "Eroare|Eroare la deschiderea bazei de date.\nDiagnostic: versiune incompatibilă\n"
                       "Pentru funcţionare corectă aveţi nevoie de Orvanta 2.0.3 sau mai nou.\n\n"
                       "Versiunea dvs. actuală este Orvanta 1.9.5");
  // The connection is closed before hashing, so the comparison covers the file as it stays on
  // disk.
  db.close();
  EXPECT_EQ(sha256(file()), before);
  EXPECT_TRUE(questions.empty());
}

// A version-40 file triggers the backup offer. The answer is yes and the dialog returns copy, then
// the upgrade runs.
TEST_F(ORVDatabaseFiles, AnOlderSchemaIsOfferedABackupThenUpgraded) {
  ASSERT_TRUE(ORVPlatform::makePath(ORVString(folder().c_str()), ORVPlatform::FolderMode::Private));
  makeFromFixture(file(), "schema-v40.sql");
  std::string copy = dir.file("copie.db");
  answers = {true};
  files = {copy};
  auto db = openDatabase(true);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_NE(questions[0].find("Doriţi să faceţi o copie de siguranţă"), std::string::npos);
  ASSERT_EQ(dialogs.size(), 1u);
  // The suggested name is relative, starts with "./backup-" and ends with the database name; the 9
  // characters checked are "-firma.db".
  EXPECT_EQ(dialogs[0].rfind("Backup|./backup-", 0), 0u) << dialogs[0];
  EXPECT_EQ(dialogs[0].substr(dialogs[0].size() - 9), "-firma.db");
  // The copy still holds version 40, so the backup is taken before the upgrade.
  EXPECT_EQ(sqlite(copy, "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "40");
  EXPECT_EQ(modeOf(copy), 0600);
  EXPECT_EQ(sqlite(file(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "41");
  // The folder of the chosen copy is saved as the backup folder for the next offer.
  EXPECT_EQ(str(ORVSettings::read("Backup", "path", "")), dir.path());
}

TEST_F(ORVDatabaseFiles, ACancelledBackupAbortsTheUpgrade) {
  ASSERT_TRUE(ORVPlatform::makePath(ORVString(folder().c_str()), ORVPlatform::FolderMode::Private));
  makeFromFixture(file(), "schema-v40.sql");
  // No file is queued, so the dialog returns an empty string, the backup counts as failed and the
  // upgrade stops.
  answers = {true}; // yes to the backup, then the dialog is cancelled
  auto db = std::make_unique<ORVDatabase>();
  g_database = db.get();
  try {
    db->open(true);
    ADD_FAILURE() << "opened";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(str(e.where), "Nu s-a putut actualiza structura bazei de date");
    EXPECT_EQ(str(e.message), "\nNu s-a putut efectua backup-ul cerut.\n\nContext: Abandonăm operaţiunea de upgrade");
  }
  db.reset();
  // The abandoned upgrade leaves the stored version at 40.
  EXPECT_EQ(sqlite(file(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "40");
}

TEST_F(ORVDatabaseFiles, ABackupEqualsItsSourceAndAsksBeforeOverwriting) {
  auto db = openDatabase();
  db->exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Mărțișor ''Test'' S.R.L.')");
  std::string target = dir.file("copii/b.db");
  ASSERT_TRUE(ORVPlatform::makePath(ORVString(dir.file("copii").c_str())));
  orvtest::writeFile(target, "vechi");
  // Two answers for the overwrite question, with the same target returned by both dialogs; the
  // second dialog offers the name chosen the first time.
  answers = {false, true}; // "Nu" shows the dialog again, then "Da"
  files = {target, target};
  EXPECT_TRUE(db->backup());
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[1], "Backup|" + target); // the same name offered again
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0], "Atentie|Fişierul \"b.db\" există deja.\nDoriţi să-l suprascriem?");
  // The backup must match the source statement for statement, including the name with quotes and
  // diacritics.
  EXPECT_EQ(sqlite(target, ".dump"), sqlite(file(), ".dump"));
  EXPECT_EQ(modeOf(target), 0600);
  EXPECT_EQ(namesIn(dir.file("copii")), std::vector<std::string>{"b.db"}); // no temporary left
  EXPECT_EQ(db->count("optiuni", "ctx='PREST'"), 1);                       // reopened

  // With no file chosen, backup returns false and the open database is still usable.
  files.clear(); // cancelled: nothing happens
  EXPECT_FALSE(db->backup());
  EXPECT_EQ(db->count("optiuni", "ctx='PREST'"), 1);
}

TEST_F(ORVDatabaseFiles, AFailedBackupLeavesNoPartialFileAndReopens) {
  auto db = openDatabase();
  files = {dir.file("lipsa/b.db")}; // the folder does not exist
  EXPECT_FALSE(db->backup());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Eroare backup|", 0), 0u);
  // The missing folder is not created by the failed backup.
  EXPECT_EQ(modeOf(dir.file("lipsa")), -1);
  EXPECT_GT(db->count("optiuni", "ctx='SYS'"), 0);
}

// Four files are refused in turn: plain text, a schema newer than 41, a database without the
// application's tables, and a damaged one.
TEST_F(ORVDatabaseFiles, RestoreRefusesFilesThatAreNoUsableDatabase) {
  auto db = openDatabase();
  std::string text = dir.file("text.db");
  orvtest::writeFile(text, "nu este o bază de date\n");
  std::string newer = dir.file("noua.db");
  makeFromFixture(newer, "schema-v40.sql");
  sqlite(newer, "UPDATE optiuni SET val='42' WHERE ctx='SYS' AND opt='dbver'");
  std::string other = dir.file("alta.db");
  sqlite(other, "CREATE TABLE t (x)");
  std::string damaged = dir.file("stricata.db");
  makeFromFixture(damaged, "schema-v40.sql");
  {
    // Overwrite the middle of the file: the pages no longer fit together.
    std::string bytes = orvtest::readFile(damaged);
    // Bytes from offset 4196 up to 12287 are overwritten, stopping earlier if the file is shorter.
    for(size_t i = 4096 + 100; i < bytes.size() && i < 4096 * 3; ++i)
      bytes[i] = char(0xA5);
    orvtest::writeFile(damaged, bytes);
  }
  std::string before = sha256(file());
  // Each attempt answers yes and picks one file. Every refusal must leave the current file's hash
  // unchanged and the database still open.
  for(const std::string& chosen : {text, newer, other, damaged}) {
    SCOPED_TRACE(chosen);
    answers = {true};
    files = {chosen};
    try {
      db->restore();
      ADD_FAILURE() << "restored";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(str(e.where), "Restaurarea a fost refuzată");
    }
    EXPECT_EQ(sha256(file()), before);
    EXPECT_GT(db->count("optiuni", "ctx='SYS'"), 0); // still open
  }
  // No temporary or kept-aside file is left next to the database after the refusals.
  EXPECT_EQ(namesIn(folder()), std::vector<std::string>{"orvanta.db"});
  // No title refresh, since nothing was restored.
  EXPECT_EQ(window.titles, 0);
}

TEST_F(ORVDatabaseFiles, RestoringAnOlderBackupUpgradesIt) {
  auto db = openDatabase();
  std::string old = dir.file("vechi.db");
  makeFromFixture(old, "schema-v40.sql");
  ORVSettings::write("Backup", "path", ORVString(dir.path().c_str()));
  // The first dialog suggests the saved backup folder. After the no, it offers the chosen file
  // again, and the second pick is restored.
  answers = {false, true}; // "Nu" opens the dialog again, nothing closed
  files = {old, old};
  EXPECT_TRUE(db->restore());
  ASSERT_EQ(dialogs.size(), 2u);
  EXPECT_EQ(dialogs[0], "Restore|" + dir.path());
  EXPECT_EQ(dialogs[1], "Restore|" + old);
  EXPECT_EQ(sqlite(file(), "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "41");
  // This value comes from the fixture, so the restored data replaced the open database's data.
  EXPECT_EQ(sqlite(file(), "SELECT val FROM optiuni WHERE ctx='PREST' AND opt='den'"), "Firma Test S.R.L.");
  EXPECT_EQ(modeOf(file()), 0600);
  EXPECT_EQ(namesIn(folder()), std::vector<std::string>{"orvanta.db"}); // nothing kept aside
  // Only the successful restore refreshes the title, once.
  EXPECT_EQ(window.titles, 1);
  EXPECT_EQ(db->getDbVersion(), 41);
  // The upgrade runs on the restored copy, not on the chosen source file.
  EXPECT_EQ(sqlite(old, "SELECT val FROM optiuni WHERE ctx='SYS' AND opt='dbver'"), "40"); // source untouched
}

TEST_F(ORVDatabaseFiles, ARestoreThatCannotBeUpgradedPutsThePreviousFileBack) {
  auto db = openDatabase();
  db->exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'den', 'Datele de azi')");
  std::string broken = dir.file("stricata-la-upgrade.db");
  // The file passes the checks made before restoring but fails during the upgrade. The previous
  // file, with its freshly inserted row, must come back.
  makeFromFixture(broken, "schema-v21-broken.sql"); // passes the checks, fails at step 21
  std::string before = sqlite(file(), ".dump");
  answers = {true};
  files = {broken};
  try {
    db->restore();
    ADD_FAILURE() << "restored";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(str(e.where), "Nu s-a putut actualiza structura bazei de date");
  }
  // The restored file's dump equals the one taken before, so the earlier data is back unchanged.
  EXPECT_EQ(sqlite(file(), ".dump"), before);
  EXPECT_EQ(namesIn(folder()), std::vector<std::string>{"orvanta.db"});
  ORVString den;
  // The lookup goes through the application's connection, which shows it was reopened on the
  // earlier data.
  EXPECT_TRUE(db->lookup(den, "optiuni", "val", "ctx='PREST' AND opt='den'")); // reopened on the old data
  EXPECT_EQ(str(den), "Datele de azi");
  EXPECT_EQ(window.titles, 0);
}
