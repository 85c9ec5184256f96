// A statement reply of the network SQL server, as any bytes behind the length word.
#include "db/ORVNetBuffer.h"
#include "db/ORVNetProtocol.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  if(nData > size_t(ORVNetBuffer::MaxLength)) return 0;
  // As it arrives: the length word and body as sent, and a frame whose word is right.
  for(int framed = 0; framed < 2; framed++) {
    ORVNetBuffer reply;
    if(framed ? reply.appendFramed(pData, int32_t(nData)) : reply.append(pData, int32_t(nData))) return 0;
    ORVNetReply out;
    if(!ORVNetProtocol::parseReply(reply, out)) continue;
    // Every cell must lie inside what arrived: read each byte.
    unsigned sum = out.message.length();
    for(const auto& [pCell, n] : out.cells) {
      if(n < 0) __builtin_trap();
      for(int32_t i = 0; i < n; i++)
        sum += pCell[i];
    }
    if(out.cells.size() != size_t(out.rows) * out.columns) __builtin_trap();
    (void)sum;
  }
  return 0;
}
