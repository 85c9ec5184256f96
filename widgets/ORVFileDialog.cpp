// File dialogs. An open dialog answers only an existing regular file, so callers never try
// to read a name the user mistyped; callers treat an empty answer as a cancelled dialog.
// FOX builds its file selector with English texts; the labels, buttons, tooltips, column
// headers and bookmark menu are given their Romanian texts once the dialog is built, and
// the context menu and file-operation boxes FOX makes while it runs as soon as they show.
#include "widgets/ORVFileDialog.h"

#include "core/ORVTimeout.h"

#include <fx.h>

#include <cstring>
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
    {"Yes", "&Da"},
    {"No", "&Nu"},
    {"Create new directory with name: ", "Numele dosarului nou: "},
    // The list's context menu and its submenus.
    {"Up one level", "Un dosar mai sus"},
    {"Home directory", "Dosarul personal"},
    {"Work directory", "Dosarul de lucru"},
    {"Select all", "Selectează tot"},
    {"Sort by", "Sortează după"},
    {"Name", "Nume"},
    {"Type", "Tip"},
    {"Size", "Mărime"},
    {"Time", "Data modificării"},
    {"User", "Utilizator"},
    {"Group", "Grup"},
    {"Reverse", "Ordine inversă"},
    {"Ignore case", "Fără deosebire între majuscule şi minuscule"},
    {"View", "Afişare"},
    {"Small icons", "Pictograme mici"},
    {"Big icons", "Pictograme mari"},
    {"Details", "Detalii"},
    {"Rows", "Pe rânduri"},
    {"Columns", "Pe coloane"},
    {"Hidden files", "Fişiere ascunse"},
    {"Preview images", "Previzualizare imagini"},
    {"Normal images", "Imagini normale"},
    {"Medium images", "Imagini medii"},
    {"Giant images", "Imagini mari"},
    {"Bookmarks", "Semne de carte"},
    {"New directory...", "Dosar nou..."},
    {"Copy...", "Copiază..."},
    {"Move...", "Mută..."},
    {"Link...", "Legătură..."},
    {"Delete...", "Şterge..."},
};

// Titles of the boxes the selector opens for its file operations.
const Translation kTitles[] = {
    {"Create New Directory", "Dosar nou"}, {"Copy File", "Copiază fişierul"},      {"Move File", "Mută fişierul"},
    {"Link File", "Legătură la fişier"},   {"Deleting files", "Ştergere fişiere"},
};

// Messages of those boxes that hold a file name: English and Romanian text before it, and
// after it.
struct Pattern {
  const char *zBefore, *zAfter, *zRomanianBefore, *zRomanianAfter;
};

const Pattern kPatterns[] = {
    {"Copy file from location:\n\n", "\n\nto location: ", "Copiază fişierul din:\n\n", "\n\nîn: "},
    {"Move file from location:\n\n", "\n\nto location: ", "Mută fişierul din:\n\n", "\n\nîn: "},
    {"Link file from location:\n\n", "\n\nto location: ", "Legătură la fişierul:\n\n", "\n\nîn: "},
    {"Are you sure you want to delete the file:\n\n", "", "Sigur ştergeţi fişierul:\n\n", ""},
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

// The Romanian form of a message that holds a file name, or the empty text.
FX::FXString romanianMessage(const FX::FXString& text) {
  for(const Pattern& p : kPatterns) {
    const int before = static_cast<int>(strlen(p.zBefore)), after = static_cast<int>(strlen(p.zAfter));
    if(text.length() >= before + after && text.left(before) == p.zBefore && text.right(after) == p.zAfter)
      return FX::FXString(p.zRomanianBefore) + text.mid(before, text.length() - before - after) + p.zRomanianAfter;
  }
  return FX::FXString();
}

// The entries of a menu and of its submenus.
void translateMenu(FX::FXWindow *menu) {
  for(FX::FXWindow *item = menu->getFirst(); item; item = item->getNext())
    if(auto *caption = dynamic_cast<FX::FXMenuCaption *>(item)) {
      if(const char *z = romanian(kTexts, caption->getText())) caption->setText(z);
      if(auto *cascade = dynamic_cast<FX::FXMenuCascade *>(item))
        if(cascade->getMenu()) translateMenu(cascade->getMenu());
    }
}

// Gives every text at or below `window` that FOX wrote in English its Romanian form.
void translate(FX::FXWindow *window) {
  for(FX::FXWindow *w = window->getFirst(); w; w = w->getNext()) {
    if(auto *label = dynamic_cast<FX::FXLabel *>(w)) {
      if(const char *z = romanian(kTexts, label->getText()))
        label->setText(z);
      else if(FX::FXString message = romanianMessage(label->getText()); !message.empty())
        label->setText(message);
      if(const char *z = romanian(kTips, label->getTipText())) label->setTipText(z);
    }
    if(auto *toggle = dynamic_cast<FX::FXToggleButton *>(w))
      if(const char *z = romanian(kTips, toggle->getAltTipText())) toggle->setAltTipText(z);
    if(auto *menuButton = dynamic_cast<FX::FXMenuButton *>(w))
      if(FX::FXPopup *menu = menuButton->getMenu()) translateMenu(menu);
    if(auto *list = dynamic_cast<FX::FXIconList *>(w))
      for(int i = 0; i < list->getNumHeaders(); ++i)
        if(const char *z = romanian(kHeaders, list->getHeaderText(i))) list->setHeaderText(i, z);
    translate(w);
  }
}

// Translates what the selector builds while it runs: its context menu (made anew on every
// right click) and the boxes of its file operations. FOX opens these in loops of its own,
// so a timer of the file dialog's run looks for them among the screen's windows.
class LateTranslator : public FX::FXObject {
  FXDECLARE(LateTranslator)
public:
  enum { ID_TICK = 1 };
  static constexpr int kTickMs = 40;

  LateTranslator() { ORVTimeout::arm(this, ID_TICK, kTickMs); }
  LateTranslator(const LateTranslator&) = delete;
  LateTranslator& operator=(const LateTranslator&) = delete;
  ~LateTranslator() override { ORVTimeout::disarm(this, ID_TICK); }

  long onTick(FX::FXObject *, FX::FXSelector, void *) {
    FX::FXWindow *root = FX::FXApp::instance()->getRootWindow();
    for(FX::FXWindow *w = root->getFirst(); w; w = w->getNext()) {
      if(!w->shown()) continue;
      if(auto *popup = dynamic_cast<FX::FXPopup *>(w)) {
        translateMenu(popup);
        popup->resize(FXMAX(popup->getWidth(), popup->getDefaultWidth()), popup->getDefaultHeight());
      }
      else if(dynamic_cast<FX::FXInputDialog *>(w) || dynamic_cast<FX::FXMessageBox *>(w)) {
        auto *box = static_cast<FX::FXTopWindow *>(w);
        if(const char *z = romanian(kTitles, box->getTitle())) box->setTitle(z);
        translate(box);
        box->resize(FXMAX(box->getWidth(), box->getDefaultWidth()), FXMAX(box->getHeight(), box->getDefaultHeight()));
      }
    }
    ORVTimeout::arm(this, ID_TICK, kTickMs);
    return 1;
  }
};

FXDEFMAP(LateTranslator)
LateTranslatorMap[] = {FXMAPFUNC(FX::SEL_TIMEOUT, LateTranslator::ID_TICK, LateTranslator::onTick)};
FXIMPLEMENT(LateTranslator, FX::FXObject, LateTranslatorMap, ARRAYNUMBER(LateTranslatorMap))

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
  LateTranslator lateTranslator;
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
