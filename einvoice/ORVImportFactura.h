#pragma once
// The invoice editor's import: the bytes of a chosen file, a signed provider invoice or a
// UBL Invoice or CreditNote, as a new invoice model. The file's extension plays no part.

#include "einvoice/ORVFileBytes.h"
#include "models/ORVModelFactura.h"

/// The invoice the file holds. A PKCS#7 file is read as a signed provider invoice only,
/// never tried as UBL. Throws std::runtime_error ("Tipul fișierului nu este recunoscut."
/// for any other kind of file) and whatever the signature check, the readers and the
/// conversions throw; a failure leaves nothing behind.
ORVModelFactura importFacturaDocument(const ORVFileBytes& bytes);
