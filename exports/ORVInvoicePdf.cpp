/*
 * Draws one stored invoice into a fresh print document with 1 cm margins and returns the document
 * saved as PDF bytes. The number width comes from the invoice parameters, and a zero or negative
 * width becomes 0.
 */
#include "exports/ORVInvoicePdf.h"

#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"
#include "printing/ORVPrnPageText.h"

unsigned ORVInvoicePdf::numberWidth() {
  const int width = ORVPrnPageText::numberWidth("param_facturi");
  return width > 0 ? static_cast<unsigned>(width) : 0u;
}

ORVString ORVInvoicePdf::render(const ORVModelFacturaBase::Row& invoice, const ORVString& language,
                                unsigned numberWidth) {
  ORVPrnDoc doc(0, ORVString(), kOneCm, kOneCm, kOneCm, kOneCm);
  ORVPrnFactura::printFactura(doc, invoice, language, numberWidth);
  ORVString pdf;
  doc.savePdfToBuffer(pdf);
  return pdf;
}
