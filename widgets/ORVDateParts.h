#pragma once
// The three texts of a date typed as day / month / year, and the rules that read,
// test and correct them.

#include <string>
#include <string_view>

/// What a date field holds: the texts of its day, month and year parts, and the texts
/// they had when the focus last entered the field (or the last correction wrote them).
/// The field widget keeps one of these and copies it to and from its three sub-fields.
struct ORVDateParts {
  std::string day, month, year;                // the parts as they stand
  std::string savedDay, savedMonth, savedYear; // the parts at focus-in or last correction

  /// Oldest and latest year a date may have.
  static constexpr int MIN_YEAR = 1900, MAX_YEAR = 2099;

  /// A part's text as a decimal number; an empty or non-numeric text reads as 0.
  static int readPart(std::string_view text);
  /// Days of month m (1..12) of year y, February by the Gregorian leap rule.
  static int daysInMonth(int y, int m);

  /// Empties the three parts (the saved texts stay).
  void clear();
  /// True when all three parts are empty.
  bool isEmpty() const;
  /// True when the parts make a real day of the years MIN_YEAR..MAX_YEAR.
  bool isValid() const;
  /// Corrects the parts to the nearest valid date and updates the saved texts; true when
  /// a part now differs from its saved text. Three empty parts are left empty, and report
  /// a change while any saved text is non-empty.
  bool normalize();
  /// Reads "Y-M-D" (pieces of any length) or a fixed-position "YYYY?MM?DD…" text into the
  /// parts and corrects them; the empty text clears.
  void setValue(std::string_view text);
  /// Takes the current parts as the saved texts (the focus entered the field).
  void save();
  /// "%04d-%02d-%02d" of the parts as they stand, or empty when all three are empty.
  std::string value() const;
  /// "%02d-%02d-%04d" (day, month, year), or empty when all three are empty.
  std::string valueDMY() const;
};
