#pragma once
// The periods that the shortcut buttons of a date interval set.

#include <ctime>
#include <string>
#include <string_view>

/// A period as two "%04d-%02d-%02d" texts, both ends included.
struct ORVDateRange {
  std::string from, to;
};

/// The six shortcut periods of a date interval, computed from clocks the caller passes,
/// so that tests can pin "now".
class ORVDateShortcuts {
public:
  /// The shortcuts, in the order of their buttons.
  enum Shortcut { Today, Yesterday, CurrentMonth, LastMonth, CurrentYear, LastYear, COUNT };

  /// The button text of a shortcut ("Azi", "Ieri", …).
  static const char *label(Shortcut shortcut);
  /// The period of a shortcut. `now` is the system clock (seconds since 1970, read in
  /// local time); `networkToday` is the network-corrected date "YYYY-MM-DD", which only
  /// "Luna curentă" uses.
  static ORVDateRange range(Shortcut shortcut, time_t now, std::string_view networkToday);
};
