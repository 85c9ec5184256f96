// Icon helper: every control makes its icons here, with the toolkit's default transparent
// colour FXRGB(192,192,192), so the blending rule lives once.
#include "widgets/ORVIcon.h"

ORVIcon::Ptr ORVIcon::fromPng(FX::FXApp *pApp, const unsigned char *pPng, FX::FXColor back) {
  if(!pPng) return nullptr;
  Ptr icon(new FX::FXPNGIcon(pApp, pPng, FXRGB(192, 192, 192)));
  icon->blend(back);
  return icon;
}

std::unique_ptr<FX::FXGIFIcon, ORVIcon::Deleter> ORVIcon::fromGif(FX::FXApp *pApp, const unsigned char *pGif) {
  return std::unique_ptr<FX::FXGIFIcon, Deleter>(new FX::FXGIFIcon(pApp, pGif, FXRGB(192, 192, 192)));
}
