// The product title. The system is always "Linux" and the architecture is read at run time,
// so the title names the machine the program runs on rather than the one it was built on.
#include "app/ORVProductTitle.h"

#include "core/ORVVersion.h"
#include "core/platform/ORVPlatform.h"

ORVString productTitle() {
  ORVString machine = ORVPlatform::machine();
  if(machine.length() == 0) machine = "unknown";
  return ORVString::formatted("%s v%s (Linux/%s)", ORV_PRODUCT, ORV_VERSION, machine.text());
}
