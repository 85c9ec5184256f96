// Multi-line text area. Unlike the single-line field, `set` reports to onChange (the e-mail
// dialog keeps a preview in step with it); only setSilent is silent.
#include "widgets/ORVTextArea.h"

#include "widgets/ORVEditMenu.h"
#include "widgets/ORVTextField.h"

#include <fxkeys.h>

// SEL_CHANGED is mapped only for ID_SELF, so typing reaches onChgText only when the area is its
// own target; key presses and right-button releases are caught from any selector.
FXDEFMAP(ORVTextArea)
ORVTextAreaMap[] = {
    FXMAPFUNC(FX::SEL_CHANGED, ORVTextArea::ID_SELF, ORVTextArea::onChgText),
    FXMAPFUNC(FX::SEL_KEYPRESS, 0, ORVTextArea::onKeyPress),
    FXMAPFUNC(FX::SEL_RIGHTBUTTONRELEASE, 0, ORVTextArea::onRightBtnRelease),
};
FXIMPLEMENT(ORVTextArea, FX::FXText, ORVTextAreaMap, ARRAYNUMBER(ORVTextAreaMap))

ORVTextArea::ORVTextArea(FX::FXComposite *parent, FX::FXObject *target, FX::FXSelector selector, FX::FXuint opts, int x,
                         int y, int w, int h, int pl, int pr, int pt, int pb)
    : FX::FXText(parent, target, selector, opts, x, y, w, h, pl, pr, pt, pb) {
  // Without an outside target the area becomes its own target, so FOX's change messages call
  // onChange; with an outside target, typing reaches that target instead.
  if(!target) {
    setTarget(this);
    setSelector(ID_SELF);
  }
  setBackColor((opts & FX::TEXT_READONLY) ? kReadOnlyColor : FXRGB(255, 255, 255));
}

long ORVTextArea::onChgText(FX::FXObject *, FX::FXSelector, void *) {
  if(onChange) onChange(get());
  return 1;
}

long ORVTextArea::onKeyPress(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  const FX::FXEvent *event = static_cast<const FX::FXEvent *>(ptr);
  // The callbacks run before the FXText handler, so Return still inserts its new line and Up or
  // Down still move the cursor; a disabled area skips the callbacks but still passes the key on.
  if(isEnabled()) switch(event->code) {
      case KEY_Return:
      case KEY_KP_Enter:
        if(onEnter) onEnter();
        break;
      case KEY_Up:
      case KEY_KP_Up:
        if(onUp) onUp();
        break;
      case KEY_Down:
      case KEY_KP_Down:
        if(onDown) onDown();
        break;
      default:
        break;
    }
  return FX::FXText::onKeyPress(sender, sel, ptr);
}

// Returning 1 keeps the release from FXText; the menu offers all six editing commands.
long ORVTextArea::onRightBtnRelease(FX::FXObject *, FX::FXSelector, void *ptr) {
  ORVEditMenu::run(this, static_cast<const FX::FXEvent *>(ptr),
                   {ID_COPY_SEL, ID_CUT_SEL, ID_PASTE_SEL, ID_DELETE_SEL, ID_SELECT_ALL, ID_DELETE_ALL});
  return 1;
}

void ORVTextArea::setEditable(bool editable) {
  FX::FXText::setEditable(editable);
  setBackColor(editable ? FXRGB(255, 255, 255) : kReadOnlyColor);
}

void ORVTextArea::setReadOnly(bool readOnly) {
  setEditable(!readOnly);
}

// FOX notification is off, so onChange is called here directly and runs whether or not the area is
// its own target.
void ORVTextArea::appendText(const ORVString& text) {
  FX::FXText::appendText(FX::FXString(text.text()), false);
  if(onChange) onChange(get());
}

// Unlike set, this notifies through FOX, which reaches onChgText only when the area is its own
// target.
void ORVTextArea::clear() {
  setText(FX::FXString(), true);
}

// FOX notification is off and onChange is called directly, so it runs once per call.
void ORVTextArea::set(const ORVString& text) {
  setText(FX::FXString(text.text()), false);
  if(onChange) onChange(get());
}

ORVString ORVTextArea::get() const {
  return ORVString(getText().text());
}

void ORVTextArea::setSilent(const ORVString& text) {
  setText(FX::FXString(text.text()), false);
}

void ORVTextArea::getInto(ORVString& out) const {
  out = getText().text();
}
