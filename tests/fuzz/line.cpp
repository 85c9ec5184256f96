// A stored document line (TAB-separated fields) read, computed and written back. The first
// byte chooses the reading form and the computation.
#include "models/ORVModelProdus.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  if(nData == 0) return 0;
  const uint8_t mode = pData[0];
  ORVString text;
  text.appendRaw(pData + 1, int(nData - 1));
  ORVModelProdus line = ORVModelProdus::fromText(text, mode & 1);
  const ORVString stored = line.toText();
  ORVModelProdus again = ORVModelProdus::fromText(stored, false);
  again.trim();
  again.recalc(mode & 2, (mode >> 2) & 7);
  again.normalizeDecimals();
  (void)(again.toText().length() + again.toColumns().size() + again.toColumnsAviz().size() + again.isProcent());
  return 0;
}
