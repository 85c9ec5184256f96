// Dialog base and main window base: the shared remembered size of resizable dialogs, the
// main window's first-start geometry and fall-backs, and the window icon seen by xprop.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVTopWindow.h"
#include "widgets/ORVWidgetImages.h"

#include <X11/Xlib.h>

using orvtest::GuiTest;

namespace {

class DialogBoxTest : public GuiTest {
protected:
  static std::string iconProperty(FX::FXWindow *w) {
    auto r = orvtest::run({"xprop", "-id", std::to_string((unsigned long)w->id()), "_NET_WM_ICON"});
    return r.out.substr(0, 80);
  }
};

class CountingDialog : public ORVDialogBox {
public:
  int before = 0, after = 0;
  using ORVDialogBox::ORVDialogBox;
  void beforeExecute() override { ++before; }
  void afterExecute() override { ++after; }
};

} // namespace

TEST_F(DialogBoxTest, ResizableDialogsShareTheRememberedSize) {
  const FX::FXuint resizable = FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_RESIZE;
  {
    CountingDialog first(nullptr, "Primul", g_imgInformation, resizable);
    later(100, [&] {
      first.resize(700, 500);
      first.accept();
    });
    EXPECT_NE(first.execute(FX::PLACEMENT_SCREEN), 0u);
    EXPECT_EQ(first.before, 1);
    EXPECT_EQ(first.after, 1);
  }
  EXPECT_EQ(app()->reg().readIntEntry("FXDialogBox", "w", 0), 700);
  EXPECT_EQ(app()->reg().readIntEntry("FXDialogBox", "h", 0), 500);
  int w = 0, h = 0;
  CountingDialog second(nullptr, "Al doilea", nullptr, resizable);
  EXPECT_STREQ(second.getClassName(), "FXDialogBox");
  later(100, [&] {
    w = second.getWidth();
    h = second.getHeight();
    second.cancel();
  });
  EXPECT_EQ(second.execute(FX::PLACEMENT_SCREEN), 0u);
  EXPECT_EQ(w, 700);
  EXPECT_EQ(h, 500);
  EXPECT_EQ(second.after, 1); // runs on cancel too
}

TEST_F(DialogBoxTest, FixedDialogNeverTouchesTheSize) {
  ORVDialogBox box(nullptr, "Fix");
  EXPECT_FALSE(box.isResizable());
  later(100, [&] { box.accept(); });
  box.execute(FX::PLACEMENT_SCREEN);
  EXPECT_FALSE(app()->reg().existingEntry("FXDialogBox", "w"));
}

TEST_F(DialogBoxTest, DialogHasTheWindowIcon) {
  if(!orvtest::haveProgram("xprop")) GTEST_SKIP() << "xprop missing";
  ORVDialogBox box(nullptr, "Icon", g_imgQuestion);
  std::string prop;
  later(100, [&] {
    prop = iconProperty(&box);
    box.cancel();
  });
  box.execute(FX::PLACEMENT_SCREEN);
  EXPECT_NE(prop.find("_NET_WM_ICON(CARDINAL)"), std::string::npos) << prop;
}

TEST_F(DialogBoxTest, MainWindowFirstStartUsesDefaultsAndStoresOnClose) {
  struct Row {
    int left, top, width, height; // stored values, -2 = absent
    int x, y, w, h;               // expected geometry
  };
  const Row rows[] = {
      {-2, -2, -2, -2, 0, 0, 800, 600}, // empty registry
      {0, -5, 0, 300, 0, 0, 800, 300},  // values below 1 fall back field by field
      {40, 30, 640, 480, 40, 30, 640, 480},
  };
  int n = 0;
  for(const Row& r : rows) {
    SCOPED_TRACE(n);
    ORVString section = ORVString::formatted("MainWindowTest%d", n++);
    auto store = [&](const char *key, int v) {
      if(v != -2) app()->reg().writeIntEntry(section.text(), key, v);
    };
    store("left", r.left);
    store("top", r.top);
    store("width", r.width);
    store("height", r.height);
    auto *win = new ORVTopWindow("Orvanta", section);
    win->create();
    runFor(100);
    EXPECT_EQ(win->getWidth(), r.w);
    EXPECT_EQ(win->getHeight(), r.h);
    EXPECT_EQ(win->getX(), r.x);
    EXPECT_EQ(win->getY(), r.y);
    if(n == 1 && orvtest::haveProgram("xprop")) {
      EXPECT_NE(iconProperty(win).find("_NET_WM_ICON(CARDINAL)"), std::string::npos);
    }
    win->resize(500, 400);
    win->close(false); // deletes the window
    EXPECT_EQ(app()->reg().readIntEntry(section.text(), "width", 0), 500);
    EXPECT_EQ(app()->reg().readIntEntry(section.text(), "height", 0), 400);
    EXPECT_EQ(app()->reg().readIntEntry(section.text(), "maximized", 9), 0);
  }
}
