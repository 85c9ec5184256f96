#pragma once
// Shared by the dialog GUI tests of the shell: a temporary database made through
// ORVDatabase as g_database, a walk over a window tree, the text of a message box, and a
// chain of steps that drive modal dialogs from inside their loops.

#include "models/ORVDatabase.h"
#include "tests/widgets/GuiFixture.h"

#include <fx.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// A new database file with every table, open as g_database for the test's length.
class AppDatabase {
public:
  AppDatabase() {
    m_db.open(m_path.c_str());
    g_database = &m_db;
    m_db.createTables();
  }
  ~AppDatabase() {
    g_database = nullptr;
    m_db.close();
  }
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;
  /// The database file.
  const std::string& path() const { return m_path; }
  /// The open database.
  ORVDatabase& db() { return m_db; }
  /// The sqlite3 shell's output of `sql` on the file, without the last newline.
  std::string shell(const std::string& sql) const {
    CommandResult r = run({"sqlite3", m_path, sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

private:
  TempDir m_dir;
  std::string m_path = m_dir.file("orvanta.db");
  ORVDatabase m_db;
};

/// Every window at or below `root`, in tree order.
inline void collectWindows(FX::FXWindow *root, std::vector<FX::FXWindow *>& out) {
  if(!root) return;
  out.push_back(root);
  for(FX::FXWindow *child = root->getFirst(); child; child = child->getNext())
    collectWindows(child, out);
}

/// The windows of type T at or below `root`, in tree order.
template<class T> std::vector<T *> windowsOf(FX::FXWindow *root) {
  std::vector<FX::FXWindow *> all;
  collectWindows(root, all);
  std::vector<T *> found;
  for(FX::FXWindow *w : all)
    if(T *t = dynamic_cast<T *>(w)) found.push_back(t);
  return found;
}

/// Every text a user can read at or below `root`: labels, buttons, fields and text areas.
inline std::string visibleTexts(FX::FXWindow *root) {
  std::string all;
  for(FX::FXWindow *w : windowsOf<FX::FXWindow>(root)) {
    if(auto *l = dynamic_cast<FX::FXLabel *>(w)) all += std::string(l->getText().text()) + "\n";
    if(auto *f = dynamic_cast<FX::FXTextField *>(w)) all += std::string(f->getText().text()) + "\n";
    if(auto *t = dynamic_cast<FX::FXText *>(w)) all += std::string(t->getText().text()) + "\n";
  }
  return all;
}

/// The message of the message box `box` (its read-only text), empty when it has none.
inline std::string boxText(FX::FXWindow *box) {
  auto texts = windowsOf<FX::FXText>(box);
  return texts.empty() ? std::string() : std::string(texts.front()->getText().text());
}

/// The title of the modal window, empty when none runs.
inline std::string modalTitle(FX::FXApp *pApp) {
  auto *top = dynamic_cast<FX::FXTopWindow *>(pApp->getModalWindow());
  return top ? std::string(top->getTitle().text()) : std::string();
}

/// Sends a command message to a window as its button would.
inline void command(FX::FXObject *target, FX::FXSelector id) {
  target->handle(target, FXSEL(FX::SEL_COMMAND, id), nullptr);
}

/// Shell GUI tests: the application of GuiTest and steps that run one after another, each
/// `ms` after the previous one returned to the event loop.
class AppGuiTest : public GuiTest {
protected:
  using Step = std::function<void()>;
  /// Runs the steps in order from inside whatever modal loop is running.
  static void steps(std::vector<Step> list, int ms = 120) {
    auto shared = std::make_shared<std::vector<Step>>(std::move(list));
    auto index = std::make_shared<size_t>(0);
    auto next = std::make_shared<std::function<void()>>();
    *next = [shared, index, next, ms] {
      if(*index >= shared->size()) return;
      Step step = (*shared)[(*index)++];
      // The following step is armed first: this one may open a modal box and wait in it.
      if(*index < shared->size()) later(ms, *next);
      step();
    };
    later(ms, *next);
  }
  /// Closes the running message box after reading its title and text into `title`/`text`.
  static Step closeBox(std::string *title, std::string *text) {
    return [title, text] {
      FX::FXWindow *box = app()->getModalWindow();
      ASSERT_NE(box, nullptr);
      if(title) *title = modalTitle(app());
      if(text) *text = boxText(box);
      box->handle(box, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
    };
  }
};

} // namespace orvtest
