// The warranty reports printed over sqlite3 fixtures of pvc, pvi and setari under Xvfb:
// files and jobs named by kind and number, the provider from the "pv" settings, boxes only
// for filled fields, two copies as two jobs, and the failures shown in the "Eroare" box.
#include "models/ORVModelPvc.h"
#include "models/ORVModelPvi.h"
#include "models/ORVModelSecventa.h"
#include "models/ORVModelSetare.h"
#include "printing/ORVPrnPvDlg.h"
#include "tests/printing/PrnDialogSupport.h"

namespace {

// Builds on the shared print-dialog fixture. out is the folder the reports are printed into.
class PrnPv : public orvtest::PrnDialogTest {
protected:
  orvtest::TempDir out;

  void SetUp() override {
    PrnDialogTest::SetUp();
    // A skip decided in the base SetUp ends here, before any table is made.
    if(IsSkipped()) return;
    // Creates the report tables and setari, which holds the "pv" settings the page reads.
    ORVModelSecventa::createTable();
    ORVModelPvc::createTable();
    ORVModelPvi::createTable();
    ORVModelSetare::createTable();
    // One pvc and one pvi, both numbered 12, with different dates. The pvc leaves defect and
    // observatii empty, so those boxes must not print. The settings ask for four-digit padding
    // (0012) and name a contact person and phone.
    database.shell("INSERT INTO pvc (an, serie, nr, data, benef_denumire, reprez_nume, prod_denumire, prod_serie, "
                   "defect, cauza, observatii) VALUES (2024, '', 0, '2024-03-05', 'Beta [SA]', 'Ana Ionescu', "
                   "'Imprimantă X1', 'SN-77', '', 'Umezeală în carcasă', '');"
                   "UPDATE pvc SET nr = 12;"
                   "INSERT INTO pvi (an, serie, nr, data, benef_denumire, reprez_nume, prod1_denumire, prod1_serie, "
                   "prod2_denumire, prod2_serie, motiv, observatii) VALUES (2024, '', 0, '2024-03-06', 'Beta SA', "
                   "'Ana Ionescu', 'Imprimantă X1', 'SN-77', 'Imprimantă X2', '', 'Placa de bază arsă', 'Nimic');"
                   "UPDATE pvi SET nr = 12;"
                   "INSERT INTO setari (ctx, opt, val) VALUES ('pv', 'nr_has_pad', '1'), ('pv', 'nr_padding', '4'),"
                   "('pv', 'reprez_nume', 'Ion Pop'), ('pv', 'reprez_telefon', '0740 000 000');");
  }
  // Each table holds a single row here, so the shell output is that row's id.
  int pvcId() { return std::stoi(database.shell("SELECT id FROM pvc")); }
  int pviId() { return std::stoi(database.shell("SELECT id FROM pvi")); }
  /// The page's text with its lines joined, so that a name the line breaking split is found whole.
  static std::string text(const std::string& pdf) {
    std::string t = orvtest::run({"pdftotext", "-enc", "UTF-8", pdf, "-"}).out;
    for(char& ch : t)
      if(ch == '\n' || ch == '\f') ch = ' ';
    return t;
  }
};

TEST_F(PrnPv, ReportTextsFollowTheDataAndSettings) {
  struct Row {
    const char *name, *settings;
    std::vector<std::string> present, absent;
  };
  // The rows share one database and run in order. The second row's setting changes add to the
  // first row's fixture.
  const Row rows[] = {
      {"padded, provider by default",
       "",
       {"Număr: 0012", "Data: 05-03-2024", "Korimba SRL", "Contact: Ion Pop", "Telefon: 0740 000 000", "Beta [SA]",
        "cu seria SN-77", "Cauzele defecţiunii:", "Umezeală în carcasă", "CIF: ____________"},
       {"Defecţiune constatată:", "Observaţii:", "Email:", "Website:"}},
      {"unpadded, provider stored",
       "UPDATE setari SET val='0' WHERE opt='nr_has_pad';"
       "INSERT INTO setari (ctx, opt, val) VALUES ('pv', 'prest_denumire', 'Gama Service SRL'), "
       "('pv', 'prest_cif', 'RO998877'), ('pv', 'prest_regcom', 'J40/1/2001');",
       {"Număr: 12", "Gama Service SRL", "CIF: RO998877", "Nr.Reg.Com: J40/1/2001"},
       {"Korimba", "0012"}},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A non-empty settings string is run before printing.
    if(*r.settings) database.shell(r.settings);
    std::string info;
    bool duplicateEnabled = true;
    printWith([&] {
      pdfTo(out.path(), true);
      info = orvtest::visibleTexts(modal<ORVPrnPvcDlg>());
      // The duplicate check is read while "PDF Printer" is chosen, where it must be disabled.
      duplicateEnabled = modal<ORVPrnPvcDlg>()->duplicateCheck()->isEnabled();
    });
    ORVPrnPvcDlg::print(pvcId());
    // Only the second row turns padding off, so its number is plain.
    const std::string number = *r.settings ? "12" : "0012";
    // The dialog shows number and date as separate labels, in this order, with the date in
    // day-month-year form.
    EXPECT_NE(info.find("Număr\n" + number + "\n  Data\n05-03-2024\n"), std::string::npos) << info;
    EXPECT_FALSE(duplicateEnabled);
    const std::string pdf = out.file("pv-constatare-" + number + ".pdf");
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string t = text(pdf);
    for(const std::string& s : r.present)
      EXPECT_NE(t.find(s), std::string::npos) << s << "\n" << t;
    for(const std::string& s : r.absent)
      EXPECT_EQ(t.find(s), std::string::npos) << s << "\n" << t;
    keepPages(pdf, std::string("pvc-") + number);
  }
  // Both rows ticked the viewer, so the record lists both files in print order.
  EXPECT_TRUE(runUntil(
      [&] {
        return openerCalls() ==
               out.file("pv-constatare-0012.pdf") + "\n--\n" + out.file("pv-constatare-12.pdf") + "\n--\n";
      },
      5000))
      << openerCalls();
}

TEST_F(PrnPv, ConstatareThenInlocuireLeaveTwoFiles) {
  // Both prints leave the viewer off and go to the same folder. The second step also captures the
  // pvi dialog's title.
  printWith([&] { pdfTo(out.path(), false); });
  ORVPrnPvcDlg::print(pvcId());
  std::string title;
  printWith([&] {
    pdfTo(out.path(), false);
    title = orvtest::modalTitle(app());
  });
  ORVPrnPviDlg::print(pviId());
  EXPECT_EQ(title, "Tipareste proces-verbal de înlocuire");
  // Each kind has its own file prefix with the same padded number, so the second print adds a file
  // beside the first.
  EXPECT_EQ(orvtest::run({"ls", "-A", out.path()}).out, "pv-constatare-0012.pdf\npv-inlocuire-0012.pdf\n");
  const std::string pvi = out.file("pv-inlocuire-0012.pdf");
  const std::string t = text(pvi);
  for(const char *z :
      {"Proces-verbal", "• Produs înlocuit: Imprimantă X1, cu seria SN-77", "• Produs înlocuitor: Imprimantă X2",
       "Motivul înlocuirii:", "Placa de bază arsă", "Observaţii:", "Nimic"}) {
    SCOPED_TRACE(z);
    EXPECT_NE(t.find(z), std::string::npos) << t;
  }
  // The second product has an empty series, so no ", cu seria" may follow it.
  EXPECT_EQ(t.find("Imprimantă X2, cu seria"), std::string::npos);
  keepPages(pvi, "pvi");
}

TEST_F(PrnPv, TwoCopiesReachTheQueueAsTwoJobs) {
  // On a queue the duplicate check is enabled. Two copies become two separate one-page jobs, while
  // the proforma merges them into one job.
  printWith([] {
    pickPrinter("pdfq");
    auto *d = modal<ORVPrnPvcDlg>();
    ASSERT_TRUE(d->duplicateCheck()->isEnabled());
    d->duplicateCheck()->setCheck(true);
  });
  ORVPrnPvcDlg::print(pvcId());
  auto jobs = s_cups->waitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u) << s_cups->errorLog();
  for(const auto& job : jobs) {
    EXPECT_EQ(job.title, "pv-constatare-0012");
    EXPECT_EQ(pdfPages(job.pdfPath), 1);
  }
  EXPECT_EQ(entry(ORVPrnPvcDlg::kSection, "duplicate"), "true");
}

TEST_F(PrnPv, FailuresShowTheBoxAndOpenNothing) {
  struct Row {
    const char *name, *breakIt, *expected;
    bool dialog;
  };
  // The folder row lets the dialog run and accept a missing folder. The database row drops pvc, so
  // loading fails and only the error box is closed.
  const Row rows[] = {
      {"folder", "", "Nu se poate salva fişierul PDF.", true},
      {"database", "DROP TABLE pvc", "Eroare la încărcarea procesului-verbal:", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    if(*r.breakIt) database.shell(r.breakIt);
    std::string title, message;
    const std::string missing = out.path() + "/nu-exista";
    if(r.dialog)
      steps({[&] { pdfTo(missing, true); }, press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &message)});
    else
      steps({closeBox(&title, &message)});
    ORVPrnPvcDlg::print(1);
    EXPECT_EQ(title, "Eroare");
    // rfind with position 0 checks that the message starts with the expected text.
    EXPECT_EQ(message.rfind(r.expected, 0), 0u) << message;
  }
  runFor(300);
  // Neither failure may leave a file or launch the viewer, even after the extra wait.
  EXPECT_EQ(orvtest::run({"ls", "-A", out.path()}).out, "");
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(PrnPv, SettingsWrittenOnlyWhenAccepted) {
  const char *const kSection = ORVPrnPviDlg::kSection;
  struct Row {
    FX::FXSelector button;
    int result;
  };
  const Row rows[] = {{FX::FXDialogBox::ID_CANCEL, 0}, {FX::FXDialogBox::ID_ACCEPT, 1}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.result);
    // Each row starts with the section deleted. entry() gives "-" for a key that was never
    // written.
    reg().deleteSection(kSection);
    ORVPrnPviDlg dlg;
    dlg.create();
    steps({[&] {
             pdfTo(out.path(), false);
             auto *d = modal<ORVPrnPviDlg>();
             ASSERT_NE(d, nullptr);
             // Family index 2 and size index 5 come back as the font and dimfont entries.
             pick(d->familyCombo(), 2, 0);
             pick(d->sizeCombo(), 5, 0);
           },
           press(r.button)});
    ORVPrnPvDlg::Options o;
    // The button decides the result: 0 for cancel, 1 for accept.
    EXPECT_EQ(dlg.run(o, "12", "06-03-2024"), r.result);
    struct Key {
      const char *key, *accepted;
    };
    // Apart from font and dimfont, the test sets nothing. With the section deleted, these are the
    // values the dialog stores on accept.
    const Key keys[] = {{"printer", "PDF Printer"}, {"pdf_view", "false"}, {"duplicate", "true"},
                        {"print_logo", "true"},     {"font", "2"},         {"dimfont", "5"}};
    for(const Key& k : keys) {
      SCOPED_TRACE(k.key);
      EXPECT_EQ(entry(kSection, k.key), r.result ? k.accepted : "-");
    }
    if(r.result) {
      EXPECT_FALSE(o.duplicate); // its check is disabled for "PDF Printer"
      EXPECT_EQ(o.family, 2);
      EXPECT_EQ(o.size, 5);
    }
  }
}

} // namespace
