// Printing an invoice or proforma on the newer engine: fill the model, load the labels of its
// language, draw it with the invoice layout. Kept apart from the filling so that the model
// links and is tested without the engine and the layout.
#include "printing/ORVPrnFactura.h"

void ORVPrnFactura::printFactura(ORVPrnDoc& doc, const ORVModelFacturaBase::Row& invoice, const ORVString& language,
                                 unsigned numberWidth) {
  render(doc, fromFactura(invoice, language, numberWidth));
}

void ORVPrnFactura::printProforma(ORVPrnDoc& doc, const ORVModelProformaBase::Row& proforma, const ORVString& language,
                                  unsigned numberWidth) {
  render(doc, fromProforma(proforma, language, numberWidth));
}

void ORVPrnFactura::render(ORVPrnDoc& doc, const ORVPrnFactura& model) {
  drawInvoice(doc, model, loadTranslations(model.language, model.context));
}
