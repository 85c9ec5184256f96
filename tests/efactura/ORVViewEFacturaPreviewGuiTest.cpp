// Opening and printing in the e-Factura message view under Xvfb, against the e-Factura
// stand-in over HTTPS and a private CUPS scheduler: the print dialog stores its choices also
// when cancelled and shows a stored queue that is gone as text; an invoice prints as two jobs
// titled after its number, each a PDF pdfinfo reads, and a removed queue is reported; an
// error list is downloaded once per run; bodies that are no archive, a missing entry and an
// invoice that is not XML each end as a text in the preview.
#include "core/ORVNetConfig.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSettings.h"
#include "efactura/ORVDialogPrintEfactura.h"
#include "efactura/ORVViewEFactura.h"
#include "einvoice/ORVUblReader.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/support/CupsServer.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVImageView.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextView.h"
#include "widgets/ORVToolbarIcons.h"

#include <fx.h>

#include <X11/Xlib.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

const char kToken[] = "eyJhbGciOiJIUzI1NiJ9.eyJleHAiOjQxMDI0NDQ4MDB9.SPV-PREV-TOKEN-3a90";

class ViewEFacturaPreview : public orvtest::AppGuiTest {
public:
  static orvtest::CupsServer *s_cups;
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::AppDatabase> database;
  std::unique_ptr<orvtest::StandIn> server;
  FX::FXMainWindow *mainWindow = nullptr;
  ORVViewEFactura *view = nullptr;

  static void SetUpTestSuite() {
    s_cups = new orvtest::CupsServer();
    s_cups->addQueue("Laser1");
    s_cups->addQueue("Gone");
  }
  static void TearDownTestSuite() {
    delete s_cups;
    s_cups = nullptr;
  }

  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    initIcons();
    auto made = orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
    ORVNetConfig::httpTimeoutMs = 5000;
    database = std::make_unique<orvtest::AppDatabase>();
    database->shell("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'cui', 'RO 18547290')");
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(ORVString((std::string(kToken) + "#refresh").c_str()).scramble().toBase64()));
    database->db().execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'access_token', ?)", binds);
    writeControl("{}");
    server = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{orvtest::sourceDir() + "/tests/standins/efactura_server.py", "--cert",
                                 dir.file("server.pem"), "--key", dir.file("server.key"), "--token", kToken,
                                 "--control", dir.file("control.json"), "--body-dir", dir.path(), "--lifetime", "120"});
    ASSERT_GT(server->port(), 0);
    ORVSettings::write("Servicii", "efactura_api", ("https://127.0.0.1:" + std::to_string(server->port())).c_str());
    for(const char *section :
        {ORVViewEFactura::kSection, ORVViewEFactura::kPreviewSection, ORVDialogPrintEfactura::kSection})
      app()->reg().deleteSection(section);
  }
  void TearDown() override {
    delete mainWindow;
    server.reset();
    database.reset();
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    AppGuiTest::TearDown();
  }

  void writeControl(const std::string& json) { orvtest::writeFile(dir.file("control.json"), json); }

  // One cached row of today, its archive given as a file or none.
  void addRow(const char *type, const char *index, const char *number, const std::string& zipFile) {
    const std::string blob = zipFile.empty() ? "X''" : "readfile('" + zipFile + "')";
    database->shell("INSERT INTO cache_mesaje_efactura (data_transmitere_anaf, ora_transmitere_anaf, tip_mesaj, "
                    "index_incarcare, index_descarcare, cif_emitent, denumire_emitent, cif_beneficiar, "
                    "denumire_beneficiar, nr_factura, data_factura, valoare_factura, blob_mesaj) VALUES "
                    "(date('now', 'localtime'), '10:00:00', '" +
                    std::string(type) + "', " + index + ", 300" + index + ", 18547290, 'Emitent Noi SRL', 12345674, " +
                    "'Client SA', '" + number + "', '2026-12-01', 123456, " + blob + ")");
  }

  // An archive holding the authority's sample invoice as <index>.xml.
  std::string sampleZip(const char *index) {
    const std::string zip = dir.file(std::string(index) + ".zip");
    auto r = orvtest::run({"python3", "-c",
                           "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                           "z.write(sys.argv[2], sys.argv[3])\nz.close()",
                           zip, orvtest::sharedDir() + "/validation/samples/ubl_b2g_example5.xml",
                           std::string(index) + ".xml"});
    EXPECT_EQ(r.status, 0) << r.err;
    return zip;
  }

  void makeView() {
    mainWindow = new FX::FXMainWindow(app(), "SPV", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1270, 980);
    view = new ORVViewEFactura(mainWindow);
    mainWindow->create();
    mainWindow->show(FX::PLACEMENT_DEFAULT);
    runFor(50);
  }

  int rowOf(const char *index) {
    for(int i = 0; i < view->messageList->count(); i++)
      if(view->messageList->item(i).extra[ORVViewEFactura::kUploadIndex] == index) return i;
    return -1;
  }
  void open(const char *index, bool force = false) {
    const int i = rowOf(index);
    ASSERT_GE(i, 0) << index;
    view->messageList->select(i);
    view->openMessage(view->messageList->item(i), force);
  }
  std::string preview() const { return view->previewText->get().toStdString(); }
  // Download requests of a row the stand-in logged so far: its lines naming the download id.
  int downloads(const char *index) {
    const std::string log = server->output(), id = std::string("300") + index;
    int n = 0;
    size_t start = 0;
    for(size_t end = log.find('\n'); end != std::string::npos; start = end + 1, end = log.find('\n', start))
      if(log.substr(start, end - start).find(id) != std::string::npos) ++n;
    return n;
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

  static Step press(FX::FXSelector id) {
    return [id] {
      FX::FXWindow *w = app()->getModalWindow();
      ASSERT_NE(w, nullptr);
      orvtest::command(w, id);
    };
  }
};

orvtest::CupsServer *ViewEFacturaPreview::s_cups = nullptr;

TEST_F(ViewEFacturaPreview, TheSinglePdfAndZipExportsWriteTheInvoiceAndTheArchiveAsServed) {
  const std::string zip = sampleZip("5001120011");
  addRow("factura trimisa", "5001120011", "FX 7", zip);
  makeView();
  open("5001120011");
  ASSERT_EQ(view->previewSwitcher->getCurrent(), 0) << preview();
  const char *kPdfKey = "save_path_pdf_for_T";

  std::string proposed;
  steps({chooseFile(&proposed, dir.file("factura"))});
  view->exportPdf();
  EXPECT_NE(proposed.find("1234.56.pdf"), std::string::npos) << proposed;
  auto text = orvtest::run({"pdftotext", dir.file("factura.pdf"), "-"});
  ASSERT_EQ(text.status, 0) << text.err;
  const ubl::Invoice invoice =
      ubl::parse(orvtest::readFile(orvtest::sharedDir() + "/validation/samples/ubl_b2g_example5.xml"));
  for(const std::string& shown : {std::string("5001120011"), invoice.id, invoice.supplier.registrationName})
    EXPECT_NE(text.out.find(shown), std::string::npos) << shown;
  EXPECT_STREQ(app()->reg().readStringEntry(ORVViewEFactura::kPreviewSection, kPdfKey, ""), dir.path().c_str());
  EXPECT_FALSE(text.out.empty());

  std::string title, message;
  // A folder in the file's place: the overwrite is confirmed, the write fails.
  ASSERT_EQ(mkdir(dir.file("factura2.pdf").c_str(), 0755), 0);
  std::string question;
  steps({chooseFile(nullptr, dir.file("factura2.pdf")), closeBox(nullptr, &question), closeBox(&title, &message)});
  view->exportPdf();
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(question, "Fişierul \"factura2.pdf\" există deja.\nDoriţi să-l suprascriem?");
  EXPECT_EQ(message, "Nu s-a putut salva fişierul \"factura2.pdf\".");
  EXPECT_STREQ(app()->reg().readStringEntry(ORVViewEFactura::kPreviewSection, kPdfKey, ""), dir.path().c_str());

  steps({chooseFile(nullptr, dir.file("arhiva.zip"))});
  view->exportZip();
  EXPECT_EQ(orvtest::run({"unzip", "-t", dir.file("arhiva.zip")}).status, 0);
  EXPECT_EQ(orvtest::readFile(dir.file("arhiva.zip")), orvtest::readFile(zip));
}

TEST_F(ViewEFacturaPreview, AnInvoiceIsDownloadedOnceAndItsRowRewritten) {
  addRow("factura primita", "5001120016", "", "");
  writeControl("{\"archive\": \"factura\", \"index\": \"5001120016\"}");
  makeView();
  open("5001120016");
  open("5001120016");
  EXPECT_EQ(downloads("5001120016"), 1);
  const int i = rowOf("5001120016");
  ASSERT_GE(i, 0);
  EXPECT_EQ(view->messageList->item(i).columns[ORVViewEFactura::kColNumber].toStdString(), "FX42");
  EXPECT_EQ(database->shell("SELECT nr_factura, length(blob_mesaj) > 0 FROM cache_mesaje_efactura "
                            "WHERE index_incarcare = 5001120016"),
            "FX42|1");
}

TEST_F(ViewEFacturaPreview, ThePrintDialogStoresItsChoicesEvenWhenCancelled) {
  {
    ORVDialogPrintEfactura dialog;
    dialog.create();
    std::vector<std::string> items;
    for(int i = 0; i < dialog.printer->getNumItems(); i++)
      items.push_back(dialog.printer->getItemText(i).text());
    EXPECT_EQ(items, (std::vector<std::string>{"Gone", "Laser1"}));
    bool firstRunUnticked = false;
    steps({[&] {
             firstRunUnticked = !dialog.twoCopies->isChecked();
             dialog.printer->setText("Laser1", false);
             dialog.twoCopies->setChecked(TRUE);
           },
           press(FX::FXDialogBox::ID_CANCEL)});
    EXPECT_EQ(dialog.execute(), 0u);
    EXPECT_TRUE(firstRunUnticked);
  }
  EXPECT_STREQ(app()->reg().readStringEntry(ORVDialogPrintEfactura::kSection, "printer", ""), "Laser1");
  EXPECT_TRUE(app()->reg().readBoolEntry(ORVDialogPrintEfactura::kSection, "doua_exemplare", false));

  app()->reg().writeStringEntry(ORVDialogPrintEfactura::kSection, "printer", "Dispărută");
  ORVDialogPrintEfactura dialog;
  dialog.create();
  std::string shown;
  bool ticked = false;
  steps({[&] {
           shown = dialog.printer->getText().text();
           ticked = dialog.twoCopies->isChecked();
         },
         press(FX::FXDialogBox::ID_ACCEPT)});
  EXPECT_NE(dialog.execute(), 0u);
  EXPECT_EQ(shown, "Dispărută");
  EXPECT_TRUE(ticked);
}

TEST_F(ViewEFacturaPreview, AnInvoicePrintsTwiceOnTheChosenQueueAndARemovedQueueIsReported) {
  addRow("factura trimisa", "5001120011", "FX 7", sampleZip("5001120011"));
  makeView();
  open("5001120011");
  ASSERT_EQ(view->previewSwitcher->getCurrent(), 0) << preview();
  ASSERT_NE(view->previewImage->picture(), nullptr);
  app()->reg().writeStringEntry(ORVDialogPrintEfactura::kSection, "printer", "Laser1");
  app()->reg().writeBoolEntry(ORVDialogPrintEfactura::kSection, "doua_exemplare", true);
  steps({press(FX::FXDialogBox::ID_ACCEPT)});
  view->print();
  auto jobs = s_cups->waitForJobs(2);
  ASSERT_EQ(jobs.size(), 2u) << s_cups->errorLog();
  for(const orvtest::CupsJob& job : jobs) {
    EXPECT_EQ(job.queue, "Laser1");
    EXPECT_EQ(job.title, "RO eFactura FX 7");
    EXPECT_EQ(orvtest::run({"pdfinfo", job.pdfPath}).status, 0) << job.pdfPath;
  }

  ASSERT_EQ(orvtest::run({"lpadmin", "-h", s_cups->server(), "-x", "Gone"}).status, 0);
  app()->reg().writeStringEntry(ORVDialogPrintEfactura::kSection, "printer", "Gone");
  std::string title, text;
  steps({press(FX::FXDialogBox::ID_ACCEPT), closeBox(&title, &text)});
  view->print();
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(text.rfind("Nu s-a putut tipări eFactura.", 0), 0u) << text;
}

TEST_F(ViewEFacturaPreview, AnErrorListIsDownloadedOnceAndFailuresBecomeTexts) {
  addRow("erori factura", "5001120012", "", "");
  addRow("factura trimisa", "5001120013", "", "");
  const std::string broken = dir.file("broken.zip");
  auto made = orvtest::run({"python3", "-c",
                            "import sys, zipfile\nz = zipfile.ZipFile(sys.argv[1], 'w')\n"
                            "z.writestr('5001120014.xml', '<Invoice><cbc:ID>1</Invoice')\nz.close()",
                            broken});
  ASSERT_EQ(made.status, 0) << made.err;
  addRow("factura primita", "5001120014", "", broken);
  writeControl("{\"archive\": \"erori\", \"index\": \"5001120012\"}");
  makeView();
  open("5001120012");
  open("5001120012");
  EXPECT_EQ(downloads("5001120012"), 1);
  EXPECT_NE(preview().find("Descriere erori eFactură:\n\nE: validari globale"), std::string::npos) << preview();
  open("5001120012", true);
  EXPECT_EQ(downloads("5001120012"), 2);

  struct Case {
    const char *control;
    const char *index;
    bool force;
    const char *shown;
  } cases[] = {
      {"{\"fault\": \"text-plain\"}", "5001120013", true, ""},
      {"{\"archive\": \"factura\", \"index\": \"999\"}", "5001120013", true, "Lipsește fișierul \"5001120013.xml\""},
      {"{}", "5001120014", false, "Documentul XML al facturii nu poate fi citit"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.control);
    writeControl(c.control);
    open(c.index, c.force);
    EXPECT_EQ(view->previewSwitcher->getCurrent(), 1);
    EXPECT_GT(preview().size(), 4u);
    EXPECT_NE(preview().find(c.shown), std::string::npos) << preview();
  }
}

int g_xErrors = 0;
int countXError(Display *, XErrorEvent *) {
  ++g_xErrors;
  return 0;
}

TEST_F(ViewEFacturaPreview, AFortyPageInvoicePreviewsThePagesThatFitWithoutAnXError) {
  // The sample with its last line repeated until the layout runs past forty pages.
  const std::string zip = dir.file("long.zip");
  auto made = orvtest::run(
      {"python3", "-c",
       "import sys, zipfile\nx = open(sys.argv[2], encoding='utf-8').read()\n"
       "a = x.rindex('<cac:InvoiceLine>'); b = x.rindex('</cac:InvoiceLine>') + len('</cac:InvoiceLine>')\n"
       "x = x[:b] + x[a:b] * 1200 + x[b:]\n"
       "z = zipfile.ZipFile(sys.argv[1], 'w')\nz.writestr('5001120017.xml', x)\nz.close()",
       zip, orvtest::sharedDir() + "/validation/samples/ubl_b2g_example5.xml"});
  ASSERT_EQ(made.status, 0) << made.err;
  addRow("factura trimisa", "5001120017", "FX 9", zip);
  makeView();
  XSync(static_cast<Display *>(app()->getDisplay()), False);
  g_xErrors = 0;
  auto *previous = XSetErrorHandler(&countXError);
  open("5001120017");
  runFor(200);
  XSync(static_cast<Display *>(app()->getDisplay()), False);
  XSetErrorHandler(previous);
  EXPECT_EQ(g_xErrors, 0);
  ASSERT_EQ(view->previewSwitcher->getCurrent(), 0) << preview();
  ASSERT_NE(view->previewImage->picture(), nullptr);
  EXPECT_LE(view->previewImage->picture()->getHeight(), 32767);
  const std::string note = view->pagesLabel->getText().text();
  EXPECT_NE(note.find(" din "), std::string::npos) << note;
  EXPECT_TRUE(view->pagesLabel->shown());

  EXPECT_NE(note.find(" din 4"), std::string::npos) << note; // forty-odd pages, some shown
}

} // namespace
