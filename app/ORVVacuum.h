#pragma once
// The database work of the defragmentation dialog: the size line and the VACUUM itself.

#include "core/ORVString.h"

#include <cstdint>

class ORVSQLDatabase;

/// The size of the file in bytes; 0 when it cannot be examined.
int64_t databaseFileSize(const ORVString& path);

/// "Dimensiune actuală bază de date: <bytes> octeţi (<n> KB|MB)\nBaza de date: <path>";
/// KB up to 1049599 bytes, MB from 1025 KB on, both by integer division.
ORVString vacuumSizeText(const ORVString& path, int64_t size);

/// Rewrites the local SQLite database compactly ("VACUUM"); throws ORVException_old when
/// the database is not an open SQLite file or the engine refuses.
void vacuumDatabase(ORVSQLDatabase& db);
