/*
 * Builds the printable invoice model from a parsed UBL document, keeping amounts and dates mostly
 * as the document writes them. toPrnFactura fills the header, the seller and buyer blocks, the
 * notes, the totals and due date, and then the lines. Each step appends to the model's detail
 * lists, notes and lines rather than clearing them, so it expects a fresh model. Unlike the
 * import, nothing is negated by document type; only allowances turn negative.
 */
#include "einvoice/ORVUblPrintForm.h"

#include "core/ORVDecimal.h"
#include "einvoice/ORVUblCodeLists.h"
#include "einvoice/ORVUblText.h"
#include "printing/ORVPrnFactura.h"

#include <algorithm>
#include <cctype>

namespace ubl {

namespace {

ORVString S(const std::string& text) {
  return ORVString(text);
}

std::string collapsed(const std::string& text) {
  return trimWhitespace(collapseWhitespace(text));
}

// Surrounding whitespace is dropped before parsing, and an invalid text gives a default
// ORVDecimal.
ORVDecimal number(const std::string& text) {
  ORVDecimal d(S(trimWhitespace(text)));
  return d.valid ? d : ORVDecimal();
}

// The line's VAT: value × (percent ÷ 100), 2 decimals; a text that is not a number is 0.
ORVString lineVat(const ORVString& value, const ORVString& percent) {
  // The percent here is a bare number: value "100" with percent "19" gives "19.00".
  const ORVDecimal vat = number(value.toStdString()) * (number(percent.toStdString()) / ORVDecimal(100.0));
  return vat.toString(2);
}

// A factor with up to 8 decimals, trailing zeros removed.
std::string factorText(const std::string& factor) {
  return number(factor).toString(8, true).toStdString();
}

// Same test as the import's: "J1/2/3" matches. Each caller decides whether the text is collapsed
// first.
bool registerLike(const std::string& text) {
  return !text.empty() && (text[0] == 'C' || text[0] == 'F' || text[0] == 'J') &&
         std::count(text.begin(), text.end(), '/') == 2;
}

// A Bucharest locality of the form "SECTOR N" (any case, blank optional, N 1 to 6): its N.
char sectorOf(const std::string& city) {
  // Examples: "sector 3" and "SECTOR3" give '3'; "Sector 7", "SECTOR  3" and any text under seven
  // characters give 0, which callers test as false.
  std::string t = trimWhitespace(city);
  if(t.size() < 7) return 0;
  for(size_t i = 0; i < 6; ++i)
    t[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[i])));
  if(t.compare(0, 6, "SECTOR") != 0) return 0;
  std::string rest = t.substr(6);
  if(rest.size() == 2 && rest[0] == ' ') rest = rest.substr(1);
  return rest.size() == 1 && rest[0] >= '1' && rest[0] <= '6' ? rest[0] : 0;
}

void join(std::string& text, const std::string& part) {
  if(!text.empty()) text += ", ";
  text += part;
}

// Only a ten-character text goes through displayDate; anything else prints as written.
ORVString slashDate(const std::string& date) {
  return S(date.size() == 10 ? displayDate(date, "/") : date);
}

// Candidates in order are the first tax scheme's company ID, the legal company ID, then each party
// identification. The first that passes isFiscalCode is returned collapsed, else an empty text.
std::string sellerCode(const SupplierParty& p) {
  if(!p.partyTaxSchemes.empty() && isFiscalCode(collapsed(p.partyTaxSchemes.front().companyID)))
    return collapsed(p.partyTaxSchemes.front().companyID);
  if(isFiscalCode(collapsed(p.companyID))) return collapsed(p.companyID);
  for(const std::string& id : p.partyIdentificationIDs)
    if(isFiscalCode(collapsed(id))) return collapsed(id);
  return "";
}

// Works like sellerCode, over the buyer's three single IDs.
std::string buyerCode(const CustomerParty& p) {
  for(const std::string& id : {p.taxSchemeCompanyID, p.companyID, p.partyIdentificationID})
    if(isFiscalCode(collapsed(id))) return collapsed(id);
  return "";
}

void addContact(std::vector<ORVPrnFactura::Detail>& details, const std::string& name, const std::string& phone,
                const std::string& mail) {
  // Empty values add no detail; the order is name, phone, then mail.
  if(!name.empty()) details.push_back({"Pers. contact: ", S(name)});
  if(!phone.empty()) details.push_back({"Telefon: ", S(phone)});
  if(!mail.empty()) details.push_back({"Email: ", S(mail)});
}

void addAddress(std::vector<ORVPrnFactura::Detail>& details, const Address& a) {
  const std::string text = addressText(a.streetName, a.cityName, a.countrySubentity, a.countryCode);
  if(!text.empty()) details.push_back({"Sediu: ", S(text)});
}

void addLine(ORVPrnFactura& model, const std::string& line) {
  if(model.notes.length() > 0) model.notes.append('\n');
  model.notes.append(line);
}

void fillHeader(const Invoice& in, ORVPrnFactura& model) {
  // The invoice type code wins over the credit note one. Without either, the title says the type
  // is unknown and no subtitle is set.
  const std::string *typeCode = nullptr;
  if(!in.invoiceTypeCode.empty()) {
    model.title = "RO eFactura";
    typeCode = &in.invoiceTypeCode;
  }
  else if(!in.creditNoteTypeCode.empty()) {
    model.title = "{Notă de creditare}";
    typeCode = &in.creditNoteTypeCode;
  }
  else
    model.title = "DOCUMENT TIP NECUNOSCUT";
  // The caption is the program's markup, the code is the document's data.
  if(typeCode) model.subtitle = {S(documentTypeCaption(*typeCode)), S(*typeCode)};
  model.number = S(in.id);
  model.date = S(in.issueDate);
}

void fillParties(const Invoice& in, ORVPrnFactura& model) {
  const SupplierParty& s = in.supplier;
  model.sellerName = S(s.registrationName);
  model.sellerFiscalCode = S(sellerCode(s));
  // The legal company ID is tested as written, while party identifications are tested and taken
  // collapsed, with the first match winning.
  std::string reg = registerLike(s.companyID) ? s.companyID : "";
  for(size_t i = 0; reg.empty() && i < s.partyIdentificationIDs.size(); ++i)
    if(registerLike(collapsed(s.partyIdentificationIDs[i]))) reg = collapsed(s.partyIdentificationIDs[i]);
  model.sellerRegCom = S(reg);
  addAddress(model.sellerDetails, s.postalAddress);
  // Each payment means adds its account name (with the detail's third field false), then its
  // account ID, then its method unless the code is "1", each only when present.
  for(const PaymentMeans& p : in.paymentMeans) {
    if(!p.payeeFinancialAccountName.empty())
      model.sellerDetails.push_back({"", S(p.payeeFinancialAccountName + ": "), false});
    if(!p.payeeFinancialAccountID.empty()) model.sellerDetails.push_back({"", S(p.payeeFinancialAccountID)});
    if(!p.paymentMeansCode.empty() && p.paymentMeansCode != "1")
      model.sellerDetails.push_back({"Metoda de plată: ", S(paymentMeansName("ro", p.paymentMeansCode))});
  }
  addContact(model.sellerDetails, s.contactName, s.contactTelephone, s.contactElectronicMail);

  const CustomerParty& c = in.customer;
  model.buyerHeading.value = S(c.registrationName);
  model.buyerFiscalCode = S(buyerCode(c));
  // The company ID is tried before the party ID; when neither looks like a register number, the
  // field is cleared.
  if(registerLike(c.companyID))
    model.buyerRegCom = S(c.companyID);
  else if(registerLike(collapsed(c.partyIdentificationID)))
    model.buyerRegCom = S(collapsed(c.partyIdentificationID));
  else
    model.buyerRegCom.clear();
  addAddress(model.buyerDetails, c.postalAddress);
  addContact(model.buyerDetails, c.contactName, c.contactTelephone, c.contactElectronicMail);
}

void fillNotes(const Invoice& in, ORVPrnFactura& model) {
  // Each reference prints as "caption: value" only when present, in this table's order.
  const std::pair<const char *, const std::string *> references[] = {
      {"Referință cumpărător (BT-10)", &in.buyerReference},
      {"Referință proiect (BT-11)", &in.projectReferenceID},
      {"Referință contract (BT-12)", &in.contractDocumentReferenceID},
      {"Referință comandă (BT-13)", &in.orderReferenceID},
      {"Referință dispoziție de vânzare (BT-14)", &in.salesOrderID},
      {"Referință aviz de recepție (BT-15)", &in.receiptDocumentReferenceID},
      {"Referință aviz de expediție (BT-16)", &in.despatchDocumentReferenceID},
      {"Referință cerere ofertă (BT-17)", &in.originatorDocumentReferenceID},
      {"Referință contabilă a cumpărătorului (BT-19)", &in.accountingCost}};
  for(const auto& [zCaption, value] : references)
    addReferenceLine(model, zCaption, *value);
  // Every billing reference with an ID prints, for example "F12 din <date> (BT-26)"; one without
  // an ID is skipped.
  for(const BillingReference& b : in.billingReferences) {
    if(b.invoiceDocumentReferenceID.empty()) continue;
    std::string value = b.invoiceDocumentReferenceID;
    if(!b.invoiceDocumentReferenceIssueDate.empty())
      value += " din " + slashDate(b.invoiceDocumentReferenceIssueDate).toStdString() + " (BT-26)";
    addReferenceLine(model, "Referință factură anterioară (BT-25)", value);
  }
  if(!in.payeePartyName.empty()) {
    std::string line = "Plata se va efectua către: " + in.payeePartyName;
    if(!in.payeePartyID.empty()) line += ", " + in.payeePartyID;
    if(!in.payeePartyCompanyID.empty()) line += ", " + in.payeePartyCompanyID;
    addLine(model, line);
  }
  if(!in.paymentTermsNote.empty()) addLine(model, "Termeni plată: " + in.paymentTermsNote);
  if(!in.dueDate.empty()) addLine(model, "Scadență: " + displayDate(in.dueDate, "-"));
  // The delivery block opens and closes with a line feed, so it stands apart from the lines around
  // it.
  if(!in.deliveryPartyName.empty()) {
    std::string block = "\nLivrarea se va efectua către:\n" + in.deliveryPartyName;
    const Address& a = in.deliveryAddress;
    std::string address = addressText(a.streetName, a.cityName, a.countrySubentity, a.countryCode);
    // The postal zone follows the address, or stands alone when the address is empty.
    if(!a.postalZone.empty()) address += (address.empty() ? "" : ", ") + std::string("cod poștal ") + a.postalZone;
    if(!address.empty()) block += "\n" + address;
    if(!in.actualDeliveryDate.empty()) block += "\nData livrării: " + displayDate(in.actualDeliveryDate, "-");
    addLine(model, block + "\n");
  }
  if(!in.deliveryLocationID.empty()) addLine(model, "Identificator locație livrare: " + in.deliveryLocationID);

  // The writer cuts long notes into pieces and joins them with "#"; a piece that starts in
  // lower case continues the one before it.
  std::string joined;
  bool first = true;
  for(const std::string& note : in.notes) {
    if(note.empty()) continue;
    // Same joining as the import: a piece starting in lower case continues the previous note, and
    // each "#" piece becomes its own note line.
    if(!first && !startsLowercase(note)) joined += "#";
    joined += note;
    first = false;
  }
  if(!first)
    for(const std::string& piece : splitText(joined, "#"))
      addLine(model, collapsed(piece));
  ORVString notes = model.notes;
  model.notes = notes.trim();
}

// Quantity is 1 and the price equals the value. A non-zero allowance gets a leading minus, so
// "5.00" prints "-5.00" while "0" stays; an empty amount prints "0.00".
ORVModelProdus amountLine(std::string den, const std::string& amount, bool allowance, const std::string& percent) {
  ORVModelProdus line;
  line.den = S(den);
  line.um = "BUC";
  line.qty = "1";
  std::string value = trimWhitespace(amount);
  if(value.empty()) value = "0.00";
  if(allowance && !(number(value) == ORVDecimal(0.0))) value = "-" + value;
  line.pret_fara_tva = line.val_fara_tva = S(value);
  line.cota_tva = S(percent);
  line.val_tva = lineVat(line.val_fara_tva, line.cota_tva);
  return line;
}

// Amounts print as written, with "0.00" for empty ones; credit note lines keep their signs.
ORVModelProdus documentLine(const LineFields& f, std::string den) {
  ORVModelProdus line;
  line.den = S(den);
  line.um = S(printUnitName(f.quantityUnitCode));
  line.qty = S(f.quantity);
  line.pret_fara_tva = S(f.priceAmount.empty() ? "0.00" : f.priceAmount);
  line.val_fara_tva = S(f.lineExtensionAmount.empty() ? "0.00" : f.lineExtensionAmount);
  line.cota_tva = S(f.classifiedTaxCategoryPercent);
  line.val_tva = lineVat(line.val_fara_tva, line.cota_tva);
  return line;
}

void fillLines(const Invoice& in, ORVPrnFactura& model) {
  for(const InvoiceLine& l : in.invoiceLines) {
    std::string den = l.itemName;
    // Extra parts follow a "^": the item ID, a description that differs from the name, a note that
    // differs from both, and properties that have both a name and a value.
    if(!l.sellersItemID.empty()) den += "^Cod articol: " + l.sellersItemID;
    if(!l.itemDescription.empty() && l.itemDescription != l.itemName) den += "^Descriere: " + l.itemDescription;
    if(!l.note.empty() && l.note != l.itemName && l.note != l.itemDescription) den += "^Observații: " + l.note;
    for(const ItemProperty& p : l.additionalItemProperties)
      if(!p.name.empty() && !p.value.empty()) den += "^" + p.name + ": " + p.value;
    // Square brackets are removed from the whole name before its whitespace is collapsed.
    std::erase_if(den, [](char c) { return c == '[' || c == ']'; });
    model.lines.push_back(documentLine(l, collapsed(den)));
    for(const LineAllowanceCharge& a : l.allowanceCharges) {
      // A line's allowances and charges follow it at its VAT percent. For example, an allowance
      // without a reason on item "Cafea" is named "Discount Cafea", then the factor in
      // parentheses.
      const bool allowance = a.chargeIndicator == "false";
      std::string name = a.allowanceChargeReason;
      if(name.empty()) name = allowance ? "Discount" : a.allowanceChargeReasonCode == "TV" ? "Taxă transport" : "Taxă";
      name = collapsed(name + " " + l.itemName);
      if(!a.multiplierFactorNumeric.empty()) name += " (" + factorText(a.multiplierFactorNumeric) + "%)";
      model.lines.push_back(amountLine(name, a.amount, allowance, l.classifiedTaxCategoryPercent));
    }
  }
  // Credit note lines show only the name and description, joined with " - ".
  for(const CreditNoteLine& l : in.creditNoteLines) {
    std::string den = l.itemName;
    if(!l.itemDescription.empty()) den += " - " + l.itemDescription;
    model.lines.push_back(documentLine(l, collapsed(den)));
  }
  // Document-level entries come last; here the factor follows the name without parentheses.
  for(const AllowanceCharge& a : in.allowanceCharges) {
    std::string name = collapsed(chargeDescription(a.allowanceChargeReasonCode, a.allowanceChargeReason));
    if(!a.multiplierFactorNumeric.empty()) name += " " + factorText(a.multiplierFactorNumeric) + "%";
    model.lines.push_back(amountLine(name, a.amount, a.chargeIndicator == "false", a.taxCategoryPercent));
  }
}

// Our own foreign-currency documents put the RON total first: the total that carries the
// breakdown is the one in the document's currency.
std::string vatTotal(const Invoice& in) {
  // Example: a total without a breakdown followed by one with it prints the second's amount; with
  // no total at all, "0.00" prints.
  for(const TaxTotal& t : in.taxTotals)
    if(!t.taxSubtotals.empty()) return t.taxAmount;
  return in.taxTotals.empty() ? "0.00" : in.taxTotals.front().taxAmount;
}

} // namespace

std::string documentTypeCaption(const std::string& typeCode) {
  std::string caption;
  const std::string code = trimWhitespace(typeCode);
  // Only digit texts under ten characters reach std::stoi, so it cannot overflow. "384" gives
  // "{factură corectată}\n{document tip} ", and any other code gives just "{document tip} ".
  const bool whole = !code.empty() && code.size() < 10 && std::all_of(code.begin(), code.end(), ::isdigit);
  const int n = whole ? std::stoi(code) : -1;
  if(n == 384) caption = "{factură corectată}\n";
  if(n == 389) caption = "{autofactură}\n";
  if(n == 751) caption = "{informații în scopuri contabile}\n";
  return caption + "{document tip} ";
}

std::string addressText(const std::string& street, const std::string& city, const std::string& county,
                        const std::string& country) {
  std::string text = street;
  // For county "RO-B" and city "sector 2", the text after the street gets "București, Sector 2",
  // then the country name when given. A city that is not a sector prints as "Loc." plus the city.
  if(county == "RO-B") {
    join(text, "București");
    if(const char sector = sectorOf(city))
      join(text, std::string("Sector ") + sector);
    else if(!city.empty())
      join(text, "Loc. " + city);
  }
  else {
    if(!city.empty()) join(text, "Loc. " + city);
    if(!county.empty()) {
      // A county starting with "Sector", or whose ASCII upper case is "BUCURESTI", gets no "Jud."
      // prefix.
      const bool noPrefix = county.compare(0, 6, "Sector") == 0 || S(county).toAscii().toUpper() == "BUCURESTI";
      join(text, (noPrefix ? "" : "Jud. ") + countyName(county));
    }
  }
  if(!country.empty()) join(text, countryName(country));
  return text;
}

std::string printUnitName(const std::string& unitCode) {
  // A piece (XPP) counts as a unit on paper; the rest are the import's unit words.
  return unitCode == "XPP" ? "BUC" : unitName(unitCode);
}

bool isFiscalCode(const std::string& text) {
  // Only an upper-case "RO" prefix is stripped. The last character is the check digit, and every
  // character before it must be a digit.
  const std::string code = text.compare(0, 2, "RO") == 0 ? text.substr(2) : text;
  if(code.empty()) return false;
  static const int kWeights[] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
  int sum = 0;
  const size_t digits = code.size() - 1;
  for(size_t i = 0; i < digits; ++i) {
    if(!std::isdigit(static_cast<unsigned char>(code[i]))) return false;
    // Weights run from the right: the digit before the check gets 2, then 3, 5, 7, 1, 2, 3, 5, 7;
    // digits further left add nothing.
    const size_t fromRight = digits - i; // 1 for the digit before the check character
    if(fromRight <= 9) sum += (code[i] - '0') * kWeights[9 - fromRight];
  }
  // Example: "12345674" gives 1·3+2·2+3·1+4·7+5·5+6·3+7·2 = 95, and 950 mod 11 = 4, which matches
  // the last digit. A remainder of 10 expects 0.
  int control = sum * 10 % 11;
  if(control == 10) control = 0;
  return code.back() == '0' + control;
}

// An empty value prints nothing.
void addReferenceLine(ORVPrnFactura& model, const std::string& caption, const std::string& value) {
  if(!value.empty()) addLine(model, caption + ": " + value);
}

// Totals print as written, with the VAT from the total that holds the breakdown. The due date and
// the term in days are set only when a due date is given.
void toPrnFactura(const Invoice& in, ORVPrnFactura& model) {
  fillHeader(in, model);
  fillParties(in, model);
  fillNotes(in, model);
  model.totals.value = S(in.legalMonetaryTotal.taxExclusiveAmount);
  model.totals.vat = S(vatTotal(in));
  model.totals.total = S(in.legalMonetaryTotal.taxInclusiveAmount);
  model.totals.currency = S(in.documentCurrencyCode);
  if(!in.dueDate.empty()) {
    model.dueDate = S(in.dueDate);
    model.paymentTermDays = dayDifference(in.issueDate, in.dueDate);
  }
  fillLines(in, model);
}

} // namespace ubl
