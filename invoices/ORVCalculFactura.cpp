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

namespace {

// Texts of a line in its list form, the last being procent or pret_cu_tva.
constexpr size_t kLineTexts = 11;
// Bytes of a percentage read after its "%".
constexpr int kPercentBytes = 100;
// Decimals of line amounts and totals.
constexpr int kAmountDecimals = 2;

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

Common commonDecimals(const std::vector<ORVModelProdus>& lines, const ORVCalculFactura::Flags& flags) {
  Common c;
  for(const ORVModelProdus& line : lines) {
    if(flags.normPrice) c.price = std::max(c.price, decimalsOf(line.pret_fara_tva, flags.optPrice));
    if(flags.normQty) c.qty = std::max(c.qty, decimalsOf(line.qty, flags.optQty));
  }
  return c;
}

// Writes the line's texts back into its row, keeping a short row short when the texts
// it lacks are still empty, and texts past the line's own.
void storeRow(const ORVModelProdus& line, std::vector<ORVString>& row) {
  std::vector<ORVString> columns = line.toColumns();
  size_t keep = kLineTexts;
  if(row.size() < kLineTexts) {
    keep = row.size();
    for(size_t i = row.size(); i < kLineTexts; ++i)
      if(columns[i].length() > 0) keep = i + 1;
  }
  for(size_t i = 0; i < keep; ++i) {
    if(i < row.size())
      row[i] = std::move(columns[i]);
    else
      row.push_back(std::move(columns[i]));
  }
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
                                                       const Flags& flags) {
  std::vector<ORVModelProdus> lines;
  lines.reserve(rows.size());
  for(const std::vector<ORVString> *pRow : rows)
    lines.push_back(ORVModelProdus::fromFields(*pRow, false));
  const Common common = commonDecimals(lines, flags);

  const ORVDecimal hundred(100);
  Totals totals{ORVDecimal(0), ORVDecimal(0), ORVDecimal(0)};
  ORVDecimal subValue(0), subVat(0);
  ORVString firstRate;
  for(size_t i = 0; i < lines.size(); ++i) {
    ORVModelProdus& line = lines[i];
    ORVDecimal lineValue, lineVat;
    if(line.isProcent()) {
      // "%-10|Discount": the number stops at the "|", so the name never enters it.
      const ORVDecimal ratio = ORVDecimal(line.procent.mid(1, kPercentBytes)) / hundred;
      const ORVDecimal sign(ratio.value < 0 ? -1 : 1);
      const ORVDecimal unitPrice = (sign * subValue) * ratio;
      lineValue = subValue * ratio;
      lineVat = subVat * ratio;
      line.qty = sign.toString(flags.normQty ? common.qty : 0);
      line.pret_fara_tva = unitPrice.toString(flags.normPrice ? common.price : kAmountDecimals);
      line.val_fara_tva = lineValue.toString(kAmountDecimals);
      line.val_tva = lineVat.toString(kAmountDecimals);
      line.cota_tva = firstRate;
      subValue = ORVDecimal(0);
      subVat = ORVDecimal(0);
      firstRate.clear();
    }
    else {
      if(flags.normPrice) line.pret_fara_tva = ORVDecimal(line.pret_fara_tva).toString(common.price);
      if(flags.normQty) line.qty = ORVDecimal(line.qty).toString(common.qty);
      // The stored amounts count as they are: the line dialog computed them.
      lineValue = ORVDecimal(line.val_fara_tva);
      lineVat = ORVDecimal(line.val_tva);
      subValue = subValue + lineValue;
      subVat = subVat + lineVat;
      if(firstRate.length() == 0) firstRate = line.cota_tva;
    }
    totals.value = totals.value + rounded(lineValue, kAmountDecimals);
    totals.vat = totals.vat + rounded(lineVat, kAmountDecimals);
    storeRow(line, *rows[i]);
  }
  totals.due = totals.value + totals.vat;
  return totals;
}

ORVCalculFactura::Totals ORVCalculFactura::recalculate(std::vector<std::vector<ORVString>>& rows, const Flags& flags) {
  std::vector<std::vector<ORVString> *> pointers;
  pointers.reserve(rows.size());
  for(std::vector<ORVString>& row : rows)
    pointers.push_back(&row);
  return recalculate(pointers, flags);
}

ORVString ORVCalculFactura::totalText(const ORVDecimal& amount) {
  return amount.toString(kAmountDecimals, false, true, true);
}
