// File dialogs. An open dialog answers only an existing regular file, so callers never try
// to read a name the user mistyped; callers treat an empty answer as a cancelled dialog.
// FOX builds its file selector with English texts; the labels, buttons, tooltips, column
// headers and bookmark menu are given their Romanian texts once the dialog is built.
#include "widgets/ORVFileDialog.h"

#include <fx.h>

#include <memory>

namespace {

// FOX's text (as shown, without the hotkey mark) and the one the program shows instead.
struct Translation {
  const char *zEnglish;
  const char *zRomanian;
};

const Translation kTexts[] = {
    {"Directory:", "&Dosar:"},
    {"File Name:", "&Nume fişier:"},
    {"File Filter:", "&Tip fişier:"},
    {"Read Only", "Doar citire"},
    {"OK", "&OK"},
    {"Cancel", "&Renunţă"},
    {"Set bookmark", "&Adaugă semn de carte"},
    {"Clear bookmarks", "&Şterge semnele de carte"},
};

const Translation kTips[] = {
    {"Go up one directory", "Un dosar mai sus"},
    {"Go to home directory", "Dosarul personal"},
    {"Go to work directory", "Dosarul de lucru"},
    {"Bookmarks", "Semne de carte"},
    {"Create new directory", "Dosar nou"},
    {"Show list", "Listă"},
    {"Show icons", "Pictograme"},
    {"Show details", "Detalii"},
    {"Show hidden files", "Arată fişierele ascunse"},
    {"Hide Hidden Files", "Ascunde fişierele ascunse"},
};

const Translation kHeaders[] = {
    {"Name", "Nume"},       {"Type", "Tip"},   {"Size", "Mărime"},         {"Modified Date", "Data modificării"},
    {"User", "Utilizator"}, {"Group", "Grup"}, {"Attributes", "Atribute"}, {"Link", "Legătură"},
};

// The Romanian text of `text` in `table`, or null when the table does not hold it.
template<size_t N> const char *romanian(const Translation (&table)[N], const FX::FXString& text) {
  for(const Translation& t : table)
    if(text == t.zEnglish) return t.zRomanian;
  return nullptr;
}

// Gives every text at or below `window` that FOX wrote in English its Romanian form.
void translate(FX::FXWindow *window) {
  for(FX::FXWindow *w = window->getFirst(); w; w = w->getNext()) {
    if(auto *label = dynamic_cast<FX::FXLabel *>(w)) {
      if(const char *z = romanian(kTexts, label->getText())) label->setText(z);
      if(const char *z = romanian(kTips, label->getTipText())) label->setTipText(z);
    }
    if(auto *toggle = dynamic_cast<FX::FXToggleButton *>(w))
      if(const char *z = romanian(kTips, toggle->getAltTipText())) toggle->setAltTipText(z);
    if(auto *menuButton = dynamic_cast<FX::FXMenuButton *>(w))
      if(FX::FXPopup *menu = menuButton->getMenu())
        for(FX::FXWindow *item = menu->getFirst(); item; item = item->getNext())
          if(auto *caption = dynamic_cast<FX::FXMenuCaption *>(item))
            if(const char *z = romanian(kTexts, caption->getText())) caption->setText(z);
    if(auto *list = dynamic_cast<FX::FXIconList *>(w))
      for(int i = 0; i < list->getNumHeaders(); ++i)
        if(const char *z = romanian(kHeaders, list->getHeaderText(i))) list->setHeaderText(i, z);
    translate(w);
  }
}

// The file name field of the selector below `window`: the text field that reports to it.
FX::FXTextField *nameField(FX::FXWindow *window) {
  for(FX::FXWindow *w = window->getFirst(); w; w = w->getNext()) {
    if(auto *field = dynamic_cast<FX::FXTextField *>(w))
      if(dynamic_cast<FX::FXFileSelector *>(field->getTarget())) return field;
    if(FX::FXTextField *found = nameField(w)) return found;
  }
  return nullptr;
}

ORVString runDialog(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                    const ORVString& patternList, int *pCurrentPattern, bool open) {
  std::unique_ptr<FX::FXFileDialog> dialog;
  if(owner)
    dialog.reset(new FX::FXFileDialog(owner, title.text(), 0, 0, 0, 500, 300));
  else
    dialog.reset(new FX::FXFileDialog(FX::FXApp::instance(), title.text(), 0, 0, 0, 500, 300));
  translate(dialog.get());
  dialog->setSelectMode(open ? FX::SELECTFILE_EXISTING : FX::SELECTFILE_ANY);
  dialog->setFilename(initialPath.text());
  dialog->setPatternList(patternList.text());
  if(pCurrentPattern) dialog->setCurrentPattern(*pCurrentPattern);
  // The name field has the keyboard: Return confirms the name shown instead of opening the
  // list's current entry (in a save dialog usually the parent folder).
  // (A text field takes the focus only once its window exists.)
  dialog->create();
  if(FX::FXTextField *field = nameField(dialog.get())) {
    field->setFocus();
    field->selectAll();
  }
  if(!dialog->execute(FX::PLACEMENT_CURSOR)) return ORVString();
  FX::FXString name = dialog->getFilename();
  if(pCurrentPattern) *pCurrentPattern = dialog->getCurrentPattern();
  if(open && !FX::FXStat::isFile(name)) return ORVString();
  return ORVString(name.text());
}

} // namespace

ORVString ORVFileDialog::getOpenFileName(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                                         const ORVString& patternList, int *pCurrentPattern) {
  return runDialog(owner, title, initialPath, patternList, pCurrentPattern, true);
}

ORVString ORVFileDialog::getSaveFileName(FX::FXWindow *owner, const ORVString& title, const ORVString& initialPath,
                                         const ORVString& patternList, int *pCurrentPattern) {
  return runDialog(owner, title, initialPath, patternList, pCurrentPattern, false);
}
