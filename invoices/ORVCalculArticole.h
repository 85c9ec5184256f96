#pragma once
// The editor's side of the totals computation: applies ORVCalculFactura::recalculate to
// an article list in place and shows the three totals. The invoice editor's
// recalculate() is
//   ORVCalculArticole{valueField, vatField, dueField}.recalculate(*articleList);

#include "invoices/ORVCalculFactura.h"

class ORVList;
class ORVStringIfaceImp;

/// The three total fields of an editor ("  Valoare:", "  TVA:", "  De plată:"), not owned;
/// any may be null.
class ORVCalculArticole {
public:
  ORVStringIfaceImp *value = nullptr; // value without VAT
  ORVStringIfaceImp *vat = nullptr;   // VAT
  ORVStringIfaceImp *due = nullptr;   // amount due
  bool grouped = true;                // "," between thousands in the totals shown

  /// Recomputes every row of the list in place, repaints the rows whose texts it changed
  /// and shows the totals in the fields without notifying their observers (an empty field
  /// for 0); also returns them. The flags default to the application-wide ones. A caller
  /// that rewrites a row's texts itself repaints that row (ORVList::updateItem), as the
  /// list's own append, remove, move and replaceItem do.
  ORVCalculFactura::Totals recalculate(ORVList& list,
                                       const ORVCalculFactura::Flags& flags = ORVCalculFactura::Flags::current()) const;
};
