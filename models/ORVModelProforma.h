#pragma once
// Proformas: the generated table model plus numbering, the buyer's searchable name, the
// caller's hook after saving and the filter of the proforma list.

#include "models/ORVModelProformaBase.h"

#include <functional>

class ORVSQLBinds;

/// One proforma of table proforme.
class ORVModelProforma : public ORVModelProformaBase {
public:
  std::function<bool(const ORVModelProforma&)> onSaved; // runs after the row was written; its result is save()'s

  /// An empty proforma.
  ORVModelProforma() = default;
  ~ORVModelProforma() = default;

  /// Copies the issuing company's data into the issuer columns; returns the proforma.
  ORVModelProforma& setPrestator(const ORVModelPrestator& prestator);
  /// Copies the defaults of the parameter row; returns the proforma.
  ORVModelProforma& setParam(const ORVModelParamProformaBase& param);

  /// The WHERE part of a proforma list query; its values are appended to `binds`.
  static ORVString buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                               const ORVString& serie, const ORVString& nr, const ORVString& benefPattern, bool anulat);

  /// Numbers a new proforma from param_proforme and sets benef_den_searchable.
  bool beforeSave() override;
  /// The result of onSaved when it is set, else true.
  bool afterSave() override;
};
