#pragma once
// From an e-invoice file to the program's own invoice: recognising a UBL Invoice or
// CreditNote, and filling an invoice model from a parsed one.

#include "einvoice/ORVPkcs7.h"
#include "einvoice/ORVUblReader.h"

class ORVModelFactura;

namespace ubl {

/// True when the bytes are well-formed XML whose root is an unprefixed "Invoice" or
/// "CreditNote" declaring its UBL 2.1 namespace as the default one.
bool isUblDocument(const ORVFileBytes& bytes);

/// Fills `model` (cleared first) from the document: number, dates, currency, buyer,
/// references, notes, totals, VAT rates and lines. A credit note of type 381 becomes a
/// negative invoice. The issuer and every saved state are left to the caller. Throws
/// std::runtime_error naming field and value when a type code, the number or a total
/// does not convert.
void toFactura(const Invoice& document, ORVModelFactura& model);

} // namespace ubl
