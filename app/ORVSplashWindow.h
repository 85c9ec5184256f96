#pragma once
// The start-up window, shown only when opening the database takes longer than half a second.

// clang-format off
#include <fx.h>
#include <FXPNGImage.h>
// clang-format on

#include <memory>

/// A borderless 600x400 window with the product logo, the version, a busy animation and
/// the database being connected to; built, created and shown centred by its constructor.
class ORVSplashWindow : public FX::FXTopWindow {
protected:
  std::unique_ptr<FX::FXPNGImage> m_logo; // the product logo, owned
  ORVSplashWindow() {}

private:
  ORVSplashWindow(const ORVSplashWindow&) = delete;
  ORVSplashWindow& operator=(const ORVSplashWindow&) = delete;

public:
  /// Builds, creates and shows the window over the application.
  explicit ORVSplashWindow(FX::FXApp *app);
  /// Frees the logo.
  virtual ~ORVSplashWindow();
};
