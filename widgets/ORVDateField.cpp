// Date field over three ORVTextField parts. The rules (reading, clamping, change report)
// live in ORVDateParts; this file only moves texts between the parts and those rules.
// Leaving a part arms a zero-delay check instead of correcting at once, so that the focus
// has settled first: moving between day, month and year neither corrects nor notifies.
// Today comes from the system clock, not the network-corrected one.
#include "widgets/ORVDateField.h"

#include "core/ORVTimeout.h"
#include "widgets/ORVDateImages.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"

FXDEFMAP(ORVDateField)
ORVDateFieldMap[] = {
    FXMAPFUNC(FX::SEL_FOCUSIN, 0, ORVDateField::onFocusIn),
    FXMAPFUNCS(FX::SEL_FOCUSOUT, ORVDateField::ID_DAY, ORVDateField::ID_YEAR, ORVDateField::onFocusOutPart),
    FXMAPFUNC(FX::SEL_TIMEOUT, ORVDateField::ID_CHECK, ORVDateField::onCheck),
    FXMAPFUNCS(FX::SEL_COMMAND, ORVDateField::ID_DAY, ORVDateField::ID_YEAR, ORVDateField::onCmdPart),
    FXMAPFUNC(FX::SEL_COMMAND, ORVDateField::ID_TODAY, ORVDateField::onCmdToday),
    FXMAPFUNC(FX::SEL_COMMAND, FX::FXWindow::ID_ENABLE, ORVDateField::onCmdEnable),
    FXMAPFUNC(FX::SEL_COMMAND, FX::FXWindow::ID_DISABLE, ORVDateField::onCmdDisable),
};
FXIMPLEMENT(ORVDateField, FX::FXHorizontalFrame, ORVDateFieldMap, ARRAYNUMBER(ORVDateFieldMap))

namespace {

// Digits only, no more characters than columns, a command only on Enter, no frame.
constexpr FX::FXuint kPartOptions = FX::TEXTFIELD_INTEGER | FX::TEXTFIELD_ENTER_ONLY | FX::TEXTFIELD_LIMITED;

ORVTextField *makePart(ORVDateField *field, int columns, FX::FXSelector id) {
  return new ORVTextField(field, columns, field, id, kPartOptions, 0, 0, 0, 0, 2, 2, 2, 2);
}

} // namespace

ORVDateField::ORVDateField(FX::FXComposite *parent, FX::FXObject *tgt, FX::FXSelector sel, FX::FXuint opts)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0) {
  setTarget(tgt);
  setSelector(sel);
  // One background for the parts and the separators, so that they read as one field.
  FX::FXHorizontalFrame::setBackColor(getApp()->getBackColor());
  dayField = makePart(this, 2, ID_DAY);
  separators[0] = new ORVLabel(this, "/");
  monthField = makePart(this, 2, ID_MONTH);
  separators[1] = new ORVLabel(this, "/");
  yearField = makePart(this, 4, ID_YEAR);
  todayButton =
      new FX::FXButton(this, "\tCompletează cu data de astăzi", nullptr, this, ID_TODAY,
                       FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 3, 3, 0, 0);
  todayIcon = ORVIcon::fromPng(getApp(), g_imgDateToday, todayButton->getBackColor());
  todayButton->setIcon(todayIcon.get());
  todayButtonAllowed = (opts & FIELD_NOW_BUTTON) != 0;
  setEditable((opts & FX::TEXTFIELD_READONLY) == 0);
}

ORVDateField::~ORVDateField() {
  ORVTimeout::disarm(this, ID_CHECK);
  todayButton->setIcon(nullptr); // the icon goes before the button does
}

ORVDateParts ORVDateField::shown() const {
  ORVDateParts now = parts;
  now.day = dayField->getText().text();
  now.month = monthField->getText().text();
  now.year = yearField->getText().text();
  return now;
}

void ORVDateField::readParts() {
  parts = shown();
}

void ORVDateField::writeParts() {
  dayField->setText(parts.day.c_str(), false);
  monthField->setText(parts.month.c_str(), false);
  yearField->setText(parts.year.c_str(), false);
}

void ORVDateField::notifyOwner(bool withCallback) {
  if(!editable) return;
  if(target) target->tryHandle(this, FXSEL(FX::SEL_COMMAND, message), nullptr);
  if(withCallback && onChange) onChange();
}

void ORVDateField::showTodayButton() {
  if(todayButtonAllowed && editable)
    todayButton->show();
  else
    todayButton->hide();
  todayButton->recalc();
}

// The focus came in from outside the field: what the parts say now is what a later
// correction is compared with.
long ORVDateField::onFocusIn(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  FX::FXHorizontalFrame::onFocusIn(sender, sel, ptr);
  readParts();
  parts.save();
  return 1;
}

long ORVDateField::onFocusOutPart(FX::FXObject *, FX::FXSelector, void *) {
  ORVTimeout::arm(this, ID_CHECK, 0);
  return 1;
}

// Runs once the toolkit has moved the focus: still inside the field means nothing to do.
long ORVDateField::onCheck(FX::FXObject *, FX::FXSelector, void *) {
  if(dayField->hasFocus() || monthField->hasFocus() || yearField->hasFocus()) return 1;
  if(normalize()) notifyOwner(true);
  return 1;
}

// Enter confirms the date even when nothing changed.
long ORVDateField::onCmdPart(FX::FXObject *, FX::FXSelector, void *) {
  normalize();
  notifyOwner(true);
  return 1;
}

long ORVDateField::onCmdToday(FX::FXObject *, FX::FXSelector, void *) {
  setToday();
  notifyOwner(false);
  return 1;
}

long ORVDateField::onCmdEnable(FX::FXObject *, FX::FXSelector, void *) {
  if(enabled) return 1;
  enabled = true;
  for(ORVTextField *part : {dayField, monthField, yearField})
    part->enable();
  for(ORVLabel *separator : separators)
    separator->setBackColor(getBackColor());
  if(target) target->tryHandle(this, FXSEL(FX::SEL_COMMAND, message), nullptr);
  return 1;
}

long ORVDateField::onCmdDisable(FX::FXObject *, FX::FXSelector, void *) {
  if(!enabled) return 1;
  enabled = false;
  for(ORVTextField *part : {dayField, monthField, yearField})
    part->disable();
  for(ORVLabel *separator : separators)
    separator->setBackColor(getApp()->getBaseColor());
  if(target) target->tryHandle(this, FXSEL(FX::SEL_COMMAND, message), nullptr);
  return 1;
}

void ORVDateField::clear() {
  for(ORVTextField *part : {dayField, monthField, yearField})
    part->setText(FX::FXString(), false);
}

void ORVDateField::set(const ORVString& text) {
  setValue(text.text());
}

ORVString ORVDateField::get() const {
  return ORVString(getValue().text());
}

void ORVDateField::setSilent(const ORVString& text) {
  setValue(text.text());
}

void ORVDateField::getInto(ORVString& out) const {
  out = getValue().text();
}

void ORVDateField::setValue(const FX::FXString& text) {
  readParts();
  parts.setValue(text.text());
  writeParts();
}

FX::FXString ORVDateField::getValue() const {
  if(!enabled) return FX::FXString();
  return shown().value().c_str();
}

FX::FXString ORVDateField::getValueDMY() const {
  if(!enabled) return FX::FXString();
  return shown().valueDMY().c_str();
}

FX::FXString ORVDateField::sqlValue() const {
  const FX::FXString value = getValue();
  return value.empty() ? FX::FXString("NULL") : "'" + value + "'";
}

bool ORVDateField::isEmpty() const {
  return shown().isEmpty();
}

bool ORVDateField::isValid() const {
  return shown().isValid();
}

bool ORVDateField::normalize() {
  readParts();
  const bool changed = parts.normalize();
  writeParts();
  return changed;
}

void ORVDateField::setDate(const FX::FXDate& date) {
  yearField->setText(date.year() ? FX::FXStringFormat("%04d", date.year()) : FX::FXString(), false);
  monthField->setText(date.month() ? FX::FXStringFormat("%02d", date.month()) : FX::FXString(), false);
  dayField->setText(date.day() ? FX::FXStringFormat("%02d", date.day()) : FX::FXString(), false);
}

FX::FXDate& ORVDateField::getDate(FX::FXDate& date) const {
  const ORVDateParts now = shown();
  if(now.isValid())
    date.setDate(ORVDateParts::readPart(now.year), ORVDateParts::readPart(now.month), ORVDateParts::readPart(now.day));
  return date;
}

void ORVDateField::setToday() {
  setDateFromTime(FX::FXSystem::now());
}

void ORVDateField::setDateFromTime(FX::FXTime time) {
  setValue(FX::FXSystem::time("%Y-%m-%d", time));
}

void ORVDateField::setEditable(bool value) {
  editable = value;
  for(ORVTextField *part : {dayField, monthField, yearField})
    part->setEditable(value);
  showTodayButton();
}

void ORVDateField::setTodayButtonAllowed(bool allowed) {
  todayButtonAllowed = allowed;
  showTodayButton();
}

void ORVDateField::setEnabled(bool value) {
  handle(this, FXSEL(FX::SEL_COMMAND, value ? FX::FXWindow::ID_ENABLE : FX::FXWindow::ID_DISABLE), nullptr);
}

void ORVDateField::setBackColor(FX::FXColor color) {
  FX::FXHorizontalFrame::setBackColor(color);
  for(ORVTextField *part : {dayField, monthField, yearField})
    if(part) part->setBackColor(color);
  for(ORVLabel *separator : separators)
    if(separator) separator->setBackColor(color);
}
