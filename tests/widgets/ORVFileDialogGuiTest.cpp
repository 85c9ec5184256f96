// The file dialogs under Xvfb: every label, button, tooltip, column header and bookmark
// entry a user reads is Romanian, the name field has the keyboard, and a cancelled dialog
// answers the empty text.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVFileDialog.h"

#include <fx.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// Adds nothing to GuiTest; it only gives these tests their own fixture name.
class FileDialogGui : public orvtest::GuiTest {};

// Every text of the dialog a user can read, one per entry.
void collectTexts(FX::FXWindow *window, std::vector<std::string>& out) {
  // Walks the whole tree depth first. Buttons are labels too, so their captions and tooltips are
  // collected here. Empty texts are pushed as well; they never match, because holds compares whole
  // strings.
  for(FX::FXWindow *w = window->getFirst(); w; w = w->getNext()) {
    if(auto *label = dynamic_cast<FX::FXLabel *>(w)) {
      out.push_back(label->getText().text());
      out.push_back(label->getTipText().text());
    }
    // The alternate tip is the one a toggle shows in its other state, for example when hidden
    // files are hidden or shown.
    if(auto *toggle = dynamic_cast<FX::FXToggleButton *>(w)) out.push_back(toggle->getAltTipText().text());
    // Captions of a menu button's popup (the bookmarks menu) exist before the menu is ever opened,
    // so they are read from its pane.
    if(auto *menuButton = dynamic_cast<FX::FXMenuButton *>(w))
      if(FX::FXPopup *menu = menuButton->getMenu())
        for(FX::FXWindow *item = menu->getFirst(); item; item = item->getNext())
          if(auto *caption = dynamic_cast<FX::FXMenuCaption *>(item)) out.push_back(caption->getText().text());
    if(auto *list = dynamic_cast<FX::FXIconList *>(w))
      for(int i = 0; i < list->getNumHeaders(); ++i)
        out.push_back(list->getHeaderText(i).text());
    collectTexts(w, out);
  }
}

// Exact, whole-string comparison, so "Nume" does not match "Nume fişier:".
bool holds(const std::vector<std::string>& texts, const std::string& text) {
  for(const std::string& t : texts)
    if(t == text) return true;
  return false;
}

} // namespace

// Both modes use the same file, and each mode's dialog is cancelled from inside its modal loop, so
// the call below returns.
TEST_F(FileDialogGui, LabelsButtonsAndTipsAreRomanian) {
  orvtest::TempDir dir;
  const std::string existing = dir.file("copie.db");
  orvtest::writeFile(existing, "x");
  for(bool open : {true, false}) {
    SCOPED_TRACE(open ? "open" : "save");
    std::vector<std::string> texts;
    std::string focusClass;
    bool seen = false;
    later(50, [&] {
      // Waits until the modal window is shown, so its children exist and can be read. An ASSERT
      // here leaves only the lambda; seen shows whether the lambda got to the end.
      ASSERT_TRUE(runUntil([] { return app()->getModalWindow() && app()->getModalWindow()->shown(); }));
      FX::FXWindow *dialog = app()->getModalWindow();
      collectTexts(dialog, texts);
      FX::FXWindow *focus = dialog;
      // Follows the focus chain down to the deepest focused child; for the name field to have the
      // keyboard, that child must be an FXTextField.
      while(focus->getFocus())
        focus = focus->getFocus();
      focusClass = focus->getClassName();
      seen = true;
      dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
    });
    const ORVString answer = open ? ORVFileDialog::getOpenFileName(nullptr, "Restore", existing.c_str(), "*.db")
                                  : ORVFileDialog::getSaveFileName(nullptr, "Backup", existing.c_str(), "*.db");
    ASSERT_TRUE(seen);
    EXPECT_EQ(answer, ORVString()); // cancelled
    EXPECT_EQ(focusClass, "FXTextField");
    const char *romanian[] = {"Dosar:",
                              "Nume fişier:",
                              "Tip fişier:",
                              "OK",
                              "Renunţă",
                              "Doar citire",
                              "Un dosar mai sus",
                              "Dosarul personal",
                              "Dosar nou",
                              "Arată fişierele ascunse",
                              "Ascunde fişierele ascunse",
                              "Nume",
                              "Mărime",
                              "Data modificării",
                              "Adaugă semn de carte",
                              "Şterge semnele de carte"};
    for(const char *text : romanian)
      EXPECT_TRUE(holds(texts, text)) << text;
    // FOX's default English texts, none of which may be left over in either mode.
    const char *english[] = {"Directory:",
                             "File Name:",
                             "File Filter:",
                             "Cancel",
                             "Read Only",
                             "Go up one directory",
                             "Go to home directory",
                             "Go to work directory",
                             "Bookmarks",
                             "Create new directory",
                             "Show list",
                             "Show icons",
                             "Show details",
                             "Show hidden files",
                             "Hide Hidden Files",
                             "Name",
                             "Type",
                             "Size",
                             "Modified Date",
                             "User",
                             "Group",
                             "Attributes",
                             "Link",
                             "Set bookmark",
                             "Clear bookmarks"};
    for(const char *text : english)
      EXPECT_FALSE(holds(texts, text)) << text;
  }
}

// What the selector builds while it runs: the list's context menu (with its submenus) and
// the box of a new folder read Romanian too.
TEST_F(FileDialogGui, ContextMenuAndFolderBoxAreRomanian) {
  orvtest::TempDir dir;
  std::vector<std::string> menu, box;
  std::string boxTitle;
  // Runs inside the save dialog's loop and finds the FXFileSelector among the dialog's direct
  // children.
  later(50, [&] {
    ASSERT_TRUE(runUntil([] { return app()->getModalWindow() && app()->getModalWindow()->shown(); }));
    FX::FXWindow *dialog = app()->getModalWindow();
    FX::FXFileSelector *selector = nullptr;
    for(FX::FXWindow *w = dialog->getFirst(); w && !selector; w = w->getNext())
      selector = dynamic_cast<FX::FXFileSelector *>(w);
    ASSERT_NE(selector, nullptr);
    // The menu runs in a loop of its own: read it from there once it reads Romanian.
    later(50, [&] {
      FX::FXPopup *popup = nullptr;
      runUntil([&] {
        for(FX::FXWindow *w = app()->getRootWindow()->getFirst(); w; w = w->getNext())
          if(auto *p = dynamic_cast<FX::FXMenuPane *>(w); p && p->shown()) popup = p;
        if(!popup) return false;
        auto *first = dynamic_cast<FX::FXMenuCaption *>(popup->getFirst());
        return first && first->getText() == "Un dosar mai sus";
      });
      if(!popup) return;
      for(FX::FXWindow *item = popup->getFirst(); item; item = item->getNext())
        if(auto *caption = dynamic_cast<FX::FXMenuCaption *>(item)) {
          menu.push_back(caption->getText().text());
          // A cascade is also a caption: its own label is recorded first and then its submenu
          // entries, so the submenu titles are checked as well.
          if(auto *cascade = dynamic_cast<FX::FXMenuCascade *>(item))
            for(FX::FXWindow *sub = cascade->getMenu()->getFirst(); sub; sub = sub->getNext())
              if(auto *entry = dynamic_cast<FX::FXMenuCaption *>(sub)) menu.push_back(entry->getText().text());
        }
      // Closing the pane ends the menu's loop, so the handle call at the right-button release
      // returns and the code after it runs.
      popup->popdown();
    });
    FX::FXEvent event;
    // moved is cleared so the release counts as a click and not as the end of a drag.
    event.moved = 0;
    event.root_x = event.root_y = 20;
    selector->handle(selector, FXSEL(FX::SEL_RIGHTBUTTONRELEASE, FX::FXFileSelector::ID_FILELIST), &event);
    // Scheduled before ID_NEW for the same reason as the menu: the new-folder box runs a modal
    // loop of its own. It waits until the title reads "Dosar nou" before reading the box's texts.
    later(50, [&] {
      auto *input = dynamic_cast<FX::FXInputDialog *>(app()->getModalWindow());
      ASSERT_NE(input, nullptr);
      runUntil([&] { return input->getTitle() == "Dosar nou"; });
      boxTitle = input->getTitle().text();
      collectTexts(input, box);
      input->handle(input, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
    });
    selector->handle(selector, FXSEL(FX::SEL_COMMAND, FX::FXFileSelector::ID_NEW), nullptr);
    // Cancelling the save dialog last is what makes getSaveFileName return, and it must answer the
    // empty text.
    dialog->handle(dialog, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr);
  });
  EXPECT_EQ(ORVFileDialog::getSaveFileName(nullptr, "Backup", dir.file("x.db").c_str(), "*.db"), ORVString());
  for(const char *text : {"Un dosar mai sus", "Dosarul personal", "Selectează tot", "Sortează după", "Afişare",
                          "Pictograme mici", "Fişiere ascunse", "Semne de carte", "Adaugă semn de carte",
                          "Dosar nou...", "Copiază...", "Mută...", "Şterge..."})
    EXPECT_TRUE(holds(menu, text)) << text;
  for(const char *text : {"Up one level", "Sort by", "View", "Small icons", "New directory...", "Delete..."})
    EXPECT_FALSE(holds(menu, text)) << text;
  EXPECT_EQ(boxTitle, "Dosar nou");
  EXPECT_TRUE(holds(box, "Numele dosarului nou: "));
  EXPECT_TRUE(holds(box, "OK"));
  EXPECT_TRUE(holds(box, "Renunţă"));
}
