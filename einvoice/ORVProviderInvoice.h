#pragma once
// The invoice XML that a service provider's system signs for an insurer: its record, read
// from the signed file's content, and its conversion into a new invoice.

#include <string>
#include <vector>

class ORVModelFactura;

/// A provider invoice; every field is the attribute text exactly as the XML gives it.
struct ORVProviderInvoice {
  struct Party {
    std::string fiscalCode, companyName, registerNo, bankName, bankAccount;
    std::string capital, signature; // provider only
  };
  struct Item {
    std::string code, description, unitName, unitPrice, quantity, ammount, vat;
  };

  std::string serialCode, serialNumber, issueDate, startDate, endDate, orgUnitCode, providerCode, providerCategory,
      contractNumber, contractType, contractDate, totalAmmount, vatAmmount, isFinal, isRegularization;
  Party provider;
  Party insurer;
  std::vector<Item> items;

  /// Reads the XML (up to its first NUL); a document without an "invoice" root element
  /// is refused. Throws std::runtime_error with the parser's message on malformed XML.
  static ORVProviderInvoice parse(const std::string& text);
  /// Fills `model` (cleared first) as a new B2G invoice to the insurer; the insurer's
  /// address and contacts come from the partner of exactly that name, when one is stored.
  /// Throws std::runtime_error when the serial number is not a whole number.
  static void toFactura(const ORVProviderInvoice& record, ORVModelFactura& model);
  /// Writes the record to standard output as an indented text (a diagnostic).
  static void dump(const ORVProviderInvoice& record);
};
