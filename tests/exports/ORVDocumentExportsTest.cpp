// The per-document list exports on a real database file, through the list export engine:
// one delivery-note filter written as .xls, .csv and .tab and read back by python3-xlrd and
// Python's csv module; writes that fail midway or cannot start leave no file; a list too
// long for a BIFF2 sheet is refused as .xls and written as .csv.
#include "exports/ORVDocumentExports.h"

#include "db/ORVQuestionBox.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelAvizBase.h"
#include "models/ORVModelChitantaBase.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelNomInstrumentePlataBase.h"
#include "models/ORVModelProformaBase.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVListExport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <dirent.h>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// Python readers of the three kinds; each prints one line per row.
const char *const kReadXls = R"PY(
import sys, xlrd
b = xlrd.open_workbook(sys.argv[1], formatting_info=True, logfile=sys.stderr)
s = b.sheet_by_index(0)
for r in range(s.nrows):
    cells = []
    for c in range(s.ncols):
        cell = s.cell(r, c)
        if cell.ctype == xlrd.XL_CELL_EMPTY:
            cells.append('-')
            continue
        fmt = b.format_map[b.xf_list[cell.xf_index].format_key].format_str
        cells.append(repr(cell.value) + ':' + fmt)
    print(' | '.join(cells))
)PY";
// Reads the .csv kind with a semicolon delimiter and newline='', so a quoted field keeps any line
// break inside it as one field; each row comes out joined by " | ".
const char *const kReadCsv = R"PY(
import csv, sys
with open(sys.argv[1], newline='', encoding='utf-8') as f:
    for row in csv.reader(f, delimiter=';'):
        print(' | '.join(row))
)PY";
// Splits the raw text on "\n", drops the piece after the final newline, and prints each line's
// field count before its fields: a tab or line break left inside a value would show as a count
// other than 7 or as an extra line.
const char *const kReadTab = R"PY(
import sys
with open(sys.argv[1], encoding='utf-8', newline='') as f:
    for line in f.read().split('\n')[:-1]:
        fields = line.split('\t')
        print(len(fields), ' | '.join(fields))
)PY";

// Runs the script as python3 -c with the file as sys.argv[1]. A nonzero exit is a non-fatal
// failure carrying stderr, and stdout is returned anyway so the caller's comparison still shows
// what came out.
std::string python(const char *zScript, const std::string& file) {
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", zScript, file});
  EXPECT_EQ(r.status, 0) << r.err;
  return r.out;
}

// Collects the names readdir gives for the folder; a folder that cannot be opened yields an empty
// set. Comparing two snapshots shows whether an export left any file behind.
std::set<std::string> entries(const std::string& folder) {
  std::set<std::string> names;
  if(DIR *d = opendir(folder.c_str())) {
    while(dirent *e = readdir(d))
      names.insert(e->d_name);
    closedir(d);
  }
  return names;
}

// Each test gets a fresh database, an empty output folder and the three question-box hooks, so no
// real dialog opens. The file dialog answers with chosenFile and chosenKind, every error box is
// recorded in errors, and every yes/no question is recorded and answered with overwrite.
class DocumentExports : public ::testing::Test {
protected:
  void SetUp() override {
    // The table has to exist before the inserts below. Worked number: the B-2 note is 12.5 at rate
    // 5, which the exports show as 62.5 under Valoare; the cancelled B-3 and the series C note
    // must not appear at all.
    ORVModelAvizBase::createTable();
    // Two notes of series B pass the filter; a cancelled one and one of series C do not.
    m_db.db().exec("INSERT INTO avize (anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, "
                   "benef_atrf, benef_cui, benef_regcom, val) VALUES "
                   "(0, 'B', 2, '', 'EUR', 1, 5, 'Braşov Ţară', '', '12345678', NULL, 12.5), "
                   "(0, 'B', 1, '2024-05-31', 'RON', 1, 1, ' Pop \"Ion\"' || char(9) || 'SRL' || char(10) || "
                   "'nou   x ', 'RO', '1234', 'J40/1/2020', 1190), "
                   "(1, 'B', 3, '2024-06-01', 'RON', 1, 1, 'Anulat', '', '', '', 1), "
                   "(0, 'C', 1, '2024-06-01', 'RON', 1, 1, 'Alta serie', '', '', '', 1)");
    // Records the initial path the dialog would open at, reports the chosen pattern back through
    // pCurrent when the caller passes one, and returns the file name as if typed.
    ORVQuestionBox::setFileHandler(
        [this](ORVQuestionBox::FileMode, const ORVString&, const ORVString& initial, const ORVString&, int *pCurrent) {
          initialPaths.push_back(initial.text());
          if(pCurrent) *pCurrent = chosenKind;
          return ORVString(chosenFile.c_str());
        });
    // Keeps "title: text", so a test can check both the title and the start of the text.
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      errors.push_back(std::string(title.text()) + ": " + text.text());
    });
    // Keeps each question's text and answers it with the current overwrite flag.
    ORVQuestionBox::setHandler([this](const ORVString&, const ORVString& text, bool) {
      questions.push_back(text.text());
      return overwrite;
    });
  }
  // The handlers capture this fixture; clearing them keeps a later test from calling into a
  // destroyed one.
  void TearDown() override {
    ORVQuestionBox::setFileHandler({});
    ORVQuestionBox::setErrorHandler({});
    ORVQuestionBox::setHandler({});
  }
  // The lower-case "b" selects the two series B notes, as every expected output shows.
  void exportSeriesB() { ORVExportAvize("", "", "b", "", "", false); }
  // The recursive CTE counts from 100 up to 99 + count, so count rows are added, numbered 100 to
  // 99 + count: with count 2000 they run from 100 to 2099. All are series B and not cancelled, so
  // every one of them passes the export filter.
  void addNotes(int count) {
    m_db.db().exec(("WITH RECURSIVE n(i) AS (SELECT 100 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                    std::to_string(99 + count) +
                    ") INSERT INTO avize (anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, "
                    "val) SELECT 0, 'B', i, '2024-07-01', 'RON', 1, 1, 'Client ' || i, i FROM n")
                       .c_str());
  }

  // The export stores its folder and kind in this application's registry, which the tests read
  // back through m_app.reg().
  FX::FXApp m_app{"ORVDocumentExportsTest", "Test"};
  orvtest::ModelDatabase m_db;
  orvtest::TempDir m_out;
  // The full path, inside m_out, that the stubbed dialog returns.
  std::string chosenFile;
  // Index of the pattern reported as chosen: in these tests 0 is .xls, 1 is .csv and 2 is .tab.
  int chosenKind = 0;
  // The answer given to the replace question.
  bool overwrite = true;
  // What the hooks recorded, in call order.
  std::vector<std::string> initialPaths, errors, questions;
};

} // namespace

TEST_F(DocumentExports, WritesOneFilterAsEachFileKind) {
  struct Case {
    const char *zName;
    int kind;
    const char *zFile; // what the file gets: the kind's extension is added
    const char *zScript;
    const char *zExpected;
  };
  // Each kind treats the same rows differently. The .xls kind drops diacritics, keeps the tab and
  // line break raw, shows an empty date as an empty cell and stores numbers with formats 0 and
  // 0.00. The .csv kind collapses runs of whitespace into one space and trims the ends. The .tab
  // kind turns the tab and line break into spaces but keeps every other space.
  const Case cases[] = {
      {"xls", 0, "avize.xls", kReadXls,
       "'Nr. Crt.':General | 'Document':General | 'Data':General | 'Beneficiar':General | 'CIF/CNP':General | "
       "'Nr. Reg. Com.':General | 'Valoare':General\n"
       "1.0:0 | 'B-2 (EUR)':General | - | 'Brasov Tara':General | '12345678':General | '':General | 62.5:0.00\n"
       "2.0:0 | 'B-1':General | '31/05/2024':dd/mm/yyyy | ' Pop \"Ion\"\\tSRL\\nnou   x ':General | "
       "'RO1234':General | 'J40/1/2020':General | 1190.0:0.00\n"},
      {"csv", 1, "avize", kReadCsv,
       "Nr. Crt. | Document | Data | Beneficiar | CIF/CNP | Nr. Reg. Com. | Valoare\n"
       "1 | B-2 (EUR) |  | Braşov Ţară | 12345678 |  | 62.50\n"
       "2 | B-1 | 2024-05-31 | Pop \"Ion\" SRL nou x | RO1234 | J40/1/2020 | 1190.00\n"},
      {"tab", 2, "avize", kReadTab,
       "7 Nr. Crt. | Document | Data | Beneficiar | CIF/CNP | Nr. Reg. Com. | Valoare\n"
       "7 1 | B-2 (EUR) |  | Braşov Ţară | 12345678 |  | 62.50\n"
       "7 2 | B-1 | 2024-05-31 |  Pop \"Ion\" SRL nou   x  | RO1234 | J40/1/2020 | 1190.00\n"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    chosenKind = c.kind;
    // For .xls the typed name already carries the extension; for the other kinds it is bare and
    // the export adds it. Either way the file is avize.<kind>.
    chosenFile = m_out.file(c.zFile);
    exportSeriesB();
    // The streamed message is only built when the check fails, that is, when errors holds an
    // entry.
    EXPECT_TRUE(errors.empty()) << errors.front();
    const std::string file = m_out.file(std::string("avize.") + c.zName);
    EXPECT_EQ(python(c.zScript, file), c.zExpected);
    // The folder and the kind are kept for the next export.
    FX::FXRegistry& reg = m_app.reg();
    // The saved Path is the folder without a trailing slash, while the dialog is later opened at
    // that folder with one.
    EXPECT_EQ(std::string(reg.readStringEntry("ORVExportAvize", "Path", "")), m_out.path());
    EXPECT_EQ(reg.readIntEntry("ORVExportAvize", "nExt", -1), c.kind);
  }
  // The next export starts in the folder of the last one.
  ASSERT_FALSE(initialPaths.empty());
  // Only the last dialog is checked: by then an earlier case has saved the folder.
  EXPECT_EQ(initialPaths.back(), m_out.path() + "/");
}

TEST_F(DocumentExports, AsksBeforeReplacingAFileAndKeepsItOnNo) {
  // Kind 1, with a name that already ends in .csv, over an existing file holding "old".
  chosenKind = 1;
  chosenFile = m_out.file("avize.csv");
  orvtest::writeFile(chosenFile, "old");
  overwrite = false;
  int dialogs = 0;
  // "Nu" brings the dialog back at the chosen file; the user then cancels.
  ORVQuestionBox::setFileHandler(
      [&](ORVQuestionBox::FileMode, const ORVString&, const ORVString& initial, const ORVString&, int *pCurrent) {
        initialPaths.push_back(initial.text());
        *pCurrent = 1;
        // The first showing returns the existing file; the second returns an empty name, which the
        // export takes as a cancel.
        return ++dialogs == 1 ? ORVString(chosenFile.c_str()) : ORVString();
      });
  exportSeriesB();
  // There is only one question: after "Nu" the dialog reopens, and the cancel ends the export
  // without asking again.
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Fişierul \"avize.csv\" există deja.\nDoriţi să-l suprascriem?");
  ASSERT_EQ(initialPaths.size(), 2u);
  // The reopened dialog starts at the full path of the refused file, not at its folder.
  EXPECT_EQ(initialPaths[1], chosenFile);
  EXPECT_EQ(orvtest::readFile(chosenFile), "old");

  // Resetting dialogs makes the handler return the file again on its first showing.
  overwrite = true;
  dialogs = 0;
  exportSeriesB();
  // The raw file now begins with the quoted first header field, so the old content was replaced.
  EXPECT_EQ(orvtest::readFile(chosenFile).substr(0, 10), "\"Nr. Crt.\"");
  EXPECT_TRUE(errors.empty());
}

// addNotes(2000) brings the filtered list to 2002 rows, enough to pass the 16 * 1024-byte cap
// while writing. The regular file "plain" makes any path under it impossible to create.
TEST_F(DocumentExports, AFailedWriteShowsTheBoxAndLeavesNoFile) {
  addNotes(2000);
  orvtest::writeFile(m_out.file("plain"), "a regular file");
  struct Case {
    const char *zName;
    int kind;
    std::string file;
    bool sizeLimit;
  };
  const Case cases[] = {
      {"xls over the size limit", 0, m_out.file("mare.xls"), true},
      {"csv over the size limit", 1, m_out.file("mare.csv"), true},
      {"tab under a regular file", 2, m_out.file("plain/lista.tab"), false},
      {"xls under a regular file", 0, m_out.file("plain/lista.xls"), false},
  };
  // The snapshot is taken after "plain" exists; every case must leave the folder exactly like
  // this.
  const std::set<std::string> before = entries(m_out.path());
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    errors.clear();
    chosenKind = c.kind;
    chosenFile = c.file;
    {
      // The cap lives only in this block, so the checks below and the next case run without it.
      std::unique_ptr<orvtest::FileSizeLimit> limit;
      if(c.sizeLimit) limit = std::make_unique<orvtest::FileSizeLimit>(16 * 1024);
      exportSeriesB();
    }
    ASSERT_EQ(errors.size(), 1u);
    // rfind at position 0 checks that the text starts with this prefix.
    EXPECT_EQ(errors[0].rfind("Eroare: Nu se poate efectua exportul.\n\n", 0), 0u) << errors[0];
    // No partial file is left, whether the write stopped midway or never started.
    EXPECT_EQ(entries(m_out.path()), before);
    EXPECT_EQ(orvtest::readFile(m_out.file("plain")), "a regular file");
  }
}

// The 70000 added notes plus the two from SetUp make 70002 rows, more than the .xls kind accepts.
TEST_F(DocumentExports, RefusesMoreRowsThanASpreadsheetHoldsAndWritesThemAsCsv) {
  addNotes(70000);
  chosenKind = 0;
  chosenFile = m_out.file("toate.xls");
  exportSeriesB();
  ASSERT_EQ(errors.size(), 1u);
  // The refusal points the user to the .csv kind.
  EXPECT_NE(errors[0].find(".csv"), std::string::npos) << errors[0];
  EXPECT_EQ(entries(m_out.path()).count("toate.xls"), 0u);

  errors.clear();
  chosenKind = 1;
  chosenFile = m_out.file("toate.csv");
  exportSeriesB();
  EXPECT_TRUE(errors.empty());
  const orvtest::CommandResult lines = orvtest::run({"wc", "-l", chosenFile});
  // wc -l counts newline characters: 70002 rows plus the header line make 70003, so no row was
  // split or dropped. The count is the text before the first space of wc's output.
  EXPECT_EQ(lines.out.substr(0, lines.out.find(' ')), "70003");
}

// Receipts with and without their invoice, proformas, and invoices with and without the
// payment columns: every export's titles and its RON amounts.
TEST_F(DocumentExports, EachDocumentWritesItsOwnColumns) {
  // All four tables must exist before the inserts; nom_instrumente_plata supplies the name shown
  // under "Instr. plată".
  ORVModelChitantaBase::createTable();
  ORVModelProformaBase::createTable();
  ORVModelFacturaBase::createTable();
  ORVModelNomInstrumentePlataBase::createTable();
  // The table comes with the standard codes; the name is set to know what to expect.
  m_db.db().exec("UPDATE nom_instrumente_plata SET den_ro = 'Ordin de plată' WHERE cod = '42'");
  // Invoice 7 is in EUR at rate 5, so a value of 100, VAT of 19, total of 119 and 119 paid come
  // out as 500.00, 95.00, 595.00 and 595.00 RON.
  m_db.db().exec("INSERT INTO facturi (id, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, "
                 "benef_atrf, benef_cui, val, tva, tot, achitat_val, achitat_data, achitat_obs, payment_means_code) "
                 "VALUES (7, 0, 'F', 9, '2024-03-01', 'EUR', 1, 5, 'Client', 'RO', '99', 100, 19, 119, 119, "
                 "'2024-03-20', 'integral', '42')");
  // The first receipt points at invoice 7 and shows its number and date; the second has no invoice
  // and leaves those two columns empty.
  m_db.db().exec("INSERT INTO chitante (id_factura, anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, "
                 "benef_den, val) VALUES (7, 0, 'C', 1, '2024-03-20', 'RON', 1, 1, 'Client', 595), "
                 "(NULL, 0, 'C', 2, '2024-03-21', 'RON', 1, 1, 'Altul', 10)");
  // A formula-like name stays as stored: accounting imports read it verbatim.
  m_db.db().exec("INSERT INTO proforme (anulat, serie, nr, data, moneda, moneda_multi, curs_valutar, benef_den, val, "
                 "tva, tot) VALUES (0, 'P', 3, '2024-02-01', 'RON', 1, 1, '=1+2', 10, 1.9, 11.9)");
  struct Case {
    const char *zName;
    std::function<void()> exportList;
    const char *zExpected;
  };
  const Case cases[] = {
      {"chitante", [] { ORVExportChitante("", "", "", "", "", false); },
       "Nr. Crt. | Document | Data | Factura | Data | Platitor | CIF/CNP | Nr. Reg. Com. | Valoare\n"
       "1 | C-1 | 2024-03-20 | F-9 | 2024-03-01 | Client |  |  | 595.00\n"
       "2 | C-2 | 2024-03-21 |  |  | Altul |  |  | 10.00\n"},
      {"proforme", [] { ORVExportProforme("", "", "", "", "", false); },
       "Nr. Crt. | Document | Data | Beneficiar | CIF/CNP | Nr. Reg. Com. | Valoare | TVA | Total\n"
       "1 | P-3 | 2024-02-01 | =1+2 |  |  | 10.00 | 1.90 | 11.90\n"},
      {"facturi fara plati",
       [] {
         // g_trackPlati is a global read during the export; 0 leaves out the four payment columns.
         g_trackPlati = 0;
         ORVExportFacturi("", "", "", "", "", "", false, false, PAYMENT_ALL);
       },
       "Nr. Crt. | Document | Data | Beneficiar | CIF/CNP | Nr. Reg. Com. | Valoare | TVA | Total\n"
       "1 | F-9 (EUR) | 2024-03-01 | Client | RO99 |  | 500.00 | 95.00 | 595.00\n"},
      {"facturi cu plati",
       [] {
         g_trackPlati = 1;
         ORVExportFacturi("", "", "", "", "", "", false, false, PAYMENT_ALL);
         // Set back to 0 so the setting does not carry past this case.
         g_trackPlati = 0;
       },
       "Nr. Crt. | Document | Data | Beneficiar | CIF/CNP | Nr. Reg. Com. | Valoare | TVA | Total | Achitat | "
       "Dată plată | Instr. plată | Obs. plată\n"
       "1 | F-9 (EUR) | 2024-03-01 | Client | RO99 |  | 500.00 | 95.00 | 595.00 | 595.00 | 2024-03-20 | "
       "Ordin de plată | integral\n"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zName);
    chosenKind = 1;
    // The case name becomes the file name, and the export adds .csv, as the read below expects.
    chosenFile = m_out.file(c.zName);
    c.exportList();
    EXPECT_TRUE(errors.empty()) << (errors.empty() ? "" : errors.front());
    EXPECT_EQ(python(kReadCsv, chosenFile + ".csv"), c.zExpected);
  }
}

// The chosen name gets the pattern's extension unless it already ends with it in any case;
// a stored kind past the last pattern preselects the last one.
TEST_F(DocumentExports, NamesTheFileByThePatternChosen) {
  struct Case {
    const char *zTyped;
    int storedKind;
    int chosenKind;
    const char *zWritten;
    int offeredKind; // the pattern the dialog opened with
  };
  // "raport.XLS" keeps its upper-case extension. "lista.csv" chosen as .xls gets ".xls" appended.
  // A stored kind of 7, past the last pattern, is offered as 2.
  const Case cases[] = {
      {"raport.XLS", 0, 0, "raport.XLS", 0},
      {"raport", 0, 0, "raport.xls", 0},
      {"lista.csv", 1, 0, "lista.csv.xls", 1},
      {"lista.tab", 7, 2, "lista.tab", 2},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.zTyped);
    // Sets the remembered kind that the dialog should open with.
    m_app.reg().writeIntEntry("ORVExportAvize", "nExt", c.storedKind);
    int offered = -1;
    ORVQuestionBox::setFileHandler(
        [&](ORVQuestionBox::FileMode, const ORVString&, const ORVString&, const ORVString&, int *pCurrent) {
          // Records the pattern offered, then answers with this case's choice.
          offered = *pCurrent;
          *pCurrent = c.chosenKind;
          return ORVString(m_out.file(c.zTyped).c_str());
        });
    exportSeriesB();
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(offered, c.offeredKind);
    // Files from earlier cases stay in the folder, so each name is looked up on its own instead of
    // comparing the whole listing.
    EXPECT_EQ(entries(m_out.path()).count(c.zWritten), 1u);
    // The kind saved is the one chosen, not the one stored before.
    EXPECT_EQ(m_app.reg().readIntEntry("ORVExportAvize", "nExt", -1), c.chosenKind);
  }
}
