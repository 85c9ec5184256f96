// A clone or a reversal is a new row: nothing of the original's own history (its receipt,
// its upload to e-Factura, its payment, a reversal of it) may come along, or the save would
// link them twice. Amounts are negated on their decimal texts, so that "2.50" becomes
// "-2.50" and never "-2.5" or "-2.4999".
#include "invoices/ORVFacturaCopie.h"

#include "core/ORVDecimal.h"
#include "core/ORVTextUtils.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"

#include <vector>

namespace {

// The digits after the decimal point of a number text.
int decimalsOf(const ORVString& text) {
  const int point = text.indexOf('.');
  if(point < 0) return 0;
  int n = 0;
  for(const char *z = text.text() + point + 1; *z >= '0' && *z <= '9'; z++)
    n++;
  return n;
}

// The text negated with as many decimals as it had; 0 and unreadable texts stay as they are.
ORVString negated(const ORVString& text) {
  ORVDecimal d(text);
  if(!d.valid || d.value == 0) return text;
  d.value = -d.value;
  return d.toString(decimalsOf(text));
}

void negate(double& x) {
  if(x != 0) x = -x; // no "-0.00" on a zero total
}

// What every new invoice made from a stored one starts without.
void clearHistory(ORVModelFactura& f) {
  f.id = 0;
  f.id_chitanta = 0;
  f.id_efactura = 0;
  f.status_efactura = 0;
  f.anulat = 0;
  f.achitat_val = 0;
  f.data_ora_efactura.clear();
  f.achitat_data.clear();
  f.achitat_obs.clear();
  f.achitat_auto = -1;
}

} // namespace

void ORVFacturaCopie::forgetSource(ORVModelFactura& f) {
  f.onSaved = nullptr;
  f.idAviz = 0;
  f.idProforma = 0;
  f.keepSerie = false;
  f.keepNr = false;
}

void ORVFacturaCopie::resetClone(ORVModelFactura& f, bool trackPlati) {
  clearHistory(f);
  f.id_fact_storno = 0;
  f.id_fact_stornata = 0;
  f.email_sent_time.clear();
  if(!trackPlati) {
    f.termen = 0;
    f.scadenta.clear();
  }
}

void ORVFacturaCopie::makeStorno(ORVModelFactura& f, const Stornata& stornata) {
  clearHistory(f);
  f.termen = 0;
  f.scadenta.clear();
  // The reversal itself is neither reversed nor e-mailed yet, whatever the original was.
  f.id_fact_storno = 0;
  f.email_sent_time.clear();
  f.id_fact_stornata = stornata.id;
  const ORVString nr = ORVString::formatted("%lld", static_cast<long long>(stornata.nr));
  // BT-25 and BT-26: the preceding invoice's number and date.
  f.invoice_document_reference_id = stornata.serie + nr;
  f.invoice_document_reference_date = stornata.data;
  negate(f.val);
  negate(f.tva);
  negate(f.tot);
  f.produse = negateLines(f.produse);
  if(f.obs.length() > 0) f.obs.append('\n');
  f.obs.append("Stornare factură " + stornata.serie + "-" + nr + " din " + stornata.data);
}

ORVString ORVFacturaCopie::negateLines(const ORVString& produse) {
  std::vector<ORVString> lines;
  for(const ORVString& line : produse.split('\n')) {
    if(line.length() == 0) continue;
    ORVModelProdus p = ORVModelProdus::fromText(line, false);
    p.qty = negated(p.qty);
    p.val_fara_tva = negated(p.val_fara_tva);
    p.val_tva = negated(p.val_tva);
    p.val_cu_tva = negated(p.val_cu_tva);
    lines.push_back(p.toText());
  }
  return ORVString::join(lines, '\n');
}

void ORVFacturaCopie::applyFirstVatRate(ORVModelFactura& f) {
  f.tot = f.val = f.tva = 0;
  const bool vatPayer = f.prest_atrf.length() > 0;
  const ORVString rate(percentText(f.cota_tva_1).text());
  std::vector<ORVString> lines;
  for(const ORVString& line : f.produse.split('\n')) {
    if(line.length() == 0) break; // the lines that count end at the first empty one
    ORVModelProdus p = ORVModelProdus::fromText(line, false);
    if(vatPayer) {
      p.cota_tva = rate;
      p.val_tva = (ORVDecimal(p.val_fara_tva) * ORVDecimal(f.cota_tva_1) / ORVDecimal(100)).toString(2);
    }
    lines.push_back(p.toText());
  }
  f.produse = ORVString::join(lines, '\n');
}
