// The empty settings dialog: the frame that a settings page would fill, with the standard
// button row of editing dialogs. It shares the remembered size of resizable dialogs.
#include "app/ORVDlgSettings.h"

#include "app/ORVInfoImages.h"
#include "widgets/ORVButton.h"

ORVDlgSettings::ORVDlgSettings(const ORVString& title)
    : ORVDialogBox(nullptr, title, g_imgDrawer, FX::FXuint(FX::DECOR_SHRINKABLE) | FX::DECOR_STRETCHABLE, 0, 0, 600,
                   400) {
  auto *row = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0,
                                        0, 4, 4, 4, 4, 4, 4);
  new ORVButtonConfirm(row, "&Salvează", this);
  new ORVButtonCancel(row, "&Renunţă", this);
}
