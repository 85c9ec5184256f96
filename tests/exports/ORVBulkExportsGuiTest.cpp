// The bulk exports' dialogs under Xvfb: an empty folder, an empty subfolder and subfolders
// that are not one folder name are refused in the dialog; each dialog reopens with its last
// accepted values and forgets what was typed before a cancel; a recording xdg-open (first on
// PATH) runs only when asked, only after the archive passed `unzip -t`, and never after a
// failure; the end of an export tells a cancel, an empty selection and unwritten files.
#include "core/platform/ORVPlatform.h"
#include "exports/ORVFacturiPdfBulk.h"
#include "exports/ORVMassGenerator.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVProgressDialog.h"

#include <fx.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Starts the app under test with a database of three invoices. It clears the stored options of the
// three dialogs and puts a recording xdg-open first on PATH, so every test begins from the
// defaults with nothing opened.
class BulkExports : public orvtest::AppGuiTest {
protected:
  std::unique_ptr<orvtest::AppDatabase> database;
  orvtest::TempDir dir;
  std::string oldPath;

  void SetUp() override {
    AppGuiTest::SetUp();
    // When the base fixture skips, nothing else is set up. TearDown still runs, and with oldPath
    // empty it leaves PATH alone.
    if(IsSkipped()) return;
    database = std::make_unique<orvtest::AppDatabase>();
    database->shell("INSERT INTO facturi (id, serie, nr, data, benef_den, moneda, moneda_multi, curs_valutar, tot) "
                    "VALUES (1, 'A', 1, '2024-05-31', 'Unu SRL', 'RON', 1, 1, 119), "
                    "(2, 'A', 2, '2024-05-31', 'Doi SRL', 'RON', 1, 1, 119), "
                    "(3, 'A', 3, '2024-05-31', 'Trei SRL', 'RON', 1, 1, 119)");
    // Removing these sections makes each dialog open on its defaults. It also lets a test check
    // that a refused or cancelled dialog wrote no section.
    for(const char *section : {"ORVGeneratorFacturi", "ORVPdfMassGenerator", "ORVZipMassGenerator"})
      app()->reg().deleteSection(section);
    // The recording opener: the folder it was asked to open and, for every archive in it,
    // whether unzip -t passed at that moment.
    mkdir(dir.file("bin").c_str(), 0755);
    // The script appends, so one test can read several openings in order. $1 is the folder the
    // program asked to open.
    orvtest::writeFile(dir.file("bin/xdg-open"),
                       "#!/bin/sh\n"
                       "{ echo \"OPEN $1\"\n"
                       "  for z in \"$1\"/*.zip; do\n"
                       "    [ -e \"$z\" ] || continue\n"
                       "    if unzip -tq \"$z\" >/dev/null 2>&1; then echo \"OK $z\"; else echo \"BAD $z\"; fi\n"
                       "  done; } >> \"" +
                           dir.file("opened.log") + "\"\n");
    chmod(dir.file("bin/xdg-open").c_str(), 0755);
    // The fake bin directory goes first so it wins over any system xdg-open. PATH is restored in
    // TearDown only if it was non-empty here.
    oldPath = getenv("PATH") ? getenv("PATH") : "";
    setenv("PATH", (dir.file("bin") + ":" + oldPath).c_str(), 1);
  }
  void TearDown() override {
    if(!oldPath.empty()) setenv("PATH", oldPath.c_str(), 1);
    database.reset();
    AppGuiTest::TearDown();
  }

  // Returns an empty string when the opener never ran, since the log file then does not exist.
  std::string opened() {
    struct stat st;
    return stat(dir.file("opened.log").c_str(), &st) == 0 ? orvtest::readFile(dir.file("opened.log")) : "";
  }

  // A step on the running options dialog; anything else running is cancelled and fails.
  static Step onDialog(std::function<void(ORVBulkSetupDlg *)> fn) {
    // Runs once the modal loop is up. Any other modal window means the flow went somewhere
    // unexpected, so it is cancelled to keep the test from blocking, and the test fails.
    return [fn] {
      FX::FXWindow *w = app()->getModalWindow();
      auto *dialog = dynamic_cast<ORVBulkSetupDlg *>(w);
      if(!dialog) {
        ADD_FAILURE() << "no options dialog; running: " << orvtest::modalTitle(app());
        if(w) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
        return;
      }
      fn(dialog);
    };
  }
  static Step fill(const std::string& folder, const std::string& subfolder, bool openDir, bool zip) {
    // Captures by value because the step runs later, after the caller's references may be gone.
    return onDialog([=](ORVBulkSetupDlg *d) {
      d->folderField->setText(folder.c_str());
      d->subfolderField->setText(subfolder.c_str());
      d->openCheck->setCheck(openDir);
      d->zipCheck->setCheck(zip);
    });
  }
  static Step press() {
    // In the refusal test the error box follows this press, and the dialog is still open for the
    // cancel step after it.
    return onDialog([](ORVBulkSetupDlg *d) { orvtest::command(d, ORVBulkSetupDlg::ID_ACCEPT_CHECKED); });
  }
  static Step cancel() {
    return onDialog([](ORVBulkSetupDlg *d) { orvtest::command(d, FX::FXDialogBox::ID_CANCEL); });
  }
  // Copies the dialog's title and fields into the caller's variables, which must outlive the run
  // of the steps.
  static Step read(ORVBulkOptions *shown, std::string *title) {
    return onDialog([=](ORVBulkSetupDlg *d) {
      *title = d->getTitle().text();
      shown->folder = d->folderField->getText().text();
      shown->subfolder = d->subfolderField->getText().text();
      shown->openDir = d->openCheck->getCheck() == TRUE;
      shown->zip = d->zipCheck->getCheck() == TRUE;
    });
  }
};

// The three dialogs, each run the way its caller runs it.
struct Export {
  const char *name;
  std::function<void()> run;
  // A reference bound to each export's static kSetup, holding the dialog's title, registry
  // section, defaults and empty-subfolder message.
  const ORVBulkSetupTexts& texts;
};

// Each entry starts its export the way its caller does: the PDF bulk export with an empty
// selection, and the two mass generators through setup().
std::vector<Export> exportsUnderTest() {
  return {
      {"PDF-uri facturi", [] { ORVFacturiPdfBulk::generate({}); }, ORVFacturiPdfBulk::kSetup},
      {"Export PDF", [] { ORVPdfMassGenerator().setup(); }, ORVPdfMassGenerator::kSetup},
      {"Export ZIP", [] { ORVZipMassGenerator().setup(); }, ORVZipMassGenerator::kSetup},
  };
}

} // namespace

TEST_F(BulkExports, EmptyFieldsAndSubfoldersThatAreNotOneFolderNameAreRefused) {
  struct Case {
    const char *folder, *subfolder;
    const char *message; // null: the export's own text for an empty subfolder
  } const cases[] = {
      {"", "arhiva", "Selectaţi folderul destinaţie."},
      {"/tmp", "", nullptr},
      {"/tmp", ".", "Subfolderul trebuie"},
      {"/tmp", "..", "Subfolderul trebuie"},
      {"/tmp", "a/b", "Subfolderul trebuie"},
      {"/tmp", "..\\x", "Subfolderul trebuie"},
  };
  for(const Export& e : exportsUnderTest())
    for(const Case& c : cases) {
      SCOPED_TRACE(std::string(e.name) + ": \"" + c.folder + "\" / \"" + c.subfolder + "\"");
      std::string title, text;
      // The order is: fill the fields, press accept, close the error box while recording its title
      // and text, then cancel the dialog left open.
      steps({fill(c.folder, c.subfolder, false, false), press(), closeBox(&title, &text), cancel()});
      e.run();
      EXPECT_EQ(title, "Eroare");
      // rfind(prefix, 0) returns 0 only when the text starts with the prefix.
      EXPECT_EQ(text.rfind(c.message ? c.message : e.texts.zNoSubdir, 0), 0u) << text;
      EXPECT_FALSE(app()->reg().existingSection(e.texts.zSection)) << "a refused or cancelled dialog stores nothing";
    }
}

TEST_F(BulkExports, EachDialogReopensWithItsLastAcceptedValues) {
  for(const Export& e : exportsUnderTest()) {
    SCOPED_TRACE(e.name);
    ORVBulkOptions first;
    std::string title;
    // Cancelling right after reading means the first opening stores nothing, so the values shown
    // are the defaults.
    steps({read(&first, &title), cancel()});
    e.run();
    EXPECT_EQ(title, e.texts.zTitle);
    EXPECT_EQ(first.folder, ORVPlatform::documentsDir());
    EXPECT_EQ(first.subfolder, e.texts.defaults.subfolder);
    EXPECT_EQ(first.openDir, e.texts.defaults.openDir);
    EXPECT_EQ(first.zip, e.texts.defaults.zip);

    const std::string folder = dir.file(std::string("out-") + e.texts.zSection);
    steps({fill(folder, "luna-mai", false, false), press()});
    e.run();
    // The second run types other values and cancels. The third opening must still show the first
    // run's accepted values.
    steps({fill(dir.file("altceva"), "altul", true, true), cancel()});
    e.run();
    ORVBulkOptions again;
    steps({read(&again, &title), cancel()});
    e.run();
    EXPECT_EQ(std::string(again.folder.text()), folder);
    EXPECT_EQ(std::string(again.subfolder.text()), "luna-mai");
    EXPECT_FALSE(again.openDir);
    EXPECT_FALSE(again.zip);
    struct stat st;
    // Accepting creates folder/subfolder even though the run generated nothing into it.
    EXPECT_EQ(stat((folder + "/luna-mai").c_str(), &st), 0) << "the accepted folder was made";
    EXPECT_NE(stat(dir.file("altceva").c_str(), &st), 0) << "a cancelled dialog makes nothing";
  }
  // The only run with the open box ticked was cancelled, so the opener never ran.
  EXPECT_EQ(opened(), "");
}

TEST_F(BulkExports, FolderButtonOpensTheFolderChooserAndItsCancelKeepsTheField) {
  std::string chooser, kept;
  steps({fill(dir.path(), "arhiva", false, false),
         onDialog([](ORVBulkSetupDlg *d) { orvtest::command(d, ORVBulkSetupDlg::ID_BROWSE); }),
         [&chooser] {
           chooser = orvtest::modalTitle(app());
           FX::FXWindow *w = app()->getModalWindow();
           // Cancels the folder chooser only if it is what is showing. Otherwise the next onDialog
           // step reports what is running.
           if(dynamic_cast<FX::FXDirDialog *>(w)) orvtest::command(w, FX::FXDialogBox::ID_CANCEL);
         },
         onDialog([&kept](ORVBulkSetupDlg *d) { kept = d->folderField->getText().text(); }), cancel()});
  ORVPdfMassGenerator().setup();
  EXPECT_EQ(chooser, "Selectaţi folderul unde se va salva exportul");
  EXPECT_EQ(kept, dir.path());
}

TEST_F(BulkExports, FolderOpensOnlyWhenAskedAndAfterTheArchivePassedUnzip) {
  const std::string folder = dir.file("arhive");
  steps({fill(folder, "arhiva-facturi", false, true), press()});
  // The archive is checked with unzip -t once the generation returns.
  ORVFacturiPdfBulk::generate({3, 1, 2});
  EXPECT_EQ(orvtest::run({"unzip", "-tq", folder + "/arhiva-facturi.zip"}).status, 0);
  EXPECT_EQ(opened(), "") << "not asked";

  steps({fill(folder, "arhiva-facturi", true, true), press()});
  ORVFacturiPdfBulk::generate({3, 1, 2});
  // The log shows a single opening, and at that moment the archive already passed unzip -t.
  EXPECT_EQ(opened(), "OPEN " + folder + "\nOK " + folder + "/arhiva-facturi.zip\n");

  // An archive that cannot be written is reported and nothing opens.
  std::string title, text;
  steps({fill(dir.file("mare"), "arhiva-facturi", true, true), press(), closeBox(&title, &text)});
  {
    // The limit object lives only inside this block, so later writes, including the checks, are
    // not capped.
    orvtest::FileSizeLimit limit(3000);
    ORVFacturiPdfBulk::generate({3, 1, 2});
  }
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Eroare generare facturi", 0), 0u) << text;
  // The log is unchanged from the run before, so the failed export did not open its folder.
  EXPECT_EQ(opened(), "OPEN " + folder + "\nOK " + folder + "/arhiva-facturi.zip\n");
}

TEST_F(BulkExports, RenuntaInTheProgressStopsAfterTheCurrentPdfAndSaysHowManyWereWritten) {
  // The recursive CTE inserts ids 10 to 209, which is 200 invoices.
  database->shell("WITH RECURSIVE c(i) AS (SELECT 10 UNION ALL SELECT i + 1 FROM c WHERE i < 209) "
                  "INSERT INTO facturi (id, serie, nr, data, benef_den, moneda, moneda_multi, curs_valutar, tot) "
                  "SELECT i, 'B', i, '2024-06-01', 'Client ' || i, 'RON', 1, 1, 119 FROM c");
  std::vector<int> ids;
  for(int id = 10; id <= 209; ++id)
    ids.push_back(id);
  // Presses "Renunţă" as soon as the progress window is up, remembering what it showed.
  std::string shown;
  // The poller is held in a shared_ptr that it captures itself, so it can re-arm itself every 10
  // ms until a shown progress window appears. It is set to null after generate returns so it stops
  // re-arming.
  auto poll = std::make_shared<std::function<void()>>();
  *poll = [&shown, poll] {
    for(FX::FXWindow *w = app()->getRootWindow()->getFirst(); w; w = w->getNext())
      if(auto *progress = dynamic_cast<ORVProgressDialog *>(w); progress && progress->shown()) {
        shown = orvtest::visibleTexts(progress);
        orvtest::command(progress, ORVProgressDialog::ID_RENUNTA);
        return;
      }
    later(10, *poll);
  };
  std::string title, text;
  steps({fill(dir.path(), "lot", true, false), press(), [poll] { (*poll)(); }, closeBox(&title, &text)});
  ORVFacturiPdfBulk::generate(ids);
  *poll = nullptr;
  // The progress text must name a series B invoice and the total of 200.
  EXPECT_NE(shown.find("FACT B-0000"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" din 200"), std::string::npos) << shown;
  const orvtest::CommandResult files = orvtest::run({"ls", dir.file("lot")});
  // Counting newlines in the ls output gives the number of PDFs written into lot. At least one
  // must be finished before the cancel takes effect, and fewer than all 200.
  const int written = static_cast<int>(std::count(files.out.begin(), files.out.end(), '\n'));
  EXPECT_GE(written, 1);
  EXPECT_LT(written, 200);
  EXPECT_EQ(text, "Generarea a fost întreruptă: au fost scrise " + std::to_string(written) + " din 200 facturi.");
  EXPECT_EQ(opened(), "") << "a cancelled generation opens nothing";
}

TEST_F(BulkExports, EmptySelectionWithTheArchiveSaysNothingWasGenerated) {
  // An archive with known content already in place shows that the empty run leaves it untouched.
  orvtest::writeFile(dir.file("arhiva-facturi.zip"), "older");
  std::string title, text;
  steps({fill(dir.path(), "arhiva-facturi", true, true), press(), closeBox(&title, &text)});
  ORVFacturiPdfBulk::generate({});
  EXPECT_EQ(text, "Nu a fost generat niciun PDF: selecţia nu conţine facturi.");
  EXPECT_EQ(orvtest::readFile(dir.file("arhiva-facturi.zip")), "older");
  EXPECT_EQ(opened(), "");
}

TEST_F(BulkExports, MassExportTellsACancelAndOpensNothing) {
  // Two cached error lists: the second is never handed over after the cancel.
  for(const char *index : {"71", "72"}) {
    const std::string xml = dir.file(std::string(index) + ".xml");
    orvtest::writeFile(xml, "<header/>");
    const std::string zip = dir.file(std::string(index) + ".zip");
    ASSERT_EQ(orvtest::run({"/usr/bin/python3", "-c",
                            "import sys, zipfile\nwith zipfile.ZipFile(sys.argv[1], 'w') as z: z.write(sys.argv[2], "
                            "sys.argv[3] + '.xml')",
                            zip, xml, index})
                  .status,
              0);
    database->shell(std::string("INSERT INTO cache_mesaje_efactura (tip_mesaj, index_incarcare, blob_mesaj) VALUES "
                                "('E', ") +
                    index + ", readfile('" + zip + "'))");
  }
  // Progress that reports cancelled at every check and shows nothing.
  struct StopAtOnce : ORVBulkProgress {
    void show(int, int, const ORVString&) override {}
    bool cancelled() override { return true; }
  } stop;
  std::string title, text;
  const std::string folder = dir.file("spv");
  steps({fill(folder, "eFactura-ZIP", true, true), press(), closeBox(&title, &text)});
  {
    ORVZipMassGenerator generator;
    generator.useProgress(&stop);
    ASSERT_TRUE(generator.setup());
    generator.setTotal(2);
    // Only 71 is added. Once that is done the generator reports cancelled, and finish tells 1 of 2
    // written; the zipinfo check shows the archive holds that single entry.
    generator.add(71, "", "");
    EXPECT_TRUE(generator.cancelled());
    generator.finish();
  }
  EXPECT_EQ(text, "Exportul a fost întrerupt: au fost scrise 1 din 2 fișiere.");
  EXPECT_EQ(orvtest::run({"zipinfo", "-1", folder + "/eFactura-ZIP.zip"}).out, "71 - - - - -.zip\n");
  EXPECT_EQ(opened(), "");
}
