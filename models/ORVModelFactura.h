#pragma once
// Invoices: the generated table model plus numbering, the buyer's searchable name, the
// per-VAT-rate totals, the links to the delivery note or proforma an invoice was made
// from, the caller's hook after saving, the e-Factura fields and the invoice list filter.

#include "models/ORVModelFacturaBase.h"

#include <cstdint>
#include <functional>
#include <vector>

class ORVSQLBinds;

/// Days to the due date that the "due soon" and "not due yet" filters look ahead: the
/// scadenta of row 1 of param_facturi, set at start-up and when the parameters change.
extern int g_scadenta;

/// Payment-state bits of ORVModelFactura::buildFilter.
enum ORVFacturaPaymentFlag {
  PAYMENT_PAID = 1,     // paid in full
  PAYMENT_PARTIAL = 2,  // partly paid
  PAYMENT_NOT_DUE = 4,  // unpaid, due later than g_scadenta days from today
  PAYMENT_DUE_SOON = 8, // unpaid, due within g_scadenta days
  PAYMENT_OVERDUE = 16, // unpaid, past its due date
  PAYMENT_ALL = 31,     // every state: no condition
};

/// One invoice of table facturi.
class ORVModelFactura : public ORVModelFacturaBase {
public:
  std::function<bool(const ORVModelFactura&)> onSaved; // runs after the row was written; its result is save()'s
  int idAviz = 0;                                      // delivery note this invoice is made from (0: none)
  int idProforma = 0;                                  // proforma this invoice is made from (0: none)
  bool keepSerie = false;                              // numbering leaves serie alone
  bool keepNr = false;                                 // numbering leaves nr (and the counter) alone
  bool isNew = true;                                   // whether the last save inserted the row

  /// An empty invoice.
  ORVModelFactura() = default;
  ~ORVModelFactura() = default;

  /// Records an upload to e-Factura: the upload index, no status yet, the time now. Runs
  /// in a transaction of its own; on failure rolls it back and throws ORVException_old.
  static void setIdEFactura(int invoiceId, int64_t uploadIndex);
  /// Sets the e-Factura status of every invoice with one of the upload indexes; nothing
  /// for an empty list. Own transaction; on failure rolls back and throws ORVException_old.
  static void setStatusEFactura(const std::vector<int64_t>& uploadIndexes, int status);

  /// The WHERE part of an invoice list query; its values are appended to `binds`.
  static ORVString buildFilter(ORVSQLBinds& binds, const ORVString& dateFrom, const ORVString& dateTo,
                               const ORVString& serie, const ORVString& nr, const ORVString& benefPattern,
                               const ORVString& plucruPattern, bool anulat, bool netransmise, int paymentFlags);

  /// Numbers a new invoice (unless keepSerie / keepNr), sets benef_den_searchable and the
  /// per-rate totals optax_1..4, sfdd and scdd.
  bool beforeSave() override;
  /// Links the source delivery note and proforma to a new invoice, then runs onSaved.
  bool afterSave() override;

private:
  void computeTaxTotals();
};
