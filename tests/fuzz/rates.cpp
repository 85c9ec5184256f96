// The central bank's rates document, as any bytes the rate service could send.
#include "models/ORVDocumentCursValutar.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  ORVString text;
  text.appendRaw(pData, int(nData));
  ORVDocumentCursValutar::RateMap rates;
  int date = 0;
  ORVString error;
  if(ORVDocumentCursValutar::parse(text, rates, date, error, "https://curs.example")) {
    // Every text handed out must be readable to its end.
    for(const auto& [day, currencies] : rates)
      for(const auto& [currency, rate] : currencies)
        (void)(currency.length() + rate.value.toDouble() + rate.multiplier.toInt() + day);
  }
  return 0;
}
