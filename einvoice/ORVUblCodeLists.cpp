// The e-invoice code lists: thin look-ups over the shared tables, exact matches only, so a
// name already written out (or a code we do not know) passes through unchanged.
#include "einvoice/ORVUblCodeLists.h"

#include "core/ORVJudeteIso.h"
#include "core/ORVTariIso.h"
#include "einvoice/ORVUblText.h"

namespace ubl {

std::string countyName(const std::string& code) {
  if(code == "RO-B") return "București";
  return ORVJudeteIso::nameForCode(ORVString(code)).toStdString();
}

std::string countryName(const std::string& code) {
  return ORVTariIso::nameForCode(code);
}

std::string unitName(const std::string& code) {
  if(code == "EA" || code == "C62" || code == "H87") return "BUC";
  if(code == "XPA") return "PAC";
  if(code == "KGM") return "KG";
  return code;
}

std::string chargeDescription(const std::string& reasonCode, const std::string& reason) {
  return reasonCode == "TV" ? "Taxă transport" : reason;
}

namespace {

size_t firstDigit(const std::string& text) {
  return text.find_first_of("0123456789");
}

} // namespace

void splitInvoiceNumber(const std::string& text, std::string& series, std::string& number) {
  const size_t i = firstDigit(text);
  if(i != std::string::npos) {
    series = text.substr(0, i);
    number = text.substr(i);
    // Only the one separator next to the number goes: "SER. 15" keeps "SER.".
    if(!series.empty() && std::string(" -./").find(series.back()) != std::string::npos) series.pop_back();
  }
  series = trimWhitespace(series);
  number = trimWhitespace(number);
}

void splitTaxId(const std::string& text, std::string& prefix, std::string& number) {
  const size_t i = firstDigit(text);
  if(i == std::string::npos) {
    prefix = text;
    number.clear();
    return;
  }
  prefix = trimWhitespace(text.substr(0, i));
  number = trimWhitespace(text.substr(i));
}

} // namespace ubl
