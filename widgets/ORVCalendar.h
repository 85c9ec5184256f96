#pragma once
// A month calendar bound to a date text, for dialog forms.

#include "core/ORVString.h"
#include "widgets/ORVMonthCalendar.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>

class ORVCalendar;

/// The calendar window of an ORVCalendar: Monday first, days of other months hidden.
/// It owns its handle and deletes it when it is destroyed.
class ORVCalendarPrivate : public ORVMonthCalendar {
  FXDECLARE(ORVCalendarPrivate)
protected:
  ORVCalendarPrivate() : owner(nullptr) {}

private:
  ORVCalendarPrivate(const ORVCalendarPrivate&) = delete;
  ORVCalendarPrivate& operator=(const ORVCalendarPrivate&) = delete;

public:
  ORVCalendar *owner; // the handle, deleted with the window

  long onChgCalendar(FXObject *, FXSelector, void *);

  /// Builds the window in `parent` for `handle`, selecting today's local date.
  ORVCalendarPrivate(FXComposite *parent, ORVCalendar *handle);
  /// Deletes the handle.
  ~ORVCalendarPrivate() override;
};

/// A month calendar whose value is the selected day as "%04d-%02d-%02d". It is a handle,
/// not a window: the calendar window it builds owns it and deletes it when the window is
/// destroyed, so an owner never deletes an ORVCalendar itself.
class ORVCalendar : public ORVStringIfaceImp {
public:
  std::function<void(const ORVString&)> onChange; // told of every day the user picks
  ORVCalendarPrivate *calendar;                   // the window, which owns this handle

  /// Builds the calendar window in `parent` (Monday first, days of other months hidden).
  ORVCalendar(FXComposite *parent, std::function<void(const ORVString&)> onChange);
  /// Leaves the window alone: it is the window that deletes the handle.
  ~ORVCalendar() override = default;
  ORVCalendar(const ORVCalendar&) = delete;
  ORVCalendar& operator=(const ORVCalendar&) = delete;

  /// Selects today's local date, the calendar's initial state.
  void clear() override;
  /// Selects the day of a "Y-M-D" text without notification; any other text is ignored.
  void set(const ORVString& text) override;
  /// The selected day as "%04d-%02d-%02d".
  ORVString get() const override;
  /// The same as set.
  void setSilent(const ORVString& text) override;
  /// out = get().
  void getInto(ORVString& out) const override;
};
