// The form calendar under a real X display: its date text, unchecked days, ignored
// texts, the pick reported as a date text, and the window deleting its handle.
#include "tests/support/TestSupport.h"
#include "widgets/ORVCalendar.h"
#include "widgets/ORVMonthCalendar.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

FXApp *g_app = nullptr;

class ORVCalendarGui : public orvtest::DisplayTest {
protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if(IsSkipped()) return;
    // Created by the first test that finds a display, so a program whose tests are all skipped
    // never opens a connection; it is never deleted and later tests reuse it.
    if(!g_app) {
      static int argc = 1;
      static char arg0[] = "ORVCalendarGuiTest";
      static char *argv[] = {arg0, nullptr};
      g_app = new FXApp("ORVCalendarGuiTest", "Orvanta");
      g_app->init(argc, argv);
      g_app->create();
    }
    // Each test gets a fresh main window, and TearDown deletes it together with the calendars the
    // test added with new.
    window = new FXMainWindow(g_app, "calendar", nullptr, nullptr, DECOR_ALL, 0, 0, 300, 260);
  }
  void TearDown() override { delete window; }
  FXMainWindow *window = nullptr;
};

std::string str(const ORVString& s) {
  return s.toStdString();
}

} // namespace

TEST_F(ORVCalendarGui, StartsOnTodayAndReadsDateTexts) {
  auto *cal = new ORVCalendar(window, nullptr);
  const FXDate today = FXDate::localDate();
  char expected[16];
  // The zero-padded form the calendar reports, e.g. 2024-05-07.
  std::snprintf(expected, sizeof expected, "%04d-%02d-%02d", today.year(), today.month(), today.day());
  EXPECT_EQ(str(cal->get()), expected);

  struct Row {
    const char *text, *expected;
  };
  // A rejected text leaves the previous date in place, so every row after the second expects the
  // 2024-03-01 left by the February 30 row.
  const Row rows[] = {
      {"2024-05-17", "2024-05-17"}, {"2024-2-30", "2024-03-01"}, // unchecked: the toolkit date counts on into March
      {"17.05.2024", "2024-03-01"},                              // not three '-' pieces: ignored
      {"2024-05", "2024-03-01"},    {"1-2-3-4", "2024-03-01"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.text);
    cal->set(r.text);
    ORVString out;
    cal->getInto(out);
    EXPECT_EQ(str(out), r.expected);
  }
  cal->clear();
  EXPECT_EQ(str(cal->get()), expected);
}

TEST_F(ORVCalendarGui, PickReachesOnChangeAsADateTextAndSetDoesNot) {
  std::vector<std::string> picked;
  auto *cal = new ORVCalendar(window, [&](const ORVString& day) { picked.push_back(str(day)); });
  window->create();
  window->show(PLACEMENT_SCREEN);
  window->layout();
  g_app->runWhileEvents();
  // setSilent changes the date without calling the callback, so picked stays empty.
  cal->setSilent("2024-02-10");
  EXPECT_TRUE(picked.empty());

  ORVMonthCalendar *grid = cal->calendar;
  FXint x, y, w, h;
  // The date set above puts February 2024 on the grid, so the cell of the 29th can be found.
  ASSERT_TRUE(grid->getDayRect(FXDate(2024, 2, 29), x, y, w, h));
  FXEvent ev;
  ev.type = SEL_LEFTBUTTONPRESS;
  ev.code = LEFTBUTTON;
  ev.win_x = x + w / 2;
  ev.win_y = y + h / 2;
  // A made-up press at the cell's centre, sent straight to the grid's handler with no real pointer
  // input.
  grid->handle(grid, FXSEL(SEL_LEFTBUTTONPRESS, 0), &ev);
  ASSERT_EQ(picked.size(), 1u);
  EXPECT_EQ(picked[0], "2024-02-29");
  EXPECT_EQ(str(cal->get()), "2024-02-29");
  EXPECT_EQ(grid->getFirstDay(), 1) << "weeks start on Monday";
}

TEST_F(ORVCalendarGui, DestroyingTheWindowDeletesTheHandle) {
  bool handleGone = false;
  struct Sentinel {
    bool *gone;
    ~Sentinel() { *gone = true; }
  };
  // The sentinel sets handleGone when its last owner lets go, which shows when the callback
  // holding a copy is freed.
  std::shared_ptr<Sentinel> sentinel(new Sentinel{&handleGone});
  auto *cal = new ORVCalendar(window, [sentinel](const ORVString&) {});
  sentinel.reset(); // only the handle's callback keeps it now
  EXPECT_FALSE(handleGone);
  // Deleting the grid widget alone is expected to free the handle and its callback; cal is not
  // used afterwards.
  delete cal->calendar;
  EXPECT_TRUE(handleGone) << "the window freed the handle and with it the callback";
}
