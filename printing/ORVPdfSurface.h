#pragma once
// A cairo PDF surface that streams into an ORVPdfSink. finish() is the one place where a PDF
// is declared complete: cairo finishes the document, every write and the surface are checked,
// and only then is the sink committed (the file renamed, the CUPS document ended).

#include <cairo.h>

class ORVPdfSink;

/// The PDF surface of one output.
class ORVPdfSurface {
public:
  /// A PDF stream surface of the page size in points writing to `sink`, which must outlive
  /// it; throws ORVException_old ("ORVPdfSurface()") when cairo cannot make it.
  ORVPdfSurface(ORVPdfSink& sink, double widthPt, double heightPt);
  /// Destroys the surface; an unfinished PDF is abandoned (the sink is not committed).
  ~ORVPdfSurface();
  ORVPdfSurface(const ORVPdfSurface&) = delete;
  ORVPdfSurface& operator=(const ORVPdfSurface&) = delete;

  /// The cairo surface to draw on (destroy every context on it before finish()).
  cairo_surface_t *surface() const { return m_pSurface; }
  /// Completes the PDF and commits the sink; throws ORVException_old ("ORVPdfSurface::finish()")
  /// with the sink's text for a failed write, or cairo's text for another surface error.
  void finish();

private:
  ORVPdfSink& m_sink;
  cairo_surface_t *m_pSurface = nullptr;
};
