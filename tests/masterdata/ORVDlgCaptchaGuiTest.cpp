// The captcha dialog under Xvfb: a JPEG drawn by python3-pil shown at its size, the typed code
// returned trimmed on Enter or "&Confirmă", nothing on "&Renunţă".
#include "masterdata/ORVDlgCaptcha.h"
#include "tests/app/AppGuiSupport.h"

#include <fxkeys.h>

namespace {

class DlgCaptcha : public orvtest::AppGuiTest {
protected:
  static std::string jpeg() {
    orvtest::TempDir dir;
    const std::string file = dir.file("c.jpg");
    auto made = orvtest::run({"/usr/bin/python3", "-c",
                              "import sys\nfrom PIL import Image\nImage.new('RGB', (90, 30), (200, 10, 10))"
                              ".save(sys.argv[1], 'JPEG')",
                              file});
    EXPECT_EQ(made.status, 0) << made.err;
    return orvtest::readFile(file);
  }
  /// Runs the dialog on the bytes; `act` runs inside it once it is shown.
  static ORVString runWith(const std::string& bytes, std::function<void(FX::FXDialogBox&)> act) {
    auto pollPtr = std::make_shared<std::function<void()>>();
    *pollPtr = [act, pollPtr] {
      auto *dialog = dynamic_cast<FX::FXDialogBox *>(app()->getModalWindow());
      if(!dialog || !dialog->shown()) {
        later(10, *pollPtr);
        return;
      }
      act(*dialog);
      // A step that left the dialog open fails instead of hanging.
      if(dialog->shown()) {
        ADD_FAILURE() << "the dialog stayed open";
        dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
      }
    };
    later(10, *pollPtr);
    ORVString data;
    data.appendRaw(reinterpret_cast<const unsigned char *>(bytes.data()), int(bytes.size()));
    return ORVDlgCaptcha::run(data);
  }
};

} // namespace

TEST_F(DlgCaptcha, ReturnsTheTypedCodeTrimmedOrNothing) {
  const std::string picture = jpeg();
  int width = 0;
  std::string title;
  ORVString typed = runWith(picture, [&](FX::FXDialogBox& d) {
    title = d.getTitle().text();
    width = orvtest::windowsOf<FX::FXImageFrame>(&d).at(0)->getImage()->getWidth();
    FX::FXTextField *field = orvtest::windowsOf<FX::FXTextField>(&d).at(0);
    field->setText("  k7P2q ");
    key(field, KEY_Return, "\r"); // Enter accepts
  });
  EXPECT_EQ(title, "Captcha");
  EXPECT_EQ(width, 90);
  EXPECT_EQ(typed.toStdString(), "k7P2q");

  ORVString cancelled = runWith(picture, [](FX::FXDialogBox& d) {
    orvtest::windowsOf<FX::FXTextField>(&d).at(0)->setText("abc");
    for(FX::FXButton *b : orvtest::windowsOf<FX::FXButton>(&d))
      if(std::string(b->getText().text()) == "Renunţă") // FOX keeps the label without its "&"
        b->getTarget()->handle(b, FXSEL(FX::SEL_COMMAND, b->getSelector()), nullptr);
  });
  EXPECT_EQ(cancelled.toStdString(), "");

  // Bytes that are no picture still give a dialog in which a code can be typed.
  ORVString blind = runWith("nu este jpeg", [](FX::FXDialogBox& d) {
    orvtest::windowsOf<FX::FXTextField>(&d).at(0)->setText("x1");
    d.handle(&d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
  });
  EXPECT_EQ(blind.toStdString(), "x1");
}
