#pragma once
// The code lists that name the codes of a UBL e-invoice in Romanian (payment means, counties,
// countries, unit words, the transport charge) and the splitting of an invoice number and of
// a VAT identifier. The tables themselves live with their other users: payment means in
// models/ORVInstrumentePlata, counties in core/ORVJudeteIso, countries in core/ORVTariIso.

#include "models/ORVInstrumentePlata.h"

#include <string>

namespace ubl {

/// The county name of an ISO 3166-2:RO code ("RO-B" is "București"); any other text unchanged.
std::string countyName(const std::string& code);
/// The Romanian name of an ISO 3166-1 alpha-2 code of the countries the program deals with; any other text unchanged.
std::string countryName(const std::string& code);
/// The invoice-line unit word of a UN/ECE unit code ("H87" is "BUC"); any other code unchanged.
std::string unitName(const std::string& code);
/// "Taxă transport" for the reason code "TV", else the reason text unchanged.
std::string chargeDescription(const std::string& reasonCode, const std::string& reason);
/// "FCT-0012" into the series "FCT" and the number "0012"; a text without digits leaves both as they were.
void splitInvoiceNumber(const std::string& text, std::string& series, std::string& number);
/// "RO 123456" into the prefix "RO" and the number "123456".
void splitTaxId(const std::string& text, std::string& prefix, std::string& number);

} // namespace ubl
