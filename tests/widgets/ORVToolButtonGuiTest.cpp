// Buttons, labels and links: the tool button's four composited state images read back by
// channel, click callbacks, label fonts and justification, the link's address and the
// browser it starts, the image view and the busy animation.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVButtonLink.h"
#include "widgets/ORVFrame.h"
#include "widgets/ORVImageView.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVLoaderAnimation.h"
#include "widgets/ORVToolButton.h"

#include <sys/stat.h>
#include <unistd.h>

using orvtest::GuiTest;

namespace {

// A 16x16 PNG, transparent but for an opaque red pixel at (3, 2) and a half-transparent
// blue one at (12, 9): asymmetric, so a swapped axis or channel shows.
std::string makeIcon(const orvtest::TempDir& dir) {
  // Python 3 with PIL writes the PNG. The status is only EXPECTed, so a missing PIL fails the test
  // but the caller still gets whatever bytes the file holds.
  std::string path = dir.file("icon.png");
  auto r = orvtest::run({"/usr/bin/python3", "-c",
                         "import sys\nfrom PIL import Image\nim=Image.new('RGBA',(16,16),(0,0,0,0))\n"
                         "im.putpixel((3,2),(255,0,0,255))\nim.putpixel((12,9),(0,0,255,128))\nim.save(sys.argv[1])",
                         path});
  EXPECT_EQ(r.status, 0) << r.err;
  return orvtest::readFile(path);
}

class ButtonTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "b", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 400, 300);
  }
  void TearDown() override { delete win; }
};

// Image data is row-major: pixel (x, y) sits at y * width + x.
FX::FXColor pixel(FX::FXImage *image, int x, int y) {
  return image->getData()[y * image->getWidth() + x];
}

} // namespace

TEST_F(ButtonTest, ToolButtonImagesFollowTheCompositingRule) {
  orvtest::TempDir dir;
  std::string png = makeIcon(dir);
  // The PNG bytes sit in a std::string, hence the reinterpret_cast; no click callback is needed
  // here.
  auto *button = new ORVToolButton(win, "Tip", reinterpret_cast<const unsigned char *>(png.data()), nullptr);
  EXPECT_EQ(button->getDefaultWidth(), 36);
  EXPECT_EQ(button->getDefaultHeight(), 26);
  const FX::FXColor back = button->getBackColor();
  using S = ORVToolButton::State;
  // Icon origin (10, 5); the pressed image draws it at (11, 6).
  EXPECT_EQ(pixel(button->stateImage(S::Normal), 13, 7), FXRGB(255, 0, 0));
  EXPECT_EQ(pixel(button->stateImage(S::Hover), 13, 7), FXRGB(255, 0, 0));
  // The red icon pixel (3, 2) plus the origin (10, 5) lands at (13, 7). The pressed image shifts
  // it one step to (14, 8) and leaves (13, 7) not red.
  EXPECT_EQ(pixel(button->stateImage(S::Pressed), 14, 8), FXRGB(255, 0, 0));
  EXPECT_NE(pixel(button->stateImage(S::Pressed), 13, 7), FXRGB(255, 0, 0));
  // The disabled image: t = k + (src - k) / 8 with k = b - b / 4, per channel.
  auto fadedChannel = [](int b, int s) {
    // Integer division truncates toward zero. With b = 192: k = 144, red 255 gives 144 + 111 / 8 =
    // 157, and 0 gives 144 - 144 / 8 = 126.
    int k = b - b / 4;
    return k + (s - k) / 8;
  };
  FX::FXColor d = pixel(button->stateImage(S::Disabled), 13, 7);
  EXPECT_EQ(FXREDVAL(d), fadedChannel(FXREDVAL(back), 255));
  EXPECT_EQ(FXGREENVAL(d), fadedChannel(FXGREENVAL(back), 0));
  EXPECT_EQ(FXBLUEVAL(d), fadedChannel(FXBLUEVAL(back), 0));
  // Half-transparent blue at (22, 14): int(dst * (1 - a) + src * a) with a = 128 / 255.
  const float a = 128 / 255.0f;
  FX::FXColor n = pixel(button->stateImage(S::Normal), 22, 14);
  EXPECT_EQ(FXREDVAL(n), (int)(FXREDVAL(back) * (1 - a)));
  EXPECT_EQ(FXBLUEVAL(n), (int)(FXBLUEVAL(back) * (1 - a) + 255 * a));
  // Transparent pixels leave the background; the hover image is a gradient from white.
  EXPECT_EQ(pixel(button->stateImage(S::Normal), 12, 6), back);
  EXPECT_EQ(pixel(button->stateImage(S::Hover), 5, 0), FXRGB(255, 255, 255));
  // In the pressed gradient, row 12 is 222 + 396 / 25 = 222 + 15 = 237 per channel.
  EXPECT_EQ(pixel(button->stateImage(S::Pressed), 5, 12),
            FXRGB(222 + 33 * 12 / 25, 222 + 33 * 12 / 25, 222 + 33 * 12 / 25));
  // Outline: hover has a bottom line and sides but no top; pressed has top and bottom.
  const FX::FXColor shadow = button->getShadowColor();
  // The image is 36x26: row 25 is the bottom line, and columns 0 and 35 are the sides.
  EXPECT_EQ(pixel(button->stateImage(S::Hover), 5, 25), shadow);
  EXPECT_NE(pixel(button->stateImage(S::Hover), 5, 0), shadow);
  EXPECT_EQ(pixel(button->stateImage(S::Hover), 0, 3), shadow);
  EXPECT_EQ(pixel(button->stateImage(S::Hover), 35, 23), shadow);
  EXPECT_NE(pixel(button->stateImage(S::Hover), 0, 24), shadow); // row H-2 keeps its gradient
  EXPECT_EQ(pixel(button->stateImage(S::Pressed), 5, 0), shadow);
  EXPECT_EQ(pixel(button->stateImage(S::Pressed), 5, 25), shadow);
}

TEST_F(ButtonTest, ClickCallbacksRunOnCommand) {
  int clicks = 0, toolClicks = 0, flatClicks = 0;
  ORVButton button(win, "&Salvează", [&] { ++clicks; });
  auto *tool = new ORVToolButton(win, "Tip", nullptr, [&](ORVToolButton *) { ++toolClicks; });
  auto *flat = new ORVFlatButton(win, "Flat", nullptr, [&] { ++flatClicks; });
  FX::FXButton *b = button.button();
  // Sending ID_CLICK directly runs each click callback once, with no pointer events.
  b->handle(b, FXSEL(FX::SEL_COMMAND, ORVButtonPrivate::ID_CLICK), nullptr);
  tool->handle(tool, FXSEL(FX::SEL_COMMAND, ORVToolButton::ID_CLICK), nullptr);
  flat->button()->handle(flat->button(), FXSEL(FX::SEL_COMMAND, ORVFlatButtonPriv::ID_CLICK), nullptr);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(toolClicks, 1);
  EXPECT_EQ(flatClicks, 1);
  // The flat button takes no focus and uses its label as its tooltip.
  EXPECT_FALSE(flat->button()->canFocus());
  EXPECT_EQ(flat->button()->getTipText(), FX::FXString("Flat"));
}

TEST_F(ButtonTest, LabelFontsAndJustification) {
  FX::FXFontDesc desc;
  app()->getNormalFont()->getFontDesc(desc);
  auto *plain = new ORVLabel(win, "a");
  auto *small = new ORVLabel(win, "b", nullptr, 0, false, 0.9);
  auto *bold = new ORVLabel(win, "c", nullptr, FX::JUSTIFY_RIGHT, true, 1.0, true);
  // Only labels needing a scaled, bold or italic face own a font; the plain one uses the
  // application's.
  EXPECT_EQ(plain->ownFont(), nullptr);
  ASSERT_NE(small->ownFont(), nullptr);
  FX::FXFontDesc smallDesc;
  small->ownFont()->getFontDesc(smallDesc);
  // The scaled size is truncated: a size of 95 gives int(85.5) = 85.
  EXPECT_EQ(smallDesc.size, (int)(desc.size * 0.9));
  ASSERT_NE(bold->ownFont(), nullptr);
  EXPECT_EQ(bold->ownFont()->getWeight(), (FX::FXuint)FX::FXFont::Bold);
  EXPECT_EQ(bold->ownFont()->getSlant(), (FX::FXuint)FX::FXFont::Italic);
  EXPECT_TRUE(bold->getJustify() & FX::JUSTIFY_RIGHT);
  EXPECT_TRUE(plain->getJustify() & FX::JUSTIFY_LEFT);
}

TEST_F(ButtonTest, LinkAddressesStayOnTheConfiguredHost) {
  struct Row {
    const char *page, *url;
  };
  // `join` adds a slash after the host and percent-encodes per UTF-8 byte anything that could
  // leave the path or break a command line: quote, semicolon, space, '@', backslash, colon,
  // parentheses. A leading "//" is dropped, while '/', '?', '&' and '=' stay as written.
  const Row rows[] = {
      {"", "https://example.test/"},
      {"stiri?id=3&x=y", "https://example.test/stiri?id=3&x=y"},
      {"\"; touch /tmp/pwned; \"", "https://example.test/%22%3B%20touch%20/tmp/pwned%3B%20%22"},
      {"@evil.example/x", "https://example.test/%40evil.example/x"},
      {"//evil.example/x", "https://example.test/evil.example/x"},
      {"\\\\evil.example", "https://example.test/%5C%5Cevil.example"},
      {"javascript:alert(1)", "https://example.test/javascript%3Aalert%281%29"},
      {"ş", "https://example.test/%C5%9F"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.page);
    EXPECT_EQ(ORVButtonLink::join("https://example.test", r.page), ORVString(r.url));
  }
  EXPECT_EQ(ORVButtonLink::baseAddress(), ORVString("https://www.orvanta.ro/"));
}

TEST_F(ButtonTest, LinkPressOpensOneEncodedUrlThroughTheBrowser) {
  if(!orvtest::haveProgram("xdg-open")) GTEST_SKIP() << "xdg-open missing";
  orvtest::TempDir dir;
  const std::string log = dir.file("opened.txt"), browser = dir.file("browser.sh");
  orvtest::writeFile(browser, "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '" + log + "'\n");
  chmod(browser.c_str(), 0755);
  setenv("BROWSER", browser.c_str(), 1);
  unsetenv("XDG_CURRENT_DESKTOP");
  unsetenv("DESKTOP_SESSION");
  // Removing the marker first means its absence at the end shows the quoted page text never ran as
  // a command.
  unlink("/tmp/pwned");
  ORVButtonLink::setBaseAddress("https://example.test/");
  std::string expected;
  for(const char *page : {"\"; touch /tmp/pwned; \"", "@evil.example/x"}) {
    SCOPED_TRACE(page);
    unlink(log.c_str());
    // Text after the tab is the page; the label shows only the part before it.
    auto *link = new ORVButtonLink(win, ORVString("Stiri\t") + page);
    EXPECT_EQ(link->getText(), FX::FXString("Stiri"));
    EXPECT_FALSE(link->canFocus());
    FX::FXEvent ev;
    link->handle(link, FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &ev);
    // Waits up to 20 s for the launched script. The pause after it lets any second write land, so
    // the log must hold exactly one line.
    ASSERT_TRUE(runUntil([&] { return access(log.c_str(), F_OK) == 0; }, 20000)) << "the browser was not started";
    usleep(100000);
    EXPECT_EQ(orvtest::readFile(log), std::string(link->address().text()) + "\n"); // exactly one URL
    EXPECT_EQ(link->address().startsWith("https://example.test/"), true);
  }
  EXPECT_NE(access("/tmp/pwned", F_OK), 0);
  // Clears the configured base so later tests do not inherit it.
  ORVButtonLink::setBaseAddress("");
}

TEST_F(ButtonTest, ImageViewShowsOnlyRealPictures) {
  orvtest::TempDir dir;
  std::string png = makeIcon(dir);
  ORVFrame *frame = new ORVFrame(win, ORVFrame::Vertical);
  auto *view = new ORVImageView_old(*frame, 32, 32);
  win->create();
  // An empty value, or base64 that does not decode to a picture, leaves no image. Only the real
  // PNG yields one, 16 wide.
  view->set("");
  EXPECT_EQ(view->window()->image, nullptr);
  view->set("bm90IGFuIGltYWdl"); // "not an image"
  EXPECT_EQ(view->window()->image, nullptr);
  ORVString bytes;
  bytes.appendRaw(png.data(), static_cast<int>(png.size()));
  view->set(bytes.toBase64());
  ASSERT_NE(view->window()->image, nullptr);
  EXPECT_EQ(view->window()->image->getWidth(), 16);
  // The view gives no text back: `get` returns empty and `getInto` leaves its target as it was.
  EXPECT_EQ(view->get(), ORVString());
  ORVString keep("kept");
  view->getInto(keep);
  EXPECT_EQ(keep, ORVString("kept"));
  view->clear();
  EXPECT_EQ(view->window()->image, nullptr);
}

TEST_F(ButtonTest, LoaderAnimationStepsEveryFiftyMilliseconds) {
  auto *anim = new ORVLoaderAnimation(win, FX::FRAME_LINE);
  win->create();
  win->show();
  EXPECT_EQ(anim->index(), 0);
  // The index steps every 50 ms and wraps to 0 after 19, so reaching 3 takes about 150 ms and a
  // full cycle of 20 frames about a second; the tick timer stays armed while the widget lives.
  EXPECT_TRUE(runUntil([&] { return anim->index() >= 3; }, 2000));
  EXPECT_TRUE(runUntil([&] { return anim->index() == 0; }, 3000)); // wraps after 19
  EXPECT_TRUE(ORVTimeout::isArmed(anim, ORVLoaderAnimation::ID_TICK));
  delete anim;
}
