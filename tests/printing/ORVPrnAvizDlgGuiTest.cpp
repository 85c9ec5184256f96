// The delivery-note print dialog's settings under Xvfb with a temporary HOME: "&Renunţă"
// leaves "PrnAvizDlg" byte for byte, "&Imprimă" writes it, the size combo offers two
// sizes, and the copy into an invoice model carries the note without VAT.
#include "printing/ORVPrnAvizDlg.h"
#include "tests/printing/PrnDialogSupport.h"

namespace {

using Dlg = ORVPrnAvizDlg;
// The section name the dialog writes its settings under.
const char *const kSection = Dlg::kSection;

class PrnAvizDlg : public orvtest::PrnDialogTest {
protected:
  // Finds the dialog that is modal right now, so it is usable only inside steps executed during
  // run().
  static Dlg *dialog() { return modal<Dlg>(); }
};

TEST_F(PrnAvizDlg, RenuntaLeavesTheFileAndImprimaWritesTheSection) {
  // The section is seeded so it exists in the settings file. before is the file's byte image,
  // compared again after cancelling.
  reg().writeStringEntry(kSection, "printer", "Laser1");
  reg().writeIntEntry(kSection, "dimfont", 1);
  const std::string before = settingsBytes();
  ASSERT_NE(before.find("PrnAvizDlg"), std::string::npos);
  Dlg cancelled(nullptr);
  cancelled.create();
  int sizes = 0, current = -1;
  bool duplicateOnLaser = false;
  // steps queues actions for run()'s modal loop. The first reads the dialog's initial state, then
  // switches printer and size; the second presses cancel.
  steps({[&] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           current = d->printerList()->getCurrentItem();
           duplicateOnLaser = d->duplicateCheck()->isEnabled();
           sizes = d->sizeCombo()->getNumItems();
           pickPrinter("PDF Printer");
           pick(d->sizeCombo(), 0, Dlg::ID_NOTHING);
         },
         press(FX::FXDialogBox::ID_CANCEL)});
  Dlg::Options o;
  // Cancelling returns 0, and the file must be byte-identical despite the changes made in the
  // dialog. The dialog is expected to open on item 1 with "Laser1" stored, duplicate enabled, and
  // two font sizes offered.
  EXPECT_EQ(cancelled.run(o, aviz()), 0);
  EXPECT_EQ(settingsBytes(), before);
  EXPECT_EQ(current, 1);
  EXPECT_TRUE(duplicateOnLaser);
  EXPECT_EQ(sizes, 2);

  Dlg accepted(nullptr);
  accepted.create();
  steps({[] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           pickPrinter("PDF Printer");
           pick(d->formatCombo(), 1, Dlg::ID_UPDATE);
           pick(d->sizeCombo(), 0, Dlg::ID_NOTHING);
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  // Accepting stores every key below: format item 1 as fpagina "1" and size item 0 as dimfont "0".
  ASSERT_NE(accepted.run(o, aviz()), 0);
  struct Key {
    const char *key, *value;
  };
  const Key keys[] = {
      {"printer", "PDF Printer"}, {"pdf_view", "true"}, {"fpagina", "1"}, {"dimfont", "0"}, {"duplicate", "true"}};
  for(const Key& k : keys) {
    SCOPED_TRACE(k.key);
    EXPECT_EQ(entry(kSection, k.key), k.value);
  }
  EXPECT_TRUE(o.duplicate);
}

TEST_F(PrnAvizDlg, NoteBecomesAnInvoiceModelWithoutVat) {
  ORVModelAviz a = aviz();
  a.deleg_nume = "Ionescu Dan";
  a.benef_tip = "B2B";
  a.obs = "Marfă fragilă";
  // f starts with a nonzero VAT amount and second rate, so the checks show that toFactura resets
  // them to 0.
  ORVModelFactura f;
  f.tva = 5;
  f.cota_tva_2 = 9;
  Dlg::toFactura(a, f);
  EXPECT_EQ(std::string(f.serie.text()), "AV");
  EXPECT_EQ(f.nr, 3);
  EXPECT_EQ(std::string(f.deleg_nume.text()), "Ionescu Dan");
  EXPECT_EQ(std::string(f.obs.text()), "Marfă fragilă");
  EXPECT_EQ(std::string(f.benef_tip.text()), ""); // no code prefix on the lines
  EXPECT_EQ(f.tot, 200);
  EXPECT_EQ(f.tva, 0);
  EXPECT_EQ(f.cota_tva_2, 0);
}

} // namespace

namespace {

// Both unnamed namespace blocks in this file are one namespace, so Dlg and kSection are in scope
// here.
class PrnAviz : public orvtest::PrnDialogTest {};

TEST_F(PrnAviz, SheetsToPdfPrinterFollowThePlacement) {
  struct Row {
    const char *name;
    int format;
    bool duplicate;
    int pages;
  };
  // The a4 row stays one page even with duplicate checked. The a5 row puts both copies on one
  // sheet.
  const Row rows[] = {
      {"a4", 0, true, 1},           // duplicate disabled with "PDF Printer" and "A4"
      {"a5-duplicate", 1, true, 1}, // both copies on one sheet
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    orvtest::TempDir out;
    printWith([&] {
      pdfTo(out.path(), false);
      auto *d = modal<Dlg>();
      pick(d->formatCombo(), r.format, Dlg::ID_UPDATE);
      pick(d->spacingCombo(), 0, Dlg::ID_NOTHING);
      d->duplicateCheck()->setCheck(r.duplicate);
    });
    Dlg::print(aviz());
    // The file name carries the sample note's date, its series and its number padded to six
    // digits.
    const std::string pdf = out.file("av_2024-04-02_AV_000003.pdf");
    EXPECT_EQ(pdfPages(pdf), r.pages);
    auto text = orvtest::run({"pdftotext", pdf, "-"});
    EXPECT_NE(text.out.find("AVIZ DE ÎNSOŢIRE"), std::string::npos) << text.out;
    // No "TVA" anywhere on the page: the delivery note prints no VAT column and no regime note.
    EXPECT_EQ(text.out.find("TVA"), std::string::npos) << text.out; // no VAT column or regime
    keepPages(pdf, std::string("aviz-") + r.name);
  }
}

TEST_F(PrnAviz, JobOnTheQueueCompletesWithBothCopies) {
  // With pdf_view stored false, A4 and duplicate on the queue "pdfq" yield one completed two-page
  // job. The job is titled like the PDF name without extension, and the setting must still read
  // false afterwards.
  reg().writeBoolEntry(kSection, "pdf_view", false);
  printWith([] {
    pickPrinter("pdfq");
    pick(modal<Dlg>()->formatCombo(), 0, Dlg::ID_UPDATE);
    modal<Dlg>()->duplicateCheck()->setCheck(true);
  });
  Dlg::print(aviz());
  auto jobs = s_cups->waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << s_cups->errorLog();
  EXPECT_EQ(jobs[0].title, "av_2024-04-02_AV_000003");
  EXPECT_EQ(pdfPages(jobs[0].pdfPath), 2);
  EXPECT_EQ(s_cups->jobState(jobs[0].id), "completed");
  EXPECT_EQ(entry(kSection, "pdf_view"), "false");
}

} // namespace
