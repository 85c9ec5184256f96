// The print-style table and the sheet placement of the older engine's documents: an "A4"
// copy fills the sheet (a second copy goes on a new page), an "A5" copy the upper half with
// a cut line under it and the second copy below; a receipt takes the bottom of a copy.

#include "printing/ORVPrnSheetLayout.h"

namespace {

/// Sizes by size index; the last text size differs between invoices and the rest.
struct SizeRow {
  double header, bold, text, courierText;
};
const SizeRow kSizes[3] = {{4, 2.75, 2.5, 2.0}, {5, 3.2, 2.75, 2.5}, {6, 4.5, 3.5, 3.25}};
const char *const kFamilies[3] = {"Arial", "Courier New", "Times New Roman"};
const double kSpacings[3] = {0, 1.0, 2.0};

int clampIndex(int index) {
  return index >= 0 && index <= 2 ? index : 0;
}

/// Height of one copy's full rectangle.
double copyHeight(ORVPrnDocKind kind, ORVPrnSheetFormat format) {
  if(format == ORVPrnSheetFormat::A4) return 297 - 10 - 10;
  return kind == ORVPrnDocKind::Factura ? 148.5 - 10 - 6 : 148.5 - 10 - 12;
}

/// A copy at `top` of full height `height`, the receipt (when any) at its bottom.
ORVPrnCopyPlace copyAt(double top, double height, ORVPrnSheetFormat format, ORVPrnWithReceipt receipt) {
  ORVPrnCopyPlace place;
  place.document = {ORVPrnSheetLayout::kX, top, ORVPrnSheetLayout::kWidth, height};
  if(receipt == ORVPrnWithReceipt::Yes) {
    const double receiptHeight = format == ORVPrnSheetFormat::A4 ? 50 : 40;
    place.withReceipt = true;
    place.receipt = {ORVPrnSheetLayout::kX, top + height - receiptHeight, ORVPrnSheetLayout::kWidth, receiptHeight};
    place.document.height = height - receiptHeight - 2;
    // On a half sheet the logo goes to the receipt, where there is room for it.
    place.logo = format == ORVPrnSheetFormat::A4;
  }
  if(format == ORVPrnSheetFormat::A5) {
    place.cutLine = true;
    place.cutY = top + height + 5;
  }
  return place;
}

} // namespace

ORVPrnStyle ORVPrnStyle::fromIndexes(ORVPrnDocKind kind, int familyIndex, int spacingIndex, int sizeIndex) {
  familyIndex = clampIndex(familyIndex);
  sizeIndex = clampIndex(sizeIndex);
  const SizeRow& row = kSizes[sizeIndex];
  ORVPrnStyle style;
  style.family = kFamilies[familyIndex];
  style.lineSpacing = kSpacings[clampIndex(spacingIndex)];
  style.headerSize = row.header;
  style.boldSize = row.bold;
  const bool courier = familyIndex == 1;
  style.textSize = courier ? row.courierText : row.text;
  // Delivery notes, proformas and receipts have fewer columns and take a larger text.
  if(sizeIndex == 2 && kind != ORVPrnDocKind::Factura) style.textSize += 0.25;
  return style;
}

std::vector<ORVPrnCopyPlace> ORVPrnSheetLayout::place(ORVPrnDocKind kind, ORVPrnSheetFormat format, ORVPrnCopies copies,
                                                      ORVPrnWithReceipt receipt) {
  const double height = copyHeight(kind, format);
  std::vector<ORVPrnCopyPlace> places{copyAt(kY, height, format, receipt)};
  if(copies == ORVPrnCopies::Two) {
    if(format == ORVPrnSheetFormat::A4) {
      places.push_back(places.front());
      places.back().newPage = true;
    }
    else {
      places.push_back(copyAt(places.front().cutY + 5, height, format, receipt));
    }
  }
  return places;
}
