#pragma once
// ORVPrnImage: a PNG picture for the newer print engine (logos, stamps), decoded from
// bytes in memory into a cairo image surface.

#include "core/ORVString.h"

#include <cairo.h>

#include <memory>

class ORVPrnDoc;

class ORVPrnImage {
public:
  /// Decodes PNG bytes; throws ORVException at "ORVPrnImage()" when they are not a PNG.
  ORVPrnImage(ORVPrnDoc *doc, const ORVString& png);
  /// The same from a pointer and a byte count.
  ORVPrnImage(ORVPrnDoc *doc, const void *pBytes, int nBytes);
  ~ORVPrnImage();
  ORVPrnImage(const ORVPrnImage&) = delete;
  ORVPrnImage& operator=(const ORVPrnImage&) = delete;

  /// Width in pixels.
  int width() const;
  /// Height in pixels.
  int height() const;
  /// The decoded picture.
  cairo_surface_t *surface() const { return m_surface; }

private:
  ORVPrnDoc *m_doc;           // the document it is drawn on
  cairo_surface_t *m_surface; // the decoded image, owned
};
