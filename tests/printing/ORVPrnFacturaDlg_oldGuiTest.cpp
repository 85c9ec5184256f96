// The invoice print dialog's settings under Xvfb with a temporary HOME: what "&Imprimă"
// writes to "PrnFactDlg", a settings file left byte for byte by "&Renunţă", the duplicate
// check with "PDF Printer" and "A4", the logo check without a stored logo, the receipt
// check of an invoice without receipt, and stored indexes outside the combos.
#include "printing/ORVPrnFacturaDlg_old.h"
#include "tests/printing/PrnDialogSupport.h"

namespace {

using Dlg = ORVPrnFacturaDlg_old;
const char *const kSection = Dlg::kSection;

class PrnFacturaDlg : public orvtest::PrnDialogTest {
protected:
  static Dlg *dialog() { return modal<Dlg>(); }
};

// storeLogo enables the logo check, g_trackPlati = 1 makes the term check exist, and savedChitanta
// gives the invoice a receipt. Deleting the section means every key read back was written by this
// run.
TEST_F(PrnFacturaDlg, ImprimaWritesEveryKeyOfTheSection) {
  storeLogo();
  g_trackPlati = 1;
  ORVModelFactura f = factura();
  savedChitanta(f);
  reg().deleteSection(kSection);
  Dlg dlg(nullptr);
  dlg.create();
  bool logoEnabled = false;
  // The steps run in order inside the dialog's modal loop: first the widgets are set, then the
  // dialog is accepted.
  steps({[&] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           logoEnabled = d->logoCheck()->isEnabled();
           pick(d->formatCombo(), 1, Dlg::ID_UPDATE);
           pick(d->spacingCombo(), 2, Dlg::ID_NOTHING);
           pick(d->familyCombo(), 1, Dlg::ID_NOTHING);
           pick(d->sizeCombo(), 0, Dlg::ID_NOTHING);
           d->logoCheck()->setCheck(false);
           d->termCheck()->setCheck(false);
           d->receiptCheck()->setCheck(false);
           d->openPdfCheck()->setCheck(false);
           // The surrounding spaces are expected to be trimmed in the stored "pdf_dstdir".
           d->folderField()->setText(" /tmp/facturi ");
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  Dlg::Options o;
  // run returns nonzero when the dialog is accepted, and 0 when it is cancelled, as the next test
  // expects.
  ASSERT_NE(dlg.run(o, f), 0);
  struct Row {
    const char *key, *value;
  };
  // No printer is picked in the steps, so "PDF Printer" is the value the dialog starts with here.
  const Row rows[] = {{"printer", "PDF Printer"},
                      {"pdf_dstdir", "/tmp/facturi"},
                      {"pdf_view", "false"},
                      {"duplicate", "true"},
                      {"print_logo", "false"},
                      {"print_termen", "false"},
                      {"fpagina", "1"},
                      {"spatiu", "2"},
                      {"font", "1"},
                      {"dimfont", "0"},
                      {"chitanta", "false"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.key);
    EXPECT_EQ(entry(kSection, r.key), r.value);
  }
  EXPECT_TRUE(logoEnabled); // a logo is stored
  EXPECT_TRUE(o.choice.isPdf());
  EXPECT_TRUE(o.duplicate); // "A5" enables it even with "PDF Printer"
  EXPECT_FALSE(o.logo);
  EXPECT_FALSE(o.receipt);
  EXPECT_EQ(o.pageFormat, 1);
  EXPECT_EQ(o.spacing, 2);
  EXPECT_EQ(o.family, 1);
  EXPECT_EQ(o.size, 0);
}

TEST_F(PrnFacturaDlg, RenuntaLeavesTheSettingsFileByteForByte) {
  reg().writeStringEntry(kSection, "printer", "pdfq");
  reg().writeStringEntry(kSection, "pdf_dstdir", "/srv/pdf");
  reg().writeBoolEntry(kSection, "pdf_view", true);
  reg().writeIntEntry(kSection, "fpagina", 1);
  // Finding the section name proves the settings reached the file, so the comparison below is not
  // between two empty files.
  const std::string before = orvtest::PrnDialogTest::settingsBytes();
  ASSERT_NE(before.find("PrnFactDlg"), std::string::npos);
  Dlg dlg(nullptr);
  dlg.create();
  steps({[] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           pickPrinter("PDF Printer");
           pick(d->formatCombo(), 0, Dlg::ID_UPDATE);
           d->folderField()->setText("/elsewhere");
         },
         press(FX::FXDialogBox::ID_CANCEL)});
  Dlg::Options o;
  EXPECT_EQ(dlg.run(o, factura()), 0);
  EXPECT_EQ(orvtest::PrnDialogTest::settingsBytes(), before);
}

TEST_F(PrnFacturaDlg, DuplicateFollowsPrinterAndPageFormat) {
  struct Row {
    const char *printer;
    int format;
    bool enabled;
    const char *text;
  };
  // The duplicate check is disabled only for "PDF Printer" with format 0. Format 1 adds "(pe
  // aceeaşi pagină)" to its label.
  const Row rows[] = {
      {"PDF Printer", 0, false, "Tipăreşte în două exemplare"}, // a second page of the same file
      {"PDF Printer", 1, true, "Tipăreşte în două exemplare (pe aceeaşi pagină)"},
      {"Laser1", 0, true, "Tipăreşte în două exemplare"},
      {"Laser1", 1, true, "Tipăreşte în două exemplare (pe aceeaşi pagină)"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.printer) + " " + std::to_string(r.format));
    // The stored "true" must survive even when the check is disabled, as the last expectation of
    // each row shows.
    reg().writeBoolEntry(kSection, "duplicate", true);
    Dlg dlg(nullptr);
    dlg.create();
    // enabled starts as the opposite of the expected value, so a step that never ran fails the
    // comparison.
    bool enabled = !r.enabled;
    std::string text;
    steps({[&] {
             pickPrinter(r.printer);
             pick(dialog()->formatCombo(), r.format, Dlg::ID_UPDATE);
             enabled = dialog()->duplicateCheck()->isEnabled();
             text = dialog()->duplicateCheck()->getText().text();
           },
           press(FX::FXDialogBox::ID_ACCEPT)});
    Dlg::Options o;
    ASSERT_NE(dlg.run(o, factura()), 0);
    EXPECT_EQ(enabled, r.enabled);
    EXPECT_EQ(text, r.text);
    EXPECT_EQ(o.duplicate, r.enabled); // a disabled check is reported as false
    EXPECT_EQ(entry(kSection, "duplicate"), "true");
  }
}

TEST_F(PrnFacturaDlg, ChecksWithoutLogoReceiptOrTrackingAndIndexesOutOfRange) {
  // Each stored index is outside its combo and is expected to fall back to 0. The stored logo and
  // receipt ticks are true, but there is no stored logo and the invoice has no receipt.
  reg().writeBoolEntry(kSection, "print_logo", true);
  reg().writeBoolEntry(kSection, "chitanta", true);
  reg().writeIntEntry(kSection, "fpagina", 7);
  reg().writeIntEntry(kSection, "spatiu", -1);
  reg().writeIntEntry(kSection, "font", 3);
  reg().writeIntEntry(kSection, "dimfont", 99);
  Dlg dlg(nullptr);
  dlg.create();
  bool logoEnabled = true, receiptEnabled = true, receiptChecked = true;
  int format = -1, spacing = -1, family = -1, size = -1;
  std::string info;
  steps({[&] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           logoEnabled = d->logoCheck()->isEnabled();
           receiptEnabled = d->receiptCheck()->isEnabled();
           receiptChecked = d->receiptCheck()->getCheck() == TRUE;
           format = d->formatCombo()->getCurrentItem();
           spacing = d->spacingCombo()->getCurrentItem();
           family = d->familyCombo()->getCurrentItem();
           size = d->sizeCombo()->getCurrentItem();
           info = orvtest::visibleTexts(d);
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  Dlg::Options o;
  ASSERT_NE(dlg.run(o, factura()), 0);
  EXPECT_EQ(dlg.termCheck(), nullptr); // no payment tracking, no term option
  EXPECT_FALSE(logoEnabled);
  EXPECT_FALSE(o.logo);
  EXPECT_FALSE(receiptEnabled);
  EXPECT_FALSE(receiptChecked);
  EXPECT_FALSE(o.receipt);
  EXPECT_EQ(entry(kSection, "chitanta"), "true"); // an invoice without receipt leaves it
  EXPECT_EQ(entry(kSection, "print_termen"), "-");
  EXPECT_EQ(format, 0);
  EXPECT_EQ(spacing, 0);
  EXPECT_EQ(family, 0);
  EXPECT_EQ(size, 0);
  // Series, number and date of the invoice in the information fields.
  EXPECT_NE(info.find("A\n"), std::string::npos);
  EXPECT_NE(info.find("12\n"), std::string::npos);
  EXPECT_NE(info.find("05-03-2024\n"), std::string::npos);
}

TEST_F(PrnFacturaDlg, PrintingToAQueueLeavesTheStoredViewerChoice) {
  reg().writeBoolEntry(kSection, "pdf_view", true);
  Dlg dlg(nullptr);
  dlg.create();
  // Choosing the "pdfq" queue gives openPdf false in the options but keeps the stored "pdf_view"
  // at true.
  steps({[] { pickPrinter("pdfq"); }, press(FX::FXDialogBox::ID_ACCEPT)});
  Dlg::Options o;
  ASSERT_NE(dlg.run(o, factura()), 0);
  EXPECT_EQ(entry(kSection, "printer"), "pdfq");
  EXPECT_EQ(entry(kSection, "pdf_view"), "true");
  EXPECT_FALSE(o.choice.openPdf);
}

} // namespace

namespace {

class PrnFactura : public orvtest::PrnDialogTest {
protected:
  // A fresh temporary folder for each test, which is used as a PDF target.
  orvtest::TempDir folder;
  static Dlg *dialog() { return modal<Dlg>(); }
  /// Chooses the page format, the duplicate and the receipt in the running dialog.
  static void layout(int format, bool duplicate, bool receipt, int size = 1) {
    Dlg *d = dialog();
    ASSERT_NE(d, nullptr);
    pick(d->formatCombo(), format, Dlg::ID_UPDATE);
    pick(d->sizeCombo(), size, Dlg::ID_NOTHING);
    pick(d->spacingCombo(), size, Dlg::ID_NOTHING);
    d->duplicateCheck()->setCheck(duplicate);
    d->receiptCheck()->setCheck(receipt);
  }
};

TEST_F(PrnFactura, SheetsToPdfPrinterFollowThePlacement) {
  storeLogo();
  ORVModelFactura f = factura();
  savedChitanta(f);
  struct Row {
    const char *name;
    int format;
    bool duplicate, receipt;
    int size, pages;
  };
  // With "PDF Printer" and A4, the duplicate is disabled, so that row still gives one page. Files
  // are named fa_<date>_<series>_<number padded to six digits>.pdf.
  const Row rows[] = {
      {"a4", 0, true, false, 1, 1},                  // duplicate disabled with "PDF Printer" and "A4"
      {"a4-receipt", 0, false, true, 1, 1},          // the receipt at the bottom of the sheet
      {"a5-receipt-duplicate", 1, true, true, 0, 1}, // two copies with their receipts on one sheet
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    orvtest::TempDir out;
    printWith([&] {
      // The second argument false means no viewer is opened, so openerCalls stays empty.
      pdfTo(out.path(), false);
      layout(r.format, r.duplicate, r.receipt, r.size);
    });
    Dlg::print(f);
    const std::string pdf = out.file("fa_2024-03-05_A_000012.pdf");
    EXPECT_EQ(pdfPages(pdf), r.pages);
    keepPages(pdf, std::string("factura-") + r.name);
  }
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(PrnFactura, PdfGoesIntoTheFolderAndOpensWithItsPathAsOneArgument) {
  struct Row {
    const char *serie, *file;
  };
  // The "/" in a series turns into a space in the file name, and the listing shows the file
  // directly in the folder.
  const Row rows[] = {
      {"A", "fa_2024-03-05_A_000012.pdf"}, {"A/B", "fa_2024-03-05_A B_000012.pdf"}, // the series makes no subfolder
  };
  std::string expected;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.serie);
    orvtest::TempDir out;
    printWith([&] { pdfTo(out.path() + "/", true); });
    Dlg::print(factura(r.serie));
    const std::string pdf = out.file(r.file);
    EXPECT_EQ(pdfPages(pdf), 1);
    auto listing = orvtest::run({"ls", "-A", out.path()});
    EXPECT_EQ(listing.out, std::string(r.file) + "\n");
    // Each opening adds the path plus "\n--\n" to the opener log, so the path with a space arrives
    // as a single argument.
    expected += pdf + "\n--\n";
    EXPECT_TRUE(runUntil([&] { return openerCalls() == expected; }, 5000)) << openerCalls();
  }
}

TEST_F(PrnFactura, FolderThatDoesNotExistShowsTheErrorAndOpensNothing) {
  const std::string missing = folder.path() + "/nu-exista";
  std::string title, text;
  // closeBox records the title and text of the error box and closes it.
  steps({[&] { pdfTo(missing, true); }, press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &text)});
  Dlg::print(factura());
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Eroare tipărire factură:", 0), 0u) << text;
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "");
  // Waiting 300 lets a late opener call show up before the check that none happened.
  runFor(300);
  EXPECT_EQ(openerCalls(), "");
}

TEST_F(PrnFactura, JobOnTheQueueCompletesWithBothCopies) {
  reg().writeBoolEntry(kSection, "pdf_view", false);
  ORVModelFactura f = factura();
  printWith([] {
    pickPrinter("pdfq");
    layout(0, true, false);
  });
  Dlg::print(f);
  // The A4 duplicate on a queue is a two-page job titled by the file name without ".pdf".
  auto jobs = s_cups->waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << s_cups->errorLog();
  EXPECT_EQ(jobs[0].queue, "pdfq");
  EXPECT_EQ(jobs[0].title, "fa_2024-03-05_A_000012");
  EXPECT_EQ(pdfPages(jobs[0].pdfPath), 2); // "A4" duplicate: a second sheet
  EXPECT_EQ(s_cups->jobState(jobs[0].id), "completed");
  EXPECT_EQ(entry(kSection, "pdf_view"), "false");
  EXPECT_EQ(openerCalls(), "");
}

} // namespace

namespace {

TEST_F(PrnFactura, PageFormatChangeKeepsTheViewerTickTheUserSet) {
  reg().writeBoolEntry(kSection, "pdf_view", true);
  Dlg dlg(nullptr);
  dlg.create();
  bool afterFormat = true;
  steps({[&] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           d->openPdfCheck()->setCheck(false);
           // Switching the format forward and back must keep the viewer tick the user cleared.
           pick(d->formatCombo(), 1, Dlg::ID_UPDATE);
           pick(d->formatCombo(), 0, Dlg::ID_UPDATE);
           afterFormat = d->openPdfCheck()->getCheck() == TRUE;
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  Dlg::Options o;
  ASSERT_NE(dlg.run(o, factura()), 0);
  EXPECT_FALSE(afterFormat);
  EXPECT_FALSE(o.choice.openPdf);
  EXPECT_EQ(entry(kSection, "pdf_view"), "false");
}

TEST_F(PrnFactura, ReceiptThatCannotBeLoadedStopsThePrint) {
  ORVModelFactura f = factura();
  // A receipt id with no receipt makes loading fail, so no file is written and nothing is opened.
  f.id_chitanta = 999; // no such receipt
  std::string title, text;
  steps({[&] {
           pdfTo(folder.path(), true);
           dialog()->receiptCheck()->setCheck(true);
         },
         press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &text)});
  Dlg::print(f);
  EXPECT_EQ(title, "Eroare tiparire factura");
  EXPECT_EQ(text.rfind("Nu se pot încărca detaliile pentru chitanţă:\n", 0), 0u) << text;
  EXPECT_EQ(orvtest::run({"ls", "-A", folder.path()}).out, "");
  EXPECT_EQ(openerCalls(), "");
}

} // namespace
