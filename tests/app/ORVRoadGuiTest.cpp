// The road of one invoice through the main window under Xvfb, on a database seeded with the
// sqlite3 shell: a new invoice typed in the editor (buyer, delegate, one line) saved with its
// receipt, checked in sqlite3; printed with the receipt to a PDF that pdftotext reads; sent
// to the e-Factura stand-in, whose uploaded document passes the CIUS-RO validation.
#include "app/ORVFacturi.h"
#include "app/ORVViews.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "efactura/ORVTransmitEFactura.h"
#include "invoices/ORVAddArticol.h"
#include "invoices/ORVArticlesToolbar.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "printing/ORVPrnFacturaDlg_old.h"
#include "tests/efactura/EFacturaStandIn.h"
#include "tests/printing/PrnDialogSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVWidgetBenefDen.h"

#include <functional>
#include <string>
#include <vector>

// The editor's controls as a user reaches them.
class ORVGuiFacturaTestAccess {
public:
  // The accessor reads the editor's own members, so every control it returns is the live widget in
  // the window.
  ORVGuiFactura& g;
  explicit ORVGuiFacturaTestAccess(ORVGuiFactura& editor) : g(editor) {}
  ORVToolButton *btnNew() { return g.btnNew; }
  ORVToolButton *btnPrint() { return g.btnPrint; }
  ORVToolButton *btnUpload() { return g.btnUpload; }
  // These two buttons are found by the start of their tooltip text rather than by a member.
  ORVToolButton *btnSave() { return buttonOf(g.editBar, "Salvează"); }
  ORVToolButton *btnAddProdus() { return buttonOf(g.articlesToolbar, "Adaugă produs"); }
  FX::FXCheckButton *chkChitanta() { return g.chkChitanta; }
  ORVWidgetBenefDen *beneficiar() { return g.beneficiar; }
  ORVTextField *adresa() { return g.adresa; }
  ORVTextField *localitate() { return g.localitate; }
  ORVAutoTextField *judet() { return g.judet; }
  ORVAutoTextField *tara() { return g.tara; }
  ORVComboBox *atrf() { return g.atrf; }
  ORVTextField *cif() { return g.cif; }
  ORVTextField *regcom() { return g.regcom; }
  ORVAutoTextField *delegat() { return g.delegat; }
  ORVTextField *ciSeria() { return g.ciSeria; }
  ORVTextField *ciNr() { return g.ciNr; }
  ORVTextField *serie() { return g.serie; }
  ORVTextField *nr() { return g.nr; }
  ORVList *articole() { return g.articole; }
  std::string indexEFactura() { return g.indexEFactura->getText().text(); }

private:
  // The tool button under `root` whose tip starts with `tip`.
  static ORVToolButton *buttonOf(FX::FXWindow *root, const char *tip) {
    // The first tool button under `root` whose tip starts with `tip` is returned, with rfind(tip,
    // 0) == 0 acting as the prefix test. A null result makes click() fail its assertion.
    for(ORVToolButton *b : orvtest::windowsOf<ORVToolButton>(root))
      if(std::string(b->getTipText().text()).rfind(tip, 0) == 0) return b;
    return nullptr;
  }
};

namespace {

using orvtest::PrnDialogTest;

class Road : public PrnDialogTest {
protected:
  ORVFacturi *window = nullptr;
  orvtest::TempDir efDir;
  std::unique_ptr<orvtest::StandIn> server;
  // Each box is recorded as "title|text". Failure messages print the list so that the reason shows
  // up.
  std::vector<std::string> boxes; // "title|text" of the database layer's boxes

  void SetUp() override {
    PrnDialogTest::SetUp();
    // When the base fixture has skipped the test, no handlers are installed.
    if(IsSkipped()) return;
    // Info and error boxes from the database layer are recorded here instead of being shown, so no
    // modal box stops the run.
    ORVQuestionBox::setInfoHandler(
        [this](const ORVString& title, const ORVString& text) { boxes.push_back((title + "|" + text).toStdString()); });
    ORVQuestionBox::setErrorHandler(
        [this](const ORVString& title, const ORVString& text) { boxes.push_back((title + "|" + text).toStdString()); });
    // Every e-Factura confirmation is answered yes, so the upload goes ahead without a dialog.
    setEFacturaConfirmHandler([](const ORVString&) { return true; });
  }
  void TearDown() override {
    if(window) window->ORVTopWindow::close(false); // closes without the edit check
    window = nullptr;
    // The server object is released before the global stop. Handlers are cleared only after the
    // window is closed.
    server.reset();
    orvtest::stopEFacturaStandIn();
    setEFacturaConfirmHandler(nullptr);
    ORVQuestionBox::setInfoHandler(nullptr);
    ORVQuestionBox::setErrorHandler(nullptr);
    PrnDialogTest::TearDown();
  }

  // The issuer, the invoice and receipt parameters and the stored e-Factura token, as the
  // sqlite3 shell writes them.
  void seed() {
    // Issuer data is stored in context 'PREST'. The invoice series RD has next number 41 and VAT
    // 19. The receipt series CH has next number 7, and zero_prefix is 0 on both series.
    database.shell("INSERT INTO optiuni (ctx, opt, val) VALUES "
                   "('PREST','den','Exemplu Soft SRL'),('PREST','sediu','Str. Memorandumului nr. 1'),"
                   "('PREST','localitate','Cluj-Napoca'),('PREST','judet','Cluj'),('PREST','tara','România'),"
                   "('PREST','atrf','RO'),('PREST','cui','18547290'),('PREST','regcom','J12/345/2010'),"
                   "('PREST','cont1','RO49AAAA1B31007593840000'),('PREST','banca1','Banca Transilvania'),"
                   "('PREST','capsoc','200 lei');"
                   "INSERT OR REPLACE INTO param_facturi (id, serie, nr, cota_tva_1, emis_de, zero_prefix) "
                   "VALUES (1, 'RD', 41, 19, 'Ion Popescu', 0);"
                   "INSERT OR REPLACE INTO param_chitante (id, serie, nr, zero_prefix) VALUES (1, 'CH', 7, 0);");
    // The stored value is the access token and a refresh part joined by '#'.
    orvtest::storeEFacturaToken(database.db(), orvtest::kEFacturaToken + "#refresh-part");
  }

  ORVViewFacturi *makeWindow() {
    window = new ORVFacturi(app());
    // g_mainWindow is set so that code reaching the main window through the global finds this one.
    g_mainWindow = window;
    window->create();
    window->show(FX::PLACEMENT_SCREEN);
    // Events run for 50 ms so the window can finish being shown.
    runFor(50);
    // The cast gives null if the view is not an ORVViewFacturi, and the test asserts against that.
    return dynamic_cast<ORVViewFacturi *>(window->views().at(ORV_VIEW_FACTURI));
  }

  static void click(ORVToolButton *b) {
    ASSERT_NE(b, nullptr);
    // The handler is called directly. An ASSERT failure here returns only from click(), not from
    // the test.
    b->onClick(b);
  }
  // Clearing the field and moving the cursor to 0 makes the typed text replace the dialog's
  // default value instead of adding to it.
  static void retype(FX::FXTextField *field, const char *text) {
    field->setText("");
    field->setCursorPos(0);
    type(field, text);
  }
};

TEST_F(Road, OneInvoiceFromTheEditorToThePdfAndTheTaxAuthority) {
  seed();
  ORVViewFacturi *view = makeWindow();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->shown());
  EXPECT_EQ(view->list->getNumItems(), 0);
  ORVGuiFacturaTestAccess ed(view->editor);

  // "Creează factură nouă": the next number of the parameters, not yet taken.
  click(ed.btnNew());
  // A new invoice takes the series and next number from param_facturi, which gives RD and 41.
  ASSERT_EQ(view->editor.getMode(), ORVGuiFactura::ModeNew);
  EXPECT_EQ(ed.serie()->get().toStdString(), "RD");
  EXPECT_EQ(ed.nr()->get().toStdString(), "41");

  // The buyer and the delegate typed, as a first-time buyer.
  type(ed.beneficiar()->textField(), "Gama Trade SA");
  // Passing true notifies the combo's target, as a user's choice would.
  ed.beneficiar()->window()->typeCombo->setCurrentItem(ed.beneficiar()->window()->typeCombo->findItem("B2B"), true);
  type(ed.adresa(), "Bd. Stefan cel Mare 10");
  type(ed.localitate(), "Iasi");
  type(ed.judet()->textField, "Iaşi");
  type(ed.tara()->textField, "România");
  ed.atrf()->setCurrentItem(ed.atrf()->findItem("RO"), true);
  type(ed.cif(), "12345674");
  type(ed.regcom(), "J22/1/2001");
  type(ed.delegat()->textField, "Ion Pop");
  type(ed.ciSeria(), "IS");
  type(ed.ciNr(), "123456");

  // One line through the line dialog.
  std::function<void()> fillLine = [&] {
    // The add-product click runs a modal loop until the dialog closes. This callback therefore
    // polls every 50 ms until the dialog appears and then fills it in.
    auto *d = dynamic_cast<ORVAddArticol *>(app()->getModalWindow());
    if(!d) {
      later(50, fillLine);
      return;
    }
    d->den->set("Servicii consultanta");
    retype(d->qty, "2");
    retype(d->price, "100");
    // If the 19% item is missing, the dialog is cancelled so the modal loop still ends, and the
    // line count check below fails.
    const int vat = d->vatChoice->findItem("19%");
    EXPECT_GE(vat, 0);
    if(vat >= 0) d->vatChoice->setCurrentItem(vat, true);
    d->handle(d, FXSEL(FX::SEL_COMMAND, vat >= 0 ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL), nullptr);
  };
  // The callback is scheduled before the click because the click does not return while the dialog
  // is open.
  later(50, fillLine);
  click(ed.btnAddProdus());
  ASSERT_EQ(ed.articole()->count(), 1);

  // "Emite şi chitanţă", "Salvează".
  ASSERT_TRUE(ed.chkChitanta()->shown());
  ed.chkChitanta()->setCheck(true);
  click(ed.btnSave());
  // On failure the last recorded box is printed, since it usually holds the reason.
  ASSERT_EQ(view->editor.getMode(), ORVGuiFactura::ModeView) << (boxes.empty() ? "" : boxes.back());
  EXPECT_FALSE(view->editing);

  // What sqlite3 reads: the number taken and the next one stored, the receipt linked both
  // ways and marking the invoice paid, the buyer and the delegate remembered.
  const std::string id = database.shell("SELECT id FROM facturi");
  // The total is 2 × 100 = 200 plus 19% VAT of 38, which gives 238. The receipt CH-7 marks that
  // whole amount as paid.
  EXPECT_EQ(database.shell("SELECT serie, nr, benef_den, tot, achitat_auto, achitat_val, achitat_obs FROM facturi"),
            "RD|41|Gama Trade SA|238|1|238|Achitat cu chitanta CH-7");
  // Both series move one number on: the invoice from 41 to 42, the receipt from 7 to 8.
  EXPECT_EQ(database.shell("SELECT nr FROM param_facturi WHERE id=1"), "42");
  // The last column is 1 when the receipt's id equals the invoice's id_chitanta, which checks the
  // second direction of the link.
  EXPECT_EQ(database.shell("SELECT serie, nr, id_factura, id = (SELECT id_chitanta FROM facturi) FROM chitante"),
            "CH|7|" + id + "|1");
  EXPECT_EQ(database.shell("SELECT nr FROM param_chitante WHERE id=1"), "8");
  EXPECT_EQ(database.shell("SELECT den, cui FROM cache_beneficiari"), "Gama Trade SA|12345674");
  // On failure the invoice's own delegate columns are printed as well.
  EXPECT_EQ(database.shell("SELECT nume, ci_seria, ci_nr FROM cache_delegati"), "Ion Pop|IS|123456")
      << database.shell("SELECT deleg_nume, deleg_ci_seria FROM facturi");
  ASSERT_EQ(view->list->getNumItems(), 1);
  EXPECT_EQ(view->model.id, std::stoi(id));

  // "Tipăreşte factura curentă" with the receipt on the sheet, to a PDF.
  orvtest::TempDir out;
  // The callback runs when the print dialog opens. It sends the output to a PDF in `out` and ticks
  // the receipt box.
  printWith([&] {
    pdfTo(out.path(), false);
    modal<ORVPrnFacturaDlg_old>()->receiptCheck()->setCheck(true);
  });
  click(ed.btnPrint());
  // The shell expands the glob, and the first line of the listing is taken as the PDF's path.
  const std::string pdf = orvtest::run({"sh", "-c", "ls " + out.path() + "/*.pdf"}).out;
  ASSERT_FALSE(pdf.empty());
  // "-layout" keeps lines together on the page, and "-" writes the text to standard output.
  const std::string text = orvtest::run({"pdftotext", "-layout", pdf.substr(0, pdf.find('\n')), "-"}).out;
  const char *const shown[] = {"FACTURĂ",
                               "Număr: 41",
                               "Cumpărător: Gama Trade SA",
                               "Servicii consultanta",
                               "Numele delegatului: Ion Pop",
                               "238.00 LEI",
                               "CHITANŢĂ",
                               "Serie: CH",
                               "Număr: 7",
                               "Reprezentând: c/v factură seria RD nr. 41"};
  for(const char *zText : shown)
    EXPECT_NE(text.find(zText), std::string::npos) << zText << "\n" << text;

  // "Transmite eFactura către ANAF" to the stand-in.
  server = orvtest::startEFacturaStandIn(efDir);
  ASSERT_GT(server->port(), 0);
  // The control file gives the index the server answers the upload with.
  orvtest::writeFile(efDir.file("control.json"), R"({"upload_index":"5001120362"})");
  click(ed.btnUpload());
  EXPECT_EQ(database.shell("SELECT id_efactura FROM facturi"), "5001120362");
  EXPECT_EQ(ed.indexEFactura(), "5001120362");
  // A freshly uploaded invoice's row shows the pending icon.
  EXPECT_EQ(view->findRow(std::stoi(id))->getStateIcon(), view->icons[ORVViewFacturi::IconEfPending]);
  const std::vector<nlohmann::json> log = orvtest::awaitEFacturaRequests(*server, 1);
  ASSERT_EQ(log.size(), 1u) << ::testing::PrintToString(boxes);
  const std::string body = log[0]["body_file"].get<std::string>();
  const std::string ubl = orvtest::readFile(body);
  // The document names the invoice as its series followed by its number, here "RD41".
  EXPECT_NE(ubl.find("RD41"), std::string::npos) << ubl;
  // An exit status of 0 from the validator means the uploaded document passed.
  auto valid = orvtest::run({orvtest::sharedDir() + "/validation/validate-ubl", body});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
}

} // namespace
