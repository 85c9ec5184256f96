// The e-Factura view's mass exports with the generators the program installs, under Xvfb on
// a message cache of today: the PDF export writes the invoices (not the error list) with the
// transmission date and time of their rows; a cached text that is not XML ends the ZIP export
// in the view's "Eroare" box naming its upload index, the archive keeping the messages before
// it, and the view goes on working.
#include "efactura/ORVViewEFactura.h"
#include "exports/ORVMassGenerator.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/exports/EFacturaMessages.h"
#include "widgets/ORVList.h"
#include "widgets/ORVToolbarIcons.h"

#include <fx.h>

#include <ctime>
#include <memory>
#include <string>

namespace {

// Local date as YYYY-MM-DD, the form written into data_transmitere_anaf, so every cached row
// counts as a message of today; the ten characters and the terminator fit the 16-byte buffer.
std::string today() {
  std::time_t t = std::time(nullptr);
  char z[16];
  std::strftime(z, sizeof z, "%Y-%m-%d", std::localtime(&t));
  return z;
}

class SpvMassExport : public orvtest::AppGuiTest {
protected:
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::AppDatabase> database;
  FX::FXMainWindow *mainWindow = nullptr;
  ORVViewEFactura *view = nullptr;

  // Deletes the stored sections of the view and of both generators so options left by another run
  // do not change the dialog, installs the two real generators through the global factories, and
  // writes three message texts: an invoice, an error list, and 4571, whose XML never closes its
  // cbc:ID element.
  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    initIcons();
    database = std::make_unique<orvtest::AppDatabase>();
    for(const char *section : {ORVViewEFactura::kSection, "ORVPdfMassGenerator", "ORVZipMassGenerator"})
      app()->reg().deleteSection(section);
    g_spvPdfGenerator = [] { return std::unique_ptr<ORVSpvMassGenerator>(new ORVPdfMassGenerator()); };
    g_spvZipGenerator = [] { return std::unique_ptr<ORVSpvMassGenerator>(new ORVZipMassGenerator()); };
    orvtest::writeFile(dir.file("4567.xml"), orvtest::kInvoice);
    orvtest::writeFile(dir.file("4568.xml"), orvtest::kErrorList);
    orvtest::writeFile(dir.file("4571.xml"), "<Invoice><cbc:ID>F 1</Invoice");
  }
  // Deleting the main window also deletes the view, its child; the factories are cleared so no
  // later test builds these generators.
  void TearDown() override {
    delete mainWindow;
    g_spvPdfGenerator = nullptr;
    g_spvZipGenerator = nullptr;
    database.reset();
    AppGuiTest::TearDown();
  }

  // A cached, opened message of today at `time`.
  void cache(const char *type, int index, const char *time, const char *number) {
    // Packs the file named after the index into an archive and inserts its row; the download index
    // is 3 followed by the upload index, so 4567 gives 34567, and the value 119000 appears in the
    // expected file names as 1190.00RON.
    const std::string zip = orvtest::messageArchive(dir, index, dir.file(std::to_string(index) + ".xml"));
    database->shell("INSERT INTO cache_mesaje_efactura (data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
                    "index_incarcare, index_descarcare, cif_emitent, denumire_emitent, nr_factura, data_factura, "
                    "valoare_factura, blob_mesaj) VALUES ('" +
                    today() + "', '" + time + "', '" + type + "', " + std::to_string(index) + ", 3" +
                    std::to_string(index) + ", 18547290, 'ALFA SRL', '" + number +
                    "', '2024-05-31', 119000, readfile('" + zip + "'))");
  }
  void makeView() {
    mainWindow = new FX::FXMainWindow(app(), "SPV", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1270, 980);
    view = new ORVViewEFactura(mainWindow);
    mainWindow->create();
    mainWindow->show(FX::PLACEMENT_DEFAULT);
    // Lets the event loop run after the window is shown, before a test reads the message list.
    runFor(50);
  }
  // Builds the step that fills the export options dialog with the folder and subfolder, no opening
  // of the result, and ZIP as asked, then accepts it through ID_ACCEPT_CHECKED.
  static Step answer(const std::string& folder, const char *subfolder, bool zip) {
    return [=] {
      auto *dialog = dynamic_cast<ORVBulkSetupDlg *>(app()->getModalWindow());
      // Any other modal window is a failure; it is cancelled so the export's modal loop can end
      // instead of waiting.
      if(!dialog) {
        ADD_FAILURE() << "no options dialog: " << orvtest::modalTitle(app());
        if(app()->getModalWindow()) orvtest::command(app()->getModalWindow(), FX::FXDialogBox::ID_CANCEL);
        return;
      }
      dialog->folderField->setText(folder.c_str());
      dialog->subfolderField->setText(subfolder);
      dialog->openCheck->setCheck(false);
      dialog->zipCheck->setCheck(zip);
      orvtest::command(dialog, ORVBulkSetupDlg::ID_ACCEPT_CHECKED);
    };
  }
};

} // namespace

TEST_F(SpvMassExport, PdfExportWritesTheInvoicesWithTheirTransmissionTime) {
  cache("factura trimisa", 4567, "09:05:00", "F 100");
  cache("erori factura", 4568, "09:30:00", "");
  makeView();
  ASSERT_EQ(view->messageList->count(), 2);
  steps({answer(dir.file("out"), "eFactura-PDF", false)});
  view->generatePdfs();
  const std::string pdf =
      dir.file("out/eFactura-PDF/4567 - ALFA SRL - BETA S.A. - F 100 - 2024-05-31 - 1190.00RON.pdf");
  const orvtest::CommandResult text = orvtest::run({"pdftotext", "-layout", pdf, "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  const std::string d = today();
  // The PDF must show the transmission date as day-month-year and the time without seconds: a
  // stored YYYY-MM-DD with 09:05:00 must read DD-MM-YYYY 09:05.
  const std::string shown = d.substr(8, 2) + "-" + d.substr(5, 2) + "-" + d.substr(0, 4) + " 09:05";
  EXPECT_NE(text.out.find(shown), std::string::npos) << text.out;
  // The directory holds one file, so the error list at 09:30 gets no PDF.
  EXPECT_EQ(orvtest::run({"ls", dir.file("out/eFactura-PDF")}).out,
            "4567 - ALFA SRL - BETA S.A. - F 100 - 2024-05-31 - 1190.00RON.pdf\n");
}

TEST_F(SpvMassExport, TextThatIsNotXmlEndsTheZipExportInTheViewsBox) {
  cache("factura trimisa", 4567, "09:00:00", "F 100");
  cache("erori factura", 4568, "09:30:00", "");
  cache("factura trimisa", 4571, "10:00:00", "F 1");
  makeView();
  ASSERT_EQ(view->messageList->count(), 3);
  std::string title, text;
  // The options are answered first, then the error box is closed with its title and text kept.
  steps({answer(dir.path(), "eFactura-ZIP", true), closeBox(&title, &text)});
  view->generateZips();
  EXPECT_EQ(title, "Eroare");
  // rfind at position 0 is a starts-with check on the box text.
  EXPECT_EQ(text.rfind("Nu s-au putut exporta ZIP-urile pentru selecția curentă.\n\n", 0), 0u) << text;
  EXPECT_NE(text.find("4571"), std::string::npos) << text;
  const std::string archive = dir.file("eFactura-ZIP.zip");
  EXPECT_EQ(orvtest::run({"unzip", "-tq", archive}).status, 0);
  // The archive stays valid and holds the entries for 4567 and 4568, made before 4571 failed; the
  // error list's row, with no number, gives a name of empty fields.
  EXPECT_EQ(orvtest::run({"zipinfo", "-1", archive}).out,
            "4567 - ALFA SRL - BETA S.A. - F 100 - 2024-05-31 - 1190.00RON.zip\n4568 - - - - -.zip\n");
  // The view goes on: the next export runs its dialog again.
  steps({[] { orvtest::command(app()->getModalWindow(), FX::FXDialogBox::ID_CANCEL); }});
  // A cancelled dialog ends this second export, and the list still shows all three messages.
  view->generateZips();
  EXPECT_EQ(view->messageList->count(), 3);
}
