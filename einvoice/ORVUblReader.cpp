// The UBL reader: pugixml parses (no DTD, no entity but the predefined ones and character
// references), then one walk over the elements stores each one by its path of local names
// below the root, through a table built once from the record's fields. An element's own path
// is always stored before its children's, so a group's entry exists before its fields arrive.
// Elements nested deeper than kMaxUblDepth are refused rather than followed.
#include "einvoice/ORVUblReader.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <pugixml.hpp>
#include <unordered_map>

namespace ubl {

namespace {

/// What storing one path does: fill a field, open a group entry, append a note.
using Action = std::function<void(Invoice&, const std::string& text, const Attributes& attributes)>;
/// Where a field lives in the record; nullptr when its group has no entry.
using Slot = std::function<std::string *(Invoice&)>;

// Returns the address of the list's last entry, or nullptr when the list is empty, so a field
// whose group was never opened is dropped instead of written out of range. The pointer is not
// kept: every slot looks it up again per element, so later emplace_back calls that move the list
// cannot leave it dangling.
template<typename T> T *lastOf(std::vector<T>& list) {
  return list.empty() ? nullptr : &list.back();
}

// Maps a path of local names joined by '/' below the root, such as
// "AccountingSupplierParty/Party/PartyName/Name", to the action that stores that element. Entries
// are registered only in the constructor. Registering the same path twice keeps the later action,
// because the helpers assign through operator[].
class PathTable {
public:
  PathTable();
  // An exact lookup with no prefix matching, so "Note" and "InvoiceLine/Note" are separate keys. A
  // path with no entry returns nullptr, and the element is ignored.
  const Action *find(const std::string& path) const {
    auto it = m_actions.find(path);
    return it == m_actions.end() ? nullptr : &it->second;
  }

private:
  // The slot is called again for each element, so a list field always lands in whichever entry is
  // last at that moment. When the slot yields nullptr, the text is dropped.
  void field(const std::string& path, Slot slot);
  // An opener runs on the group element itself and ignores its text and attributes. The walker
  // stores a parent before walking its children, so the entry opened here is the one those
  // children fill.
  void opener(const std::string& path, std::function<void(Invoice&)> open);
  // Stores the element text through `value` and its unitCode attribute through `unitCode`, each
  // only when its slot is not null.
  void quantity(const std::string& path, Slot value, Slot unitCode);
  // The prefix is joined to each name with no separator, so callers pass a trailing slash:
  // "PaymentMeans/" + "PaymentID" gives "PaymentMeans/PaymentID". The root uses the empty prefix.
  template<typename Owner>
  void fields(const std::string& prefix, std::function<Owner *(Invoice&)> owner,
              std::initializer_list<std::pair<const char *, std::string Owner::*>> members);
  void address(const std::string& prefix, std::function<Address *(Invoice&)> owner);
  // Registers one kind of line. zQuantity names the quantity element, which differs between
  // invoice lines and credit-note lines. `line` finds the current line and `open` appends a new
  // one.
  void lines(const std::string& prefix, const char *zQuantity, std::function<LineFields *(Invoice&)> line,
             std::function<void(Invoice&)> open);

  std::unordered_map<std::string, Action> m_actions;
};

// A repeated element with the same path overwrites the field, so the last text wins: two cbc:Note
// elements under one line keep only the second.
void PathTable::field(const std::string& path, Slot slot) {
  m_actions[path] = [slot](Invoice& doc, const std::string& text, const Attributes&) {
    if(std::string *target = slot(doc)) *target = text;
  };
}

void PathTable::opener(const std::string& path, std::function<void(Invoice&)> open) {
  m_actions[path] = [open](Invoice& doc, const std::string&, const Attributes&) { open(doc); };
}

// Both slots are resolved separately, so when no line is open the text and the unit are both
// dropped.
void PathTable::quantity(const std::string& path, Slot value, Slot unitCode) {
  m_actions[path] = [value, unitCode](Invoice& doc, const std::string& text, const Attributes& attributes) {
    if(std::string *target = value(doc)) *target = text;
    auto unit = attributes.find("unitCode");
    if(unit == attributes.end()) return; // an absent unit keeps what the field held
    if(std::string *target = unitCode(doc)) *target = unit->second;
  };
}

// The owner is looked up on each call, not once here, so a group that has no entry yet (nullptr
// owner) makes the field a no-op.
template<typename Owner>
void PathTable::fields(const std::string& prefix, std::function<Owner *(Invoice&)> owner,
                       std::initializer_list<std::pair<const char *, std::string Owner::*>> members) {
  for(const auto& entry : members) {
    std::string Owner::*member = entry.second; // a plain variable: clang 14 cannot capture a binding
    field(prefix + entry.first, [owner, member](Invoice& doc) -> std::string * {
      Owner *o = owner(doc);
      return o ? &(o->*member) : nullptr;
    });
  }
}

// AddressLine/Line is a single string, so when an address has several AddressLine elements only
// the last one's text remains.
void PathTable::address(const std::string& prefix, std::function<Address *(Invoice&)> owner) {
  fields<Address>(prefix, owner,
                  {{"StreetName", &Address::streetName},
                   {"AdditionalStreetName", &Address::additionalStreetName},
                   {"CityName", &Address::cityName},
                   {"PostalZone", &Address::postalZone},
                   {"CountrySubentity", &Address::countrySubentity},
                   {"AddressLine/Line", &Address::addressLine},
                   {"Country/IdentificationCode", &Address::countryCode}});
}

void PathTable::lines(const std::string& prefix, const char *zQuantity, std::function<LineFields *(Invoice&)> line,
                      std::function<void(Invoice&)> open) {
  // Registered on the line element itself, without a slash, so each InvoiceLine or CreditNoteLine
  // element appends a fresh entry before any of its children are stored.
  opener(prefix, open);
  const std::string p = prefix + "/";
  fields<LineFields>(p, line,
                     {{"ID", &LineFields::id},
                      {"Note", &LineFields::note},
                      {"LineExtensionAmount", &LineFields::lineExtensionAmount},
                      {"AccountingCost", &LineFields::accountingCost},
                      {"InvoicePeriod/StartDate", &LineFields::invoicePeriodStartDate},
                      {"InvoicePeriod/EndDate", &LineFields::invoicePeriodEndDate},
                      {"OrderLineReference/LineID", &LineFields::orderLineReferenceLineID},
                      {"DocumentReference/ID", &LineFields::documentReferenceID},
                      {"DocumentReference/DocumentTypeCode", &LineFields::documentReferenceTypeCode},
                      {"Item/Description", &LineFields::itemDescription},
                      {"Item/Name", &LineFields::itemName},
                      {"Item/BuyersItemIdentification/ID", &LineFields::buyersItemID},
                      {"Item/SellersItemIdentification/ID", &LineFields::sellersItemID},
                      {"Item/StandardItemIdentification/ID", &LineFields::standardItemID},
                      {"Item/OriginCountry/IdentificationCode", &LineFields::originCountryCode},
                      {"Item/ClassifiedTaxCategory/ID", &LineFields::classifiedTaxCategoryID},
                      {"Item/ClassifiedTaxCategory/Percent", &LineFields::classifiedTaxCategoryPercent},
                      {"Item/ClassifiedTaxCategory/TaxScheme/ID", &LineFields::classifiedTaxSchemeID},
                      {"Price/PriceAmount", &LineFields::priceAmount},
                      {"Price/AllowanceCharge/ChargeIndicator", &LineFields::priceChargeIndicator},
                      {"Price/AllowanceCharge/Amount", &LineFields::priceAllowanceAmount},
                      {"Price/AllowanceCharge/BaseAmount", &LineFields::priceBaseAmount}});
  // Builds the Slot that quantity() expects from a member pointer, with the same rule as fields():
  // no current line gives nullptr.
  auto member = [line](std::string LineFields::*m) {
    return [line, m](Invoice& doc) -> std::string * {
      LineFields *l = line(doc);
      return l ? &(l->*m) : nullptr;
    };
  };
  // For example, "InvoiceLine/InvoicedQuantity" with unitCode="C62" stores the quantity text and
  // sets quantityUnitCode to "C62".
  quantity(p + zQuantity, member(&LineFields::quantity), member(&LineFields::quantityUnitCode));
  quantity(p + "Price/BaseQuantity", member(&LineFields::baseQuantity), member(&LineFields::baseQuantityUnitCode));

  // A line-level AllowanceCharge is a list with one entry per element. The Price/AllowanceCharge
  // fields above are flat strings, so there a repeated element overwrites.
  opener(p + "AllowanceCharge", [line](Invoice& doc) {
    if(LineFields *l = line(doc)) l->allowanceCharges.emplace_back();
  });
  // The children fill the last allowance or charge of the current line. When no line is open, or
  // the line has no allowance list entry yet, they are dropped.
  fields<LineAllowanceCharge>(p + "AllowanceCharge/",
                              [line](Invoice& doc) -> LineAllowanceCharge * {
                                LineFields *l = line(doc);
                                return l ? lastOf(l->allowanceCharges) : nullptr;
                              },
                              {{"ChargeIndicator", &LineAllowanceCharge::chargeIndicator},
                               {"AllowanceChargeReasonCode", &LineAllowanceCharge::allowanceChargeReasonCode},
                               {"AllowanceChargeReason", &LineAllowanceCharge::allowanceChargeReason},
                               {"MultiplierFactorNumeric", &LineAllowanceCharge::multiplierFactorNumeric},
                               {"Amount", &LineAllowanceCharge::amount},
                               {"BaseAmount", &LineAllowanceCharge::baseAmount}});

  // Each classification element appends an empty code that its ItemClassificationCode then fills.
  // A classification with no code leaves an empty string in the list.
  opener(p + "Item/CommodityClassification", [line](Invoice& doc) {
    if(LineFields *l = line(doc)) l->commodityClassificationCodes.emplace_back();
  });
  field(p + "Item/CommodityClassification/ItemClassificationCode", [line](Invoice& doc) -> std::string * {
    LineFields *l = line(doc);
    return l ? lastOf(l->commodityClassificationCodes) : nullptr;
  });

  // Each property element appends a name/value pair, and the two children below fill the newest
  // one.
  opener(p + "Item/AdditionalItemProperty", [line](Invoice& doc) {
    if(LineFields *l = line(doc)) l->additionalItemProperties.emplace_back();
  });
  fields<ItemProperty>(p + "Item/AdditionalItemProperty/",
                       [line](Invoice& doc) -> ItemProperty * {
                         LineFields *l = line(doc);
                         return l ? lastOf(l->additionalItemProperties) : nullptr;
                       },
                       {{"Name", &ItemProperty::name}, {"Value", &ItemProperty::value}});
}

PathTable::PathTable() {
  // The record itself is the owner, so these root fields never see a null owner and their paths
  // are the bare names, like "ID".
  fields<Invoice>("", [](Invoice& doc) { return &doc; },
                  {{"CustomizationID", &Invoice::customizationID},
                   {"ProfileID", &Invoice::profileID},
                   {"ID", &Invoice::id},
                   {"IssueDate", &Invoice::issueDate},
                   {"DueDate", &Invoice::dueDate},
                   {"InvoiceTypeCode", &Invoice::invoiceTypeCode},
                   {"CreditNoteTypeCode", &Invoice::creditNoteTypeCode},
                   {"TaxPointDate", &Invoice::taxPointDate},
                   {"DocumentCurrencyCode", &Invoice::documentCurrencyCode},
                   {"TaxCurrencyCode", &Invoice::taxCurrencyCode},
                   {"AccountingCost", &Invoice::accountingCost},
                   {"BuyerReference", &Invoice::buyerReference},
                   {"InvoicePeriod/StartDate", &Invoice::invoicePeriodStartDate},
                   {"InvoicePeriod/EndDate", &Invoice::invoicePeriodEndDate},
                   {"InvoicePeriod/DescriptionCode", &Invoice::invoicePeriodDescriptionCode},
                   {"OrderReference/ID", &Invoice::orderReferenceID},
                   {"OrderReference/SalesOrderID", &Invoice::salesOrderID},
                   {"DespatchDocumentReference/ID", &Invoice::despatchDocumentReferenceID},
                   {"ReceiptDocumentReference/ID", &Invoice::receiptDocumentReferenceID},
                   {"OriginatorDocumentReference/ID", &Invoice::originatorDocumentReferenceID},
                   {"ContractDocumentReference/ID", &Invoice::contractDocumentReferenceID},
                   {"ProjectReference/ID", &Invoice::projectReferenceID},
                   {"PayeeParty/PartyIdentification/ID", &Invoice::payeePartyID},
                   {"PayeeParty/PartyName/Name", &Invoice::payeePartyName},
                   {"PayeeParty/PartyLegalEntity/CompanyID", &Invoice::payeePartyCompanyID},
                   {"TaxRepresentativeParty/PartyName/Name", &Invoice::taxRepresentativeName},
                   {"TaxRepresentativeParty/PartyTaxScheme/CompanyID", &Invoice::taxRepresentativeCompanyID},
                   {"TaxRepresentativeParty/PartyTaxScheme/TaxScheme/ID", &Invoice::taxRepresentativeTaxSchemeID},
                   {"Delivery/ActualDeliveryDate", &Invoice::actualDeliveryDate},
                   {"Delivery/DeliveryLocation/ID", &Invoice::deliveryLocationID},
                   {"Delivery/DeliveryParty/PartyName/Name", &Invoice::deliveryPartyName},
                   {"PaymentTerms/Note", &Invoice::paymentTermsNote}});
  // Unlike the fields, root notes accumulate: three Note elements give three entries in document
  // order.
  m_actions["Note"] = [](Invoice& doc, const std::string& text, const Attributes&) { doc.notes.push_back(text); };

  // Each BillingReference element appends an entry. The ID and IssueDate found under its
  // InvoiceDocumentReference fill that newest entry.
  opener("BillingReference", [](Invoice& doc) { doc.billingReferences.emplace_back(); });
  fields<BillingReference>("BillingReference/InvoiceDocumentReference/",
                           [](Invoice& doc) { return lastOf(doc.billingReferences); },
                           {{"ID", &BillingReference::invoiceDocumentReferenceID},
                            {"IssueDate", &BillingReference::invoiceDocumentReferenceIssueDate}});

  opener("AdditionalDocumentReference", [](Invoice& doc) { doc.additionalDocumentReferences.emplace_back(); });
  fields<AdditionalDocumentReference>(
      "AdditionalDocumentReference/", [](Invoice& doc) { return lastOf(doc.additionalDocumentReferences); },
      {{"ID", &AdditionalDocumentReference::id},
       {"DocumentTypeCode", &AdditionalDocumentReference::documentTypeCode},
       {"DocumentDescription", &AdditionalDocumentReference::documentDescription},
       {"Attachment/EmbeddedDocumentBinaryObject", &AdditionalDocumentReference::embeddedDocumentBinaryObject},
       {"Attachment/ExternalReference/URI", &AdditionalDocumentReference::externalReferenceURI}});

  // The supplier is a single record, not a list, so repeated supplier elements overwrite its flat
  // fields. Only PartyIdentification and PartyTaxScheme below are kept as lists.
  const std::string sp = "AccountingSupplierParty/Party/";
  fields<SupplierParty>(sp, [](Invoice& doc) { return &doc.supplier; },
                        {{"EndpointID", &SupplierParty::endpointID},
                         {"PartyName/Name", &SupplierParty::partyName},
                         {"PartyLegalEntity/RegistrationName", &SupplierParty::registrationName},
                         {"PartyLegalEntity/CompanyID", &SupplierParty::companyID},
                         {"PartyLegalEntity/CompanyLegalForm", &SupplierParty::companyLegalForm},
                         {"Contact/Name", &SupplierParty::contactName},
                         {"Contact/Telephone", &SupplierParty::contactTelephone},
                         {"Contact/ElectronicMail", &SupplierParty::contactElectronicMail}});
  address(sp + "PostalAddress/", [](Invoice& doc) { return &doc.supplier.postalAddress; });
  // Each PartyIdentification appends an empty ID that its ID child fills, so all of the supplier's
  // identifications are kept.
  opener(sp + "PartyIdentification", [](Invoice& doc) { doc.supplier.partyIdentificationIDs.emplace_back(); });
  field(sp + "PartyIdentification/ID", [](Invoice& doc) { return lastOf(doc.supplier.partyIdentificationIDs); });
  opener(sp + "PartyTaxScheme", [](Invoice& doc) { doc.supplier.partyTaxSchemes.emplace_back(); });
  fields<PartyTaxScheme>(sp + "PartyTaxScheme/", [](Invoice& doc) { return lastOf(doc.supplier.partyTaxSchemes); },
                         {{"CompanyID", &PartyTaxScheme::companyID}, {"TaxScheme/ID", &PartyTaxScheme::taxSchemeID}});

  const std::string cp = "AccountingCustomerParty/Party/";
  // The customer's PartyIdentification/ID and PartyTaxScheme fields are flat strings. Several such
  // elements keep only the last text, unlike the supplier's lists.
  fields<CustomerParty>(cp, [](Invoice& doc) { return &doc.customer; },
                        {{"EndpointID", &CustomerParty::endpointID},
                         {"PartyIdentification/ID", &CustomerParty::partyIdentificationID},
                         {"PartyName/Name", &CustomerParty::partyName},
                         {"PartyTaxScheme/CompanyID", &CustomerParty::taxSchemeCompanyID},
                         {"PartyTaxScheme/TaxScheme/ID", &CustomerParty::taxSchemeID},
                         {"PartyLegalEntity/RegistrationName", &CustomerParty::registrationName},
                         {"PartyLegalEntity/CompanyID", &CustomerParty::companyID},
                         {"Contact/Name", &CustomerParty::contactName},
                         {"Contact/Telephone", &CustomerParty::contactTelephone},
                         {"Contact/ElectronicMail", &CustomerParty::contactElectronicMail}});
  address(cp + "PostalAddress/", [](Invoice& doc) { return &doc.customer.postalAddress; });
  address("TaxRepresentativeParty/PostalAddress/", [](Invoice& doc) { return &doc.taxRepresentativeAddress; });
  address("Delivery/DeliveryLocation/Address/", [](Invoice& doc) { return &doc.deliveryAddress; });

  // Each PaymentMeans element appends an entry. Card, payee-account and mandate details below it
  // land in that entry.
  opener("PaymentMeans", [](Invoice& doc) { doc.paymentMeans.emplace_back(); });
  fields<PaymentMeans>(
      "PaymentMeans/", [](Invoice& doc) { return lastOf(doc.paymentMeans); },
      {{"PaymentMeansCode", &PaymentMeans::paymentMeansCode},
       {"PaymentID", &PaymentMeans::paymentID},
       {"CardAccount/PrimaryAccountNumberID", &PaymentMeans::cardPrimaryAccountNumberID},
       {"CardAccount/NetworkID", &PaymentMeans::cardNetworkID},
       {"CardAccount/HolderName", &PaymentMeans::cardHolderName},
       {"PayeeFinancialAccount/ID", &PaymentMeans::payeeFinancialAccountID},
       {"PayeeFinancialAccount/Name", &PaymentMeans::payeeFinancialAccountName},
       {"PayeeFinancialAccount/FinancialInstitutionBranch/ID", &PaymentMeans::financialInstitutionBranchID},
       {"PaymentMandate/ID", &PaymentMeans::paymentMandateID},
       {"PaymentMandate/PayerFinancialAccount/ID", &PaymentMeans::payerFinancialAccountID}});

  // The document-level allowances and charges form their own list, separate from each line's list,
  // because their paths start at the root rather than under a line.
  opener("AllowanceCharge", [](Invoice& doc) { doc.allowanceCharges.emplace_back(); });
  fields<AllowanceCharge>("AllowanceCharge/", [](Invoice& doc) { return lastOf(doc.allowanceCharges); },
                          {{"ChargeIndicator", &AllowanceCharge::chargeIndicator},
                           {"AllowanceChargeReasonCode", &AllowanceCharge::allowanceChargeReasonCode},
                           {"AllowanceChargeReason", &AllowanceCharge::allowanceChargeReason},
                           {"MultiplierFactorNumeric", &AllowanceCharge::multiplierFactorNumeric},
                           {"Amount", &AllowanceCharge::amount},
                           {"BaseAmount", &AllowanceCharge::baseAmount},
                           {"TaxCategory/ID", &AllowanceCharge::taxCategoryID},
                           {"TaxCategory/Percent", &AllowanceCharge::taxCategoryPercent},
                           {"TaxCategory/TaxScheme/ID", &AllowanceCharge::taxSchemeID}});

  opener("TaxTotal", [](Invoice& doc) { doc.taxTotals.emplace_back(); });
  fields<TaxTotal>("TaxTotal/", [](Invoice& doc) { return lastOf(doc.taxTotals); },
                   {{"TaxAmount", &TaxTotal::taxAmount}});
  // A subtotal is appended to the newest TaxTotal. Since the TaxTotal element is stored before its
  // children, that total already exists when this runs.
  opener("TaxTotal/TaxSubtotal", [](Invoice& doc) {
    if(TaxTotal *t = lastOf(doc.taxTotals)) t->taxSubtotals.emplace_back();
  });
  fields<TaxSubtotal>("TaxTotal/TaxSubtotal/",
                      [](Invoice& doc) -> TaxSubtotal * {
                        TaxTotal *t = lastOf(doc.taxTotals);
                        return t ? lastOf(t->taxSubtotals) : nullptr;
                      },
                      {{"TaxableAmount", &TaxSubtotal::taxableAmount},
                       {"TaxAmount", &TaxSubtotal::taxAmount},
                       {"TaxCategory/ID", &TaxSubtotal::taxCategoryID},
                       {"TaxCategory/Percent", &TaxSubtotal::percent},
                       {"TaxCategory/TaxExemptionReasonCode", &TaxSubtotal::taxExemptionReasonCode},
                       {"TaxCategory/TaxExemptionReason", &TaxSubtotal::taxExemptionReason},
                       {"TaxCategory/TaxScheme/ID", &TaxSubtotal::taxSchemeID}});

  // The monetary totals are one record, so a repeated LegalMonetaryTotal overwrites amount by
  // amount.
  fields<LegalMonetaryTotal>("LegalMonetaryTotal/", [](Invoice& doc) { return &doc.legalMonetaryTotal; },
                             {{"LineExtensionAmount", &LegalMonetaryTotal::lineExtensionAmount},
                              {"TaxExclusiveAmount", &LegalMonetaryTotal::taxExclusiveAmount},
                              {"TaxInclusiveAmount", &LegalMonetaryTotal::taxInclusiveAmount},
                              {"AllowanceTotalAmount", &LegalMonetaryTotal::allowanceTotalAmount},
                              {"ChargeTotalAmount", &LegalMonetaryTotal::chargeTotalAmount},
                              {"PrepaidAmount", &LegalMonetaryTotal::prepaidAmount},
                              {"PayableRoundingAmount", &LegalMonetaryTotal::payableRoundingAmount},
                              {"PayableAmount", &LegalMonetaryTotal::payableAmount}});

  // Invoice lines and credit-note lines get the same field table under different roots and go to
  // different lists.
  lines(
      "InvoiceLine", "InvoicedQuantity", [](Invoice& doc) -> LineFields * { return lastOf(doc.invoiceLines); },
      [](Invoice& doc) { doc.invoiceLines.emplace_back(); });
  lines(
      "CreditNoteLine", "CreditedQuantity", [](Invoice& doc) -> LineFields * { return lastOf(doc.creditNoteLines); },
      [](Invoice& doc) { doc.creditNoteLines.emplace_back(); });
}

// A function-local static, so the table is built on the first parse and shared by all later ones.
const PathTable& pathTable() {
  static const PathTable table; // built once, thread-safe, read-only afterwards
  return table;
}

/// One walk over the elements of a document, keeping the path buffer and the outline.
class Walker {
public:
  // Keeps a reference to the record, which must outlive the walker.
  Walker(Invoice& doc) : m_doc(doc) {}
  void walk(const pugi::xml_node& element, int depth);
  // One line per element: four spaces per depth, the local name, and " = text" when the element
  // has text.
  std::string outline;

private:
  Invoice& m_doc;
  // One path buffer shared by every level of the recursion. Each level truncates it back to its
  // parent's length.
  std::string m_path;
};

// Drops everything up to the first colon and ignores namespace URIs, so "cbc:ID", "ID" and any
// other prefix all give "ID".
const char *localName(const char *zName) {
  const char *zColon = std::strchr(zName, ':');
  return zColon ? zColon + 1 : zName;
}

void Walker::walk(const pugi::xml_node& element, int depth) {
  // Remembers the parent's path length, so each child and the caller can cut the buffer back to
  // it.
  const size_t parentLength = m_path.size();
  const std::string indent(static_cast<size_t>(depth) * 4, ' ');
  Attributes attributes;
  // Text, comment and processing-instruction children are skipped. Only elements get a path, an
  // outline line and a recursion.
  for(pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
    if(child.type() != pugi::node_element) continue;
    // The walk recurses once per level: a hostile document must not exhaust the stack.
    if(depth >= kMaxUblDepth) {
      // The check runs only when an element actually has an element child. The root's children are
      // walked at depth 0, so elements nested up to kMaxUblDepth levels below the root are
      // accepted, and one level deeper throws.
      throw Exception("Eroare la parsarea XML: elementele sunt imbricate pe mai mult de " +
                      std::to_string(kMaxUblDepth) + " de niveluri.");
    }
    const char *zLocal = localName(child.name());
    // pugixml gives the first text or CDATA child. With its default options, whitespace-only text
    // is not kept, so group elements usually yield an empty text.
    const std::string text = child.child_value();
    // One map is reused for all siblings, so it is cleared to stop the previous sibling's
    // attributes from carrying over. Names are kept with any prefix, so only an unprefixed
    // "unitCode" is found by quantity().
    attributes.clear();
    for(pugi::xml_attribute a = child.first_attribute(); a; a = a.next_attribute())
      attributes[a.name()] = a.value(); // a repeated name keeps its last value

    // For example, parent "InvoiceLine" with child "cbc:ID" gives "InvoiceLine/ID". At the top
    // level the parent length is 0, so no leading slash is added and the path is "ID".
    m_path.resize(parentLength);
    if(parentLength > 0) m_path += '/';
    m_path += zLocal;

    outline += indent;
    outline += zLocal;
    if(!text.empty()) {
      outline += " = ";
      outline += text;
    }
    outline += '\n';

    // Stored before the recursion, which is what lets an opener create the entry that its
    // children's fields then fill.
    m_doc.set(m_path, text, attributes);
    walk(child, depth + 1);
  }
  // Restores the parent's path for the caller, which then appends its next sibling.
  m_path.resize(parentLength);
}

// Quotes up to 20 bytes on each side of the error offset. For offset 5 the fragment is bytes 0 to
// 25, cut at the input's end. A negative offset counts as 0, and `from` is clamped to the size so
// substr stays in range.
std::string parseError(std::string_view xml, const pugi::xml_parse_result& result) {
  const size_t offset = result.offset < 0 ? 0 : static_cast<size_t>(result.offset);
  const size_t from = std::min(offset > 20 ? offset - 20 : 0, xml.size());
  const size_t to = std::min(offset + 20, xml.size());
  std::string fragment;
  // Newlines are removed so the fragment prints on one line. Other characters, carriage returns
  // included, are kept.
  for(char c : xml.substr(from, to - from)) {
    if(c != '\n') fragment += c;
  }
  return "Eroare la parsarea XML: " + std::string(result.description()) + ", la offset: " + std::to_string(offset) +
         "\nFragment: [...]" + fragment + "[...]";
}

/// Room for every line at once: growing the list line by line moves every line's texts
/// again and again, which costs more than reading them.
void reserveLines(Invoice& doc, const pugi::xml_node& root) {
  // Counts only direct children of the given element, matched by local name, which is where lines
  // sit in UBL.
  size_t nInvoice = 0, nCreditNote = 0;
  for(pugi::xml_node c = root.first_child(); c; c = c.next_sibling()) {
    const char *zLocal = localName(c.name());
    if(std::strcmp(zLocal, "InvoiceLine") == 0)
      ++nInvoice;
    else if(std::strcmp(zLocal, "CreditNoteLine") == 0)
      ++nCreditNote;
  }
  // The count is added to what is already held, so every further top-level element adds room
  // rather than replacing it.
  doc.invoiceLines.reserve(doc.invoiceLines.size() + nInvoice);
  doc.creditNoteLines.reserve(doc.creditNoteLines.size() + nCreditNote);
}

} // namespace

// Paths that are not in the table do nothing, so unknown or unsupported elements are skipped.
void Invoice::set(const std::string& path, const std::string& text, const Attributes& attributes) {
  if(const Action *action = pathTable().find(path)) (*action)(*this, text, attributes);
}

Invoice parse(std::string_view xml) {
  pugi::xml_document document;
  // With pugixml's default options, a malformed buffer fails here, and the failure is rethrown
  // with the offset and a quoted fragment.
  const pugi::xml_parse_result result = document.load_buffer(xml.data(), xml.size());
  if(!result) throw Exception(parseError(xml, result));
  Invoice doc;
  Walker walker(doc);
  // Each top-level element is walked from an empty path, and the declaration and comments are
  // skipped. Any second top-level element fills the same record, with its lines appended.
  for(pugi::xml_node top = document.first_child(); top; top = top.next_sibling()) {
    if(top.type() != pugi::node_element) continue;
    reserveLines(doc, top);
    // Reserves half the input's byte count on top of what is already written.
    walker.outline.reserve(walker.outline.size() + xml.size() / 2);
    walker.walk(top, 0);
  }
  // The outline is moved into the record, leaving the walker's copy empty.
  doc.outline = std::move(walker.outline);
  return doc;
}

} // namespace ubl
