/*
 * Writes the rows of one SQL query to a file the user picks, as an .xls spreadsheet, a
 * ";"-separated .csv or a tab-separated .tab file. run() loops on the save dialog until the user
 * cancels or accepts a name, appends the extension of the chosen kind and asks before overwriting.
 * It then hands the file to writeXls or writeCsv, which catch ORVException_old and show it in a
 * box. In each file writer the query runs first, the output goes to an ORVReplacingFile, and the
 * file is committed only at the end. Column 0 of the file is the row number, and file column i
 * holds query column i - 1.
 */
#include "widgets/ORVListExport.h"

#include "core/ORVException_old.h"
#include "core/ORVReplacingFileStream.h"
#include "core/ORVXlsWriter.h"
#include "core/platform/ORVPlatform.h"
#include "core/platform/ORVReplacingFile.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>

#include <charconv>
#include <cstdio>

namespace {

// The order of the patterns matches kXls, kCsv and kTab, because the dialog reports the chosen
// pattern's index through `kind`.
const char *const kPatterns = "MS Excel (*.xls)\nComma-separated values (*.csv)\nTab-separated values (*.tab)";
const char *const kFailed = "Nu se poate efectua exportul.";

// A null column value becomes "", so callers can pass the result to strlen and ORVString.
const char *cellText(const ORVSQLRecordset& rows, int column) {
  const char *z = rows.get(column);
  return z ? z : "";
}

double cellNumber(const char *zText) {
  return ORVSQLRecordset::parseDouble(zText, static_cast<int>(strlen(zText)));
}

// std::to_chars with fixed format and precision 2 turns 3.14159 into "3.14" and -0.5 into "-0.50".
// It writes no terminator, so the length comes from result.ptr.
ORVString twoDecimals(double value) {
  char buf[64];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
  return ORVString(buf, static_cast<int>(result.ptr - buf));
}

// "2024-05-31" as "31/05/2024"; empty for a date before 1900 or with a zero month or day.
ORVString dayMonthYear(const ORVString& text) {
  // The fields are read from fixed positions of a YYYY-MM-DD text; right(2) takes the last two
  // characters, so the day must end the text.
  int year = text.left(4).toInt();
  int month = text.mid(5, 2).toInt();
  int day = text.right(2).toInt();
  if(year < 1900 || month <= 0 || day <= 0) return ORVString();
  char buf[32];
  snprintf(buf, sizeof buf, "%02d/%02d/%04d", day, month, year);
  return ORVString(buf);
}

// A nonzero status becomes an exception that names the file; writeXls and writeCsv catch it and
// show it.
void failIf(int error, const ORVString& where) {
  if(error != 0) throw ORVException_old(error, where);
}

// "/home/a/x.csv" gives "/home/a", "/x.csv" gives "/" and "x.csv" gives ".".
ORVString folderOf(const ORVString& file) {
  int slash = file.lastIndexOf("/");
  if(slash < 0) return ORVString(".");
  return slash == 0 ? ORVString("/") : file.left(slash);
}

// With no slash, lastIndexOf gives -1, so mid(0) returns the whole name.
ORVString baseName(const ORVString& file) {
  return file.mid(file.lastIndexOf("/") + 1);
}

} // namespace

const char *ORVListExport::extension(int fileKind) {
  switch(fileKind) {
    case kXls:
      return ".xls";
    case kCsv:
      return ".csv";
    default:
      return ".tab";
  }
}

bool ORVListExport::run() {
  // A larger value, for example one read back by runStored, falls back to the tab-separated kind.
  if(fileKind > kTab) fileKind = kTab;
  ORVString initial = path + "/";
  // The loop repeats only when the user refuses to overwrite; the dialog then reopens on the
  // refused file.
  for(;;) {
    int kind = fileKind;
    ORVString file = ORVQuestionBox::getSaveFileName("Export", initial, kPatterns, &kind);
    // An empty name means the user cancelled; path and fileKind keep their values.
    if(file.length() == 0) return true;
    fileKind = kind;
    path = folderOf(file);
    // The last four characters are compared case-insensitively, so "Data.XLS" is kept as it is,
    // while "data.txt" becomes "data.txt.xls".
    if(file.right(4).toLower() != ORVString(extension(fileKind))) file.append(extension(fileKind));
    // This check runs after the extension is added, so the question is about the file that will
    // really be written.
    if(FX::FXStat::exists(file.text())) {
      ORVString question = "Fişierul \"" + baseName(file) + "\" există deja.\nDoriţi să-l suprascriem?";
      if(!ORVQuestionBox::ask("Atentie", question, true)) {
        initial = file;
        continue;
      }
    }
    // kCsv and kTab both go through writeCsv, which picks the separator from fileKind.
    return fileKind == kXls ? writeXls(file) : writeCsv(file);
  }
}

bool ORVListExport::runStored(const char *zSection) {
  FX::FXRegistry& reg = FX::FXApp::instance()->reg();
  // The home folder and kXls are the defaults when the settings have no entries.
  path = reg.readStringEntry(zSection, "Path", ORVPlatform::homeDir().text());
  fileKind = reg.readIntEntry(zSection, "nExt", kXls);
  bool ok = run();
  // These values are stored after every outcome: a cancel, a written file or a failed export.
  reg.writeStringEntry(zSection, "Path", path.text());
  reg.writeIntEntry(zSection, "nExt", fileKind);
  return ok;
}

bool ORVListExport::writeXls(const ORVString& file) {
  try {
    writeXlsFile(file);
    return true;
  }
  catch(const ORVException_old& e) {
    ORVQuestionBox::error("Eroare", ns_ORVMessageBox::exceptionText(kFailed, e));
    return false;
  }
}

bool ORVListExport::writeCsv(const ORVString& file) {
  try {
    writeCsvFile(file);
    return true;
  }
  catch(const ORVException_old& e) {
    ORVQuestionBox::error("Eroare", ns_ORVMessageBox::exceptionText(kFailed, e));
    return false;
  }
}

// Counting stops at the first null title; a null table gives 0 columns.
int ORVListExport::columnCount() const {
  int n = 0;
  while(columns && columns[n].title)
    ++n;
  return n;
}

void ORVListExport::runQuery(ORVSQLRecordset& rows) const {
  rows.exec(sql, binds);
}

void ORVListExport::writeXlsFile(const ORVString& file) {
  // The query runs before the output file is opened.
  ORVSQLRecordset rows(openDatabase("ORVListExport::writeXls()"));
  runQuery(rows);
  // Row 0 holds the titles and r is 16 bits, so the data may fill rows 1 to 65535 at most.
  if(rows.rowCount() > kMaxXlsRows)
    throw ORVException_old("Lista are " + ORVString::number(rows.rowCount()) +
                               " de rânduri, iar un fişier .xls primeşte cel mult 65535. Alegeţi formatul .csv.",
                           ORVString());
  ORVReplacingFile out;
  failIf(out.open(file, 0666), file);
  ORVReplacingFileStream stream(out);
  // BIFF records are little-endian.
  stream.open(FX::FXStreamSave, 8192);
  stream.setBigEndian(false);
  ORVXlsWriter xls(stream);
  // Format indices: 0 is General for texts, 1 is for row numbers, 2 for decimals and 3 for dates.
  xls.writeSheetStart({"General", "0", "0.00", "dd/mm/yyyy"});
  const int nColumns = columnCount();
  for(int c = 0; c < nColumns; ++c)
    xls.writeLabel(0, c, 0, columns[c].title);
  // The loop also stops when the stream reports an error; commit then returns the failure.
  for(uint16_t r = 1; rows.next() && stream.status() == FX::FXStreamOK; ++r) {
    xls.writeInteger(r, 0, 1, r);
    // The loop stops at the shorter of the descriptor table and the query's columns.
    for(int i = 1; i < nColumns && i - 1 < rows.colCount(); ++i) {
      const char *t = cellText(rows, i - 1);
      if(columns[i].columnKind == kDecimal) {
        xls.writeNumber(r, i, 2, cellNumber(t));
      }
      else if(columns[i].columnKind == kDate) {
        ORVString date = dayMonthYear(t);
        // An invalid date, or one before 1900, leaves the cell empty.
        if(date.length() > 0) xls.writeLabel(r, i, 3, date);
      }
      else {
        xls.writeLabel(r, i, 0, t);
      }
    }
  }
  xls.writeEmptyRecord(ORVXlsWriter::kEof);
  failIf(stream.commit(), file);
}

// Decimals get two decimals in both formats. In CSV, a text `a "b"` becomes `"a ""b"""` after
// whitespace is simplified, and dates are quoted unchanged. In TAB, tabs and line breaks in any
// non-decimal cell become spaces.
ORVString ORVListExport::csvCell(int kind, const char *zText) const {
  const bool csv = fileKind == kCsv;
  ORVString t(zText);
  if(kind == kDecimal) return twoDecimals(cellNumber(zText));
  if(kind == kText && csv) {
    t.replace("\"", "\"\"");
    t.simplify();
    t.trim();
    return "\"" + t + "\"";
  }
  if(kind == kDate && csv) return "\"" + t + "\"";
  if(!csv) {
    // A tab or line break inside a cell would split the row of a tab-separated file.
    for(const char *z : {"\t", "\r", "\n"})
      t.replace(z, " ");
  }
  return t;
}

void ORVListExport::writeCsvFile(const ORVString& file) {
  ORVSQLRecordset rows(openDatabase("ORVListExport::writeCsv()"));
  runQuery(rows);
  const char separator = fileKind == kCsv ? ';' : '\t';
  ORVReplacingFile out;
  failIf(out.open(file, 0666), file);
  const int nColumns = columnCount();
  ORVString line;
  for(int c = 0; c < nColumns; ++c) {
    if(c > 0) line.append(separator);
    // CSV titles are wrapped in quotes; TAB titles are written raw.
    line.append(fileKind == kCsv ? "\"" + ORVString(columns[c].title) + "\"" : ORVString(columns[c].title));
  }
  line.append('\n');
  failIf(out.write(line.text(), line.length()), file);
  for(int r = 1; rows.next(); ++r) {
    // The row number counts from 1 and is never quoted.
    line = ORVString::number(r);
    for(int i = 1; i < nColumns && i - 1 < rows.colCount(); ++i) {
      line.append(separator);
      line.append(csvCell(columns[i].columnKind, cellText(rows, i - 1)));
    }
    line.append('\n');
    failIf(out.write(line.text(), line.length()), file);
  }
  // The target is replaced only here; an exception before this point leaves it untouched.
  failIf(out.commit(), file);
}
