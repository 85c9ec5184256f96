/*
 * Builds the common frame of the line dialogs: a colored band on the left holding the dialog's
 * icon, and on the right an empty form for the derived dialog to fill, above a row of save and
 * cancel buttons. The buttons send the dialog box's own ID_ACCEPT and ID_CANCEL, so execute
 * returns nonzero only on "&Salvează". create lets the base class make the windows first and only
 * then focuses the form.
 */
#include "invoices/ORVDlgArticol.h"

#include "widgets/ORVForm.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolbarImages.h"

namespace {

constexpr FX::FXColor kBandColor = FXRGB(0, 64, 255);

} // namespace

FXIMPLEMENT(ORVDlgArticol, FX::FXDialogBox, nullptr, 0)

ORVDlgArticol::ORVDlgArticol(const ORVString& title)
    : FX::FXDialogBox(ns_ORVMessageBox::mainOwner() ? ns_ORVMessageBox::mainOwner()
                                                    : FX::FXApp::instance()->getRootWindow(),
                      title.text(), FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {
  icon = ORVIcon::fromPng(getApp(), g_imgToolAddPercent, kBandColor);
  auto *body = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *band = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBandColor);
  auto *iconLabel = new FX::FXLabel(band, FX::FXString(), icon.get(), FX::LAYOUT_TOP);
  iconLabel->setBackColor(kBandColor);
  auto *right = new FX::FXVerticalFrame(body, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 10, 0, 10);
  form = new ORVForm(right, 0, 3);
  form->editable = true;
  auto *buttons =
      new FX::FXHorizontalFrame(right, FX::FXuint(FX::LAYOUT_FILL_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 10, 0, 4, 0);
  // Both buttons pack from the right in creation order, so "&Renunţă" comes first and ends up
  // rightmost, with "&Salvează" to its left; PACK_UNIFORM_WIDTH gives both the same width.
  new FX::FXButton(buttons, "&Renunţă", nullptr, this, ID_CANCEL, FX::FXuint(FX::BUTTON_NORMAL) | FX::LAYOUT_RIGHT, 0,
                   0, 0, 0, 15, 15);
  new FX::FXButton(buttons, "&Salvează", nullptr, this, ID_ACCEPT,
                   FX::FXuint(FX::BUTTON_NORMAL) | FX::BUTTON_DEFAULT | FX::LAYOUT_RIGHT, 0, 0, 0, 0, 15, 15);
}

ORVDlgArticol::~ORVDlgArticol() = default;

void ORVDlgArticol::create() {
  FX::FXDialogBox::create();
  // This runs after the base create because a field can take the focus only once its window
  // exists.
  form->focusFirst();
}
