// Month-grid calendar for FOX 1.6, which has no calendar widget. It keeps the interface
// the program uses of the toolkit calendar (current date, first day of the week, the
// HIDEOTHER style, SEL_CHANGED through ID_CALENDAR) and nothing more: one window draws
// the title, the weekday names and the six week rows itself.
#include "widgets/ORVMonthCalendar.h"

namespace {

// Indexed by shownMonth - 1, so shownMonth must stay within 1..12 for the title to be drawn.
const char *const monthNames[12] = {"Ianuarie", "Februarie", "Martie",     "Aprilie",   "Mai",       "Iunie",
                                    "Iulie",    "August",    "Septembrie", "Octombrie", "Noiembrie", "Decembrie"};
// Weekday initials, Sunday first as FXDate::dayOfWeek counts.
const char *const dayNames[7] = {"Du", "Lu", "Ma", "Mi", "Jo", "Vi", "Sâ"};

// Cell height and hit testing both divide the client height by this count.
const FXint ROWS = 8; // title, weekday names and six weeks

} // namespace

FXDEFMAP(ORVMonthCalendar)
ORVMonthCalendarMap[] = {
    FXMAPFUNC(SEL_PAINT, 0, ORVMonthCalendar::onPaint),
    FXMAPFUNC(SEL_LEFTBUTTONPRESS, 0, ORVMonthCalendar::onLeftBtnPress),
    FXMAPFUNC(SEL_CHANGED, ORVMonthCalendar::ID_CALENDAR, ORVMonthCalendar::onChgCalendar),
};

FXIMPLEMENT(ORVMonthCalendar, FXFrame, ORVMonthCalendarMap, ARRAYNUMBER(ORVMonthCalendarMap))

ORVMonthCalendar::ORVMonthCalendar(FXComposite *p, const FXDate& date, FXObject *tgt, FXSelector sel, FXuint opts,
                                   FXint x, FXint y, FXint w, FXint h, FXint pl, FXint pr, FXint pt, FXint pb)
    : FXFrame(p, opts, x, y, w, h, pl, pr, pt, pb), current(date), shownYear(date.year()), shownMonth(date.month()),
      firstDay(0) {
  // Enables the widget, so onLeftBtnPress passes its isEnabled check.
  flags |= FLAG_ENABLED;
  setTarget(tgt);
  setSelector(sel);
  backColor = getApp()->getBackColor();
}

FXint ORVMonthCalendar::getDefaultWidth() {
  FXFont *font = getApp()->getNormalFont();
  // Seven columns, each as wide as "30" plus 12 pixels, plus both paddings and both border widths.
  return 7 * (font->getTextWidth("30", 2) + 12) + padleft + padright + (border << 1);
}

FXint ORVMonthCalendar::getDefaultHeight() {
  return ROWS * (getApp()->getNormalFont()->getFontHeight() + 6) + padtop + padbottom + (border << 1);
}

FXint ORVMonthCalendar::cellWidth() const {
  // Clamped to at least 1, so the division in onLeftBtnPress never divides by zero on a tiny
  // window.
  return FXMAX(1, (width - padleft - padright - (border << 1)) / 7);
}

FXint ORVMonthCalendar::cellHeight() const {
  return FXMAX(1, (height - padtop - padbottom - (border << 1)) / ROWS);
}

// The day drawn in the first cell of the first week row.
FXDate ORVMonthCalendar::gridStart() const {
  const FXDate first(shownYear, shownMonth, 1);
  // Steps back to the nearest firstDay weekday. Example: the 1st falls on a Wednesday (3) and
  // firstDay is 1 (Monday), so (3 - 1 + 7) % 7 = 2 and the grid starts two days earlier. If the
  // 1st is a Sunday (0), (0 - 1 + 7) % 7 = 6. Adding 7 keeps the remainder non-negative.
  return FXDate(first.getJulian() - ((first.dayOfWeek() - firstDay + 7) % 7));
}

void ORVMonthCalendar::showMonth(FXint year, FXint month) {
  if(year != shownYear || month != shownMonth) {
    shownYear = year;
    shownMonth = month;
    update();
  }
}

void ORVMonthCalendar::setCurrentDate(FXDate date, FXbool notify) {
  current = date;
  // showMonth repaints only when the month changes, so this value makes it repaint and show the
  // new highlight even within the same month.
  shownYear = -1; // force a repaint of the month
  showMonth(date.year(), date.month());
  // The target receives the Julian day number cast to the pointer argument.
  if(notify && target) target->tryHandle(this, FXSEL(SEL_CHANGED, message), (void *)(FXuval)current.getJulian());
}

void ORVMonthCalendar::setCurrentMonth(FXint month) {
  if(1 <= month && month <= 12) showMonth(shownYear, month);
}

void ORVMonthCalendar::setFirstDay(FXint d) {
  // Values outside 0..6 are ignored, and an unchanged value skips the repaint.
  if(0 <= d && d <= 6 && d != firstDay) {
    firstDay = d;
    update();
  }
}

FXbool ORVMonthCalendar::getDayRect(const FXDate& date, FXint& x, FXint& y, FXint& w, FXint& h) const {
  // The cell's position in the 6x7 grid of 42 days starting at gridStart.
  const FXint index = FXint(date.getJulian()) - FXint(gridStart().getJulian());
  if(index < 0 || index >= 42) return false;
  // With HIDEOTHER, days of neighbouring months get no rectangle, so onPaint leaves their cells
  // blank.
  if((options & CALENDAR_HIDEOTHER) && (date.month() != shownMonth || date.year() != shownYear)) return false;
  w = cellWidth();
  h = cellHeight();
  x = border + padleft + (index % 7) * w;
  // The 2 skips the title and weekday rows. For example, index 9 is column 2 of week row 1, so it
  // sits in grid row 3.
  y = border + padtop + (2 + index / 7) * h;
  return true;
}

long ORVMonthCalendar::onPaint(FXObject *, FXSelector, void *ptr) {
  FXEvent *ev = static_cast<FXEvent *>(ptr);
  FXDCWindow dc(this, ev);
  dc.setForeground(backColor);
  dc.fillRectangle(ev->rect.x, ev->rect.y, ev->rect.w, ev->rect.h);
  drawFrame(dc, 0, 0, width, height);

  FXFont *font = getApp()->getNormalFont();
  dc.setFont(font);
  const FXint cw = cellWidth(), ch = cellHeight(), left = border + padleft, top = border + padtop;
  // Baseline offset that centres one line of text vertically in a cell.
  const FXint base = (ch - font->getFontHeight()) / 2 + font->getFontAscent();
  auto centred = [&](const FXString& text, FXint cx, FXint cy) {
    dc.drawText(cx + (cw - font->getTextWidth(text)) / 2, cy + base, text);
  };

  // Title row: arrows in the outer cells, month and year in the middle.
  dc.setForeground(getApp()->getForeColor());
  centred("<", left, top);
  centred(">", left + 6 * cw, top);
  FXString title;
  title.format("%s %d", monthNames[shownMonth - 1], shownYear);
  // The title is centred across all seven columns, not in one cell.
  dc.drawText(left + (7 * cw - font->getTextWidth(title)) / 2, top + base, title);

  for(FXint col = 0; col < 7; ++col)
    centred(dayNames[(firstDay + col) % 7], left + col * cw, top + ch);

  const FXDate start = gridStart();
  for(FXint i = 0; i < 42; ++i) {
    const FXDate day(start.getJulian() + i);
    FXint x, y, w, h;
    if(!getDayRect(day, x, y, w, h)) continue;
    // Only the month is compared. Across a year boundary the month alone already differs.
    const FXbool other = day.month() != shownMonth;
    if(day == current) {
      dc.setForeground(getApp()->getSelbackColor());
      dc.fillRectangle(x + 1, y + 1, w - 2, h - 2);
      dc.setForeground(getApp()->getSelforeColor());
    }
    else {
      dc.setForeground(other ? getApp()->getShadowColor() : getApp()->getForeColor());
    }
    FXString text;
    text.format("%d", day.day());
    centred(text, x, y);
  }
  return 1;
}

long ORVMonthCalendar::onLeftBtnPress(FXObject *, FXSelector, void *ptr) {
  FXEvent *ev = static_cast<FXEvent *>(ptr);
  flags &= ~FLAG_TIP;
  if(!isEnabled()) return 0;
  if(canFocus()) setFocus();
  const FXint cw = cellWidth(), ch = cellHeight();
  const FXint col = (ev->win_x - border - padleft) / cw, row = (ev->win_y - border - padtop) / ch;
  // The explicit left and top checks are needed because integer division truncates toward zero, so
  // a click just inside the left padding would still give column 0.
  if(ev->win_x < border + padleft || col > 6 || ev->win_y < border + padtop || row >= ROWS) return 1;
  if(row == 0) {
    // The arrows of the title row move by one month.
    if(col == 0) showMonth(shownMonth == 1 ? shownYear - 1 : shownYear, shownMonth == 1 ? 12 : shownMonth - 1);
    // December moves to January of the next year, and January moves back to December of the
    // previous year.
    if(col == 6) showMonth(shownMonth == 12 ? shownYear + 1 : shownYear, shownMonth == 12 ? 1 : shownMonth + 1);
    return 1;
  }
  // Clicks on the weekday-name row are ignored.
  if(row == 1) return 1;
  const FXDate day(gridStart().getJulian() + (row - 2) * 7 + col);
  // Without HIDEOTHER, a click on a neighbouring month's day selects it and switches the view to
  // that month.
  if((options & CALENDAR_HIDEOTHER) && day.month() != shownMonth) return 1;
  current = day;
  showMonth(day.year(), day.month());
  update();
  // Sent to itself as ID_CALENDAR, so onChgCalendar, or a subclass that replaces it, decides
  // whether the pick reaches the target.
  handle(this, FXSEL(SEL_CHANGED, ID_CALENDAR), (void *)(FXuval)current.getJulian());
  return 1;
}

// Unless a subclass takes the pick itself, it goes to the target.
long ORVMonthCalendar::onChgCalendar(FXObject *, FXSelector, void *ptr) {
  // Returns 1 only when a target exists and handles the message, which carries the target's own
  // selector.
  return target && target->tryHandle(this, FXSEL(SEL_CHANGED, message), ptr);
}
