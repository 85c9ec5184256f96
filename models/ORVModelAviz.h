#pragma once
// Delivery notes: the generated table model plus numbering, the buyer's searchable name
// and the filter of the delivery-note list.

#include "models/ORVModelAvizBase.h"

class ORVSQLBinds;

/// One delivery note of table avize.
class ORVModelAviz : public ORVModelAvizBase {
public:
  /// An empty delivery note.
  ORVModelAviz() = default;
  ~ORVModelAviz() = default;

  /// Copies the issuing company's data into the issuer columns; returns the note.
  ORVModelAviz& setPrestator(const ORVModelPrestator& prestator);
  /// Copies the defaults of the parameter row; returns the note.
  ORVModelAviz& setParam(const ORVModelParamAvizBase& param);

  /// The WHERE part of a delivery-note list query; its values are appended to `binds`.
  static ORVString buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                               const ORVString& serie, const ORVString& nr, const ORVString& benefPattern, bool anulat);

  /// Numbers a new note from param_avize and sets benef_den_searchable.
  bool beforeSave() override;
};
