#pragma once
// Shared fixture of the widget GUI tests: one FXApp per test program (FOX allows one),
// created on first use with a temporary HOME so the registry never touches the user's,
// plus helpers that run the event loop and fire callbacks from inside a modal loop.

#include "core/ORVTimeout.h"
#include "tests/support/TestSupport.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// Runs a function when its timeout fires, inside whatever loop is running.
class Later : public FX::FXObject {
  FXDECLARE(Later)
public:
  std::function<void()> fn;
  long onTimeout(FX::FXObject *, FX::FXSelector, void *) {
    auto f = std::move(fn);
    if(f) f();
    return 1;
  }
  enum { ID_FIRE = 1 };
};

FXDEFMAP(Later) LaterMap[] = {FXMAPFUNC(FX::SEL_TIMEOUT, Later::ID_FIRE, Later::onTimeout)};
FXIMPLEMENT(Later, FX::FXObject, LaterMap, ARRAYNUMBER(LaterMap))

/// Runs `fn` after `ms` milliseconds from within whatever event loop is running (a modal
/// one included); for every fixture that has an application object.
inline void runLater(int ms, std::function<void()> fn) {
  static std::vector<std::unique_ptr<Later>> pending;
  pending.push_back(std::make_unique<Later>());
  pending.back()->fn = std::move(fn);
  ORVTimeout::arm(pending.back().get(), Later::ID_FIRE, ms);
}

/// A message box's title, "|" and its text (the box's one FXText).
inline std::string boxTitleAndText(FX::FXDialogBox *box) {
  std::string text;
  std::vector<FX::FXWindow *> stack{box};
  while(!stack.empty()) {
    FX::FXWindow *w = stack.back();
    stack.pop_back();
    if(auto *t = dynamic_cast<FX::FXText *>(w)) text = t->getText().text();
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
      stack.push_back(c);
  }
  return std::string(box->getTitle().text()) + "|" + text;
}

/// Answers the next message box once it is the application's modal window (looking again
/// every 50 ms: a loaded machine may take a while to open it): "&Da" or "&OK" when
/// `accept`, else "&Nu". Appends its title, "|" and its text to `seen`, which must outlive
/// the answer.
inline void answerNextBox(bool accept, std::vector<std::string>& seen) {
  runLater(50, [accept, &seen] {
    auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(FX::FXApp::instance()->getModalWindow());
    if(!box) {
      answerNextBox(accept, seen);
      return;
    }
    seen.push_back(boxTitleAndText(box));
    box->handle(box, FXSEL(FX::SEL_COMMAND, accept ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL), nullptr);
  });
}

/// Fixture: skips without a display, else provides the one application object.
class GuiTest : public DisplayTest {
protected:
  void SetUp() override {
    DisplayTest::SetUp();
    if(IsSkipped()) return;
    app();
  }

  /// The application, created once with HOME pointing at a fresh folder.
  static FX::FXApp *app() {
    static FX::FXApp *pApp = [] {
      static TempDir home;
      setenv("HOME", home.path().c_str(), 1);
      static int argc = 1;
      static char arg0[] = "widgettest";
      static char *argv[] = {arg0, nullptr};
      auto *a = new FX::FXApp("Orvanta", "OrvSoft");
      a->init(argc, argv);
      a->create();
      return a;
    }();
    return pApp;
  }

  /// Runs `fn` after `ms` milliseconds from within the running event loop.
  static void later(int ms, std::function<void()> fn) { runLater(ms, std::move(fn)); }

  /// Runs the event loop until `done` answers true or `ms` pass; returns `done()`.
  static bool runUntil(const std::function<bool()>& done, int ms = 3000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while(!done() && std::chrono::steady_clock::now() < end) {
      app()->runWhileEvents();
      app()->flush(true);
      if(!done()) usleep(2000);
      app()->runOneEvent(false);
    }
    return done();
  }

  /// Runs `act` on the modal dialog of type T once it is shown, from within its modal loop.
  template<typename T> static void onDialog(std::function<void(T *)> act, std::string *pTitle = nullptr) {
    auto tries = std::make_shared<int>(0);
    auto step = std::make_shared<std::function<void()>>();
    *step = [tries, step, act, pTitle] {
      auto *dialog = dynamic_cast<T *>(app()->getModalWindow());
      if(!dialog || !dialog->shown()) {
        if(++*tries < 500) later(10, *step);
        return;
      }
      if(pTitle) *pTitle = dialog->getTitle().text();
      act(dialog);
    };
    later(10, *step);
  }

  /// Runs the event loop for `ms` milliseconds.
  static void runFor(int ms) {
    runUntil([] { return false; }, ms);
  }

  /// Answers the next message box once it is the modal window (looking again every 50 ms:
  /// a loaded machine may take a while to open it): "&Da" or "&OK" when `accept`, else
  /// "&Nu". Appends its title, "|" and its text to `seen`, which must outlive the answer.
  static void answerBox(bool accept, std::vector<std::string>& seen) { answerNextBox(accept, seen); }

  /// Sends a key press and release with `code` and `text` to `window`.
  static void key(FX::FXWindow *window, FX::FXuint code, const char *text = "") {
    FX::FXEvent ev;
    ev.type = FX::SEL_KEYPRESS;
    ev.code = code;
    ev.text = text;
    ev.state = 0;
    window->handle(window, FXSEL(FX::SEL_KEYPRESS, 0), &ev);
    ev.type = FX::SEL_KEYRELEASE;
    window->handle(window, FXSEL(FX::SEL_KEYRELEASE, 0), &ev);
  }

  /// Types `text` one character at a time into `window`.
  static void type(FX::FXWindow *window, const char *text) {
    for(const char *p = text; *p; ++p) {
      char one[2] = {*p, 0};
      key(window, static_cast<unsigned char>(*p), one);
    }
  }
};

} // namespace orvtest
