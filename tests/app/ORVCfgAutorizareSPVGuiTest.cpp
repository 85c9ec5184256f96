// The SPV authorisation dialog run modally under Xvfb on a temporary database: refused texts
// keep the dialog open with their message, a good token is stored scrambled and reads back,
// and a reopened dialog never shows the stored token in any of its widgets.
#include "app/ORVCfgAutorizareSPV.h"
#include "db/ORVSettings.h"
#include "db/ORVSpvToken.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

std::string base64Url(const std::string& json) {
  std::string b = ORVString(json).toBase64().toStdString();
  for(char& c : b) {
    if(c == '+') c = '-';
    if(c == '/') c = '_';
  }
  while(!b.empty() && b.back() == '=')
    b.pop_back();
  return b;
}

// A well-formed token of `length` characters issued 14/11/2023 22:13:20 UTC.
std::string makeToken(size_t length) {
  std::string token =
      base64Url("{\"alg\":\"RS512\"}") + "." + base64Url("{\"iat\":1700000000,\"exp\":1707776000}") + ".";
  while(token.size() < length)
    token += 'Q';
  return token;
}

class SpvDialog : public orvtest::AppGuiTest {
protected:
  orvtest::AppDatabase database;
  void SetUp() override {
    AppGuiTest::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
  }
  static FX::FXWindow *dialog() { return app()->getModalWindow(); }
  static ORVTextArea *area() { return orvtest::windowsOf<ORVTextArea>(dialog()).at(0); }
  static ORVTextField *issuedField() {
    // The read-only fields after the link field: "Emis la:" then "Expiră la:".
    auto fields = orvtest::windowsOf<ORVTextField>(dialog());
    return fields.at(fields.size() - 2);
  }
  // Puts `text` into the token area as a paste would and presses "&Salvează".
  static Step save(const std::string& text) {
    return [text] {
      area()->set(ORVString(text));
      orvtest::command(dialog(), FX::FXDialogBox::ID_ACCEPT);
    };
  }
  static Step cancel() {
    return [] { orvtest::command(dialog(), FX::FXDialogBox::ID_CANCEL); };
  }
};

} // namespace

TEST_F(SpvDialog, RefusesBadTokensThenStoresAGoodOne) {
  const std::string token = makeToken(1700);
  std::string inside, tooShort, empty, title;
  std::string dialogTitle, issued;
  steps({
      [&] { dialogTitle = orvtest::modalTitle(app()); },
      save("  abc def  "),
      closeBox(&title, &inside),
      save(token.substr(0, 1599)),
      closeBox(nullptr, &tooShort),
      save(" \n\t"),
      closeBox(nullptr, &empty),
      [&] {
        area()->set(ORVString("\n" + token + "\n"));
        issued = issuedField()->getText().text();
        orvtest::command(dialog(), FX::FXDialogBox::ID_ACCEPT);
      },
  });
  ORVCfgAutorizareSPV::run(nullptr);
  EXPECT_EQ(dialogTitle, "Autorizare SPV");
  EXPECT_EQ(title, "Eroare");
  EXPECT_EQ(inside, "Codul de autorizare pare incorect (conține caracterul invalid \" \").");
  EXPECT_EQ(tooShort, "Codul de autorizare pare incorect (prea puține caractere).");
  EXPECT_EQ(empty, "Nu ați completat codul de autorizare.");
  EXPECT_EQ(issued, "14/11/2023 22:13:20");
  EXPECT_EQ(ORVSpvToken::load().toStdString(), token); // trimmed, then stored
  std::string row = database.shell("SELECT val FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'");
  EXPECT_EQ(row.find(token.substr(0, 30)), std::string::npos);
  EXPECT_EQ(ORVString::fromBase64(ORVString(row)).unscramble().toStdString(), token);
}

TEST_F(SpvDialog, ReopenedDialogNeverShowsTheStoredToken) {
  const std::string token = makeToken(1650);
  ORVSpvToken::store(ORVString(token));
  ORVSettings::write("ORVCfgAutorizareSPV", "disponibilitate_semnatura", "7"); // out of range: first item
  std::string shown, areaText, issued, expires, same, note;
  int firstItem = -1;
  steps({
      [&] {
        shown = orvtest::visibleTexts(dialog());
        areaText = area()->getText().text();
        issued = issuedField()->getText().text();
        expires = orvtest::windowsOf<ORVTextField>(dialog()).back()->getText().text();
        firstItem = orvtest::windowsOf<ORVComboBox>(dialog()).at(0)->getCurrentItem();
      },
      save(token),
      closeBox(nullptr, &same),
      [&] {
        // The refused text is cleared by "Șterge cod de autorizare vechi"; the area stays empty.
        auto *combo = orvtest::windowsOf<ORVComboBox>(dialog()).at(0);
        combo->setCurrentItem(2, false);
        area()->set(ORVString());
        orvtest::command(dialog(), FX::FXDialogBox::ID_CANCEL);
      },
  });
  ORVCfgAutorizareSPV::run(nullptr);
  EXPECT_EQ(shown.find(token.substr(0, 20)), std::string::npos) << shown;
  EXPECT_EQ(shown.find(token.substr(token.size() - 40)), std::string::npos);
  EXPECT_NE(shown.find("Există un cod de autorizare salvat"), std::string::npos) << shown;
  EXPECT_EQ(areaText, "");
  EXPECT_EQ(issued, "14/11/2023 22:13:20"); // the stored token's dates
  EXPECT_EQ(expires, "12/02/2024 22:13:20");
  EXPECT_EQ(firstItem, 0);
  EXPECT_EQ(same, "Nu ați inlocuit codul de autorizare vechi cu cel nou.");
  // Cancelling stores no token but keeps the availability last chosen.
  EXPECT_EQ(ORVSpvToken::load().toStdString(), token);
  EXPECT_EQ(ORVSettings::read("ORVCfgAutorizareSPV", "disponibilitate_semnatura", "").toStdString(), "2");
}
