// The receipt print dialog's settings under Xvfb with a temporary HOME: "PrnChitDlg" is
// written on "&Renunţă" too, the information fields show the receipt, a stored index
// outside a combo selects its first item and no stored logo disables the logo check.
#include "printing/ORVPrnChitantaDlg.h"
#include "tests/printing/PrnDialogSupport.h"

namespace {

using Dlg = ORVPrnChitantaDlg;
// The second unnamed namespace below uses this too; within one file it is the same namespace.
const char *const kSection = Dlg::kSection;

class PrnChitantaDlg : public orvtest::PrnDialogTest {
protected:
  // The open modal receipt dialog, found from inside step callbacks.
  static Dlg *dialog() { return modal<Dlg>(); }
  static ORVModelChitanta chitanta() {
    ORVModelChitanta c;
    c.serie = "CH";
    c.nr = 7;
    c.data = "2024-01-31";
    return c;
  }
};

TEST_F(PrnChitantaDlg, RenuntaStillWritesTheChoices) {
  // A stored logo keeps the logo box enabled, so clearing it is a real choice.
  storeLogo();
  reg().deleteSection(kSection);
  struct Row {
    FX::FXSelector button;
    int result;
  };
  const Row rows[] = {{FX::FXDialogBox::ID_CANCEL, 0}, {FX::FXDialogBox::ID_ACCEPT, 1}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.result);
    // Cleared each round, so every entry read below was written by this run.
    reg().deleteSection(kSection);
    Dlg dlg(nullptr);
    dlg.create();
    // The lambda runs while the dialog is modal and sets the choices; the press then closes it.
    steps({[] {
             Dlg *d = dialog();
             ASSERT_NE(d, nullptr);
             pickPrinter("Laser1");
             d->duplicateCheck()->setCheck(false);
             d->logoCheck()->setCheck(false);
             pick(d->familyCombo(), 2, 0);
             pick(d->sizeCombo(), 2, 0);
           },
           press(r.button)});
    Dlg::Options o;
    // run returns 0 for Cancel and 1 for Accept; the keys are written either way.
    EXPECT_EQ(dlg.run(o, chitanta()), r.result);
    struct Key {
      const char *key, *value;
    };
    // "-" for pdf_view: with Laser1 chosen, the key is not written.
    const Key keys[] = {{"printer", "Laser1"},   {"pdf_view", "-"}, {"duplicate", "false"},
                        {"print_logo", "false"}, {"font", "2"},     {"dimfont", "2"}};
    for(const Key& k : keys) {
      SCOPED_TRACE(k.key);
      EXPECT_EQ(entry(kSection, k.key), k.value);
    }
    // A PDF folder is stored even though no PDF printer was picked.
    EXPECT_FALSE(entry(kSection, "pdf_dstdir").empty());
  }
}

TEST_F(PrnChitantaDlg, ShowsTheReceiptAndFallsBackToTheFirstItems) {
  // Both indexes are outside their combos, so each falls back to item 0.
  reg().writeIntEntry(kSection, "font", 5);
  reg().writeIntEntry(kSection, "dimfont", -2);
  // Set with no stored logo: the box comes up disabled and o.logo false.
  reg().writeBoolEntry(kSection, "print_logo", true);
  Dlg dlg(nullptr);
  dlg.create();
  int family = -1, size = -1;
  bool logoEnabled = true, duplicateEnabled = false;
  std::string info, title;
  steps({[&] {
           Dlg *d = dialog();
           ASSERT_NE(d, nullptr);
           family = d->familyCombo()->getCurrentItem();
           size = d->sizeCombo()->getCurrentItem();
           logoEnabled = d->logoCheck()->isEnabled();
           duplicateEnabled = d->duplicateCheck()->isEnabled();
           info = orvtest::visibleTexts(d);
           title = orvtest::modalTitle(app());
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  Dlg::Options o;
  ASSERT_NE(dlg.run(o, chitanta()), 0);
  EXPECT_EQ(title, "Tipareste chitanta");
  EXPECT_EQ(family, 0);
  EXPECT_EQ(size, 0);
  EXPECT_FALSE(logoEnabled);
  EXPECT_FALSE(o.logo);
  EXPECT_TRUE(duplicateEnabled); // always, also with "PDF Printer"
  // The receipt's date is shown day first, 31-01-2024.
  EXPECT_NE(info.find("Serie\nCH\n  Număr\n7\n  Data\n31-01-2024\n"), std::string::npos) << info;
}

} // namespace

namespace {

class PrnChitanta : public orvtest::PrnDialogTest {
protected:
  static ORVModelChitanta chitanta() {
    ORVModelChitanta c = orvtest::sampleChitanta();
    c.nr = 7;
    c.data = "2024-01-31";
    return c;
  }
};

// With one receipt or with its duplicate, the PDF has one page.
TEST_F(PrnChitanta, TwoReceiptsShareOneSheet) {
  struct Row {
    const char *name;
    bool duplicate;
  };
  const Row rows[] = {{"one", false}, {"two", true}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.name);
    orvtest::TempDir out;
    printWith([&] {
      pdfTo(out.path(), false);
      modal<Dlg>()->duplicateCheck()->setCheck(r.duplicate);
    });
    Dlg::print(chitanta());
    // The name holds the date, the series and the number padded to six digits.
    const std::string pdf = out.file("ch_2024-01-31_CH_000007.pdf");
    EXPECT_EQ(pdfPages(pdf), 1);
    keepPages(pdf, std::string("chitanta-") + r.name);
  }
}

TEST_F(PrnChitanta, JobOnTheQueueCompletes) {
  // A stored true choice must survive printing to a queue, and no viewer opens.
  reg().writeBoolEntry(kSection, "pdf_view", true);
  printWith([] { pickPrinter("pdfq"); });
  Dlg::print(chitanta());
  auto jobs = s_cups->waitForJobs(1);
  ASSERT_EQ(jobs.size(), 1u) << s_cups->errorLog();
  EXPECT_EQ(jobs[0].title, "ch_2024-01-31_CH_000007");
  EXPECT_EQ(pdfPages(jobs[0].pdfPath), 1);
  EXPECT_EQ(s_cups->jobState(jobs[0].id), "completed");
  EXPECT_EQ(entry(kSection, "pdf_view"), "true");
  runFor(200);
  EXPECT_EQ(openerCalls(), "");
}

} // namespace
