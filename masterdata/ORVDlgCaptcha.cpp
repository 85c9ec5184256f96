// The captcha dialog: the site's JPEG picture above a code field, with "&Confirmă" and
// "&Renunţă". The picture is decoded by FOX's JPEG image class from the bytes received.
#include "masterdata/ORVDlgCaptcha.h"

#include <fx.h>
// FOX's single headers need <fx.h> first.
// clang-format off
#include <FXJPGImage.h>
// clang-format on

#include <memory>

std::function<ORVString(FX::FXImage *)> ORVDlgCaptcha::testHook;

namespace {

// The picture, or null when the bytes hold no JPEG image.
std::unique_ptr<FX::FXJPGImage> decode(FX::FXApp *pApp, const ORVString& bytes) {
  auto image = std::make_unique<FX::FXJPGImage>(pApp, nullptr, FX::IMAGE_KEEP);
  FX::FXMemoryStream stream;
  stream.open(FX::FXStreamLoad, FX::FXuval(bytes.length()),
              reinterpret_cast<FX::FXuchar *>(const_cast<char *>(bytes.text())));
  const bool ok = bytes.length() > 0 && image->loadPixels(stream);
  stream.close();
  if(!ok) return nullptr;
  return image;
}

} // namespace

ORVString ORVDlgCaptcha::run(const ORVString& jpegBytes) {
  FX::FXApp *pApp = FX::FXApp::instance();
  std::unique_ptr<FX::FXJPGImage> picture = decode(pApp, jpegBytes);
  if(testHook) {
    ORVString code = testHook(picture.get());
    return code.trim();
  }
  if(!pApp) return ORVString();

  FX::FXDialogBox dialog(pApp, "Captcha", FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4);
  FX::FXVerticalFrame *column =
      new FX::FXVerticalFrame(&dialog, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  new FX::FXImageFrame(column, picture.get(), FX::FRAME_SUNKEN | FX::FRAME_THICK | FX::LAYOUT_CENTER_X);
  FX::FXTextField *code =
      new FX::FXTextField(column, 10, &dialog, FX::FXDialogBox::ID_ACCEPT,
                          FX::TEXTFIELD_ENTER_ONLY | FX::FRAME_SUNKEN | FX::FRAME_THICK | FX::LAYOUT_FILL_X);
  FX::FXHorizontalFrame *buttons =
      new FX::FXHorizontalFrame(column, FX::LAYOUT_CENTER_X | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 0, 0, 0, 0);
  new FX::FXButton(buttons, "&Confirmă", nullptr, &dialog, FX::FXDialogBox::ID_ACCEPT,
                   FX::BUTTON_NORMAL | FX::BUTTON_DEFAULT, 0, 0, 0, 0, 10, 10, 5, 5);
  new FX::FXButton(buttons, "&Renunţă", nullptr, &dialog, FX::FXDialogBox::ID_CANCEL, FX::BUTTON_NORMAL, 0, 0, 0, 0, 10,
                   10, 5, 5);
  dialog.create();
  code->setFocus();
  if(!dialog.execute(FX::PLACEMENT_SCREEN)) return ORVString();
  ORVString typed(code->getText().text(), code->getText().length());
  return typed.trim();
}
