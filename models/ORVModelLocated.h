#pragma once
// The one wrapper through which the hand-written models run their database work, so that a
// failure leaves with the model operation as its location rather than the statement's.

#include "core/ORVException_old.h"
#include "core/ORVString.h"
#include "db/ORVSQLDatabase.h"

namespace orvmodel {

/// Runs `body` on g_database and returns what it returns; a database failure, or no open
/// database, comes out as ORVException_old with `where` as its location.
template<class Body> auto located(const ORVString& where, Body body) {
  try {
    if(!g_database) throw ORVException_old("Database is not opened", where);
    return body();
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, where);
  }
}

} // namespace orvmodel
