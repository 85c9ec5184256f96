// PNG pictures of the newer print engine, decoded from memory with cairo's PNG reader.
// Bytes that are not a whole PNG fail the construction with cairo's text; the bytes are
// not kept once decoded.

#include "printing/ORVPrnImage.h"

#include "core/ORVException.h"

#include <cstring>

namespace {

/// The bytes left to decode.
struct ReadCursor {
  const unsigned char *data;
  size_t size;
  size_t pos;
};

/// cairo's read function: a read past the end is a damaged PNG.
cairo_status_t readPng(void *pClosure, unsigned char *pOut, unsigned int nWanted) {
  ReadCursor *c = static_cast<ReadCursor *>(pClosure);
  if(nWanted > c->size - c->pos) return CAIRO_STATUS_READ_ERROR;
  std::memcpy(pOut, c->data + c->pos, nWanted);
  c->pos += nWanted;
  return CAIRO_STATUS_SUCCESS;
}

} // namespace

ORVPrnImage::ORVPrnImage(ORVPrnDoc *doc, const ORVString& png) : ORVPrnImage(doc, png.text(), png.length()) {}

ORVPrnImage::ORVPrnImage(ORVPrnDoc *doc, const void *pBytes, int nBytes) : m_doc(doc), m_surface(nullptr) {
  ReadCursor cursor{static_cast<const unsigned char *>(pBytes), pBytes && nBytes > 0 ? static_cast<size_t>(nBytes) : 0,
                    0};
  cairo_surface_t *surface = cairo_image_surface_create_from_png_stream(readPng, &cursor);
  const cairo_status_t status = cairo_surface_status(surface);
  if(status != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(surface);
    throw ORVException("ORVPrnImage()", cairo_status_to_string(status), 0);
  }
  m_surface = surface;
}

ORVPrnImage::~ORVPrnImage() {
  cairo_surface_destroy(m_surface);
}

int ORVPrnImage::width() const {
  return cairo_image_surface_get_width(m_surface);
}

int ORVPrnImage::height() const {
  return cairo_image_surface_get_height(m_surface);
}
