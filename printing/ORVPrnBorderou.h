#pragma once
// A list report ("borderou") of documents on the older print engine: the company line, a
// title, the filter in force, a ruled table whose rows come from one query, column totals,
// a grand total and a signature line, over as many pages as the rows need.

#include "core/ORVString.h"
#include "db/ORVSQLBind.h"

/// One column of a list report; a table of them ends with an entry without title.
struct ORVBorderouColumn {
  const char *title = nullptr; // heading, "\n" breaks it into two lines
  double width = 0;            // mm; 0 shares the width the fixed columns leave
  int kind = 0;                // 0 text, 1 amount (two decimals), 2 date (DD-MM-YYYY)
  int align = 0;               // 0 left, 1 centred, 2 right
  bool total = false;          // the column's sum is printed in the totals row
  bool grandTotal = false;     // the column's sum is added to "Total general"
};

/// Everything a list report needs: where it goes, how it looks and what it lists.
struct ORVBorderouJob {
  ORVString printer;      // "PDF Printer" writes a PDF file, any other name is a CUPS queue
  ORVString documentName; // file name without ".pdf", and the job's name
  bool landscape = false; // the older engine's print runs are portrait
  ORVString pdfFolder;    // folder of the PDF file; empty means the Documents folder
  bool openPdf = false;   // open the written PDF in the viewer
  double marginTop = 15, marginLeft = 15, marginRight = 15, marginBottom = 5; // mm
  int lineSpacing = 1;                                                        // 0, 1, 2: 0.2, 0.7, 1.4 mm
  int fontFamily = 0;                         // 0 Arial, 1 Courier New, 2 Times New Roman
  int fontSize = 1;                           // 0 small, 1 normal, 2 large
  bool printLogo = false;                     // a report never shows a logo
  ORVString title;                            // drawn as it is, never as a format
  ORVString filterCaption;                    // may be empty
  const ORVBorderouColumn *columns = nullptr; // the first is the row number
  ORVString sql;                              // the SELECT; its columns fill columns 1, 2, ...
  ORVSQLBinds binds;                          // its bound values
};

/// Draws and sends the report; true when it was printed. A failure of the query or the
/// engine is shown in the "Eroare" box and nothing is opened. The wait cursor shows meanwhile.
bool printBorderou(const ORVBorderouJob& job);
