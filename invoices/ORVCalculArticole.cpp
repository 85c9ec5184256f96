// Applying the recalculation to an article list. The rows are rewritten where the list
// keeps them and only the rows whose texts changed are repainted, so a recalculation
// costs one pass of the arithmetic, never a refill or a repaint of the whole list.
#include "invoices/ORVCalculArticole.h"

#include "widgets/ORVList.h"
#include "widgets/ORVStringIface.h"

ORVCalculFactura::Totals ORVCalculArticole::recalculate(ORVList& list, const ORVCalculFactura::Flags& flags) const {
  std::vector<std::vector<ORVString> *> rows;
  const int nRows = list.count();
  rows.reserve(static_cast<size_t>(nRows));
  for(int i = 0; i < nRows; ++i)
    rows.push_back(&list.item(i).columns);
  std::vector<size_t> changed;
  const ORVCalculFactura::Totals totals = ORVCalculFactura::recalculate(rows, flags, &changed);
  for(size_t i : changed)
    list.updateItem(static_cast<int>(i));
  struct Shown {
    ORVStringIfaceImp *pField;
    const ORVDecimal& amount;
  };
  const Shown aShown[] = {{value, totals.value}, {vat, totals.vat}, {due, totals.due}};
  for(const Shown& s : aShown) {
    if(!s.pField) continue;
    // A field given its own text again would still lay itself out and repaint.
    ORVString text = ORVCalculFactura::totalText(s.amount);
    if(!grouped) text.removeChars(",");
    if(s.pField->get() != text) s.pField->setSilent(text);
  }
  return totals;
}
