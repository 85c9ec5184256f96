// Out-of-line destructors of the field interfaces, so that their vtables live in one place.
#include "db/ORVFieldIface.h"

ORVAutoTextIface::~ORVAutoTextIface() = default;

ORVCheckIface::~ORVCheckIface() = default;
