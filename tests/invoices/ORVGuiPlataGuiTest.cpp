// Payment dialog: what it shows of an invoice, the invoice total taken with 2 decimals, the
// three questions before an unusual payment, and what reaches the model and the stored row
// when the user saves, cancels, or the database refuses the write.
#include "invoices/ORVGuiPlata.h"
#include "models/ORVModelFactura.h"
#include "tests/models/ModelTestSupport.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVTextField.h"

#include <cstdio>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

using orvtest::GuiTest;

namespace {

class PlataTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    ORVModelFacturaBase::createTable();
  }

  // Stores invoice 1 with `total` and the given receipt, unpaid, and loads it into `factura`.
  void storeInvoice(double total, int idChitanta = 0) {
    m_db.db().exec("DELETE FROM facturi");
    m_db.db().execf("INSERT INTO facturi (id, serie, nr, data, tot, id_chitanta, achitat_auto, achitat_val) "
                    "VALUES (1, 'A', 7, '2024-03-05', %s, %d, -1, 0)",
                    ORVString().setNum(total, 2).text(), idChitanta);
    ASSERT_TRUE(factura.load(1)) << factura.errorText.text();
  }

  // The payment columns of invoice 1 as the sqlite3 shell reads them.
  std::string stored() {
    return m_db.shell("SELECT achitat_auto, achitat_val, achitat_data, achitat_obs FROM facturi WHERE id = 1");
  }

  // Runs `fn` on the payment dialog once it is the modal window.
  void onDialog(std::function<void(ORVGuiPlata *)> fn) {
    later(50, [this, fn] {
      auto *dialog = dynamic_cast<ORVGuiPlata *>(app()->getModalWindow());
      if(!dialog) {
        onDialog(fn);
        return;
      }
      fn(dialog);
    });
  }

  // Answers the next message box and notes it in `boxes`.
  void answerBox(bool accept) { GuiTest::answerBox(accept, boxes); }

  static void send(ORVGuiPlata *dialog, FX::FXSelector id) {
    dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, id), nullptr);
  }

  orvtest::ModelDatabase m_db;
  ORVModelFactura factura;
  std::vector<std::string> boxes; // title and text of each box answered
};

const char kNegativeAmount[] = "Avertisment|Aţi introdus valoare negativă la plată.\nSigur este ceea ce doriţi?";
const char kNullInvoice[] =
    "Avertisment|Aţi introdus plată la o factură nulă. Sigur este ceea ce doriţi?\n\nReţineţi că facturile nule sunt "
    "întotdeauna considerate ca achitate,\nindiferent dacă au plată sau nu.";
const char kNegativeInvoice[] =
    "Avertisment|Aţi introdus plată la o factură cu sumă negativă (probabil storno).\nSigur este ceea ce doriţi?\n\n"
    "Reţineţi că facturile cu sumă negativă sunt întotdeauna considerate\nca achitate, indiferent dacă au plată sau "
    "nu.";

} // namespace

TEST_F(PlataTest, AnUnpaidInvoiceTakesItsTotalAndTheSavedPaymentIsStored) {
  storeInvoice(1234.5);
  std::string shown;
  onDialog([&](ORVGuiPlata *dialog) {
    shown = std::string(dialog->amountField()->get().text()) + "|" + dialog->dateField()->getValue().text() + "|" +
            dialog->observationsText()->getText().text() + "|" + (dialog->receiptWarning()->shown() ? "chit" : "-");
    send(dialog, ORVGuiPlata::ID_TAKE_TOTAL);
    EXPECT_STREQ(dialog->amountField()->get().text(), "1234.50");
    dialog->dateField()->setValue("2024-04-01");
    dialog->observationsText()->setText("OP 12");
    send(dialog, ORVGuiPlata::ID_SAVE);
  });
  EXPECT_TRUE(ORVGuiPlata::run(factura));
  EXPECT_EQ(shown, "0.00|||-");
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(factura.achitat_auto, 0);
  EXPECT_DOUBLE_EQ(factura.achitat_val, 1234.5);
  EXPECT_STREQ(factura.achitat_data.text(), "2024-04-01");
  EXPECT_EQ(stored(), "0|1234.5|2024-04-01|OP 12");
}

// The dialog with the receipt warning, for a look at its layout; outside the tree.
const char *const kScreenshot = "/tmp/orvanta-plata.png";

TEST_F(PlataTest, AnInvoiceWithAReceiptShowsTheWarningAndAClearedDateIsStoredEmpty) {
  storeInvoice(100, 3);
  m_db.db().exec("UPDATE facturi SET achitat_auto = 1, achitat_val = 100, achitat_data = '2024-03-05', "
                 "achitat_obs = 'Achitat cu chitanta' WHERE id = 1");
  ASSERT_TRUE(factura.load(1));
  std::string shown;
  onDialog([&](ORVGuiPlata *dialog) {
    shown = std::string(dialog->amountField()->get().text()) + "|" + dialog->dateField()->getValue().text() + "|" +
            dialog->observationsText()->getText().text() + "|" + (dialog->receiptWarning()->shown() ? "chit" : "-");
    // The capture runs beside the modal loop, which keeps painting what the server asks for.
    std::remove(kScreenshot);
    orvtest::shell(std::string("(import -window root png:") + kScreenshot + ".part && mv " + kScreenshot + ".part " +
                   kScreenshot + ") >/dev/null 2>&1 &");
    EXPECT_TRUE(runUntil([] { return access(kScreenshot, F_OK) == 0; }, 15000));
    send(dialog, ORVGuiPlata::ID_CLEAR_DATE);
    send(dialog, ORVGuiPlata::ID_SAVE);
  });
  EXPECT_TRUE(ORVGuiPlata::run(factura));
  EXPECT_EQ(shown, "100.00|2024-03-05|Achitat cu chitanta|chit");
  EXPECT_EQ(stored(), "0|100||Achitat cu chitanta");
}

TEST_F(PlataTest, UnusualPaymentsAskFirstAndNoKeepsTheDialogOpen) {
  struct Row {
    double total;
    const char *zAmount;
    const char *zQuestion; // null: saved without a question
    const char *zStored;
  };
  const Row rows[] = {
      {100, "-10", kNegativeAmount, "0|-10||"}, // a negative payment, whatever the invoice
      {0, "5", kNullInvoice, "0|5||"},          // an invoice of 0 always counts as paid
      {-50, "5", kNegativeInvoice, "0|5||"},    // a reversal shows its own icon whatever its payment
      {-50, "-5", kNegativeAmount, "0|-5||"},   // first match wins
      {0, "0", nullptr, "0|0||"},               // nothing paid on nothing: no question
      {100, "50", nullptr, "0|50||"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zAmount);
    SCOPED_TRACE(r.total);
    storeInvoice(r.total);
    boxes.clear();
    bool stillOpen = false;
    onDialog([&](ORVGuiPlata *dialog) {
      dialog->amountField()->set(r.zAmount);
      if(r.zQuestion) {
        answerBox(false);
        send(dialog, ORVGuiPlata::ID_SAVE);
        stillOpen = app()->getModalWindow() == dialog && dialog->shown();
        answerBox(true);
      }
      send(dialog, ORVGuiPlata::ID_SAVE);
    });
    EXPECT_TRUE(ORVGuiPlata::run(factura));
    if(r.zQuestion) {
      EXPECT_TRUE(stillOpen);
      EXPECT_EQ(boxes, (std::vector<std::string>{r.zQuestion, r.zQuestion}));
    }
    else
      EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(stored(), r.zStored);
  }
}

TEST_F(PlataTest, CancelChangesNothing) {
  storeInvoice(100);
  onDialog([&](ORVGuiPlata *dialog) {
    dialog->amountField()->set("100");
    send(dialog, FX::FXDialogBox::ID_CANCEL);
  });
  EXPECT_FALSE(ORVGuiPlata::run(factura));
  EXPECT_EQ(factura.achitat_auto, -1);
  EXPECT_DOUBLE_EQ(factura.achitat_val, 0);
  EXPECT_EQ(stored(), "-1|0||");
}

TEST_F(PlataTest, AFailedSaveIsShownAndTheModelKeepsTheStoredPayment) {
  storeInvoice(100);
  m_db.db().exec("UPDATE facturi SET achitat_auto = 0, achitat_val = 20, achitat_data = '2024-03-06', "
                 "achitat_obs = 'avans' WHERE id = 1");
  ASSERT_TRUE(factura.load(1));
  m_db.db().exec("PRAGMA query_only = ON"); // the database refuses every write
  onDialog([&](ORVGuiPlata *dialog) {
    send(dialog, ORVGuiPlata::ID_TAKE_TOTAL);
    dialog->observationsText()->setText("integral");
    answerBox(true);
    send(dialog, ORVGuiPlata::ID_SAVE);
  });
  EXPECT_FALSE(ORVGuiPlata::run(factura));
  m_db.db().exec("PRAGMA query_only = OFF");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("Eroare|Eroare la salvarea plăţii:\n", 0), 0u) << boxes[0];
  EXPECT_NE(boxes[0].find("readonly"), std::string::npos) << boxes[0];
  EXPECT_EQ(factura.achitat_auto, 0);
  EXPECT_DOUBLE_EQ(factura.achitat_val, 20);
  EXPECT_STREQ(factura.achitat_data.text(), "2024-03-06");
  EXPECT_STREQ(factura.achitat_obs.text(), "avans");
  EXPECT_EQ(stored(), "0|20|2024-03-06|avans");
}
