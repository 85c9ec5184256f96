// The road of a received e-invoice to the page, as any bytes a peer could send: read as UBL,
// turned into the print model and drawn. The reader may refuse with ubl::Exception; the
// conversion and the layout take whatever it gives and never crash.
#include "einvoice/ORVUblPrintForm.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnFactura.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  constexpr double kCm = 72.0 / 2.54;
  try {
    const ubl::Invoice invoice = ubl::parse(std::string_view(reinterpret_cast<const char *>(pData), nData));
    ORVPrnFactura model;
    ubl::toPrnFactura(invoice, model);
    ORVPrnDoc doc(0, "efactura", kCm, kCm, kCm, kCm);
    ORVPrnFactura::drawEFactura(doc, model, ORVStringMap());
  }
  catch(const ubl::Exception&) {
  }
  return 0;
}
