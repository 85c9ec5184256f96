// Placeholder for the network SQL engine (engine 2). The network engine's own source
// defines createNetworkSQLEngine() and this file is then deleted; until then opening a
// database on engine 2 fails with "The network SQL engine is not available".
#include "db/ORVSQLEngine.h"

std::unique_ptr<ORVSQLEngine> createNetworkSQLEngine() {
  return nullptr;
}
