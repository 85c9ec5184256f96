// The identifier checks as the user sees them: each check's boxes and result (CIF with and
// without an owner, CNP, IBAN), and the VAT check's answer from the VAT-payer stand-in, from
// the site stand-in when the service fails, and -1 whenever the status cannot be told.
#include "masterdata/ORVVerificare.h"
#include "tests/masterdata/LookupSupport.h"

namespace {

using orvtest::LookupTest;

// Adds a created main window on top of LookupTest so the checks have an owner for their message
// boxes; when the base fixture skipped the test, SetUp returns early and window stays null.
class Verificare : public LookupTest {
protected:
  std::unique_ptr<FX::FXMainWindow> window;
  void SetUp() override {
    LookupTest::SetUp();
    if(IsSkipped()) return;
    window = std::make_unique<FX::FXMainWindow>(app(), "Orvanta");
    window->create();
  }
  void TearDown() override {
    // The window is destroyed before the base TearDown runs.
    window.reset();
    LookupTest::TearDown();
  }
};

// Expected length error for a one-character CIF; the count and the singular or plural noun follow
// what was typed, as kLength11 shows for eleven.
const char *const kLength1 =
    "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\nDvs. aţi introdus 1 "
    "caracter.";
const char *const kLength11 =
    "Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 caractere;\nDvs. aţi introdus 11 "
    "caractere.";
const char *const kUnknown = "Nu s-a putut determina dacă această societate este plătitoare de TVA.";

} // namespace

TEST_F(Verificare, ValidityChecksShowTheirBoxes) {
  struct Row {
    const char *zWhat;
    // Each check is wrapped in a lambda so it runs inside its own BoxCloser scope in the loop
    // below.
    std::function<bool()> check;
    bool result;
    const char *zTitle, *zText; // null: no box
  };
  FX::FXWindow *owner = window.get();
  // The owner-less rows show that a passing check without a window raises no box while a refused
  // code still does; a leading blank or an RO prefix makes checkCif refuse the code, since it does
  // no trimming.
  const Row rows[] = {
      {"CIF with owner", [owner] { return ORVVerificare::checkCif("14399840", owner, true); }, true, "CIF corect",
       "CIF-ul introdus este corect."},
      {"CIF, success not asked", [owner] { return ORVVerificare::checkCif("14399840", owner, false); }, true, nullptr,
       nullptr},
      {"CIF without owner", [] { return ORVVerificare::checkCif("14399840", nullptr, true); }, true, nullptr, nullptr},
      {"CIF refused", [owner] { return ORVVerificare::checkCif("14399841", owner, true); }, false, "Eroare",
       "Acest CIF nu este valid."},
      {"CIF refused without owner", [] { return ORVVerificare::checkCif("RO14399840", nullptr, true); }, false,
       "Eroare", "Acest CIF nu este valid."},
      {"CIF not trimmed", [owner] { return ORVVerificare::checkCif(" 14399840", owner, false); }, false, "Eroare",
       "Acest CIF nu este valid."},
      {"CNP", [owner] { return ORVVerificare::checkCnp("1800101221144", owner); }, true, "CNP corect",
       "CNP-ul introdus este corect."},
      {"CNP refused", [owner] { return ORVVerificare::checkCnp("1800101221145", owner); }, false, "Eroare",
       "Acest CNP nu este valid."},
      {"IBAN", [owner] { return ORVVerificare::checkIban("RO49AAAA1B31007593840000", owner); }, true, "IBAN corect",
       "IBAN-ul introdus __ESTE__ valid."},
      {"IBAN refused", [owner] { return ORVVerificare::checkIban("RO48AAAA1B31007593840000", owner); }, false, "Eroare",
       "Acest IBAN __NU__ este valid."},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    // Records the message boxes opened while it lives, so each row sees only its own.
    BoxCloser closer;
    EXPECT_EQ(r.check(), r.result);
    if(!r.zTitle) {
      EXPECT_EQ(closer.boxes().size(), 0u) << closer.all();
      continue;
    }
    ASSERT_EQ(closer.boxes().size(), 1u) << closer.all();
    EXPECT_EQ(closer.boxes()[0].title, r.zTitle);
    EXPECT_EQ(closer.boxes()[0].text, r.zText);
  }
}

TEST_F(Verificare, VatCheckAnswersFromTheServiceThenTheSite) {
  startService({"--company", "14399840|DANTE INTERNATIONAL SA|1|2002-01-01", "--company", "18547290|ALFA SA|0|"});
  startSite({"--company", "1234565|SITE PLATITOR SRL|Str. A 1 - Iasi|IASI|J22/1/2000|15.03.2004", "--company",
             "7654320|SITE NEPLATITOR SRL|Str. B 2 - Iasi|IASI|J22/2/2000|NU"});
  struct Row {
    const char *zWhat, *zCif;
    bool serviceUp;
    const char *zCaptcha;
    int result;
    std::vector<std::string> texts; // every box, in order
  };
  // Unlike checkCif, checkTva accepts blanks around the code; a code neither source knows gives
  // two boxes and -1, and badly formed codes are refused with a single box before any lookup.
  const Row rows[] = {
      {"payer",
       " 14399840 ",
       true,
       "drawn",
       1,
       {"Societatea \"DANTE INTERNATIONAL SA\" este plătitoare de TVA din data de 01.01.2002."}},
      {"non-payer", "18547290", true, "drawn", 0, {"Societatea  \"ALFA SA\" _NU_ este plătitoare de TVA."}},
      {"the service does not know it, nor the site",
       "1000009",
       true,
       "drawn",
       -1,
       {"Nu există agent economic cu acest cod fiscal", kUnknown}},
      {"service down, payer on the site",
       " 1234565 ",
       false,
       "drawn",
       1,
       {"Societatea \"SITE PLATITOR SRL\" este plătitoare de TVA din data de 15.03.2004."}},
      {"service down, non-payer on the site",
       "7654320",
       false,
       "drawn",
       0,
       {"Societatea  \"SITE NEPLATITOR SRL\" _NU_ este plătitoare de TVA."}},
      {"service down, captcha cancelled", "1234565", false, "", -1, {kUnknown}},
      {"service down, wrong captcha",
       "1234565",
       false,
       "GRESIT",
       -1,
       {"Nu ați introdus codul de validare corect", kUnknown}},
      {"letters in front", "RO1234567", true, "drawn", -1, {"Acest CIF nu este valid."}},
      {"one character", " 7 ", true, "drawn", -1, {kLength1}},
      {"eleven characters", "12345678901", true, "drawn", -1, {kLength11}},
  };
  // The configured service address is read once, before any row runs, so rows with the service up
  // can restore it after a serviceDown() row.
  const std::string serviceUrl = ORVSettings::read("Servicii", ORVAnafTva::kSettingKey, "").toStdString();
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    if(r.serviceUp)
      ORVSettings::write("Servicii", ORVAnafTva::kSettingKey, ORVString(serviceUrl));
    else
      serviceDown();
    // The answer the captcha prompt will return: per the rows, an empty answer counts as cancelled
    // and 'GRESIT' as a wrong code.
    captchaAnswer = r.zCaptcha;
    BoxCloser closer;
    EXPECT_EQ(ORVVerificare::checkTva(r.zCif, window.get()), r.result);
    ASSERT_EQ(closer.boxes().size(), r.texts.size()) << closer.all();
    for(size_t i = 0; i < r.texts.size(); ++i)
      EXPECT_EQ(closer.boxes()[i].text, r.texts[i]);
  }
  // Codes that were refused never reached either peer.
  EXPECT_EQ(service->output().find("RO1234567"), std::string::npos);
  EXPECT_EQ(site->output().find("12345678901"), std::string::npos);
}

TEST_F(Verificare, VatCheckWithBothSourcesDownIsUnknown) {
  serviceDown();
  // The site settings point at a port with no listener, so with the service also down neither
  // source can answer.
  writeSiteSettings(orvtest::freePort());
  BoxCloser closer;
  EXPECT_EQ(ORVVerificare::checkTva("14399840", window.get()), -1);
  ASSERT_EQ(closer.boxes().size(), 1u) << closer.all();
  // Only one box is shown, and it carries the '(cod 1)' marker of the failed lookup.
  EXPECT_NE(closer.boxes()[0].text.find("(cod 1)"), std::string::npos) << closer.all();
}
