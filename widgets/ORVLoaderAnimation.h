#pragma once
// The busy animation of the splash window: a 160x24 frame that steps through 20 pictures.

#include "widgets/ORVIcon.h"

#include <fx.h>

#include <memory>

/// Runs from construction to destruction, one picture every 50 ms.
class ORVLoaderAnimation : public FX::FXFrame {
  FXDECLARE(ORVLoaderAnimation)
public:
  static constexpr int kFrameMs = 50; // time between pictures
  static constexpr int kFrames = 20;  // pictures in the strip

protected:
  std::unique_ptr<FX::FXPNGImage> m_strip; // 160x480, 20 pictures of 160x24
  int m_index = 0;                         // the picture shown
  ORVLoaderAnimation() {}

private:
  ORVLoaderAnimation(const ORVLoaderAnimation&) = delete;
  ORVLoaderAnimation& operator=(const ORVLoaderAnimation&) = delete;

public:
  long onPaint(FX::FXObject *, FX::FXSelector, void *);
  long onTimeout(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_TICK = FX::FXFrame::ID_LAST, ID_LAST };

public:
  /// A fixed 160x24 frame with `opts`.
  ORVLoaderAnimation(FX::FXComposite *parent, FX::FXuint opts);
  /// Creates the strip with the frame.
  void create() override;
  /// The picture shown now (0 to 19).
  int index() const { return m_index; }
  /// Removes the timeout and frees the strip.
  virtual ~ORVLoaderAnimation();
};
