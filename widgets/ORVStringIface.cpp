// String handle over a control's value interface. Only writes through the handle update the
// held value, and silent writes read the control back, so a control that normalises its text
// (a date, a combo that picks an item) leaves the normalised text in the handle.
#include "widgets/ORVStringIface.h"

void ORVStringIface::bind(ORVStringIfaceImp *pControl) {
  control = pControl;
  if(control) control->set(value);
}

int ORVStringIface::length() const {
  return control ? control->get().length() : value.length();
}

ORVString ORVStringIface::get() const {
  return control ? control->get() : value;
}

void ORVStringIface::getInto(ORVString& out) const {
  if(control)
    control->getInto(out);
  else
    out = value;
}

bool ORVStringIface::isModified() const {
  return control && control->get() != value;
}

void ORVStringIface::clear() {
  value.clear();
  if(control) control->clear();
}

void ORVStringIface::set(const ORVString& text) {
  value = text;
  if(control) control->set(text);
}

void ORVStringIface::setSilent(const ORVString& text) {
  if(control) {
    control->setSilent(text);
    value = control->get();
  }
  else
    value = text;
}

void ORVStringIface::assign(const ORVStringIface& other) {
  setSilent(other.get());
}

void ORVStringIface::setInt(int n) {
  ORVString text;
  text.setNum(n);
  setSilent(text);
}

void ORVStringIface::setDouble(double x) {
  setSilent(ORVString::formatted("%0.*f", 2, x));
}

void ORVStringIface::toInt(int& out) const {
  out = get().toInt();
}

void ORVStringIface::toDouble(double& out) const {
  out = get().toDouble();
}
