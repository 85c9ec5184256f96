// The list's filter reaches the export as the list passes it to its other exports, so the
// accounting export selects exactly the invoices the list shows.
#include "exports/ORVExportContab.h"
#include "invoices/ORVFacturiBulk.h"

void ORVFacturiBulk::exportContab(int currentId, const ORVFacturiFilter& f) {
  ORVExportContab::run(currentId, f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.plucru, f.anulat, f.netransmise,
                       f.paymentFlags);
}
