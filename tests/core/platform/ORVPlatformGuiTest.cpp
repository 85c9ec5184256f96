// The calls that need the X display: the screen size and the window icon, read back
// with xdpyinfo, xprop and Xlib.
#include "core/platform/ORVPlatform.h"
#include "tests/support/TestSupport.h"

#include <fx.h>
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <regex>
#include <string>

namespace {

class ORVPlatformGui : public orvtest::DisplayTest {};

} // namespace

TEST_F(ORVPlatformGui, ScreenSizeIsTheRootWindowSize) {
  FX::FXApp app("ORVPlatformGuiTest", "Orvanta");
  int argc = 1;
  char arg0[] = "ORVPlatformGuiTest";
  char *argv[] = {arg0, nullptr};
  app.init(argc, argv);
  app.create();
  orvtest::CommandResult r = orvtest::run({"xdpyinfo"});
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.out, m, std::regex(R"(dimensions:\s+(\d+)x(\d+) pixels)")));
  EXPECT_EQ(ORVPlatform::screenWidth(), std::stoi(m[1]));
  EXPECT_EQ(ORVPlatform::screenHeight(), std::stoi(m[2]));
}

TEST_F(ORVPlatformGui, WindowIconHoldsSixSizes) {
  FX::FXApp app("ORVPlatformGuiTest", "Orvanta");
  int argc = 1;
  char arg0[] = "ORVPlatformGuiTest";
  char *argv[] = {arg0, nullptr};
  app.init(argc, argv);
  FX::FXMainWindow *pWindow = new FX::FXMainWindow(&app, "Icon", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 200, 100);
  app.create();
  ORVPlatform::setWindowIcon(pWindow);
  ORVPlatform::setWindowIcon(pWindow); // replaces, does not append

  Display *pDisplay = (Display *)app.getDisplay();
  Atom netWmIcon = XInternAtom(pDisplay, "_NET_WM_ICON", True);
  ASSERT_NE(netWmIcon, (Atom)None);
  Atom type = None;
  int format = 0;
  unsigned long nItems = 0, nAfter = 0;
  unsigned char *pData = nullptr;
  ASSERT_EQ(XGetWindowProperty(pDisplay, (Window)pWindow->id(), netWmIcon, 0, 1 << 20, False, AnyPropertyType, &type,
                               &format, &nItems, &nAfter, &pData),
            Success);
  EXPECT_EQ(type, XA_CARDINAL);
  EXPECT_EQ(format, 32);
  ASSERT_EQ(nItems, 17392u);
  const unsigned long *a = (const unsigned long *)pData;
  size_t at = 0;
  for(unsigned long size : {16ul, 22ul, 32ul, 48ul, 64ul, 96ul}) {
    SCOPED_TRACE(size);
    EXPECT_EQ(a[at], size);
    EXPECT_EQ(a[at + 1], size);
    const unsigned long *pixels = a + at + 2;
    // Xlib hands format-32 values back sign-extended in a long: keep the low 32 bits.
    EXPECT_EQ((pixels[0] & 0xFFFFFFFFul) >> 24, 0u);                             // a transparent rounded corner
    EXPECT_EQ((pixels[size / 2 * size + size / 2] & 0xFFFFFFFFul) >> 24, 0xFFu); // an opaque middle
    at += 2 + size * size;
  }
  XFree(pData);

  // xprop, which reads the property the way window managers do, sees the six icons.
  char id[32];
  snprintf(id, sizeof id, "0x%lx", (unsigned long)pWindow->id());
  orvtest::CommandResult r = orvtest::run({"xprop", "-id", id, "_NET_WM_ICON"});
  for(const char *size : {"16 x 16", "22 x 22", "32 x 32", "48 x 48", "64 x 64", "96 x 96"})
    EXPECT_NE(r.out.find(std::string("Icon (") + size + ")"), std::string::npos) << size << "\n"
                                                                                 << r.out.substr(0, 200);
}
