// E-mail settings without an application object: defaults of a fresh registry, the order of
// the validation problems, the address and port rules, and where the password goes (the
// Secret Service stand-in, or scrambled in the settings).
#include "exports/ORVEmailSettings.h"

#include "db/ORVSettings.h"
#include "tests/support/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Converts the messages to std::string so that gtest can compare whole vectors with ==, in order,
// and print both sides when they differ.
std::vector<std::string> texts(const std::vector<ORVString>& list) {
  std::vector<std::string> out;
  for(const ORVString& s : list)
    out.push_back(s.toStdString());
  return out;
}

// The store is declared before the scope, so it is built first and destroyed last, and the scope
// that gets its address never outlives it.
class EmailSettings : public ::testing::Test {
protected:
  orvtest::MemorySecretStore store;
  orvtest::SecretStoreScope scope{&store};
  // The process-wide settings are cleared before and after each test, so the defaults test always
  // starts from an empty registry and values saved here do not reach later tests.
  void SetUp() override { ORVSettings::clearProcessValues(); }
  void TearDown() override { ORVSettings::clearProcessValues(); }
};

} // namespace

TEST_F(EmailSettings, FreshRegistryGivesTheDefaults) {
  ORVEmailSettings s;
  s.load();
  EXPECT_EQ(s.port.toStdString(), "587");
  EXPECT_EQ(s.email_subject.toStdString(), "{tip_document} nr. {serie}-{nr} din {data} - {den_beneficiar}");
  EXPECT_EQ(s.email_text.toStdString(),
            "Bună ziua,\n\nV-am atașat {tip_document} nr. {serie}-{nr} din {data}.\n\n-- \n{nume_expeditor}\n");
  for(const ORVString *p : {&s.hostname, &s.username, &s.passwd, &s.sender_addr, &s.sender_name, &s.always_bcc,
                            &s.contract_reprezentant, &s.semnatura_nume, &s.adresa_web})
    EXPECT_EQ(p->length(), 0);
}

// With every field empty, only the "not set" messages appear. For example, an empty port gives the
// missing-port text but not the 1 to 65535 range text.
TEST_F(EmailSettings, EmptyRecordGivesFourProblemsInOrder) {
  ORVEmailSettings s;
  EXPECT_EQ(texts(s.validate()), (std::vector<std::string>{
                                     "Nu ați setat host-ul serverului de email.",
                                     "Nu ați setat portul serverului de email.",
                                     "Nu ați specificat adresa de email a expeditorului.",
                                     "Nu ați specificat numele expeditorului.",
                                 }));
  // Host and sender name are now set, so their messages go. The port 70000 is above 65535, the
  // sender address has two at signs, and the BCC address has a blank, so each gives a message that
  // quotes the value.
  s.hostname = "smtp.firma.ro";
  s.port = "70000";
  s.sender_addr = "a@b@c";
  s.sender_name = "Firma";
  s.always_bcc = "arhiva @firma.ro";
  EXPECT_EQ(texts(s.validate()),
            (std::vector<std::string>{
                "Portul serverului de email trebuie să fie un număr între 1 și 65535: 70000",
                "Adresa de email a expeditorului pare să conțină caractere invalide: a@b@c",
                "Ați specificat o adresă BCC ce pare să conțină caractere invalide: arhiva @firma.ro",
            }));
  s.port = "465";
  s.sender_addr = "facturi@firma.ro";
  s.always_bcc = "";
  // An empty BCC is not checked at all, so clearing it removes its message.
  EXPECT_TRUE(s.validate().empty()); // user name and password are not examined
}

TEST_F(EmailSettings, AddressRule) {
  struct Row {
    const char *address;
    bool valid;
  };
  const Row rows[] = {
      {"facturi@firma.ro", true},
      {"a.b-c_d@x", true}, // no dot needed in the domain
      {".a@b.", true},     // leading and trailing dots pass
      {"a@b@c", false},    // exactly one at sign
      {"a@b.ro@", false},
      {"@firma.ro", false},     // empty local part
      {"facturi@", false},      // empty domain
      {"fără@firma.ro", false}, // a letter with a diacritic
      {"ion popescu@firma.ro", false},
      {"a@firma..ro", false},
      {"a..b@firma.ro", true},              // two dots are refused only in the domain
      {"a@firma.ro\r\nBcc: x@y.ro", false}, // header injection
      {"a@firma.ro\n", false},
      {"a\t@firma.ro", false},
      {"a+b@firma.ro", false},
      {"firma.ro", false},
      {"", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.address);
    EXPECT_EQ(ORVEmailSettings::isValidAddress(r.address), r.valid);
  }
}

// The port must be plain decimal digits with no sign or blank and a value from 1 to 65535. Leading
// zeros are refused ("000587"), and an eleven-digit value is refused rather than wrapping round.
TEST_F(EmailSettings, PortRule) {
  struct Row {
    const char *port;
    bool valid;
  };
  const Row rows[] = {{"1", true},    {"25", true},     {"587", true},     {"65535", true},
                      {"0", false},   {"65536", false}, {"-25", false},    {"25a", false},
                      {" 25", false}, {"", false},      {"000587", false}, {"99999999999", false}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.port);
    EXPECT_EQ(ORVEmailSettings::isValidPort(r.port), r.valid);
  }
}

TEST_F(EmailSettings, PasswordGoesToTheSecretServiceWhenOneRuns) {
  ORVEmailSettings s;
  s.load();
  s.hostname = "smtp.firma.ro";
  s.passwd = "parolă secretă";
  EXPECT_EQ(s.save(), ORVEmailSettings::PasswordPlace::SecretService);
  // The default "absent" would come back with length 6 if the key were missing, so an empty result
  // shows that the entry is written with an empty value.
  EXPECT_EQ(ORVSettings::read("Email", "passwd", "absent").length(), 0);
  EXPECT_EQ(store.secrets[ORVEmailSettings::secretAccount().toStdString()], "parolă secretă");

  // A new object reads the password back from the secret store and the host from the settings.
  ORVEmailSettings back;
  back.load();
  EXPECT_EQ(back.passwd.toStdString(), "parolă secretă");
  EXPECT_EQ(back.hostname.toStdString(), "smtp.firma.ro");

  // Without a service the password is kept scrambled in the settings and still reads back.
  store.available = false;
  EXPECT_EQ(ORVEmailSettings::passwordPlace(), ORVEmailSettings::PasswordPlace::SettingsFile);
  back.passwd = "alta";
  EXPECT_EQ(back.save(), ORVEmailSettings::PasswordPlace::SettingsFile);
  ORVString stored = ORVSettings::read("Email", "passwd", "");
  EXPECT_NE(stored.toStdString().find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            0u);
  // The plain password must not appear in the stored text, and decoding base64 and then
  // unscrambling gives it back.
  EXPECT_EQ(stored.toStdString().find("alta"), std::string::npos);
  EXPECT_EQ(ORVString::fromBase64(stored).unscramble().toStdString(), "alta");
  ORVEmailSettings again;
  again.load();
  EXPECT_EQ(again.passwd.toStdString(), "alta");

  // An empty password entry reads back as an empty password.
  again.passwd = "";
  again.save();
  // The default "x" would give length 1 if the key were missing, so an empty password is written
  // as an empty entry, and load turns it into an empty string.
  EXPECT_EQ(ORVSettings::read("Email", "passwd", "x").length(), 0);
  ORVEmailSettings empty;
  empty.load();
  EXPECT_EQ(empty.passwd.length(), 0);
}

// Removing the bus address and pointing XDG_RUNTIME_DIR at a path that does not exist leaves no
// session bus to find. The store must then report itself unavailable, refuse to store, and clear
// the lookup's out value from "y" to empty.
TEST(ORVSecretServiceStore, IsUnavailableWithoutASessionBus) {
  const char *zBus = getenv("DBUS_SESSION_BUS_ADDRESS");
  const char *zRuntime = getenv("XDG_RUNTIME_DIR");
  // The values are copied because setenv and unsetenv may invalidate the pointers that getenv
  // returned.
  std::string bus = zBus ? zBus : "", runtime = zRuntime ? zRuntime : "";
  unsetenv("DBUS_SESSION_BUS_ADDRESS");
  setenv("XDG_RUNTIME_DIR", "/nonexistent-orvanta", 1);
  ORVSecretServiceStore store;
  EXPECT_FALSE(store.isAvailable());
  EXPECT_FALSE(store.store("test/account", "x"));
  ORVString out("y");
  EXPECT_FALSE(store.lookup("test/account", out));
  EXPECT_EQ(out.length(), 0);
  // Each variable goes back to how it was: it is restored if it was set and removed if it was not.
  // Because the checks above are EXPECTs, this restore still runs after a failure.
  if(zBus) setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  if(zRuntime)
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  else
    unsetenv("XDG_RUNTIME_DIR");
}
