// Document line: the one place that knows the layout of a stored line (eleven TAB-separated
// fields, the last one shared by the VAT-inclusive price and the percentage) and how a
// line's values are computed. All arithmetic is ORVDecimal, so values match decimal
// arithmetic rounded half away from zero, never binary floating point.
#include "models/ORVModelProdus.h"

#include "core/ORVDecimal.h"
#include "core/ORVStringList.h"

namespace {

// A price keeps its significant decimals when it has five or more, else 4, 2 or 0.
int priceDecimalsFor(const ORVDecimal& value) {
  int d = value.decimalsNeeded();
  if(d >= 5) return d;
  if(d >= 3) return 4;
  if(d >= 1) return 2;
  return 0;
}

// A quantity keeps three or more significant decimals, else 2 or 0.
int quantityDecimalsFor(const ORVDecimal& value) {
  int d = value.decimalsNeeded();
  if(d >= 3) return d;
  if(d >= 1) return 2;
  return 0;
}

ORVDecimal decimalOf(const ORVString& text) {
  return ORVDecimal(text);
}

} // namespace

ORVModelProdus ORVModelProdus::fromText(const ORVString& line, bool withNr) {
  return fromFields(line.split('\t'), withNr);
}

ORVModelProdus ORVModelProdus::fromFields(const ORVStringList& fields, bool withNr) {
  std::vector<ORVString> v;
  v.reserve(static_cast<size_t>(fields.count()));
  for(int i = 0; i < fields.count(); i++)
    v.push_back(fields.at(i));
  return fromFields(v, withNr);
}

ORVModelProdus ORVModelProdus::fromFields(const std::vector<ORVString>& fields, bool withNr) {
  ORVModelProdus p;
  ORVString *const aTargets[] = {&p.sku,           &p.cpv,          &p.nc,       &p.den,     &p.um,     &p.qty,
                                 &p.pret_fara_tva, &p.val_fara_tva, &p.cota_tva, &p.val_tva, &p.procent};
  size_t next = 0;
  if(withNr && next < fields.size()) p.nr = fields[next++];
  for(ORVString *pTarget : aTargets) {
    if(next >= fields.size()) break;
    *pTarget = fields[next++];
  }
  // The last stored field is shared: only a leading '%' makes it a percentage.
  if(!p.isProcent()) {
    p.pret_cu_tva = p.procent;
    p.procent.clear();
  }
  return p;
}

ORVString ORVModelProdus::toText() const {
  return ORVString::join(toColumns(), '\t');
}

std::vector<ORVString> ORVModelProdus::toColumns() const {
  return {
      sku, cpv, nc, den, um, qty, pret_fara_tva, val_fara_tva, cota_tva, val_tva, isProcent() ? procent : pret_cu_tva};
}

std::vector<ORVString> ORVModelProdus::toColumnsAviz() const {
  return {sku, cpv, nc, den, um, qty, pret_fara_tva, val_fara_tva};
}

bool ORVModelProdus::isProcent() const {
  return procent.length() > 0 && procent.text()[0] == '%';
}

void ORVModelProdus::trim() {
  ORVString *const aFields[] = {&nr,         &sku,      &cpv,           &nc,          &den,
                                &um,         &qty,      &pret_fara_tva, &pret_cu_tva, &val_fara_tva,
                                &val_cu_tva, &cota_tva, &val_tva,       &procent};
  for(ORVString *pField : aFields)
    pField->simplify().trim();
}

void ORVModelProdus::recalc(bool priceIncludesVat, int priceDecimals) {
  ORVDecimal q = decimalOf(qty);
  if(q.value == 0) q = ORVDecimal(1); // an empty or zero quantity counts as one unit
  // A regime code ("SFDD", "K") reads as 0, and "19%" as 19: parsing stops at the '%'.
  ORVDecimal r = decimalOf(cota_tva);
  const ORVDecimal hundred(100);
  if(!priceIncludesVat) {
    ORVDecimal p = decimalOf(pret_fara_tva);
    ORVDecimal v = p * q;
    ORVDecimal t = v * (r / hundred);
    ORVDecimal w = v + t;
    pret_fara_tva = p.toString(priceDecimalsFor(p));
    // Each rounded from its own exact value, so val_cu_tva may differ by 0.01 from the sum.
    val_cu_tva = w.toString(2);
    val_fara_tva = v.toString(2);
    val_tva = t.toString(2);
    pret_cu_tva.clear();
    return;
  }
  ORVDecimal c = decimalOf(pret_cu_tva);
  ORVDecimal w = c * q;
  ORVDecimal v = w / (ORVDecimal(1) + r / hundred);
  ORVDecimal p = v / q;
  p.round(priceDecimals);
  w.round(2);
  v.round(2);
  // The VAT is the difference of the rounded values, so the two parts add up to the total.
  ORVDecimal t = w - v;
  pret_fara_tva = p.toString(priceDecimals);
  val_cu_tva = w.toString(2);
  val_fara_tva = v.toString(2);
  val_tva = t.toString(2);
}

void ORVModelProdus::normalizeDecimals() {
  ORVDecimal q = decimalOf(qty);
  qty = q.toString(quantityDecimalsFor(q));
  ORVDecimal c = decimalOf(pret_cu_tva);
  if(c.value != 0) pret_cu_tva = c.toString(priceDecimalsFor(c));
  ORVDecimal p = decimalOf(pret_fara_tva);
  pret_fara_tva = p.toString(priceDecimalsFor(p));
}

void ORVModelProdus::dump() const {
  struct Item {
    const char *zName;
    const ORVString *pValue;
  };
  const Item aItems[] = {{"nr", &nr},
                         {"sku", &sku},
                         {"cpv", &cpv},
                         {"nc", &nc},
                         {"den", &den},
                         {"um", &um},
                         {"qty", &qty},
                         {"pret_fara_tva", &pret_fara_tva},
                         {"val_fara_tva", &val_fara_tva},
                         {"cota_tva", &cota_tva},
                         {"val_tva", &val_tva},
                         isProcent() ? Item{"procent", &procent} : Item{"pret_cu_tva", &pret_cu_tva}};
  ORVString out;
  for(const Item& item : aItems)
    out.append("    ").append(item.zName).append(": ").append(*item.pValue).append('\n');
  ORVString("ORVModelProdus::dump():\n").print();
  out.print();
}
