// The logo dialog. A selected file is decoded into a new image that replaces the current one
// only once it has decoded, so a refused or corrupt file never loses the logo already in the
// dialog; the preview is a separate, scaled display copy, and "&Salvează" hands the current
// image (kept on the client side) to ORVLogo, which encodes it as PNG.
#include "app/ORVGuiLogo.h"

#include "app/ORVCfgImages.h"
#include "core/platform/ORVPlatform.h"
#include "models/ORVLogo.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVFileDialog.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"

// clang-format off
#include <FXBMPImage.h>
#include <FXGIFImage.h>
#include <FXJPGImage.h>
#include <FXPNGImage.h>
// clang-format on

#include <cerrno>
#include <cstring>

namespace {

const char *const kLoadImageTitle = "Eroare incarcare imagine";

// The given owner, else the main window, else the root window (before the main window exists).
FX::FXWindow *ownerOrMain(FX::FXWindow *owner) {
  if(owner) return owner;
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

// An image of the same pixels kept on the client side, not yet created on the display.
FX::FXImage *copyOf(FX::FXImage *pImage) {
  const int w = pImage->getWidth(), h = pImage->getHeight();
  FX::FXColor *pData = nullptr;
  FXMALLOC(&pData, FX::FXColor, w * h);
  memcpy(pData, pImage->getData(), sizeof(FX::FXColor) * w * h);
  return new FX::FXImage(pImage->getApp(), pData, FX::IMAGE_OWNED | FX::IMAGE_KEEP, w, h);
}

} // namespace

FXDEFMAP(ORVGuiLogo)
ORVGuiLogoMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiLogo::ID_SELECT_IMAGE, ORVGuiLogo::onSelectImage),
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiLogo::ID_CLEAR_IMAGE, ORVGuiLogo::onClearImage),
};

FXIMPLEMENT(ORVGuiLogo, FX::FXDialogBox, ORVGuiLogoMap, ARRAYNUMBER(ORVGuiLogoMap))

ORVGuiLogo::ORVGuiLogo(FX::FXWindow *owner)
    : FX::FXDialogBox(ownerOrMain(owner), "Logo", FX::DECOR_TITLE, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4) {
  m_selectIcon = ORVIcon::fromPng(getApp(), g_imgLogoSelect, getBackColor());
  // FOX 1.6 has no etch-threshold setter (1.7's 670 only lightens the disabled look), so the
  // clear icon keeps the toolkit's fixed threshold, as the other buttons do.
  m_clearIcon = ORVIcon::fromPng(getApp(), g_imgLogoClear, getBackColor());

  auto *pBody = new FX::FXVerticalFrame(this, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);

  auto *pNote =
      new FX::FXHorizontalFrame(pBody, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4);
  pNote->setBackColor(FXRGB(255, 255, 255));
  new ORVLabel(pNote, "Imaginea trebuie să fie in format PNG, JPG, GIF sau BMP.\n"
                      "Dimensiunea maximă recomandată este 600x600 pixeli.");

  auto *pPreview = new FX::FXPacker(pBody, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0);
  m_frame = new FX::FXImageFrame(
      pPreview, nullptr, FX::LAYOUT_FIX_WIDTH | FX::LAYOUT_FIX_HEIGHT | FX::LAYOUT_CENTER_X | FX::LAYOUT_CENTER_Y, 0, 0,
      320, 320, 0, 0, 0, 0);
  const FX::FXuint buttonOpts =
      FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED | FX::LAYOUT_FIX_X | FX::LAYOUT_FIX_Y | FX::ICON_BEFORE_TEXT;
  m_selectButton =
      new FX::FXButton(pPreview, "\tSelectează o imagine", m_selectIcon.get(), this, ID_SELECT_IMAGE, buttonOpts, 5, 5);
  m_clearButton =
      new FX::FXButton(pPreview, "\tAnulează imaginea", m_clearIcon.get(), this, ID_CLEAR_IMAGE, buttonOpts, 30, 5);
  m_clearButton->disable();

  auto *pButtons = new FX::FXHorizontalFrame(pBody, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0,
                                             0, 4, 4, 4, 4, 4, 4);
  m_saveButton = new ORVButtonConfirm(pButtons, "&Salvează", this);
  new ORVButtonCancel(pButtons, "&Renunţă", this);
  m_saveButton->disable();
}

ORVGuiLogo::~ORVGuiLogo() {
  if(m_frame) m_frame->setImage(nullptr);
}

void ORVGuiLogo::create() {
  FX::FXDialogBox::create();
  // The buttons sit over the preview: keep them above the image frame.
  m_selectButton->raise();
  m_clearButton->raise();
}

void ORVGuiLogo::previewSize(int w, int h, int& outW, int& outH) {
  outW = w;
  outH = h;
  if(w <= kPreviewMax && h <= kPreviewMax) return;
  const double newHeight = static_cast<double>(kPreviewMax) / w * h;
  if(newHeight > kPreviewMax) {
    outW = static_cast<int>(static_cast<double>(kPreviewMax) / h * w);
    outH = kPreviewMax;
  }
  else {
    outW = kPreviewMax;
    outH = static_cast<int>(newHeight);
  }
  if(outW < 1) outW = 1;
  if(outH < 1) outH = 1;
}

FX::FXImage *ORVGuiLogo::imageForExtension(FX::FXApp *pApp, const ORVString& extension) {
  ORVString ext(extension);
  ext.makeLower();
  if(ext == ORVString("gif")) return new FX::FXGIFImage(pApp, nullptr, FX::IMAGE_KEEP);
  if(ext == ORVString("png")) return new FX::FXPNGImage(pApp, nullptr, FX::IMAGE_KEEP);
  if(ext == ORVString("bmp")) return new FX::FXBMPImage(pApp, nullptr, FX::IMAGE_KEEP);
  if(ext == ORVString("jpg") || ext == ORVString("jpeg"))
    return new FX::FXJPGImage(pApp, nullptr, FX::IMAGE_KEEP, 1, 1, 75);
  return nullptr;
}

void ORVGuiLogo::setLogo(const ORVLogo& logo) {
  m_image.reset();
  if(logo.length > 0 && logo.data) {
    std::unique_ptr<FX::FXImage, ORVIcon::Deleter> decoded(new FX::FXPNGImage(getApp(), nullptr, FX::IMAGE_KEEP));
    FX::FXMemoryStream stream;
    stream.open(FX::FXStreamLoad, static_cast<FX::FXuval>(logo.length), logo.data.get());
    // A stored logo that is not a readable PNG opens an empty preview, without a message.
    if(decoded->loadPixels(stream) && decoded->getData()) m_image = std::move(decoded);
    stream.close();
  }
  showImage();
}

void ORVGuiLogo::showImage() {
  std::unique_ptr<FX::FXImage, ORVIcon::Deleter> copy;
  if(m_image) {
    copy.reset(copyOf(m_image.get()));
    int w = 0, h = 0;
    previewSize(copy->getWidth(), copy->getHeight(), w, h);
    if(w != copy->getWidth() || h != copy->getHeight()) copy->scale(w, h, 9);
    if(getApp()->isInitialized() && id()) copy->create();
  }
  m_frame->setImage(copy.get());
  if(m_image)
    m_clearButton->enable();
  else
    m_clearButton->disable();
  // The copy shown before goes only after the frame no longer points to it.
  m_shown = std::move(copy);
}

bool ORVGuiLogo::selectFile(const ORVString& path) {
  const int dot = [&] {
    int at = -1;
    for(int i = path.length() - 1; i >= 0 && path.text()[i] != '/'; --i)
      if(path.text()[i] == '.') {
        at = i;
        break;
      }
    return at;
  }();
  ORVString extension = dot < 0 ? ORVString() : ORVString::fromUtf8(path.text() + dot + 1);
  std::unique_ptr<FX::FXImage, ORVIcon::Deleter> decoded(imageForExtension(getApp(), extension));
  if(!decoded) {
    ns_ORVMessageBox::error(this, kLoadImageTitle,
                            "Format de imagine nesuportat.\nFormate suportate: GIF, PNG, JPG, BMP.");
    return false;
  }
  FX::FXFileStream stream;
  if(!stream.open(path.text(), FX::FXStreamLoad, 8192)) {
    const int err = errno;
    ns_ORVMessageBox::error(this, kLoadImageTitle,
                            ORVString("Nu s-a putut citi fişierul \"") + path +
                                ORVPlatform::errorText(err, "\"\nMotiv posibil: "));
    return false;
  }
  getApp()->beginWaitCursor();
  const bool ok =
      decoded->loadPixels(stream) && decoded->getData() && decoded->getWidth() > 0 && decoded->getHeight() > 0;
  stream.close();
  getApp()->endWaitCursor();
  if(!ok) {
    ns_ORVMessageBox::error(this, kLoadImageTitle, "Fişierul selectat este posibil să fie corupt.");
    return false;
  }
  // Transparent pixels (a GIF's, a PNG's alpha) are printed on white paper.
  decoded->blend(FXRGB(255, 255, 255));
  m_image = std::move(decoded);
  showImage();
  m_saveButton->enable();
  return true;
}

long ORVGuiLogo::onSelectImage(FX::FXObject *, FX::FXSelector, void *) {
  ORVString path = ORVFileDialog::getOpenFileName(this, "Selectaţi o imagine", ".",
                                                  "Imagine PNG (*.png, *.PNG)\nImagine JPG (*.jpg, *.JPG)\n"
                                                  "Imagine GIF (*.gif, *.GIF)\nImagine BMP (*.bmp, *.BMP)");
  if(path.length()) selectFile(path);
  return 1;
}

long ORVGuiLogo::onClearImage(FX::FXObject *, FX::FXSelector, void *) {
  m_image.reset();
  m_frame->setImage(nullptr);
  m_shown.reset();
  m_clearButton->disable();
  m_saveButton->enable();
  return 1;
}

bool ORVGuiLogo::run(FX::FXWindow *owner) {
  ORVLogo logo;
  if(logo.load() > ORVLogo::LOAD_NONE) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare incarcare logo.", ORVString(logo.error.text()));
    return false;
  }
  ORVGuiLogo dialog(owner);
  dialog.create();
  dialog.setLogo(logo);
  while(dialog.execute(FX::PLACEMENT_SCREEN)) {
    logo.image = dialog.currentImage();
    if(logo.save() == ORVLogo::SAVE_OK) return true;
    ns_ORVMessageBox::error(&dialog, "Eroare salvare logo", ORVString(logo.error.text()));
  }
  return false;
}
