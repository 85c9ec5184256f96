// The list of transmitted e-invoices under Xvfb, against the e-Factura stand-in over HTTPS and
// a database whose invoices the sqlite3 shell wrote: verdict rows and their marks in the
// database, uploads the authority does not list yet, the stored period, the signed archive
// saved (unzip -t, cmp with the served bytes), the error list, and what each failed load
// shows, with no dialog at all when the first load fails.
#include "core/ORVNetConfig.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSettings.h"
#include "efactura/ORVDlgListEFactura.h"
#include "efactura/ORVEFacturaListPanel.h"
#include "efactura/ORVSpvAutorizare.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVToolButton.h"

#include <fx.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char kToken[] = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjQxMDI0NDQ4MDB9.LIST-TOKEN-5f1e";
const char kSupport[] = "suport@exemplu.ro";

// Upload indexes of the fixture's invoices.
const char kValidated[] = "5001120011"; // FX-7, listed as "FACTURA TRIMISA"
const char kRejected[] = "5001120012";  // FX-8, listed as "ERORI FACTURA"
const char kPending[] = "5001120013";   // AB-3, uploaded two hours ago, not listed yet

// "data_creare" of a message created an hour ago, as the service writes it.
std::string createdAnHourAgo() {
  std::time_t t = std::time(nullptr) - 3600;
  char z[16];
  std::strftime(z, sizeof z, "%Y%m%d%H%M", std::localtime(&t));
  return z;
}

// The list page the stand-in serves: the two verdicts and a received invoice of another company.
std::string listControl() {
  const std::string created = createdAnHourAgo();
  auto message = [&](const char *index, const char *type, const char *id, const std::string& details) {
    return std::string("{\"data_creare\":\"") + created + "\",\"cif\":\"18547290\",\"id_solicitare\":\"" + index +
           "\",\"detalii\":\"" + details + "\",\"tip\":\"" + type + "\",\"id\":\"" + id + "\"}";
  };
  return std::string("{\"messages\":[") +
         message(kValidated, "FACTURA TRIMISA", "3001470011",
                 "Factura cu id_incarcare=5001120011 emisa de cif_emitent=18547290 pentru cif_beneficiar=12345674") +
         "," +
         message(kRejected, "ERORI FACTURA", "3001470012",
                 "Erori de validare identificate la factura primita cu id_incarcare=5001120012") +
         "," +
         message("5001120099", "FACTURA PRIMITA", "3001470099",
                 "Factura cu id_incarcare=5001120099 emisa de cif_emitent=8000000000 pentru "
                 "cif_beneficiar=18547290") +
         "]}";
}

class ListDialog : public orvtest::AppGuiTest {
public:
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::AppDatabase> database;
  std::unique_ptr<orvtest::StandIn> server;
  std::vector<int64_t> validated, rejected;
  int authorisations = 0; // times "Autorizare SPV" was opened

  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    auto made = orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 5000;
    database = std::make_unique<orvtest::AppDatabase>();
    database->shell(
        "INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'cui', 'RO 18547290');"
        "INSERT INTO facturi (id, serie, nr, data, benef_den, benef_cui, tot, id_efactura, data_ora_efactura) VALUES"
        " (1, 'FX', 7, '2026-12-01', 'Client Validat SRL', 'RO12345674', 119.5, 5001120011,"
        "  DATETIME('now', 'localtime', '-1 day')),"
        " (2, 'FX', 8, '2026-12-02', 'Client Respins SRL', '12345674', 250, 5001120012,"
        "  DATETIME('now', 'localtime', '-1 day')),"
        " (3, 'AB', 3, '2026-12-03', 'Ion Popescu', '1960101123456', 10, 5001120013,"
        "  DATETIME('now', 'localtime', '-2 hours')),"
        " (4, 'FX', 9, '2026-12-04', 'Netransmis SRL', '12345674', 5, NULL, NULL),"
        " (5, 'FX', 5, '2026-10-20', 'Client Vechi SRL', '12345674', 80, 5001119000,"
        "  DATETIME('now', 'localtime', '-45 days'));");
    storeToken(std::string(kToken) + "#refresh");
    writeControl(listControl());
    server = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{orvtest::sourceDir() + "/tests/standins/efactura_server.py", "--cert",
                                 dir.file("server.pem"), "--key", dir.file("server.key"), "--token", kToken,
                                 "--control", dir.file("control.json"), "--body-dir", dir.path(), "--lifetime", "120"});
    ASSERT_GT(server->port(), 0);
    ORVSettings::write("Servicii", "efactura_api", ("https://127.0.0.1:" + std::to_string(server->port())).c_str());
    ORVSettings::write("Servicii", "suport", kSupport);
    ORVSettings::remove(ORVDlgListEFactura::kSection, "num_days");
    ORVSettings::write(ORVDlgListEFactura::kSection, "save_path", dir.path().c_str());
    ORVSpvAutorizare::setHandler([this] { authorisations++; });
  }
  void TearDown() override {
    ORVSpvAutorizare::setHandler(nullptr);
    server.reset();
    database.reset();
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    AppGuiTest::TearDown();
  }

  void storeToken(const std::string& pair) {
    database->db().exec("DELETE FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'");
    if(pair.empty()) return;
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(ORVString(pair).scramble().toBase64()));
    database->db().execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'access_token', ?)", binds);
  }
  void writeControl(const std::string& json) { orvtest::writeFile(dir.file("control.json"), json); }

  static ORVDlgListEFactura *dialog() { return dynamic_cast<ORVDlgListEFactura *>(app()->getModalWindow()); }
  static ORVEFacturaListPanel& panel() { return *dialog()->panel; }
  // Every row of the list: its columns joined by " | ".
  static std::vector<std::string> rows() {
    std::vector<std::string> out;
    ORVList *list = panel().list;
    for(int i = 0; i < list->count(); i++) {
      std::string line;
      for(const ORVString& c : list->item(i).columns)
        line += (line.empty() ? "" : " | ") + c.toStdString();
      out.push_back(line);
    }
    return out;
  }
  // Selects row `index` as a click does.
  static void selectRow(int index) { panel().list->select(index); }
  // Presses the details pane's action button.
  static void pressAction() { panel().actionButton->onClick(); }

  // Runs showEFacturaList with `list` as steps plus a last one that closes a list dialog still
  // open (none should be) and marks the end; returns when every step has run.
  bool runList(std::vector<Step> list) {
    auto done = std::make_shared<bool>(false);
    auto opened = std::make_shared<bool>(false);
    list.push_back([done, opened] {
      if(ORVDlgListEFactura *d = dialog()) {
        *opened = true;
        d->cancel();
      }
      *done = true;
    });
    steps(std::move(list));
    showEFacturaList(validated, rejected);
    EXPECT_TRUE(runUntil([done] { return *done; }, 20000));
    return *opened;
  }
  static Step closeDialog() {
    return [] {
      ASSERT_NE(dialog(), nullptr) << "another window runs: " << orvtest::modalTitle(app());
      dialog()->cancel();
    };
  }
  // Chooses `path` in the running save dialog after noting the name it proposed.
  static Step chooseFile(std::string *proposed, const std::string& path) {
    return [proposed, path] {
      auto *files = dynamic_cast<FX::FXFileDialog *>(app()->getModalWindow());
      ASSERT_NE(files, nullptr);
      if(proposed) *proposed = files->getFilename().text();
      files->setFilename(path.c_str());
      orvtest::command(files, FX::FXDialogBox::ID_ACCEPT);
    };
  }
  static Step answer(std::string *title, std::string *text, bool yes) {
    return [title, text, yes] {
      FX::FXWindow *box = app()->getModalWindow();
      ASSERT_NE(box, nullptr);
      ASSERT_EQ(dialog(), nullptr) << "no box over the list";
      if(title) *title = orvtest::modalTitle(app());
      if(text) *text = orvtest::boxText(box);
      orvtest::command(box, yes ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL);
    };
  }
  std::string servedZip(const char *downloadId) { return dir.file(std::string("served-") + downloadId + ".zip"); }
  static std::string support() {
    return std::string("Vă rugăm să transmiteți o captură de ecran cu eroarea de mai jos la ") + kSupport + "\n\n";
  }
};

std::string today(int daysBack = 0) {
  std::time_t t = std::time(nullptr) - 3600 - daysBack * 86400;
  char z[16];
  std::strftime(z, sizeof z, "%d-%m-%Y", std::localtime(&t));
  return z;
}

} // namespace

TEST_F(ListDialog, ListsVerdictsAndPendingUploadsAndMarksTheInvoices) {
  std::vector<std::string> shown, firstIcons;
  std::string details, count, title, firstAction, reloadedCount;
  bool actionShownForPending = true, actionShownForValidated = false;
  int reloads = 0, width = 0, height = 0;
  runList({
      [&] {
        ORVDlgListEFactura *d = dialog();
        ASSERT_NE(d, nullptr);
        title = orvtest::modalTitle(app());
        width = d->getWidth();
        height = d->getHeight();
        shown = rows();
        for(int i = 0; i < panel().list->count(); i++) {
          FX::FXIcon *icon = panel().list->item(i).icon;
          firstIcons.push_back(icon == d->pendingIcon.get()     ? "pending"
                               : icon == d->validatedIcon.get() ? "validated"
                               : icon == d->rejectedIcon.get()  ? "rejected"
                                                                : "none");
        }
        count = panel().countLabel->getText().text();
        // The first row (AB-3, not processed yet) is shown without an action.
        actionShownForPending = panel().actionRow->shown();
        selectRow(2);
        details = panel().detailsText->get().toStdString();
        actionShownForValidated = panel().actionRow->shown();
        firstAction = panel().actionButton->button()->getText().text();
        // Two reloads: every verdict is handed over once per load.
        panel().reloadButton->onClick(panel().reloadButton);
        panel().reloadButton->onClick(panel().reloadButton);
        reloads = 2;
        reloadedCount = panel().countLabel->getText().text();
      },
      closeDialog(),
  });
  EXPECT_EQ(title, "Lista eFacturi transmise");
  // 0.9 and 0.7 of the 1280x1024 screen, at most 1400x700 (no size stored yet).
  EXPECT_EQ(width, 1152);
  EXPECT_EQ(height, 700);
  const std::string created = today();
  const std::string uploaded =
      database->shell("SELECT STRFTIME('%d-%m-%Y', data_ora_efactura) FROM facturi WHERE id = 3");
  EXPECT_EQ(shown, (std::vector<std::string>{
                       std::string(kPending) + " / " + uploaded +
                           " | AB-3 / 03-12-2026 | Ion Popescu | 10.00 | încă nu s-a procesat",
                       std::string(kRejected) + " / " + created +
                           " | FX-8 / 02-12-2026 | Client Respins SRL | 250.00 | erori factura",
                       std::string(kValidated) + " / " + created +
                           " | FX-7 / 01-12-2026 | Client Validat SRL | 119.50 | validată",
                   }));
  EXPECT_EQ(firstIcons, (std::vector<std::string>{"pending", "rejected", "validated"}));
  EXPECT_EQ(count, "Nr. eFacturi transmise în ultimele 30 de zile: 3");
  EXPECT_EQ(reloadedCount, count);
  EXPECT_FALSE(actionShownForPending);
  EXPECT_TRUE(actionShownForValidated);
  EXPECT_EQ(firstAction, "Descarcă eFactura semnată");
  const std::string dashes(50, '-');
  EXPECT_EQ(details, "Detalii factura:\n" + dashes +
                         "\nBeneficiar: Client Validat SRL\nCIF: 12345674\nFactura: FX-7 / 01-12-2026\nValoare: "
                         "119.50\n\nDetalii eFactura:\n" +
                         dashes + "\nIndex încărcare: 5001120011\nTransmis la: " + created + " " +
                         createdAnHourAgo().substr(8, 2) + ":" + createdAnHourAgo().substr(10, 2) +
                         "\nStatus: factura trimisa\n\nFactura cu id_incarcare=5001120011 emisa de "
                         "cif_emitent=18547290 pentru cif_beneficiar=12345674");
  EXPECT_EQ(reloads, 2);
  EXPECT_EQ(validated, (std::vector<int64_t>{5001120011, 5001120011, 5001120011}));
  EXPECT_EQ(rejected, (std::vector<int64_t>{5001120012, 5001120012, 5001120012}));
  EXPECT_EQ(database->shell("SELECT id, quote(status_efactura) FROM facturi ORDER BY id"),
            "1|1\n2|-1\n3|NULL\n4|NULL\n5|NULL");
}

TEST_F(ListDialog, UploadsStayListedWhenTheAuthorityHasNoMessages) {
  writeControl("{\"no_messages\": true}");
  std::vector<std::string> shown;
  std::string count, details;
  runList({
      [&] {
        shown = rows();
        count = panel().countLabel->getText().text();
        details = panel().detailsText->get().toStdString();
      },
      closeDialog(),
  });
  ASSERT_EQ(shown.size(), 3u);
  for(const std::string& row : shown)
    EXPECT_NE(row.find("| încă nu s-a procesat"), std::string::npos) << row;
  EXPECT_EQ(count, "Nr. eFacturi transmise în ultimele 30 de zile: 3");
  EXPECT_NE(details.find("\n\neFactura a fost preluată de ANAF, dar încă nu apare în lista de rezultate, verificați "
                         "mai târziu."),
            std::string::npos);
  EXPECT_TRUE(validated.empty());
  EXPECT_TRUE(rejected.empty());
  EXPECT_EQ(database->shell("SELECT count(*) FROM facturi WHERE status_efactura IS NOT NULL"), "0");
}

TEST_F(ListDialog, AStoredPeriodOutsideOneToSixtyDaysOpensWithThirty) {
  struct Row {
    const char *stored; // "num_days" as stored
    int days;           // the period the dialog opens with
    int rows;           // FX-5 was uploaded 45 days ago; -1: only today's uploads (AB-3 before midnight)
  };
  const Row table[] = {{"0", 30, 3}, {"61", 30, 3}, {"-5", 30, 3}, {"60", 60, 4}, {"1", 1, -1}};
  for(const Row& r : table) {
    SCOPED_TRACE(r.stored);
    const int expected = r.rows >= 0
                             ? r.rows
                             : std::stoi(database->shell("SELECT count(*) FROM facturi WHERE DATE(data_ora_efactura) = "
                                                         "DATE('now', 'localtime')"));
    ORVSettings::write(ORVDlgListEFactura::kSection, "num_days", r.stored);
    std::string combo, count;
    int listed = -1;
    runList({
        [&] {
          combo = dialog()->daysCombo->getText().text();
          count = panel().countLabel->getText().text();
          listed = panel().list->count();
        },
        closeDialog(),
    });
    EXPECT_EQ(combo, std::to_string(r.days));
    EXPECT_EQ(count,
              "Nr. eFacturi transmise în ultimele " + std::to_string(r.days) + " de zile: " + std::to_string(expected));
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(ORVSettings::read(ORVDlgListEFactura::kSection, "num_days", "").toStdString(), std::to_string(r.days));
  }
}

TEST_F(ListDialog, SavesTheSignedArchiveAsServedAndAsksBeforeOverwriting) {
  writeControl(listControl().substr(0, listControl().size() - 1) + ",\"archive\":\"factura\",\"index\":\"" +
               kValidated + "\"}");
  const std::string target = dir.file("semnata.zip");
  const std::string other = dir.file("alt");
  mkdir(other.c_str(), 0700);
  std::string proposed, reproposed, question, questionTitle, inOther;
  // A copy of the archive the stand-in served last.
  auto keepServed = [&](const std::string& name) {
    orvtest::writeFile(dir.file(name), orvtest::readFile(servedZip("3001470011")));
  };
  runList({
      [&] {
        selectRow(2);
        pressAction();
      },
      chooseFile(&proposed, target),
      [&] {
        keepServed("served-1.zip"); // every download is a new archive (its entries carry the time)
        pressAction();              // again: the file exists now
      },
      chooseFile(nullptr, target),
      answer(&questionTitle, &question, false), // "&Nu": the save dialog again, at the chosen path
      [&] {
        auto *files = dynamic_cast<FX::FXFileDialog *>(app()->getModalWindow());
        ASSERT_NE(files, nullptr);
        reproposed = files->getFilename().text();
        orvtest::command(files, FX::FXDialogBox::ID_CANCEL);
      },
      [&] { pressAction(); }, // into another folder: the next proposal starts there
      chooseFile(nullptr, other + "/copie.zip"),
      [&] {
        keepServed("served-3.zip");
        pressAction();
      },
      [&] {
        auto *files = dynamic_cast<FX::FXFileDialog *>(app()->getModalWindow());
        ASSERT_NE(files, nullptr);
        inOther = files->getFilename().text();
        orvtest::command(files, FX::FXDialogBox::ID_CANCEL); // saves nothing, keeps the folder
      },
      closeDialog(),
  });
  EXPECT_EQ(proposed, dir.file("eFactura-5001120011-FX-7-01122026-Client Validat SRL.zip"));
  EXPECT_EQ(questionTitle, "Atenție");
  EXPECT_EQ(question, "Fişierul \"semnata.zip\" există deja.\nDoriţi să-l suprascriem?");
  EXPECT_EQ(reproposed, target);
  EXPECT_EQ(orvtest::run({"unzip", "-t", target}).status, 0);
  EXPECT_EQ(orvtest::run({"cmp", target, dir.file("served-1.zip")}).status, 0);
  EXPECT_EQ(orvtest::run({"cmp", other + "/copie.zip", dir.file("served-3.zip")}).status, 0);
  EXPECT_EQ(inOther, other + "/eFactura-5001120011-FX-7-01122026-Client Validat SRL.zip");
  EXPECT_EQ(ORVSettings::read(ORVDlgListEFactura::kSection, "save_path", "").toStdString(), other);
}

TEST_F(ListDialog, AFailedSaveNamesItsReasonAndLeavesNothing) {
  const std::string gone = dir.file("sters");
  mkdir(gone.c_str(), 0700);
  std::string missingTitle, missingText, fullText;
  std::unique_ptr<orvtest::FileSizeLimit> limit;
  runList({
      [&] {
        selectRow(2);
        pressAction();
      },
      [&] {
        // The folder disappears while the dialog shows it.
        auto *files = dynamic_cast<FX::FXFileDialog *>(app()->getModalWindow());
        ASSERT_NE(files, nullptr);
        files->setFilename((gone + "/a.zip").c_str());
        rmdir(gone.c_str());
        orvtest::command(files, FX::FXDialogBox::ID_ACCEPT);
      },
      answer(&missingTitle, &missingText, true),
      [&] { pressAction(); },
      [&] {
        auto *files = dynamic_cast<FX::FXFileDialog *>(app()->getModalWindow());
        ASSERT_NE(files, nullptr);
        files->setFilename(dir.file("plin.zip").c_str());
        limit = std::make_unique<orvtest::FileSizeLimit>(64); // a full disk, until the box shows
        orvtest::command(files, FX::FXDialogBox::ID_ACCEPT);
      },
      [&] {
        limit.reset();
        answer(nullptr, &fullText, true)();
      },
      closeDialog(),
  });
  EXPECT_EQ(missingTitle, "Eroare salvare");
  EXPECT_EQ(missingText, "Nu s-a putut salva eFactura semnată.\nDirectorul pe care l-aţi ales pentru salvarea "
                         "arhivei ZIP nu există.");
  EXPECT_EQ(fullText, "Nu s-a putut salva eFactura semnată.\n" + ORVPlatform::errorText(EFBIG, "").toStdString());
  EXPECT_EQ(orvtest::run({"sh", "-c", "ls -A " + dir.path() + " | grep -c zip"}).out, "1\n"); // the served one
}

TEST_F(ListDialog, ShowsTheErrorsOfARejectedInvoiceAndWhyADownloadFailed) {
  writeControl(listControl().substr(0, listControl().size() - 1) + ",\"archive\":\"erori\",\"index\":\"" + kRejected +
               "\"}");
  std::string label, title, errors, failedTitle, failed;
  runList({
      [&] {
        selectRow(1);
        label = panel().actionButton->button()->getText().text();
        pressAction();
      },
      answer(&title, &errors, true),
      [&] {
        writeControl("{\"fault\":\"eroare:Nu aveti dreptul sa descarcati acest mesaj\"}");
        pressAction();
      },
      answer(&failedTitle, &failed, true),
      closeDialog(),
  });
  EXPECT_EQ(label, "Vizualizează erori eFactură");
  EXPECT_EQ(title, "Descriere erori eFactură");
  EXPECT_EQ(errors, "E: validari globale  eroare: [BR-RO-010] Numarul facturii trebuie sa contina cel putin un "
                    "caracter numeric");
  EXPECT_EQ(failedTitle, "Eroare");
  EXPECT_EQ(failed,
            "Nu s-a putut descărca eFactura de la ANAF.\n" + support() + "Nu aveti dreptul sa descarcati acest mesaj");
}

TEST_F(ListDialog, AFailedFirstLoadOpensNoDialogAndTellsWhy) {
  struct Row {
    const char *name;
    std::function<void(ListDialog&)> arrange; // provokes the failure
    const char *title;                        // of the box shown
    std::string text;                         // its text ("…" ends a prefix)
    int authorisations;                       // "&Da" opens "Autorizare SPV"
  };
  const std::string s = "\n" + support();
  const Row table[] = {
      {"no token", [](ListDialog& t) { t.storeToken(""); }, "Autorizare",
       "Nu ați autorizat Orvanta pentru accesul la SPV.\nDoriți să autorizați acum?", 1},
      {"refused token", [](ListDialog& t) { t.writeControl("{\"fault\":\"status:403\"}"); }, "Autorizare",
       "Codul de autorizare este greșit sau a expirat.\nDoriți să re-autorizați acum?", 1},
      {"html page", [](ListDialog& t) { t.writeControl("{\"fault\":\"html-title\"}"); }, "Eroare",
       "Eroare acces API eFactura." + s + "Răspuns primit de la serverul ANAF:\n\nRequest Rejected", 0},
      {"status 500", [](ListDialog& t) { t.writeControl("{\"fault\":\"status:500\"}"); }, "Eroare",
       "Eroare acces API eFactura." + s + "URL: https://…", 0},
      {"authority's error",
       [](ListDialog& t) { t.writeControl("{\"fault\":\"eroare:CIF introdus nu are drepturi\"}"); }, "Eroare",
       "Mesaj primit de la ANAF:\nCIF introdus nu are drepturi", 0},
      {"not the expected JSON", [](ListDialog& t) { t.writeControl("{\"messages\":[{\"id\":5}]}"); }, "Eroare",
       "Nu s-a putut procesa răspunsul de la ANAF." + s + "…", 0},
      {"invoices unreadable",
       [](ListDialog& t) { t.database->shell("ALTER TABLE facturi RENAME COLUMN benef_den TO den"); }, "Eroare",
       "Nu s-a putut corela lista de mesaje de la ANAF cu baza de date." + s + "…", 0},
      {"no company code", [](ListDialog& t) { t.database->shell("DELETE FROM optiuni WHERE ctx='PREST'"); }, "Eroare",
       s + "Nu s-a putut determina CIF-ul prestatorului.", 0},
      {"time-out",
       [](ListDialog& t) {
         ORVNetConfig::httpTimeoutMs = 300;
         t.writeControl("{\"fault\":\"slow:2000\"}");
       },
       "Eroare", "Serverul ANAF nu răspunde. Încercați mai târziu.", 0},
      {"dropped reply", [](ListDialog& t) { t.writeControl("{\"fault\":\"drop\"}"); }, "Autorizare",
       "Probabil codul de autorizare este greșit sau a expirat.\nDoriți să re-autorizați acum?", 1},
  };
  for(const Row& r : table) {
    SCOPED_TRACE(r.name);
    r.arrange(*this);
    authorisations = 0;
    validated.clear();
    rejected.clear();
    std::string title, text;
    const bool opened = runList({answer(&title, &text, true)});
    EXPECT_FALSE(opened);
    EXPECT_EQ(title, r.title);
    const size_t ellipsis = r.text.find("…");
    if(ellipsis == std::string::npos)
      EXPECT_EQ(text, r.text);
    else
      EXPECT_EQ(text.substr(0, ellipsis), r.text.substr(0, ellipsis)) << text;
    EXPECT_EQ(authorisations, r.authorisations);
    EXPECT_TRUE(validated.empty());
    EXPECT_TRUE(rejected.empty());
    // Back to a working service for the next row.
    storeToken(std::string(kToken) + "#refresh");
    writeControl(listControl());
    ORVNetConfig::httpTimeoutMs = 5000;
    database->shell("INSERT OR IGNORE INTO optiuni (id, ctx, opt, val) VALUES (999, 'PREST', 'cui', '18547290')");
    if(database->shell("SELECT count(*) FROM pragma_table_info('facturi') WHERE name = 'den'") == "1")
      database->shell("ALTER TABLE facturi RENAME COLUMN den TO benef_den");
  }
  EXPECT_EQ(database->shell("SELECT count(*) FROM facturi WHERE status_efactura IS NOT NULL"), "0");
}

TEST_F(ListDialog, AFailedReloadEmptiesTheListAndKeepsTheRest) {
  std::string title, text, details, count, detailsAfter, countAfter;
  FX::FXWindow *boxOwner = nullptr, *shownDialog = nullptr;
  int rowsAfter = -1;
  bool actionAfter = false;
  runList({
      [&] {
        selectRow(2);
        details = panel().detailsText->get().toStdString();
        count = panel().countLabel->getText().text();
        writeControl("{\"fault\":\"eroare:Serviciu indisponibil\"}");
        shownDialog = dialog();
        panel().reloadButton->onClick(panel().reloadButton);
      },
      [&] {
        boxOwner = app()->getModalWindow()->getOwner();
        answer(&title, &text, true)();
      },
      [&] {
        rowsAfter = panel().list->count();
        detailsAfter = panel().detailsText->get().toStdString();
        countAfter = panel().countLabel->getText().text();
        actionAfter = panel().actionRow->shown();
      },
      closeDialog(),
  });
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text, "Mesaj primit de la ANAF:\nServiciu indisponibil");
  EXPECT_EQ(boxOwner, shownDialog);
  EXPECT_EQ(rowsAfter, 0);
  EXPECT_EQ(detailsAfter, details);
  EXPECT_EQ(countAfter, count);
  EXPECT_TRUE(actionAfter);
  EXPECT_EQ(validated, (std::vector<int64_t>{5001120011}));
}

TEST_F(ListDialog, ThePeriodChoiceReloadsAndTheLayoutIsKeptForTheNextRun) {
  ORVSettings::write(ORVDlgListEFactura::kSection, "splitter1", "333");
  int openedSplit = 0, beneficiarWidth = 0, reopenedSplit = 0;
  std::string count;
  runList({
      [&] {
        openedSplit = panel().splitter->getSplit(1);
        ORVComboBox *combo = dialog()->daysCombo;
        combo->setCurrentItem(59, false); // the user picks "60"
        combo->handle(combo, FXSEL(FX::SEL_COMMAND, ORVComboBox::ID_SELF), const_cast<char *>("60"));
        count = panel().countLabel->getText().text();
        panel().splitter->setSplit(1, 280);
        panel().list->window()->setHeaderSize(2, 345);
      },
      closeDialog(),
  });
  EXPECT_EQ(openedSplit, 333);
  EXPECT_EQ(count, "Nr. eFacturi transmise în ultimele 60 de zile: 4");
  EXPECT_EQ(ORVSettings::read(ORVDlgListEFactura::kSection, "num_days", "").toStdString(), "60");
  EXPECT_EQ(ORVSettings::read(ORVDlgListEFactura::kSection, "splitter1", "").toStdString(), "280");
  runList({
      [&] {
        reopenedSplit = panel().splitter->getSplit(1);
        beneficiarWidth = panel().list->window()->getHeaderSize(2);
        count = panel().countLabel->getText().text();
      },
      closeDialog(),
  });
  EXPECT_EQ(reopenedSplit, 280);
  EXPECT_EQ(beneficiarWidth, 345);
  EXPECT_EQ(count, "Nr. eFacturi transmise în ultimele 60 de zile: 4");
}

TEST_F(ListDialog, RowsShowTheIconOfTheirState) {
  // Strongly orange, red and green pixels in the first 24 pixels of each row, read from a
  // screenshot with python3's PIL.
  std::string counts;
  runList({
      [&] {
        dialog()->raise();
        panel().list->update();
      },
      [] {}, // the event loop paints the dialog meanwhile
      [&] {
        app()->flush(true);
        const std::string shot = dir.file("lista.png");
        ASSERT_EQ(orvtest::run({"import", "-window", "root", shot}).status, 0);
        ORVList::Priv *list = panel().list->window();
        FX::FXint x0, y0;
        list->translateCoordinatesTo(x0, y0, app()->getRootWindow(), 0, list->getHeader()->getHeight());
        auto r = orvtest::run({"/usr/bin/python3", "-c",
                               "import sys\nfrom PIL import Image\n"
                               "im=Image.open(sys.argv[1]).convert('RGB')\n"
                               "x,y,h=map(int,sys.argv[2:5])\n"
                               "kinds={'orange':lambda p:p[0]>200 and 90<p[1]<150 and p[2]<40,\n"
                               " 'red':lambda p:p[0]>170 and p[1]<60 and p[2]<60,\n"
                               " 'green':lambda p:p[0]<70 and p[1]>120 and p[2]<90}\n"
                               "rows=[]\n"
                               "for r in range(3):\n"
                               " px=[im.getpixel((a,b)) for a in range(x,x+24) for b in range(y+r*h,y+(r+1)*h)]\n"
                               " rows.append(max(kinds,key=lambda k:sum(1 for p in px if kinds[k](p))) if any(f(p) for "
                               "f in kinds.values() for p in px) else 'none')\n"
                               "print(' '.join(rows))\n",
                               shot, std::to_string(x0), std::to_string(y0), std::to_string(list->rowHeight())});
        EXPECT_EQ(r.status, 0) << r.err;
        counts = r.out;
      },
      closeDialog(),
  });
  EXPECT_EQ(counts, "orange red green\n"); // AB-3 pending, FX-8 rejected, FX-7 validated
}
