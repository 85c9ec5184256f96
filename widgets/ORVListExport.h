#pragma once
// The list export: the rows of one query written to a file the user picks, as a BIFF2
// spreadsheet (.xls), ";"-separated values (.csv) or tab-separated text (.tab). The query
// runs before any file is touched, and the file is written under a temporary name beside
// the target and renamed over it only when every write succeeded: a failed export leaves
// no file and no truncated one.

#include "core/ORVString.h"
#include "db/ORVSQLBind.h"

class ORVSQLRecordset;

/// One export request: the caller sets the fields, then calls run() (or runStored()).
class ORVListExport {
public:
  /// A file column: entry 0 is the row number, entry i (i >= 1) query column i - 1; the
  /// table ends with an entry whose title is null.
  struct Column {
    const char *title;
    int columnKind;
  };
  /// Column kinds; any other value is written as plain text.
  enum ColumnKind { kText = 0, kDecimal = 2, kDate = 3 };
  /// File kinds, the index of the save dialog's pattern.
  enum FileKind { kXls = 0, kCsv = 1, kTab = 2 };
  /// BIFF2 row numbers are 16-bit and row 0 holds the titles.
  static constexpr int kMaxXlsRows = 65535;

  ORVString path;                  // folder last used; after a choice, the chosen file's folder
  int fileKind = kXls;             // the save dialog's pattern, updated from it
  const Column *columns = nullptr; // descriptor table, not owned
  ORVString sql;                   // the complete query
  ORVSQLBinds binds;               // its positional values

  ORVListExport() = default;
  ORVListExport(const ORVListExport&) = delete;
  ORVListExport& operator=(const ORVListExport&) = delete;

  /// Asks for the file (with the overwrite question) and writes it by `fileKind`; true when
  /// the user cancelled or the file was written, false when writing failed (already shown).
  bool run();
  /// run() with `path` and `fileKind` read from "Path" and "nExt" of the settings section
  /// and written back afterwards, also after a cancel.
  bool runStored(const char *zSection);
  /// Writes the spreadsheet; false when it failed (the box was shown, no file left).
  bool writeXls(const ORVString& file);
  /// Writes CSV when `fileKind` is kCsv, TAB otherwise; false when it failed (shown).
  bool writeCsv(const ORVString& file);

  /// The extension of a file kind: ".xls", ".csv" or ".tab".
  static const char *extension(int fileKind);

private:
  int columnCount() const;
  void runQuery(ORVSQLRecordset& rows) const;
  void writeXlsFile(const ORVString& file);
  void writeCsvFile(const ORVString& file);
  ORVString csvCell(int kind, const char *zText) const;
};
