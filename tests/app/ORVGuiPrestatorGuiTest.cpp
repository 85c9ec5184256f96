// The issuer company dialog under Xvfb on a temporary database: the CIF field takes digits
// only, texts are stored trimmed and with their quotes once, and the VAT-payer check sets the
// fiscal attribute from a loopback stand-in of the tax authority's register, changing nothing
// when the register cannot be reached.
#include "app/ORVGuiPrestator.h"
#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "masterdata/ORVAnafTva.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"

#include <memory>
#include <string>

namespace {

// Path of a helper script kept under the source tree's tests/standins directory.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

class PrestatorDialog : public orvtest::AppGuiTest {
protected:
  orvtest::AppDatabase database;
  orvtest::TempDir certs;
  // The CA file, the timeouts and the register URL setting are process-wide; resetting them keeps
  // one test's server from leaking into the next.
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVSettings::remove("Servicii", ORVAnafTva::kSettingKey);
  }
  // Non-null only while ORVGuiPrestator::run has the dialog up as the modal window.
  static ORVGuiPrestator *dialog() { return dynamic_cast<ORVGuiPrestator *>(app()->getModalWindow()); }
  std::unique_ptr<orvtest::StandIn> registerStandIn() {
    // Generates a CA and a server certificate into the temporary directory; the CA is then trusted
    // for HTTPS calls.
    auto made = orvtest::run({standin("make-test-ca.sh"), certs.path()});
    EXPECT_EQ(made.status, 0) << made.err;
    ORVNetConfig::setExtraCaFile(certs.file("ca.pem"));
    // Bounds the wait once the server is stopped in the last check below.
    ORVNetConfig::httpTimeoutMs = 3000;
    // Each "--company" entry gives CIF, name, payer flag and payer-since date, as the reports
    // below show.
    auto server = std::make_unique<orvtest::StandIn>(std::vector<std::string>{
        standin("anaf_tva_server.py"), "--cert", certs.file("server.pem"), "--key", certs.file("server.key"),
        "--company", "14399840|DANTE INTERNATIONAL SA|1|2002-01-01", "--company", "18547290|ASOCIATIA X|0|"});
    // Points the register lookup at the local server's port; TearDown removes the setting again.
    ORVSettings::write("Servicii", ORVAnafTva::kSettingKey,
                       ORVString("https://127.0.0.1:") + ORVString::number(server->port()) +
                           ORVString("/api/PlatitorTvaRest/v9/tva"));
    return server;
  }
  static std::string atrf(ORVGuiPrestator& d) {
    ORVComboBox *c = d.atrfCombo();
    // Returns "?" when nothing is selected, so no selection can be told apart from the empty item.
    return c->getCurrentItem() < 0 ? "?" : c->getItemText(c->getCurrentItem()).text();
  }
};

} // namespace

TEST_F(PrestatorDialog, CifFieldTakesDigitsOnly) {
  ORVGuiPrestator d(nullptr);
  d.create();
  ORVTextField *cif = d.cifField();
  cif->setFocus();
  // Letters, the space and the dash are dropped as typed, leaving "14399".
  type(cif, "14a3 9-9");
  EXPECT_EQ(std::string(cif->getText().text()), "14399");
  // A pasted text with the country prefix is refused as a whole.
  cif->handle(cif, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_INSERT_STRING), (void *)"RO840");
  EXPECT_EQ(std::string(cif->getText().text()), "14399");
  cif->handle(cif, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_INSERT_STRING), (void *)"840");
  EXPECT_EQ(std::string(cif->getText().text()), "14399840");
}

TEST_F(PrestatorDialog, CifLengthIsCheckedBeforeTheControlDigit) {
  ORVGuiPrestator d(nullptr);
  d.create();
  struct Row {
    const char *cif;
    const char *title, *text;
  };
  // Length is checked first: 1 and 11 characters fail on the 2 to 10 range, 14399841 has a valid
  // length but fails the control digit, and 14399840 passes.
  const Row rows[] = {
      {"", "Eroare", "Câmpul CIF nu este completat."},
      {"5", "Eroare",
       "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\nDvs. aţi introdus 1 "
       "caractere."},
      {"12345678901", "Eroare",
       "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\nDvs. aţi introdus 11 "
       "caractere."},
      {"14399841", "Eroare", "Acest CIF nu este valid."},
      {"14399840", "CIF corect", "CIF-ul introdus este corect."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.cif);
    d.cifField()->setText(r.cif);
    std::string title, text;
    // Queues a step that records the next message box's title and text and closes it, so the
    // command below does not block.
    steps({closeBox(&title, &text)});
    orvtest::command(&d, ORVGuiPrestator::ID_CHECK_CIF);
    EXPECT_EQ(title, r.title);
    EXPECT_EQ(text, r.text);
  }
}

TEST_F(PrestatorDialog, VatCheckSetsTheAttributeFromTheRegister) {
  auto server = registerStandIn();
  ORVGuiPrestator d(nullptr);
  d.create();
  std::string firstTitle, firstText, secondTitle, secondText;

  d.cifField()->setText("14399840");
  steps({closeBox(&firstTitle, &firstText), closeBox(&secondTitle, &secondText)});
  // A payer gives two boxes, the register's answer and then the result, and sets the attribute to
  // "RO".
  orvtest::command(&d, ORVGuiPrestator::ID_CHECK_TVA);
  EXPECT_EQ(firstTitle, "Verificare TVA");
  EXPECT_EQ(firstText, "Societatea \"DANTE INTERNATIONAL SA\" este plătitoare de TVA din data de 01.01.2002.");
  EXPECT_EQ(secondTitle, "Rezultat");
  EXPECT_EQ(secondText, "Prestatorul este plătitor de TVA.");
  EXPECT_EQ(atrf(d), "RO");

  d.cifField()->setText("18547290");
  steps({closeBox(&firstTitle, &firstText)});
  orvtest::command(&d, ORVGuiPrestator::ID_CHECK_TVA);
  // A non-payer gives one box and the empty attribute.
  EXPECT_EQ(firstText, "Societatea  \"ASOCIATIA X\" _NU_ este plătitoare de TVA.");
  EXPECT_EQ(atrf(d), "");

  // The register unreachable and the site not set up: an error box, and the attribute stays
  // as it was.
  d.atrfCombo()->setCurrentItem(1, false);
  server->stop();
  steps({closeBox(&firstTitle, &firstText)});
  orvtest::command(&d, ORVGuiPrestator::ID_CHECK_TVA);
  EXPECT_EQ(firstTitle, "Eroare");
  EXPECT_NE(firstText.find("nu este configurată"), std::string::npos) << firstText;
  EXPECT_EQ(atrf(d), "RO");
}

TEST_F(PrestatorDialog, SavesTrimmedTextsWithTheirQuotesOnce) {
  // The stored "ro" matches neither "" nor "RO" exactly, so the empty item is shown and "" saved.
  database.db().exec("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'atrf', 'ro')");
  std::string shownAtrf;
  steps({[&] {
    ORVGuiPrestator *d = dialog();
    ASSERT_NE(d, nullptr);
    shownAtrf = atrf(*d);
    // Surrounding spaces are trimmed; the single and double quotes must come back exactly once,
    // not doubled by the save.
    d->nameField()->setText("  Firma O'Brien \"Test\" SRL  ");
    d->cifField()->setText("14399840 ");
    orvtest::command(d, FX::FXDialogBox::ID_ACCEPT);
  }});
  EXPECT_TRUE(ORVGuiPrestator::run(nullptr));
  EXPECT_EQ(shownAtrf, ""); // a stored attribute other than "" and "RO" shows the empty item
  EXPECT_EQ(database.shell("SELECT val FROM optiuni WHERE ctx='PREST' AND opt='den'"), "Firma O'Brien \"Test\" SRL");
  EXPECT_EQ(database.shell("SELECT val FROM optiuni WHERE ctx='PREST' AND opt='cui'"), "14399840");
  EXPECT_EQ(database.shell("SELECT val FROM optiuni WHERE ctx='PREST' AND opt='atrf'"), "");
  // The accepted dialog stores 23 options under PREST, the inserted atrf row among them, with no
  // duplicate rows.
  EXPECT_EQ(database.shell("SELECT COUNT(*) FROM optiuni WHERE ctx='PREST'"), "23");

  // Cancelling keeps what was stored.
  steps({[&] {
    dialog()->nameField()->setText("Alt nume");
    // Cancel makes run return false and leaves the saved name in place.
    orvtest::command(dialog(), FX::FXDialogBox::ID_CANCEL);
  }});
  EXPECT_FALSE(ORVGuiPrestator::run(nullptr));
  EXPECT_EQ(database.shell("SELECT val FROM optiuni WHERE ctx='PREST' AND opt='den'"), "Firma O'Brien \"Test\" SRL");
}
