#pragma once
// Receipts: the generated table model plus numbering, the buyer's searchable name, the
// explanation of a receipt issued for an invoice and the filter of the receipt list.

#include "models/ORVModelChitantaBase.h"

class ORVSQLBinds;

/// One receipt of table chitante.
class ORVModelChitanta : public ORVModelChitantaBase {
public:
  /// An empty receipt.
  ORVModelChitanta() = default;
  ~ORVModelChitanta() = default;

  /// Copies the issuing company's data into the issuer columns; returns the receipt.
  ORVModelChitanta& setPrestator(const ORVModelPrestator& prestator);
  /// Copies the series and next number of the parameter row; returns the receipt.
  ORVModelChitanta& setParam(const ORVModelParamChitantaBase& param);
  /// Fills the receipt for an invoice, its explanation naming the invoice; returns the receipt.
  ORVModelChitanta& setFactura(const ORVModelFacturaBase& factura);

  /// The WHERE part of a receipt list query (columns named with their table, since the
  /// list may join facturi); its values are appended to `binds`.
  static ORVString buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                               const ORVString& serie, const ORVString& nr, const ORVString& benefPattern, bool anulat);

  /// Numbers a new receipt from param_chitante and sets benef_den_searchable.
  bool beforeSave() override;
};
