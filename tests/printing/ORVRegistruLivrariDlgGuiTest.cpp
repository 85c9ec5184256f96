// The delivery register under Xvfb over notes written with the sqlite3 shell: the file
// name, landscape page size, caption and first product lines read back with pdfinfo and
// pdftotext; a filter without notes; a job on the private CUPS queue; folders that cannot
// take the file show the box and open no viewer; the dialog's settings.
#include "printing/ORVPrnTableDef.h"
#include "printing/ORVRegistruLivrariDlg.h"
#include "tests/printing/PrnDialogSupport.h"

#include <cstdio>
#include <memory>

namespace {

using Dlg = ORVRegistruLivrariDlg;
// The settings section whose keys entry() reads back after the dialog has run.
const char *const kSection = Dlg::kSection;

// Each test gets the inherited temporary database seeded with five notes, plus its own empty
// folder for the PDF.
class RegistruLivrari : public orvtest::PrnDialogTest {
protected:
  orvtest::TempDir folder;

  void SetUp() override {
    orvtest::PrnDialogTest::SetUp();
    // When the base set-up skipped the test, the database is not seeded either.
    if(IsSkipped()) return;
    // Two notes on the first day (the second with two product lines), one on the last, one
    // in June outside the interval and a cancelled one inside it.
    database.shell(
        "INSERT INTO avize (serie, nr, data, anulat, deleg_mij_trans_nr, deleg_nume, benef_den, benef_plucru, produse) "
        "VALUES "
        "('AV', 2, '2024-05-02', 0, 'BV-02-XYZ', 'Ion Pop', 'Beta SRL', 'Depozit Nord', "
        "  char(9,9,9) || 'Grâu' || char(9) || 'kg' || char(9) || '1200' || char(9) || '1.00'), "
        "('AV', 1, '2024-05-02', 0, 'CJ-10-ABC', 'Ana Ilie', 'Gama [SA] {x}', '', "
        "  char(9,9,9) || 'Porumb' || char(9) || 't' || char(9) || '3.5' || char(9) || '900' || char(10) || "
        "  char(9,9,9) || 'Orz' || char(9) || 'kg' || char(9) || '50'), "
        "('AV', 3, '2024-05-31', 0, 'B-99-QQQ', 'Dan Radu', 'Delta SRL', 'Ferma 2', ''), "
        "('AV', 4, '2024-06-03', 0, 'B-01-JUN', 'Iunie', 'Iunie SRL', '', ''), "
        "('AV', 5, '2024-05-20', 1, 'B-01-ANU', 'Anulat', 'Anulat SRL', '', '')");
  }
  // The register dialog while it is the modal window, or null otherwise.
  static Dlg *dialog() { return modal<Dlg>(); }
  // The -layout option keeps each printed row on one text line, so the position of a find orders
  // rows as they appear on the page.
  static std::string text(const std::string& pdf) { return orvtest::run({"pdftotext", "-layout", pdf, "-"}).out; }
};

// The printed range is May 1 to 31, but the file name carries the dates of the first and last
// notes found, 05-02 and 05-31.
TEST_F(RegistruLivrari, MayNotesToPdfPrinter) {
  printWith([&] { pdfTo(folder.path(), true); });
  Dlg::print("2024-05-01", "2024-05-31", "", "", "", false);
  const std::string pdf = folder.file("registru_livrari_2024-05-02_2024-05-31.pdf");
  // Listing with ls -A proves the folder holds exactly this one file and nothing else.
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "registru_livrari_2024-05-02_2024-05-31.pdf\n");
  const std::string info = orvtest::run({"pdfinfo", pdf}).out;
  const size_t at = info.find("Page size:");
  ASSERT_NE(at, std::string::npos) << info;
  double width = 0, height = 0;
  ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
  // 841.89 by 595.28 points is A4 in landscape.
  EXPECT_NEAR(width, 841.89, 0.01);
  EXPECT_NEAR(height, 595.28, 0.01);
  EXPECT_EQ(pdfPages(pdf), 1);
  keepPages(pdf, "registru-livrari");
  const std::string t = text(pdf);
  const char *const present[] = {
      "Registru livrări", "02.05.2024 - 31.05.2024", "Punct de lucru", "Porumb",     "3.5",      "Grâu", "1200",
      "CJ-10-ABC",        "Gama [SA] {x}",           "Depozit Nord",   "31.05.2024", "Delta SRL"};
  for(const char *z : present) {
    SCOPED_TRACE(z);
    EXPECT_NE(t.find(z), std::string::npos) << t;
  }
  // Only the first product line of a note is printed, and notes outside the range or marked anulat
  // are left out.
  const char *const absent[] = {"Orz", "Iunie", "Anulat"}; // a second line, June, a cancelled note
  for(const char *z : absent) {
    SCOPED_TRACE(z);
    EXPECT_EQ(t.find(z), std::string::npos) << t;
  }
  // Ordered by date, series and number: note 1 before note 2 of the same day.
  EXPECT_LT(t.find("Porumb"), t.find("Grâu"));
  // The recording xdg-open writes its argument and then "--". So exactly one opener call with this
  // path is expected, polled for up to 5000 ms.
  const std::string expected = pdf + "\n--\n";
  EXPECT_TRUE(runUntil([&] { return openerCalls() == expected; }, 5000)) << openerCalls();
  // The chosen folder is stored under pdf_dstdir after printing.
  EXPECT_EQ(entry(kSection, "pdf_dstdir"), folder.path());
}

// January 2025 has no notes, so both dates are empty and the name becomes "registru_livrari_".
TEST_F(RegistruLivrari, NoNoteGivesTheHeaderOnly) {
  printWith([&] { pdfTo(folder.path(), false); });
  Dlg::print("2025-01-01", "2025-01-31", "", "", "", false);
  const std::string pdf = folder.file("registru_livrari_.pdf");
  EXPECT_EQ(pdfPages(pdf), 1);
  const std::string t = text(pdf);
  EXPECT_NE(t.find("Registru livrări"), std::string::npos) << t;
  EXPECT_NE(t.find("Punct de lucru"), std::string::npos) << t;
  // With no notes, neither the caption nor any row may show a 2024 date or a client.
  EXPECT_EQ(t.find("2024"), std::string::npos) << t;
  EXPECT_EQ(t.find("SRL"), std::string::npos) << t;
}

// Two ways for saving to fail: a regular file where the folder should be, or a 2000-byte file-size
// limit. Both must show the error box and start no viewer.
TEST_F(RegistruLivrari, FolderThatCannotTakeTheFileShowsTheBoxAndOpensNothing) {
  struct Row {
    const char *name;
    bool folderIsFile;
    unsigned long long limit; // 0 = no file-size limit
  };
  const Row rows[] = {{"a file in place of the folder", true, 0}, {"a write that fails", false, 2000}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    orvtest::TempDir out;
    std::string target = out.path();
    if(r.folderIsFile) {
      target = out.file("fisier");
      orvtest::writeFile(target, "x");
    }
    std::string title, box;
    // The steps choose the PDF printer, accept the dialog, then close the error box, capturing its
    // title and text.
    steps({[&] { pdfTo(target, true); }, press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &box)});
    {
      // The limit lives only inside these braces, so it is lifted as soon as print returns.
      std::unique_ptr<orvtest::FileSizeLimit> limit;
      if(r.limit) limit = std::make_unique<orvtest::FileSizeLimit>(r.limit);
      Dlg::print("2024-05-01", "2024-05-31", "", "", "", false);
    }
    EXPECT_EQ(title, "Eroare");
    // rfind(text, 0) == 0 means the box text begins with this sentence.
    EXPECT_EQ(box.rfind("Nu se poate tipări registrul de livrări.", 0), 0u) << box;
    EXPECT_NE(box.find("Nu se poate salva fişierul PDF."), std::string::npos) << box;
    // A failed write leaves no file behind; the file-in-place-of-folder case leaves only that
    // file.
    EXPECT_EQ(orvtest::run({"ls", "-A", out.path()}).out, r.folderIsFile ? "fisier\n" : "");
  }
  // Waiting 300 ms gives any late opener call time to reach the log before checking that it is
  // empty.
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

// An empty folder field saves to the platform documents folder; a one-day range gives a name with
// a single date.
TEST_F(RegistruLivrari, EmptyFolderMeansTheDocumentsFolder) {
  const std::string documents = ORVPlatform::documentsDir().text();
  const std::string pdf = documents + "/registru_livrari_2024-05-31.pdf";
  // The file is removed before printing so a leftover from an earlier run cannot pass the check,
  // and removed again afterwards.
  unlink(pdf.c_str());
  printWith([&] { pdfTo("", false); });
  Dlg::print("2024-05-31", "2024-05-31", "", "", "", false);
  EXPECT_EQ(pdfPages(pdf), 1);
  unlink(pdf.c_str());
}

TEST_F(RegistruLivrari, DatabaseErrorShowsTheBox) {
  // Dropping the table makes the notes query fail. The box then starts with the same sentence, and
  // no file is written.
  database.shell("DROP TABLE avize");
  std::string title, box;
  steps({[&] { pdfTo(folder.path(), true); }, press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &box)});
  Dlg::print("2024-05-01", "2024-05-31", "", "", "", false);
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(box.rfind("Nu se poate tipări registrul de livrări.", 0), 0u) << box;
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "");
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(RegistruLivrari, OneDayOnAQueue) {
  // The private CUPS queue pdfq receives the job, and no PDF folder or viewer is involved.
  printWith([] { pickPrinter("pdfq"); });
  Dlg::print("2024-05-02", "2024-05-02", "", "", "", false);
  auto jobs = s_cups->waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << s_cups->errorLog();
  // The job title is the base name without ".pdf".
  EXPECT_EQ(jobs[0].title, "registru_livrari_2024-05-02");
  const std::string t = text(jobs[0].pdfPath);
  EXPECT_NE(t.find("02.05.2024"), std::string::npos) << t;
  EXPECT_EQ(t.find(" - "), std::string::npos) << t; // one day, one date
  // Delta SRL's note is dated the 31st, outside the one-day range.
  EXPECT_EQ(t.find("Delta SRL"), std::string::npos) << t;
  EXPECT_EQ(orvtest::run({"qpdf", "--check", jobs[0].pdfPath}).status, 0);
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(RegistruLivrari, SettingsWrittenOnImprimaAndLeftOnRenunta) {
  // Index 7 is stored for the family to check the fallback for an index outside the list.
  reg().writeIntEntry(kSection, "font", 7);
  const std::string before = settingsBytes();
  {
    Dlg dlg(nullptr);
    dlg.create();
    steps({[] { pickPrinter("PDF Printer"); }, press(FX::FXDialogBox::ID_CANCEL)});
    Dlg::Options o;
    // Cancelling returns 0 and leaves the settings file byte for byte unchanged, even though a
    // printer was picked.
    EXPECT_EQ(dlg.run(o), 0);
    EXPECT_EQ(settingsBytes(), before);
  }
  Dlg dlg(nullptr);
  dlg.create();
  int family = -1;
  steps({[&] {
           // The family is read before anything is changed, so it shows what the stored 7
           // selected.
           family = dialog()->familyCombo()->getCurrentItem();
           pdfTo("/tmp/reg", false);
           // An id of 0 makes the item current without sending the dialog a command.
           pick(dialog()->spacingCombo(), 2, 0);
           pick(dialog()->sizeCombo(), 0, 0);
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  Dlg::Options o;
  ASSERT_NE(dlg.run(o), 0);
  EXPECT_EQ(family, 0); // a stored index outside the list selects the first item
  struct Row {
    const char *key, *value;
  };
  // After accepting, every listed key is written, the family as 0 in place of the stored 7.
  const Row rows[] = {{"printer", "PDF Printer"},
                      {"pdf_dstdir", "/tmp/reg"},
                      {"pdf_view", "false"},
                      {"spatiu", "2"},
                      {"font", "0"},
                      {"dimfont", "0"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(entry(kSection, r.key), r.value);
  }
}

// The caption is the bold title, a line break and the dates as dd.mm.yyyy: one date for a single
// day, and " - " before the last date when the first is empty.
TEST(RegistruLivrariDef, CaptionAndBaseNameFromTheDates) {
  struct Row {
    // When the base is null, the row only checks that the name contains no '/'.
    const char *first, *last, *caption, *base; // base null: only checked to stay one name
  };
  const Row rows[] = {
      {"2024-05-02", "2024-05-31", "[Registru livrări]\n02.05.2024 - 31.05.2024",
       "registru_livrari_2024-05-02_2024-05-31"},
      {"2024-05-02", "2024-05-02", "[Registru livrări]\n02.05.2024", "registru_livrari_2024-05-02"},
      {"", "", "[Registru livrări]\n", "registru_livrari_"},                                   // no note
      {"", "2024-05-31", "[Registru livrări]\n - 31.05.2024", "registru_livrari__2024-05-31"}, // undated first
      {"2024-0[-{2", "2024-0[-{2", "[Registru livrări]\n2.0.2024", nullptr}, // stored text is no markup
      {"../../etc/", "../../etc/", nullptr, nullptr},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.first);
    Dlg::Register reg;
    reg.firstDate = r.first;
    reg.lastDate = r.last;
    const ORVPrnTableDef def = Dlg::tableDef(reg, 1, 0, 1);
    if(r.caption) EXPECT_EQ(def.title.toStdString(), r.caption);
    const std::string base = Dlg::baseName(reg).toStdString();
    if(r.base) EXPECT_EQ(base, r.base);
    // Every base name is checked for '/', so a date like "../../etc/" cannot place the file
    // outside the chosen folder.
    EXPECT_EQ(base.find('/'), std::string::npos) << base;
  }
  // The fixed columns in points, "Şofer" and "Client" sharing the rest.
  const ORVPrnTableDef def = Dlg::tableDef(Dlg::Register(), 2, 2, 2);
  // The two width-0 columns share whatever width the fixed columns leave, as ORVPrnTable does for
  // width 0.
  const double widths[] = {31.181, 70.866, 56.693, 68.031, 0, 0, 48.189, 48.189, 113.386};
  ASSERT_EQ(def.layout.columns.size(), 9u);
  for(size_t i = 0; i < 9; ++i)
    EXPECT_NEAR(def.layout.columns[i].width, widths[i], 0.001) << i;
  EXPECT_EQ(def.layout.font.toStdString(), "Times New Roman");
  EXPECT_EQ(def.layout.fontSize, 14);
  EXPECT_EQ(def.titleSize, 17);
  EXPECT_NEAR(def.layout.rowSpacing, 11.339, 0.001);
  // Literal cells print client names such as "Gama [SA] {x}" with their brackets and braces
  // intact.
  EXPECT_EQ(def.cellText, ORVPrnCellText::Literal);
}

} // namespace
