#pragma once
// The mass PDF and ZIP exports of the e-Factura view run generators that live above it; the
// program fills these two makers at start-up, and the view only walks its list through them.

#include "core/ORVString.h"

#include <cstdint>
#include <functional>
#include <memory>

/// One mass export: set up once, handed the listed messages, finished once.
class ORVSpvMassGenerator {
public:
  virtual ~ORVSpvMassGenerator() = default;
  /// Asks for the destination; false when the user cancelled.
  virtual bool setup() = 0;
  /// How many messages the view is about to hand over (for the progress shown).
  virtual void setTotal(int) {}
  /// Writes the file of one message; the date and time are its transmission's (the ZIP
  /// generator ignores them). Throws ORVException or ORVException_old.
  virtual void add(uint64_t uploadIndex, const ORVString& date, const ORVString& time) = 0;
  /// True once the user asked to stop: the view hands over no further message.
  virtual bool cancelled() { return false; }
  /// Writes what is still held (the archive, checked), tells what could not be written or
  /// that the user stopped, and opens the destination folder when the setup asked for it
  /// and everything was written.
  virtual void finish() = 0;
};

using ORVSpvMassMaker = std::function<std::unique_ptr<ORVSpvMassGenerator>()>;

/// The PDF generator's maker; empty until the program sets it.
extern ORVSpvMassMaker g_spvPdfGenerator;
/// The ZIP generator's maker; empty until the program sets it.
extern ORVSpvMassMaker g_spvZipGenerator;
