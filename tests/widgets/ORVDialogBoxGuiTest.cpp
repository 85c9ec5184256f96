// Dialog base and main window base: the shared remembered size of resizable dialogs, the
// main window's first-start geometry and fall-backs, and the window icon seen by xprop.
#include "db/ORVMainWindow.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVFileDialog.h"
#include "widgets/ORVTopWindow.h"
#include "widgets/ORVWidgetImages.h"

#include <X11/Xlib.h>

using orvtest::GuiTest;

namespace {

class DialogBoxTest : public GuiTest {
protected:
  // Keeps only the first 80 characters of xprop's output: enough to show whether _NET_WM_ICON is
  // set and with which type, without the long list of pixel values that follows.
  static std::string iconProperty(FX::FXWindow *w) {
    auto r = orvtest::run({"xprop", "-id", std::to_string((unsigned long)w->id()), "_NET_WM_ICON"});
    return r.out.substr(0, 80);
  }
};

// Counts the hooks that ORVDialogBox runs around execute, so a test can check that each one ran
// exactly once per execution.
class CountingDialog : public ORVDialogBox {
public:
  int before = 0, after = 0;
  using ORVDialogBox::ORVDialogBox;
  void beforeExecute() override { ++before; }
  void afterExecute() override { ++after; }
};

} // namespace

// The first dialog is resized and accepted, and by the time its block ends the FXDialogBox section
// holds 700 by 500. A second resizable dialog must then open at that size. Its size is read inside
// its own modal loop, because execute only returns after cancel.
TEST_F(DialogBoxTest, ResizableDialogsShareTheRememberedSize) {
  const FX::FXuint resizable = FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_RESIZE;
  {
    CountingDialog first(nullptr, "Primul", g_imgInformation, resizable);
    // The lambda runs inside the modal loop that execute starts below, and it is what ends that
    // loop; without it execute would never return.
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
  // The size is stored under this class name, so dialogs that report the same class name share one
  // remembered size.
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

// 5000 by 4000 is larger than the Xvfb screen, and the dialog must shrink to exactly the root
// window's size. The entries are deleted afterwards, because the next test expects no stored
// width; a failed EXPECT does not skip the deletion.
TEST_F(DialogBoxTest, RememberedSizeNeverExceedsTheScreen) {
  const FX::FXuint resizable = FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_RESIZE;
  app()->reg().writeIntEntry("FXDialogBox", "w", 5000);
  app()->reg().writeIntEntry("FXDialogBox", "h", 4000);
  CountingDialog box(nullptr, "Mare", nullptr, resizable);
  int w = 0, h = 0;
  later(100, [&] {
    w = box.getWidth();
    h = box.getHeight();
    box.cancel();
  });
  box.execute(FX::PLACEMENT_SCREEN);
  EXPECT_EQ(w, app()->getRootWindow()->getWidth());
  EXPECT_EQ(h, app()->getRootWindow()->getHeight());
  app()->reg().deleteEntry("FXDialogBox", "w");
  app()->reg().deleteEntry("FXDialogBox", "h");
}

// Depends on the FXDialogBox section being empty on entry, which the previous test makes sure of
// by deleting its entries.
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

// Each row gets its own section (MainWindowTest0, 1, 2), so values stored for one row never reach
// the next. In row two, left 0 falls back to 0, top -5 to 0 and width 0 to 800, while height 300
// is kept, which gives 800 by 300 at 0,0.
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
    // n is incremented after it is formatted, so inside the first row's body n is already 1; the
    // icon check below relies on that.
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
    // The icon is checked for the first row only, and only where xprop exists.
    if(n == 1 && orvtest::haveProgram("xprop")) {
      EXPECT_NE(iconProperty(win).find("_NET_WM_ICON(CARDINAL)"), std::string::npos);
    }
    win->resize(500, 400);
    // After this, win must not be touched again; only the registry entries written on close are
    // read.
    win->close(false); // deletes the window
    EXPECT_EQ(app()->reg().readIntEntry(section.text(), "width", 0), 500);
    EXPECT_EQ(app()->reg().readIntEntry(section.text(), "height", 0), 400);
    // The default of 9 makes a missing key fail the check instead of passing as 0.
    EXPECT_EQ(app()->reg().readIntEntry(section.text(), "maximized", 9), 0);
  }
}

// placement starts at 999, so if show is never called the check fails. Both rows read maximized 0
// after close, because the window is never actually maximized.
TEST_F(DialogBoxTest, StoredMaximizedOpensMaximizedAndReadsZeroAfterClose) {
  // Xvfb runs no window manager to honour the request, so the test records it.
  struct Spy : ORVTopWindow {
    using ORVTopWindow::ORVTopWindow;
    int maximizeCalls = 0;
    FX::FXuint placement = 999;
    FX::FXbool maximize(FX::FXbool notify) override {
      ++maximizeCalls;
      return ORVTopWindow::maximize(notify);
    }
    void show(FX::FXuint how) override {
      placement = how;
      ORVTopWindow::show(how);
    }
  };
  struct Row {
    int stored;
    int calls;
    FX::FXuint placement;
  };
  const Row rows[] = {{1, 1, FX::PLACEMENT_MAXIMIZED}, {0, 0, FX::PLACEMENT_DEFAULT}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.stored);
    app()->reg().writeIntEntry("MaxTest", "maximized", r.stored);
    auto *win = new Spy("Orvanta", "MaxTest");
    win->create();
    runFor(50);
    EXPECT_EQ(win->maximizeCalls, r.calls);
    EXPECT_EQ(win->placement, r.placement);
    win->close(false);
    EXPECT_EQ(app()->reg().readIntEntry("MaxTest", "maximized", 9), 0);
  }
}

// Calls position and then sends SEL_CLOSE directly, and expects all four stored keys to equal what
// position was given.
TEST_F(DialogBoxTest, TitleBarCloseStoresTheGeometry) {
  auto *win = new ORVTopWindow("Orvanta", "CloseTest");
  win->create();
  runFor(50);
  // No event is handled between the move and the close, so a late configure event of the
  // first placement cannot undo the move.
  win->position(20, 25, 520, 410);
  // What the window manager's close button sends.
  win->handle(win, FXSEL(FX::SEL_CLOSE, 0), nullptr);
  EXPECT_EQ(app()->reg().readIntEntry("CloseTest", "width", 0), 520);
  EXPECT_EQ(app()->reg().readIntEntry("CloseTest", "height", 0), 410);
  EXPECT_EQ(app()->reg().readIntEntry("CloseTest", "left", 0), 20);
  EXPECT_EQ(app()->reg().readIntEntry("CloseTest", "top", 0), 25);
}

// Main is both a top window and an ORVMainWindow. The comparison goes through FXWindow*, so it
// checks the dialog's owner against the top-window part. g_mainWindow is cleared before the
// delete, so no later test sees a pointer to a deleted window.
TEST_F(DialogBoxTest, DialogWithoutOwnerBelongsToTheMainWindow) {
  struct Main : ORVTopWindow, ORVMainWindow {
    Main() : ORVTopWindow("Orvanta", "OwnerTest") {}
    void updateTitle() override {}
  };
  auto *main = new Main;
  g_mainWindow = main;
  {
    ORVDialogBox box(nullptr, "Fara owner");
    EXPECT_EQ(box.getOwner(), static_cast<FX::FXWindow *>(main));
  }
  g_mainWindow = nullptr;
  delete main;
}

// Open rows whose chosen name does not exist, or names a folder, answer the empty text. The
// pattern out-parameter becomes 1 only when the dialog is accepted and stays at its starting 0 on
// cancel.
TEST_F(DialogBoxTest, FileDialogsAnswerWhatTheUserChose) {
  orvtest::TempDir dir;
  const std::string existing = dir.file("factura.xml");
  orvtest::writeFile(existing, "<x/>");
  const ORVString patterns = "Fisiere XML (*.xml)\nToate (*)";
  struct Row {
    const char *zWhy;
    bool open;
    std::string chosen;
    bool accept;
    std::string expected;
  };
  const Row rows[] = {
      {"open an existing file", true, existing, true, existing},
      {"open a name that does not exist", true, dir.file("lipsa.xml"), true, ""},
      {"open a folder", true, dir.path(), true, ""},
      {"save under a new name", false, dir.file("nou.xml"), true, dir.file("nou.xml")},
      {"cancelled", false, dir.file("nou.xml"), false, ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhy);
    int pattern = 0;
    // Held in a std::function so that it can reschedule itself by name every 50 until a file
    // dialog is the modal window. It captures by reference, which works because each call runs
    // while the modal get...FileName call of the same iteration is still active.
    std::function<void()> answer = [&] {
      auto *box = dynamic_cast<FX::FXFileDialog *>(app()->getModalWindow());
      if(!box) {
        later(50, answer);
        return;
      }
      box->setFilename(r.chosen.c_str());
      box->setCurrentPattern(1);
      box->handle(box, FXSEL(FX::SEL_COMMAND, r.accept ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL),
                  nullptr);
    };
    later(50, answer);
    ORVString got = r.open ? ORVFileDialog::getOpenFileName(nullptr, "Alege", dir.path(), patterns, &pattern)
                           : ORVFileDialog::getSaveFileName(nullptr, "Salveaza", dir.path(), patterns, &pattern);
    EXPECT_EQ(std::string(got.text()), r.expected);
    EXPECT_EQ(pattern, r.accept ? 1 : 0);
  }
}
