// Boolean handle: forwards to its control and owns it.
#include "widgets/ORVBooleanIface.h"

ORVBooleanIface::~ORVBooleanIface() {
  delete control;
}

bool ORVBooleanIface::value() const {
  bool state = false;
  control->get(state);
  return state;
}

bool ORVBooleanIface::isOff() const {
  return !value();
}

void ORVBooleanIface::set(bool state) {
  control->set(state);
}

void ORVBooleanIface::get(bool& out) const {
  control->get(out);
}
