// The date interval under a real X display: a new interval on today's date, sides switched
// off and on by their check boxes, the six shortcuts against a pinned clock (one callback
// each, both sides switched back on) and the handle and window deleting each other.
#include "core/ORVDateTime.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVTextField.h"

#include <fxkeys.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

// Pins the local time zone for one test and restores the previous one.
class PinnedZone {
public:
  explicit PinnedZone(const char *zone) {
    const char *old = std::getenv("TZ");
    hadOld = old != nullptr;
    if(hadOld) previous = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~PinnedZone() {
    if(hadOld)
      setenv("TZ", previous.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }

private:
  bool hadOld = false;
  std::string previous;
};

// Seconds since 1970 of a local wall-clock time in the pinned zone.
time_t localTime(int y, int m, int d, int hh = 12, int mm = 0, int ss = 0) {
  struct tm t {};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  t.tm_hour = hh;
  t.tm_min = mm;
  t.tm_sec = ss;
  t.tm_isdst = -1;
  return mktime(&t);
}

std::string todayText() {
  const FX::FXDate today = FX::FXDate::localDate();
  char text[16];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", today.year(), today.month(), today.day());
  return text;
}

struct Call {
  std::string from, to;
  bool operator==(const Call&) const = default;
};

class ORVDateIntervalGui : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  FX::FXVerticalFrame *holder = nullptr; // the list view's filter area
  ORVDateInterval *interval = nullptr;
  std::vector<Call> calls;

  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "interval", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 700, 200);
    holder = new FX::FXVerticalFrame(win);
    interval = new ORVDateInterval(holder, [this](const ORVString& from, const ORVString& to) {
      calls.push_back({from.toStdString(), to.toStdString()});
    });
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(30);
  }
  void TearDown() override {
    delete win;
    ORVDateTime::clockOffset = 0;
  }

  // A left click as FOX delivers it: press, then release over the same window.
  static void click(FX::FXWindow *window) {
    FX::FXEvent ev;
    ev.win_x = 2;
    ev.win_y = 2;
    ev.code = 1;
    ev.state = 0;
    ev.type = FX::SEL_LEFTBUTTONPRESS;
    window->handle(window, FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &ev);
    ev.type = FX::SEL_LEFTBUTTONRELEASE;
    window->handle(window, FXSEL(FX::SEL_LEFTBUTTONRELEASE, 0), &ev);
  }
};

} // namespace

TEST_F(ORVDateIntervalGui, NewIntervalIsTodayOnBothSidesAndSilent) {
  EXPECT_EQ(interval->dateFrom().toStdString(), todayText());
  EXPECT_EQ(interval->dateTo().toStdString(), todayText());
  EXPECT_TRUE(interval->fromCheckBox()->isChecked());
  EXPECT_TRUE(interval->toCheckBox()->isChecked());
  EXPECT_FALSE(interval->from->todayBtn()->shown()); // created with options 0
  EXPECT_TRUE(interval->from->day()->isEditable());
  EXPECT_EQ(std::string(interval->fromCheckBox()->window()->getText().text()), "De la data");
  EXPECT_EQ(std::string(interval->toCheckBox()->window()->getText().text()), "Până la data");
  const char *labels[] = {"Azi", "Ieri", "Luna curentă", "Luna trecută", "Anul curent", "Anul trecut"};
  for(int i = 0; i < ORVDateShortcuts::COUNT; ++i)
    EXPECT_STREQ(interval->shortcutButton(ORVDateShortcuts::Shortcut(i))->getText().text(), labels[i]);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ORVDateIntervalGui, SidesSwitchOffAndOnKeepingTheirDates) {
  interval->from->setValue("2024-03-01");
  interval->to->setValue("2024-03-31");
  interval->reset();
  EXPECT_EQ(interval->dateFrom(), ORVString());
  EXPECT_EQ(interval->dateTo(), ORVString());
  EXPECT_FALSE(interval->from->isEmpty()); // still shown, only switched off
  EXPECT_FALSE(interval->to->day()->isEnabled());
  EXPECT_TRUE(calls.empty());

  click(interval->fromCheckBox()->window());
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Call{"2024-03-01", ""}));
  EXPECT_EQ(interval->dateFrom(), ORVString("2024-03-01"));
  EXPECT_TRUE(interval->from->day()->isEnabled());

  click(interval->toCheckBox()->window());
  click(interval->fromCheckBox()->window()); // off again
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[1], (Call{"2024-03-01", "2024-03-31"}));
  EXPECT_EQ(calls[2], (Call{"", "2024-03-31"}));
  EXPECT_EQ(interval->dateFrom(), ORVString());
  EXPECT_EQ(interval->dateTo(), ORVString("2024-03-31"));
}

TEST_F(ORVDateIntervalGui, TypedDateReportsBothBounds) {
  interval->from->setValue("2024-03-10");
  interval->to->setValue("2024-03-20");
  ORVTextField *day = interval->from->day();
  day->setFocus();
  day->handle(day, FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_DELETE_ALL), nullptr);
  type(day, "31");
  interval->from->month()->setFocus();
  interval->from->month()->handle(interval->from->month(), FXSEL(FX::SEL_COMMAND, FX::FXTextField::ID_DELETE_ALL),
                                  nullptr);
  type(interval->from->month(), "4");
  key(interval->from->month(), KEY_Return);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0], (Call{"2024-04-30", "2024-03-20"})); // corrected before it is reported
}

TEST_F(ORVDateIntervalGui, ShortcutsSetBothSidesFromThePinnedClockAndReportOnce) {
  PinnedZone zone("Europe/Bucharest");
  using S = ORVDateShortcuts;
  struct Row {
    const char *what;
    S::Shortcut shortcut;
    time_t now;
    const char *from, *to;
  };
  const Row rows[] = {
      {"today", S::Today, localTime(2024, 5, 17), "2024-05-17", "2024-05-17"},
      {"yesterday just after midnight", S::Yesterday, localTime(2024, 3, 1, 0, 0, 5), "2024-02-29", "2024-02-29"},
      {"yesterday on New Year's Day", S::Yesterday, localTime(2025, 1, 1, 0, 1), "2024-12-31", "2024-12-31"},
      // the day after summer time starts has 23 hours: 24 hours back would be two days
      {"yesterday across summer time", S::Yesterday, localTime(2024, 4, 1, 0, 30), "2024-03-31", "2024-03-31"},
      {"last month across the year", S::LastMonth, localTime(2025, 1, 15), "2024-12-01", "2024-12-31"},
      {"last month is a leap February", S::LastMonth, localTime(2024, 3, 31), "2024-02-01", "2024-02-29"},
      {"last month is a common February", S::LastMonth, localTime(2023, 3, 1, 0, 0), "2023-02-01", "2023-02-28"},
      {"current month in April", S::CurrentMonth, localTime(2024, 4, 10), "2024-04-01", "2024-04-30"},
      {"current month, leap February", S::CurrentMonth, localTime(2024, 2, 10), "2024-02-01", "2024-02-29"},
      {"current year", S::CurrentYear, localTime(2024, 7, 1), "2024-01-01", "2024-12-31"},
      {"last year on New Year's Day", S::LastYear, localTime(2024, 1, 1, 0, 0), "2023-01-01", "2023-12-31"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.what);
    interval->systemClock = [&r] { return r.now; };
    // The current month follows the network-corrected date: pin it to the same moment.
    ORVDateTime::clockOffset = int64_t(r.now) - int64_t(time(nullptr));
    interval->reset(); // a shortcut switches both sides back on
    calls.clear();
    click(interval->shortcutButton(r.shortcut));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], (Call{r.from, r.to}));
    EXPECT_EQ(interval->dateFrom().toStdString(), r.from);
    EXPECT_EQ(interval->dateTo().toStdString(), r.to);
    EXPECT_TRUE(interval->fromCheckBox()->isChecked());
    EXPECT_TRUE(interval->toCheckBox()->isChecked());
    EXPECT_TRUE(interval->to->day()->isEnabled());
  }
}

TEST_F(ORVDateIntervalGui, ShortcutsOnTheRealClockReportOnceWithBothBounds) {
  for(int i = 0; i < ORVDateShortcuts::COUNT; ++i) {
    SCOPED_TRACE(i);
    calls.clear();
    click(interval->shortcutButton(ORVDateShortcuts::Shortcut(i)));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].from.size(), 10u);
    EXPECT_EQ(calls[0].to.size(), 10u);
    EXPECT_LE(calls[0].from, calls[0].to);
  }
  click(interval->shortcutButton(ORVDateShortcuts::Today));
  EXPECT_EQ(calls.back(), (Call{todayText(), todayText()}));
}

TEST_F(ORVDateIntervalGui, HandleAndWindowDeleteEachOther) {
  // The window goes first: it takes the handle (and its callback) along.
  auto token = std::make_shared<int>(0);
  std::weak_ptr<int> watch = token;
  interval->onChange = [token](const ORVString&, const ORVString&) {};
  token.reset();
  EXPECT_FALSE(watch.expired());
  delete holder;
  EXPECT_TRUE(watch.expired());

  // The handle goes first: it takes its window along.
  auto *second = new ORVDateInterval(win, nullptr);
  auto *frame = second->window();
  frame->create();
  EXPECT_EQ(frame->getParent(), win);
  const int before = win->numChildren();
  delete second;
  EXPECT_EQ(win->numChildren(), before - 1);
}
