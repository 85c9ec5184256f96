#pragma once
// ORVUblWriter: a stored invoice as a UBL 2.1 Invoice under the national CIUS-RO profile,
// and the check that runs before it is written or uploaded.

#include "core/ORVString.h"
#include "db/ORVOptiuni.h"
#include "models/ORVModelFacturaBase.h"

#include <vector>

/// One seller account of the payment means.
struct ORVUblPayeeAccount {
  ORVString iban; // account number
  ORVString name; // always "Cont de plata"
  ORVString bank; // the bank's name
};

/// One invoice line prepared for the document.
struct ORVUblLine {
  ORVString id;                 // position, from 1
  ORVString sellersItemId;      // sku
  ORVString classificationCode; // cpv for B2G, nc for B2B
  ORVString name;               // den
  ORVString unitCodeAttribute;  // unitCode="H87"
  ORVString quantity;           // qty, "1" when empty
  ORVString price;              // unit price without VAT, "0" when empty
  ORVString lineAmount;         // value without VAT, "0" when empty
  ORVString vatAmount;          // VAT of the line, "0" when empty
  ORVString taxCategory;        // UNCL 5305 category
  ORVString taxPercent;         // VAT rate as text
  ORVString exemptionCode;      // VATEX code
  ORVString exemptionReason;    // exemption reason text
};

/// One row of the VAT breakdown.
struct ORVUblTaxSubtotal {
  ORVString taxableAmount;
  ORVString taxAmount;
  ORVString taxCategory;
  ORVString taxPercent;
  ORVString exemptionCode;
  ORVString exemptionReason;
};

/// Static writer and pre-upload check of CIUS-RO invoice documents.
class ORVUblWriter {
public:
  using Row = ORVModelFacturaBase::Row;

  /// The CIUS-RO document of the invoice; the number width is read from param_facturi.
  static ORVString write(const Row& invoice, const ORVEFacturaOptions& options);
  /// The same with the number width given (0: the number without leading zeros).
  static ORVString write(const Row& invoice, const ORVEFacturaOptions& options, int numberWidth);
  /// Every problem that would keep the invoice from being written or accepted, numbered; "" when none.
  static ORVString validate(const Row& invoice, const ORVEFacturaOptions& options);
  /// Appends the address messages of one party ("prestator" or "beneficiar").
  static void validateParty(std::vector<ORVString>& messages, const ORVString& address, const ORVString& locality,
                            const ORVString& county, const ORVString& country, const ORVString& role);
  /// SECTOR1..SECTOR6 for a Bucharest sector ("RO-B" and "Sector n"), else the locality unchanged.
  static ORVString bucharestSector(const ORVString& locality, const ORVString& countyCode, const ORVString& county);
  /// The authority's form of an address of the given country: for Romania the county as its
  /// ISO 3166-2:RO code and, in Bucharest, the city "SECTOR1" to "SECTOR6" (BR-RO-100..212);
  /// elsewhere both as stored. False when a Romanian county or sector cannot be told.
  static bool efacturaAddress(const ORVString& locality, const ORVString& county, const ORVString& countryCode,
                              ORVString& city, ORVString& countyCode);
  /// The seller accounts with a number, in column order.
  static std::vector<ORVUblPayeeAccount> payeeAccounts(const Row& invoice);
  /// accumulated = accumulated + amount, exactly, printed with 2 decimals.
  static void addAmountText(ORVString& accumulated, const ORVString& amount);
  /// The document's lines: one per stored line, a percentage line over several VAT rates once per rate.
  static std::vector<ORVUblLine> prepareLines(const Row& invoice);
  /// The VAT breakdown of the lines: one row per category, rate and exemption code, in order of appearance.
  static std::vector<ORVUblTaxSubtotal> taxSubtotals(const std::vector<ORVUblLine>& lines);
  /// The stored lines of the invoice, empty ones left out (a trailing LF adds no line).
  static std::vector<ORVString> storedLines(const ORVString& produse);
};
