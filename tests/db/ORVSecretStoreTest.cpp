// Passwords kept per database: in the secret store when one runs, else scrambled in the
// settings; a password that older builds kept in clear moves there once and its clear entry
// goes. The network server's password is the case at hand ("Server": "password" in clear,
// "passwd" scrambled).
#include "db/ORVSecretStore.h"

#include "db/ORVSettings.h"
#include "tests/support/MemorySecretStore.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char *const kUnset = "(nesetat)";

std::string entry(const char *zKey) {
  return ORVSettings::read("Server", zKey, kUnset).toStdString();
}

class KeptPassword : public ::testing::Test {
protected:
  void SetUp() override { ORVSettings::clearProcessValues(); }
  void TearDown() override { ORVSettings::clearProcessValues(); }
  orvtest::MemorySecretStore store;
  orvtest::SecretStoreScope scope{&store};
  const ORVKeptPassword password{"Server", "passwd"};
};

} // namespace

TEST_F(KeptPassword, AClearPasswordMovesOnceToWhereItIsKept) {
  struct Row {
    bool secretService;  // whether the store runs
    const char *clear;   // the old clear entry; null: unset
    bool moved;          // what adoptClearEntry answers
    const char *secret;  // what the store holds afterwards; null: nothing
    bool scrambledEntry; // whether "passwd" holds a scrambled copy
  };
  const Row rows[] = {
      {true, "parolă ş", true, "parolă ş", false},
      {false, "parolă ş", true, nullptr, true},
      {true, nullptr, false, nullptr, false}, // nothing to move
      {true, "", false, nullptr, false},      // an empty clear entry just goes
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.secretService ? "store" : "no store") + "|" + (r.clear ? r.clear : "-"));
    ORVSettings::clearProcessValues();
    store.secrets.clear();
    store.available = r.secretService;
    if(r.clear) ORVSettings::write("Server", "password", r.clear);
    EXPECT_EQ(password.adoptClearEntry("password"), r.moved);
    EXPECT_EQ(entry("password"), kUnset); // no clear copy stays
    if(r.secret) {
      ASSERT_EQ(store.secrets.count("Orvanta/Server/passwd"), 1u);
      EXPECT_EQ(store.secrets["Orvanta/Server/passwd"], r.secret);
    }
    else
      EXPECT_TRUE(store.secrets.empty());
    std::string kept = entry("passwd");
    if(r.scrambledEntry) {
      EXPECT_EQ(kept.find("parol"), std::string::npos) << kept;
      EXPECT_EQ(ORVString::fromBase64(ORVString(kept.c_str())).unscramble(), "parolă ş");
    }
    else
      EXPECT_TRUE(kept == kUnset || kept.empty()) << kept;
    EXPECT_EQ(password.load().toStdString(), r.moved ? "parolă ş" : "");
    // A second start finds nothing more to move and the same password.
    EXPECT_FALSE(password.adoptClearEntry("password"));
    EXPECT_EQ(password.load().toStdString(), r.moved ? "parolă ş" : "");
  }
}

TEST_F(KeptPassword, SavingWhereAStoreRunsLeavesNoCopyInTheSettings) {
  store.available = false;
  EXPECT_EQ(password.save("veche"), ORVKeptPassword::Place::SettingsFile);
  store.available = true;
  EXPECT_EQ(password.save("nouă"), ORVKeptPassword::Place::SecretService);
  EXPECT_EQ(entry("passwd"), "");
  EXPECT_EQ(password.load(), "nouă");
  // An empty password forgets the stored one everywhere.
  EXPECT_EQ(password.save(""), ORVKeptPassword::Place::SecretService);
  EXPECT_TRUE(store.secrets.empty());
  EXPECT_EQ(password.load(), "");
}
