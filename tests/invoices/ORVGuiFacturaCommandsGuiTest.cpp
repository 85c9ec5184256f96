// The invoice editor's commands under Xvfb, beside the stand-in view: the action codes of
// the toolbars, the e-mail, the UBL file of a stored invoice (checked by xmllint and the
// authority's validator), the import of invoice files and the line commands.
#include "core/ORVNetConfig.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "einvoice/ORVFileBytes.h"
#include "einvoice/ORVImportFactura.h"
#include "einvoice/ORVUblWriter.h"
#include "exports/ORVEmailDlg.h"
#include "exports/ORVEmailDocumente.h"
#include "exports/ORVEmailSettings.h"
#include "invoices/ORVAddArticol.h"
#include "invoices/ORVDlgProcent.h"
#include "invoices/ORVGeneratorFacturi.h"
#include "invoices/ORVGuiFactura.h"
#include "invoices/ORVNomPachete.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/invoices/StandInView.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"

#include <fxkeys.h>

#include <memory>
#include <string>
#include <sys/stat.h>
#include <vector>

using orvtest::GuiTest;

// This exposes the editor's toolbar buttons, form fields and flags to the tests. It holds a
// reference, so it must not outlive the editor it wraps.
class ORVGuiFacturaTestAccess {
public:
  ORVGuiFactura& g;
  explicit ORVGuiFacturaTestAccess(ORVGuiFactura& editor) : g(editor) {}
  std::vector<ORVToolButton *> viewButtons() {
    // The cases in the first test index this order, so moving a button here changes which code
    // each case expects.
    return {g.btnPrint,  g.btnNew,      g.btnClone,  g.btnModify, g.btnStorno,
            g.btnCancel, g.btnActivate, g.btnDelete, g.btnUpload};
  }
  ORVToolButton *btnEmail() { return g.btnEmail; }
  ORVToolButton *btnPaid() { return g.btnPaid; }
  // The edit toolbar's buttons in their order: save, discard, import.
  std::vector<ORVToolButton *> editButtons() {
    std::vector<ORVToolButton *> v;
    // The buttons are collected recursively in child order, so nested frames on the edit bar still
    // give save, discard, import in that order.
    for(FX::FXWindow *w = g.editBar->getFirst(); w; w = w->getNext())
      collect(w, v);
    return v;
  }
  ORVTextField *serie() { return g.serie; }
  ORVTextField *nr() { return g.nr; }
  ORVAutoTextField *delegat() { return g.delegat; }
  ORVTextField *ciSeria() { return g.ciSeria; }
  ORVTextField *mijTrans() { return g.mijTrans; }
  ORVList *articole() { return g.articole; }
  ORVTextField *totVal() { return g.totVal; }
  bool issuerVatPayer() { return g.issuerVatPayer; }
  bool importedNumber() { return g.importedNumber; }

private:
  static void collect(FX::FXWindow *w, std::vector<ORVToolButton *>& v) {
    if(auto *b = dynamic_cast<ORVToolButton *>(w)) v.push_back(b);
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
      collect(c, v);
  }
};

namespace {

void click(ORVToolButton *b) {
  // This calls the button's handler directly instead of sending a click through the event loop.
  b->onClick(b);
}

class CommandsTest : public GuiTest {
protected:
  std::unique_ptr<orvtest::TempDatabase> database;
  FX::FXMainWindow *win = nullptr;
  std::unique_ptr<StandInView> view;
  std::unique_ptr<ORVGuiFactura> editor;
  std::vector<std::string> errors, questions, infos;
  std::vector<std::string> fileTitles;
  std::vector<std::string> fileAnswers; // answered in order; "" cancels; "=" takes the proposal
  std::vector<bool> answers;            // the questions' answers in order; "Nu" when exhausted
  // This holds the initial path offered by the last file dialog, which "=" answers return.
  std::string proposed;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    // Process settings and the global options are reset so each test starts from the same editor
    // behaviour, whatever earlier tests changed.
    ORVSettings::clearProcessValues();
    database = std::make_unique<orvtest::TempDatabase>();
    g_trackPlati = true;
    g_valutaFacturi = false;
    g_benefPlucru = false;
    g_referinte = false;
    g_benefInfoLivrare = false;
    // These handlers replace the message boxes: errors, infos and questions are recorded as
    // "title|text", so no modal box blocks the test.
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      errors.push_back(title.toStdString() + "|" + text.toStdString());
    });
    ORVQuestionBox::setInfoHandler([this](const ORVString& title, const ORVString& text) {
      infos.push_back(title.toStdString() + "|" + text.toStdString());
    });
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool) {
      questions.push_back(title.toStdString() + "|" + text.toStdString());
      // Once the queued answers run out, every question is answered "Nu".
      if(answers.empty()) return false;
      bool a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
    ORVQuestionBox::setFileHandler(
        [this](ORVQuestionBox::FileMode, const ORVString& title, const ORVString& initial, const ORVString&, int *) {
          fileTitles.push_back(title.toStdString());
          proposed = initial.toStdString();
          // An empty ORVString is returned as a cancelled dialog.
          if(fileAnswers.empty()) return ORVString();
          std::string a = fileAnswers.front();
          fileAnswers.erase(fileAnswers.begin());
          return ORVString(a == "=" ? proposed.c_str() : a.c_str());
        });
    win = new FX::FXMainWindow(app(), "facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 900);
    auto *split = new FX::FXSplitter(win, FX::SPLITTER_HORIZONTAL | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    auto *listPane = new FX::FXPacker(split, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    auto *editorPane = new FX::FXVerticalFrame(split, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    view = std::make_unique<StandInView>();
    editor = std::make_unique<ORVGuiFactura>();
    editor->create(listPane, editorPane, view.get(), StandInView::ID_EDITOR);
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    // Running the loop briefly lets the new window be mapped before the test starts clicking.
    runFor(30);
  }
  void TearDown() override {
    // The handlers capture this, so they are removed before the fixture goes away.
    ORVQuestionBox::setErrorHandler({});
    ORVQuestionBox::setInfoHandler({});
    ORVQuestionBox::setHandler({});
    ORVQuestionBox::setFileHandler({});
    ORVGeneratorFacturi::setEmailSender({});
    // The editor is destroyed before the window that holds its widgets, and the view only after
    // both.
    editor.reset();
    delete win;
    win = nullptr;
    view.reset();
    database.reset();
  }
  ORVGuiFacturaTestAccess ed() { return ORVGuiFacturaTestAccess(*editor); }

  // Stores the writer's base invoice with the series and number; its id.
  static int store(const char *serie, int64_t nr) {
    ORVModelFactura f;
    static_cast<ORVModelFacturaBase::Row&>(f) = ublfix::base();
    // id 0 makes save() store a new row. The keep flags are set so the stored series and number
    // are the ones given, which the file-name cases depend on.
    f.id = 0;
    f.serie = serie;
    f.nr = nr;
    f.keepSerie = f.keepNr = true;
    EXPECT_TRUE(f.save()) << f.errorText.toStdString();
    return f.id;
  }
  void load(int id) {
    ORVModelFactura m;
    ASSERT_TRUE(m.load(id));
    // Only the stored invoice's id reaches the editor through the model. Some commands, such as
    // the UBL export, work from the stored invoice.
    editor->modelToForm(m);
  }
};

TEST_F(CommandsTest, ViewButtonsSendTheirCodesAndModeFollowsOnlyAnAcceptance) {
  struct Case {
    int button; // index in viewButtons
    int code;
    int modeOnAccept;
  };
  // Each case is {button index, code sent, mode after acceptance}. For example, {2, 3, 2}: clone
  // sends 3 and switches to mode 2 only when the view accepts. Cancel and activate both send 6. A
  // refusal always leaves mode 0.
  const Case cases[] = {{0, 0, 0}, {1, 2, 0}, {2, 3, 2}, {3, 4, 3}, {4, 5, 4},
                        {5, 6, 0}, {6, 6, 0}, {7, 7, 0}, {8, 9, 0}};
  for(const Case& c : cases) {
    for(bool accept : {false, true}) {
      SCOPED_TRACE(testing::Message() << "button " << c.button << (accept ? " accepted" : " refused"));
      editor->setMode(0);
      view->codes.clear();
      view->accept = accept;
      click(ed().viewButtons()[c.button]);
      EXPECT_EQ(view->codes, std::vector<int>{c.code});
      EXPECT_EQ(editor->getMode(), accept ? c.modeOnAccept : 0);
    }
  }
  ASSERT_NE(ed().btnPaid(), nullptr);
  view->codes.clear();
  click(ed().btnPaid());
  EXPECT_EQ(view->codes, std::vector<int>{8});

  // Save and discard leave the edit modes only when accepted.
  const std::vector<ORVToolButton *> edit = ed().editButtons();
  ASSERT_EQ(edit.size(), 3u);
  for(int button : {0, 1}) {
    SCOPED_TRACE(button == 0 ? "Salvează" : "Renunţă");
    editor->setMode(3);
    view->codes.clear();
    view->accept = false;
    click(edit[button]);
    EXPECT_EQ(editor->getMode(), 3);
    view->accept = true;
    click(edit[button]);
    EXPECT_EQ(editor->getMode(), 0);
    // The view gets the code on both clicks, refused and accepted: 11 for save, 12 for discard.
    EXPECT_EQ(view->codes, std::vector<int>(2, button == 0 ? 11 : 12));
  }
}

TEST_F(CommandsTest, EmailSendsCodeTenOnlyAfterItWasSent) {
  ORVModelFactura m;
  m.id = 31;
  editor->modelToForm(m);
  std::vector<int> asked;
  for(bool sent : {false, true}) {
    SCOPED_TRACE(sent ? "sent" : "not sent");
    view->codes.clear();
    ORVGeneratorFacturi::setEmailSender([&](int id) {
      asked.push_back(id);
      return sent;
    });
    click(ed().btnEmail());
    EXPECT_EQ(view->codes, sent ? std::vector<int>{10} : std::vector<int>{});
  }
  EXPECT_EQ(asked, (std::vector<int>{31, 31}));
  // Without a sender nothing is sent and the user is told.
  ORVGeneratorFacturi::setEmailSender({});
  view->codes.clear();
  click(ed().btnEmail());
  EXPECT_TRUE(view->codes.empty());
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("nu este încă disponibilă"), std::string::npos);
}

TEST_F(CommandsTest, EmailButtonWithTheInstalledSenderSendsTenOnlyAfterTheMessageWentOut) {
  orvtest::TempDir ca, mail;
  auto made = orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", ca.path()});
  ASSERT_EQ(made.status, 0) << made.err;
  ORVNetConfig::setExtraCaFile(ca.file("ca.pem"));
  orvtest::MemorySecretStore store;
  orvtest::SecretStoreScope scope(&store);
  orvtest::StandIn server({orvtest::sourceDir() + "/tests/standins/smtp_server.py", "--cert", ca.file("server.pem"),
                           "--key", ca.file("server.key"), "--outdir", mail.path(), "--lifetime", "60"});
  ASSERT_GT(server.port(), 0);
  ORVEmailSettings settings;
  settings.load();
  settings.hostname = "localhost";
  settings.port = std::to_string(server.port()).c_str();
  settings.username = "ion";
  settings.passwd = "parola";
  settings.sender_addr = "facturi@firma.ro";
  settings.sender_name = "Firma SRL";
  settings.save();
  // The replace calls turn "~" into tabs and "|" into a newline, giving one stored product line.
  database->shell("INSERT INTO facturi (id, serie, nr, data, moneda, moneda_multi, curs_valutar, tot, benef_den, "
                  "benef_cui, benef_email, produse, email_sent_time) VALUES (31, 'A', 12, '2024-05-31', 'RON', 1, 1, "
                  "119, 'X', 'RO1', 'x@client.ro', replace(replace('~~~Servicii~buc~1~100.00~100.00~19%~19.00~0|', "
                  "'~', char(9)), '|', char(10)), '2024-01-01 10:00:00');");
  ORVModelFactura m;
  m.id = 31;
  editor->modelToForm(m);
  ORVGeneratorFacturi::setEmailSender(&ORVEmailDocumente::email);

  struct Row {
    const char *zCase;
    bool serverUp;
    std::vector<int> codes;
    const char *zSentTime;
  };
  // With the server stopped, no code is sent, one error is shown and the sent time stays. With it
  // up, code 10 is sent and the time changes.
  const Row rows[] = {
      {"server stopped", false, {}, "2024-01-01 10:00:00"},
      {"server up", true, {10}, "new"},
  };
  orvtest::StandIn *pServer = &server;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    if(!r.serverUp)
      pServer->stop();
    else
      pServer->restartOnSamePort();
    view->codes.clear();
    errors.clear();
    auto tries = std::make_shared<int>(0);
    // The step reschedules itself every 20 ms, up to 500 tries, until the e-mail dialog is shown,
    // then accepts it. It is held in a shared_ptr so it can refer to itself after this iteration's
    // scope is gone.
    auto step = std::make_shared<std::function<void()>>();
    *step = [tries, step] {
      auto *dlg = dynamic_cast<ORVEmailDlg *>(app()->getModalWindow());
      if(dlg && dlg->shown())
        dlg->accept();
      else if(++*tries < 500)
        later(20, *step);
    };
    later(20, *step);
    // This click blocks in the dialog's modal loop until the queued step accepts it.
    click(ed().btnEmail());
    EXPECT_EQ(view->codes, r.codes);
    EXPECT_EQ(errors.size(), r.serverUp ? 0u : 1u);
    std::string sent = database->shell("SELECT email_sent_time FROM facturi WHERE id=31");
    if(std::string(r.zSentTime) == "new")
      EXPECT_NE(sent, "2024-01-01 10:00:00\n");
    else
      EXPECT_EQ(sent, std::string(r.zSentTime) + "\n");
  }
  // Only the second row reaches the server, so the first stored message belongs to invoice A-12.
  EXPECT_NE(orvtest::readFile(mail.file("msg-1.eml")).find("Subject: Factura nr. A-12"), std::string::npos);
  ORVNetConfig::setExtraCaFile("");
}

bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

TEST_F(CommandsTest, UblExportWritesTheStoredInvoiceWhereTheUserChose) {
  orvtest::TempDir dir;
  // The folder name contains two spaces, and the proposed path must keep them unchanged.
  const std::string folder = dir.path() + "/facturi  emise";
  ASSERT_EQ(mkdir(folder.c_str(), 0700), 0);
  ORVSettings::write("eFactura", "Path", folder.c_str());
  struct Case {
    const char *serie;
    int64_t nr;
    const char *name;
  };
  // The file name is "eFactura-" followed by the series and the number padded to six digits. "/"
  // and the space in a series become "-". 1234567 already has seven digits and stays whole.
  const Case cases[] = {{"FCT", 42, "eFactura-FCT000042.xml"},
                        {"A/B", 42, "eFactura-A-B000042.xml"},
                        {"AB 1", 42, "eFactura-AB-1000042.xml"},
                        {"FCT", 1234567, "eFactura-FCT1234567.xml"}};
  std::vector<std::string> written;
  for(const Case& c : cases) {
    SCOPED_TRACE(c.serie);
    load(store(c.serie, c.nr));
    fileAnswers = {"="};
    editor->exportEFactura();
    EXPECT_EQ(proposed, folder + "/" + c.name);
    EXPECT_TRUE(exists(folder + "/" + c.name));
    written.push_back(folder + "/" + c.name);
  }
  EXPECT_EQ(fileTitles, std::vector<std::string>(4, "Export eFactura"));
  EXPECT_TRUE(errors.empty()) << errors[0];
  ASSERT_TRUE(orvtest::haveProgram("xmllint"));
  for(const std::string& f : written) {
    const orvtest::CommandResult r = orvtest::run({"xmllint", "--noout", f});
    EXPECT_EQ(r.status, 0) << f << r.err;
  }
  const std::string validator = orvtest::sharedDir() + "/validation/validate-ubl";
  if(!exists(validator) || !orvtest::haveProgram("java")) GTEST_SKIP() << "the authority's validator is not available";
  // Only the first and last files go through the slower validator.
  const orvtest::CommandResult r = orvtest::run({validator, written[0], written[3]});
  EXPECT_EQ(r.status, 0) << r.out << r.err;
  EXPECT_NE(r.out.find("OK   " + written[0]), std::string::npos) << r.out;
}

TEST_F(CommandsTest, UblExportOverwritesOnlyWhenAllowedAndReportsFailures) {
  orvtest::TempDir dir;
  ORVSettings::write("eFactura", "Path", dir.path().c_str());
  const std::string target = dir.file("eFactura-FCT000042.xml");
  load(store("FCT", 42));
  orvtest::writeFile(target, "vechi");

  // "Nu" shows the dialog again with the chosen path; cancelling it writes nothing and keeps "Path".
  ORVSettings::write("eFactura", "Path", "/nicaieri");
  fileAnswers = {target, ""};
  answers = {false};
  editor->exportEFactura();
  // The second dialog opens on the path chosen in the first, not on the folder from "Path".
  EXPECT_EQ(proposed, target);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Atentie|Fişierul \"" + target + "\" există deja.\nDoriţi să-l suprascriem?");
  EXPECT_EQ(orvtest::readFile(target), "vechi");
  EXPECT_EQ(ORVSettings::read("eFactura", "Path", "").toStdString(), "/nicaieri");

  // "Da" overwrites and remembers the folder.
  fileAnswers = {target};
  answers = {true};
  editor->exportEFactura();
  EXPECT_NE(orvtest::readFile(target).find("<Invoice"), std::string::npos);
  EXPECT_EQ(ORVSettings::read("eFactura", "Path", "").toStdString(), dir.path());
  EXPECT_TRUE(errors.empty());

  // A folder that cannot be written shows the error.
  fileAnswers = {dir.path() + "/lipseste/f.xml"};
  editor->exportEFactura();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Eroare export|Eroare export e-Factura.\n", 0), 0u) << errors[0];
  EXPECT_FALSE(exists(dir.path() + "/lipseste"));
}

TEST_F(CommandsTest, AnInvoiceFailingValidationShowsOnlyTheValidationText) {
  orvtest::TempDir dir;
  ORVSettings::write("eFactura", "Path", dir.path().c_str());
  const int id = store("FCT", 42);
  // Emptying the buyer's locality and address makes the invoice fail validation before any file
  // dialog opens, so no title is recorded and no file is written.
  database->shell("UPDATE facturi SET benef_localitate = '', benef_sediu = '' WHERE id = " + std::to_string(id));
  load(id);
  fileAnswers = {"="};
  editor->exportEFactura();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Eroare export|", 0), 0u);
  EXPECT_EQ(errors[0].find("Eroare export e-Factura"), std::string::npos);
  EXPECT_TRUE(fileTitles.empty());
  EXPECT_FALSE(exists(dir.file("eFactura-FCT000042.xml")));
}

// A provider invoice signed by a signer of a throw-away CA, as the SIUI system hands them out.
std::string signedProviderFile(const orvtest::TempDir& dir) {
  // must records a failing command but lets the helper go on.
  auto must = [](const orvtest::CommandResult& r) { EXPECT_EQ(r.status, 0) << r.err; };
  must(orvtest::run({orvtest::sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()}));
  orvtest::writeFile(dir.file("siui.xml"),
                     "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                     "<invoice serialCode=\"CJAS\" serialNumber=\"0042\" issueDate=\"2024-03-15\" "
                     "contractNumber=\"17\" contractDate=\"2024-03-01\" totalAmmount=\"200\" vatAmmount=\"0\">\n"
                     "  <provider fiscalCode=\"RO123\" companyName=\"Cabinet Medical\" signature=\"Dr. Ionescu\"/>\n"
                     "  <insurer fiscalCode=\"4266456\" companyName=\"Casa de Asigurări\" registerNo=\"J12/1/2000\" "
                     "bankName=\"Trezorerie\" bankAccount=\"RO49TREZ0000000000000001\"/>\n"
                     "  <item code=\"P1\" description=\"Consultație\" unitName=\"buc\" unitPrice=\"100\" "
                     "quantity=\"2\" ammount=\"200\" vat=\"0\"/>\n"
                     "</invoice>\n");
  // The signer's key and certificate come from the CA that make-test-ca.sh put in dir. The XML is
  // signed as a CMS message in DER form that carries the data inside it.
  must(orvtest::run({"openssl", "req", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes", "-subj",
                     "/CN=Furnizor Semnat", "-keyout", dir.file("signer.key"), "-out", dir.file("signer.csr")}));
  must(orvtest::run({"openssl", "x509", "-req", "-in", dir.file("signer.csr"), "-CA", dir.file("ca.pem"), "-CAkey",
                     dir.file("ca.key"), "-CAcreateserial", "-days", "2", "-out", dir.file("signer.pem")}));
  must(orvtest::run({"openssl", "cms", "-sign", "-nodetach", "-binary", "-outform", "DER", "-in", dir.file("siui.xml"),
                     "-signer", dir.file("signer.pem"), "-inkey", dir.file("signer.key"), "-out",
                     dir.file("siui.p7s")}));
  return dir.file("siui.p7s");
}

TEST_F(CommandsTest, ImportFillsANewInvoiceAndKeepsTheFormsDelegate) {
  orvtest::TempDir dir;
  // ca.pem does not exist yet; signedProviderFile creates it in this same folder before any import
  // runs.
  ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  const std::string ubl = dir.file("factura.xml");
  ORVModelFacturaBase::Row invoice = ublfix::base();
  invoice.serie = "FCT";
  invoice.nr = 42;
  orvtest::writeFile(ubl, ORVUblWriter::write(invoice, ORVEFacturaOptions(), 6).toStdString());
  const std::string files[] = {ubl, orvtest::sourceDir() + "/tests/einvoice/data/creditnote-381.xml",
                               signedProviderFile(dir)};
  for(const std::string& file : files) {
    SCOPED_TRACE(file);
    // The expected values come from importing the same bytes directly, so the form is compared
    // with what the importer reads.
    const ORVModelFactura expected = importFacturaDocument(readFileBytes(file));
    ORVModelFactura form;
    form.deleg_nume = "Ion Pop";
    form.deleg_ci_seria = "CJ";
    form.deleg_ci_nr = "123456";
    form.deleg_mij_trans = "Auto";
    form.deleg_mij_trans_nr = "CJ-01-ABC";
    form.prest_atrf = "RO";
    editor->modelToForm(form);
    editor->setMode(1);
    fileAnswers = {file};
    editor->importFactura();
    EXPECT_TRUE(errors.empty()) << errors[0];
    ORVModelFactura got;
    editor->formToModel(got);
    EXPECT_EQ(got.serie.toStdString(), expected.serie.toStdString());
    EXPECT_EQ(got.nr, expected.nr);
    EXPECT_GT(got.nr, 0);
    EXPECT_EQ(got.data.toStdString(), expected.data.toStdString());
    EXPECT_EQ(got.benef_den.toStdString(), expected.benef_den.toStdString());
    EXPECT_EQ(got.deleg_nume.toStdString(),
              expected.deleg_nume.length() ? expected.deleg_nume.toStdString() : "Ion Pop");
    EXPECT_EQ(got.deleg_ci_seria.toStdString(), "CJ");
    EXPECT_EQ(got.deleg_mij_trans_nr.toStdString(), "CJ-01-ABC");
    EXPECT_TRUE(ed().importedNumber());
    EXPECT_TRUE(ed().issuerVatPayer());
    EXPECT_EQ(editor->getMode(), 1);
    EXPECT_GT(ed().articole()->count(), 0);
  }
  // CJAS is the series of the signed SIUI file, the last one imported.
  EXPECT_EQ(ed().serie()->get().toStdString(), "CJAS");
  EXPECT_EQ(ORVSettings::read("ORVGuiFactura", "import_path", "").toStdString(), dir.path());
  EXPECT_EQ(fileTitles, std::vector<std::string>(3, "Import date factură"));
  // The third dialog is offered the folder of the credit-note file imported before it.
  EXPECT_EQ(proposed, orvtest::sourceDir() + "/tests/einvoice/data/"); // the folder of the file before
  ORVNetConfig::setExtraCaFile("");
}

TEST_F(CommandsTest, AFileOfNoKnownKindLeavesTheFormAsItWas) {
  orvtest::TempDir dir;
  const std::string junk = dir.file("aleator.xml");
  // The file is 12 bytes of binary data, matching no known invoice format.
  orvtest::writeFile(junk, std::string("\x89\x01\x00\xfe\x42garbage\x00\x13", 12));
  ORVModelFactura form;
  form.serie = "FCT";
  form.nr = 7;
  form.deleg_nume = "Ion Pop";
  form.produse = "SKU1\t\t\tMasă\tbuc\t3\t100.00\t300.00\t19%\t57.00\t119.00";
  editor->modelToForm(form);
  editor->setMode(1);
  fileAnswers = {junk};
  editor->importFactura();
  EXPECT_EQ(errors, std::vector<std::string>{"Eroare import|Tipul fișierului nu este recunoscut."});
  EXPECT_EQ(ed().serie()->get().toStdString(), "FCT");
  EXPECT_EQ(ed().nr()->get().toStdString(), "7");
  EXPECT_EQ(ed().delegat()->get().toStdString(), "Ion Pop");
  EXPECT_EQ(ed().articole()->count(), 1);
  // A cancelled dialog does nothing at all.
  errors.clear();
  // With fileAnswers exhausted, the dialog counts as cancelled: no error, no change.
  editor->importFactura();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(ed().serie()->get().toStdString(), "FCT");
}

// This is one product line and one percentage line whose last field is "%+5".
const char *const kLines = "SKU1\t\t\tMasă\tbuc\t3\t100.00\t300.00\t19%\t57.00\t119.00\n"
                           "\t\t\tPenalizare\t\t\t\t15.00\t19%\t2.85\t%+5";

std::vector<std::string> rows(ORVList *list) {
  std::vector<std::string> v;
  for(int i = 0; i < list->count(); ++i) {
    std::string r;
    for(const ORVString& c : list->item(i).columns)
      r += c.toStdString() + "|";
    v.push_back(r);
  }
  return v;
}

TEST_F(CommandsTest, LineCommandsChangeTheListOnlyWhenTheyComplete) {
  ORVModelFactura m;
  m.produse = kLines;
  editor->modelToForm(m);
  editor->setMode(1);
  ORVList *list = ed().articole();
  const std::vector<std::string> before = rows(list);

  // Cloning a percentage line is refused.
  list->select(1);
  editor->cloneArticol();
  EXPECT_EQ(errors, std::vector<std::string>{"Eroare|Doar produsele pot fi clonate."});
  EXPECT_EQ(rows(list), before);

  // A cancelled line dialog changes nothing, whatever opened it.
  auto cancel = [](FX::FXDialogBox *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr); };
  for(int which = 0; which < 5; ++which) {
    SCOPED_TRACE(which);
    list->select(which == 3 ? 1 : 0);
    if(which == 3) {
      onDialog<ORVDlgProcent>(cancel);
    }
    else if(which == 4) {
      onDialog<ORVNomPachete>(cancel);
    }
    else {
      onDialog<ORVAddArticol>(cancel);
    }
    if(which == 0) editor->addProdus();
    if(which == 1) editor->cloneArticol();
    if(which == 2) editor->modifyArticol();
    if(which == 3) editor->addProcent();
    if(which == 4) editor->addPachet();
    EXPECT_EQ(rows(list), before);
  }

  // A percentage line reopens in its own dialog and saves back unchanged.
  list->select(1);
  std::string title;
  onDialog<ORVDlgProcent>(
      [](ORVDlgProcent *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr); }, &title);
  editor->modifyArticol();
  EXPECT_EQ(title, "Modifică procent");
  ASSERT_EQ(list->count(), 2);
  EXPECT_EQ(rows(list)[0], before[0]);
  const ORVModelProdus saved = ORVModelProdus::fromFields(list->item(1).columns, false);
  EXPECT_EQ(saved.den.toStdString(), "Penalizare");
  EXPECT_EQ(saved.procent.toStdString(), "%+5");
  // The total is the product's 300.00 plus the percentage line's 15.00, which gives 315.00.
  EXPECT_EQ(ed().totVal()->get().toStdString(), "315.00");
}

TEST_F(CommandsTest, RemovingAsksUnlessShiftIsHeld) {
  ORVModelFactura m;
  m.produse = kLines;
  editor->modelToForm(m);
  editor->setMode(1);
  ORVList *list = ed().articole();
  list->select(0);
  answers = {false};
  // This asks first. The queued "Nu" keeps both lines.
  editor->removeArticol(true);
  EXPECT_EQ(questions, std::vector<std::string>{"Elimină articol|Doriţi să eliminați articolul \"Masă\"?"});
  EXPECT_EQ(list->count(), 2);

  // The list's Delete key with Shift removes without asking, once.
  list->select(0);
  FX::FXEvent ev;
  ev.type = FX::SEL_KEYPRESS;
  ev.code = KEY_Delete;
  ev.state = FX::SHIFTMASK;
  // Shift+Delete on the list removes the selected line with no new question, as the unchanged
  // question count shows.
  list->window()->handle(list->window(), FXSEL(FX::SEL_KEYPRESS, 0), &ev);
  EXPECT_EQ(questions.size(), 1u);
  ASSERT_EQ(list->count(), 1);
  EXPECT_EQ(ORVModelProdus::fromFields(list->item(0).columns, false).den.toStdString(), "Penalizare");

  // Removing the only line leaves an empty list and empty totals.
  answers = {true};
  editor->removeArticol(true);
  EXPECT_EQ(list->count(), 0);
  // With no lines left, the total field is empty rather than "0.00".
  EXPECT_EQ(ed().totVal()->get().toStdString(), "");
}

} // namespace

namespace {

TEST_F(CommandsTest, APackageAppendsItsLinesAndSelectsTheLast) {
  database->shell("INSERT INTO nom_pachete(id,den,prods) VALUES(1,'Birou','"
                  "1\tA\t\t\tUnu\tBUC\t2\t10\t20.00\t19%\t3.80\t\n"
                  "2\tB\t\t\tDoi\tBUC\t0.5\t4\t2.00\t19%\t0.38\t')");
  ORVModelFactura m;
  m.produse = kLines;
  editor->modelToForm(m);
  editor->setMode(1);
  // The package "Birou" is chosen with quantity 3. Its two lines are appended after kLines' two,
  // which makes four.
  onDialog<ORVNomPachete>([](ORVNomPachete *d) {
    d->cantitate->setText("3");
    d->list->select(d->list->indexOfId(1));
    d->showDetails(1);
    d->useCurrent();
  });
  editor->addPachet();
  ORVList *list = ed().articole();
  ASSERT_EQ(list->count(), 4);
  // Selection moves to the last appended line, index 3 ("Doi").
  EXPECT_EQ(list->current(), 3);
  const ORVModelProdus last = ORVModelProdus::fromFields(list->item(3).columns, false);
  EXPECT_EQ(last.den.toStdString(), "Doi");
  EXPECT_FALSE(ed().totVal()->get().toStdString().empty());
}

} // namespace
