// The handler that opens the SPV authorisation dialog. One static slot: the shell fills it
// once after the main window exists; without it nothing waits for a dialog that cannot open.
#include "efactura/ORVSpvAutorizare.h"

#include <cstdio>
#include <utility>

namespace {

ORVSpvAutorizare::Handler& handler() {
  static ORVSpvAutorizare::Handler installed;
  return installed;
}

} // namespace

void ORVSpvAutorizare::setHandler(Handler h) {
  handler() = std::move(h);
}

void ORVSpvAutorizare::run() {
  if(handler()) {
    handler()();
    return;
  }
  std::fprintf(stderr, "Autorizare SPV: dialogul nu poate fi deschis fără fereastra principală.\n");
}
