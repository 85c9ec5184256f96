#pragma once
// The PDF of one stored invoice as the program hands it out (mass generation, e-mail): A4
// portrait, 1 cm margins, the number padded as the invoice parameters ask.

#include "core/ORVString.h"
#include "models/ORVModelFacturaBase.h"

class ORVInvoicePdf {
public:
  /// 1 cm in PDF points.
  static constexpr double kOneCm = 28.346457;

  /// The number width of invoices (`zero_prefix` of param_facturi), 0 when none is set.
  static unsigned numberWidth();
  /// The invoice drawn in `language` ("ro", "en") as PDF bytes; ORVException from the
  /// print engine, ORVException_old from the database.
  static ORVString render(const ORVModelFacturaBase::Row& invoice, const ORVString& language, unsigned numberWidth);
};
