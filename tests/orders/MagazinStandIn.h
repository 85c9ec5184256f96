#pragma once
// The web shop's stand-in as the tests start it: a test CA that the HTTP client trusts, the
// shop on 127.0.0.1 with that CA's server certificate, and the shop settings pointing at it.
// Shared by the order model tests and the main-window tests that open the orders view; the
// caller keeps a Secret Service stand-in in scope, where the settings put the password.

#include "core/ORVNetConfig.h"
#include "db/ORVSettings.h"
#include "orders/ORVMagazinBackend.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// Makes a test CA in `dir` and lets the HTTP client trust it, with 5-second time-outs.
inline void trustMagazinCa(const TempDir& dir) {
  auto made = run({sourceDir() + "/tests/standins/make-test-ca.sh", dir.path()});
  ASSERT_EQ(made.status, 0) << made.err;
  ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  ORVNetConfig::httpTimeoutMs = 5000;
}

/// Starts magazin_server.py with the CA of `dir` (made by trustMagazinCa) and the switches
/// `extra`, and writes the shop settings for it with the default account.
inline std::unique_ptr<StandIn> startMagazin(const TempDir& dir, const std::vector<std::string>& extra = {}) {
  std::vector<std::string> argv = {sourceDir() + "/tests/standins/magazin_server.py", "--cert", dir.file("server.pem"),
                                   "--key", dir.file("server.key")};
  argv.insert(argv.end(), extra.begin(), extra.end());
  auto shop = std::make_unique<StandIn>(argv);
  ORVMagazinAcces acces;
  acces.origine = ORVString("https://127.0.0.1:") + ORVString::number(shop->port());
  acces.utilizator = ORVMagazinBackend::kDefaultUtilizator;
  acces.parola = ORVMagazinBackend::kDefaultParola;
  ORVMagazinBackend::writeSettings(acces);
  return shop;
}

/// Undoes trustMagazinCa and startMagazin's settings.
inline void forgetMagazin() {
  ORVNetConfig::setExtraCaFile("");
  ORVNetConfig::resetTimeouts();
  ORVSettings::remove(ORVMagazinBackend::kSection, ORVMagazinBackend::kOrigine);
  ORVSettings::remove(ORVMagazinBackend::kSection, ORVMagazinBackend::kUtilizator);
  ORVSettings::remove(ORVMagazinBackend::kSection, ORVMagazinBackend::kParola);
}

} // namespace orvtest
