// Delivery-note model: a new note is numbered from row 1 of param_avize, whose counter
// advances on the same connection inside the caller's transaction; every save refreshes
// the buyer's searchable name.
#include "models/ORVModelAviz.h"

#include "core/ORVSearchIndex.h"
#include "models/ORVDocumentFilter.h"
#include "models/ORVDocumentNumbering.h"
#include "models/ORVModelParam.h"

ORVModelAviz& ORVModelAviz::setPrestator(const ORVModelPrestator& prestator) {
  ORVModelAvizBase::setPrestator(prestator);
  return *this;
}

ORVModelAviz& ORVModelAviz::setParam(const ORVModelParamAvizBase& param) {
  ORVModelAvizBase::setParam(param);
  return *this;
}

bool ORVModelAviz::beforeSave() {
  if(id == 0) {
    ORVModelParamAviz param;
    if(!takeDocumentNumber(*this, param, TakeSerie::Yes, TakeNr::Yes)) return false;
  }
  benef_den_searchable = ORVSearchIndex::normalize(benef_den);
  return true;
}

ORVString ORVModelAviz::buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                                    const ORVString& serie, const ORVString& nr, const ORVString& benefPattern,
                                    bool anulat) {
  ORVString out = documentFilterHead(binds, "", dateFrom, dateTo, serie, nr, anulat);
  out.append(documentFilterBenef(binds, "", benefPattern));
  return out;
}
