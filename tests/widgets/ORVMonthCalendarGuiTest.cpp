// The month calendar under a real X display: the grid layout by first day of the week,
// the hidden neighbour days, and a click that selects a day and tells the target once.
#include "tests/support/TestSupport.h"
#include "widgets/ORVMonthCalendar.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <vector>

namespace {

FXApp *g_app = nullptr;

// Counts SEL_CHANGED messages and keeps the Julian number each one carried.
class Listener : public FXObject {
  FXDECLARE(Listener)
public:
  std::vector<FXuint> picked;
  long onChanged(FXObject *, FXSelector, void *ptr) {
    picked.push_back(FXuint(FXuval(ptr)));
    return 1;
  }
  enum { ID_PICK = 1 };
};

FXDEFMAP(Listener) ListenerMap[] = {FXMAPFUNC(SEL_CHANGED, Listener::ID_PICK, Listener::onChanged)};
FXIMPLEMENT(Listener, FXObject, ListenerMap, ARRAYNUMBER(ListenerMap))

class ORVMonthCalendarGui : public orvtest::DisplayTest {
protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if(IsSkipped()) return;
    if(!g_app) {
      static int argc = 1;
      static char arg0[] = "ORVMonthCalendarGuiTest";
      static char *argv[] = {arg0, nullptr};
      g_app = new FXApp("ORVMonthCalendarGuiTest", "Orvanta");
      g_app->init(argc, argv);
      g_app->create();
    }
    window = new FXMainWindow(g_app, "calendar", nullptr, nullptr, DECOR_ALL, 0, 0, 300, 260);
  }
  void TearDown() override { delete window; }

  // Clicks at the centre of a day as the X server would deliver it.
  void click(ORVMonthCalendar *calendar, const FXDate& day) {
    FXint x, y, w, h;
    ASSERT_TRUE(calendar->getDayRect(day, x, y, w, h));
    FXEvent ev;
    ev.type = SEL_LEFTBUTTONPRESS;
    ev.win_x = x + w / 2;
    ev.win_y = y + h / 2;
    ev.code = LEFTBUTTON;
    calendar->handle(calendar, FXSEL(SEL_LEFTBUTTONPRESS, 0), &ev);
  }

  ORVMonthCalendar *show(const FXDate& date, FXObject *tgt, FXuint opts) {
    auto *calendar = new ORVMonthCalendar(window, date, tgt, Listener::ID_PICK, opts | LAYOUT_FILL_X | LAYOUT_FILL_Y);
    window->create();
    window->show(PLACEMENT_SCREEN);
    window->layout();
    g_app->runWhileEvents();
    return calendar;
  }

  FXMainWindow *window = nullptr;
};

} // namespace

TEST_F(ORVMonthCalendarGui, StartsOnTheGivenDayAndPlacesWeeksByTheFirstDay) {
  ORVMonthCalendar *calendar = show(FXDate(2024, 5, 17), nullptr, FRAME_NORMAL);
  EXPECT_EQ(calendar->getCurrentDate(), FXDate(2024, 5, 17));
  EXPECT_EQ(calendar->getCurrentMonth(), 5);
  EXPECT_EQ(calendar->getCurrentYear(), 2024);

  // 1 May 2024 was a Wednesday: third column from Monday, fourth from Sunday.
  FXint x, y, w, h, x0, y0;
  calendar->setFirstDay(1);
  ASSERT_TRUE(calendar->getDayRect(FXDate(2024, 5, 1), x, y, w, h));
  ASSERT_TRUE(calendar->getDayRect(FXDate(2024, 5, 6), x0, y0, w, h)); // a Monday
  EXPECT_EQ(x0, x - 2 * w) << "Monday is the first column";
  EXPECT_EQ(y0, y + h) << "6 May starts the second week row";
  calendar->setFirstDay(0);
  ASSERT_TRUE(calendar->getDayRect(FXDate(2024, 5, 5), x0, y0, w, h)); // a Sunday
  ASSERT_TRUE(calendar->getDayRect(FXDate(2024, 5, 1), x, y, w, h));
  EXPECT_EQ(x, x0 + 3 * w);
}

TEST_F(ORVMonthCalendarGui, HidesNeighbourDaysOnlyWithHideOther) {
  ORVMonthCalendar *plain = show(FXDate(2024, 2, 10), nullptr, FRAME_NORMAL);
  plain->setFirstDay(1);
  FXint x, y, w, h;
  EXPECT_TRUE(plain->getDayRect(FXDate(2024, 1, 29), x, y, w, h)); // Monday before 1 February
  delete plain;
  ORVMonthCalendar *hiding = show(FXDate(2024, 2, 10), nullptr, FRAME_NORMAL | CALENDAR_HIDEOTHER);
  hiding->setFirstDay(1);
  EXPECT_FALSE(hiding->getDayRect(FXDate(2024, 1, 29), x, y, w, h));
  EXPECT_TRUE(hiding->getDayRect(FXDate(2024, 2, 29), x, y, w, h));
}

TEST_F(ORVMonthCalendarGui, ClickSelectsADayAndNotifiesOnce) {
  Listener listener;
  ORVMonthCalendar *calendar = show(FXDate(2024, 2, 10), &listener, FRAME_NORMAL | CALENDAR_HIDEOTHER);
  calendar->setFirstDay(1);
  click(calendar, FXDate(2024, 2, 29));
  EXPECT_EQ(calendar->getCurrentDate(), FXDate(2024, 2, 29));
  ASSERT_EQ(listener.picked.size(), 1u);
  EXPECT_EQ(listener.picked[0], FXDate(2024, 2, 29).getJulian());

  calendar->setCurrentDate(FXDate(2023, 12, 31)); // no notification unless asked
  EXPECT_EQ(calendar->getCurrentMonth(), 12);
  EXPECT_EQ(listener.picked.size(), 1u);
  calendar->setCurrentDate(FXDate(2024, 1, 1), true);
  EXPECT_EQ(listener.picked.size(), 2u);
}

TEST_F(ORVMonthCalendarGui, TitleArrowsMoveByOneMonthAcrossTheYear) {
  ORVMonthCalendar *calendar = show(FXDate(2024, 1, 15), nullptr, FRAME_NORMAL);
  FXEvent ev;
  ev.type = SEL_LEFTBUTTONPRESS;
  ev.code = LEFTBUTTON;
  // The title row sits two rows above the first week row; 1 January 2024 was a Monday,
  // the second column of a week that starts on Sunday.
  FXint fx, fy, w, h;
  ASSERT_TRUE(calendar->getDayRect(FXDate(2024, 1, 1), fx, fy, w, h));
  ev.win_y = fy - 2 * h + h / 2;
  ev.win_x = fx - w + w / 2; // first column
  calendar->handle(calendar, FXSEL(SEL_LEFTBUTTONPRESS, 0), &ev);
  EXPECT_EQ(calendar->getCurrentMonth(), 12);
  EXPECT_EQ(calendar->getCurrentYear(), 2023);
  EXPECT_EQ(calendar->getCurrentDate(), FXDate(2024, 1, 15)) << "showing a month selects nothing";
  ev.win_x += 6 * w; // last column: next month
  calendar->handle(calendar, FXSEL(SEL_LEFTBUTTONPRESS, 0), &ev);
  calendar->handle(calendar, FXSEL(SEL_LEFTBUTTONPRESS, 0), &ev);
  EXPECT_EQ(calendar->getCurrentMonth(), 2);
  EXPECT_EQ(calendar->getCurrentYear(), 2024);
}
