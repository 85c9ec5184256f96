#pragma once
// A month calendar: the smallest stand-in for the calendar widget that FOX 1.6 lacks.

#include <fx.h>

/// Days of the neighbouring months are not drawn.
constexpr FXuint CALENDAR_HIDEOTHER = 0x00800000;

/// A month grid with a title row ("‹ Mai 2024 ›") and a row of weekday names. It always
/// has one selected day (today's local date at first). A click on a day selects it and
/// sends the calendar itself SEL_CHANGED with ID_CALENDAR; unless a subclass handles that
/// message, the target receives SEL_CHANGED with the selector and the day's Julian number
/// as data. The arrows of the title row show the previous and next month.
class ORVMonthCalendar : public FXFrame {
  FXDECLARE(ORVMonthCalendar)
protected:
  FXDate current;  // the selected day
  FXint shownYear; // the month on screen
  FXint shownMonth;
  FXint firstDay; // first column of the week, 0 = Sunday … 6 = Saturday
protected:
  ORVMonthCalendar() : shownYear(0), shownMonth(0), firstDay(0) {}

private:
  ORVMonthCalendar(const ORVMonthCalendar&) = delete;
  ORVMonthCalendar& operator=(const ORVMonthCalendar&) = delete;

public:
  long onPaint(FXObject *, FXSelector, void *);
  long onLeftBtnPress(FXObject *, FXSelector, void *);
  long onChgCalendar(FXObject *, FXSelector, void *);

public:
  enum { ID_CALENDAR = FXFrame::ID_LAST, ID_LAST };

public:
  /// Builds the calendar in p, showing and selecting `date`.
  ORVMonthCalendar(FXComposite *p, const FXDate& date = FXDate::localDate(), FXObject *tgt = nullptr,
                   FXSelector sel = 0, FXuint opts = FRAME_NORMAL, FXint x = 0, FXint y = 0, FXint w = 0, FXint h = 0,
                   FXint pl = DEFAULT_PAD, FXint pr = DEFAULT_PAD, FXint pt = DEFAULT_PAD, FXint pb = DEFAULT_PAD);

  /// Room for the title row, the weekday row and six weeks.
  FXint getDefaultWidth() override;
  /// Room for the title row, the weekday row and six weeks.
  FXint getDefaultHeight() override;

  /// Selects a day and shows its month; with notify, the target hears SEL_CHANGED.
  void setCurrentDate(FXDate date, FXbool notify = false);
  /// The selected day.
  FXDate getCurrentDate() const { return current; }
  /// Shows a month (1..12) without changing the selection.
  void setCurrentMonth(FXint month);
  /// The month on screen (1..12).
  FXint getCurrentMonth() const { return shownMonth; }
  /// The year on screen.
  FXint getCurrentYear() const { return shownYear; }
  /// Sets the first column of the week (0 = Sunday, 1 = Monday …).
  void setFirstDay(FXint d);
  /// The first column of the week.
  FXint getFirstDay() const { return firstDay; }
  /// Where a day of the shown grid is drawn; false when it is not on screen.
  FXbool getDayRect(const FXDate& date, FXint& x, FXint& y, FXint& w, FXint& h) const;

private:
  FXDate gridStart() const;
  FXint cellWidth() const;
  FXint cellHeight() const;
  void showMonth(FXint year, FXint month);
};
