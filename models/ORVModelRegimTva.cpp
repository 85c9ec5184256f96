// VAT regimes: a VAT field holds a rate ("19%") or one of ten regime codes compared byte
// for byte. Rates are read as 32-bit floats and written with two decimals, then trimmed,
// so 19, 19.00 and 19.0 are one choice. Categories follow UNCL 5305, reasons the VATEX list.
#include "models/ORVModelRegimTva.h"

#include "models/ORVModelParam.h"

#include <algorithm>

namespace {

// The part before the first '%' (all of the text without one).
ORVString beforePercent(const ORVString& value) {
  const int at = value.indexOf('%');
  return at < 0 ? value : value.left(at);
}

// A rate as the VAT field writes it, without the '%': "%0.2f", then trailing zeros dropped.
ORVString rateText(float rate) {
  return ORVString::normalizedNumber(ORVString::formatted("%0.2f", static_cast<double>(rate)));
}

void addOnce(std::vector<ORVString>& list, const ORVString& text) {
  if(std::find(list.begin(), list.end(), text) == list.end()) list.push_back(text);
}

// The regime codes, in the order the line dialog offers them.
const char *const kCodes[] = {"K",      "SFDD",  "SCDD",   "taxare inversă", "neinclus",
                              "inclus", "RM-AT", "RM-BSH", "RM-OA",          "RM-OCA"};

} // namespace

std::vector<ORVString> ORVModelRegimTva::listCote(const std::vector<ORVString>& lineValues) {
  std::vector<float> rates;
  ORVModelParamFactura param;
  if(param.load(1)) {
    rates = {static_cast<float>(param.cota_tva_1), static_cast<float>(param.cota_tva_2),
             static_cast<float>(param.cota_tva_3), static_cast<float>(param.cota_tva_4)};
  }
  else
    rates = {0, 0, 0, 0};
  for(const ORVString& value : lineValues) {
    const ORVString part = beforePercent(value);
    if(part.length() > 0) rates.push_back(static_cast<float>(part.toDouble()));
  }
  std::vector<ORVString> result;
  for(float rate : rates)
    addOnce(result, rateText(rate) + "%");
  for(const char *zCode : kCodes)
    result.push_back(ORVString(zCode));
  // A value of an older document that is neither a rate nor a code stays selectable.
  for(const ORVString& value : lineValues)
    if(value.indexOf('%') < 0) addOnce(result, value);
  return result;
}

void ORVModelRegimTva::toUbl(const ORVString& value, ORVString& category, ORVString& percent, ORVString& vatexCode,
                             ORVString& vatexReason) {
  category.clear();
  percent.clear();
  vatexCode.clear();
  vatexReason.clear();
  struct Exemption {
    const char *zCode, *zCategory, *zVatex, *zReason;
  };
  static const Exemption kExemptions[] = {
      {"K", "K", "VATEX-EU-IC", "Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE"},
      {"taxare inversă", "AE", "VATEX-EU-AE", "Taxare inversa"},
      {"RM-AT", "E", "VATEX-EU-309", "Regimul special al marjei pentru agentii de turism"},
      {"RM-BSH", "E", "VATEX-EU-F", "Regimul special al marjei pentru bunuri second-hand"},
      {"RM-OA", "E", "VATEX-EU-J", "Regimul special al marjei pentru obiecte de colecție și antichități"},
  };
  if(value.indexOf('%') >= 0) {
    percent = rateText(static_cast<float>(beforePercent(value).toDouble()));
    category = percent == ORVString("0") ? "Z" : "S";
    return;
  }
  percent = "0";
  if(value.length() == 0) {
    category = "O";
    vatexCode = "VATEX-EU-O";
    vatexReason = "Neinregistrat in scopuri de TVA";
    return;
  }
  for(const Exemption& e : kExemptions) {
    if(value == ORVString(e.zCode)) {
      category = e.zCategory;
      vatexCode = e.zVatex;
      vatexReason = e.zReason;
      return;
    }
  }
  // SFDD, SCDD, neinclus, inclus, RM-OCA and a rate written without '%'.
  category = "Z";
}
