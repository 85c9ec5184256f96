#pragma once
// From an e-invoice file to the program's own invoice: recognising a UBL Invoice or
// CreditNote, and filling an invoice model from a parsed one.

#include "einvoice/ORVPkcs7.h"

namespace ubl {

/// True when the bytes are well-formed XML whose root is an unprefixed "Invoice" or
/// "CreditNote" declaring its UBL 2.1 namespace as the default one.
bool isUblDocument(const ORVFileBytes& bytes);

} // namespace ubl
