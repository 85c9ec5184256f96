#pragma once
// The three texts of a time of day typed as hours : minutes : seconds.

#include <string>
#include <string_view>

/// What a clock field holds: the texts of its hour, minute and second parts, with the
/// rules that read and clamp them.
struct ORVClockParts {
  std::string hour, minute, second; // the parts as they stand

  /// Which part a correction concerns.
  enum class Part { Hour, Minute, Second };

  /// Empties the three parts.
  void clear();
  /// Reads "H:M:S" (pieces as they are), or "HHMMSS" by position; one colon or more than
  /// two gives 00:00:00. Every part is then clamped; the empty text clears.
  void setValue(std::string_view text);
  /// Clamps one part to 0..23 (hour) or 0..59 and writes it as two digits.
  void normalize(Part part);
  /// "%02d:%02d:%02d" when all three parts hold text, else empty.
  std::string value() const;
};
