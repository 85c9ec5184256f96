#pragma once
// Where the bytes of a PDF go while cairo writes it: a file (ORVPdfFile), a CUPS job
// (ORVCupsJob) or whatever an engine adds. Both print engines write through
// ORVPdfSurface onto one of these, so a write failure is noticed and reported the same way.

#include "core/ORVString.h"

#include <cairo.h>

/// The destination of one PDF stream.
class ORVPdfSink {
public:
  virtual ~ORVPdfSink() = default;
  /// Takes one chunk; false when it could not (failureText() tells why).
  virtual bool write(const unsigned char *pData, unsigned int nBytes) = 0;
  /// Completes the output once the whole PDF was written; throws ORVException_old.
  virtual void commit() = 0;
  /// The user's text for the last failed write.
  virtual ORVString failureText() const = 0;

  /// cairo's write function over a sink given as the closure: a refused chunk becomes
  /// CAIRO_STATUS_WRITE_ERROR, which cairo keeps as the surface's status.
  static cairo_status_t cairoWrite(void *pClosure, const unsigned char *pData, unsigned int nBytes);
};
