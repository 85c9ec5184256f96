// Applying the recalculation to an article list. The rows are rewritten where the list
// keeps them, so a recalculation costs one pass of the arithmetic and one repaint, never
// a refill of the list.
#include "invoices/ORVCalculArticole.h"

#include "widgets/ORVList.h"
#include "widgets/ORVStringIface.h"

ORVCalculFactura::Totals ORVCalculArticole::recalculate(ORVList& list, const ORVCalculFactura::Flags& flags) const {
  std::vector<std::vector<ORVString> *> rows;
  const int nRows = list.count();
  rows.reserve(static_cast<size_t>(nRows));
  for(int i = 0; i < nRows; ++i)
    rows.push_back(&list.item(i).columns);
  const ORVCalculFactura::Totals totals = ORVCalculFactura::recalculate(rows, flags);
  list.update();
  struct Shown {
    ORVStringIfaceImp *pField;
    const ORVDecimal& amount;
  };
  const Shown aShown[] = {{value, totals.value}, {vat, totals.vat}, {due, totals.due}};
  for(const Shown& s : aShown)
    if(s.pField) s.pField->setSilent(ORVCalculFactura::totalText(s.amount));
  return totals;
}
