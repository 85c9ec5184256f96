#pragma once
// The captcha dialog of the Finance Ministry's site: the picture and a field for its code.

#include "core/ORVString.h"

#include <functional>

namespace FX {
class FXImage;
}

/// Asks the user for the code of one captcha picture.
class ORVDlgCaptcha {
public:
  /// Shows the JPEG picture modally; the typed code trimmed, or empty when cancelled.
  static ORVString run(const ORVString& jpegBytes);
  /// Tests answer in place of the user: when set, run() builds the picture and hands it
  /// (null when the bytes are no JPEG) to the hook instead of showing the dialog.
  static std::function<ORVString(FX::FXImage *picture)> testHook;
};
