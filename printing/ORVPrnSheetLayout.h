#pragma once
// Where the copies of a printed document go on an A4 sheet and which font sizes the print
// dialogs' combo indexes stand for. Kept apart from the dialogs so that the placement can
// be checked without a window and every dialog reads one table.

#include "core/ORVString.h"

#include <vector>

/// The kind of document drawn on the older engine; it decides the largest text size and
/// the height of an "A5" copy.
enum class ORVPrnDocKind { Factura, Proforma, Aviz, Chitanta };
/// The sheet format chosen in a print dialog ("Format pagină:", index 0 "A4", 1 "A5").
enum class ORVPrnSheetFormat { A4, A5 };
/// Whether a second copy is printed.
enum class ORVPrnCopies { One, Two };
/// Whether the invoice's receipt is printed under each copy.
enum class ORVPrnWithReceipt { No, Yes };

/// Fonts and spacing of one print, from the dialog's combo indexes; sizes in mm.
struct ORVPrnStyle {
  ORVString family;       // "Arial", "Courier New" or "Times New Roman"
  double lineSpacing = 0; // the page context's lineSpacing
  double titleSize = 20;  // fontTitle ("ANULAT"), bold
  double headerSize = 0;  // fontHeader, bold
  double boldSize = 0;    // fontBold, bold
  double textSize = 0;    // fontText (regular) and fontTextBold (bold)

  /// The style of family index ("Corp font:"), spacing index ("Spaţiere rânduri:") and size
  /// index ("Dimensiune font:"); an index outside 0..2 counts as 0, as the dialogs' combos do.
  static ORVPrnStyle fromIndexes(ORVPrnDocKind kind, int familyIndex, int spacingIndex, int sizeIndex);
};

/// A rectangle on the sheet, mm from its top-left corner.
struct ORVPrnRect {
  double x = 0, y = 0, width = 0, height = 0;
};

/// One copy of the document on the sheet.
struct ORVPrnCopyPlace {
  bool newPage = false;     // end the page and start another before drawing this copy
  ORVPrnRect document;      // the page context's rectangle
  bool withReceipt = false; // a receipt goes under the document
  ORVPrnRect receipt;       // the receipt context's x, y, width and height
  bool logo = true;         // the document carries the logo (when one is printed at all)
  bool cutLine = false;     // a horizontal cut line follows the copy
  double cutY = 0;          // its height; it runs from x 15, 185 long
};

/// The sheet placement rules (static).
class ORVPrnSheetLayout {
public:
  /// Left edge, top and width of every copy, and the side margins they leave.
  static constexpr double kX = 15, kY = 10, kWidth = 210 - 15 - 10;

  /// The copies of an invoice, proforma or delivery note in the order they are drawn.
  static std::vector<ORVPrnCopyPlace> place(ORVPrnDocKind kind, ORVPrnSheetFormat format, ORVPrnCopies copies,
                                            ORVPrnWithReceipt receipt);

private:
  ORVPrnSheetLayout() = delete;
};
