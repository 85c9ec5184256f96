// Auto-complete field. Matching is ORVSearchIndex's word-prefix search, so "gam" finds
// "Alfa Gama". The drop-down is an override-redirect shell that grabs the pointer while shown,
// so any press outside its list closes it without touching the text, as a combo box does.
// Escape stops the suggestions until the user starts again with a single character; that is
// counted in characters, since a first letter such as "Ș" takes two bytes.
#include "widgets/ORVAutoTextField.h"

#include "widgets/ORVTextField.h"

namespace ATF {

FXDEFMAP(Popup)
PopupMap[] = {
    FXMAPFUNC(FX::SEL_LEFTBUTTONPRESS, 0, Popup::onButtonPress),
    FXMAPFUNC(FX::SEL_MIDDLEBUTTONPRESS, 0, Popup::onButtonPress),
    FXMAPFUNC(FX::SEL_RIGHTBUTTONPRESS, 0, Popup::onButtonPress),
    FXMAPFUNC(FX::SEL_PAINT, 0, Popup::onPaint),
};
FXIMPLEMENT(Popup, FX::FXShell, PopupMap, ARRAYNUMBER(PopupMap))

Popup::Popup(ORVAutoTextField *field) : FX::FXShell(field, 0, 0, 0, 0, 0) {
  list = new FX::FXList(this, field, ORVAutoTextField::ID_LIST, FX::FXuint(FX::LIST_BROWSESELECT) | FX::HSCROLLING_OFF);
}

// Every press comes here while the shell holds the grab: a left press over the list selects
// there (the list then reports the item), any other press closes the drop-down.
long Popup::onButtonPress(FX::FXObject *, FX::FXSelector sel, void *ptr) {
  FX::FXEvent *event = static_cast<FX::FXEvent *>(ptr);
  if(FXSELTYPE(sel) == FX::SEL_LEFTBUTTONPRESS && 0 <= event->win_x && event->win_x < width && 0 <= event->win_y &&
     event->win_y < height) {
    if(FX::FXWindow *child = getChildAt(event->win_x, event->win_y)) {
      FX::FXEvent inChild = *event;
      inChild.win_x -= child->getX();
      inChild.win_y -= child->getY();
      return child->handle(this, FXSEL(FX::SEL_LEFTBUTTONPRESS, 0), &inChild);
    }
  }
  if(grabbed()) ungrab();
  hide();
  return 1;
}

long Popup::onPaint(FX::FXObject *, FX::FXSelector, void *ptr) {
  FX::FXDCWindow dc(this, static_cast<FX::FXEvent *>(ptr));
  dc.setForeground(FXRGB(0, 0, 0));
  dc.drawRectangle(0, 0, width - 1, height - 1);
  return 1;
}

void Popup::layout() {
  flags &= ~FLAG_DIRTY;
}

} // namespace ATF

FXDEFMAP(ORVAutoTextField)
ORVAutoTextFieldMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVAutoTextField::ID_LIST, ORVAutoTextField::onCmdList),
    FXMAPFUNC(FX::SEL_FOCUS_SELF, 0, ORVAutoTextField::onFocusSelf),
    FXMAPFUNC(FX::SEL_FOCUSIN, 0, ORVAutoTextField::onFocusIn),
};
FXIMPLEMENT(ORVAutoTextField, FX::FXPacker, ORVAutoTextFieldMap, ARRAYNUMBER(ORVAutoTextFieldMap))

ORVAutoTextField::ORVAutoTextField(FX::FXComposite *parent, int columns, FX::FXObject *target, FX::FXSelector selector,
                                   FX::FXuint opts, int x, int y, int w, int h, int pl, int pr, int pt, int pb)
    : FX::FXPacker(parent, opts & (FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y), x, y, w, h) {
  flags |= FLAG_ENABLED; // a packer is not enabled by default, and only enabled windows take the focus
  setTarget(target);
  setSelector(selector);
  textField = new ORVTextField(this, columns, nullptr, 0, opts, x, y, w, h, pl, pr, pt, pb);
  popup = new ATF::Popup(this);
  installHandlers();
}

ORVAutoTextField::~ORVAutoTextField() {
  if(textField) {
    // The inner field outlives this body; its callbacks must not reach a half-destroyed field.
    textField->onFocusOut = nullptr;
    textField->onChange = nullptr;
    textField->onVerify = nullptr;
    textField->onEnter = nullptr;
    textField->onEscape = nullptr;
    textField->onUp = nullptr;
    textField->onDown = nullptr;
  }
  if(popup && popup->grabbed()) popup->ungrab();
  delete popup;
  popup = nullptr;
}

void ORVAutoTextField::installHandlers() {
  textField->onFocusOut = [this] {
    if(popup->shown()) {
      hidePopup();
      textField->killSelection();
    }
  };
  textField->onChange = [this](const ORVString& text) {
    if(onChange) onChange(text);
    if(suppressed) return;
    showSuggestions(text);
  };
  textField->onVerify = [this](const ORVString& proposed) {
    // A new word typed into an empty field (or over a selected whole text) brings the
    // suggestions back; one character, whatever its UTF-8 length.
    if(suppressed && proposed.charCount() == 1) suppressed = false;
    return true;
  };
  textField->onEnter = [this](const ORVString& text) {
    if(onEnter) onEnter(text);
    // With the drop-down open the current suggestion (the first unless the user moved) is taken.
    if(popup->shown()) takeSuggestion(popup->list->getCurrentItem());
    notifyTarget();
  };
  textField->onEscape = [this] {
    if(onEscape) onEscape();
    suppressed = true;
    if(popup->shown()) hidePopup();
  };
  textField->onUp = [this] {
    if(!popup->shown()) return;
    FX::FXList *list = popup->list;
    int n = list->getNumItems();
    int current = list->getCurrentItem();
    list->setCurrentItem(current <= 0 ? n - 1 : current - 1);
  };
  textField->onDown = [this] {
    if(!popup->shown()) return;
    FX::FXList *list = popup->list;
    int n = list->getNumItems();
    int current = list->getCurrentItem();
    list->setCurrentItem(current < 0 || current >= n - 1 ? 0 : current + 1);
  };
}

void ORVAutoTextField::showSuggestions(const ORVString& text) {
  FX::FXList *list = popup->list;
  list->clearItems();
  // Browse-select makes the first item appended current and selected.
  for(const ORVString& s : index.findTexts(text, kMaxSuggestions))
    list->appendItem(FX::FXString(s.text()));
  layout();
  if(list->getNumItems() == 0)
    hidePopup();
  else
    showPopup();
}

void ORVAutoTextField::showPopup() {
  if(!popup->id()) return;
  popup->show();
  popup->raise();
  if(!popup->grabbed()) popup->grab();
}

void ORVAutoTextField::hidePopup() {
  if(popup->grabbed()) popup->ungrab();
  popup->hide();
}

long ORVAutoTextField::notifyTarget() {
  if(!getTarget()) return 0;
  FX::FXString text = textField->getText();
  return getTarget()->handle(this, FXSEL(FX::SEL_COMMAND, getSelector()), const_cast<char *>(text.text()));
}

void ORVAutoTextField::takeSuggestion(int item) {
  FX::FXList *list = popup->list;
  if(0 <= item && item < list->getNumItems()) textField->setText(list->getItemText(item), false);
  textField->selectAll();
  hidePopup();
}

long ORVAutoTextField::onCmdList(FX::FXObject *, FX::FXSelector, void *ptr) {
  takeSuggestion(static_cast<int>(reinterpret_cast<FX::FXival>(ptr)));
  return notifyTarget();
}

long ORVAutoTextField::onFocusSelf(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  return textField ? textField->handle(sender, sel, ptr) : 0;
}

long ORVAutoTextField::onFocusIn(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  if(textField) textField->setFocus();
  return FX::FXPacker::onFocusIn(sender, sel, ptr);
}

void ORVAutoTextField::create() {
  FX::FXPacker::create();
  if(popup) popup->create();
}

FX::FXint ORVAutoTextField::getDefaultWidth() {
  return textField ? textField->getDefaultWidth() : 0;
}

FX::FXint ORVAutoTextField::getDefaultHeight() {
  return textField ? textField->getDefaultHeight() : 0;
}

void ORVAutoTextField::layout() {
  if(textField) textField->position(0, 0, width, height);
  FX::FXList *list = popup ? popup->list : nullptr;
  if(list && list->getNumItems() > 0) {
    int n = list->getNumItems();
    int itemHeight = list->getItemHeight(0);
    int rootX = 0, rootY = 0;
    if(id()) translateCoordinatesTo(rootX, rootY, getRoot(), 0, height);
    popup->position(rootX, rootY, width, n * itemHeight + 2);
    list->position(1, 1, width - 2, n * itemHeight);
  }
  flags &= ~FLAG_DIRTY;
}

void ORVAutoTextField::setBackColor(FX::FXColor color) {
  FX::FXPacker::setBackColor(color);
  if(textField) textField->setBackColor(color);
  if(popup) popup->list->setBackColor(color);
}

void ORVAutoTextField::setSuggestions(const std::vector<ORVString>& texts) {
  index.setItems(texts);
}

void ORVAutoTextField::setSuggestions(const std::map<ORVString, ORVString>& texts) {
  std::vector<ORVString> values;
  values.reserve(texts.size());
  for(const auto& [key, value] : texts)
    values.push_back(value);
  index.setItems(values);
}

void ORVAutoTextField::clearSuggestions() {
  index.clear();
}

void ORVAutoTextField::setText(const FX::FXString& text, bool notify) {
  if(textField->getText() == text) return;
  textField->setText(text, false);
  if(notify) notifyTarget();
}

FX::FXString ORVAutoTextField::getText() const {
  return textField->getText();
}

void ORVAutoTextField::setEditable(bool editable) {
  textField->setEditable(editable);
}

bool ORVAutoTextField::isEditable() const {
  return textField->isEditable();
}

void ORVAutoTextField::setTextColor(FX::FXColor color) {
  textField->setTextColor(color);
  popup->list->setTextColor(color);
}

void ORVAutoTextField::setSelBackColor(FX::FXColor color) {
  textField->setSelBackColor(color);
  popup->list->setSelBackColor(color);
}

void ORVAutoTextField::setSelTextColor(FX::FXColor color) {
  textField->setSelTextColor(color);
  popup->list->setSelTextColor(color);
}

FX::FXColor ORVAutoTextField::getBackColor() const {
  return textField->getBackColor();
}

FX::FXColor ORVAutoTextField::getTextColor() const {
  return textField->getTextColor();
}

FX::FXColor ORVAutoTextField::getSelBackColor() const {
  return textField->getSelBackColor();
}

FX::FXColor ORVAutoTextField::getSelTextColor() const {
  return textField->getSelTextColor();
}

void ORVAutoTextField::clear() {
  setText(FX::FXString(), false);
}

void ORVAutoTextField::set(const ORVString& text) {
  setText(FX::FXString(text.text()), false);
}

ORVString ORVAutoTextField::get() const {
  return ORVString(getText().text());
}

void ORVAutoTextField::setSilent(const ORVString& text) {
  setText(FX::FXString(text.text()), false);
}

void ORVAutoTextField::getInto(ORVString& out) const {
  out = getText().text();
}
