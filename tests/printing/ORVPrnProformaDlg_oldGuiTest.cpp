// The proforma print dialog under Xvfb with a temporary HOME: the file name and sheets to
// "PDF Printer" read back with pdfinfo and pdftotext, a two-sheet job on the private CUPS
// queue, a missing folder, a series that tries to leave the folder, the logo check without
// a stored logo, and the viewer receiving exactly the file written.
#include "models/ORVModelProforma.h"
#include "printing/ORVPrnProformaDlg_old.h"
#include "tests/printing/PrnDialogSupport.h"

namespace {

using Dlg = ORVPrnProformaDlg_old;
// The dialog's settings section. The tests read back what a run stored through entry() with this
// name.
const char *const kSection = Dlg::kSection;

/// Occurrences of `what` in `text`.
int count(const std::string& text, const std::string& what) {
  int n = 0;
  // The search restarts past the end of each match, so overlapping hits are not counted: "aaaa"
  // holds "aa" twice, not three times.
  for(size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size()))
    ++n;
  return n;
}

// Builds on the shared print-dialog fixture. The extra temporary folder is for tests that print
// into one fixed place.
class PrnProforma : public orvtest::PrnDialogTest {
protected:
  orvtest::TempDir folder;

  void SetUp() override {
    orvtest::PrnDialogTest::SetUp();
    // A skip decided in the base SetUp ends here too, before the database is used.
    if(IsSkipped()) return;
    // Six-digit padding on parameter row 1 makes number 12 print as 000012. The file names and
    // page texts below expect that form.
    database.shell("UPDATE param_proforme SET zero_prefix = 6 WHERE id = 1");
  }
  // The proforma dialog now shown modally. Only steps that run while the dialog is open may call
  // it.
  static Dlg *dialog() { return modal<Dlg>(); }
  /// Proforma PF 12 of 2024-03-15 with the page tests' parties and lines.
  static ORVModelProforma proforma(const char *zSerie = "PF") {
    // Parties, currency, lines and totals come from the shared sample invoice, so the page matches
    // the page tests. Only the id, series, number, date and work point are the proforma's own.
    const ORVModelFactura f = orvtest::sampleFactura();
    ORVModelProforma p;
    p.id = 1;
    p.serie = zSerie;
    p.nr = 12;
    p.data = "2024-03-15";
    p.emis_de = f.emis_de;
    p.moneda = f.moneda;
    p.moneda_multi = f.moneda_multi;
    p.curs_valutar = f.curs_valutar;
    p.prest_den = f.prest_den;
    p.prest_sediu = f.prest_sediu;
    p.prest_localitate = f.prest_localitate;
    p.prest_atrf = f.prest_atrf;
    p.prest_cui = f.prest_cui;
    p.prest_regcom = f.prest_regcom;
    p.benef_den = f.benef_den;
    p.benef_localitate = f.benef_localitate;
    p.benef_plucru = "Depozit Nord"; // a proforma prints no work point
    p.produse = f.produse;
    p.val = f.val;
    p.tva = f.tva;
    p.tot = f.tot;
    return p;
  }
  /// Page format and duplicate in the running dialog.
  static void layout(int format, bool duplicate) {
    // Must run inside a step while the dialog is up. Format index 0 is A4 and 1 is A5, as the rows
    // below name them.
    Dlg *d = dialog();
    ASSERT_NE(d, nullptr);
    pick(d->formatCombo(), format, Dlg::ID_UPDATE);
    d->duplicateCheck()->setCheck(duplicate);
  }
};

TEST_F(PrnProforma, SheetsToPdfPrinter) {
  struct Row {
    const char *name;
    int format;
    bool duplicate;
    int pages, numbers;
  };
  // pages is the number of sheets in the PDF. numbers is how often the padded number and the
  // PROFORM title appear, once per printed copy.
  const Row rows[] = {
      {"a5", 1, false, 1, 1},
      {"a5-duplicate", 1, true, 1, 2}, // both copies on one sheet
      {"a4-duplicate", 0, true, 1, 1}, // "PDF Printer" with "A4": the check is disabled, one copy
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    orvtest::TempDir out;
    // The false second argument leaves the viewer unticked. The empty opener record after the loop
    // bears this out.
    printWith([&] {
      pdfTo(out.path(), false);
      layout(r.format, r.duplicate);
    });
    Dlg::print(proforma());
    // The file name is prefix, date, series and padded number joined by underscores.
    const std::string pdf = out.file("fp_2024-03-15_PF_000012.pdf");
    EXPECT_EQ(pdfPages(pdf), r.pages);
    const std::string text = orvtest::run({"pdftotext", "-layout", pdf, "-"}).out;
    // On an A5 duplicate both copies share one sheet, so the number appears twice on a single
    // page.
    EXPECT_EQ(count(text, "000012"), r.numbers) << text;
    EXPECT_EQ(count(text, "PROFORM"), r.numbers) << text;
    // The work point set in proforma() must never reach the page.
    EXPECT_EQ(count(text, "Depozit Nord"), 0);
    keepPages(pdf, std::string("proforma-") + r.name);
  }
  EXPECT_EQ(entry(kSection, "duplicate"), "true"); // the disabled check of the last row keeps it
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(PrnProforma, PdfStaysInTheFolderAndTheViewerGetsThatFile) {
  struct Row {
    const char *serie;
  };
  const Row rows[] = {{"PF"}, {"A/../B"}};
  std::string expected;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.serie);
    orvtest::TempDir out;
    // Printing goes into subfolder d. A series that climbs with .. would land in out beside d, and
    // the next checks would see it.
    const std::string inside = out.file("d");
    ASSERT_EQ(orvtest::run({"mkdir", inside}).status, 0);
    printWith([&] { pdfTo(inside, true); });
    Dlg::print(proforma(r.serie));
    const std::string listing = orvtest::run({"ls", "-A", inside}).out;
    // ls prints one name per line, so one newline means exactly one file was written.
    ASSERT_EQ(count(listing, "\n"), 1) << listing;
    EXPECT_EQ(listing.rfind("fp_2024-03-15_", 0), 0u) << listing;
    EXPECT_EQ(orvtest::run({"ls", "-A", out.path()}).out, "d\n"); // nothing beside the folder
    // The file name is the listing without its trailing newline.
    const std::string pdf = inside + "/" + listing.substr(0, listing.size() - 1);
    EXPECT_EQ(pdfPages(pdf), 1);
    // The viewer record keeps every launch as a path followed by a "--" line. expected grows
    // across rows, and the whole history is compared each time.
    expected += pdf + "\n--\n";
    // The viewer starts asynchronously, so this polls until the record matches or the limit of
    // 5000 runs out.
    EXPECT_TRUE(runUntil([&] { return openerCalls() == expected; }, 5000)) << openerCalls();
  }
  // Only the plain series is checked by its full name. For "A/../B" only the prefix and the folder
  // are checked.
  EXPECT_NE(expected.find("/fp_2024-03-15_PF_000012.pdf\n"), std::string::npos);
}

// Seven digits exceed the padding of six, so the number prints whole and the file ends in
// _1234567.
TEST_F(PrnProforma, CancelledWideNumberKeepsEveryDigitAndTheStamp) {
  ORVModelProforma p = proforma();
  p.nr = 1234567;
  p.anulat = 1;
  printWith([&] { pdfTo(folder.path(), false); });
  Dlg::print(p);
  const std::string pdf = folder.file("fp_2024-03-15_PF_1234567.pdf");
  EXPECT_EQ(pdfPages(pdf), 1);
  const std::string text = orvtest::run({"pdftotext", pdf, "-"}).out;
  EXPECT_NE(text.find("ANULAT"), std::string::npos) << text;
  EXPECT_NE(text.find("1234567"), std::string::npos) << text;
}

TEST_F(PrnProforma, MissingFolderShowsTheErrorAndWritesNothing) {
  const std::string missing = folder.path() + "/nu-exista";
  std::string title, text;
  // The steps run in order: choose the missing folder with the viewer ticked, accept, then close
  // the error box, keeping its title and text.
  steps({[&] { pdfTo(missing, true); }, press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &text)});
  Dlg::print(proforma());
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Eroare tipărire proformă:", 0), 0u) << text;
  EXPECT_NE(text.find("Directorul pe care l-aţi ales pentru salvarea PDF-ului nu există."), std::string::npos) << text;
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "");
  // This gives a late viewer launch time to show up before the record is checked.
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(PrnProforma, TwoCopiesOnAQueueAreATwoPageJob) {
  // Stored true beforehand, so the test can show that choosing a queue leaves this entry as it
  // was.
  reg().writeBoolEntry(kSection, "pdf_view", true);
  printWith([] {
    pickPrinter("pdfq");
    // On a queue, A4 with duplicate keeps the check enabled. The two copies arrive as one job of
    // two pages.
    layout(0, true);
  });
  Dlg::print(proforma());
  auto jobs = s_cups->waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << s_cups->errorLog();
  EXPECT_EQ(jobs[0].queue, "pdfq");
  EXPECT_EQ(jobs[0].title, "fp_2024-03-15_PF_000012");
  EXPECT_EQ(pdfPages(jobs[0].pdfPath), 2);
  // qpdf --check exits with 0 only when the spooled PDF's structure is sound.
  EXPECT_EQ(orvtest::run({"qpdf", "--check", jobs[0].pdfPath}).status, 0);
  EXPECT_EQ(entry(kSection, "printer"), "pdfq");
  EXPECT_EQ(entry(kSection, "pdf_view"), "true"); // a queue leaves the viewer choice
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

// The rows run in order on one settings store. The first has no logo stored and the second stores
// one. print_logo is set true each time, yet the check and o.logo follow only the stored logo.
TEST_F(PrnProforma, LogoCheckFollowsTheStoredLogo) {
  struct Row {
    bool stored, enabled;
  };
  const Row rows[] = {{false, false}, {true, true}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    if(r.stored) storeLogo();
    reg().writeBoolEntry(kSection, "print_logo", true);
    Dlg dlg(nullptr);
    dlg.create();
    // Starts opposite to the expectation, so a step that never ran fails the check.
    bool enabled = !r.enabled;
    std::string info;
    steps({[&] {
             enabled = dialog()->logoCheck()->isEnabled();
             info = orvtest::visibleTexts(dialog());
           },
           press(FX::FXDialogBox::ID_ACCEPT)});
    Dlg::Options o;
    // run returns nonzero on accept and 0 on cancel, as RenuntaWritesNothing shows.
    ASSERT_NE(dlg.run(o, proforma()), 0);
    EXPECT_EQ(enabled, r.enabled);
    EXPECT_EQ(o.logo, r.enabled);
    EXPECT_EQ(entry(kSection, "print_logo"), "true");
    // The date shows in day-month-year order in the dialog's texts.
    EXPECT_NE(info.find("15-03-2024\n"), std::string::npos) << info;
  }
}

TEST_F(PrnProforma, RenuntaWritesNothing) {
  reg().writeStringEntry(kSection, "printer", "pdfq");
  // A byte snapshot of the settings file. Changing the printer and format and then cancelling must
  // leave it unchanged.
  const std::string before = settingsBytes();
  Dlg dlg(nullptr);
  dlg.create();
  steps({[] {
           pickPrinter("PDF Printer");
           pick(dialog()->formatCombo(), 1, Dlg::ID_UPDATE);
         },
         press(FX::FXDialogBox::ID_CANCEL)});
  Dlg::Options o;
  EXPECT_EQ(dlg.run(o, proforma()), 0);
  EXPECT_EQ(settingsBytes(), before);
}

} // namespace
