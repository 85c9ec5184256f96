// The network engine's connection text ("database#mode@host:port"), as typed or stored.
#include "db/ORVSQLEngineNet.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  ORVString text;
  text.appendRaw(pData, int(nData));
  ORVNetConnection conn;
  ORVSQLEngineNet::parseConnection(text, conn);
  if(conn.port == 0) __builtin_trap(); // 0 always stands for the default port
  (void)(conn.database.length() + conn.host.length());
  return 0;
}
