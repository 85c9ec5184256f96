// Date field over the three parts of ORVPartsField. The rules (reading, clamping, change report)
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
FXIMPLEMENT(ORVDateField, ORVPartsField, ORVDateFieldMap, ARRAYNUMBER(ORVDateFieldMap))

namespace {

const int kColumns[3] = {2, 2, 4}; // dd / mm / yyyy

} // namespace

ORVDateField::ORVDateField(FX::FXComposite *parent, FX::FXObject *tgt, FX::FXSelector sel, FX::FXuint opts)
    : ORVPartsField(parent, tgt, sel, FX::LAYOUT_FILL_COLUMN, kColumns, ID_DAY, "/", "\tCompletează cu data de astăzi",
                    ID_TODAY, g_imgDateToday, opts) {}

ORVDateField::~ORVDateField() {
  ORVTimeout::disarm(this, ID_CHECK);
}

ORVDateParts ORVDateField::shown() const {
  ORVDateParts now = parts;
  now.day = day()->getText().text();
  now.month = month()->getText().text();
  now.year = year()->getText().text();
  return now;
}

void ORVDateField::readParts() {
  parts = shown();
}

void ORVDateField::writeParts() {
  day()->setText(parts.day.c_str(), false);
  month()->setText(parts.month.c_str(), false);
  year()->setText(parts.year.c_str(), false);
}

void ORVDateField::notifyOwner(bool withCallback) {
  if(!editable) return;
  if(target) target->tryHandle(this, FXSEL(FX::SEL_COMMAND, message), nullptr);
  if(withCallback && onChange) onChange();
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
  if(day()->hasFocus() || month()->hasFocus() || year()->hasFocus()) return 1;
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
  for(ORVTextField *part : partFields)
    part->enable();
  for(ORVLabel *separator : separators)
    separator->setBackColor(getBackColor());
  if(target) target->tryHandle(this, FXSEL(FX::SEL_COMMAND, message), nullptr);
  return 1;
}

long ORVDateField::onCmdDisable(FX::FXObject *, FX::FXSelector, void *) {
  if(!enabled) return 1;
  enabled = false;
  for(ORVTextField *part : partFields)
    part->disable();
  for(ORVLabel *separator : separators)
    separator->setBackColor(getApp()->getBaseColor());
  if(target) target->tryHandle(this, FXSEL(FX::SEL_COMMAND, message), nullptr);
  return 1;
}

void ORVDateField::clear() {
  for(ORVTextField *part : partFields)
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
  year()->setText(date.year() ? FX::FXStringFormat("%04d", date.year()) : FX::FXString(), false);
  month()->setText(date.month() ? FX::FXStringFormat("%02d", date.month()) : FX::FXString(), false);
  day()->setText(date.day() ? FX::FXStringFormat("%02d", date.day()) : FX::FXString(), false);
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

void ORVDateField::setEnabled(bool value) {
  handle(this, FXSEL(FX::SEL_COMMAND, value ? FX::FXWindow::ID_ENABLE : FX::FXWindow::ID_DISABLE), nullptr);
}
