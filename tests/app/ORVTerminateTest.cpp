// The terminate handler: every kind of escaped exception ends the process with status 1
// after one fatal-error alert (standard error without a display).
#include "app/ORVTerminate.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "db/ORVSettings.h"

#include <gtest/gtest.h>

#include <exception>
#include <stdexcept>
#include <string>

namespace {

// std::terminate is called inside the catch block, so the thrown exception is still the current
// one. The handler can then tell which kind escaped.
template<typename F> void terminateWith(F thrower) {
  std::set_terminate(terminateHandler);
  try {
    thrower();
  }
  catch(...) {
    std::terminate();
  }
}

} // namespace

TEST(ORVTerminate, EscapedExceptionsEndWithOneFatalAlert) {
  // With the "threadsafe" style, each death test runs in a freshly executed child process.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The last argument is a regular expression matched against standard error, so parentheses are
  // escaped. An old-style exception shows its location, ": ", then its message.
  EXPECT_EXIT(terminateWith([] { throw ORVException_old("disc plin", "ORVSQLDatabase::exec()"); }),
              ::testing::ExitedWithCode(1),
              "Eroare Orvanta\nUnhandled exception:\n\nORVSQLDatabase::exec\\(\\): disc plin\n\nAceastă eroare este "
              "fatală");
  EXPECT_EXIT(terminateWith([] { throw ORVException("SQLite::open()", "refuzat", 0); }), ::testing::ExitedWithCode(1),
              "SQLite::open\\(\\): refuzat");
  EXPECT_EXIT(terminateWith([] { throw std::out_of_range("index 7"); }), ::testing::ExitedWithCode(1),
              "std::exception: index 7");
  // A thrown value that is not an exception is reported as "Unknown exception".
  EXPECT_EXIT(terminateWith([] { throw 42; }), ::testing::ExitedWithCode(1),
              "Unhandled exception: Unknown exception\n\nAceastă");
  // Calling terminate with no exception active gives the same report.
  EXPECT_EXIT(
      {
        std::set_terminate(terminateHandler);
        std::terminate();
      },
      ::testing::ExitedWithCode(1), "Unhandled exception: Unknown exception");
}

TEST(ORVTerminate, FatalTextEndsWithTheNoticeAndTheThanks) {
  std::string text = fatalErrorText("X").text();
  EXPECT_EQ(text.rfind("X\n\nAceastă eroare este fatală. Orvanta va fi închis după ce apăsați pe OK.\n\n", 0), 0u);
  EXPECT_NE(text.find("specificând versiunea aplicației și pașii care au dus la această eroare.\n\nVă mulțumim"),
            std::string::npos);
}

TEST(ORVTerminate, FatalTextNamesTheSupportAddressSetting) {
  // Starting from cleared values shows the default address first. Clearing again at the end keeps
  // the written address from reaching later tests.
  ORVSettings::clearProcessValues();
  const std::string ask = "Vă rugăm să trimiteți o captură de ecran cu această eroare la ";
  EXPECT_NE(std::string(fatalErrorText("X").text()).find(ask + "suport@orvsoft.ro specificând"), std::string::npos);
  ORVSettings::write("Servicii", "suport", "ajutor@firma-mea.ro");
  EXPECT_NE(std::string(fatalErrorText("X").text()).find(ask + "ajutor@firma-mea.ro specificând"), std::string::npos);
  ORVSettings::clearProcessValues();
}
