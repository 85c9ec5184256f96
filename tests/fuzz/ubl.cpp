// The UBL reader, as any bytes a received e-invoice could hold: a text that is not
// well-formed XML, or nests too deep, is refused with ubl::Exception, never a crash.
#include "einvoice/ORVUblReader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  try {
    const ubl::Invoice doc = ubl::parse(std::string_view(reinterpret_cast<const char *>(pData), nData));
    // Every text handed out must be readable to its end.
    size_t n = doc.outline.size() + doc.id.size() + doc.supplier.partyName.size();
    for(const ubl::TaxTotal& t : doc.taxTotals)
      for(const ubl::TaxSubtotal& s : t.taxSubtotals)
        n += s.taxAmount.size() + s.percent.size();
    for(const ubl::InvoiceLine& l : doc.invoiceLines)
      n += l.itemName.size() + l.quantityUnitCode.size() + l.allowanceCharges.size();
    for(const ubl::CreditNoteLine& l : doc.creditNoteLines)
      n += l.itemName.size() + l.quantityUnitCode.size() + l.commodityClassificationCodes.size();
    (void)n;
  }
  catch(const ubl::Exception& e) {
    (void)e.what()[0];
  }
  return 0;
}
