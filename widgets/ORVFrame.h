#pragma once
// A packer handle with fluent setters; it belongs to its packer.

#include "widgets/ORVWidget.h"

#include <fx.h>

/// A vertical or horizontal packer with no padding or spacing; destroying the packer frees
/// the handle.
class ORVFrame : public ORVWidget {
public:
  /// The packer's direction.
  enum Orientation { Vertical = 0, Horizontal = 1 };

  /// A packer in `parent`.
  ORVFrame(FX::FXComposite *parent, Orientation orientation);
  /// A packer in the other handle's packer.
  ORVFrame(const ORVFrame& parent, Orientation orientation);
  ORVFrame& operator=(const ORVFrame&) = delete;
  /// The packer.
  FX::FXPacker *packer() const { return m_packer; }
  /// White background.
  ORVFrame& setBackgroundWhite();
  /// Inner padding.
  ORVFrame& setPadding(int top, int right, int bottom, int left);
  /// Spacing between children.
  ORVFrame& setSpacing(int horizontal, int vertical);
  /// A fixed width, or filling when `w` is 0 or less.
  ORVFrame& setWidth(int w);
  /// A fixed height, or filling when `h` is 0 or less.
  ORVFrame& setHeight(int h);

private:
  friend struct ORVFramePacker;
  ~ORVFrame() = default;
  FX::FXPacker *m_packer;
};
