// Proforma model: a new proforma is numbered from row 1 of param_proforme, whose counter
// advances on the same connection inside the caller's transaction; every save refreshes
// the buyer's searchable name, and a caller's onSaved decides the result after the write.
#include "models/ORVModelProforma.h"

#include "core/ORVSearchIndex.h"
#include "models/ORVDocumentFilter.h"
#include "models/ORVDocumentNumbering.h"
#include "models/ORVModelParam.h"

ORVModelProforma& ORVModelProforma::setPrestator(const ORVModelPrestator& prestator) {
  ORVModelProformaBase::setPrestator(prestator);
  return *this;
}

ORVModelProforma& ORVModelProforma::setParam(const ORVModelParamProformaBase& param) {
  ORVModelProformaBase::setParam(param);
  return *this;
}

bool ORVModelProforma::beforeSave() {
  if(id == 0) {
    ORVModelParamProforma param;
    if(!takeDocumentNumber(*this, param, TakeSerie::Yes, TakeNr::Yes)) return false;
  }
  benef_den_searchable = ORVSearchIndex::normalize(benef_den);
  return true;
}

bool ORVModelProforma::afterSave() {
  return onSaved ? onSaved(*this) : true;
}

ORVString ORVModelProforma::buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                                        const ORVString& serie, const ORVString& nr, const ORVString& benefPattern,
                                        bool anulat) {
  ORVString out = documentFilterHead(binds, "", dateFrom, dateTo, serie, nr, anulat);
  out.append(documentFilterBenef(binds, "", benefPattern));
  return out;
}
