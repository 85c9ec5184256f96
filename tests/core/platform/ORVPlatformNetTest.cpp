// Start-up: the locale variable, SIGPIPE, and the network clock queried on its own
// thread (against a loopback time server 120 s ahead) without making start-up wait;
// the printer list from a loopback IPP server answering as CUPS does.
#include "core/ORVDateTime.h"
#include "core/platform/ORVPlatform.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>

TEST(ORVPlatform, StartupQueriesTheClockInTheBackground) {
  orvtest::StandIn server(
      {"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/sntp_server.py", "--offset", "120"});
  ASSERT_GT(server.port(), 0);
  ORVDateTime::clockOffset.store(0);
  ORVDateTime::setTimeServer(ORVString("127.0.0.1"), server.port());
  ORVDateTime::setClockTimeout(2000);
  setenv("LANG", "C", 1);

  auto start = std::chrono::steady_clock::now();
  ORVPlatform::startup();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500)); // does not wait

  EXPECT_STREQ(getenv("LANG"), "ro_RO.UTF-8");
  struct sigaction current {};
  sigaction(SIGPIPE, nullptr, &current);
  EXPECT_EQ(current.sa_handler, SIG_IGN);

  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while(ORVDateTime::clockOffset.load() == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_GE(ORVDateTime::clockOffset.load(), 119);
  EXPECT_LE(ORVDateTime::clockOffset.load(), 121);
  ORVPlatform::cleanup();
  ORVDateTime::clockOffset.store(0);
}

TEST(ORVPlatform, PrintersAreTheDestinationsOfThePrintServer) {
  orvtest::StandIn server({"/usr/bin/python3", orvtest::sourceDir() + "/tests/standins/ipp_server.py", "--printer",
                           "Birou", "--printer", "Etichete_2", "--default", "Etichete_2"});
  ASSERT_GT(server.port(), 0);
  orvtest::TempDir home; // no ~/.cups/lpoptions of the user running the tests
  std::string address = "127.0.0.1:" + std::to_string(server.port());
  setenv("CUPS_SERVER", address.c_str(), 1);
  setenv("HOME", home.path().c_str(), 1);
  std::vector<ORVString> names = ORVPlatform::printers();
  ASSERT_EQ(names.size(), 2u);
  EXPECT_STREQ(names[0].text(), "Birou");
  EXPECT_STREQ(names[1].text(), "Etichete_2");
  EXPECT_NE(server.output().find("OP 0x4002"), std::string::npos); // CUPS-Get-Printers
}
