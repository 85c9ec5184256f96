#pragma once
// Shared by the parameter-dialog GUI tests: the widget fixture plus steps that wait for a
// given modal window (the dialog, or the error box it shows) from inside the modal loop,
// and the text of a message box.

#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVMessageBox.h"

#include <fx.h>

#include <functional>
#include <string>

namespace orvtest {

/// GUI fixture with modal-window steps.
class ParamDialogTest : public GuiTest {
protected:
  /// Runs `fn` with the modal window once it is a shown T; gives up (test failure) after ~8 s.
  template<class T> static void onModal(std::function<void(T *)> fn, int tries = 400) {
    later(20, [fn = std::move(fn), tries] {
      auto *window = dynamic_cast<T *>(app()->getModalWindow());
      if(window && window->shown()) {
        fn(window);
        return;
      }
      if(tries <= 0) {
        ADD_FAILURE() << "the expected modal window never opened";
        if(FX::FXWindow *other = app()->getModalWindow())
          other->handle(other, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
        return;
      }
      onModal<T>(fn, tries - 1);
    });
  }

  /// Sends the dialog's accept (true) or cancel (false) command.
  static void close(FX::FXDialogBox *dialog, bool accept) {
    dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, accept ? FX::FXDialogBox::ID_ACCEPT : FX::FXDialogBox::ID_CANCEL),
                   nullptr);
  }

  /// Toggles the box as a click does: the state changes, then its change callback runs.
  static void toggle(ORVCheckBox *box) {
    ORVCheckBox::Priv *w = box->window();
    w->setCheck(!w->getCheck());
    w->handle(w, FXSEL(FX::SEL_COMMAND, ORVCheckBox::Priv::ID_TOGGLE), nullptr);
  }

  /// The window at the end of the focus chain of `shell` (it keeps it while another is modal).
  static FX::FXWindow *focused(FX::FXWindow *shell) {
    FX::FXWindow *w = shell;
    while(w->getFocus())
      w = w->getFocus();
    return w;
  }

  /// The message text of a message box.
  static std::string boxText(FX::FXWindow *box) {
    for(FX::FXWindow *w = box->getFirst(); w; w = w->getNext()) {
      if(auto *text = dynamic_cast<ns_ORVMessageBox::Text *>(w)) return text->getText().text();
      std::string inner = boxText(w);
      if(!inner.empty()) return inner;
    }
    return {};
  }
};

} // namespace orvtest
