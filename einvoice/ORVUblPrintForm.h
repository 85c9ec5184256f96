#pragma once
// The printable form of an e-invoice: a parsed UBL Invoice or CreditNote (received, downloaded
// or our own) turned into the print model that ORVPrnFactura::drawEFactura lays out. Pure text
// work: element texts are copied, Romanian captions and note lines built around them, and only
// each line's VAT amount is computed. Nothing fails and nothing is validated.

#include "einvoice/ORVUblReader.h"

#include <string>

class ORVPrnFactura;

namespace ubl {

/// Fills `model` from `invoice`; fields the document does not give (series, logo, upload,
/// issued-by, shipping, exchange, RON totals, line width, language) are left as they were.
void toPrnFactura(const Invoice& invoice, ORVPrnFactura& model);
/// The caption (markup) under the title for a type code, without the code itself:
/// "{autofactură}\n{document tip} " for 389, "{document tip} " for 380 or letters.
std::string documentTypeCaption(const std::string& typeCode);
/// One address line: street, Bucharest and its sector or the locality and county, country.
std::string addressText(const std::string& street, const std::string& city, const std::string& county,
                        const std::string& country);
/// The unit word of a printed line ("C62", "XPP" → "BUC").
std::string printUnitName(const std::string& unitCode);
/// Whether the text is a Romanian fiscal code (CIF), with or without the "RO" prefix.
bool isFiscalCode(const std::string& text);
/// Appends "caption: value" as one line of the model's notes when the value is not empty.
void addReferenceLine(ORVPrnFactura& model, const std::string& caption, const std::string& value);

} // namespace ubl
