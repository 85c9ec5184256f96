#pragma once
// The application's database: the SQL handle plus the schema that this program creates,
// upgrades from every older version and refuses when it is newer than it knows.

#include "core/ORVString.h"
#include "db/ORVSQLDatabase.h"
#include "db/dbi.h"

#include <cstdint>
#include <functional>
#include <initializer_list>

/// True while the one-time repair of the e-Factura message cache (schema version 31) is pending:
/// set by upgrade step 30 and, at start-up, from the option EFACTURA/fix_db_v31 that the step
/// stores, so a database upgraded and closed before its first message download still gets it.
extern bool g_fixDbV31Pending;

/// The folder that holds the databases (--dbdir); set by the application main.
extern ORVString g_databaseDir;
/// The database name: a sub-folder of g_databaseDir for SQLite, the name on the server; may be empty.
extern ORVString g_databaseName;
/// The network SQL server as host or host:port; empty selects the SQLite file.
extern ORVString g_serverHost;

/// How an upgrade shows its progress; the application fills it in. Unset parts do nothing.
struct ORVUpgradeProgress {
  /// Part `done` of `total`: each schema step is one part and the compaction the last;
  /// repeated with the same numbers about every 100 ms while a long local step works.
  std::function<void(int done, int total)> show;
  /// The upgrade has ended, committed or not.
  std::function<void()> finish;
  /// Milliseconds between two repeats during a long statement (tests shorten it).
  int repeatMs = 100;
};

/// The application's one database object; works through g_database, which must point to it
/// while the schema is created or upgraded.
class ORVDatabase : public ORVSQLDatabase {
public:
  /// The schema version this program writes and accepts.
  static constexpr int kSchemaVersion = 41;

  /// The current connection's description; the token worker opens its own connection from a copy.
  dbi::DSN dsn;

  /// The progress display of every upgrade of this process.
  static inline ORVUpgradeProgress upgradeProgress;

  /// The network server's password for openServer; the application points it at the place
  /// where it keeps passwords. Unset: no password.
  static inline std::function<ORVString()> serverPassword;

  /// A closed database on `engine`; by default the network engine when g_serverHost is set,
  /// else the SQLite file.
  explicit ORVDatabase(int32_t engine = defaultEngine());
  /// Forgets the description, then closes the connection.
  ~ORVDatabase() override;

  using ORVSQLDatabase::open;
  /// The SQL layer's open of a connection text, without the schema steps; declared so that a
  /// character text never converts to the bool of open(askBackup).
  void open(const char *zConnection) { ORVSQLDatabase::open(ORVString(zConnection)); }
  /// Opens the application's database (the local file or the server database), creating,
  /// upgrading or refusing its schema; true, or ORVException_old for every failure.
  bool open(bool askBackup);
  /// Opens the local file: folder and file created when missing, tables created, an older
  /// schema upgraded (after the offered backup when `askBackup`), a newer one refused.
  void openLocal(bool askBackup);
  /// Opens the server database, offering to create it when the server has none.
  void openServer();
  /// Copies the database file to a file the user chooses; false when cancelled or failed.
  bool backup();
  /// Replaces the database file by a checked copy of a file the user chooses and reopens it;
  /// false when cancelled or the copy failed, ORVException_old when the file is refused or the
  /// reopen fails (the previous file is then put back and reopened).
  bool restore();

  /// The engine that g_serverHost selects.
  static int32_t defaultEngine();
  /// g_databaseDir, followed by "/" and g_databaseName when the name is not empty.
  static ORVString databaseDir();
  /// databaseDir() + "/orvanta.db".
  static ORVString databaseFile();
  /// The default of --dbdir: the home folder + "/orvanta.db".
  static ORVString defaultDir();
  /// Whether `name` may name a database: only letters, digits, ".", "_" and "-", and not
  /// beginning with "." (the empty name is allowed: no sub-folder).
  static bool isValidName(const ORVString& name);
  /// The rule of `isValidName` as the user reads it, naming every allowed character.
  static ORVString nameRule();

  /// Creates every missing table with its indexes, trigger and seed rows in one transaction;
  /// a brand-new database gets version 41. A stored version this program cannot work with
  /// is refused first ("Diagnostic") and nothing is changed. Any failure rolls back and throws.
  void createTables();
  /// Brings a database of version `from` (1 to 40) to version 41 in one transaction, then
  /// VACUUMs it. A failure rolls everything back and throws ORVException_old: a guarded
  /// statement carries its statement number as location. Version 41 does nothing; a version
  /// of 0 or less, or above 41, is refused ("Diagnostic") before anything is changed.
  bool upgrade(int from);
  /// Writes the schema version and the program version that reached it.
  void stampVersion(int version, const ORVString& appVersion);
  /// SYS/dbver, or 1 when the row is missing; database errors propagate.
  int getDbVersion();
  /// SYS/appver, or "" when missing or unreadable.
  ORVString getAppVersion();
  /// Throws the "Diagnostic" refusal when `version` is not one that this program can open
  /// or upgrade (0 or less, or above 41).
  void refuseUnsupportedVersion(int version);

private:
  void checkName() const;
  void upgradeWrapped(int from, bool askBackup, bool server);
  void checkRestoreSource(const ORVString& path) const;
  /// Narrows the database file, its journals and the backups named after it to 0600.
  void narrowPrivateFiles() const;

  // tag-product-trigger: schema creation and upgrade steps 10 and 39 create it with this text.
  static constexpr const char *kProductTrigger =
      "CREATE TRIGGER trg_delete_cache_produse\nAFTER DELETE ON cache_produse\nFOR EACH ROW\nBEGIN\n"
      "    DELETE FROM cache_produse_detalii WHERE id_produs = OLD.id;\nEND;";

  void createMissingTables();
  void runSteps(int from);
  void showUpgradeProgress(int done);

  int m_upgradeTotal = 0; // parts of the upgrade in progress; 0 outside one
  int m_upgradeDone = 0;  // the part being done

  // Statement kinds of the upgrade steps. A guarded group drops the engine's "duplicate
  // column name" failure together with the rest of the group, and turns any other failure
  // into one located by the statement's number; an ignored group drops every failure.
  void guarded(int number, std::initializer_list<const char *> group);
  void guardedEach(int firstNumber, std::initializer_list<const char *> statements);
  void guardedCall(int number, const std::function<void()>& statement);
  static void ignored(const std::function<void()>& statements);

  void upgradeStep3();
  void upgradeStep4();
  void upgradeStep6();
  void upgradeStep7();
  void upgradeStep8();
  void upgradeStep9();
  void upgradeStep10();
  void upgradeStep11();
  void upgradeStep13();
  void upgradeStep14();
  void upgradeStep15();
  void upgradeStep16();
  void upgradeStep17();
  void upgradeStep18();
  void upgradeStep19();
  void upgradeStep20();
  void upgradeStep21();
  void upgradeStep22();
  void upgradeStep23();
  void upgradeStep24();
  void upgradeStep25();
  void upgradeStep26();
  void upgradeStep27();
  void upgradeStep28();
  void upgradeStep29();
  void upgradeStep30();
  void upgradeStep31();
  void upgradeStep32();
  void upgradeStep33();
  void upgradeStep34();
  void upgradeStep35();
  void upgradeStep36();
  void upgradeStep37();
  void upgradeStep38();
  void upgradeStep39();
  void upgradeStep40();

  // The answer to step 9's "TVA la incasare" question, asked before the upgrade's
  // transaction so that no write lock is held while the user reads it.
  bool m_markCashVat = false;
};
