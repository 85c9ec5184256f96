// The configuration dialogs share one frame: a form in a grooved border (its first section
// the form itself, stacking rows) above the standard button row. Not resizable, so none of
// them touches the remembered size of the resizable dialogs.
#include "app/ORVCfgDialog.h"

#include "widgets/ORVButton.h"
#include "widgets/ORVForm.h"

ORVCfgDialog::ORVCfgDialog(FX::FXWindow *owner, const ORVString& title, const unsigned char *pngIcon)
    : ORVDialogBox(owner, title, pngIcon, FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER) {
  auto *pFrame =
      new FX::FXVerticalFrame(contentFrame, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0,
                              0, 0, 7, 20, 7, 7, 4, 4);
  form = new ORVForm(pFrame, 0, 3);
  auto *pButtons = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0,
                                             0, 0, 0, 4, 4, 4, 4, 4, 4);
  new ORVButtonConfirm(pButtons, "&Salvează", this);
  new ORVButtonCancel(pButtons, "&Renunţă", this);
}
