// The invoice editor's file import, as any bytes a chosen file could hold: a signed provider
// invoice, a UBL Invoice or CreditNote, or anything else. The import may refuse with a
// standard exception, never crash; an unknown signer is always refused.
#include "db/ORVQuestionBox.h"
#include "einvoice/ORVImportFactura.h"

#include <cstddef>
#include <cstdint>
#include <exception>

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
  ORVQuestionBox::setHandler([](const ORVString&, const ORVString&, bool) { return false; });
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  try {
    const ORVModelFactura m = importFacturaDocument(ORVFileBytes(pData, pData + nData));
    // Every text handed out must be readable to its end.
    (void)(m.produse.length() + m.obs.length() + m.benef_den.length() + m.serie.length());
  }
  catch(const std::exception&) {
  }
  return 0;
}
