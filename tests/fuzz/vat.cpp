// The VAT-payer service's JSON reply: the only exception allowed out is the program's own.
#include "core/ORVException_old.h"
#include "masterdata/ORVAnafTva.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  ORVString body;
  body.appendRaw(pData, int(nData));
  try {
    ORVAnafTva::Answer answer = ORVAnafTva::parseAnswer(body, "123");
    (void)(answer.denumire.length() + answer.dataInceput.length());
  }
  catch(const ORVException_old&) {
  }
  return 0;
}
