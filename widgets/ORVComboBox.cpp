// Combo box. Its value is the current item, never typed text that is not an item, so a
// document currency can only be one offered; programmatic selection never notifies.
#include "widgets/ORVComboBox.h"

#include "widgets/ORVEditMenu.h"
#include "widgets/ORVTextField.h"

// Commands the combo sends to itself go to onCmdSelf. A right press in its text field opens the
// edit menu.
FXDEFMAP(ORVComboBox)
ORVComboBoxMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVComboBox::ID_SELF, ORVComboBox::onCmdSelf),
    FXMAPFUNC(FX::SEL_RIGHTBUTTONPRESS, FX::FXComboBox::ID_TEXT, ORVComboBox::onTextRightBtnPress),
};
FXIMPLEMENT(ORVComboBox, FX::FXComboBox, ORVComboBoxMap, ARRAYNUMBER(ORVComboBoxMap))

ORVComboBox::ORVComboBox(FX::FXComposite *parent, int columns, FX::FXObject *, FX::FXSelector, FX::FXuint opts, int x,
                         int y, int w, int h, int pl, int pr, int pt, int pb)
    : FX::FXComboBox(parent, columns, nullptr, 0, opts, x, y, w, h, pl, pr, pt, pb) {
  // The combo is its own target, so every user selection passes through onCmdSelf. The target and
  // selector given to the constructor are ignored.
  setTarget(this);
  setSelector(ID_SELF);
}

long ORVComboBox::onCmdSelf(FX::FXObject *, FX::FXSelector, void *ptr) {
  // FXComboBox passes the field's text as ptr. onChange gets that text, and onSelect gets the
  // current item index.
  if(onChange) onChange(ORVString(static_cast<const char *>(ptr)));
  if(onSelect) onSelect(getCurrentItem());
  return 1;
}

long ORVComboBox::onTextRightBtnPress(FX::FXObject *, FX::FXSelector, void *ptr) {
  // The menu's commands go to the text field, which handles copy, cut, paste, delete and select
  // all itself.
  ORVEditMenu::run(field, static_cast<const FX::FXEvent *>(ptr),
                   {FX::FXTextField::ID_COPY_SEL, FX::FXTextField::ID_CUT_SEL, FX::FXTextField::ID_PASTE_SEL,
                    FX::FXTextField::ID_DELETE_SEL, FX::FXTextField::ID_SELECT_ALL, FX::FXTextField::ID_DELETE_ALL});
  return 1;
}

int ORVComboBox::appendItem(const ORVString& text, void *data) {
  return FX::FXComboBox::appendItem(text.text(), data);
}

int ORVComboBox::findText(const FX::FXString& text) const {
  // Searches forward from the first item, ignoring case, and returns the first match or -1.
  return findItem(text, -1, FX::SEARCH_FORWARD | FX::SEARCH_IGNORECASE);
}

void ORVComboBox::setText(const FX::FXString& text, bool notify) {
  // A matching item becomes current. The field text is then written whether or not an item
  // matched.
  int index = findText(text);
  if(index >= 0) setCurrentItem(index, notify);
  field->setText(text, notify);
}

void ORVComboBox::selectByData(void *data) {
  int index = findItemByData(data, -1, FX::SEARCH_FORWARD);
  // Without a match the current item stays as it was. The change is always silent.
  if(index >= 0) setCurrentItem(index, false);
}

void *ORVComboBox::currentData(void *fallback) const {
  int index = getCurrentItem();
  return index >= 0 ? getItemData(index) : fallback;
}

void ORVComboBox::setReadOnly(bool state) {
  readOnly = state;
  // Read-only clears the field's target so its edits no longer reach the combo. It also hides the
  // arrow button, which getDefaultWidth and layout then leave out.
  if(readOnly) {
    field->setBackColor(kReadOnlyColor);
    field->setTarget(nullptr);
    field->setEditable(false);
    button->hide();
  }
  else {
    field->setBackColor(FXRGB(255, 255, 255));
    field->setTarget(this);
    // Editing comes back only for non-static combos. A static combo's field is never editable.
    field->setEditable(!(options & FX::COMBOBOX_STATIC));
    button->show();
  }
  // The width changes with the button's visibility, so the layout must be redone.
  recalc();
}

FX::FXint ORVComboBox::getDefaultWidth() {
  FX::FXint w = FX::FXComboBox::getDefaultWidth();
  return readOnly ? w - button->getDefaultWidth() : w;
}

void ORVComboBox::layout() {
  if(!readOnly) {
    FX::FXComboBox::layout();
    return;
  }
  // The field gets the whole client area minus the hidden button, and the dirty flag is cleared as
  // the base layout does.
  field->position(border, border, getDefaultWidth(), height - 2 * border);
  flags &= ~FX::FXWindow::FLAG_DIRTY;
}

void ORVComboBox::clear() {
  field->setText(FX::FXString(), false);
}

void ORVComboBox::set(const ORVString& text) {
  int index = findText(text.text());
  if(options & FX::COMBOBOX_STATIC) {
    // A static combo falls back to the first item for unknown text. An empty list leaves it
    // unchanged.
    if(index < 0 && getNumItems() > 0) index = 0;
    if(index >= 0) setCurrentItem(index, false);
    return;
  }
  if(index >= 0) setCurrentItem(index, false);
  field->setText(text.text(), false);
}

ORVString ORVComboBox::get() const {
  // The value comes from the current item, not from the field's text, so it is empty when no item
  // is current.
  int index = getCurrentItem();
  return index >= 0 ? ORVString(getItemText(index).text()) : ORVString();
}

void ORVComboBox::setSilent(const ORVString& text) {
  set(text);
}

void ORVComboBox::getInto(ORVString& out) const {
  out = get();
}
