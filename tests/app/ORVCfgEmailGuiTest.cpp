// The e-mail settings dialog under Xvfb: what is typed is saved, and the password never
// lands in the settings files in clear: with a Secret Service (a stand-in store) the files
// hold no trace of it; without one it is scrambled in a 0600 file in a 0700 folder. The
// e-Factura options dialog beside it: which switches it shows and what it writes.
#include "app/ORVCfgEFactura.h"
#include "app/ORVCfgEmail.h"
#include "db/ORVOptiuni.h"
#include "db/ORVSettings.h"
#include "exports/ORVEmailSettings.h"
#include "tests/app/AppGuiSupport.h"
#include "tests/support/MemorySecretStore.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVTextField.h"

#include <string>
#include <sys/stat.h>

namespace {

class EmailDialog : public orvtest::AppGuiTest {
protected:
  orvtest::MemorySecretStore store;
  orvtest::SecretStoreScope scope{&store};
  static FX::FXWindow *dialog() { return app()->getModalWindow(); }
  // The fields in form order: host, port, user, password, name, from, bcc, subject.
  static ORVTextField *field(int i) { return orvtest::windowsOf<ORVTextField>(dialog()).at(i); }
  // Runs the dialog, typing `password` and a host, then saving; true when run() said saved.
  bool saveWithPassword(const std::string& password, std::string *pNote = nullptr) {
    std::string passwdOptions;
    steps({[&] {
      if(pNote) *pNote = orvtest::visibleTexts(dialog());
      field(0)->setText("smtp.firma.ro");
      ASSERT_TRUE(field(3)->getTextStyle() & FX::TEXTFIELD_PASSWD);
      field(3)->setText(password.c_str());
      orvtest::command(dialog(), FX::FXDialogBox::ID_ACCEPT);
    }});
    return ORVCfgEmail::run(nullptr);
  }
  // Every file below the settings folder that contains `needle`.
  static std::string filesHolding(const std::string& needle) {
    return orvtest::run({"grep", "-rlF", "--", needle, std::string(getenv("HOME")) + "/.foxrc"}).out;
  }
};

int modeOf(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 ? static_cast<int>(st.st_mode & 0777) : -1;
}

} // namespace

TEST_F(EmailDialog, PasswordWithASecretServiceLeavesNoTraceInTheSettingsFiles) {
  std::string note;
  ASSERT_TRUE(saveWithPassword("Parola-Secreta-123", &note));
  EXPECT_NE(note.find("Secret Service"), std::string::npos) << note;
  EXPECT_EQ(store.secrets[ORVEmailSettings::secretAccount().toStdString()], "Parola-Secreta-123");
  const std::string file = ORVEmailSettings::settingsFile().toStdString();
  ASSERT_EQ(modeOf(file), 0600);
  EXPECT_NE(orvtest::readFile(file).find("smtp.firma.ro"), std::string::npos); // the file was written
  EXPECT_EQ(filesHolding("Parola-Secreta-123"), "");
  std::string scrambled = ORVString("Parola-Secreta-123").scramble().toBase64().toStdString();
  EXPECT_EQ(orvtest::readFile(file).find("passwd=" + scrambled.substr(0, 4)), std::string::npos);

  // The next opening shows it again (hidden) from the store.
  std::string shown;
  steps({[&] {
    shown = field(3)->getText().text();
    orvtest::command(dialog(), FX::FXDialogBox::ID_CANCEL);
  }});
  EXPECT_FALSE(ORVCfgEmail::run(nullptr));
  EXPECT_EQ(shown, "Parola-Secreta-123");
}

TEST_F(EmailDialog, PasswordWithoutASecretServiceIsScrambledInAPrivateFile) {
  store.available = false;
  std::string note;
  ASSERT_TRUE(saveWithPassword("Alta-Parola-456", &note));
  EXPECT_NE(note.find("doar de utilizatorul curent"), std::string::npos) << note;
  const std::string file = ORVEmailSettings::settingsFile().toStdString();
  EXPECT_EQ(modeOf(file), 0600);
  EXPECT_EQ(modeOf(file.substr(0, file.rfind('/'))), 0700);
  EXPECT_EQ(filesHolding("Alta-Parola-456"), "");
  ORVEmailSettings back;
  back.load();
  EXPECT_EQ(back.passwd.toStdString(), "Alta-Parola-456");
  EXPECT_EQ(back.hostname.toStdString(), "smtp.firma.ro");
  // FOX writes the registry again when the program ends: the folder keeps it private.
  app()->reg().write();
  EXPECT_EQ(modeOf(file.substr(0, file.rfind('/'))), 0700);
}

TEST_F(EmailDialog, CancelChangesNothing) {
  ORVSettings::write("Email", "hostname", "vechi.ro");
  steps({[&] {
    field(0)->setText("nou.ro");
    orvtest::command(dialog(), FX::FXDialogBox::ID_CANCEL);
  }});
  EXPECT_FALSE(ORVCfgEmail::run(nullptr));
  EXPECT_EQ(ORVSettings::read("Email", "hostname", "").toStdString(), "vechi.ro");
}

namespace {

class EFacturaDialog : public orvtest::AppGuiTest {
protected:
  orvtest::AppDatabase database;
  static std::vector<ORVCheckBox::Priv *> boxes() {
    return orvtest::windowsOf<ORVCheckBox::Priv>(app()->getModalWindow());
  }
};

} // namespace

TEST_F(EFacturaDialog, ShowsTheBuyerVatSwitchOnlyForAnIssuerWithoutRO) {
  struct Row {
    const char *atrf;
    size_t boxes;
  };
  const Row rows[] = {{"RO", 6}, {"ro", 7}, {"RO ", 7}, {"", 7}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.atrf);
    database.db().exec("DELETE FROM optiuni WHERE ctx='PREST'");
    database.db().execf("INSERT INTO optiuni (ctx, opt, val) VALUES ('PREST', 'atrf', '%s')", r.atrf);
    size_t count = 0;
    std::vector<bool> states;
    steps({[&] {
      for(auto *b : boxes())
        states.push_back(b->getCheck());
      count = states.size();
      orvtest::command(app()->getModalWindow(), FX::FXDialogBox::ID_CANCEL);
    }});
    ORVCfgEFactura::run(nullptr);
    EXPECT_EQ(count, r.boxes);
    // A fresh database: the payment-means switch on, the rest off.
    ASSERT_FALSE(states.empty());
    EXPECT_TRUE(states[0]);
    for(size_t i = 1; i < states.size(); ++i)
      EXPECT_FALSE(states[i]) << i;
  }
  EXPECT_EQ(database.shell("SELECT COUNT(*) FROM optiuni WHERE ctx='EFACTURA'"), "0"); // cancel writes nothing
}

TEST_F(EFacturaDialog, SavesTheSwitchesAndAsksForARestartOnlyForThePaymentMeans) {
  // Switches 2 to 7 changed: saved without a notice.
  std::string title;
  steps({[&] {
    auto all = boxes();
    for(size_t i = 1; i < all.size(); ++i)
      all[i]->setCheck(true);
    orvtest::command(app()->getModalWindow(), FX::FXDialogBox::ID_ACCEPT);
  }});
  ORVCfgEFactura::run(nullptr);
  EXPECT_EQ(database.shell("SELECT opt || '=' || val FROM optiuni WHERE ctx='EFACTURA' ORDER BY opt"),
            "activeaza_selectie_instrument_plata=1\nelimina_diacritice=1\nexporta_date_contact_cumparator=1\n"
            "exporta_date_contact_vanzator=1\nforteaza_cod_tva_cumparator=1\nforteaza_regcom_cumparator_in_bt_47=1\n"
            "forteaza_regcom_vanzator_in_bt_30=1");
  // The payment-means switch changed: the "Restart" notice comes before the write.
  std::string text, valueDuringNotice;
  steps({[&] {
           boxes()[0]->setCheck(false);
           orvtest::command(app()->getModalWindow(), FX::FXDialogBox::ID_ACCEPT);
         },
         [&] {
           valueDuringNotice = database.shell(
               "SELECT val FROM optiuni WHERE ctx='EFACTURA' AND opt='activeaza_selectie_instrument_plata'");
         },
         closeBox(&title, &text)});
  ORVCfgEFactura::run(nullptr);
  EXPECT_EQ(title, "Restart");
  EXPECT_EQ(text, "Pentru ca modificările să aibă efect, reporniți Orvanta.");
  EXPECT_EQ(valueDuringNotice, "1");
  EXPECT_EQ(
      database.shell("SELECT val FROM optiuni WHERE ctx='EFACTURA' AND opt='activeaza_selectie_instrument_plata'"),
      "0");
}
