// Single-line text field. FOX's own integer, real and length checks run before the owner's
// onVerify, so a numeric field refuses "19,5" or "x" instead of silently storing the number
// its text starts with. Programmatic writes never notify; only the user's typing does.
#include "widgets/ORVTextField.h"

#include "widgets/ORVEditMenu.h"

#include <fxkeys.h>

FXDEFMAP(ORVTextField)
ORVTextFieldMap[] = {
    FXMAPFUNC(FX::SEL_VERIFY, 0, ORVTextField::onVerifyText),
    FXMAPFUNC(FX::SEL_CHANGED, ORVTextField::ID_SELF, ORVTextField::onChgText),
    FXMAPFUNC(FX::SEL_KEYPRESS, 0, ORVTextField::onKeyPress),
    FXMAPFUNC(FX::SEL_FOCUSIN, 0, ORVTextField::onFocusGained),
    FXMAPFUNC(FX::SEL_FOCUSOUT, 0, ORVTextField::onFocusLost),
    FXMAPFUNC(FX::SEL_RIGHTBUTTONRELEASE, 0, ORVTextField::onRightBtnRelease),
};
FXIMPLEMENT(ORVTextField, FX::FXTextField, ORVTextFieldMap, ARRAYNUMBER(ORVTextFieldMap))

ORVTextField::ORVTextField(FX::FXComposite *parent, int columns, FX::FXObject *target, FX::FXSelector selector,
                           FX::FXuint opts, int x, int y, int w, int h, int pl, int pr, int pt, int pb)
    : FX::FXTextField(parent, columns, target, selector, columns == 0 ? (opts | FX::LAYOUT_FILL_X) : opts, x, y, w, h,
                      pl, pr, pt, pb) {
  if(!target) {
    setTarget(this);
    setSelector(ID_SELF);
  }
  setBackColor((opts & FX::TEXTFIELD_READONLY) ? kReadOnlyColor : FXRGB(255, 255, 255));
}

long ORVTextField::onVerifyText(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  // FOX answers 1 to object: its option checks and the target's veto come first.
  if(FX::FXTextField::onVerify(sender, sel, ptr)) return 1;
  if(onVerify && !onVerify(ORVString(static_cast<const char *>(ptr)))) return 1;
  return 0;
}

long ORVTextField::onChgText(FX::FXObject *, FX::FXSelector, void *) {
  if(onChange) onChange(get());
  return 0;
}

namespace {

// The enabled, shown button below `window` that its dialog made the initial default
// (BUTTON_INITIAL), or null.
FX::FXButton *initialButton(FX::FXWindow *window) {
  for(FX::FXWindow *child = window->getFirst(); child; child = child->getNext()) {
    if(!child->shown()) continue;
    if(child->isInitial() && child->isEnabled())
      if(auto *button = dynamic_cast<FX::FXButton *>(child)) return button;
    if(FX::FXButton *found = initialButton(child)) return found;
  }
  return nullptr;
}

} // namespace

long ORVTextField::onKeyPress(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  const FX::FXEvent *event = static_cast<const FX::FXEvent *>(ptr);
  if(isEnabled()) switch(event->code) {
      case KEY_Return:
      case KEY_KP_Enter:
        if(onEnter) {
          onEnter(get());
          break;
        }
        // A FOX text field keeps Return to itself. A field that nobody listens to passes it to
        // its dialog's default button, so Return confirms the dialog as it does from a button.
        if(getTarget() == this)
          if(FX::FXButton *button = initialButton(getShell())) {
            if(FX::FXObject *buttonTarget = button->getTarget())
              buttonTarget->handle(button, FXSEL(FX::SEL_COMMAND, button->getSelector()), reinterpret_cast<void *>(1));
            return 1;
          }
        break;
      case KEY_Escape:
        if(onEscape) onEscape();
        break;
      case KEY_Up:
      case KEY_KP_Up:
        if(onUp) onUp();
        return 1;
      case KEY_Down:
      case KEY_KP_Down:
        if(onDown) onDown();
        return 1;
      default:
        break;
    }
  return FX::FXTextField::onKeyPress(sender, sel, ptr);
}

long ORVTextField::onFocusGained(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  if(onFocusIn) onFocusIn();
  return FX::FXTextField::onFocusIn(sender, sel, ptr);
}

long ORVTextField::onFocusLost(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  if(onFocusOut) onFocusOut();
  return FX::FXTextField::onFocusOut(sender, sel, ptr);
}

long ORVTextField::onRightBtnRelease(FX::FXObject *, FX::FXSelector, void *ptr) {
  ORVEditMenu::run(this, static_cast<const FX::FXEvent *>(ptr),
                   {ID_COPY_SEL, ID_CUT_SEL, ID_PASTE_SEL, ID_DELETE_SEL, ID_SELECT_ALL, ID_DELETE_ALL});
  return 1;
}

void ORVTextField::setEditable(bool editable) {
  FX::FXTextField::setEditable(editable);
  setBackColor(editable ? FXRGB(255, 255, 255) : kReadOnlyColor);
}

void ORVTextField::setReadOnly(bool readOnly) {
  setEditable(!readOnly);
}

void ORVTextField::clear() {
  setText(FX::FXString(), false);
}

void ORVTextField::set(const ORVString& text) {
  setText(text.text(), false);
}

ORVString ORVTextField::get() const {
  return ORVString(getText().text());
}

void ORVTextField::setSilent(const ORVString& text) {
  setText(text.text(), false);
}

void ORVTextField::getInto(ORVString& out) const {
  out = getText().text();
}
