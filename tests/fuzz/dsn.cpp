// The connection layer's data-source text ("driver:key=value;…").
#include "db/dbi.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  ORVString text;
  text.appendRaw(pData, int(nData));
  // Every field the parse hands out has its length read, so each must stay readable to its end.
  const dbi::DSN dsn(text);
  (void)(dsn.driver.length() + dsn.dbname.length() + dsn.user.length() + dsn.password.length() + dsn.host.length() +
         dsn.port.length());
  return 0;
}
