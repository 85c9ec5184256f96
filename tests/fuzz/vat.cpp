// The VAT-payer service's JSON answer: the only exception allowed out is the runtime error
// that carries the reader's text.
#include "masterdata/ORVAnafTva.h"

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  const std::string body(reinterpret_cast<const char *>(pData), nData);
  try {
    ORVAnafTva::Result company = ORVAnafTva::parseAnswer(body);
    (void)(company.name.size() + company.address.size() + company.county.size() + company.fiscalCode.size());
  }
  catch(const std::runtime_error& e) {
    (void)e.what();
  }
  return 0;
}
