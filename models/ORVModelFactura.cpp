// Invoice model: numbering from row 1 of param_facturi inside the caller's transaction
// (unless the caller fixed series or number), per-VAT-rate totals of the stored lines,
// links to the source delivery note or proforma, the e-Factura fields (each update in a
// transaction of its own, rolled back before its error is passed on) and the list filter.
#include "models/ORVModelFactura.h"

#include "core/ORVException_old.h"
#include "core/ORVSearchIndex.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "models/ORVDocumentFilter.h"
#include "models/ORVDocumentNumbering.h"
#include "models/ORVModelParam.h"

#include <algorithm>
#include <cstdlib>

int g_scadenta = 0;

namespace {

// The unpaid-invoice test that every due-date condition starts with.
const char kUnpaid[] = "0<tot AND achitat_val=0 AND id_fact_storno IS NULL AND id_fact_stornata IS NULL";

} // namespace

bool ORVModelFactura::beforeSave() {
  isNew = id == 0;
  if(isNew) {
    ORVModelParamFactura param;
    if(!takeDocumentNumber(*this, param, keepSerie ? TakeSerie::No : TakeSerie::Yes, keepNr ? TakeNr::No : TakeNr::Yes))
      return false;
  }
  benef_den_searchable = ORVSearchIndex::normalize(benef_den);
  computeTaxTotals();
  return true;
}

void ORVModelFactura::computeTaxTotals() {
  optax_1 = optax_2 = optax_3 = optax_4 = sfdd = scdd = 0;
  double *const aTotals[] = {&optax_1, &optax_2, &optax_3, &optax_4};
  const double aRates[] = {cota_tva_1, cota_tva_2, cota_tva_3, cota_tva_4};
  for(const ORVString& line : produse.split('\n')) {
    if(line.length() == 0) break; // an empty line ends the lines that count
    std::vector<ORVString> fields = line.split('\t');
    const ORVString value = fields.size() > 7 ? fields[7] : ORVString();
    const ORVString cota = fields.size() > 8 ? fields[8] : ORVString();
    const double v = value.toDouble();
    if(cota == ORVString("SFDD")) {
      sfdd += v;
      continue;
    }
    if(cota == ORVString("SCDD")) {
      scdd += v;
      continue;
    }
    const int percent = cota.indexOf('%');
    const ORVString number = percent < 0 ? cota : cota.left(percent);
    // A regime code ("K", "RM-AT") is no rate: it must not land in a 0% bucket.
    const char c = number.length() > 0 ? number.text()[0] : 0;
    if(!(c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9'))) continue;
    const double rate = number.toDouble();
    for(int i = 0; i < 4; i++) {
      if(aRates[i] == rate) {
        *aTotals[i] += v;
        break;
      }
    }
  }
}

bool ORVModelFactura::afterSave() {
  if(isNew) {
    // The source document must still be there: a link that changes no row is an error.
    if(idAviz != 0 && g_database->execf("UPDATE avize SET id_factura = %d WHERE id = %d", id, idAviz) == 0)
      throw ORVException_old(ORVString::formatted("Avizul cu ID-ul \"%d\" nu mai există.", idAviz),
                             "ORVModelFactura::afterSave()");
    if(idProforma != 0 && g_database->execf("UPDATE proforme SET id_factura = %d WHERE id = %d", id, idProforma) == 0)
      throw ORVException_old(ORVString::formatted("Proforma cu ID-ul \"%d\" nu mai există.", idProforma),
                             "ORVModelFactura::afterSave()");
  }
  return onSaved ? onSaved(*this) : true;
}

void ORVModelFactura::setIdEFactura(int invoiceId, int64_t uploadIndex) {
  g_database->transaction([&] {
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(static_cast<long long>(uploadIndex))).add(ORVSQLBind(static_cast<int32_t>(invoiceId)));
    if(g_database->execWithBinds("UPDATE facturi SET id_efactura=?, status_efactura=NULL, "
                                 "data_ora_efactura=DATETIME('now', 'localtime') WHERE id=?",
                                 binds) == 0)
      throw ORVException_old(ORVString::formatted("Factura cu ID-ul \"%d\" nu există.", invoiceId),
                             "ORVModelFactura::setIdEFactura()");
  });
}

void ORVModelFactura::setStatusEFactura(const std::vector<int64_t>& uploadIndexes, int status) {
  if(uploadIndexes.empty()) return;
  // The indexes come from the authority's list: bound, with the status at most kListChunk
  // values to a statement (the network engine's limit), every chunk inside one transaction.
  const size_t chunk = kListChunk - 1;
  g_database->transaction([&] {
    for(size_t start = 0; start < uploadIndexes.size(); start += chunk) {
      const size_t end = std::min(start + chunk, uploadIndexes.size());
      ORVString sql("UPDATE facturi SET status_efactura=? WHERE id_efactura IN (");
      ORVSQLBinds binds;
      bindInt(binds, status);
      for(size_t i = start; i < end; ++i) {
        sql.append(i == start ? "?" : ",?");
        bindInt64(binds, uploadIndexes[i]);
      }
      sql.append(")");
      g_database->execWithBinds(sql, binds);
    }
  });
}

ORVString ORVModelFactura::buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                                       const ORVString& serie, const ORVString& nr, const ORVString& benefPattern,
                                       const ORVString& plucruPattern, bool anulat, bool netransmise,
                                       int paymentFlags) {
  ORVString out = documentFilterHead(binds, "", dateFrom, dateTo, serie, nr, anulat);
  if(netransmise) out.append(" AND (id_efactura IS NULL OR id_efactura='' OR id_efactura <= 0)");
  if(!anulat && paymentFlags != 0 && paymentFlags != PAYMENT_ALL) {
    std::vector<ORVString> parts;
    const bool paid = paymentFlags & PAYMENT_PAID, partial = paymentFlags & PAYMENT_PARTIAL;
    if(paid && partial)
      parts.push_back("(achitat_val>0)");
    else if(paid)
      parts.push_back("(achitat_val>0 AND achitat_val>=tot)");
    else if(partial)
      parts.push_back("(achitat_val>0 AND achitat_val<tot)");
    const int unpaid = PAYMENT_NOT_DUE | PAYMENT_DUE_SOON | PAYMENT_OVERDUE;
    // Due dates are compared with the local calendar day, as the user reads them.
    if((paymentFlags & unpaid) == unpaid)
      parts.push_back(ORVString::formatted("(%s)", kUnpaid));
    else {
      if(paymentFlags & PAYMENT_NOT_DUE)
        parts.push_back(
            ORVString::formatted("(%s AND scadenta > DATE('now', 'localtime', '+%d days'))", kUnpaid, g_scadenta));
      if(paymentFlags & PAYMENT_DUE_SOON)
        parts.push_back(ORVString::formatted("(%s AND scadenta BETWEEN DATE('now', 'localtime') AND DATE('now', "
                                             "'localtime', '+%d days'))",
                                             kUnpaid, g_scadenta));
      if(paymentFlags & PAYMENT_OVERDUE)
        parts.push_back(ORVString::formatted("(%s AND scadenta < DATE('now', 'localtime'))", kUnpaid));
    }
    if(!parts.empty()) out.append(" AND (").append(ORVString::join(parts, ORVString(" OR "))).append(")");
  }
  out.append(documentFilterBenef(binds, "", benefPattern));
  ORVString plucru(plucruPattern);
  plucru.makeUpper().trim();
  if(plucru.length() > 0) {
    out.append(" AND UPPER(benef_plucru) LIKE ?");
    binds.add(ORVSQLBind(ORVString("%") + plucru + "%"));
  }
  return out;
}
