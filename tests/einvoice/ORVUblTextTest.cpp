/*
 * Tests the text helpers in the ubl namespace: whitespace squeezing and trimming, detecting a
 * lower-case first letter in UTF-8 text, splitting, replacement, date display and signed day
 * counts. ScopedEnv lets the day-count cases run under two TZ settings, and tzset is called after
 * each change so the C library reads the zone again.
 */
#include "einvoice/ORVUblText.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

using namespace ubl;

namespace {

/// Sets an environment variable for one scope and restores it after.
class ScopedEnv {
public:
  // Saves any current value before overwriting it, so the destructor can tell an unset variable
  // from one set to an empty string; the last argument 1 makes setenv replace an existing value.
  ScopedEnv(const char *zName, const char *zValue) : m_name(zName) {
    if(const char *z = std::getenv(zName)) m_old = z;
    setenv(zName, zValue, 1);
  }
  ~ScopedEnv() {
    // An empty m_old means the variable did not exist before, so it is removed rather than set to
    // empty.
    if(m_old)
      setenv(m_name.c_str(), m_old->c_str(), 1);
    else
      unsetenv(m_name.c_str());
  }
  // Copying is deleted so that two objects never both restore the same variable when destroyed.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string m_name;
  std::optional<std::string> m_old;
};

} // namespace

TEST(ORVUblText, SqueezesAndTrimsWhiteSpace) {
  const std::string t = "  a \t b  ";
  // Each run of white space becomes its first character and the ends are kept, so "  a \t b  "
  // gives " a b ".
  EXPECT_EQ(squeezeWhitespace(t), " a b ");
  EXPECT_EQ(squeezeWhitespace("a\t\t b"), "a\tb"); // the first of the run stays
  EXPECT_EQ(trimWhitespace("\t x y \n"), "x y");
}

TEST(ORVUblText, TellsLowerCaseStarts) {
  struct Row {
    const char *zText;
    bool lower;
  };
  // Only a lower-case first letter counts, including the comma-below letters; the cedilla "ş",
  // capitals, a leading digit and the empty string are all expected false.
  const Row rows[] = {
      {"abc", true}, {"ș", true},    {"țară", true}, {"ăla", true}, {"Ș", false},
      {"ş", false},  {"Abc", false}, {"1a", false},  {"", false},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zText);
    EXPECT_EQ(startsLowercase(r.zText), r.lower);
  }
}

TEST(ORVUblText, SplitsAndReplaces) {
  // Leading, trailing and doubled separators give empty pieces, so in these cases n separators
  // give n+1 pieces.
  EXPECT_EQ(splitText("#a#", "#"), (std::vector<std::string>{"", "a", ""}));
  EXPECT_EQ(splitText("a##b", "#"), (std::vector<std::string>{"a", "", "b"}));
  EXPECT_EQ(splitText("ab", "#"), (std::vector<std::string>{"ab"}));
  EXPECT_EQ(replaceAll("aXbX", "X", "XX"), "aXXbXX"); // not replaced again
  EXPECT_EQ(replaceAll("aaa", "a", ""), "");
}

TEST(ORVUblText, FormatsDatesAndCountsDays) {
  EXPECT_EQ(displayDate("2024-03-01", "/"), "01/03/2024");
  // Only the YYYY-MM-DD form is rearranged; any other text stays as it is.
  for(const char *z : {"20240301", "01.03.2024", "2024/03/01", "abcdefghij", "2024-3-1", "", "2024-03-0x"}) {
    SCOPED_TRACE(z);
    EXPECT_EQ(displayDate(z, "/"), z);
  }
  // Calendar days, here and in Bucharest, across both clock changes of 2024 (31 March, 27 October).
  for(const char *zTz : {"UTC", "Europe/Bucharest"}) {
    SCOPED_TRACE(zTz);
    // TZ is set on each pass of the loop and restored when tz goes out of scope at the end of that
    // pass.
    ScopedEnv tz("TZ", zTz);
    tzset();
    struct Row {
      const char *zFrom, *zTo;
      int days;
    };
    // Results are signed (to minus from) and count whole calendar days, so a span across a clock
    // change still counts in whole days: 30 March to 1 April gives 2.
    const Row rows[] = {{"2024-03-01", "2024-03-31", 30}, {"2024-03-31", "2024-03-01", -30},
                        {"2024-02-28", "2024-03-01", 2},  {"2024-03-30", "2024-04-01", 2},
                        {"2024-04-01", "2024-03-30", -2}, {"2024-10-26", "2024-10-28", 2},
                        {"2024-03-31", "2024-03-31", 0},  {"2023-12-31", "2025-01-01", 367}};
    for(const Row& r : rows) {
      SCOPED_TRACE(std::string(r.zFrom) + " .. " + r.zTo);
      EXPECT_EQ(dayDifference(r.zFrom, r.zTo), r.days);
    }
  }
  // Runs after the last ScopedEnv has restored TZ, so later tests see the original zone.
  tzset();
}
