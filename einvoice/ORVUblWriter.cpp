// The CIUS-RO 1.0.1 invoice document (UBL 2.1 Invoice) of one stored invoice. Every element
// is built whether or not the invoice has a value for it; the element tree leaves out what is
// empty. Amounts are copied as the editor stored them; only the VAT breakdown is summed here,
// exactly, in ORVDecimal. Element order follows the UBL 2.1 Invoice schema.
//
// Notes:
// - Every Romanian address (seller, buyer, delivery) is written in the form the national rules
//   check: the county as its ISO 3166-2:RO code and, in Bucharest, the city SECTOR1..SECTOR6,
//   whatever spelling was stored (BR-RO-100/101/110/111/202/212). The validation refuses what
//   cannot be put in that form, so the fallbacks here only keep a document for such an invoice.
// - A percentage line (discount, penalty) over lines of several VAT rates is written once per
//   rate, net and VAT split pro rata; the parts add up to the stored line exactly.
// - Codes typed in lower case ("ro", "eur") are written upper-case, as their code lists have them.
// - With diacritics removed, each text is transliterated before the tree escapes it.

#include "einvoice/ORVUblWriter.h"

#include "core/ORVDateTime.h"
#include "core/ORVDecimal.h"
#include "core/ORVJudeteIso.h"
#include "db/ORVSQLDatabase.h"
#include "einvoice/ORVUnitCodes.h"
#include "einvoice/ORVXmlNode.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "models/ORVModelProdus.h"
#include "models/ORVModelRegimTva.h"

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <string>

namespace {

const char *const kRootAttributes =
    "xmlns=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2\""
    " xmlns:cbc=\"urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2\""
    " xmlns:cac=\"urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2\""
    " xmlns:ns4=\"urn:oasis:names:specification:ubl:schema:xsd:CommonExtensionComponents-2\""
    " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
    " xsi:schemaLocation=\"urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
    " http://docs.oasis-open.org/ubl/os-UBL-2.1/xsd/maindoc/UBL-Invoice-2.1.xsd\"";

// BT-24: the customization of CIUS-RO 1.0.1 on EN 16931:2017.
const char *const kCustomizationId = "urn:cen.eu:en16931:2017#compliant#urn:efactura.mfinante.ro:CIUS-RO:1.0.1";

const char *const kRonAttribute = "currencyID=\"RON\"";

/// Notes are cut in pieces of this many characters (BR-RO-A020 limits a note to 300).
constexpr int kNoteLength = 300;
/// At most this many notes (BR-RO-A020).
constexpr int kMaxNotes = 20;

/// The program's unit words and their UN/ECE codes.
struct UnitWord {
  const char *zWord;
  const char *zCode;
};
const UnitWord g_aUnitWords[] = {
    {"buc", "H87"},     {"m", "LM"},          {"ml", "LM"},         {"pers", "IE"},    {"persoana", "IE"},
    {"persoane", "IE"}, {"cam", "ROM"},       {"camera", "ROM"},    {"camere", "ROM"}, {"kg", "KGM"},
    {"t", "CTN"},       {"hl", "HLT"},        {"l", "LTR"},         {"mp", "MTK"},     {"mc", "MTQ"},
    {"per", "PR"},      {"ora", "LH"},        {"ore", "LH"},        {"zi", "DAY"},     {"zile", "DAY"},
    {"sapt", "WEE"},    {"saptamana", "WEE"}, {"saptamani", "WEE"}, {"luna", "MON"},   {"luni", "MON"},
    {"an", "ANN"},      {"ani", "ANN"},       {"transport", "SX"},  {"trans", "SX"},
};

/// The unitCode attribute of a unit word: the program's words, then UN/ECE codes, else C62.
ORVString unitCodeAttribute(const ORVString& um) {
  ORVString word = um.toAscii(ORVString::Romanian::Replace);
  word.simplify();
  word.trim();
  word.makeLower();
  const char *zCode = nullptr;
  for(const UnitWord& u : g_aUnitWords) {
    if(word == u.zWord) {
      zCode = u.zCode;
      break;
    }
  }
  ORVString code;
  if(zCode)
    code = zCode;
  else if(ubl::isUnitCode(word.toStdString()))
    code = word.toUpper();
  else
    code = "C62";
  return "unitCode=\"" + code + "\"";
}

/// A plain leaf element.
ORVXmlNode leaf(const ORVString& name, const ORVString& text) {
  return ORVXmlNode(name, ORVString(), text);
}

/// A container holding one leaf ("cac:X" / "cbc:ID" = text).
ORVXmlNode wrap(const ORVString& name, const ORVString& child, const ORVString& text) {
  ORVXmlNode n(name);
  n.children.reserve(1);
  n.append(leaf(child, text));
  return n;
}

/// An amount element with a currency attribute.
ORVXmlNode amount(const char *zName, double value, const ORVString& currencyAttribute) {
  ORVXmlNode n(zName, value);
  n.attributes = currencyAttribute;
  return n;
}

/// The postal address of a party.
ORVXmlNode postalAddress(const ORVString& street, const ORVString& city, const ORVString& countyCode,
                         const ORVString& countryCode) {
  ORVXmlNode a("cac:PostalAddress");
  a.append(leaf("cbc:StreetName", street));
  a.append(leaf("cbc:CityName", city));
  a.append(leaf("cbc:PostalZone", ORVString()));
  a.append(leaf("cbc:CountrySubentity", countyCode));
  a.append(wrap("cac:Country", "cbc:IdentificationCode", countryCode));
  return a;
}

/// City and county code of a party's postal address; a Romanian county the validation would
/// refuse keeps the plain rule ("RO-" and the two letters, the locality as stored).
void partyAddress(const ORVString& locality, const ORVString& county, const ORVString& countryCode, ORVString& city,
                  ORVString& code) {
  if(ORVUblWriter::efacturaAddress(locality, county, countryCode, city, code)) return;
  code = "RO-" + ORVJudete::getCode(county);
  city = ORVUblWriter::bucharestSector(locality, code, county);
}

/// The tax scheme of a party: "VAT" when the seller has a fiscal attribute, else kept empty.
ORVXmlNode taxScheme(bool sellerHasAttribute) {
  ORVXmlNode s("cac:TaxScheme");
  s.keepEmpty = true;
  if(sellerHasAttribute) s.append(leaf("cbc:ID", "VAT"));
  return s;
}

/// The invoice's notes: the buyer's work point, then VAT on collection and the observations
/// joined by "#", cut in pieces of 300 characters, 20 notes at most.
std::vector<ORVString> notes(const ORVUblWriter::Row& f) {
  std::vector<ORVString> out;
  int budget = kMaxNotes;
  if(f.benef_plucru.length() > 0) {
    out.push_back("Punct de lucru cumpărător: " + f.benef_plucru);
    --budget;
  }
  ORVString joined;
  if(f.prest_atrf.length() > 0 && f.tva_la_incasare != 0) joined = "TVA la încasare";
  if(f.obs.length() > 0) {
    if(joined.length() > 0) joined.append('#');
    joined.append(f.obs);
  }
  const int nChars = joined.charCount();
  for(int pos = 0; pos < nChars && budget > 0; pos += kNoteLength, --budget) {
    out.push_back(joined.midChars(pos, kNoteLength));
  }
  return out;
}

/// The codes of the units and VAT rates met so far: an invoice repeats a few of them over
/// all its lines, so each is worked out once.
class LineCodes {
public:
  const ORVString& unit(const ORVString& um) {
    for(const auto& [word, attribute] : m_units) {
      if(word == um) return attribute;
    }
    m_units.emplace_back(um, unitCodeAttribute(um));
    return m_units.back().second;
  }
  void vat(const ORVString& cota, ORVUblLine& l) {
    for(const Vat& v : m_rates) {
      if(v.cota == cota) {
        l.taxCategory = v.category;
        l.taxPercent = v.percent;
        l.exemptionCode = v.code;
        l.exemptionReason = v.reason;
        return;
      }
    }
    Vat v;
    v.cota = cota;
    ORVModelRegimTva::toUbl(cota, v.category, v.percent, v.code, v.reason);
    l.taxCategory = v.category;
    l.taxPercent = v.percent;
    l.exemptionCode = v.code;
    l.exemptionReason = v.reason;
    m_rates.push_back(std::move(v));
  }

private:
  struct Vat {
    ORVString cota, category, percent, code, reason;
  };
  std::deque<std::pair<ORVString, ORVString>> m_units; // deque: references stay valid
  std::vector<Vat> m_rates;
};

/// The written line of one stored line, with the VAT fields of its rate.
ORVUblLine lineOf(const ORVModelProdus& p, int position, const ORVString& buyerType, LineCodes& codes) {
  ORVUblLine l;
  l.id.setNum(position);
  l.sellersItemId = p.sku;
  if(buyerType == "B2G")
    l.classificationCode = p.cpv;
  else if(buyerType == "B2B")
    l.classificationCode = p.nc;
  l.name = p.den;
  l.unitCodeAttribute = codes.unit(p.um);
  l.quantity = p.qty.length() > 0 ? p.qty : ORVString("1");
  l.price = p.pret_fara_tva.length() > 0 ? p.pret_fara_tva : ORVString("0");
  l.lineAmount = p.val_fara_tva.length() > 0 ? p.val_fara_tva : ORVString("0");
  l.vatAmount = p.val_tva.length() > 0 ? p.val_tva : ORVString("0");
  codes.vat(p.cota_tva, l);
  return l;
}

/// The lines of one VAT rate among the product lines that a percentage line applies to.
struct RateShare {
  const ORVUblLine *pFirst; // the first line of the rate, for its VAT fields
  ORVDecimal net;
  ORVDecimal vat;
};

bool sameRate(const ORVUblLine& a, const ORVUblLine& b) {
  return a.taxCategory == b.taxCategory && a.taxPercent == b.taxPercent && a.exemptionCode == b.exemptionCode;
}

/// Splits `total` over the weights pro rata, rounded to 2 decimals; the last share takes the
/// rounding rest, so the parts add up to the total exactly.
std::vector<ORVDecimal> proRata(const ORVDecimal& total, const std::vector<ORVDecimal>& weights) {
  ORVDecimal sum(0);
  for(const ORVDecimal& w : weights)
    sum = sum + w;
  std::vector<ORVDecimal> parts;
  ORVDecimal given(0);
  for(size_t i = 0; i < weights.size(); ++i) {
    ORVDecimal part(0);
    if(i + 1 == weights.size())
      part = total - given;
    else if(sum.value != 0) {
      part = total * weights[i] / sum;
      part.round(2);
    }
    given = given + part;
    parts.push_back(part);
  }
  return parts;
}

} // namespace

std::vector<ORVUblLine> ORVUblWriter::prepareLines(const Row& f) {
  // A percentage line (discount, penalty) applies to the product lines since the previous one,
  // and its VAT is theirs times the percentage, whatever their rates. The document carries it
  // once per rate, net and VAT split in proportion to those lines' net and VAT, so that every
  // rate's breakdown is its own lines' (BR-S-08, BR-S-09, BR-CO-17).
  const std::vector<ORVString> stored = storedLines(f.produse);
  std::vector<ORVUblLine> lines;
  lines.reserve(stored.size() + 8);
  LineCodes codes;
  std::vector<RateShare> shares;
  size_t groupStart = 0;
  int position = 0;
  for(const ORVString& text : stored) {
    const ORVModelProdus p = ORVModelProdus::fromText(text, false);
    ORVUblLine l = lineOf(p, ++position, f.benef_tip, codes);
    if(!p.isProcent()) {
      lines.push_back(std::move(l));
      continue;
    }
    shares.clear();
    for(size_t i = groupStart; i < lines.size(); ++i) {
      auto it =
          std::find_if(shares.begin(), shares.end(), [&](const RateShare& r) { return sameRate(*r.pFirst, lines[i]); });
      if(it == shares.end()) it = shares.insert(shares.end(), {&lines[i], ORVDecimal(0), ORVDecimal(0)});
      it->net = it->net + ORVDecimal(lines[i].lineAmount);
      it->vat = it->vat + ORVDecimal(lines[i].vatAmount);
    }
    if(shares.size() < 2) {
      lines.push_back(std::move(l));
      groupStart = lines.size();
      continue;
    }
    std::vector<ORVDecimal> netWeights, vatWeights;
    for(const RateShare& r : shares) {
      netWeights.push_back(r.net);
      vatWeights.push_back(r.vat);
    }
    const std::vector<ORVDecimal> nets = proRata(ORVDecimal(l.lineAmount), netWeights);
    const std::vector<ORVDecimal> vats = proRata(ORVDecimal(l.vatAmount), vatWeights);
    std::vector<ORVUblLine> parts;
    for(size_t k = 0; k < shares.size(); ++k) {
      ORVUblLine part = l;
      part.id = ORVString::formatted("%d.%d", position, static_cast<int>(k + 1));
      part.quantity = nets[k].value < 0 ? "-1" : "1";
      ORVDecimal price = nets[k];
      if(price.value < 0) price = ORVDecimal(0) - price;
      part.price = price.toString(2);
      part.lineAmount = nets[k].toString(2);
      part.vatAmount = vats[k].toString(2);
      const ORVUblLine& rate = *shares[k].pFirst;
      part.taxCategory = rate.taxCategory;
      part.taxPercent = rate.taxPercent;
      part.exemptionCode = rate.exemptionCode;
      part.exemptionReason = rate.exemptionReason;
      parts.push_back(std::move(part));
    }
    for(ORVUblLine& part : parts)
      lines.push_back(std::move(part));
    groupStart = lines.size();
  }
  return lines;
}

std::vector<ORVUblTaxSubtotal> ORVUblWriter::taxSubtotals(const std::vector<ORVUblLine>& lines) {
  // A row of one line keeps that line's texts; a row of several holds their sum with 2
  // decimals (addAmountText), summed here in ORVDecimal and printed once at the end.
  std::vector<ORVUblTaxSubtotal> subtotals;
  std::vector<std::pair<ORVDecimal, ORVDecimal>> sums;
  std::vector<bool> summed;
  for(const ORVUblLine& l : lines) {
    size_t i = 0;
    while(i < subtotals.size() &&
          !(subtotals[i].taxCategory == l.taxCategory && subtotals[i].taxPercent == l.taxPercent &&
            subtotals[i].exemptionCode == l.exemptionCode))
      ++i;
    if(i < subtotals.size()) {
      // Each step rounded to 2 decimals, as addAmountText does.
      sums[i].first = sums[i].first + ORVDecimal(l.lineAmount);
      sums[i].first.round(2);
      sums[i].second = sums[i].second + ORVDecimal(l.vatAmount);
      sums[i].second.round(2);
      summed[i] = true;
    }
    else {
      subtotals.push_back({l.lineAmount, l.vatAmount, l.taxCategory, l.taxPercent, l.exemptionCode, l.exemptionReason});
      sums.emplace_back(ORVDecimal(l.lineAmount), ORVDecimal(l.vatAmount));
      summed.push_back(false);
    }
  }
  for(size_t i = 0; i < subtotals.size(); ++i) {
    if(!summed[i]) continue;
    subtotals[i].taxableAmount = sums[i].first.toString(2);
    subtotals[i].taxAmount = sums[i].second.toString(2);
  }
  return subtotals;
}

namespace {

/// The document number: the series and the number, zero-padded to a width of 2 to 9.
ORVString documentId(const ORVUblWriter::Row& f, int width) {
  ORVString id = f.serie;
  if(width >= 2 && width <= 9)
    id.append(ORVString::formatted("%0*lld", width, static_cast<long long>(f.nr)));
  else
    id.append(ORVString::formatted("%lld", static_cast<long long>(f.nr)));
  return id;
}

/// The seller, AccountingSupplierParty / Party.
ORVXmlNode supplierParty(const ORVUblWriter::Row& f, const ORVEFacturaOptions& o) {
  const ORVString country = ORVTari::getCode(f.prest_tara);
  ORVString city, county;
  partyAddress(f.prest_localitate, f.prest_judet, country, city, county);
  ORVString phone = f.prest_telefon;
  if(f.prest_mobil.length() > 0) {
    if(phone.length() > 0) phone.append(", ");
    phone.append(f.prest_mobil);
  }
  const bool regcomInBt30 = o.forteaza_regcom_vanzator_in_bt_30 && f.prest_regcom.length() > 0;
  std::vector<ORVString> legalForm;
  if(f.prest_regcom.length() > 0 && !o.forteaza_regcom_vanzator_in_bt_30) {
    legalForm.push_back("Nr. înreg. Registrul Comerțului: " + f.prest_regcom);
  }
  if(f.prest_capsoc.length() > 0) legalForm.push_back("Capital social: " + f.prest_capsoc);

  ORVXmlNode party("cac:Party");
  party.append(wrap("cac:PartyIdentification", "cbc:ID", f.prest_cui));
  party.append(postalAddress(f.prest_sediu, city, county, country));
  ORVXmlNode tax("cac:PartyTaxScheme");
  tax.append(leaf("cbc:CompanyID", f.prest_atrf + f.prest_cui));
  tax.append(taxScheme(f.prest_atrf.length() > 0));
  party.append(std::move(tax));
  ORVXmlNode legal("cac:PartyLegalEntity");
  legal.append(leaf("cbc:RegistrationName", f.prest_den));
  legal.append(leaf("cbc:CompanyID", regcomInBt30 ? f.prest_regcom : f.prest_cui)); // BT-30
  legal.append(leaf("cbc:CompanyLegalForm", ORVString::join(legalForm, ORVString(", "))));
  party.append(std::move(legal));
  ORVXmlNode contact("cac:Contact");
  contact.append(leaf("cbc:Name", f.emis_de));
  contact.append(leaf("cbc:Telephone", phone));
  contact.append(leaf("cbc:ElectronicMail", f.prest_email));
  contact.skip = !o.exporta_date_contact_vanzator;
  party.append(std::move(contact));
  ORVXmlNode supplier("cac:AccountingSupplierParty");
  supplier.append(std::move(party));
  return supplier;
}

/// The buyer, AccountingCustomerParty / Party.
ORVXmlNode customerParty(const ORVUblWriter::Row& f, const ORVEFacturaOptions& o) {
  const ORVString country = ORVTari::getCode(f.benef_tara);
  ORVString city, county;
  partyAddress(f.benef_localitate, f.benef_judet, country, city, county);
  ORVString legalId = f.benef_cui; // BT-47
  if(o.forteaza_regcom_cumparator_in_bt_47 && f.benef_regcom.length() > 0 &&
     f.benef_atrf.startsWith("RO", ORVString::Case::Insensitive)) {
    legalId = f.benef_regcom;
  }
  else if(f.benef_tip == "B2C" && f.benef_cui.length() == 0) {
    legalId = "0000000000000"; // a consumer without a personal numeric code
  }

  ORVXmlNode party("cac:Party");
  party.append(postalAddress(f.benef_sediu, city, county, country));
  ORVXmlNode tax("cac:PartyTaxScheme");
  tax.append(leaf("cbc:CompanyID", f.benef_atrf + f.benef_cui));
  tax.append(taxScheme(f.prest_atrf.length() > 0));
  tax.skip = !(f.benef_atrf.length() > 0 && (f.prest_atrf == "RO" || o.forteaza_cod_tva_cumparator));
  party.append(std::move(tax));
  ORVXmlNode legal("cac:PartyLegalEntity");
  legal.append(leaf("cbc:RegistrationName", f.benef_den));
  legal.append(leaf("cbc:CompanyID", legalId));
  party.append(std::move(legal));
  ORVXmlNode contact("cac:Contact");
  contact.append(leaf("cbc:Name", f.deleg_nume));
  contact.append(leaf("cbc:Telephone", f.benef_phone));
  contact.append(leaf("cbc:ElectronicMail", f.benef_email));
  contact.skip = !o.exporta_date_contact_cumparator;
  party.append(std::move(contact));
  ORVXmlNode customer("cac:AccountingCustomerParty");
  customer.append(std::move(party));
  return customer;
}

/// The delivery block, from the delivery columns; a Romanian place in the authority's form.
ORVXmlNode delivery(const ORVUblWriter::Row& f) {
  const ORVString& country = f.delivery_deliverylocation_address_country_identificationcode;
  ORVString city = f.delivery_deliverylocation_address_cityname;
  ORVString county = f.delivery_deliverylocation_address_countrysubentity;
  if(!ORVUblWriter::efacturaAddress(city, county, country, city, county)) {
    city = f.delivery_deliverylocation_address_cityname; // refused by the validation
    county = f.delivery_deliverylocation_address_countrysubentity;
  }
  ORVXmlNode d("cac:Delivery");
  d.append(leaf("cbc:ActualDeliveryDate", f.delivery_actualdeliverydate));
  ORVXmlNode location("cac:DeliveryLocation");
  location.append(leaf("cbc:ID", f.delivery_deliverylocation_id));
  ORVXmlNode address("cac:Address");
  address.append(leaf("cbc:StreetName", f.delivery_deliverylocation_address_streetname));
  address.append(leaf("cbc:CityName", city));
  address.append(leaf("cbc:PostalZone", f.delivery_deliverylocation_address_postalzone));
  address.append(leaf("cbc:CountrySubentity", county));
  address.append(
      wrap("cac:Country", "cbc:IdentificationCode", f.delivery_deliverylocation_address_country_identificationcode));
  location.append(std::move(address));
  d.append(std::move(location));
  ORVXmlNode partyName("cac:PartyName");
  partyName.append(leaf("cbc:Name", f.delivery_deliveryparty_partyname_name));
  ORVXmlNode party("cac:DeliveryParty");
  party.append(std::move(partyName));
  d.append(std::move(party));
  return d;
}

/// One invoice line. Its note (BT-127), accounting cost (BT-133) and description (BT-154)
/// are never filled: they are not built, as the tree would leave them out anyway.
ORVXmlNode invoiceLine(ORVUblLine&& l, const ORVString& currency, const ORVString& buyerType) {
  // The names are made once: a document of many lines would otherwise copy them from C texts
  // thousands of times.
  static const struct {
    ORVString line{"cac:InvoiceLine"}, id{"cbc:ID"}, quantity{"cbc:InvoicedQuantity"};
    ORVString amount{"cbc:LineExtensionAmount"}, item{"cac:Item"}, name{"cbc:Name"};
    ORVString sellers{"cac:SellersItemIdentification"}, classification{"cac:CommodityClassification"};
    ORVString code{"cbc:ItemClassificationCode"}, category{"cac:ClassifiedTaxCategory"}, percent{"cbc:Percent"};
    ORVString scheme{"cac:TaxScheme"}, vat{"VAT"}, price{"cac:Price"}, priceAmount{"cbc:PriceAmount"};
    ORVString baseQuantity{"cbc:BaseQuantity"}, sti{"listID=\"STI\""}, tsp{"listID=\"TSP\""};
  } n;
  ORVXmlNode line(n.line);
  line.children.reserve(5);
  // The line's texts move into the tree: the line is written once.
  line.append(ORVXmlNode(n.id, ORVString(), std::move(l.id)));
  line.append(ORVXmlNode(n.quantity, l.unitCodeAttribute, std::move(l.quantity)));
  line.append(ORVXmlNode(n.amount, currency, std::move(l.lineAmount)));
  ORVXmlNode item(n.item);
  item.children.reserve(4);
  item.append(ORVXmlNode(n.name, ORVString(), std::move(l.name)));
  item.append(wrap(n.sellers, n.id, l.sellersItemId));
  ORVXmlNode classification(n.classification);
  classification.children.reserve(1);
  classification.append(ORVXmlNode(n.code,
                                   buyerType == "B2G"   ? n.sti
                                   : buyerType == "B2B" ? n.tsp
                                                        : ORVString(),
                                   std::move(l.classificationCode)));
  item.append(std::move(classification));
  ORVXmlNode category(n.category);
  category.children.reserve(3);
  const bool outOfScope = l.taxCategory == "O";
  category.append(ORVXmlNode(n.id, ORVString(), std::move(l.taxCategory)));
  ORVXmlNode percent(n.percent, ORVString(), std::move(l.taxPercent));
  percent.skip = outOfScope; // BR-O-05
  category.append(std::move(percent));
  category.append(wrap(n.scheme, n.id, n.vat));
  item.append(std::move(category));
  line.append(std::move(item));
  ORVXmlNode price(n.price);
  price.children.reserve(2);
  price.append(ORVXmlNode(n.priceAmount, currency, std::move(l.price)));
  ORVXmlNode base(n.baseQuantity, 1);
  base.attributes = std::move(l.unitCodeAttribute);
  price.append(std::move(base));
  line.append(std::move(price));
  return line;
}

/// Every text of the tree in ASCII. Each text is transliterated before the tree escapes it, so
/// that no sign becomes markup: guillemets turn into quotes, not into "<" and ">".
void asciiTexts(ORVXmlNode& node) {
  if(node.text.length() > 0) {
    ORVString t = ORVXmlNode::withoutForbidden(node.text);
    t.replace("«", "\"");
    t.replace("»", "\"");
    t.replace("‹", "'");
    t.replace("›", "'");
    node.text = t.toAscii(ORVString::Romanian::Replace);
  }
  for(ORVXmlNode& child : node.children)
    asciiTexts(child);
}

/// The number width of invoice numbers (param_facturi.zero_prefix), 0 without a row or database.
int numberWidth() {
  int32_t width = 0;
  if(g_database && !g_database->lookupInt(width, "param_facturi", "zero_prefix", "id=%d", 1)) width = 0;
  return width;
}

} // namespace

ORVString ORVUblWriter::bucharestSector(const ORVString& locality, const ORVString& countyCode,
                                        const ORVString& county) {
  if(countyCode != "RO-B") return locality;
  const int n = ORVJudeteIso::sectorNumber(county);
  if(n == 0) return locality;
  return ORVString::formatted("SECTOR%d", n); // BR-RO-100
}

bool ORVUblWriter::efacturaAddress(const ORVString& locality, const ORVString& county, const ORVString& countryCode,
                                   ORVString& city, ORVString& countyCode) {
  ORVString country = countryCode;
  country.trim();
  if(!country.startsWith("RO", ORVString::Case::Insensitive) || country.length() != 2) {
    city = locality;
    countyCode = county;
    return true;
  }
  // BR-RO-110, BR-RO-111, BR-RO-212: the county as its ISO 3166-2:RO code, whatever the stored
  // form (a code, a name, a sector of Bucharest or Bucharest itself).
  ORVString code = county;
  code.trim();
  code.makeUpper();
  int sector = ORVJudeteIso::sectorNumber(county);
  if(!ORVJudeteIso::isCode(code)) {
    code = ORVJudeteIso::codeForName(county);
    if(code.length() == 0 && ORVJudete::getCode(county) == "B") {
      // Bucharest or one of its sectors; "Sector 7" names neither.
      if(ORVJudete::lookupKey(county).startsWith("SECTOR") && sector == 0) return false;
      code = "RO-B";
    }
  }
  if(code.length() == 0) return false;
  if(code != "RO-B") {
    city = locality;
    countyCode = code;
    return true;
  }
  // BR-RO-100, BR-RO-101, BR-RO-202: in Bucharest the city is the sector, SECTOR1 to SECTOR6.
  if(sector == 0) sector = ORVJudeteIso::sectorNumber(locality);
  if(sector == 0) return false;
  city = ORVString::formatted("SECTOR%d", sector);
  countyCode = code;
  return true;
}

std::vector<ORVUblPayeeAccount> ORVUblWriter::payeeAccounts(const Row& f) {
  std::vector<ORVUblPayeeAccount> accounts;
  const ORVString *aPairs[4][2] = {{&f.prest_cont1, &f.prest_banca1},
                                   {&f.prest_cont2, &f.prest_banca2},
                                   {&f.prest_cont3, &f.prest_banca3},
                                   {&f.prest_cont4, &f.prest_banca4}};
  for(const auto& pair : aPairs) {
    if(pair[0]->length() > 0) accounts.push_back({*pair[0], "Cont de plata", *pair[1]});
  }
  return accounts;
}

void ORVUblWriter::addAmountText(ORVString& accumulated, const ORVString& amount) {
  accumulated = (ORVDecimal(accumulated) + ORVDecimal(amount)).toString(2);
}

std::vector<ORVString> ORVUblWriter::storedLines(const ORVString& produse) {
  std::vector<ORVString> lines;
  if(produse.length() == 0) return lines;
  for(ORVString& line : produse.split('\n')) {
    // An empty piece (a trailing LF, two LFs in a row) or one of TABs and blanks only holds no line.
    bool empty = true;
    for(int i = 0; i < line.length() && empty; ++i) {
      const char c = line.text()[i];
      empty = c == '\t' || c == ' ' || c == '\r';
    }
    if(!empty) lines.push_back(std::move(line));
  }
  return lines;
}

ORVString ORVUblWriter::write(const Row& invoice, const ORVEFacturaOptions& options) {
  return write(invoice, options, numberWidth());
}

ORVString ORVUblWriter::write(const Row& invoice, const ORVEFacturaOptions& o, int width) {
  // Codes are written as the code lists have them: "ro" and "eur" as typed are RO and EUR.
  Row f = invoice;
  for(ORVString *pCode : {&f.moneda, &f.prest_atrf, &f.benef_atrf}) {
    pCode->trim();
    pCode->makeUpper();
  }
  // Attribute values are written verbatim by the tree: escape the currency here, and drop the
  // control characters that XML forbids.
  ORVString currencyCode = f.moneda;
  currencyCode.removeChars("\x01\x02\x03\x04\x05\x06\x07\x08\x0b\x0c\x0e\x0f\x10\x11\x12\x13\x14\x15\x16\x17\x18\x19"
                           "\x1a\x1b\x1c\x1d\x1e\x1f\t\n\r");
  const ORVString currency = "currencyID=\"" + currencyCode.toXmlEscaped() + "\"";
  const bool isRon = f.moneda == "RON";
  std::vector<ORVUblLine> lines = prepareLines(f);
  const std::vector<ORVUblTaxSubtotal> subtotals = taxSubtotals(lines);

  ORVXmlNode root("Invoice", kRootAttributes);
  root.children.reserve(64 + lines.size()); // the document's own elements, the notes and the lines
  root.append(leaf("cbc:CustomizationID", kCustomizationId));
  root.append(leaf("cbc:ID", documentId(f, width)));
  root.append(leaf("cbc:IssueDate", f.data));
  root.append(leaf("cbc:DueDate", f.scadenta));
  root.append(ORVXmlNode("cbc:InvoiceTypeCode", f.invoice_type_code));
  for(const ORVString& note : notes(f))
    root.append(leaf("cbc:Note", note));
  root.append(leaf("cbc:DocumentCurrencyCode", f.moneda));
  ORVXmlNode taxCurrency = leaf("cbc:TaxCurrencyCode", "RON");
  taxCurrency.skip = isRon;
  root.append(std::move(taxCurrency));
  root.append(leaf("cbc:AccountingCost", f.accounting_cost));
  root.append(leaf("cbc:BuyerReference", f.buyer_reference));
  ORVXmlNode order("cac:OrderReference");
  const bool orderNa = f.order_reference.length() == 0 && f.sales_order_id.length() > 0;
  order.append(leaf("cbc:ID", orderNa ? ORVString("NA") : f.order_reference));
  order.append(leaf("cbc:SalesOrderID", f.sales_order_id));
  root.append(std::move(order));
  ORVXmlNode reference("cac:InvoiceDocumentReference");
  reference.append(leaf("cbc:ID", f.invoice_document_reference_id));
  reference.append(leaf("cbc:IssueDate", ORVDateTime::normalizeDate(f.invoice_document_reference_date)));
  ORVXmlNode billing("cac:BillingReference");
  billing.append(std::move(reference));
  root.append(std::move(billing));
  root.append(wrap("cac:DespatchDocumentReference", "cbc:ID", f.despatch_document_reference));
  root.append(wrap("cac:ReceiptDocumentReference", "cbc:ID", f.receipt_document_reference));
  root.append(wrap("cac:OriginatorDocumentReference", "cbc:ID", f.originator_document_reference));
  root.append(wrap("cac:ContractDocumentReference", "cbc:ID", f.contract_reference));
  root.append(wrap("cac:ProjectReference", "cbc:ID", f.project_reference));
  root.append(supplierParty(f, o));
  root.append(customerParty(f, o));
  root.append(delivery(f));

  const ORVString meansCode = f.payment_means_code.length() > 0 ? f.payment_means_code : ORVString("1");
  for(const ORVUblPayeeAccount& a : payeeAccounts(f)) {
    ORVXmlNode means("cac:PaymentMeans");
    means.append(leaf("cbc:PaymentMeansCode", meansCode));
    means.append(leaf("cbc:PaymentID", ORVString()));
    ORVXmlNode account("cac:PayeeFinancialAccount");
    account.append(leaf("cbc:ID", a.iban));
    account.append(leaf("cbc:Name", a.name));
    account.append(wrap("cac:FinancialInstitutionBranch", "cbc:ID", a.bank));
    means.append(std::move(account));
    root.append(std::move(means));
  }
  ORVString terms("-");
  if(f.scadenta.length() > 0) {
    terms = ORVString::formatted("Plata la %d zile de la data emiterii facturii",
                                 ORVDateTime::daysBetween(f.data, f.scadenta));
  }
  root.append(wrap("cac:PaymentTerms", "cbc:Note", terms));

  // VAT in RON (BT-111). A multiplier of 0 or less is refused by the validation; should such an
  // invoice still arrive here, the rate counts per one unit rather than giving "inf".
  const double multiplier = f.moneda_multi > 0 ? f.moneda_multi : 1;
  ORVXmlNode ronTotal("cac:TaxTotal");
  ronTotal.append(amount("cbc:TaxAmount", f.tva * f.curs_valutar / multiplier, kRonAttribute));
  ronTotal.skip = isRon;
  root.append(std::move(ronTotal));
  ORVXmlNode taxTotal("cac:TaxTotal");
  taxTotal.append(amount("cbc:TaxAmount", f.tva, currency));
  for(const ORVUblTaxSubtotal& s : subtotals) {
    ORVXmlNode sub("cac:TaxSubtotal");
    sub.append(ORVXmlNode("cbc:TaxableAmount", currency, s.taxableAmount));
    if(subtotals.size() == 1)
      sub.append(amount("cbc:TaxAmount", f.tva, currency));
    else
      sub.append(ORVXmlNode("cbc:TaxAmount", currency, s.taxAmount));
    ORVXmlNode category("cac:TaxCategory");
    category.append(leaf("cbc:ID", s.taxCategory));
    category.append(leaf("cbc:Percent", s.taxPercent));
    category.append(leaf("cbc:TaxExemptionReasonCode", s.exemptionCode));
    category.append(leaf("cbc:TaxExemptionReason", s.exemptionReason));
    category.append(wrap("cac:TaxScheme", "cbc:ID", "VAT"));
    sub.append(std::move(category));
    taxTotal.append(std::move(sub));
  }
  root.append(std::move(taxTotal));
  ORVXmlNode totals("cac:LegalMonetaryTotal");
  totals.append(amount("cbc:LineExtensionAmount", f.val, currency));
  totals.append(amount("cbc:TaxExclusiveAmount", f.val, currency));
  totals.append(amount("cbc:TaxInclusiveAmount", f.tot, currency));
  totals.append(amount("cbc:PayableAmount", f.tot, currency));
  root.append(std::move(totals));
  for(ORVUblLine& l : lines)
    root.append(invoiceLine(std::move(l), currency, f.benef_tip));

  if(o.elimina_diacritice) asciiTexts(root);
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n";
  out.reserve(16384 + lines.size() * 2048); // a line takes about 1.5 KB of text
  root.writeTo(out, 0);
  // Every text went through the tree's filter of XML characters and every name and attribute
  // is an ORVString already, so the document is valid UTF-8: taken as it is, not checked again.
  ORVString document;
  document.appendRaw(out.data(), static_cast<int>(out.size()));
  return document;
}
