// Line and totals computation. The recalculation makes two passes over the rows: the
// first finds the common number of decimals of quantities and unit prices, the second
// rewrites every line and recomputes each percentage line from the product lines since
// the previous one. The totals add line amounts rounded to 2 decimals, so they equal the
// sum of what the rows show; VAT is never recomputed per rate. With price normalisation
// off a percentage line still gets its unit price, with 2 decimals, so that a new one is
// not left empty and a modified one not stale.
#include "invoices/ORVCalculFactura.h"

#include "models/ORVApplicationSettings.h"
#include "models/ORVModelProdus.h"

#include <algorithm>
#include <utility>

namespace {

// Positions of a line's texts in its list form (ORVModelProdus::toColumns). The rows are
// read and rewritten in place, text by text, because a recalculation follows every
// change of the lines and copying every row into a line and back costs more than the
// arithmetic itself.
constexpr size_t kQty = 5;
constexpr size_t kPrice = 6;
constexpr size_t kValue = 7;
constexpr size_t kRate = 8;
constexpr size_t kVat = 9;
constexpr size_t kProcent = 10;
// Bytes of a percentage read after its "%".
constexpr int kPercentBytes = 100;
// Decimals of line amounts and totals.
constexpr int kAmountDecimals = 2;

using Row = std::vector<ORVString>;

const ORVString& textAt(const Row& row, size_t i) {
  static const ORVString empty;
  return i < row.size() ? row[i] : empty;
}

// Stores a text; a short row grows only for a text that is not empty, so a stored line of
// ten texts stays ten, and texts past the line's own stay as they are.
// Returns whether the row changed.
bool setText(Row& row, size_t i, ORVString&& text) {
  if(i >= row.size()) {
    if(text.length() == 0) return false;
    row.resize(i + 1);
  }
  if(row[i] == text) return false;
  row[i] = std::move(text);
  return true;
}

// The same test as ORVModelProdus::isProcent.
bool isProcent(const Row& row) {
  const ORVString& procent = textAt(row, kProcent);
  return procent.length() > 0 && procent.text()[0] == '%';
}

// The decimals a text counts for: its digits after the "." as written, or with
// optimisation the significant decimals of its value.
int decimalsOf(const ORVString& text, bool significantOnly) {
  return significantOnly ? ORVDecimal(text).decimalsNeeded() : text.decimalCount();
}

ORVDecimal rounded(ORVDecimal d, int n) {
  d.round(n);
  return d;
}

// Common decimals of the lines: unit prices never fewer than 2, quantities from 0.
struct Common {
  int price = 2;
  int qty = 0;
};

Common commonDecimals(const std::vector<Row *>& rows, const ORVCalculFactura::Flags& flags) {
  Common c;
  for(const Row *pRow : rows) {
    if(flags.normPrice) c.price = std::max(c.price, decimalsOf(textAt(*pRow, kPrice), flags.optPrice));
    if(flags.normQty) c.qty = std::max(c.qty, decimalsOf(textAt(*pRow, kQty), flags.optQty));
  }
  if(flags.evenDecimals) {
    if(c.price == 3) c.price = 4;
    if(c.qty == 1) c.qty = 2;
  }
  return c;
}

} // namespace

ORVCalculFactura::Flags ORVCalculFactura::Flags::current() {
  Flags f;
  f.normQty = g_normalizareZecimaleCantitate;
  f.optQty = g_optimizareZecimaleCantitate;
  f.normPrice = g_normalizareZecimalePret;
  f.optPrice = g_optimizareZecimalePret;
  return f;
}

ORVCalculFactura::Flags ORVCalculFactura::Flags::proforma() {
  Flags f;
  f.normQty = f.optQty = f.normPrice = f.optPrice = f.evenDecimals = true;
  return f;
}

ORVModelProdus ORVCalculFactura::computeLine(const LineInput& in) {
  const bool included = in.vatPayer && in.vatIncluded;
  ORVModelProdus line;
  line.qty = in.qty;
  // The rate is the number the choice starts with: "19%" is 19, a regime such as "K" 0.
  const ORVDecimal rate = in.vatPayer ? ORVDecimal(in.vatChoice) : ORVDecimal(0);
  line.cota_tva = rate.toString(kAmountDecimals);
  (included ? line.pret_cu_tva : line.pret_fara_tva) = in.price;
  line.recalc(included, std::clamp(in.priceDecimals, 2, 8));
  return line;
}

ORVCalculFactura::Totals ORVCalculFactura::recalculate(const std::vector<std::vector<ORVString> *>& rows,
                                                       const Flags& flags, std::vector<size_t> *pChanged) {
  const Common common = commonDecimals(rows, flags);
  const ORVDecimal hundred(100);
  Totals totals{ORVDecimal(0), ORVDecimal(0), ORVDecimal(0)};
  ORVDecimal subValue(0), subVat(0);
  ORVString firstRate;
  for(size_t i = 0; i < rows.size(); ++i) {
    Row& row = *rows[i];
    ORVDecimal lineValue, lineVat;
    bool changed = false;
    if(isProcent(row)) {
      // "%-10|Discount": the number stops at the "|", so the name never enters it.
      const ORVDecimal ratio = ORVDecimal(row[kProcent].mid(1, kPercentBytes)) / hundred;
      const ORVDecimal sign(ratio.value < 0 ? -1 : 1);
      const ORVDecimal unitPrice = (sign * subValue) * ratio;
      lineValue = subValue * ratio;
      lineVat = subVat * ratio;
      changed |= setText(row, kQty, sign.toString(flags.normQty ? common.qty : 0));
      changed |= setText(row, kPrice, unitPrice.toString(flags.normPrice ? common.price : kAmountDecimals));
      changed |= setText(row, kValue, lineValue.toString(kAmountDecimals));
      changed |= setText(row, kVat, lineVat.toString(kAmountDecimals));
      changed |= setText(row, kRate, std::move(firstRate));
      subValue = ORVDecimal(0);
      subVat = ORVDecimal(0);
      firstRate = ORVString();
    }
    else {
      if(flags.normPrice) changed |= setText(row, kPrice, ORVDecimal(textAt(row, kPrice)).toString(common.price));
      if(flags.normQty) changed |= setText(row, kQty, ORVDecimal(textAt(row, kQty)).toString(common.qty));
      // The stored amounts count as they are: the line dialog computed them.
      lineValue = ORVDecimal(textAt(row, kValue));
      lineVat = ORVDecimal(textAt(row, kVat));
      subValue = subValue + lineValue;
      subVat = subVat + lineVat;
      if(firstRate.length() == 0) firstRate = textAt(row, kRate);
    }
    totals.value = totals.value + rounded(lineValue, kAmountDecimals);
    totals.vat = totals.vat + rounded(lineVat, kAmountDecimals);
    if(changed && pChanged) pChanged->push_back(i);
  }
  totals.due = totals.value + totals.vat;
  return totals;
}

ORVCalculFactura::Totals ORVCalculFactura::recalculate(std::vector<std::vector<ORVString>>& rows, const Flags& flags,
                                                       std::vector<size_t> *pChanged) {
  std::vector<std::vector<ORVString> *> pointers;
  pointers.reserve(rows.size());
  for(std::vector<ORVString>& row : rows)
    pointers.push_back(&row);
  return recalculate(pointers, flags, pChanged);
}

ORVString ORVCalculFactura::totalText(const ORVDecimal& amount) {
  return amount.toString(kAmountDecimals, false, true, true);
}
