// The newer print document: pages recorded once as cairo recording surfaces and replayed
// to every output. PDF outputs go through the print engines' shared PDF surface and sinks
// (a file written under a temporary name, a checked CUPS job, a byte string), and any
// failure, theirs or a context left in error by a bad drawing call, becomes this engine's
// ORVException, so no caller takes a truncated or empty PDF for a good one.

#include "printing/ORVPrnDoc.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "printing/ORVCupsJob.h"
#include "printing/ORVPdfFile.h"
#include "printing/ORVPdfSink.h"
#include "printing/ORVPdfSurface.h"
#include "printing/ORVPrnFont.h"
#include "printing/ORVPrnImage.h"

#include <cmath>

namespace {

struct SurfaceDeleter {
  void operator()(cairo_surface_t *p) const { cairo_surface_destroy(p); }
};
struct ContextDeleter {
  void operator()(cairo_t *p) const { cairo_destroy(p); }
};
using SurfacePtr = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;
using ContextPtr = std::unique_ptr<cairo_t, ContextDeleter>;

/// The sink of savePdfToBuffer: every chunk appended to a byte string.
class BufferSink : public ORVPdfSink {
public:
  explicit BufferSink(ORVString& buffer) : m_buffer(buffer) {}
  bool write(const unsigned char *pData, unsigned int nBytes) override {
    m_buffer.appendRaw(pData, static_cast<int>(nBytes));
    return true;
  }
  void commit() override {}
  ORVString failureText() const override { return ORVString(); }

private:
  ORVString& m_buffer;
};


/// Runs f; the shared PDF pieces' ORVException_old becomes this engine's exception at zWhere.
template<class F> void asEngineFailure(const char *zWhere, F f) {
  try {
    f();
  }
  catch(const ORVException_old& e) {
    throw ORVException(zWhere, e.message, 0);
  }
}

/// Write function of renderPng: appends every chunk to the ORVString closure.
cairo_status_t appendToBuffer(void *pClosure, const unsigned char *pData, unsigned int nData) {
  static_cast<ORVString *>(pClosure)->appendRaw(pData, static_cast<int>(nData));
  return CAIRO_STATUS_SUCCESS;
}

void throwOnError(cairo_status_t status, const char *zWhere) {
  if(status != CAIRO_STATUS_SUCCESS) throw ORVException(zWhere, cairo_status_to_string(status), 0);
}

} // namespace

struct ORVPrnDoc::Private {
  std::vector<SurfacePtr> pages;                   // recorded pages in order; the last is the current one
  ContextPtr cr;                                   // draws on the current page
  ORVString name;                                  // kept for the callers' benefit; no output uses it
  cairo_status_t drawError = CAIRO_STATUS_SUCCESS; // first error of a page's context
};

ORVPrnDoc::ORVPrnDoc(int landscape, const ORVString& name, double marginTop, double marginRight, double marginBottom,
                     double marginLeft)
    : landscape(landscape), width(landscape ? kA4HeightPt : kA4WidthPt), height(landscape ? kA4WidthPt : kA4HeightPt),
      marginTop(marginTop), marginRight(marginRight), marginBottom(marginBottom), marginLeft(marginLeft),
      d(std::make_unique<Private>()) {
  d->name = name;
  newPage();
}

ORVPrnDoc::~ORVPrnDoc() = default;

void ORVPrnDoc::newPage() {
  bool haveWidth = false;
  double lineWidth = 0;
  if(d->cr) {
    haveWidth = true;
    lineWidth = cairo_get_line_width(d->cr.get());
    // A context in error drew nothing more on its page: remember it for the outputs.
    if(d->drawError == CAIRO_STATUS_SUCCESS) d->drawError = cairo_status(d->cr.get());
  }
  const cairo_rectangle_t extents = {0, 0, width, height};
  d->pages.emplace_back(cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, &extents));
  d->cr.reset(cairo_create(d->pages.back().get()));
  cairo_t *cr = d->cr.get();
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_source_rgb(cr, 0, 0, 0);
  if(haveWidth) cairo_set_line_width(cr, lineWidth);
}

int ORVPrnDoc::pageCount() const {
  return static_cast<int>(d->pages.size());
}

void ORVPrnDoc::checkDrawing(const char *zWhere) const {
  throwOnError(d->drawError, zWhere);
  throwOnError(cairo_status(d->cr.get()), zWhere);
}

void ORVPrnDoc::writePdf(ORVPdfSink& sink, const char *zWhere) const {
  checkDrawing(zWhere);
  asEngineFailure(zWhere, [&] {
    ORVPdfSurface pdf(sink, width, height);
    {
      ContextPtr cr(cairo_create(pdf.surface()));
      for(const SurfacePtr& page : d->pages) {
        cairo_set_source_surface(cr.get(), page.get(), marginLeft, marginTop);
        cairo_paint(cr.get());
        cairo_show_page(cr.get());
      }
      // A refused write is left to finish(), which reports it with the sink's own text.
      const cairo_status_t status = cairo_status(cr.get());
      if(status != CAIRO_STATUS_WRITE_ERROR) throwOnError(status, zWhere);
    }
    pdf.finish();
  });
}

void ORVPrnDoc::savePdf(const ORVString& path) const {
  const char *zWhere = "ORVPrnDoc::savePdf()";
  checkDrawing(zWhere); // before the temporary file exists
  asEngineFailure(zWhere, [&] {
    ORVPdfFile file(path);
    writePdf(file, zWhere);
  });
}

void ORVPrnDoc::savePdfToBuffer(ORVString& buffer) const {
  // A failure leaves the buffer as it was, not with half a document appended.
  const int kept = buffer.length();
  BufferSink sink(buffer);
  try {
    writePdf(sink, "ORVPrnDoc::savePdfToBuffer()");
  }
  catch(...) {
    buffer.truncate(kept);
    throw;
  }
}

void ORVPrnDoc::print(const ORVString& printer, const ORVString& title) const {
  const char *zWhere = "ORVPrnDoc::print()";
  checkDrawing(zWhere); // a broken document creates no job
  asEngineFailure(zWhere, [&] {
    // The pages already have their orientation: a landscape document asks for 3 as well,
    // or the printer would turn its pages once more.
    ORVCupsJob job(printer, title, ORVCupsJob::Orientation::Portrait);
    writePdf(job, zWhere);
  });
}

void ORVPrnDoc::renderPng(std::vector<ORVString>& images, double scale) const {
  const char *zWhere = "ORVPrnDoc::renderPng()";
  checkDrawing(zWhere);
  const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
  SurfacePtr image(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h));
  ContextPtr cr(cairo_create(image.get()));
  cairo_set_source_rgb(cr.get(), 1, 1, 1);
  cairo_paint(cr.get());
  cairo_scale(cr.get(), scale, scale);
  std::vector<ORVString> out;
  for(const SurfacePtr& page : d->pages) {
    cairo_set_source_surface(cr.get(), page.get(), marginLeft, marginTop);
    cairo_paint(cr.get());
    cairo_show_page(cr.get());
    throwOnError(cairo_status(cr.get()), zWhere);
    cairo_surface_flush(image.get());
    ORVString png;
    throwOnError(cairo_surface_write_to_png_stream(image.get(), appendToBuffer, &png), zWhere);
    out.push_back(std::move(png));
  }
  for(ORVString& png : out)
    images.push_back(std::move(png));
}

cairo_t *ORVPrnDoc::context() const {
  return d->cr.get();
}

void ORVPrnDoc::moveTo(double x, double y) {
  cairo_move_to(d->cr.get(), x, y);
}

void ORVPrnDoc::save() {
  cairo_save(d->cr.get());
}

void ORVPrnDoc::restore() {
  cairo_restore(d->cr.get());
}

void ORVPrnDoc::rectangle(double x, double y, double w, double h) {
  cairo_rectangle(d->cr.get(), x, y, w, h);
}

void ORVPrnDoc::clip() {
  cairo_clip(d->cr.get());
}

void ORVPrnDoc::fill() {
  cairo_fill(d->cr.get());
}

void ORVPrnDoc::stroke() {
  cairo_stroke(d->cr.get());
}

void ORVPrnDoc::setFont(const ORVPrnFont& font, int weight, int slant) {
  cairo_set_scaled_font(d->cr.get(), font.scaled(weight, slant));
}

void ORVPrnDoc::showText(const ORVString& text) {
  cairo_show_text(d->cr.get(), text.text());
}

void ORVPrnDoc::showText(double x, double y, const char *zText) {
  cairo_move_to(d->cr.get(), x, y);
  cairo_show_text(d->cr.get(), zText);
}

void ORVPrnDoc::setLineWidth(double w) {
  cairo_set_line_width(d->cr.get(), w);
}

double ORVPrnDoc::lineWidth() const {
  return cairo_get_line_width(d->cr.get());
}

void ORVPrnDoc::drawHLine(bool stroke, double x, double y, double length) {
  drawLine(stroke, x, y, x + length, y);
}

void ORVPrnDoc::drawVLine(bool stroke, double x, double y, double length) {
  drawLine(stroke, x, y, x, y + length);
}

void ORVPrnDoc::drawLine(bool stroke, double x1, double y1, double x2, double y2) {
  cairo_move_to(d->cr.get(), x1, y1);
  cairo_line_to(d->cr.get(), x2, y2);
  if(stroke) cairo_stroke(d->cr.get());
}

void ORVPrnDoc::relLine(double dx, double dy) {
  cairo_rel_line_to(d->cr.get(), dx, dy);
}

void ORVPrnDoc::relHLine(double dx) {
  cairo_rel_line_to(d->cr.get(), dx, 0);
}

void ORVPrnDoc::relVLine(double dy) {
  cairo_rel_line_to(d->cr.get(), 0, dy);
}

void ORVPrnDoc::drawRect(double x, double y, double w, double h) {
  cairo_t *cr = d->cr.get();
  cairo_move_to(cr, x, y);
  cairo_rel_line_to(cr, w, 0);
  cairo_rel_line_to(cr, 0, h);
  cairo_rel_line_to(cr, -w, 0);
  cairo_rel_line_to(cr, 0, -h);
  cairo_stroke(cr);
}

double ORVPrnDoc::drawImage(const ORVPrnImage& image, bool frame, double x, double y, double w, double h) {
  const double iw = image.width(), ih = image.height();
  double s = 0, result = 0;
  if(w == 0) {
    s = h / ih;
    w = result = iw * s;
  }
  else if(h == 0) {
    s = w / iw;
    h = result = ih * s;
  }
  else if(w / iw > h / ih) {
    s = h / ih;
    x += (w - iw * s) * 0.5;
  }
  else {
    s = w / iw;
    y += (h - ih * s) * 0.5;
  }
  // A zero or negative scale would leave the context in error for the rest of the page.
  if(!(s > 0) || !std::isfinite(s)) return 0;
  cairo_t *cr = d->cr.get();
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_scale(cr, s, s);
  cairo_set_source_surface(cr, image.surface(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
  if(frame) {
    cairo_rectangle(cr, x, y, w, h);
    cairo_stroke(cr);
  }
  return result;
}

void ORVPrnDoc::fillPage(int rgb) {
  cairo_t *cr = d->cr.get();
  cairo_save(cr);
  cairo_identity_matrix(cr);
  cairo_reset_clip(cr);
  cairo_set_source_rgb(cr, ((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0);
  cairo_paint(cr);
  cairo_restore(cr);
}

double ORVPrnDoc::currentX() const {
  double x = 0, y = 0;
  cairo_get_current_point(d->cr.get(), &x, &y);
  return x;
}

double ORVPrnDoc::currentY() const {
  double x = 0, y = 0;
  cairo_get_current_point(d->cr.get(), &x, &y);
  return y;
}
