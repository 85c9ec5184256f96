// The logo dialog under Xvfb on a temporary database, with images made by PIL: preview
// sizes, decoders chosen by extension, a refused or corrupt file that keeps the image
// already chosen, the stored logo checked with pngcheck, and clearing that removes it.
#include "app/ORVGuiLogo.h"
#include "models/ORVLogo.h"
#include "tests/app/AppGuiSupport.h"

#include <string>

namespace {

// The script takes the temporary directory as argv[1]. It writes a wide PNG (600x300), a tall BMP
// (300x600), a small JPEG (200x100) with an upper-case extension and a 50x40 TIFF. It also writes
// a 20x10 paletted GIF whose left 10x10 block is index 1, which the palette makes red, while the
// rest is index 0 and marked transparent. Finally it writes corrupt.png: the first 60 bytes of
// wide.png followed by 200 zero bytes.
const char *const kMakeImages = R"(
import sys
from PIL import Image
d = sys.argv[1]
Image.new("RGB", (600, 300), (200, 30, 30)).save(d + "/wide.png")
Image.new("RGB", (300, 600), (30, 200, 30)).save(d + "/tall.bmp")
Image.new("RGB", (200, 100), (30, 30, 200)).save(d + "/small.JPEG", "JPEG")
Image.new("RGB", (50, 40), (1, 2, 3)).save(d + "/picture.tiff")
g = Image.new("P", (20, 10), 0)
g.putpalette([0, 0, 0, 255, 0, 0] + [0] * 762)
for x in range(10):
    for y in range(10):
        g.putpixel((x, y), 1)
g.save(d + "/transparent.gif", transparency=0)
png = open(d + "/wide.png", "rb").read()
open(d + "/corrupt.png", "wb").write(png[:60] + b"\0" * 200)
)";

class LogoDialog : public orvtest::AppGuiTest {
protected:
  orvtest::AppDatabase database;
  orvtest::TempDir images;
  void SetUp() override {
    AppGuiTest::SetUp();
    // When the base fixture skips, for example with no display, the images are not made.
    if(IsSkipped()) return;
    auto made = orvtest::run({"/usr/bin/python3", "-c", kMakeImages, images.path()});
    ASSERT_EQ(made.status, 0) << made.err;
  }
  std::string image(const char *zName) const { return images.file(zName); }
  static ORVGuiLogo *dialog() { return dynamic_cast<ORVGuiLogo *>(app()->getModalWindow()); }
  // Selects a file that is refused: the box's text, with the dialog's state left as it was.
  std::string refusedSelection(ORVGuiLogo& logo, const std::string& path) {
    std::string text;
    // steps queues a handler that closes the next box and copies its text. The call must return
    // false, and the box text is handed back for comparison.
    steps({closeBox(nullptr, &text)});
    EXPECT_FALSE(logo.selectFile(ORVString(path)));
    return text;
  }
};

} // namespace

TEST_F(LogoDialog, PreviewFitsThreeHundredPixelsKeepingTheAspectRatio) {
  struct Row {
    int w, h, pw, ph;
  };
  // Each row is source size then preview size. The longer side becomes 300 and the other keeps the
  // ratio: 600x300 gives 300x150, and 301x300 gives 300x299. 200x100 is not enlarged, and 1000x3
  // gives a height of 1 rather than 0.
  const Row rows[] = {{600, 300, 300, 150}, {300, 600, 150, 300}, {200, 100, 200, 100},
                      {300, 300, 300, 300}, {301, 300, 300, 299}, {1000, 3, 300, 1}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.w);
    int w = 0, h = 0;
    ORVGuiLogo::previewSize(r.w, r.h, w, h);
    EXPECT_EQ(w, r.pw);
    EXPECT_EQ(h, r.ph);
  }

  ORVGuiLogo logo(nullptr);
  logo.create();
  struct File {
    const char *name;
    int w, h;
  };
  // small.JPEG is accepted despite its upper-case extension, and at 200x100 its preview keeps its
  // own size.
  const File files[] = {{"wide.png", 300, 150}, {"tall.bmp", 150, 300}, {"small.JPEG", 200, 100}};
  for(const File& f : files) {
    SCOPED_TRACE(f.name);
    ASSERT_TRUE(logo.selectFile(ORVString(image(f.name))));
    ASSERT_NE(logo.shownImage(), nullptr);
    EXPECT_EQ(logo.shownImage()->getWidth(), f.w);
    EXPECT_EQ(logo.shownImage()->getHeight(), f.h);
    EXPECT_TRUE(logo.clearButton()->isEnabled());
    EXPECT_TRUE(logo.saveButton()->isEnabled());
  }
  // The current image keeps its own size; only the preview is scaled.
  ASSERT_TRUE(logo.selectFile(ORVString(image("wide.png"))));
  // currentImage keeps the full 600-pixel source while the preview shows 300.
  EXPECT_EQ(logo.currentImage()->getWidth(), 600);
}

TEST_F(LogoDialog, RefusedOrCorruptFilesKeepTheImageAlreadyChosen) {
  ORVGuiLogo logo(nullptr);
  logo.create();
  // A new dialog with no image has nothing to save or clear.
  EXPECT_FALSE(logo.saveButton()->isEnabled()); // nothing changed yet
  EXPECT_FALSE(logo.clearButton()->isEnabled());
  ASSERT_TRUE(logo.selectFile(ORVString(image("wide.png"))));
  FX::FXImage *good = logo.currentImage();

  // The TIFF is refused by format before the chosen image is touched.
  EXPECT_EQ(refusedSelection(logo, image("picture.tiff")),
            "Format de imagine nesuportat.\nFormate suportate: GIF, PNG, JPG, BMP.");
  EXPECT_EQ(logo.currentImage(), good);
  EXPECT_EQ(refusedSelection(logo, image("corrupt.png")), "Fişierul selectat este posibil să fie corupt.");
  EXPECT_EQ(logo.currentImage(), good);
  ASSERT_NE(logo.shownImage(), nullptr);
  // The preview is still the 300-pixel one from wide.png.
  EXPECT_EQ(logo.shownImage()->getWidth(), 300);
  // A missing file's message includes the path and the system's error text.
  EXPECT_EQ(refusedSelection(logo, image("missing.png")),
            "Nu s-a putut citi fişierul \"" + image("missing.png") +
                "\"\nMotiv posibil: Fişierul sau folderul nu există (No such file or directory)");
  EXPECT_EQ(logo.currentImage(), good);
}

TEST_F(LogoDialog, TransparentGifPixelsTurnWhite) {
  ORVGuiLogo logo(nullptr);
  logo.create();
  ASSERT_TRUE(logo.selectFile(ORVString(image("transparent.gif"))));
  FX::FXImage *img = logo.currentImage();
  ASSERT_NE(img, nullptr);
  // Pixel (2,2) lies in the red 10x10 block. Pixel (15,5) lies in the transparent part, which
  // comes out white.
  FX::FXColor red = img->getPixel(2, 2), clear = img->getPixel(15, 5);
  EXPECT_EQ(FXREDVAL(red), 255);
  EXPECT_EQ(FXGREENVAL(red), 0);
  EXPECT_EQ(FXREDVAL(clear), 255);
  EXPECT_EQ(FXGREENVAL(clear), 255);
  EXPECT_EQ(FXBLUEVAL(clear), 255);
}

TEST_F(LogoDialog, SavedLogoIsAValidPngAndClearingRemovesIt) {
  std::string title;
  steps({[&] {
    title = orvtest::modalTitle(app());
    ASSERT_NE(dialog(), nullptr);
    dialog()->selectFile(ORVString(image("wide.png")));
    orvtest::command(dialog(), FX::FXDialogBox::ID_ACCEPT);
  }});
  // run() returns true when the dialog is accepted.
  ASSERT_TRUE(ORVGuiLogo::run(nullptr));
  EXPECT_EQ(title, "Logo");
  const std::string stored = images.file("stored.png");
  // The SQLite writefile function exports the stored blob to a file, so external tools can check
  // it.
  database.shell("SELECT writefile('" + stored + "', data) FROM blobs WHERE fname='logo'");
  auto check = orvtest::run({"pngcheck", stored});
  EXPECT_EQ(check.status, 0) << check.out << check.err;
  auto size = orvtest::run(
      {"/usr/bin/python3", "-c", "import sys; from PIL import Image; print(Image.open(sys.argv[1]).size)", stored});
  // The stored image is the full 600x300 source, not the preview.
  EXPECT_EQ(size.out, "(600, 300)\n");

  // Reopened: the stored logo is shown; cancelling changes nothing.
  int shownWidth = 0;
  steps({[&] {
    // A reopened dialog shows the stored logo as a 300-pixel preview; -1 would mean no image was
    // shown.
    shownWidth = dialog()->shownImage() ? dialog()->shownImage()->getWidth() : -1;
    EXPECT_FALSE(dialog()->saveButton()->isEnabled());
    orvtest::command(dialog(), FX::FXDialogBox::ID_CANCEL);
  }});
  EXPECT_FALSE(ORVGuiLogo::run(nullptr));
  EXPECT_EQ(shownWidth, 300);
  // The cancelled run leaves exactly one logo row.
  EXPECT_EQ(database.shell("SELECT COUNT(*) FROM blobs WHERE fname='logo'"), "1");

  // Clearing and saving removes it.
  steps({[&] {
    // Clearing removes the preview and enables save, so accepting stores the removal.
    orvtest::command(dialog(), ORVGuiLogo::ID_CLEAR_IMAGE);
    EXPECT_EQ(dialog()->shownImage(), nullptr);
    EXPECT_TRUE(dialog()->saveButton()->isEnabled());
    orvtest::command(dialog(), FX::FXDialogBox::ID_ACCEPT);
  }});
  EXPECT_TRUE(ORVGuiLogo::run(nullptr));
  EXPECT_EQ(database.shell("SELECT COUNT(*) FROM blobs WHERE fname='logo'"), "0");
  // After the clearing is saved, ORVLogo::exists reports that no logo is stored.
  EXPECT_FALSE(ORVLogo::exists());
}
