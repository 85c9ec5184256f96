// PDF surfaces of both print engines. cairo reports a write failure only through the
// surface's status, which stays set once a chunk was refused: checking it after the finish
// covers every write, the trailer included.
#include "printing/ORVPdfSurface.h"

#include "core/ORVException_old.h"
#include "printing/ORVPdfSink.h"

#include <cairo-pdf.h>

ORVPdfSurface::ORVPdfSurface(ORVPdfSink& sink, double widthPt, double heightPt) : m_sink(sink) {
  m_pSurface = cairo_pdf_surface_create_for_stream(ORVPdfSink::cairoWrite, &m_sink, widthPt, heightPt);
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

void ORVPdfSurface::finish() {
  cairo_surface_finish(m_pSurface);
  cairo_status_t status = cairo_surface_status(m_pSurface);
  if(status == CAIRO_STATUS_WRITE_ERROR) throw ORVException_old(m_sink.failureText(), "ORVPdfSurface::finish()");
  if(status != CAIRO_STATUS_SUCCESS) throw ORVException_old(cairo_status_to_string(status), "ORVPdfSurface::finish()");
  m_sink.commit();
}
