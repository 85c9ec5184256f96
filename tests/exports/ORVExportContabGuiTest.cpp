// The accounting export under Xvfb, driven through its options dialog: the SAGA C. file of a
// fixture with markup, a control byte, blank lines and every kind of VAT text checked by
// xmllint and against a golden file; the Charisma sheet read back by python3-xlrd; the
// empty selection, write failures that leave no file and keep the folder closed, and the
// dialog's remembered values. A recording xdg-open (first on PATH) tells what was opened.
#include "core/ORVDateTime.h"
#include "core/platform/ORVPlatform.h"
#include "exports/ORVExportContab.h"
#include "models/ORVModelFactura.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVToolButton.h"

#include <fx.h>

#include <algorithm>
#include <dirent.h>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// The SAGA C. fixture: an invoice with markup in its parties, a control byte in its remark,
// a blank middle line and a trailing LF in its lines, and the three kinds of VAT text; an
// uploaded one without lines, with a county and a country that have no code.
const char *const kSagaFixture =
    "INSERT INTO facturi (id, anulat, serie, nr, data, scadenta, tva_la_incasare, moneda, obs, id_efactura, "
    "prest_den, prest_atrf, prest_cui, prest_regcom, prest_sediu, prest_localitate, prest_judet, prest_tara, "
    "prest_banca1, prest_cont1, prest_telefon, prest_email, prest_capsoc, benef_den, benef_plucru, benef_cui, "
    "benef_judet, benef_tara, benef_localitate, benef_sediu, benef_banca, benef_cont, benef_phone, benef_email, "
    "produse) VALUES "
    "(7, 0, 'FA', 17, '2024-05-02', NULL, 0, 'RON', 'Livrare & montaj <urgent>' || char(7) || ' \"rapid\"', NULL, "
    "'Alfa & Fiii SRL', 'RO', '1234567', 'J12/34/2020', 'Str. Lungă nr. 5', 'Cluj-Napoca', 'Cluj', 'România', "
    "'Banca X', 'RO49AAAA1B31007593840000', '0264123456', 'office@alfa.ro', '200 RON', 'Beta <Grup> SRL', "
    "'Depozit 2', ' 7654321', 'Sector 3', 'România', 'București', 'Bd. O''Brien nr. 3', 'Banca Y', "
    "'RO02BBBB0000000000000001', '0721000000', 'beta@example.ro', "
    "'SKU1' || char(9, 9, 9) || 'Cablu UTP' || char(9) || 'm' || char(9) || '10' || char(9) || '2.50' || char(9) || "
    "'25.00' || char(9) || '19.00%' || char(9) || '4.75' || char(9) || char(10) || char(10) || "
    "'SKU2' || char(9, 9, 9) || 'Montaj' || char(9) || 'ore' || char(9) || '2' || char(9) || '100.00' || char(9) || "
    "'200.00' || char(9) || 'SFDD' || char(9) || '0.00' || char(9) || char(10) || "
    "char(9, 9, 9) || 'Deşeuri' || char(9) || 'kg' || char(9) || '5' || char(9) || '1.00' || char(9) || "
    "'5.00' || char(9) || 'taxare inversă' || char(9) || '0.00' || char(9) || char(10)), "
    "(8, 0, 'FA', 18, '2024-05-03', '2024-06-02', 1, 'EUR', NULL, 4567, 'Alfa & Fiii SRL', 'RO', '1234567', NULL, "
    "NULL, NULL, 'Cluj', 'România', NULL, NULL, NULL, NULL, NULL, 'Gama SRL', NULL, '999', 'Ilfovia', "
    "'Ţara Nimănui', NULL, NULL, NULL, NULL, NULL, NULL, NULL)";

// One stored document line with the given item code, name, VAT text and amounts.
std::string line(const std::string& cpv, const std::string& name, const std::string& qty, const std::string& price,
                 const std::string& value, const std::string& vatText, const std::string& vat) {
  // Builds one SQL expression for a tab-separated line: the code SKU, the item code, two empty
  // fields, the name, the unit buc, quantity, price, value, VAT text, VAT, and then a tab and an
  // LF. The arguments go inside single quotes as they are, so none of them may contain a quote.
  return "'SKU' || char(9) || '" + cpv + "' || char(9, 9) || '" + name + "' || char(9) || 'buc' || char(9) || '" + qty +
         "' || char(9) || '" + price + "' || char(9) || '" + value + "' || char(9) || '" + vatText +
         "' || char(9) || '" + vat + "' || char(9) || char(10)";
}

// Prints each row joined by "|", with "-" for an empty cell. A cell in the General format prints
// as its value, and any other cell prints as the value rounded to 10 digits, then ":" and its
// format. For example, "17.0:0" is the number 17 in the format "0", and "FFA" is a text cell.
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
        # Sums and rates are doubles: 10 digits tell the written value from its neighbours.
        cells.append(str(cell.value) if fmt == 'General' else repr(round(cell.value, 10)) + ':' + fmt)
    print('|'.join(cells))
)PY";

// Each test gets its own database and starts with the export's registry section deleted, so the
// dialog shows its defaults and remembered values do not leak between tests.
class ExportContab : public orvtest::AppGuiTest {
protected:
  std::unique_ptr<orvtest::AppDatabase> database;
  orvtest::TempDir dir;
  std::string oldPath;

  void SetUp() override {
    AppGuiTest::SetUp();
    // When the base set-up has skipped the test, nothing else is prepared.
    if(IsSkipped()) return;
    database = std::make_unique<orvtest::AppDatabase>();
    app()->reg().deleteSection(ORVExportContab::kSection);
    mkdir(dir.file("bin").c_str(), 0755);
    // The fake xdg-open appends one "OPEN <argument>" line to opened.log for each call. Putting
    // its folder first on PATH makes it run instead of any system one.
    orvtest::writeFile(dir.file("bin/xdg-open"), "#!/bin/sh\necho \"OPEN $1\" >> \"" + dir.file("opened.log") + "\"\n");
    chmod(dir.file("bin/xdg-open").c_str(), 0755);
    oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir.file("bin") + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    if(!oldPath.empty()) setenv("PATH", oldPath.c_str(), 1);
    database.reset();
    app()->reg().deleteSection(ORVExportContab::kSection);
    AppGuiTest::TearDown();
  }

  // An empty result means the log was never created, so nothing was opened.
  std::string opened() {
    struct stat st;
    return stat(dir.file("opened.log").c_str(), &st) == 0 ? orvtest::readFile(dir.file("opened.log")) : "";
  }
  // A new folder inside the test's folder.
  std::string folder(const std::string& name) {
    mkdir(dir.file(name).c_str(), 0755);
    return dir.file(name);
  }
  // The names in a folder, sorted, joined by blanks.
  static std::string listing(const std::string& path) {
    std::vector<std::string> names;
    if(DIR *d = opendir(path.c_str())) {
      while(dirent *e = readdir(d))
        if(e->d_name[0] != '.') names.push_back(e->d_name);
      closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string out;
    for(const std::string& n : names)
      out += (out.empty() ? "" : " ") + n;
    return out;
  }

  // The returned step acts on the window that is modal when the step runs. If that is not the
  // options dialog, it records a failure naming what is running and cancels that window, so the
  // modal loop ends and the test can go on.
  static Step onDialog(std::function<void(ORVExportContab::SetupDlg *)> fn) {
    return [fn] {
      FX::FXWindow *w = app()->getModalWindow();
      auto *dialog = dynamic_cast<ORVExportContab::SetupDlg *>(w);
      if(!dialog) {
        ADD_FAILURE() << "no options dialog; running: " << orvtest::modalTitle(app());
        if(w) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
        return;
      }
      fn(dialog);
    };
  }
  // Only sets the four controls; accepting or cancelling is a separate step queued after it.
  static Step fill(const std::string& type, const std::string& path, bool onlyCurrent, bool openDir) {
    return onDialog([=](ORVExportContab::SetupDlg *d) {
      d->typeCombo->set(type.c_str());
      d->folderField->setText(path.c_str());
      d->onlyCurrentCheck->setCheck(onlyCurrent);
      d->openDirCheck->setCheck(openDir);
    });
  }
  static Step press() {
    return onDialog([](ORVExportContab::SetupDlg *d) { orvtest::command(d, FX::FXDialogBox::ID_ACCEPT); });
  }
  static Step cancel() {
    return onDialog([](ORVExportContab::SetupDlg *d) { orvtest::command(d, FX::FXDialogBox::ID_CANCEL); });
  }
  // The export of the whole list (no filter), the current invoice being `currentId`.
  static void exportList(int currentId = 0) {
    // Exports with empty filter texts and PAYMENT_ALL. The steps queued before this call answer
    // the dialogs that run opens.
    ORVExportContab::run(currentId, "", "", "", "", "", "", false, false, PAYMENT_ALL);
  }
  // The name carries today's date, so two exports on the same day write the same file name.
  static std::string sagaName() {
    return "F_EXPORT_SAGA_" + std::string(ORVDateTime::formatNow("%Y%m%d").text()) + ".xml";
  }
  static std::string xpath(const std::string& file, const std::string& expr) {
    // xmllint ends its result with a newline; dropping one lets the result be compared with the
    // bare expected text.
    std::string out = orvtest::run({"xmllint", "--xpath", expr, file}).out;
    if(!out.empty() && out.back() == '\n') out.pop_back();
    return out;
  }
};

} // namespace

// The fixture gives three Linie elements: the blank middle line of invoice 7 adds none, and
// invoice 8 has no lines. "19.00%" gives ProcTVA 19.00, SFDD gives 0, and taxare inversă gives no
// ProcTVA plus FacturaTaxareInversa Da. Cluj, Sector 3 and România map to CJ, B and RO, while
// Ilfovia has no code and stays as written. The doubled quote of O''Brien arrives as one
// apostrophe, and NULL due date and e-invoice id leave their elements out.
TEST_F(ExportContab, SagaFileIsWellFormedAndEqualsTheGoldenFile) {
  database->shell(kSagaFixture);
  const std::string out = folder("saga");
  steps({fill("SAGA C.", out, false, true), press()});
  exportList();
  const std::string file = out + "/" + sagaName();
  ASSERT_EQ(listing(out), sagaName());
  const orvtest::CommandResult lint = orvtest::run({"xmllint", "--noout", file});
  EXPECT_EQ(lint.status, 0) << lint.err;
  struct Case {
    const char *expr, *expected;
  } const cases[] = {
      {"count(//Linie)", "3"},
      {"string(//Linie[1]/ProcTVA)", "19.00"},
      {"string(//Linie[2]/ProcTVA)", "0"},
      {"count(//Factura[1]//Linie[3]/ProcTVA)", "0"},
      {"string(//Factura[1]//FacturaTaxareInversa)", "Da"},
      {"string(//Factura[1]//FurnizorJudet)", "CJ"},
      {"string(//Factura[1]//ClientJudet)", "B"},
      {"string(//Factura[1]//ClientTara)", "RO"},
      {"string(//Factura[1]//ClientAdresa)", "Bd. O'Brien nr. 3"},
      {"count(//Factura[1]//FacturaScadenta)", "0"},
      {"count(//Factura[1]//FacturaIndexSPV)", "0"},
      {"string(//Factura[2]//ClientJudet)", "Ilfovia"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.expr);
    EXPECT_EQ(xpath(file, c.expr), c.expected);
  }
  // Besides the spot checks, the whole file must match the stored reference byte for byte.
  EXPECT_EQ(orvtest::readFile(file),
            orvtest::readFile(orvtest::sourceDir() + "/tests/exports/fixtures/saga-facturi.xml"));
  EXPECT_EQ(opened(), "OPEN " + out + "\n");

  // Only the current invoice, and a second export of the day replacing the first.
  steps({fill("SAGA C.", out, true, false), press()});
  // With "only current" set and invoice 8 current, the same-day file name is reused. The folder
  // still holds one file, and that file now carries invoice 8.
  exportList(8);
  EXPECT_EQ(listing(out), sagaName());
  EXPECT_EQ(xpath(file, "string(//FacturaID)"), "8");
}

TEST_F(ExportContab, EmptySelectionIsToldAndNothingIsWrittenOrOpened) {
  database->shell(kSagaFixture);
  const std::string out = folder("gol");
  for(const char *type : {"SAGA C.", "Charisma"}) {
    SCOPED_TRACE(type);
    std::string title, text;
    // Only the current invoice with none current selects nothing.
    steps({fill(type, out, true, true), press(), closeBox(&title, &text)});
    exportList(0);
    EXPECT_EQ(title, "Eroare");
    EXPECT_EQ(text, "Nu se poate efectua exportul.\n\nMotiv: Nu s-au găsit înregistrări.");
  }
  // Neither export type left a file, and the open-folder option did not run xdg-open.
  EXPECT_EQ(listing(out), "");
  EXPECT_EQ(opened(), "");
}

TEST_F(ExportContab, SagaWriteFailureIsToldLeavesNoFileAndKeepsTheFolderClosed) {
  database->shell(kSagaFixture);
  const std::string missing = dir.file("lipsa");
  std::string title, text;
  steps({fill("SAGA C.", missing, false, true), press(), closeBox(&title, &text)});
  exportList();
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(
      text.rfind("Nu se poate salva XML-ul pe hard disk.\n\nCale: " + missing + "/" + sagaName() + "\nMotiv: ", 0), 0u)
      << text;

  const std::string out = folder("mic");
  steps({fill("SAGA C.", out, false, true), press(), closeBox(&title, &text)});
  {
    // The size limit holds only for the export inside these braces, so the write stops partway
    // through the file.
    orvtest::FileSizeLimit limit(1000);
    exportList();
  }
  EXPECT_EQ(text.rfind("Nu se poate salva XML-ul pe hard disk.", 0), 0u) << text;
  EXPECT_EQ(listing(out), "") << "no partly written file stays";
  EXPECT_EQ(opened(), "");
}

TEST_F(ExportContab, CharismaSheetHasOneRowPerLineNamedAfterTheFirstInvoice) {
  // Three lines with a blank one between them, two lines, and one line in RON.
  database->shell("INSERT INTO facturi (id, anulat, serie, nr, data, scadenta, prest_cui, moneda, cv_multi, cv_xrate, "
                  "benef_den, benef_plucru, produse) VALUES "
                  "(1, 0, 'FA', 17, '2024-05-02', '2024-06-01', '1234567', 'EUR', 1, 49750, 'Beta', 'Depozit 2', " +
                  line("30237200-1", "Cablu", "2", "10.50", "21.00", "19.00%", "3.99") + " || char(10) || " +
                  line("", "1234567890 Cablu", "1", "100", "100.00", "9.5%", "9.50") + " || " +
                  line("", "Cablu UTP", "3", "1", "3.00", "SFDD", "0.00") + "), " +
                  "(2, 0, 'FA', 18, '2024-05-03', NULL, '1234567', 'HUF', 100, 22000, 'Gama', NULL, " +
                  line("", "Montaj", "1", "5", "5.00", "19%", "0.95") + " || " +
                  line("", "Transport", "1", "7", "7.00", "taxare inversă", "0.00") + "), " +
                  "(3, 0, 'FB', 1, '2024-05-04', NULL, '1234567', 'RON', 0, 0, 'Delta', NULL, " +
                  line("", "Piesă", "4", "2.25", "9.00", "19%", "1.71") + "), " +
                  // A multiplier of 0 counts as 1 instead of dividing by zero.
                  "(4, 0, 'FB', 2, '2024-05-04', NULL, '1234567', 'USD', 0, 45000, 'Epsilon', NULL, " +
                  line("", "Piesă", "1", "2", "2.00", "19%", "0.38") + ")");
  const std::string out = folder("charisma");
  steps({fill("Charisma", out, false, true), press()});
  exportList();
  // The file is named after the first invoice: fa_, its date, its series, its number padded to six
  // digits, "-", and its work place.
  const std::string name = "fa_2024-05-02_FA_000017-Depozit 2.xls";
  ASSERT_EQ(listing(out), name);
  const orvtest::CommandResult r = orvtest::run({"/usr/bin/python3", "-c", kReadXls, out + "/" + name});
  ASSERT_EQ(r.status, 0) << r.err;
  // Every line repeats its invoice's header cells. Curs is cv_xrate / 10000 / cv_multi: 49750 /
  // 10000 / 1 = 4.975 and 22000 / 10000 / 100 = 0.022. RON gives 1 in the format "0", and the USD
  // invoice has multiplier 0, which is taken as 1, so 45000 / 10000 = 4.5. A NULL due date gives
  // an empty DataScadenta.
  const std::string fa17 = "1.0:0|FFA|-|FA|-|17.0:0|20240502|20240601|1234567|EUR|4.975:0.0000|";
  const std::string fa18 = "1.0:0|FFA|-|FA|-|18.0:0|20240503||1234567|HUF|0.022:0.000000|";
  const std::string fb1 = "1.0:0|FFA|-|FB|-|1.0:0|20240504||1234567|RON|1.0:0|";
  // One row per non-blank line. "19.00%" and "19%" become TVA19, "9.5%" becomes TVA9.50, SFDD
  // stays, and taxare inversă loses its diacritic. ItemCode is the item code field when set,
  // otherwise the leading number of the name (1234567890), otherwise empty.
  EXPECT_EQ(r.out, "Selected|TipDoc|Prefix|Serie|Sufix|NumarDoc|DataDoc|DataScadenta|PartnerCode|Moneda|Curs|"
                   "Valoare_fara_TVA|ValoareTVA|ValoareTotala|Gestiune|ItemCode|UM|CotaTVA|Qtty|Pret|TVA|Amount|LOT|"
                   "DataEmitere|LocatieDestinatie\n" +
                       fa17 +
                       "21.0:0.0000|3.99:0.0000|24.99:0.0000|VanzareSCZ|30237200-1|buc|TVA19|2.0:0.00|10.5:0.00|"
                       "3.99:0.00|21.0:0.00|-|20240502|Depozit 2\n" +
                       fa17 +
                       "100.0:0.0000|9.5:0.0000|109.5:0.0000|VanzareSCZ|1234567890|buc|TVA9.50|1.0:0.00|100.0:0.00|"
                       "9.5:0.00|100.0:0.00|-|20240502|Depozit 2\n" +
                       fa17 +
                       "3.0:0.0000|0.0:0.0000|3.0:0.0000|VanzareSCZ||buc|SFDD|3.0:0.00|1.0:0.00|0.0:0.00|3.0:0.00|-|"
                       "20240502|Depozit 2\n" +
                       fa18 +
                       "5.0:0.0000|0.95:0.0000|5.95:0.0000|VanzareSCZ||buc|TVA19|1.0:0.00|5.0:0.00|0.95:0.00|"
                       "5.0:0.00|-|20240503|\n" +
                       fa18 +
                       "7.0:0.0000|0.0:0.0000|7.0:0.0000|VanzareSCZ||buc|taxare inversa|1.0:0.00|7.0:0.00|"
                       "0.0:0.00|7.0:0.00|-|20240503|\n" +
                       fb1 +
                       "9.0:0.0000|1.71:0.0000|10.71:0.0000|VanzareSCZ||buc|TVA19|4.0:0.00|2.25:0.00|1.71:0.00|"
                       "9.0:0.00|-|20240504|\n" +
                       "1.0:0|FFA|-|FB|-|2.0:0|20240504||1234567|USD|4.5:0.0000|2.0:0.0000|0.38:0.0000|2.38:0.0000|"
                       "VanzareSCZ||buc|TVA19|1.0:0.00|2.0:0.00|0.38:0.00|2.0:0.00|-|20240504|\n");
  EXPECT_EQ(opened(), "OPEN " + out + "\n");
}

TEST_F(ExportContab, CharismaFailuresAreToldLeaveNoFileAndKeepTheFolderClosed) {
  database->shell("INSERT INTO facturi (id, anulat, serie, nr, data, prest_cui, moneda, produse) VALUES "
                  "(1, 0, 'FA', 1, '2024-05-02', '1', 'RON', " +
                  line("", "Cablu", "1", "1", "1.00", "19%", "0.19") + " || " +
                  line("", "Cablu", "1", "1", "1.00", "19%", "0.19") + ")");
  const std::string out = folder("charisma");
  std::string title, text;
  steps({fill("Charisma", out, false, true), press(), closeBox(&title, &text)});
  {
    // A 300-byte limit is too small for the sheet, so the write fails; the error is reported and
    // no partial file is left.
    orvtest::FileSizeLimit limit(300);
    exportList();
  }
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Nu se poate efectua exportul.\n\n", 0), 0u) << text;
  EXPECT_EQ(listing(out), "");

  // One line more than a BIFF2 sheet has rows is refused before anything is written.
  database->shell("UPDATE facturi SET produse = REPLACE(HEX(ZEROBLOB(65536)), '00', " +
                  line("", "Cablu", "1", "1", "1.00", "19%", "0.19") + ")");
  steps({fill("Charisma", out, false, true), press(), closeBox(&title, &text)});
  exportList();
  EXPECT_EQ(text.rfind("Nu se poate efectua exportul.\n\nMotiv: Exportul are 65536 de linii", 0), 0u) << text;
  EXPECT_EQ(listing(out), "");
  EXPECT_EQ(opened(), "");
}

TEST_F(ExportContab, DialogReopensWithItsLastValuesAndKeepsTheTypeAfterACancel) {
  struct Shown {
    std::string title, type, folder;
    bool onlyCurrent = false, openDir = false;
  };
  // Copies what the open dialog shows, so that values can be checked after the dialog is gone.
  auto read = [](Shown *s) {
    return onDialog([s](ORVExportContab::SetupDlg *d) {
      s->title = d->getTitle().text();
      s->type = d->typeCombo->getText().text();
      s->folder = d->folderField->getText().text();
      s->onlyCurrent = d->onlyCurrentCheck->getCheck() == TRUE;
      s->openDir = d->openDirCheck->getCheck() == TRUE;
    });
  };
  Shown first;
  steps({read(&first), cancel()});
  exportList();
  EXPECT_EQ(first.title, "Export pentru contabilitate");
  // On first use the dialog shows Charisma, the documents folder, the whole list, and opening the
  // folder after export.
  EXPECT_EQ(first.type, "Charisma");
  EXPECT_EQ(first.folder, std::string(ORVPlatform::documentsDir().text()));
  EXPECT_FALSE(first.onlyCurrent);
  EXPECT_TRUE(first.openDir);

  // Changed and cancelled: the dialog stores what it showed, as the accounting import expects.
  steps({fill("SAGA C.", dir.file("x"), true, false), cancel()});
  exportList();
  Shown again;
  steps({read(&again), cancel()});
  exportList();
  EXPECT_EQ(again.type, "SAGA C.");
  EXPECT_EQ(again.folder, dir.file("x"));
  EXPECT_TRUE(again.onlyCurrent);
  EXPECT_FALSE(again.openDir);

  // The folder button opens the toolkit's folder chooser; its cancel keeps the field.
  std::string chooser, kept;
  // Finds the folder button by its tip text and sends it a click. The next step then sees the
  // folder chooser as the modal window and cancels it.
  steps({onDialog([](ORVExportContab::SetupDlg *d) {
           for(ORVToolButton *b : orvtest::windowsOf<ORVToolButton>(d))
             if(b->getTipText() == "Selectează folderul unde se va salva exportul")
               b->handle(b, FXSEL(FX::SEL_COMMAND, ORVToolButton::ID_CLICK), nullptr);
         }),
         [&chooser] {
           chooser = orvtest::modalTitle(app());
           FX::FXWindow *w = app()->getModalWindow();
           if(dynamic_cast<FX::FXDirDialog *>(w)) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
         },
         onDialog([&kept](ORVExportContab::SetupDlg *d) { kept = d->folderField->getText().text(); }), cancel()});
  exportList();
  EXPECT_EQ(chooser, "Selectaţi folderul unde se va salva exportul");
  EXPECT_EQ(kept, dir.file("x"));
  // Every dialog in this test was cancelled, so no export ran and nothing was opened.
  EXPECT_EQ(opened(), "");
}
