#pragma once
// What the invoice page and the receipt block print alike: the document number padded as
// its parameter row asks, the currency word, the fiscal-code label, dates, amounts and
// amounts converted to RON. Conversions run in ORVDecimal, quotient first, so that a zero
// multiplier or rate can never print "inf" or "nan".

#include "core/ORVDecimal.h"
#include "core/ORVString.h"

#include <cstdint>

/// Text pieces shared by the page renderers of the older print engine (static).
class ORVPrnPageText {
public:
  /// `nr` padded with zeros to the `zero_prefix` of row 1 of `paramTable` when that is 2 to
  /// 9, else plain; a missing row, table or database counts as no padding.
  static ORVString numberText(const ORVString& paramTable, int64_t nr);
  /// The `zero_prefix` of row 1 of `paramTable` ("param_facturi"); 0 without the row, the
  /// table, the column or a database.
  static int numberWidth(const ORVString& paramTable);
  /// The same with a known width (2..9 pads, anything else does not).
  static ORVString paddedNumber(int64_t nr, int width);
  /// Whether the document is in another currency than RON (an empty code means RON).
  static bool isForeign(const ORVString& moneda);
  /// `ronWord` for RON (or no code), else the code itself.
  static ORVString currencyWord(const ORVString& moneda, const char *zRonWord);
  /// "CNP" for a code of exactly 13 characters (a person), else "CIF".
  static ORVString fiscalLabel(const ORVString& code);
  /// The amount in RON: amount × (rate ÷ multiplier); a multiplier of 0 or less counts as 1.
  static ORVDecimal ronAmount(double amount, double rate, int multiplier);
  /// A RON amount in the note currency: amount ÷ (xrate ÷ 10000 ÷ multiplier), the rate held
  /// as ten-thousandths; not valid when the rate is 0, so the caller prints nothing.
  static ORVDecimal noteAmount(double amount, int xrate, int multiplier);
  /// The amount with two decimals, "." point, no grouping, whatever the locale.
  static ORVString amountText(double amount);
  /// The same for a decimal.
  static ORVString amountText(const ORVDecimal& amount);
  /// A rate held as ten-thousandths with four decimals (49765 gives "4.9765").
  static ORVString rateText(int xrate);
  /// A stored date (YYYY-MM-DD or YYYYMMDD) as DD-MM-YYYY; other texts print as they are.
  static ORVString dateText(const ORVString& date);
  /// The one-line postal address; a county gets "Jud. " unless it is a Bucharest sector
  /// or Bucharest itself.
  static ORVString address(const ORVString& street, const ORVString& locality, const ORVString& county,
                           const ORVString& country);

private:
  ORVPrnPageText() = delete;
};
