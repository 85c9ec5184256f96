// Receipt model: a new receipt is numbered from row 1 of param_chitante inside the caller's
// transaction; a receipt for an invoice explains itself with the invoice's series, number
// (zero-padded as the invoices print it) and date.
#include "models/ORVModelChitanta.h"

#include "core/ORVSearchIndex.h"
#include "models/ORVDocumentFilter.h"
#include "models/ORVDocumentNumbering.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParam.h"

ORVModelChitanta& ORVModelChitanta::setPrestator(const ORVModelPrestator& prestator) {
  ORVModelChitantaBase::setPrestator(prestator);
  return *this;
}

ORVModelChitanta& ORVModelChitanta::setParam(const ORVModelParamChitantaBase& param) {
  ORVModelChitantaBase::setParam(param);
  return *this;
}

// setFromFactura takes the invoice's receipt id, so an invoice that already has a receipt gets it
// updated rather than a second one inserted.
ORVModelChitanta& ORVModelChitanta::setFactura(const ORVModelFacturaBase& factura) {
  setFromFactura(factura);
  ORVString number;
  ORVModelParamFactura param;
  // The padding width comes from row 1 of the invoice parameters and applies only when that row
  // loads and the width is 2 to 9: width 5 turns nr 42 into "00042", otherwise it stays "42".
  if(param.load(1) && param.zero_prefix >= 2 && param.zero_prefix <= 9)
    number = ORVString::formatted("%0*lld", param.zero_prefix, static_cast<long long>(factura.nr));
  else
    number.setNum(factura.nr);
  expl1 =
      ORVString("c/v factură seria ") + factura.serie + " nr. " + number + " din " + factura.data.toDisplayDate('-');
  return *this;
}

bool ORVModelChitanta::beforeSave() {
  if(id == 0) {
    ORVModelParamChitanta param;
    // Only a new receipt (id 0) takes series and number from param_chitante; on failure this
    // returns false before the searchable name is set.
    if(!takeDocumentNumber(*this, param, TakeSerie::Yes, TakeNr::Yes)) return false;
  }
  // Recomputed on every save, so the searchable column follows edits to benef_den.
  benef_den_searchable = ORVSearchIndex::normalize(benef_den);
  return true;
}

ORVString ORVModelChitanta::buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                                        const ORVString& serie, const ORVString& nr, const ORVString& benefPattern,
                                        bool anulat) {
  // The head's bind values go in first and the buyer pattern's after, matching the order of their
  // placeholders in the text.
  ORVString out = documentFilterHead(binds, "chitante.", dateFrom, dateTo, serie, nr, anulat);
  out.append(documentFilterBenef(binds, "chitante.", benefPattern));
  return out;
}
