// Busy animation. The strip is created as soon as the window exists, since the splash
// window paints before start-up work lets the event loop run again.
#include "widgets/ORVLoaderAnimation.h"

#include "core/ORVTimeout.h"
#include "widgets/ORVWidgetImages.h"

FXDEFMAP(ORVLoaderAnimation)
ORVLoaderAnimationMap[] = {
    FXMAPFUNC(FX::SEL_PAINT, 0, ORVLoaderAnimation::onPaint),
    FXMAPFUNC(FX::SEL_TIMEOUT, ORVLoaderAnimation::ID_TICK, ORVLoaderAnimation::onTimeout),
};
FXIMPLEMENT(ORVLoaderAnimation, FX::FXFrame, ORVLoaderAnimationMap, ARRAYNUMBER(ORVLoaderAnimationMap))

ORVLoaderAnimation::ORVLoaderAnimation(FX::FXComposite *parent, FX::FXuint opts)
    : FX::FXFrame(parent, opts | FX::LAYOUT_FIX_WIDTH | FX::LAYOUT_FIX_HEIGHT, 0, 0, 160, 24, 2, 2, 2, 2),
      m_strip(new FX::FXPNGImage(getApp(), g_imgLoaderStrip)) {
  // The timeout is armed here, before create, so the picture index steps even before the window
  // exists; onPaint draws nothing while the strip has no server-side id.
  ORVTimeout::arm(this, ID_TICK, kFrameMs);
}

void ORVLoaderAnimation::create() {
  FX::FXFrame::create();
  m_strip->create();
}

long ORVLoaderAnimation::onPaint(FX::FXObject *, FX::FXSelector, void *ptr) {
  FX::FXDCWindow dc(this, static_cast<FX::FXEvent *>(ptr));
  // Picture n is the 160x24 slice starting at row n*24 of the strip; for example index 3 copies
  // rows 72 to 95.
  if(m_strip->id()) dc.drawArea(m_strip.get(), 0, m_index * 24, 160, 24, 0, 0);
  return 1;
}

long ORVLoaderAnimation::onTimeout(FX::FXObject *, FX::FXSelector, void *) {
  // After the last picture (19) the index wraps back to 0.
  m_index = m_index < kFrames - 1 ? m_index + 1 : 0;
  update();
  // Each tick arms the next one, so ticks continue until the destructor disarms them.
  ORVTimeout::arm(this, ID_TICK, kFrameMs);
  return 1;
}

ORVLoaderAnimation::~ORVLoaderAnimation() {
  ORVTimeout::disarm(this, ID_TICK);
}
