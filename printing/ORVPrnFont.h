#pragma once
// ORVPrnFont: a font of the newer print engine, a cheap handle to one shared family and
// size whose four styles (normal, bold, italic, bold italic) become cairo scaled fonts on
// first use. Faces come from fontconfig through cairo's toy font API.

#include "core/ORVString.h"

#include <cairo.h>

#include <memory>

class ORVPrnDoc;

class ORVPrnFont {
public:
  /// A font of `family` at `size` points for `doc`; nothing is made until a style is used.
  ORVPrnFont(ORVPrnDoc *doc, const ORVString& family, int size);

  /// The style's line height: ascent + descent + line gap, points.
  double height(int weight = 0, int slant = 0) const;
  /// The style's ascent, points.
  double ascent(int weight = 0, int slant = 0) const;
  /// The x advance of `text` in the style, spaces included, points.
  double textWidth(const ORVString& text, int weight = 0, int slant = 0) const;
  /// The cairo scaled font of a style (weight 0/1, slant 0/1), made on first use; throws
  /// ORVException when the face or the scaled font cannot be made.
  cairo_scaled_font_t *scaled(int weight, int slant) const;

  /// The family asked for.
  const ORVString& family() const;
  /// The em size in points.
  int size() const;

private:
  struct Private;
  std::shared_ptr<Private> d; // copies share the styles made so far
};
