// Shared text pieces of the invoice and receipt pages. The address rule lives in core's
// formatAddress (lists and exports print the same line); this file adds what only prints
// need: padded numbers and conversions that stay finite whatever rate was stored.

#include "printing/ORVPrnPageText.h"

#include "core/ORVRonAmount.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "db/ORVSQLDatabase.h"

ORVString ORVPrnPageText::numberText(const ORVString& paramTable, int64_t nr) {
  return paddedNumber(nr, numberWidth(paramTable));
}

int ORVPrnPageText::numberWidth(const ORVString& paramTable) {
  int32_t width = 0;
  if(g_database) {
    try {
      if(!g_database->lookupInt(width, paramTable, "zero_prefix", "id=1")) width = 0;
    }
    catch(const ORVException_old&) {
      width = 0; // an old database without the column prints the number plain
    }
  }
  return width;
}

ORVString ORVPrnPageText::paddedNumber(int64_t nr, int width) {
  if(width >= 2 && width <= 9) return ORVString::formatted("%0*lld", width, static_cast<long long>(nr));
  return ORVString::formatted("%lld", static_cast<long long>(nr));
}

bool ORVPrnPageText::isForeign(const ORVString& moneda) {
  return moneda.length() > 0 && moneda != ORVString("RON");
}

ORVString ORVPrnPageText::currencyWord(const ORVString& moneda, const char *zRonWord) {
  return isForeign(moneda) ? moneda : ORVString(zRonWord);
}

ORVString ORVPrnPageText::fiscalLabel(const ORVString& code) {
  return code.charCount() == 13 ? ORVString("CNP") : ORVString("CIF");
}

ORVDecimal ORVPrnPageText::ronAmount(double amount, double rate, int multiplier) {
  return ::ronAmount(ORVDecimal(amount), ORVDecimal(rate), multiplier);
}

ORVDecimal ORVPrnPageText::noteAmount(double amount, int xrate, int multiplier) {
  if(multiplier <= 0) multiplier = 1;
  ORVDecimal rate;
  rate.setScaled(xrate, 4);
  // Division by a zero rate leaves the result not valid.
  return ORVDecimal(amount) / (rate / ORVDecimal(multiplier));
}

ORVString ORVPrnPageText::amountText(double amount) {
  return amountText(ORVDecimal(amount));
}

ORVString ORVPrnPageText::amountText(const ORVDecimal& amount) {
  return amount.toString(2);
}

ORVString ORVPrnPageText::rateText(int xrate) {
  ORVDecimal rate;
  rate.setScaled(xrate, 4);
  return rate.toString(4);
}

ORVString ORVPrnPageText::dateText(const ORVString& date) {
  ORVString shown = date.toDisplayDate('-');
  return shown.length() > 0 ? shown : date;
}

ORVString ORVPrnPageText::address(const ORVString& street, const ORVString& locality, const ORVString& county,
                                  const ORVString& country) {
  return formatAddress(street, locality, county, country);
}
