#pragma once
// ORVPrnTextBlock: a box of text of a given width for the newer print engine. It breaks
// its runs into lines greedily (at blanks and after ", - : ;"), measures itself and draws
// its lines left, centred or right, going on to a new page when a line would pass the
// bottom margin.

#include "core/ORVString.h"
#include "printing/ORVPrnRichText.h"

#include <cstdarg>
#include <utility>
#include <vector>

class ORVPrnDoc;
class ORVPrnFont;

class ORVPrnTextBlock {
public:
  /// One laid-out line.
  struct Line {
    double width = 0;  // points
    double height = 0; // the tallest run's font height
    double ascent = 0; // the tallest run's font ascent
    std::vector<ORVPrnRichText::Run> runs;
  };

  /// How draw places each line.
  enum Align { Left = 0, Centre = 1, Right = 2 };
  /// Whether draw may go on to a new page; a table's cells may not, the table breaks pages.
  enum class PageBreak { Allowed, Never };

  double width;              // box width, points
  double measuredWidth = 0;  // widest line + 2 x innerMargin, after layout
  double measuredHeight = 0; // sum of the line heights + 2 x innerMargin, after layout
  double innerMargin;        // points
  double border;             // frame line width; 0 = no frame
  ORVPrnRichText text;       // the runs appended so far
  std::vector<Line> lines;   // the last layout
  bool dirty = false;        // appended to since the last layout
  double lastY = 0;          // after draw: just below the last line, on the page where drawing ended

  /// An empty block; `font` must outlive it.
  ORVPrnTextBlock(ORVPrnDoc *doc, const ORVPrnFont& font, double width, double innerMargin = 0, double border = 0);

  /// Appends the program's own markup ("[bold]", "{italic}", "^" line break); returns the
  /// block so appends chain. Never pass data here: use appendText.
  ORVPrnTextBlock& append(const ORVString& markup);
  /// Appends markup from a character text without copying it first.
  void append(const char *zMarkup);
  /// Appends data as it is ("[x] {y} ^" prints so); blanks, TAB and LF still break lines.
  ORVPrnTextBlock& appendText(const ORVString& text);
  /// Appends markup made from the program's own printf format (numbers, own labels); data
  /// goes through appendText, never into the format nor its arguments.
  ORVPrnTextBlock& appendf(const char *zFormat, ...) __attribute__((format(printf, 2, 3)));

  /// Breaks the runs into lines; returns (measuredWidth, measuredHeight).
  std::pair<double, double> layout();
  /// Laid out first when dirty.
  double getMeasuredWidth();
  /// Laid out first when dirty.
  double getMeasuredHeight();
  /// Draws the lines with the block's top-left corner at (x, y) in drawing coordinates.
  void draw(int align, double x, double y, PageBreak pageBreak = PageBreak::Allowed);

private:
  void addRun(Line& line, const ORVPrnRichText::Run& run, double w, double h, double a);

  ORVPrnDoc *m_doc;         // where it draws; not owned
  const ORVPrnFont *m_font; // not owned
};
