// Integer spinner. The handle belongs to the window, so a dialog that forgets it leaks
// nothing; the window's user data points back to the handle for callers that walk windows.
#include "widgets/ORVSpinner.h"

#include "widgets/ORVTextField.h"

// Routes the command that the window sends to itself (the constructor makes it its own target with
// ID_SPIN) to onCmdSpin.
FXDEFMAP(ORVSpinnerPrivate)
ORVSpinnerPrivateMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVSpinnerPrivate::ID_SPIN, ORVSpinnerPrivate::onCmdSpin),
};
FXIMPLEMENT(ORVSpinnerPrivate, FX::FXSpinner, ORVSpinnerPrivateMap, ARRAYNUMBER(ORVSpinnerPrivateMap))

ORVSpinnerPrivate::ORVSpinnerPrivate(ORVSpinner *pOwner, FX::FXPacker *parent, int columns)
    : FX::FXSpinner(parent, columns, nullptr, ID_SPIN, FX::FRAME_SUNKEN, 0, 0, 0, 0, 2, 2, 2, 2), owner(pOwner) {
  setTarget(this);
  setUserData(pOwner);
}

// Hands the new value to the handle's callback when there is one; returns 1 so the command counts
// as handled.
long ORVSpinnerPrivate::onCmdSpin(FX::FXObject *, FX::FXSelector, void *) {
  if(owner && owner->onChange) owner->onChange(getValue());
  return 1;
}

// While read-only the arrows are hidden, so the width is only the text part plus the frame on both
// sides.
FX::FXint ORVSpinnerPrivate::getDefaultWidth() {
  if(!readOnly) return FX::FXSpinner::getDefaultWidth();
  return textField->getDefaultWidth() + 2 * border;
}

void ORVSpinnerPrivate::layout() {
  if(!readOnly) {
    FX::FXSpinner::layout();
    return;
  }
  textField->position(border, border, width - 2 * border, height - 2 * border);
  // The text part takes the whole inside, with no room kept for the arrows; the dirty flag is
  // cleared so this layout counts as done.
  flags &= ~FX::FXWindow::FLAG_DIRTY;
}

// The window owns the handle, so the handle lives exactly as long as the window.
ORVSpinnerPrivate::~ORVSpinnerPrivate() {
  delete owner;
}

namespace {

// Counts the digits of |max|, negating in long long so that INT_MIN does not overflow. For
// example, 120 gives 3 (a width of 4 columns), -5 gives 1 and 0 gives 1.
int digits(int max) {
  if(max == 0) return 1;
  int n = 0;
  for(long long v = max < 0 ? -(long long)max : max; v > 0; v /= 10)
    ++n;
  return n;
}

} // namespace

ORVSpinner::ORVSpinner(FX::FXPacker *parent, int min, int max, std::function<void(int)> change)
    : onChange(std::move(change)), spinner(new ORVSpinnerPrivate(this, parent, digits(max) + 1)) {
  spinner->setRange(min, max, false);
}

int ORVSpinner::getValue() const {
  return spinner->getValue();
}

void ORVSpinner::setValue(int value) {
  // The false argument sends no command, so onChange is not called.
  spinner->setValue(value, false);
}

void ORVSpinner::setEnabled(bool enabled) {
  if(enabled)
    spinner->enable();
  else
    spinner->disable();
}

void ORVSpinner::setReadOnly(bool readOnly) {
  spinner->setReadOnly(readOnly);
}

void ORVSpinnerPrivate::setReadOnly(bool state) {
  readOnly = state;
  setEditable(!readOnly);
  textField->setBackColor(readOnly ? kReadOnlyColor : FXRGB(255, 255, 255));
  if(readOnly) {
    upButton->hide();
    downButton->hide();
  }
  else {
    upButton->show();
    downButton->show();
  }
  // Asks the parent to lay out again, because the default width changes with the arrows.
  recalc();
}
