#pragma once
// A write-only picture view whose value is a Base64 JPEG or PNG; the handle belongs to its
// window.

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVStringIface.h"
#include "widgets/ORVWidget.h"

#include <fx.h>

#include <memory>

class ORVFrame;

/// Shows the picture of a Base64 value on white.
class ORVImageView_old : public ORVWidget, public ORVStringIfaceImp {
public:
  /// The window: paints the picture at (0, 0) or white.
  class Priv : public FX::FXWindow {
    FXDECLARE(Priv)
  protected:
    Priv() {}

  public:
    ORVImageView_old *owner = nullptr;  // freed with the window
    std::unique_ptr<FX::FXImage> image; // current picture, or none

    long onPaint(FX::FXObject *, FX::FXSelector, void *);

  public:
    /// A fixed-size window in `parent`.
    Priv(ORVImageView_old *owner, FX::FXComposite *parent, int width, int height);
    /// Frees the handle and the picture.
    ~Priv() override;
  };

  /// A view of `width` by `height` in the frame's packer.
  ORVImageView_old(const ORVFrame& parent, int width, int height);
  /// The window.
  Priv *window() const { return m_window; }

  /// Drops the picture.
  void clear() override;
  /// Loads the Base64 picture (an empty or unreadable value leaves white).
  void set(const ORVString& value) override;
  /// Always empty: the view is write-only.
  ORVString get() const override;
  /// As set.
  void setSilent(const ORVString& value) override;
  /// Leaves `out` unchanged.
  void getInto(ORVString& out) const override;

private:
  friend class Priv;
  ~ORVImageView_old() override = default;
  Priv *m_window;
};

/// The scrolling page preview: one image, filling its parent, 10 pixels a scroll step.
/// The view owns the image it shows and frees it when it gets another one or none.
class ORVImageView : public FX::FXImageView {
  FXDECLARE(ORVImageView)
protected:
  ORVImageView() {}

public:
  /// A view filling `parent` in both directions.
  explicit ORVImageView(FX::FXComposite *parent);
  ORVImageView(const ORVImageView&) = delete;
  ORVImageView& operator=(const ORVImageView&) = delete;
  ~ORVImageView() override;
  /// Shows `image` (created here when the view is) and frees the previous one; null: none.
  void setPicture(std::unique_ptr<FX::FXImage> image);
  /// The image shown, or null.
  FX::FXImage *picture() const { return m_picture.get(); }

private:
  std::unique_ptr<FX::FXImage> m_picture;
};
