// The readers of the e-Factura service's replies, as any bytes the service could send: the
// first byte picks the reader (list page, HTML page, error-list archive, buyer's message
// archive), the rest is the reply. A reader may refuse with ORVException_old, never crash.
#include "core/ORVException_old.h"
#include "efactura/ORVEFactura.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  if(nData < 1) return 0;
  ORVString reply;
  reply.appendRaw(pData + 1, int(nData - 1));
  try {
    switch(pData[0] % 4) {
      case 0: {
        ORVEFactura::MessageMap messages;
        int pages = 0;
        ORVEFactura::parseMessagePage(1, reply, messages, &pages);
        // Every text handed out must be readable to its end.
        for(const auto& [index, m] : messages)
          (void)(index.length() + m.date.length() + m.time.length() + m.type.length() + m.buyerCif.length());
        break;
      }
      case 1:
        (void)ORVEFactura::htmlAnswerText(reply).length();
        break;
      case 2: {
        ORVStringList errors = ORVEFactura::readErrorArchive(reply, "123");
        for(int i = 0; i < errors.count(); i++)
          (void)errors.at(i).length();
        break;
      }
      default: {
        ORVEFacturaBuyerMessage m = ORVEFactura::readBuyerMessageArchive(reply, "123");
        (void)(m.uploadIndex.length() + m.message.length());
        break;
      }
    }
  }
  catch(const ORVException_old&) {
  }
  return 0;
}
