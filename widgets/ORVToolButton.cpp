// Toolbar button with four pre-rendered state images, so painting is one image copy. The
// icon is composited per channel through FXREDVAL/FXGREENVAL/FXBLUEVAL/FXALPHAVAL, never by
// byte position, because FOX 1.6 and 1.7 lay the channels out differently.
#include "widgets/ORVToolButton.h"

#include <cstring>

FXDEFMAP(ORVToolButton)
ORVToolButtonMap[] = {
    FXMAPFUNC(FX::SEL_PAINT, 0, ORVToolButton::onPaint),
    FXMAPFUNC(FX::SEL_UPDATE, 0, ORVToolButton::onUpdButton),
    FXMAPFUNC(FX::SEL_COMMAND, ORVToolButton::ID_CLICK, ORVToolButton::onCmdClick),
};
FXIMPLEMENT(ORVToolButton, FX::FXButton, ORVToolButtonMap, ARRAYNUMBER(ORVToolButtonMap))

namespace {

constexpr int kPadX = 10; // left and right padding
constexpr int kPadY = 5;  // top and bottom padding

// One channel of a vertical gradient from `top` at row 0 to `bottom` at row h-1.
FX::FXColor gradient(FX::FXColor top, FX::FXColor bottom, int row, int h) {
  if(h <= 1) return top;
  auto mix = [&](int a, int b) { return a + (b - a) * row / (h - 1); };
  return FXRGB(mix(FXREDVAL(top), FXREDVAL(bottom)), mix(FXGREENVAL(top), FXGREENVAL(bottom)),
               mix(FXBLUEVAL(top), FXBLUEVAL(bottom)));
}

// The icon pixel over the image pixel: normal, hover and pressed images.
FX::FXColor over(FX::FXColor dst, FX::FXColor src) {
  float a = FXALPHAVAL(src) / 255.0f;
  auto ch = [a](int d, int s) { return static_cast<int>(d * (1 - a) + s * a); };
  return FXRGB(ch(FXREDVAL(dst), FXREDVAL(src)), ch(FXGREENVAL(dst), FXGREENVAL(src)),
               ch(FXBLUEVAL(dst), FXBLUEVAL(src)));
}

// The icon pixel faded toward three quarters of the back colour: the disabled image.
FX::FXColor faded(FX::FXColor dst, FX::FXColor src, FX::FXColor back) {
  float a = FXALPHAVAL(src) / 255.0f;
  auto ch = [a](int d, int s, int b) {
    int k = b - b / 4;
    int t = k + (s - k) / 8; // C++ division truncates toward zero, as the rule asks
    return static_cast<int>(t * a + d * (1 - a));
  };
  return FXRGB(ch(FXREDVAL(dst), FXREDVAL(src), FXREDVAL(back)), ch(FXGREENVAL(dst), FXGREENVAL(src), FXGREENVAL(back)),
               ch(FXBLUEVAL(dst), FXBLUEVAL(src), FXBLUEVAL(back)));
}

} // namespace

ORVToolButton::ORVToolButton(FX::FXComposite *parent, const ORVString& tip, const unsigned char *pngIcon,
                             std::function<void(ORVToolButton *)> click)
    : FX::FXButton(parent, (ORVString("\t") + tip).text(), nullptr, nullptr, ID_CLICK,
                   FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED, 0, 0, 0, 0, kPadX, kPadX, kPadY, kPadY),
      onClick(std::move(click)) {
  setTarget(this);
  setBackColor(parent->getBackColor());
  renderImages(pngIcon);
}

void ORVToolButton::renderImages(const unsigned char *pngIcon) {
  std::unique_ptr<FX::FXPNGIcon, ORVIcon::Deleter> icon(new FX::FXPNGIcon(getApp(), pngIcon));
  const int iw = icon->getWidth(), ih = icon->getHeight();
  const int W = iw + 2 * kPadX, H = ih + 2 * kPadY;
  const FX::FXColor back = getBackColor();
  const FX::FXColor *pIcon = icon->getData();
  FX::FXColor *planes[4];
  for(int s = 0; s < 4; ++s) {
    FX::FXColor *pData = nullptr;
    FXMALLOC(&pData, FX::FXColor, W * H);
    planes[s] = pData;
    for(int y = 0; y < H; ++y)
      for(int x = 0; x < W; ++x) {
        FX::FXColor c = back;
        if(s == static_cast<int>(State::Hover)) c = gradient(FXRGB(255, 255, 255), FXRGB(174, 174, 174), y, H);
        if(s == static_cast<int>(State::Pressed)) c = gradient(FXRGB(222, 222, 222), FXRGB(255, 255, 255), y, H);
        pData[y * W + x] = c;
      }
  }
  const int x0 = (W - iw) / 2, y0 = (H - ih) / 2;
  for(int row = 0; row < ih && pIcon; ++row)
    for(int col = 0; col < iw; ++col) {
      FX::FXColor src = pIcon[row * iw + col];
      for(int s = 0; s < 4; ++s) {
        int shift = s == static_cast<int>(State::Pressed) ? 1 : 0;
        int x = x0 + col + shift, y = y0 + row + shift;
        if(x >= W || y >= H) continue;
        FX::FXColor& dst = planes[s][y * W + x];
        dst = s == static_cast<int>(State::Disabled) ? faded(dst, src, back) : over(dst, src);
      }
    }
  // Outline in the shadow colour: the hover image has no top line, and row H-2 keeps its
  // gradient colour in the side columns of both images.
  const FX::FXColor shadow = getShadowColor();
  FX::FXColor *pHover = planes[static_cast<int>(State::Hover)];
  FX::FXColor *pPressed = planes[static_cast<int>(State::Pressed)];
  for(int x = 0; x < W; ++x) {
    pHover[(H - 1) * W + x] = shadow;
    pPressed[x] = shadow;
    pPressed[(H - 1) * W + x] = shadow;
  }
  if(H > 2)
    for(int y = 0; y <= H - 3; ++y) {
      pHover[y * W] = pHover[y * W + W - 1] = shadow;
      pPressed[y * W] = pPressed[y * W + W - 1] = shadow;
    }
  for(int s = 0; s < 4; ++s)
    m_images[s].reset(new FX::FXImage(getApp(), planes[s], FX::IMAGE_OWNED | FX::IMAGE_KEEP, W, H));
}

void ORVToolButton::create() {
  FX::FXButton::create();
  for(auto& image : m_images)
    image->create();
}

FX::FXint ORVToolButton::getDefaultWidth() {
  return m_images[0]->getWidth();
}

FX::FXint ORVToolButton::getDefaultHeight() {
  return m_images[0]->getHeight();
}

long ORVToolButton::onPaint(FX::FXObject *, FX::FXSelector, void *ptr) {
  FX::FXDCWindow dc(this, static_cast<FX::FXEvent *>(ptr));
  State s = State::Normal;
  if(!isEnabled())
    s = State::Disabled;
  else if(state == FX::STATE_DOWN || state == FX::STATE_ENGAGED)
    s = State::Pressed;
  else if(underCursor())
    s = State::Hover;
  dc.drawImage(stateImage(s), 0, 0);
  return 1;
}

long ORVToolButton::onUpdButton(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  FX::FXButton::onUpdate(sender, sel, ptr);
  if(onUpdate) onUpdate(this);
  return 1;
}

long ORVToolButton::onCmdClick(FX::FXObject *, FX::FXSelector, void *) {
  if(onClick) onClick(this);
  return 1;
}

void ORVToolButton::setEnabled(FX::FXWindow *window, bool enable) {
  if(window->isEnabled() == enable) return;
  if(enable)
    window->enable();
  else
    window->disable();
}
