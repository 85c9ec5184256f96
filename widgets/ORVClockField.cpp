// Clock field over three ORVTextField parts, the clock counterpart of ORVDateField. The
// clamping rules live in ORVClockParts. Each part is clamped on its own when it loses the
// focus, and nothing is notified: document editors read the time when they save. Now
// comes from the system clock, not the network-corrected one.
#include "widgets/ORVClockField.h"

#include "widgets/ORVDateImages.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"

FXDEFMAP(ORVClockField)
ORVClockFieldMap[] = {
    FXMAPFUNC(FX::SEL_FOCUSOUT, ORVClockField::ID_HOUR, ORVClockField::onFocusOutHour),
    FXMAPFUNC(FX::SEL_FOCUSOUT, ORVClockField::ID_MINUTE, ORVClockField::onFocusOutMinute),
    FXMAPFUNC(FX::SEL_FOCUSOUT, ORVClockField::ID_SECOND, ORVClockField::onFocusOutSecond),
    FXMAPFUNCS(FX::SEL_COMMAND, ORVClockField::ID_HOUR, ORVClockField::ID_SECOND, ORVClockField::onCmdPart),
    FXMAPFUNC(FX::SEL_COMMAND, ORVClockField::ID_NOW, ORVClockField::onCmdNow),
};
FXIMPLEMENT(ORVClockField, FX::FXHorizontalFrame, ORVClockFieldMap, ARRAYNUMBER(ORVClockFieldMap))

namespace {

// Digits only, at most two, a command only on Enter, no frame.
constexpr FX::FXuint kPartOptions = FX::TEXTFIELD_INTEGER | FX::TEXTFIELD_ENTER_ONLY | FX::TEXTFIELD_LIMITED;

ORVTextField *makePart(ORVClockField *field, FX::FXSelector id) {
  return new ORVTextField(field, 2, field, id, kPartOptions, 0, 0, 0, 0, 2, 2, 2, 2);
}

} // namespace

ORVClockField::ORVClockField(FX::FXComposite *parent, FX::FXObject *tgt, FX::FXSelector sel, FX::FXuint opts)
    : FX::FXHorizontalFrame(parent, FX::FRAME_SUNKEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {
  setTarget(tgt);
  setSelector(sel);
  FX::FXHorizontalFrame::setBackColor(getApp()->getBackColor());
  hourField = makePart(this, ID_HOUR);
  separators[0] = new ORVLabel(this, ":");
  minuteField = makePart(this, ID_MINUTE);
  separators[1] = new ORVLabel(this, ":");
  secondField = makePart(this, ID_SECOND);
  nowButton =
      new FX::FXButton(this, "\tCompletează cu ora curentă", nullptr, this, ID_NOW,
                       FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 3, 3, 0, 0);
  nowIcon = ORVIcon::fromPng(getApp(), g_imgClockNow, nowButton->getBackColor());
  nowButton->setIcon(nowIcon.get());
  nowButtonAllowed = (opts & FIELD_NOW_BUTTON) != 0;
  setEditable((opts & FX::TEXTFIELD_READONLY) == 0);
}

ORVClockField::~ORVClockField() {
  nowButton->setIcon(nullptr); // the icon goes before the button does
}

ORVClockParts ORVClockField::shown() const {
  ORVClockParts clock;
  clock.hour = hourField->getText().text();
  clock.minute = minuteField->getText().text();
  clock.second = secondField->getText().text();
  return clock;
}

void ORVClockField::writeParts(const ORVClockParts& clock) {
  hourField->setText(clock.hour.c_str(), false);
  minuteField->setText(clock.minute.c_str(), false);
  secondField->setText(clock.second.c_str(), false);
}

void ORVClockField::normalizePart(ORVClockParts::Part part) {
  ORVClockParts clock = shown();
  clock.normalize(part);
  writeParts(clock);
}

void ORVClockField::showNowButton() {
  if(nowButtonAllowed && editable)
    nowButton->show();
  else
    nowButton->hide();
  nowButton->recalc();
}

long ORVClockField::onFocusOutHour(FX::FXObject *, FX::FXSelector, void *) {
  normalizePart(ORVClockParts::Part::Hour);
  return 1;
}

long ORVClockField::onFocusOutMinute(FX::FXObject *, FX::FXSelector, void *) {
  normalizePart(ORVClockParts::Part::Minute);
  return 1;
}

long ORVClockField::onFocusOutSecond(FX::FXObject *, FX::FXSelector, void *) {
  normalizePart(ORVClockParts::Part::Second);
  return 1;
}

// Enter in a part does nothing: owners read the time when they save.
long ORVClockField::onCmdPart(FX::FXObject *, FX::FXSelector, void *) {
  return 1;
}

long ORVClockField::onCmdNow(FX::FXObject *, FX::FXSelector, void *) {
  setNow();
  return 1;
}

void ORVClockField::clear() {
  writeParts(ORVClockParts());
}

void ORVClockField::set(const ORVString& text) {
  setValue(text.text());
}

ORVString ORVClockField::get() const {
  return ORVString(getValue().text());
}

void ORVClockField::setSilent(const ORVString& text) {
  setValue(text.text());
}

void ORVClockField::getInto(ORVString& out) const {
  out = getValue().text();
}

void ORVClockField::setValue(const FX::FXString& text) {
  ORVClockParts clock;
  clock.setValue(text.text());
  writeParts(clock);
}

FX::FXString ORVClockField::getValue() const {
  return shown().value().c_str();
}

FX::FXString ORVClockField::sqlValue() const {
  const FX::FXString value = getValue();
  return value.empty() ? FX::FXString("NULL") : "'" + value + "'";
}

void ORVClockField::setNow() {
  setFromTime(FX::FXSystem::now());
}

void ORVClockField::setFromTime(FX::FXTime time) {
  setValue(FX::FXSystem::time("%H:%M:%S", time));
}

void ORVClockField::setEditable(bool value) {
  editable = value;
  for(ORVTextField *part : {hourField, minuteField, secondField})
    part->setEditable(value);
  showNowButton();
}

void ORVClockField::setNowButtonAllowed(bool allowed) {
  nowButtonAllowed = allowed;
  showNowButton();
}

void ORVClockField::setBackColor(FX::FXColor color) {
  FX::FXHorizontalFrame::setBackColor(color);
  for(ORVTextField *part : {hourField, minuteField, secondField})
    if(part) part->setBackColor(color);
  for(ORVLabel *separator : separators)
    if(separator) separator->setBackColor(color);
}
