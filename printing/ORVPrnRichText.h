#pragma once
// ORVPrnRichText: text cut into runs of one style, ready for line breaking. The program's
// own labels use a small markup ("[" bold "]", "{" italic "}", "^" line break); data
// (names, addresses, notes) goes in literally, where those characters are printed as
// they are.

#include "core/ORVString.h"

#include <cstdarg>
#include <vector>

class ORVPrnRichText {
public:
  /// A piece of text in one style; a word, a run of blanks or one line break.
  struct Run {
    unsigned char bold = 0;   //
    unsigned char italic = 0; //
    ORVString text;           // UTF-8; a line break is a run holding one LF
  };

  unsigned char bold = 0;   // style of what is appended next
  unsigned char italic = 0; //
  std::vector<Run> runs;    // everything appended, in order

  /// Empty, normal style.
  ORVPrnRichText() = default;
  /// A copy has the runs but no current run: the next append starts a new one.
  ORVPrnRichText(const ORVPrnRichText& other);
  ORVPrnRichText& operator=(const ORVPrnRichText& other);

  /// Appends markup: "[" "]" set and clear bold, "{" "}" italic, "^" and LF break the
  /// line, TAB is four spaces; none of these five markup characters is ever printed.
  void append(const ORVString& markup);
  /// Appends text as it is: only blanks, TAB and LF are read; the style stays.
  void appendText(const ORVString& text);
  /// Appends markup made from the program's own printf format (numbers, own labels); data
  /// goes through appendText, never into the format nor its arguments.
  void appendf(const char *zFormat, ...) __attribute__((format(printf, 2, 3)));
  /// The same with a variable argument list.
  void appendv(const char *zFormat, va_list ap) __attribute__((format(printf, 2, 0)));

private:
  enum class Markup { Read, Ignore };
  void parse(const char *p, int n, Markup markup);
  void addBreakRun(const char *zText);
  void addByte(char c);

  int m_current = -1; // index of the run that further characters extend, or -1
};
