// The confirmation dialog of the e-Factura transmission under a real display: its title,
// question and buttons; "Renunță" sends nothing and shows nothing more; "Transmite" without a
// stored token goes on to the "Autorizare" question box, whose "Nu" ends the transmission.
#include "db/ORVQuestionBox.h"
#include "efactura/ORVSpvAutorizare.h"
#include "efactura/ORVTransmitEFactura.h"
#include "models/ORVModelParam.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/models/ModelTestSupport.h"
#include "widgets/ORVMessageBox.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class TransmitGui : public orvtest::AppGuiTest {
protected:
  std::unique_ptr<orvtest::ModelDatabase> db;
  int invoiceId = 0;

  void SetUp() override {
    orvtest::AppGuiTest::SetUp();
    if(IsSkipped()) return;
    db = std::make_unique<orvtest::ModelDatabase>();
    ORVModelFacturaBase::createTable();
    ORVModelParamFactura::createTable();
    db->db().exec("INSERT INTO param_facturi (id, serie, nr, zero_prefix) VALUES (1, 'FX', 1, 0)");
    db->db().exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
    ORVModelFacturaBase model;
    static_cast<ORVModelFacturaBase::Row&>(model) = ublfix::base();
    ASSERT_TRUE(model.save()) << model.errorText.text();
    invoiceId = model.id;
    ns_ORVMessageBox::install();
  }
  void TearDown() override {
    ORVQuestionBox::setHandler(nullptr);
    ORVQuestionBox::setErrorHandler(nullptr);
    ORVQuestionBox::setInfoHandler(nullptr);
    ORVQuestionBox::setFileHandler(nullptr);
    ORVSpvAutorizare::setHandler(nullptr);
    db.reset();
  }
  /// Presses the button of the modal window labelled `label` (FOX keeps it without the "&");
  /// cancels the window when there is none, so a failing test never hangs in its loop.
  static bool press(const char *label) {
    FX::FXWindow *modal = app()->getModalWindow();
    for(FX::FXButton *b : orvtest::windowsOf<FX::FXButton>(modal))
      if(std::string(b->getText().text()) == label && b->getTarget()) {
        b->getTarget()->handle(b, FXSEL(FX::SEL_COMMAND, b->getSelector()), nullptr);
        return true;
      }
    if(modal) modal->handle(modal, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
    return false;
  }
};

} // namespace

TEST_F(TransmitGui, RenuntaSendsNothing) {
  std::string title, texts;
  bool hadSend = false;
  steps({[&] {
    title = orvtest::modalTitle(app());
    texts = orvtest::visibleTexts(app()->getModalWindow());
    hadSend = texts.find("Transmite\n") != std::string::npos;
    EXPECT_TRUE(press("Renunță"));
  }});
  EXPECT_EQ(transmitEFactura(invoiceId), -1);
  EXPECT_EQ(title, "Transmitere eFactura");
  EXPECT_NE(texts.find("Confirmați transmiterea facturii 42 / 01-03-2024 către ANAF?"), std::string::npos) << texts;
  EXPECT_TRUE(hadSend);
  EXPECT_EQ(app()->getModalWindow(), nullptr); // nothing more was shown
}

TEST_F(TransmitGui, TransmiteWithoutATokenAsksToAuthorise) {
  int authorisations = 0;
  ORVSpvAutorizare::setHandler([&] { authorisations++; });
  std::string question;
  steps({[&] { EXPECT_TRUE(press("Transmite")); },
         [&] {
           EXPECT_EQ(orvtest::modalTitle(app()), "Autorizare");
           question = orvtest::boxText(app()->getModalWindow());
           EXPECT_TRUE(press("Nu"));
         }});
  EXPECT_EQ(transmitEFactura(invoiceId), -1);
  EXPECT_EQ(question, "Nu ați autorizat Orvanta pentru a transmite eFacturi la ANAF.\nDoriți să autorizați acum?");
  EXPECT_EQ(authorisations, 0);
}
