#pragma once
// Shared by the nomenclature GUI tests: a database made through ORVDatabase and seeded with
// the sqlite3 shell, an owner window, a watcher that answers every message box opening in
// the modal loops (keeping its title and text), and a helper that works on the next edit
// dialog from inside its loop.

#include "masterdata/ORVNomenclator.h"
#include "masterdata/ORVNomenclatorEdit.h"
#include "tests/app/AppGuiSupport.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"

#include <fx.h>
#include <fxkeys.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// The nomenclature fixture.
class NomTest : public AppGuiTest {
protected:
  /// A message box seen by the watcher.
  struct Box {
    std::string title, text;
  };
  /// While it lives, answers every message box of the modal loops: "&Da"/"&OK" unless
  /// `answerNo` is set, then the cancel button. Polls every 10 ms; no fixed wait.
  class Boxes {
  public:
    explicit Boxes(bool answerNo = false) : m_state(std::make_shared<State>()) {
      m_state->answerNo = answerNo;
      poll(m_state);
    }
    ~Boxes() { m_state->stop = true; }
    Boxes(const Boxes&) = delete;
    Boxes& operator=(const Boxes&) = delete;
    const std::vector<Box>& seen() const { return m_state->boxes; }
    std::string all() const {
      std::string text;
      for(const Box& b : m_state->boxes)
        text += b.title + ": " + b.text + "\n";
      return text;
    }

  private:
    struct State {
      bool stop = false, answerNo = false;
      std::vector<Box> boxes;
    };
    static void poll(std::shared_ptr<State> state) {
      later(10, [state] {
        if(state->stop) return;
        auto *box = dynamic_cast<ns_ORVMessageBox::Dialog *>(app()->getModalWindow());
        if(box && box->shown()) {
          state->boxes.push_back({modalTitle(app()), boxText(box)});
          box->handle(box,
                      FXSEL(FX::SEL_COMMAND, state->answerNo ? FX::FXDialogBox::ID_CANCEL : FX::FXDialogBox::ID_ACCEPT),
                      nullptr);
        }
        poll(state);
      });
    }
    std::shared_ptr<State> m_state;
  };

  std::unique_ptr<AppDatabase> db;
  std::unique_ptr<FX::FXMainWindow> window;

  void SetUp() override {
    AppGuiTest::SetUp();
    if(IsSkipped()) return;
    db = std::make_unique<AppDatabase>();
    window = std::make_unique<FX::FXMainWindow>(app(), "Orvanta", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 800, 600);
    window->create();
  }
  void TearDown() override {
    window.reset();
    db.reset();
  }
  std::string sql(const std::string& text) { return db->shell(text); }

  /// Runs `fn` on the modal edit dialog of type T once it is up (from inside its loop).
  template<class T> static void onDialog(std::function<void(T *)> fn) {
    auto tries = std::make_shared<int>(0);
    auto step = std::make_shared<std::function<void()>>();
    *step = [fn, tries, step] {
      auto *dialog = dynamic_cast<T *>(app()->getModalWindow());
      if(!dialog || !dialog->shown()) {
        if(++*tries < 500) later(10, *step);
        return;
      }
      fn(dialog);
    };
    later(10, *step);
  }
  /// Runs the functions one after another on successive modal dialogs of type T: each one
  /// waits for a dialog other than the one the previous step saw.
  template<class T> static void onDialogs(std::vector<std::function<void(T *)>> fns) {
    auto list = std::make_shared<std::vector<std::function<void(T *)>>>(std::move(fns));
    auto index = std::make_shared<size_t>(0);
    auto step = std::make_shared<std::function<void()>>();
    *step = [list, index, step] {
      if(*index >= list->size()) return;
      auto *dialog = dynamic_cast<T *>(app()->getModalWindow());
      if(!dialog || !dialog->shown()) {
        later(10, *step);
        return;
      }
      auto fn = (*list)[(*index)++];
      later(10, *step);
      fn(dialog);
    };
    later(10, *step);
  }
  /// The texts of the listed rows' name column, in list order.
  static std::vector<std::string> listed(ORVNomenclator& nom, int column = 0) {
    std::vector<std::string> names;
    for(int i = 0; i < nom.list->count(); ++i)
      names.push_back(nom.list->item(i).columns[column].text());
    return names;
  }
  /// Types `text` into the emptied search field, as the user would (an empty text: one
  /// letter typed and erased, so that the field reports the change).
  static void search(ORVNomenclator& nom, const char *text) {
    FX::FXTextField *field = nom.searchField;
    field->setText("");
    field->setCursorPos(0);
    if(*text == 0) {
      type(field, "a");
      key(field, KEY_BackSpace);
    }
    else
      type(field, text);
  }
  /// The counter's text.
  static std::string counterText(ORVNomenclator& nom) { return nom.counter->getText().text(); }
  /// Sends Delete (with Shift when asked) to the list's current row.
  static void deleteKey(ORVNomenclator& nom, bool shift) {
    FX::FXEvent ev;
    ev.type = FX::SEL_KEYPRESS;
    ev.code = KEY_Delete;
    ev.text = "";
    ev.state = shift ? FX::SHIFTMASK : 0;
    FX::FXWindow *w = nom.list->window();
    w->handle(w, FXSEL(FX::SEL_KEYPRESS, 0), &ev);
  }
};

} // namespace orvtest
