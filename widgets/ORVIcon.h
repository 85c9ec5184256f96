#pragma once
// Icons made from the PNG files compiled into the program, blended onto a control's colour.

// clang-format off
#include <fx.h>
#include <FXJPGImage.h>
#include <FXPNGIcon.h>
#include <FXPNGImage.h>
// clang-format on

#include <memory>

/// Makes and frees the controls' icons.
class ORVIcon {
public:
  /// Deletes an icon or image (FOX resources are freed by their destructor).
  struct Deleter {
    void operator()(FX::FXImage *pImage) const { delete pImage; }
  };
  using Ptr = std::unique_ptr<FX::FXPNGIcon, Deleter>;

  /// An icon of the PNG bytes with the toolkit's default transparent colour, blended onto
  /// `back` so that anti-aliased edges match it; not yet created. Null for null bytes.
  static Ptr fromPng(FX::FXApp *pApp, const unsigned char *pPng, FX::FXColor back);
  /// An icon of the GIF bytes with the default transparent colour; not yet created.
  static std::unique_ptr<FX::FXGIFIcon, Deleter> fromGif(FX::FXApp *pApp, const unsigned char *pGif);
};
