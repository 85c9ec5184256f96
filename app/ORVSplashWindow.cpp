// The splash window. It names the database being connected to, so that a slow server
// connection shows what the program is waiting for.
#include "app/ORVSplashWindow.h"

#include "app/ORVAppImages.h"
#include "core/ORVVersion.h"
#include "core/platform/ORVPlatform.h"
#include "models/ORVDatabase.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVLoaderAnimation.h"

#include <FXPNGImage.h>

using namespace FX;

// Builds the whole window here: a white framed outer column holding a centred inner column (logo,
// version, busy animation) and, below it, the connection line; it then creates and shows itself,
// so the caller needs no further call.
ORVSplashWindow::ORVSplashWindow(FXApp *app)
    : FXTopWindow(app, FXString(), nullptr, nullptr, 0, 0, 0, 600, 400, 0, 0, 0, 0, 0, 0) {
  // The image belongs to m_logo rather than to the frame that shows it, so it lives until the
  // window is destroyed.
  m_logo = std::make_unique<FXPNGImage>(app, g_imgSplashLogo, IMAGE_KEEP | IMAGE_SHMI | IMAGE_SHMP);
  const FXColor white = FXRGB(255, 255, 255);
  auto *outer =
      new FXVerticalFrame(this, FXuint(FRAME_LINE) | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  outer->setBackColor(white);
  auto *inner = new FXVerticalFrame(outer, FXuint(LAYOUT_CENTER_X) | LAYOUT_CENTER_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  inner->setBackColor(white);
  auto *logo = new FXImageFrame(inner, m_logo.get(), FXuint(FRAME_NONE) | LAYOUT_CENTER_X, 0, 0, 0, 0, 0, 0, 0, 0);
  logo->setBackColor(white);
  new ORVLabel(inner, ORV_VERSION, nullptr, LAYOUT_CENTER_X);
  new ORVLoaderAnimation(inner, FXuint(FRAME_LINE) | LAYOUT_CENTER_X);
  // Only when a database name is known; name "firma" and host "srv" give "Conectare la baza de
  // date firma@srv...".
  if(g_databaseName.length() > 0) {
    ORVString text = "Conectare la baza de date " + g_databaseName;
    if(g_serverHost.length() > 0) text = text + "@" + g_serverHost;
    new ORVLabel(outer, text + "...", nullptr, LAYOUT_CENTER_X);
  }
  // create() realizes the widgets built above before the icon is set and the window is shown.
  create();
  ORVPlatform::setWindowIcon(this);
  show(PLACEMENT_SCREEN);
}

ORVSplashWindow::~ORVSplashWindow() = default;
