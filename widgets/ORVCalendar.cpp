// The calendar of dialog forms: a handle bound like a text field over the month grid
// of ORVMonthCalendar. The window owns the handle, so a form can forget the handle and
// let the window tree clean up. A pick reaches onChange as the day's date text.
#include "widgets/ORVCalendar.h"

#include <vector>

FXDEFMAP(ORVCalendarPrivate)
ORVCalendarPrivateMap[] = {
    FXMAPFUNC(SEL_CHANGED, ORVMonthCalendar::ID_CALENDAR, ORVCalendarPrivate::onChgCalendar),
};

FXIMPLEMENT(ORVCalendarPrivate, ORVMonthCalendar, ORVCalendarPrivateMap, ARRAYNUMBER(ORVCalendarPrivateMap))

namespace {

ORVString dateText(const FXDate& date) {
  return ORVString::formatted("%04d-%02d-%02d", date.year(), date.month(), date.day());
}

} // namespace

ORVCalendarPrivate::ORVCalendarPrivate(FXComposite *parent, ORVCalendar *handle)
    : ORVMonthCalendar(parent, FXDate::localDate(), nullptr, 0, FRAME_NORMAL | CALENDAR_HIDEOTHER), owner(handle) {
  setFirstDay(1);
}

ORVCalendarPrivate::~ORVCalendarPrivate() {
  delete owner;
}

// The pick is handled here either way, so it never travels on to a target.
long ORVCalendarPrivate::onChgCalendar(FXObject *, FXSelector, void *) {
  if(owner && owner->onChange) owner->onChange(dateText(getCurrentDate()));
  return 1;
}

ORVCalendar::ORVCalendar(FXComposite *parent, std::function<void(const ORVString&)> onChangeCallback)
    : onChange(std::move(onChangeCallback)), calendar(new ORVCalendarPrivate(parent, this)) {}

void ORVCalendar::clear() {
  calendar->setCurrentDate(FXDate::localDate());
}

void ORVCalendar::set(const ORVString& text) {
  const std::vector<ORVString> pieces = text.split('-');
  if(pieces.size() != 3) return;
  // Unchecked on purpose: FXDate counts day 30 of February on into March.
  calendar->setCurrentDate(FXDate(pieces[0].toInt(), pieces[1].toInt(), pieces[2].toInt()));
}

ORVString ORVCalendar::get() const {
  return dateText(calendar->getCurrentDate());
}

void ORVCalendar::setSilent(const ORVString& text) {
  set(text);
}

void ORVCalendar::getInto(ORVString& out) const {
  out = get();
}
