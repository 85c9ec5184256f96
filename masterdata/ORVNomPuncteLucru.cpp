// The work-points panel. While no partner is current (a search that matches none, a failed
// load) the list shows what it shows but nothing can be added, renamed or deleted: a work
// point saved then would belong to no partner or to the previous one.
#include "masterdata/ORVNomPuncteLucru.h"

#include "core/ORVException_old.h"
#include "models/ORVModelPunctLucru.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarImages.h"

FXIMPLEMENT(ORVNomPunctLucruEdit, ORVNomenclatorEdit, nullptr, 0)

ORVNomPunctLucruEdit::ORVNomPunctLucruEdit(FX::FXWindow *owner, const ORVString& title)
    : ORVNomenclatorEdit(owner, title) {
  // The dialog has only the name; the partner and id come from the panel, not the form.
  den = addTextRow("Denumire", 40);
  firstField = den;
}

FXIMPLEMENT(ORVNomPuncteLucru, FX::FXHorizontalFrame, nullptr, 0)

namespace {

// Returns the text before the first tab, the first column of a detailed item; with one header that
// is the whole name.
ORVString itemName(FX::FXIconList *list, int index) {
  FX::FXString text = list->getItemText(index);
  return ORVString(text.section('\t', 0).text());
}

// Reverses idData: the work point's id is kept in the item's data pointer.
int32_t itemId(FX::FXIconList *list, int index) {
  return static_cast<int32_t>(reinterpret_cast<FX::FXival>(list->getItemData(index)));
}

void *idData(int32_t id) {
  return reinterpret_cast<void *>(static_cast<FX::FXival>(id));
}

} // namespace

// A fixed height of 140 pixels, filling the width below the partner list.
ORVNomPuncteLucru::ORVNomPuncteLucru(FX::FXComposite *parent)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FIX_HEIGHT, 0, 0, 0,
                            140, 0, 0, 0, 0, 0, 0) {
  auto *bar = new FX::FXVerticalFrame(this, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 2, 2, 2, 2, 2, 2);
  addButton = new ORVToolButton(bar, "Adaugă punct de lucru", g_imgToolNew, [this](ORVToolButton *) { addPunct(); });
  modifyButton =
      new ORVToolButton(bar, "Modifică punct de lucru", g_imgToolModify, [this](ORVToolButton *) { modifyPunct(); });
  deleteButton =
      new ORVToolButton(bar, "Şterge punct de lucru", g_imgToolDelete, [this](ORVToolButton *) { deletePunct(); });
  // The buttons pull their state when idle.
  addButton->onUpdate = [this](ORVToolButton *b) { ORVToolButton::setEnabled(b, idPartener != 0); };
  // Modify and delete also need a current row.
  auto withCurrent = [this](ORVToolButton *b) {
    ORVToolButton::setEnabled(b, idPartener != 0 && list->getCurrentItem() >= 0);
  };
  modifyButton->onUpdate = withCurrent;
  deleteButton->onUpdate = withCurrent;
  list = new FX::FXIconList(this, nullptr, 0,
                            FX::ICONLIST_DETAILED | FX::ICONLIST_BROWSESELECT | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  list->appendHeader("Puncte de lucru", nullptr, 300);
}

void ORVNomPuncteLucru::load(int32_t id) {
  // If loadAll throws partway through, any rows appended before the throw stay listed, but
  // idPartener stays 0.
  list->clearItems();
  // Until the list is read, no partner is current: a failed load must not let a new work
  // point go to the partner listed before.
  idPartener = 0;
  try {
    for(const ORVModelPunctLucru& punct : ORVModelPunctLucru::loadAll(id))
      list->appendItem(punct.den.text(), nullptr, nullptr, idData(punct.id));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(getShell(), "Eroare",
                            ORVString("Nu s-a putut încărca lista de puncte de lucru.\n\nContext: ") + e.where +
                                "\nEroare: " + e.message);
    return;
  }
  idPartener = id;
}

bool ORVNomPuncteLucru::savePunct(ORVModelPunctLucru& punct) {
  // The name is trimmed in place, so the caller sees the trimmed name and an all-space name counts
  // as empty.
  punct.den.trim();
  ORVString message;
  if(punct.den.length() == 0)
    message = "Nu aţi completat denumirea punctului de lucru.";
  else {
    try {
      punct.save();
      return true;
    }
    catch(const ORVException_old& e) {
      // The match is on the "UNIQUE constraint" text in the message, which becomes the
      // duplicate-name message; any other error shows its context and text.
      if(e.message.indexOf(ORVString("UNIQUE constraint")) >= 0)
        message = ORVString("Punctul de lucru \"") + punct.den + "\" există deja în baza de date.";
      else
        message = ORVString("Nu s-a putut salva punctul de lucru \"") + punct.den +
                  "\" în baza de date.\n\nContext: " + e.where + "\nEroare: " + e.message;
    }
  }
  ns_ORVMessageBox::error(getShell(), "Eroare salvare", message);
  return false;
}

bool ORVNomPuncteLucru::editLoop(ORVNomPunctLucruEdit& dialog, ORVModelPunctLucru& punct) {
  // Reopens the dialog after each failed save with the user's text kept, until a save succeeds
  // (true) or the user cancels (false).
  while(dialog.execute(FX::PLACEMENT_OWNER)) {
    punct.den = ORVString(dialog.den->getText().text());
    if(savePunct(punct)) return true;
    dialog.den->setFocus();
  }
  return false;
}

void ORVNomPuncteLucru::addPunct() {
  if(idPartener == 0) return;
  ORVNomPunctLucruEdit dialog(getShell(), "Adăugare punct de lucru");
  // The dialog is created before execute because it is a stack object outside any created window
  // tree.
  dialog.create();
  ORVModelPunctLucru punct;
  // The partner is fixed before the dialog opens, so the partner that was current when Add was
  // pressed gets the work point.
  punct.id_partener = idPartener;
  if(!editLoop(dialog, punct)) return;
  // The new row goes at the end, not in sorted order, and carries punct.id read after the save.
  const int index = list->appendItem(punct.den.text(), nullptr, nullptr, idData(punct.id));
  list->setCurrentItem(index);
  list->selectItem(index);
  list->makeItemVisible(index);
}

void ORVNomPuncteLucru::modifyPunct() {
  const int index = list->getCurrentItem();
  if(idPartener == 0 || index < 0) return;
  ORVNomPunctLucruEdit dialog(getShell(), "Modificare punct de lucru");
  dialog.create();
  // The dialog starts from the listed name, not from a fresh read of the database.
  dialog.den->setText(itemName(list, index).text());
  ORVModelPunctLucru punct;
  // Keeping the id makes this save act on the existing row.
  punct.id = itemId(list, index);
  punct.id_partener = idPartener;
  if(!editLoop(dialog, punct)) return;
  list->setItemText(index, dialog.den->getText());
  list->setCurrentItem(index);
  list->selectItem(index);
  list->makeItemVisible(index);
}

void ORVNomPuncteLucru::deletePunct() {
  const int index = list->getCurrentItem();
  if(idPartener == 0 || index < 0) return;
  const ORVString name = itemName(list, index);
  if(!ns_ORVMessageBox::question(getShell(), "Ştergere punct de lucru",
                                 ORVString("Doriţi să ştergeţi punctul de lucru \"") + name + "\"?", false))
    return;
  try {
    // The row is removed from the list only after the database delete succeeds; on failure it
    // stays.
    ORVModelPunctLucru::remove(itemId(list, index));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(getShell(), "Eroare ştergere",
                            ORVString("Nu s-a putut şterge punctul de lucru \"") + name + "\"din baza de date.\n\n" +
                                "Context: " + e.where + "\nEroare: " + e.message);
    return;
  }
  list->removeItem(index);
}
