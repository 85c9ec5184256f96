// The invoice view's tools under Xvfb, on a database seeded with the sqlite3 shell: the
// payment dialog rewriting the row's payment columns and icon, the e-mailed mark read back
// from the database, the print to a PDF, and the transmission to the e-Factura stand-in
// storing its index, with a re-send that asks first and sends nothing on "&Nu".
#include "db/ORVQuestionBox.h"
#include "efactura/ORVTransmitEFactura.h"
#include "invoices/ORVGuiPlata.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "tests/efactura/EFacturaStandIn.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/printing/PrnDialogSupport.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"

#include <fxkeys.h>

#include <ctime>
#include <functional>
#include <string>
#include <vector>

class ORVGuiFacturaTestAccess {
public:
  ORVGuiFactura& g;
  explicit ORVGuiFacturaTestAccess(ORVGuiFactura& editor) : g(editor) {}
  std::string plata() const { return g.totPlataInfo->getText().text(); }
  std::string indexEFactura() const { return g.indexEFactura->getText().text(); }
};

namespace {

using orvtest::PrnDialogTest;
using I = ORVViewFacturi;

// A date `days` from today by the local clock, YYYY-MM-DD.
std::string dayFromToday(int days) {
  time_t t = time(nullptr) + days * 86400;
  struct tm tm;
  localtime_r(&t, &tm);
  char z[16];
  strftime(z, sizeof z, "%Y-%m-%d", &tm);
  return z;
}

class ViewTools : public PrnDialogTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVViewFacturi *view = nullptr;
  std::vector<std::string> boxes; // "title|text" of the database layer's boxes

  void SetUp() override {
    PrnDialogTest::SetUp();
    if(IsSkipped()) return;
    g_trackPlati = 1;
    g_valutaFacturi = 1;
    g_scadenta = 5;
    ORVQuestionBox::setInfoHandler(
        [this](const ORVString& title, const ORVString& text) { boxes.push_back((title + "|" + text).toStdString()); });
    ORVQuestionBox::setErrorHandler(
        [this](const ORVString& title, const ORVString& text) { boxes.push_back((title + "|" + text).toStdString()); });
  }
  void TearDown() override {
    delete win;
    win = nullptr;
    g_trackPlati = g_valutaFacturi = 0;
    ORVQuestionBox::setInfoHandler(nullptr);
    ORVQuestionBox::setErrorHandler(nullptr);
    setEFacturaConfirmHandler(nullptr);
    PrnDialogTest::TearDown();
  }

  // One unpaid RON invoice per call, in series A.
  void seedInvoice(int id, int nr, const std::string& tot, const std::string& paid, const std::string& due,
                   const char *zEmail = "NULL") {
    database.shell("INSERT INTO facturi (id, serie, nr, data, benef_den, moneda, moneda_multi, curs_valutar, tot, "
                   "achitat_auto, achitat_val, scadenta, anulat, email_sent_time) VALUES (" +
                   std::to_string(id) + ",'A'," + std::to_string(nr) + ",'2024-03-05','Beta Servicii SRL','RON',1,1," +
                   tot + ",-1," + paid + ",'" + due + "',0," + zEmail + ")");
  }

  void build() {
    win = new FX::FXMainWindow(app(), "facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 800);
    view = new ORVViewFacturi(win);
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    view->restoreLayout();
    view->dateInterval->reset();
    view->refresh();
    runFor(50);
  }

  // Makes invoice `id` the current row and the loaded invoice, as a click would.
  void select(int id) {
    const int index = view->list->findItemByData(reinterpret_cast<void *>(intptr_t(id)));
    ASSERT_GE(index, 0) << id;
    view->list->setCurrentItem(index);
    view->handle(view, FXSEL(FX::SEL_COMMAND, I::ID_SELECT), nullptr);
    ASSERT_EQ(view->model.id, id);
  }
  // The editor's action `code`; the view's answer.
  long act(int code) {
    return view->handle(view, FXSEL(FX::SEL_COMMAND, I::ID_EDITOR), reinterpret_cast<void *>(intptr_t(code)));
  }
  std::string rowText(int id) const {
    const int index = view->list->findItemByData(reinterpret_cast<void *>(intptr_t(id)));
    return index < 0 ? std::string("-") : std::string(view->list->getItemText(index).text());
  }
  ORVIconItem *row(int id) const { return view->findRow(id); }
  ORVGuiFacturaTestAccess editor() { return ORVGuiFacturaTestAccess(view->editor); }

  // Runs `fn` on the payment dialog once it is the modal window.
  void onPlata(std::function<void(ORVGuiPlata *)> fn) {
    later(50, [this, fn] {
      auto *dialog = dynamic_cast<ORVGuiPlata *>(app()->getModalWindow());
      if(!dialog) {
        onPlata(fn);
        return;
      }
      fn(dialog);
    });
  }
};

TEST_F(ViewTools, MarkPaidRewritesThePaymentColumnsAndTheIconOfTheRow) {
  struct Case {
    const char *name;
    std::string tot, paid, due;
    const char *amount, *date; // typed in the dialog; null amount: the dialog is cancelled
    const char *columns;       // the row's text after "Suma"
    int icon;
    const char *stored; // achitat_auto|achitat_val|achitat_data in sqlite3
  };
  const std::vector<Case> cases = {
      {"paid in full", "1234.5", "0", dayFromToday(30), "1234.50", "2024-04-01", "1,234.50\t01-04-2024", I::IconPaid,
       "0|1234.5|2024-04-01"},
      {"paid in part", "1234.5", "0", dayFromToday(30), "1000", "2024-04-02", "1,000.00\t02-04-2024", I::IconPartial,
       "0|1000|2024-04-02"},
      {"payment taken back", "100", "100", dayFromToday(-3), "0", "", "\t", I::IconOverdue, "0|0|"},
      {"cancelled", "100", "0", dayFromToday(2), nullptr, "", "", I::IconDueSoon, "-1|0|"},
  };
  int id = 0;
  for(const Case& c : cases) {
    id++;
    seedInvoice(id, id, c.tot, c.paid, c.due);
  }
  build();
  id = 0;
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    id++;
    select(id);
    const std::string before = rowText(id);
    onPlata([&](ORVGuiPlata *dialog) {
      if(!c.amount) {
        dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
        return;
      }
      dialog->amountField()->set(c.amount);
      dialog->dateField()->setValue(c.date);
      dialog->observationsText()->setText("OP 12");
      dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, ORVGuiPlata::ID_SAVE), nullptr);
    });
    EXPECT_EQ(act(ORVGuiFactura::ActPaid), 1);
    // Number, date, buyer, currency and sum stay as listed.
    const std::string kept = "A-" + std::to_string(id) + "\t05-03-2024\tBeta Servicii SRL\tRON\t";
    if(c.amount) {
      EXPECT_EQ(rowText(id).substr(0, kept.size()), kept);
      const std::string tail = rowText(id).substr(kept.size());
      EXPECT_EQ(tail.substr(tail.find('\t') + 1), c.columns);
      EXPECT_EQ(editor().plata(), ORVGuiFactura::plataText("OP 12", c.date).toStdString());
    }
    else {
      EXPECT_EQ(rowText(id), before);
    }
    EXPECT_EQ(row(id)->getSecondIcon(), view->icons[c.icon]);
    EXPECT_EQ(
        database.shell("SELECT achitat_auto, achitat_val, achitat_data FROM facturi WHERE id=" + std::to_string(id)),
        c.stored);
  }
  // The rewritten row reads as a fresh load of the list writes it.
  const std::string rewritten = rowText(1);
  view->refresh();
  EXPECT_EQ(rowText(1), rewritten + "\t");
}

TEST_F(ViewTools, TheEmailedMiniIconFollowsTheStoredSendingTime) {
  seedInvoice(1, 1, "100", "0", dayFromToday(30));
  seedInvoice(2, 2, "100", "0", dayFromToday(30), "'2024-03-06 10:00:00'");
  build();
  struct Case {
    int id;
    const char *stored; // email_sent_time as the e-mail left it
    int mini;
  };
  const Case cases[] = {
      {1, "'2024-03-07 09:30:00'", I::IconEmailed},
      {2, "NULL", I::IconBlank},
      {2, "'2024-03-08 12:00:00'", I::IconEmailed},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.stored);
    select(c.id);
    database.shell("UPDATE facturi SET email_sent_time=" + std::string(c.stored) + " WHERE id=" + std::to_string(c.id));
    EXPECT_EQ(act(ORVGuiFactura::ActEmailed), 1);
    EXPECT_EQ(row(c.id)->getMiniIcon(), view->icons[c.mini]);
    // The model keeps the stored time, so a later save writes it back unchanged.
    EXPECT_EQ(view->model.email_sent_time.length() > 0, c.mini == I::IconEmailed);
  }
  // A row that is gone from the database: nothing to show, the icon stays.
  database.shell("DELETE FROM facturi WHERE id=2");
  EXPECT_EQ(act(ORVGuiFactura::ActEmailed), 0);
  EXPECT_EQ(row(2)->getMiniIcon(), view->icons[I::IconEmailed]);
}

TEST_F(ViewTools, PrintWritesThePdfOfTheShownInvoice) {
  seedInvoice(1, 7, "100", "0", dayFromToday(30));
  seedInvoice(2, 12, "250", "0", dayFromToday(30));
  build();
  select(2);
  orvtest::TempDir out;
  printWith([&] { pdfTo(out.path(), false); });
  EXPECT_EQ(act(ORVGuiFactura::ActPrint), 1);
  const std::string pdf = out.file("fa_2024-03-05_A_000012.pdf");
  EXPECT_EQ(pdfPages(pdf), 1);
  const std::string text = orvtest::run({"pdftotext", "-layout", pdf, "-"}).out;
  EXPECT_NE(text.find("Beta Servicii SRL"), std::string::npos) << text;
  EXPECT_NE(text.find("250.00"), std::string::npos) << text;
  EXPECT_EQ(orvtest::run({"ls", "-A", out.path()}).out, "fa_2024-03-05_A_000012.pdf\n");
}

TEST_F(ViewTools, WithoutAnInvoiceShownTheToolsOpenNothing) {
  build();
  ASSERT_EQ(view->model.id, 0);
  struct Case {
    int code;
    long answer;
  };
  const Case cases[] = {
      {ORVGuiFactura::ActPrint, 1},
      {ORVGuiFactura::ActPaid, 1},
      {ORVGuiFactura::ActEFactura, 1},
      {ORVGuiFactura::ActEmailed, 0}, // no row to mark
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.code);
    bool opened = false;
    later(50, [&] { opened = app()->getModalWindow() != nullptr; });
    EXPECT_EQ(act(c.code), c.answer);
    runFor(100);
    EXPECT_FALSE(opened);
    EXPECT_TRUE(boxes.empty());
  }
  EXPECT_EQ(database.shell("SELECT count(*) FROM facturi"), "0");
}

class ViewSend : public ViewTools {
protected:
  orvtest::TempDir efDir;
  std::unique_ptr<orvtest::StandIn> server;
  int confirmations = 0;

  void SetUp() override {
    ViewTools::SetUp();
    if(IsSkipped()) return;
    database.shell("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'cui', 'RO 18547290')");
    orvtest::storeEFacturaToken(database.db(), orvtest::kEFacturaToken + "#refresh-part");
    server = orvtest::startEFacturaStandIn(efDir);
    ASSERT_GT(server->port(), 0);
    setEFacturaConfirmHandler([this](const ORVString&) {
      confirmations++;
      return true;
    });
  }
  void TearDown() override {
    server.reset();
    orvtest::stopEFacturaStandIn();
    ViewTools::TearDown();
  }
  // The requests logged, waiting until `count` have come.
  size_t uploads(size_t count) { return orvtest::awaitEFacturaRequests(*server, count).size(); }
  void writeControl(const std::string& json) { orvtest::writeFile(efDir.file("control.json"), json); }
  // Answers the next question box with Return (its default button) after noting its text.
  void answerWithReturn(std::string *seen) {
    later(50, [this, seen] {
      auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(app()->getModalWindow());
      if(!box) {
        answerWithReturn(seen);
        return;
      }
      *seen = std::string(box->getTitle().text()) + "|" + orvtest::boxText(box);
      key(box, KEY_Return);
    });
  }
};

TEST_F(ViewSend, SendingStoresTheIndexAndAReSendAsksWithNuAsDefault) {
  ORVModelFacturaBase invoice;
  static_cast<ORVModelFacturaBase::Row&>(invoice) = ublfix::base();
  ASSERT_TRUE(invoice.save()) << invoice.errorText.text();
  build();
  select(invoice.id);
  EXPECT_EQ(editor().indexEFactura(), "netransmis");

  writeControl(R"({"upload_index":"5001120362"})");
  EXPECT_EQ(act(ORVGuiFactura::ActEFactura), 1);
  EXPECT_EQ(confirmations, 1);
  EXPECT_EQ(
      database.shell("SELECT id_efactura, status_efactura IS NULL FROM facturi WHERE id=" + std::to_string(invoice.id)),
      "5001120362|1");
  EXPECT_EQ(view->model.id_efactura, 5001120362LL);
  EXPECT_EQ(editor().indexEFactura(), "5001120362");
  EXPECT_EQ(row(invoice.id)->getStateIcon(), view->icons[I::IconEfPending]);
  EXPECT_EQ(row(invoice.id)->uploadIndex, 5001120362LL);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Transmis|", 0), 0u) << boxes[0];
  // The uploaded document is a valid CIUS-RO invoice.
  ASSERT_EQ(uploads(1), 1u);
  const std::string body = orvtest::eFacturaRequests(server->output())[0]["body_file"].get<std::string>();
  auto valid = orvtest::run({orvtest::sharedDir() + "/validation/validate-ubl", body});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;

  // The validated state, then a re-send answered with Return: the default "&Nu" sends nothing.
  database.shell("UPDATE facturi SET status_efactura=1 WHERE id=" + std::to_string(invoice.id));
  select(invoice.id);
  row(invoice.id)->setStateIcon(view->icons[I::IconEfValidated]);
  writeControl(R"({"upload_index":"5001120999"})");
  std::string asked;
  answerWithReturn(&asked);
  EXPECT_EQ(act(ORVGuiFactura::ActEFactura), 1);
  EXPECT_EQ(asked, "eFactura|Aceasta factură a mai fost transmisă la ANAF. Doriţi să o retransmiteţi?");
  EXPECT_EQ(confirmations, 1);
  runFor(200); // a request would be logged by now
  EXPECT_EQ(uploads(1), 1u);
  EXPECT_EQ(editor().indexEFactura(), "5001120362");
  EXPECT_EQ(row(invoice.id)->getStateIcon(), view->icons[I::IconEfValidated]);

  // "&Da" sends again: the new index, the pending icon, and the model's e-Factura columns as
  // stored, so that a later save does not bring the old state back.
  steps({press(FX::FXDialogBox::ID_ACCEPT)});
  EXPECT_EQ(act(ORVGuiFactura::ActEFactura), 1);
  EXPECT_EQ(uploads(2), 2u);
  EXPECT_EQ(
      database.shell("SELECT id_efactura, status_efactura IS NULL FROM facturi WHERE id=" + std::to_string(invoice.id)),
      "5001120999|1");
  EXPECT_EQ(view->model.id_efactura, 5001120999LL);
  EXPECT_EQ(view->model.status_efactura, 0);
  EXPECT_EQ(editor().indexEFactura(), "5001120999");
  EXPECT_EQ(row(invoice.id)->getStateIcon(), view->icons[I::IconEfPending]);
}

TEST_F(ViewSend, ARefusedUploadChangesNothing) {
  ORVModelFacturaBase invoice;
  static_cast<ORVModelFacturaBase::Row&>(invoice) = ublfix::base();
  ASSERT_TRUE(invoice.save()) << invoice.errorText.text();
  build();
  select(invoice.id);
  writeControl(R"({"upload_error":"Fisierul transmis nu este valid."})");
  EXPECT_EQ(act(ORVGuiFactura::ActEFactura), 1);
  EXPECT_EQ(database.shell("SELECT id_efactura IS NULL FROM facturi WHERE id=" + std::to_string(invoice.id)), "1");
  EXPECT_EQ(view->model.id_efactura, 0);
  EXPECT_EQ(editor().indexEFactura(), "netransmis");
  EXPECT_EQ(row(invoice.id)->getStateIcon(), view->icons[I::IconBlank]);
  ASSERT_FALSE(boxes.empty());
}

} // namespace
