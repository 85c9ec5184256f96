#pragma once
// The parts of a document list filter that every document kind shares: the period, the
// series, the number, the cancelled switch and the buyer-name pattern, each value bound.

#include "core/ORVString.h"

class ORVSQLBinds;

/// " WHERE (period)" + series, number and cancelled conditions; `zTable` is "" or the
/// table name with its dot ("chitante.") put before every column.
ORVString documentFilterHead(ORVSQLBinds& binds, const char *zTable, const ORVString& dateFrom, const ORVString& dateTo,
                             const ORVString& serie, const ORVString& nr, bool anulat);
/// " AND <table>benef_den_searchable LIKE ?" for a non-empty pattern ('*' is the wildcard),
/// else the empty text.
ORVString documentFilterBenef(ORVSQLBinds& binds, const char *zTable, const ORVString& benefPattern);
