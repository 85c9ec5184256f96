#pragma once
// One text cell of the multi-column lists, drawn the same way by every list that paints
// its rows itself.

#include <fx.h>

/// Draws a cell of a row list in the header item's justification.
class ORVListCell {
public:
  /// Draws `nText` bytes of `zText` in the cell that starts at `left` and is `space` pixels
  /// wide, on `baseline`, aligned by `justify` (FXHeaderItem::LEFT, RIGHT or neither for
  /// centred). Right-aligned texts starting with '-' are red. A text that does not fit is
  /// clipped to the cell, without an ellipsis. The foreground ends as `textColor`.
  static void draw(FX::FXDC& dc, const FX::FXFont *font, FX::FXuint justify, int left, int space, int y, int h,
                   int baseline, const char *zText, int nText, FX::FXColor textColor);
};
