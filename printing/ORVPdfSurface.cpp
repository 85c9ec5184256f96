// PDF surfaces of both print engines. cairo reports a write failure only through the
// surface's status, which stays set once a chunk was refused: checking it after the finish
// covers every write, the trailer included.
#include "printing/ORVPdfSurface.h"

#include "core/ORVException_old.h"
#include "printing/ORVPdfSink.h"

#include <cairo-pdf.h>

ORVPdfSurface::ORVPdfSurface(ORVPdfSink& sink, double widthPt, double heightPt) : m_sink(sink) {
  m_pending.reserve(kChunk);
  m_pSurface = cairo_pdf_surface_create_for_stream(write, this, widthPt, heightPt);
  cairo_status_t status = cairo_surface_status(m_pSurface);
  if(status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(m_pSurface);
    m_pSurface = nullptr;
    throw ORVException_old(cairo_status_to_string(status), "ORVPdfSurface()");
  }
}

ORVPdfSurface::~ORVPdfSurface() {
  if(m_pSurface) cairo_surface_destroy(m_pSurface);
}

cairo_status_t ORVPdfSurface::write(void *pClosure, const unsigned char *pData, unsigned int nBytes) {
  auto *p = static_cast<ORVPdfSurface *>(pClosure);
  p->m_pending.insert(p->m_pending.end(), pData, pData + nBytes);
  if(p->m_pending.size() < kChunk || p->flush()) return CAIRO_STATUS_SUCCESS;
  return CAIRO_STATUS_WRITE_ERROR;
}

bool ORVPdfSurface::flush() {
  const bool ok = m_pending.empty() ||
                  ORVPdfSink::cairoWrite(&m_sink, m_pending.data(), static_cast<unsigned int>(m_pending.size())) ==
                      CAIRO_STATUS_SUCCESS;
  m_pending.clear();
  return ok;
}

void ORVPdfSurface::finish() {
  cairo_surface_finish(m_pSurface);
  cairo_status_t status = cairo_surface_status(m_pSurface);
  // The trailer may still wait in the buffer: its write decides like any other.
  if(status == CAIRO_STATUS_SUCCESS && !flush()) status = CAIRO_STATUS_WRITE_ERROR;
  if(status == CAIRO_STATUS_WRITE_ERROR) throw ORVException_old(m_sink.failureText(), "ORVPdfSurface::finish()");
  if(status != CAIRO_STATUS_SUCCESS) throw ORVException_old(cairo_status_to_string(status), "ORVPdfSurface::finish()");
  m_sink.commit();
}
