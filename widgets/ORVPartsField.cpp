// Frame shared by ORVDateField and ORVClockField: both are three numeric parts with a
// fill-in button, built, coloured and switched read-only the same way. The rules of what
// the parts may hold stay with each field (ORVDateParts, ORVClockParts).
#include "widgets/ORVPartsField.h"

#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"

FXIMPLEMENT(ORVPartsField, FX::FXHorizontalFrame, nullptr, 0)

namespace {

// Digits only, no more characters than columns, a command only on Enter, no frame.
constexpr FX::FXuint kPartOptions = FX::TEXTFIELD_INTEGER | FX::TEXTFIELD_ENTER_ONLY | FX::TEXTFIELD_LIMITED;

} // namespace

ORVPartsField::ORVPartsField(FX::FXComposite *parent, FX::FXObject *tgt, FX::FXSelector sel, FX::FXuint frameOpts,
                             const int aColumns[3], FX::FXSelector firstPartId, const char *separator, const char *tip,
                             FX::FXSelector buttonId, const unsigned char *pngIcon, FX::FXuint opts)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::FRAME_SUNKEN) | frameOpts, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {
  setTarget(tgt);
  setSelector(sel);
  // One background for the parts and the separators, so that they read as one field.
  FX::FXHorizontalFrame::setBackColor(getApp()->getBackColor());
  for(int i = 0; i < 3; ++i) {
    if(i > 0) separators[i - 1] = new ORVLabel(this, separator);
    partFields[i] = new ORVTextField(this, aColumns[i], this, firstPartId + FX::FXSelector(i), kPartOptions, 0, 0, 0, 0,
                                     2, 2, 2, 2);
  }
  fillButton =
      new FX::FXButton(this, tip, nullptr, this, buttonId,
                       FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 3, 3, 0, 0);
  fillIcon = ORVIcon::fromPng(getApp(), pngIcon, fillButton->getBackColor());
  fillButton->setIcon(fillIcon.get());
  fillButtonAllowed = (opts & FIELD_NOW_BUTTON) != 0;
  setEditable((opts & FX::TEXTFIELD_READONLY) == 0);
}

ORVPartsField::~ORVPartsField() {
  fillButton->setIcon(nullptr); // the icon goes before the button does
}

void ORVPartsField::showFillButton() {
  if(fillButtonAllowed && editable)
    fillButton->show();
  else
    fillButton->hide();
  fillButton->recalc();
}

void ORVPartsField::setFillButtonAllowed(bool allowed) {
  fillButtonAllowed = allowed;
  showFillButton();
}

void ORVPartsField::setEditable(bool value) {
  editable = value;
  for(ORVTextField *part : partFields)
    part->setEditable(value);
  showFillButton();
}

void ORVPartsField::setBackColor(FX::FXColor color) {
  FX::FXHorizontalFrame::setBackColor(color);
  for(ORVTextField *part : partFields)
    if(part) part->setBackColor(color);
  for(ORVLabel *separator : separators)
    if(separator) separator->setBackColor(color);
}
