// The cairo write function shared by every PDF destination.
#include "printing/ORVPdfSink.h"

cairo_status_t ORVPdfSink::cairoWrite(void *pClosure, const unsigned char *pData, unsigned int nBytes) {
  auto *pSink = static_cast<ORVPdfSink *>(pClosure);
  return pSink->write(pData, nBytes) ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}
