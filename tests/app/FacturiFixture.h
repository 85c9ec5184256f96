#pragma once
// The main-window tests' fixture: a database in a temporary folder as g_database, the main
// window made on demand and closed without the edit check, and the boxes it shows
// answered with Return and noted as "title|text".

#include "app/ORVFacturi.h"
#include "db/ORVMainWindow.h"
#include "db/ORVQuestionBox.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVViewBase.h"

#include <fxkeys.h>

#include <memory>
#include <string>
#include <vector>

namespace orvtest {

/// Main window on a fresh local database; `boxes` collects what answerNextBox answered.
class FacturiTest : public GuiTest {
protected:
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    g_databaseDir = ORVString(dir.path().c_str());
    g_databaseName.clear();
    g_serverHost.clear();
    database = std::make_unique<ORVDatabase>();
    g_database = database.get();
    database->open(false);
  }
  void TearDown() override {
    if(window) window->ORVTopWindow::close(false); // closes without the edit check
    ORVQuestionBox::setHandler(nullptr);
    ORVQuestionBox::setFileHandler(nullptr);
    g_database = nullptr;
    database.reset();
  }

  ORVFacturi *makeWindow() {
    window = new ORVFacturi(app());
    g_mainWindow = window;
    window->create();
    runFor(50);
    return window;
  }

  // The visible children of the content area.
  int visibleViews() const {
    int n = 0;
    for(FX::FXWindow *child = window->content()->getFirst(); child; child = child->getNext())
      n += child->shown() ? 1 : 0;
    return n;
  }

  // The entry texts (without tooltips) of the sidebar section `index`.
  std::vector<std::string> entries(int index) const {
    std::vector<std::string> texts;
    FX::FXWindow *item = window->sidebar()->shutter->childAtIndex(index);
    auto *section = dynamic_cast<FX::FXShutterItem *>(item);
    if(!section) return texts;
    for(FX::FXWindow *child = section->getContent()->getFirst(); child; child = child->getNext()) {
      if(auto *button = dynamic_cast<FX::FXButton *>(child)) texts.push_back(button->getText().text());
    }
    return texts;
  }

  // Answers the next box with Return, looking again every 50 ms until one runs (a loaded
  // machine may take a while to open it), and notes its title and text.
  void answerNextBox() {
    later(50, [this] {
      auto *dialog = dynamic_cast<FX::FXDialogBox *>(app()->getModalWindow());
      if(!dialog) {
        answerNextBox();
        return;
      }
      boxes.push_back(orvtest::boxTitleAndText(dialog));
      key(dialog, KEY_Return);
    });
  }

  // The sqlite3 shell's output of `sql` on the database file, without the last newline.
  static std::string sql(const std::string& sql) {
    CommandResult r = run({"sqlite3", std::string(ORVDatabase::databaseFile().text()), sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

  std::vector<std::string> boxes; // title and text of each box answered
  orvtest::TempDir dir;
  std::unique_ptr<ORVDatabase> database;
  ORVFacturi *window = nullptr;
};

} // namespace orvtest
