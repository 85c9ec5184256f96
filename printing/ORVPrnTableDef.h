#pragma once
// What the caller fills to print a ruled table with ORVPrnTable: the columns, the fonts
// and an optional title.

#include "core/ORVString.h"

#include <vector>

/// One column: a bold title ("\n" breaks it) and a width in points, 0 for an equal share
/// of what the fixed columns leave.
struct ORVPrnTableColumn {
  ORVString title; // markup
  double width = 0;
};

/// The columns and the font of header and body.
struct ORVPrnTableLayout {
  std::vector<ORVPrnTableColumn> columns; // left to right
  ORVString font;                         // family of header and body
  int fontSize = 9;                       // points
  double rowSpacing = 0;                  // added to every row's height and to the header's
};

/// How the cell texts are read.
enum class ORVPrnCellText {
  Markup,  // the program's own texts with "[bold]" and "{italic}"
  Literal, // data, printed as it is
};

/// A whole table: title, layout, and how its cells are read.
struct ORVPrnTableDef {
  ORVString title;       // markup above the table on the first page; empty = none
  double titleWidth = 0; // width of the title's box, points
  ORVString titleFont;   // family of the title
  int titleSize = 12;    // points; also the space between the title and the header row
  ORVPrnTableLayout layout;
  ORVPrnCellText cellText = ORVPrnCellText::Markup;
};
