#pragma once
// Fixture of the web-shop tests: a FOX application for the background jobs, a test CA, the
// shop stand-in on 127.0.0.1 with its settings, and a Secret Service stand-in for the password.

#include "tests/orders/MagazinStandIn.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace orvtest {

class MagazinFixture : public DisplayTest {
protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if(IsSkipped()) return;
    if(!s_app) {
      static int argc = 1;
      static char arg0[] = "OrdersGuiTest";
      static char *argv[] = {arg0, nullptr};
      s_app = new FX::FXApp("OrdersGuiTest", "Orvanta");
      s_app->init(argc, argv);
      s_app->create();
    }
    trustMagazinCa(m_dir);
  }
  void TearDown() override { forgetMagazin(); }
  // Starts the shop with extra switches and points the settings at it.
  StandIn& startShop(const std::vector<std::string>& extra = {}) {
    m_shop = startMagazin(m_dir, extra);
    return *m_shop;
  }
  // The stand-in's log lines (one JSON object each).
  std::vector<std::string> log() const {
    std::vector<std::string> lines;
    std::string text = m_shop->output();
    size_t at = 0;
    while(at < text.size()) {
      size_t end = text.find('\n', at);
      if(end == std::string::npos) break;
      lines.push_back(text.substr(at, end - at));
      at = end + 1;
    }
    return lines;
  }
  // Lines of the log that name the path.
  std::vector<std::string> requestsTo(const std::string& path) const {
    std::vector<std::string> out;
    for(const std::string& line : log())
      if(line.find("\"path\": \"" + path + "\"") != std::string::npos) out.push_back(line);
    return out;
  }
  // Runs the event loop until `done` holds, at most ten seconds.
  template<typename F> static bool runUntil(F done) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while(!done()) {
      if(std::chrono::steady_clock::now() > deadline) return false;
      if(!s_app->runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // Runs the event loop for a while, for tests that show nothing more happens.
  static void runFor(int ms) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while(std::chrono::steady_clock::now() < deadline)
      if(!s_app->runOneEvent(false)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }

  static inline FX::FXApp *s_app = nullptr;
  MemorySecretStore m_secrets;
  SecretStoreScope m_secretScope{&m_secrets};
  TempDir m_dir;
  std::unique_ptr<StandIn> m_shop;
};

} // namespace orvtest
