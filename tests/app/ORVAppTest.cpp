// What start-up takes from the user's settings before the database opens: the service
// settings for the network layer, the exchange-rate address, and the server password, moved
// out of the clear entry that older builds wrote and handed to the database's open.
#include "app/ORVApp.h"

#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVDatabase.h"
#include "tests/support/MemorySecretStore.h"

#include <gtest/gtest.h>

TEST(ORVAppStartup, SettingsReachTheirUsersAndTheClearServerPasswordMoves) {
  orvtest::MemorySecretStore store;
  orvtest::SecretStoreScope scope(&store);
  ORVSettings::clearProcessValues();
  ORVSettings::write("Servicii", "curs_valutar", "https://curs.example:8443/");
  ORVSettings::write("Servicii", "ca_extra", "/etc/orvanta/ca.pem");
  ORVSettings::write("Server", "password", "parolă veche");

  applyStartupSettings();
  EXPECT_EQ(ORVBufCursValutar::serviceUrl(), "https://curs.example:8443");
  EXPECT_EQ(ORVNetConfig::extraCaFile(), "/etc/orvanta/ca.pem");
  EXPECT_EQ(ORVSettings::read("Server", "password", "(nesetat)"), "(nesetat)");
  EXPECT_EQ(store.secrets["Orvanta/Server/passwd"], "parolă veche");
  ASSERT_TRUE(ORVDatabase::serverPassword);
  EXPECT_EQ(ORVDatabase::serverPassword(), "parolă veche");
  // The password is looked up when the database opens, so a later change is what it takes.
  store.secrets["Orvanta/Server/passwd"] = "nouă";
  EXPECT_EQ(ORVDatabase::serverPassword(), "nouă");

  ORVDatabase::serverPassword = nullptr;
  ORVBufCursValutar::setServiceUrl("");
  ORVNetConfig::setExtraCaFile("");
  ORVSettings::clearProcessValues();
}
