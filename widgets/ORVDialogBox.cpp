// Dialog base. The remembered size lives in the section named after the FOX class name: a
// subclass without a FOX class of its own answers "FXDialogBox" and shares FXDialogBox/w and
// /h with every such dialog; one that declares its class (the nomenclatures) keeps its own.
#include "widgets/ORVDialogBox.h"

#include "core/platform/ORVPlatform.h"
#include "widgets/ORVMessageBox.h"

namespace {

FX::FXWindow *ownerOrMain(FX::FXWindow *owner) {
  if(owner) return owner;
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

} // namespace

ORVDialogBox::ORVDialogBox(FX::FXWindow *owner, const ORVString& title, const unsigned char *pngIcon, FX::FXuint opts,
                           int x, int y, int w, int h)
    : FX::FXDialogBox(ownerOrMain(owner), title.text(), opts | FX::DECOR_TITLE | FX::DECOR_CLOSE, x, y, w, h, 0, 0, 0,
                      0, 0, 0) {
  auto *row = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  if(pngIcon) {
    const FX::FXColor band = FXRGB(0, 64, 255);
    headerIcon = ORVIcon::fromPng(getApp(), pngIcon, band);
    auto *label = new FX::FXLabel(row, FX::FXString(), headerIcon.get(),
                                  FX::FXuint(FX::ICON_BEFORE_TEXT) | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 10, 10, 10, 10);
    label->setBackColor(band);
  }
  auto *column = new FX::FXVerticalFrame(row, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  contentFrame = new FX::FXVerticalFrame(column, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  buttonFrame = new FX::FXVerticalFrame(column, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

void ORVDialogBox::create() {
  FX::FXTopWindow::create();
  if(headerIcon) headerIcon->create();
  ORVPlatform::setWindowIcon(this);
}

bool ORVDialogBox::isResizable() const {
  return (getDecorations() & (FX::DECOR_SHRINKABLE | FX::DECOR_STRETCHABLE)) != 0;
}

FX::FXuint ORVDialogBox::execute(FX::FXuint placement) {
  beforeExecute();
  const bool resizable = isResizable();
  const char *zSection = getClassName();
  if(resizable) {
    // A size stored by hand or on a larger screen never takes the dialog past this screen.
    FX::FXWindow *root = getApp()->getRootWindow();
    int w = FXMIN(getApp()->reg().readIntEntry(zSection, "w", getWidth()), root->getWidth());
    int h = FXMIN(getApp()->reg().readIntEntry(zSection, "h", getHeight()), root->getHeight());
    if(w != getWidth() || h != getHeight()) resize(w, h);
  }
  FX::FXuint result = FX::FXDialogBox::execute(placement);
  if(resizable && !isMaximized()) {
    getApp()->reg().writeIntEntry(zSection, "w", getWidth());
    getApp()->reg().writeIntEntry(zSection, "h", getHeight());
  }
  afterExecute();
  return result;
}

void ORVDialogBox::accept() {
  handle(this, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
}

void ORVDialogBox::cancel() {
  handle(this, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
}
