// The print setup dialog under Xvfb with a private CUPS scheduler holding the queues
// "Laser1" and "pdfq": the printer list, the preselection of a stored printer ignoring
// case, the viewer check remembered while a printer is chosen, the trimmed folder, the
// ten visible rows, and a screenshot of the dialog.
#include "printing/ORVPrnSetup.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/support/CupsServer.h"
#include "widgets/ORVTextField.h"

#include <string>
#include <vector>

namespace {

// All tests in the suite share one private CUPS scheduler. Queues that one test adds stay on it
// for the tests run after it.
class PrnSetup : public orvtest::AppGuiTest {
protected:
  static void SetUpTestSuite() {
    s_cups = new orvtest::CupsServer();
    s_cups->addQueue("Laser1");
    s_cups->addQueue("pdfq");
  }
  static void TearDownTestSuite() {
    delete s_cups;
    s_cups = nullptr;
  }
  // dynamic_cast gives null when the modal window is not a setup dialog.
  static ORVPrnSetup *dialog() { return dynamic_cast<ORVPrnSetup *>(app()->getModalWindow()); }
  static std::vector<std::string> items(FX::FXComboBox *combo) {
    std::vector<std::string> all;
    for(int i = 0; i < combo->getNumItems(); i++)
      all.push_back(combo->getItemText(i).text());
    return all;
  }
  /// Chooses list item `index` as a user would: the list tells the dialog.
  static void choose(int index) {
    ORVPrnSetup *d = dialog();
    ASSERT_NE(d, nullptr);
    d->printerList()->setCurrentItem(index);
    // setCurrentItem alone sends no message, so the command is sent by hand for the dialog to
    // react.
    orvtest::command(d, ORVPrnSetup::ID_PRINTER);
  }
  // A step that sends a button id to the modal setup dialog, failing if none is open.
  static Step press(FX::FXSelector id) {
    return [id] {
      ASSERT_NE(dialog(), nullptr);
      orvtest::command(dialog(), id);
    };
  }
  static orvtest::CupsServer *s_cups;
};

orvtest::CupsServer *PrnSetup::s_cups = nullptr;

TEST_F(PrnSetup, ListsPdfPrinterFirstThenTheQueuesAndShowsInAScreenshot) {
  ASSERT_TRUE(s_cups->running());
  ORVPrnSetup setup(nullptr, nullptr);
  setup.create();
  std::vector<std::string> listed;
  std::string title;
  orvtest::TempDir shots;
  const std::string shot = shots.file("setup.png");
  orvtest::CommandResult grabbed;
  steps({[&] {
           listed = items(dialog()->printerList());
           title = orvtest::modalTitle(app());
           // ImageMagick import grabs the whole screen while the dialog is open. identify later
           // checks that the image can be read.
           grabbed = orvtest::run({"import", "-window", "root", shot});
         },
         press(FX::FXDialogBox::ID_CANCEL)},
        300);
  ORVString printer, folder("/tmp");
  bool open = true;
  // Even on cancel, the empty printer comes back as "PDF Printer".
  EXPECT_EQ(setup.choosePrinter(printer, folder, open), 0);
  EXPECT_EQ(listed, (std::vector<std::string>{"PDF Printer", "Laser1", "pdfq"}));
  EXPECT_EQ(title, "Imprimare");
  // With fewer than ten entries the list shows exactly as many rows as it has items.
  EXPECT_EQ(setup.printerList()->getNumVisible(), 3);
  EXPECT_EQ(std::string(printer.text()), "PDF Printer");
  ASSERT_EQ(grabbed.status, 0) << grabbed.err;
  auto size = orvtest::run({"identify", "-format", "%w %h", shot});
  EXPECT_EQ(size.status, 0) << size.err;
  // The screenshot is copied out only when ORV_KEEP_SHOTS names a target.
  if(const char *zKeep = getenv("ORV_KEEP_SHOTS")) orvtest::run({"cp", shot, zKeep});
}

TEST_F(PrnSetup, StoredPrinterIgnoringCaseDisablesTheViewerUntilPdfPrinterIsBack) {
  ORVPrnSetup setup(nullptr, "Proba");
  setup.create();
  struct Seen {
    int current = -1;
    bool checked = false, checkEnabled = false, folderEnabled = false, browseEnabled = false;
  };
  Seen onLaser, onPdf;
  auto look = [](Seen& seen) {
    ORVPrnSetup *d = dialog();
    ASSERT_NE(d, nullptr);
    seen.current = d->printerList()->getCurrentItem();
    seen.checked = d->openPdfCheck()->getCheck() == TRUE;
    seen.checkEnabled = d->openPdfCheck()->isEnabled();
    seen.folderEnabled = d->folderField()->isEnabled();
    seen.browseEnabled = d->browseButton()->isEnabled();
  };
  // The steps look at the preselected state, switch to "PDF Printer", look again, return to Laser1
  // and accept.
  steps({[&] { look(onLaser); }, [&] { choose(0); }, [&] { look(onPdf); }, [&] { choose(1); },
         press(FX::FXDialogBox::ID_ACCEPT)});
  // Upper case shows that the stored name matches ignoring case. The result takes the list's own
  // spelling.
  ORVString printer("LASER1"), folder("/tmp/out");
  bool open = true;
  EXPECT_NE(setup.choosePrinter(printer, folder, open), 0);
  EXPECT_EQ(onLaser.current, 1);
  EXPECT_FALSE(onLaser.checked);
  EXPECT_FALSE(onLaser.checkEnabled);
  EXPECT_FALSE(onLaser.folderEnabled);
  EXPECT_FALSE(onLaser.browseEnabled);
  // The stored tick comes back with "PDF Printer".
  EXPECT_EQ(onPdf.current, 0);
  EXPECT_TRUE(onPdf.checked);
  EXPECT_TRUE(onPdf.checkEnabled);
  EXPECT_TRUE(onPdf.folderEnabled);
  EXPECT_TRUE(onPdf.browseEnabled);
  EXPECT_EQ(std::string(printer.text()), "Laser1");
  EXPECT_EQ(std::string(folder.text()), "/tmp/out");
  // A printer other than "PDF Printer" returns open false, though the caller passed true.
  EXPECT_FALSE(open);
}

TEST_F(PrnSetup, UntickedViewerSurvivesATripToAPrinterAndTheFolderComesBackTrimmed) {
  ORVPrnSetup setup(nullptr, nullptr);
  setup.create();
  bool afterTrip = true;
  steps({[&] {
           dialog()->openPdfCheck()->setCheck(false);
           // The folder is typed with spaces around it. The result shows it trimmed.
           dialog()->folderField()->setText("  /x  ");
         },
         [&] { choose(2); }, [&] { choose(0); }, [&] { afterTrip = dialog()->openPdfCheck()->getCheck() == TRUE; },
         press(FX::FXDialogBox::ID_ACCEPT)});
  // The folder passed in is empty, so the "/x" that comes back can only be the edited field.
  ORVString printer("no such queue"), folder;
  bool open = true;
  EXPECT_NE(setup.choosePrinter(printer, folder, open), 0);
  EXPECT_FALSE(afterTrip);
  EXPECT_EQ(std::string(printer.text()), "PDF Printer");
  EXPECT_EQ(std::string(folder.text()), "/x");
  EXPECT_FALSE(open);
}

TEST_F(PrnSetup, PastTenQueuesTheListShowsTenRows) {
  // Eleven extra queues plus Laser1, pdfq and "PDF Printer" make 14 items. The list stays capped
  // at ten visible rows.
  for(int i = 1; i <= 11; i++)
    ASSERT_TRUE(s_cups->addQueue("extra" + std::to_string(i)));
  ORVPrnSetup setup(nullptr, nullptr);
  setup.create();
  int count = 0, visible = 0;
  steps({[&] {
           count = dialog()->printerList()->getNumItems();
           visible = dialog()->printerList()->getNumVisible();
         },
         press(FX::FXDialogBox::ID_CANCEL)});
  ORVString printer, folder;
  bool open = false;
  EXPECT_EQ(setup.choosePrinter(printer, folder, open), 0);
  EXPECT_EQ(count, 14);
  EXPECT_EQ(visible, 10);
}

} // namespace
