/*
 * Turns a parsed UBL Invoice or CreditNote into the program's invoice model, and recognises such
 * files by their root element. toFactura works through the document in a fixed order: the sign
 * from the type code, then header and currency, buyer, notes, references and totals. LineBuilder
 * comes last; it gathers every product line and the distinct VAT rates, and writes both into the
 * model only in finish(). Type 381 makes totals and document-level charges negative, while credit
 * note lines are negated on their own.
 */
#include "einvoice/ORVUblImport.h"

#include "core/ORVDecimal.h"
#include "core/ORVIdentificatori.h"
#include "einvoice/ORVImportNumbers.h"
#include "einvoice/ORVUblCodeLists.h"
#include "einvoice/ORVUblText.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace ubl {

namespace {

/// The VAT total in the document currency: the one holding the breakdown, else the first.
const TaxTotal *documentTaxTotal(const Invoice& d) {
  // When the breakdown sits in the second total (for example, after a RON total without one), the
  // second is returned; a document with no totals gives nullptr.
  for(const TaxTotal& t : d.taxTotals)
    if(!t.taxSubtotals.empty()) return &t;
  return d.taxTotals.empty() ? nullptr : &d.taxTotals.front();
}

/// The line's VAT field from its UBL category, the inverse of the writer's mapping: regime
/// codes for reverse charge, intra-community supply, margin schemes and non-registration.
std::string vatField(const TaxTotal *taxTotal, const std::string& category, const std::string& percent) {
  // Exempt lines take a margin code from the first "E" subtotal of the document total whose
  // exemption code is listed, so every exempt line gets the same code. Otherwise, and for standard
  // categories, "19" becomes "19%" and an empty percent gives an empty field.
  if(category == "K") return "K";
  if(category == "AE") return "taxare inversă";
  if(category == "O") return "";
  if(category == "E" && taxTotal) {
    static const std::pair<const char *, const char *> kMargins[] = {
        {"VATEX-EU-309", "RM-AT"}, {"VATEX-EU-F", "RM-BSH"}, {"VATEX-EU-J", "RM-OA"}};
    for(const TaxSubtotal& s : taxTotal->taxSubtotals) {
      if(s.taxCategoryID != "E") continue;
      for(const auto& [vatex, code] : kMargins)
        if(s.taxExemptionReasonCode == vatex) return code;
    }
  }
  return percent.empty() ? std::string() : percent + "%";
}

// Reads the leading number: "19%" gives 19, while "K", "taxare inversă", the margin codes and an
// empty field give 0.
double rateOf(const std::string& vatField) {
  return std::strtod(vatField.c_str(), nullptr);
}

/// val × rate ÷ 100 with two decimals; a regime code counts as rate 0.
std::string lineVat(const std::string& value, const std::string& vat) {
  // Example: value "100.00" with "19%" gives "19.00"; with "K" it gives "0.00".
  const ORVDecimal rate(rateOf(vat));
  return (ORVDecimal(ORVString(value)) * (rate / ORVDecimal(100))).toString(2).toStdString();
}

/// Turns the sign of a decimal text: "2" → "-2", "-2" → "2", a zero as written.
std::string negated(const std::string& text) {
  // A text that reads as zero, or as no number at all, comes back as written.
  const double v = std::strtod(text.c_str(), nullptr);
  if(v > 0) return "-" + text;
  if(v < 0 && !text.empty() && text[0] == '-') return text.substr(1);
  return text;
}

int documentSign(const Invoice& d) {
  // The invoice type code is preferred. With neither code the sign is +1, and a non-numeric code
  // throws, naming the document type.
  const std::string& code = !d.invoiceTypeCode.empty() ? d.invoiceTypeCode : d.creditNoteTypeCode;
  if(code.empty()) return 1;
  return wholeNumber(code, "Tipul documentului") == 381 ? -1 : 1;
}

// Matches "J1/2/3": the first letter is C, F or J and there are exactly two slashes.
bool registerLike(const std::string& t) {
  return !t.empty() && (t[0] == 'C' || t[0] == 'F' || t[0] == 'J') && std::count(t.begin(), t.end(), '/') == 2;
}

void fillBuyer(const CustomerParty& c, ORVModelFactura& m) {
  // Only non-empty document values overwrite the cleared model fields.
  if(!c.registrationName.empty()) m.benef_den = c.registrationName;
  const std::string partyId = trimWhitespace(squeezeWhitespace(c.partyIdentificationID));
  // The first candidate that isValidCifText accepts, in this order, is split: "RO 123456" gives
  // benef_atrf "RO" and benef_cui "123456". When none passes, both stay cleared.
  for(const std::string& cif : {c.taxSchemeCompanyID, c.companyID, partyId}) {
    if(!isValidCifText(cif)) continue;
    std::string prefix, number;
    splitTaxId(cif, prefix, number);
    m.benef_atrf = prefix;
    m.benef_cui = number;
    break;
  }
  // The register number comes from the company ID before the party ID, each with its whitespace
  // squeezed and trimmed.
  const std::string companyId = trimWhitespace(squeezeWhitespace(c.companyID));
  if(registerLike(companyId))
    m.benef_regcom = companyId;
  else if(registerLike(partyId))
    m.benef_regcom = partyId;

  const Address& a = c.postalAddress;
  if(!a.streetName.empty()) m.benef_sediu = a.streetName;
  std::string city = a.cityName, county;
  // A city such as "SECTOR3" becomes the locality "București" with the county "Sector 3"; the test
  // is case-sensitive.
  if(city.size() > 5 && city.compare(0, 6, "SECTOR") == 0) {
    county = "Sector " + city.substr(6);
    city = countyName("RO-B");
  }
  if(!city.empty()) m.benef_localitate = city;
  // Otherwise the county is the ISO subdivision, named by countyName, which passes unknown text
  // through.
  if(county.empty()) county = a.countrySubentity;
  if(!county.empty()) m.benef_judet = countyName(county);
  if(!a.countryCode.empty()) m.benef_tara = countryName(a.countryCode);
  if(!c.contactName.empty()) m.deleg_nume = c.contactName;
  if(!c.contactTelephone.empty()) m.benef_phone = c.contactTelephone;
  if(!c.contactElectronicMail.empty()) m.benef_email = c.contactElectronicMail;
}

/// The notes as the writer cut and joined them: glued where a piece goes on in lower case,
/// then one line per "#" piece.
std::string notesText(const std::vector<std::string>& notes) {
  std::string joined;
  bool first = true;
  // Example: the notes "Plata in", "termen" and "Livrare" join to "Plata intermen#Livrare" and
  // give two lines; a "#" inside a note also starts a new line.
  for(const std::string& n : notes) {
    if(n.empty()) continue;
    if(!first && !startsLowercase(n)) joined += "#";
    joined += n;
    first = false;
  }
  std::string obs;
  if(first) return obs;
  for(const std::string& piece : splitText(joined, "#")) {
    if(!obs.empty()) obs += "\n";
    obs += trimWhitespace(collapseWhitespace(piece));
  }
  return obs;
}

void setReferences(const Invoice& d, ORVModelFactura& m) {
  const std::pair<ORVString *, const std::string *> refs[] = {
      {&m.buyer_reference, &d.buyerReference},
      {&m.project_reference, &d.projectReferenceID},
      {&m.contract_reference, &d.contractDocumentReferenceID},
      {&m.order_reference, &d.orderReferenceID},
      {&m.sales_order_id, &d.salesOrderID},
      {&m.receipt_document_reference, &d.receiptDocumentReferenceID},
      {&m.despatch_document_reference, &d.despatchDocumentReferenceID},
      {&m.originator_document_reference, &d.originatorDocumentReferenceID},
      {&m.accounting_cost, &d.accountingCost},
  };
  // Only non-empty references overwrite their column; each pair names the model column and its
  // document field.
  for(const auto& [column, value] : refs)
    if(!value->empty()) *column = *value;
  // Only the first billing reference is kept.
  if(!d.billingReferences.empty()) {
    const BillingReference& b = d.billingReferences.front();
    if(!b.invoiceDocumentReferenceID.empty()) m.invoice_document_reference_id = b.invoiceDocumentReferenceID;
    if(!b.invoiceDocumentReferenceIssueDate.empty())
      m.invoice_document_reference_date = b.invoiceDocumentReferenceIssueDate;
  }
}

/// The lines and the first four distinct VAT rates, in the order they appear.
class LineBuilder {
public:
  // Keeps a reference to the model, which must outlive the builder; nothing is written to the
  // model before finish().
  LineBuilder(const TaxTotal *taxTotal, ORVModelFactura& m) : m_taxTotal(taxTotal), m_model(m) {}

  // Name and description are joined with " - ". Credit note lines negate quantity and value, so
  // "2" and "50.00" become "-2" and "-50.00", while the price stays as written.
  void addLine(const LineFields& l, bool credit) {
    ORVModelProdus p;
    std::string den = l.itemName;
    if(!l.itemDescription.empty()) den += " - " + l.itemDescription;
    p.den = trimWhitespace(collapseWhitespace(den));
    p.um = unitName(l.quantityUnitCode);
    std::string qty = l.quantity;
    std::string value = l.lineExtensionAmount.empty() ? "0.00" : l.lineExtensionAmount;
    if(credit) {
      qty = negated(qty);
      value = negated(value);
    }
    p.qty = qty;
    p.pret_fara_tva = l.priceAmount.empty() ? "0.00" : l.priceAmount;
    p.val_fara_tva = value;
    add(p, vatField(m_taxTotal, l.classifiedTaxCategoryID, l.classifiedTaxCategoryPercent));
  }

  void addAllowanceCharge(const AllowanceCharge& a, int sign) {
    ORVModelProdus p;
    p.den = trimWhitespace(collapseWhitespace(chargeDescription(a.allowanceChargeReasonCode, a.allowanceChargeReason)));
    p.um = "BUC";
    // A charge takes the document sign and an allowance the opposite, so in a type 381 note a
    // charge becomes -1 and an allowance 1.
    const int qty = a.chargeIndicator == "true" ? sign : -sign;
    p.qty = qty > 0 ? "1" : "-1";
    const std::string amount = a.amount.empty() ? "0.00" : a.amount;
    p.pret_fara_tva = amount;
    // The value carries the sign of the quantity, so an allowance lowers the invoice.
    p.val_fara_tva = (ORVDecimal(ORVString(amount)) * ORVDecimal(qty)).toString(2);
    add(p, vatField(m_taxTotal, a.taxCategoryID, a.taxCategoryPercent));
  }

  // Must run after the last line. It replaces the product text as a whole, and rate columns beyond
  // the distinct rates found keep their cleared values; a fifth rate or later is not stored.
  void finish() {
    double *columns[] = {&m_model.cota_tva_1, &m_model.cota_tva_2, &m_model.cota_tva_3, &m_model.cota_tva_4};
    for(size_t i = 0; i < 4 && i < m_rates.size(); ++i)
      *columns[i] = m_rates[i];
    m_model.produse = m_produse;
  }

private:
  // A regime code counts as rate 0 among the distinct rates, which are compared as exact doubles,
  // so "19%" and "19.00%" count once.
  void add(ORVModelProdus& p, const std::string& vat) {
    p.cota_tva = vat;
    p.val_tva = lineVat(p.val_fara_tva.toStdString(), vat);
    const double rate = rateOf(vat);
    if(std::find(m_rates.begin(), m_rates.end(), rate) == m_rates.end()) m_rates.push_back(rate);
    if(!m_produse.empty()) m_produse += "\n";
    m_produse += p.toText().toStdString();
  }

  const TaxTotal *m_taxTotal;
  ORVModelFactura& m_model;
  std::vector<double> m_rates;
  std::string m_produse;
};

} // namespace

// Only the root's default xmlns attribute is checked; a prefixed root such as "ubl:Invoice" fails
// the name comparison.
bool isUblDocument(const ORVFileBytes& bytes) {
  pugi::xml_document doc;
  // No DOCTYPE is read and no entity outside the five predefined ones is expanded.
  if(!doc.load_buffer(bytes.data(), bytes.size())) return false;
  const pugi::xml_node root = doc.document_element();
  const char *zNamespace = root.attribute("xmlns").value();
  if(std::strcmp(root.name(), "Invoice") == 0)
    return std::strcmp(zNamespace, "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2") == 0;
  if(std::strcmp(root.name(), "CreditNote") == 0)
    return std::strcmp(zNamespace, "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2") == 0;
  return false;
}

void toFactura(const Invoice& d, ORVModelFactura& m) {
  // The sign is read before clear(), so a non-numeric type code throws with the model untouched.
  const int sign = documentSign(d);
  m.clear();
  m.keepSerie = false;
  m.keepNr = false;
  m.moneda = "RON";
  m.moneda_multi = 1;
  m.curs_valutar = 1.0;
  m.cv_multi = 1;
  m.cv_xrate = 0;

  std::string series, number;
  // Example: id "FCT-0012" gives series "FCT" and nr 12; when the number does not convert, the
  // whole id is named in the message.
  splitInvoiceNumber(d.id, series, number);
  if(!series.empty()) {
    m.serie = series;
    m.keepSerie = true;
  }
  if(!number.empty()) {
    m.nr = wholeNumber(number, "Numărul facturii", d.id);
    m.keepNr = m.nr > 0;
  }
  if(!d.issueDate.empty()) m.data = d.issueDate;
  if(!d.dueDate.empty()) {
    m.scadenta = d.dueDate;
    m.termen = dayDifference(d.issueDate, d.dueDate);
  }
  if(!d.documentCurrencyCode.empty()) m.moneda = d.documentCurrencyCode;

  fillBuyer(d.customer, m);
  m.obs = notesText(d.notes);
  setReferences(d, m);

  const LegalMonetaryTotal& t = d.legalMonetaryTotal;
  // Only the totals present overwrite; in a type 381 note, "100.00" becomes -100.
  if(!t.taxExclusiveAmount.empty()) m.val = decimalNumber(t.taxExclusiveAmount, "Totalul fără TVA") * sign;
  const TaxTotal *taxTotal = documentTaxTotal(d);
  if(taxTotal && !taxTotal->taxAmount.empty()) m.tva = decimalNumber(taxTotal->taxAmount, "Totalul TVA") * sign;
  if(!t.taxInclusiveAmount.empty()) m.tot = decimalNumber(t.taxInclusiveAmount, "Totalul cu TVA") * sign;

  // Lines come in this order: invoice lines, credit note lines, then document-level allowances and
  // charges. The rate columns follow the same order.
  LineBuilder lines(taxTotal, m);
  for(const InvoiceLine& l : d.invoiceLines)
    lines.addLine(l, false);
  for(const CreditNoteLine& l : d.creditNoteLines)
    lines.addLine(l, true);
  for(const AllowanceCharge& a : d.allowanceCharges)
    lines.addAllowanceCharge(a, sign);
  lines.finish();
}

} // namespace ubl
