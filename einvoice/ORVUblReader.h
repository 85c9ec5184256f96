#pragma once
// The UBL 2.1 reader: an Invoice or a CreditNote, received or our own, as a flat record of
// element texts (`ubl::Invoice`) with lists for the repeated groups, plus its outline.
// Nothing is validated or converted here; whoever turns a text into a number decides.

#include <exception>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace ubl {

/// The reader's failure: one message text, which what() returns.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : m_message(std::move(message)) {}
  ~Exception() override = default;
  /// The message text.
  const char *what() const noexcept override { return m_message.c_str(); }

private:
  std::string m_message;
};

/// The element attributes by name as written (prefix included).
using Attributes = std::map<std::string, std::string>;

struct BillingReference {
  std::string invoiceDocumentReferenceID;
  std::string invoiceDocumentReferenceIssueDate;

  bool operator==(const BillingReference&) const = default;
};

struct AdditionalDocumentReference {
  std::string id;
  std::string documentTypeCode;
  std::string documentDescription;
  std::string embeddedDocumentBinaryObject; // the Base64 text as it stands
  std::string externalReferenceURI;

  bool operator==(const AdditionalDocumentReference&) const = default;
};

struct Address {
  std::string streetName;
  std::string additionalStreetName;
  std::string cityName;
  std::string postalZone;
  std::string countrySubentity;
  std::string addressLine; // AddressLine/Line
  std::string countryCode; // Country/IdentificationCode

  bool operator==(const Address&) const = default;
};

struct PartyTaxScheme {
  std::string companyID;
  std::string taxSchemeID;

  bool operator==(const PartyTaxScheme&) const = default;
};

/// The seller (AccountingSupplierParty/Party).
struct SupplierParty {
  std::string endpointID;
  std::vector<std::string> partyIdentificationIDs;
  std::string partyName;
  Address postalAddress;
  std::vector<PartyTaxScheme> partyTaxSchemes;
  std::string registrationName;
  std::string companyID;
  std::string companyLegalForm;
  std::string contactName;
  std::string contactTelephone;
  std::string contactElectronicMail;

  bool operator==(const SupplierParty&) const = default;
};

/// The buyer (AccountingCustomerParty/Party): one identification, one tax scheme.
struct CustomerParty {
  std::string endpointID;
  std::string partyIdentificationID;
  std::string partyName;
  Address postalAddress;
  std::string taxSchemeCompanyID;
  std::string taxSchemeID;
  std::string registrationName;
  std::string companyID;
  std::string contactName;
  std::string contactTelephone;
  std::string contactElectronicMail;

  bool operator==(const CustomerParty&) const = default;
};

struct PaymentMeans {
  std::string paymentMeansCode;
  std::string paymentID;
  std::string cardPrimaryAccountNumberID;
  std::string cardNetworkID;
  std::string cardHolderName;
  std::string payeeFinancialAccountID;
  std::string payeeFinancialAccountName;
  std::string financialInstitutionBranchID;
  std::string paymentMandateID;
  std::string payerFinancialAccountID;

  bool operator==(const PaymentMeans&) const = default;
};

/// A document-level allowance or charge.
struct AllowanceCharge {
  std::string chargeIndicator;
  std::string allowanceChargeReasonCode;
  std::string allowanceChargeReason;
  std::string multiplierFactorNumeric;
  std::string amount;
  std::string baseAmount;
  std::string taxCategoryID;
  std::string taxCategoryPercent;
  std::string taxSchemeID;

  bool operator==(const AllowanceCharge&) const = default;
};

struct TaxSubtotal {
  std::string taxableAmount;
  std::string taxAmount;
  std::string taxCategoryID;
  std::string percent;
  std::string taxExemptionReasonCode;
  std::string taxExemptionReason;
  std::string taxSchemeID;

  bool operator==(const TaxSubtotal&) const = default;
};

struct TaxTotal {
  std::string taxAmount;
  std::vector<TaxSubtotal> taxSubtotals;

  bool operator==(const TaxTotal&) const = default;
};

struct LegalMonetaryTotal {
  std::string lineExtensionAmount;
  std::string taxExclusiveAmount;
  std::string taxInclusiveAmount;
  std::string allowanceTotalAmount;
  std::string chargeTotalAmount;
  std::string prepaidAmount;
  std::string payableRoundingAmount;
  std::string payableAmount;

  bool operator==(const LegalMonetaryTotal&) const = default;
};

/// An allowance or charge of one line.
struct LineAllowanceCharge {
  std::string chargeIndicator;
  std::string allowanceChargeReasonCode;
  std::string allowanceChargeReason;
  std::string multiplierFactorNumeric;
  std::string amount;
  std::string baseAmount;

  bool operator==(const LineAllowanceCharge&) const = default;
};

struct ItemProperty {
  std::string name;
  std::string value;

  bool operator==(const ItemProperty&) const = default;
};

/// The fields of a line, the same for invoice and credit-note lines.
struct LineFields {
  std::string id;
  std::string note;
  std::string quantity;         // InvoicedQuantity or CreditedQuantity
  std::string quantityUnitCode; // its attribute "unitCode"
  std::string lineExtensionAmount;
  std::string accountingCost;
  std::string invoicePeriodStartDate;
  std::string invoicePeriodEndDate;
  std::string orderLineReferenceLineID;
  std::string documentReferenceID;
  std::string documentReferenceTypeCode;
  std::vector<LineAllowanceCharge> allowanceCharges;
  std::string itemDescription;
  std::string itemName;
  std::string buyersItemID;
  std::string sellersItemID;
  std::string standardItemID;
  std::string originCountryCode;
  std::vector<std::string> commodityClassificationCodes;
  std::string classifiedTaxCategoryID;
  std::string classifiedTaxCategoryPercent;
  std::string classifiedTaxSchemeID;
  std::vector<ItemProperty> additionalItemProperties;
  std::string priceAmount;
  std::string baseQuantity;
  std::string baseQuantityUnitCode;
  std::string priceChargeIndicator;
  std::string priceAllowanceAmount;
  std::string priceBaseAmount;

  bool operator==(const LineFields&) const = default;
};

/// One invoice line (InvoiceLine).
struct InvoiceLine : LineFields {
  bool operator==(const InvoiceLine&) const = default;
};
/// One credit-note line (CreditNoteLine): a type of its own, so the two lists never mix.
struct CreditNoteLine : LineFields {
  bool operator==(const CreditNoteLine&) const = default;
};

/// A parsed UBL Invoice or CreditNote: every value is the text of its element.
struct Invoice {
  std::string customizationID;
  std::string profileID;
  std::string id;
  std::string issueDate;
  std::string dueDate;
  std::string invoiceTypeCode;
  std::string creditNoteTypeCode;
  std::vector<std::string> notes;
  std::string taxPointDate;
  std::string documentCurrencyCode;
  std::string taxCurrencyCode;
  std::string accountingCost;
  std::string buyerReference;
  std::string invoicePeriodStartDate;
  std::string invoicePeriodEndDate;
  std::string invoicePeriodDescriptionCode;
  std::string orderReferenceID;
  std::string salesOrderID;
  std::vector<BillingReference> billingReferences;
  std::string despatchDocumentReferenceID;
  std::string receiptDocumentReferenceID;
  std::string originatorDocumentReferenceID;
  std::string contractDocumentReferenceID;
  std::vector<AdditionalDocumentReference> additionalDocumentReferences;
  std::string projectReferenceID;
  SupplierParty supplier;
  CustomerParty customer;
  std::string payeePartyID;
  std::string payeePartyName;
  std::string payeePartyCompanyID;
  std::string taxRepresentativeName;
  Address taxRepresentativeAddress;
  std::string taxRepresentativeCompanyID;
  std::string taxRepresentativeTaxSchemeID;
  std::string actualDeliveryDate;
  std::string deliveryLocationID;
  Address deliveryAddress;
  std::string deliveryPartyName;
  std::vector<PaymentMeans> paymentMeans;
  std::string paymentTermsNote;
  std::vector<AllowanceCharge> allowanceCharges;
  std::vector<TaxTotal> taxTotals; // in document order: a foreign-currency CIUS-RO invoice has two
  LegalMonetaryTotal legalMonetaryTotal;
  std::vector<InvoiceLine> invoiceLines;
  std::vector<CreditNoteLine> creditNoteLines;
  /// One line per element: its local name, " = " and its text when there is one.
  std::string outline;

  /// Stores one element, named by its path below the root without prefixes. Internal to the reader.
  void set(const std::string& path, const std::string& text, const Attributes& attributes);
  bool operator==(const Invoice&) const = default;
};

/// Reads the XML text (UTF-8) of a UBL Invoice or CreditNote; throws ubl::Exception when it
/// is not well-formed XML or nests deeper than the reader follows.
Invoice parse(std::string_view xml);

/// How deep elements may nest below the root before the reader refuses the document.
inline constexpr int kMaxUblDepth = 256;

} // namespace ubl
