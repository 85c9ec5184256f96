// Clock field over three ORVTextField parts, the clock counterpart of ORVDateField. The
// clamping rules live in ORVClockParts. Each part is clamped on its own when it loses the
// focus, and nothing is notified: document editors read the time when they save. Now
// comes from the system clock, not the network-corrected one.
#include "widgets/ORVClockField.h"

#include "widgets/ORVDateImages.h"
#include "widgets/ORVTextField.h"

FXDEFMAP(ORVClockField)
ORVClockFieldMap[] = {
    FXMAPFUNC(FX::SEL_FOCUSOUT, ORVClockField::ID_HOUR, ORVClockField::onFocusOutHour),
    FXMAPFUNC(FX::SEL_FOCUSOUT, ORVClockField::ID_MINUTE, ORVClockField::onFocusOutMinute),
    FXMAPFUNC(FX::SEL_FOCUSOUT, ORVClockField::ID_SECOND, ORVClockField::onFocusOutSecond),
    FXMAPFUNCS(FX::SEL_COMMAND, ORVClockField::ID_HOUR, ORVClockField::ID_SECOND, ORVClockField::onCmdPart),
    FXMAPFUNC(FX::SEL_COMMAND, ORVClockField::ID_NOW, ORVClockField::onCmdNow),
};
FXIMPLEMENT(ORVClockField, ORVPartsField, ORVClockFieldMap, ARRAYNUMBER(ORVClockFieldMap))

namespace {

const int kColumns[3] = {2, 2, 2}; // hh : mm : ss

} // namespace

ORVClockField::ORVClockField(FX::FXComposite *parent, FX::FXObject *tgt, FX::FXSelector sel, FX::FXuint opts)
    : ORVPartsField(parent, tgt, sel, 0, kColumns, ID_HOUR, ":", "\tCompletează cu ora curentă", ID_NOW, g_imgClockNow,
                    opts) {}

ORVClockParts ORVClockField::shown() const {
  ORVClockParts clock;
  clock.hour = hour()->getText().text();
  clock.minute = minute()->getText().text();
  clock.second = second()->getText().text();
  return clock;
}

void ORVClockField::writeParts(const ORVClockParts& clock) {
  hour()->setText(clock.hour.c_str(), false);
  minute()->setText(clock.minute.c_str(), false);
  second()->setText(clock.second.c_str(), false);
}

void ORVClockField::normalizePart(ORVClockParts::Part part) {
  ORVClockParts clock = shown();
  clock.normalize(part);
  writeParts(clock);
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
