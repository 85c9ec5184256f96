#pragma once
// The invoice-like page of the older print engine: one copy of an invoice, proforma or
// delivery note drawn as a framed block (seller, title and number, logo, buyer, article
// table, observations, delivery block, totals and signatures) inside a rectangle.

#include "core/ORVString.h"
#include "models/ORVModelFacturaBase.h"

class ORVPrnDoc_old;
class ORVPrnFont_old;
class ORVPrnImage_old;

/// What the caller decides about one copy: where it goes, its fonts and its labels.
class ORVFacturaPageCtx {
public:
  double x = 0, y = 0, width = 0, height = 0; // the block's rectangle, mm
  double lineSpacing = 1.0;                   // extra space between header lines and after every row, mm
  ORVPrnFont_old *fontTitle = nullptr;        // 20 mm bold, for "ANULAT" only
  ORVPrnFont_old *fontHeader = nullptr;       // bold: title and grand total
  ORVPrnFont_old *fontBold = nullptr;         // bold: seller and buyer names
  ORVPrnFont_old *fontText = nullptr;         // regular: everything else
  ORVPrnFont_old *fontTextBold = nullptr;     // bold text size; filled by the callers, unused here
  ORVPrnImage_old *logo = nullptr;            // company logo, or none
  bool printTerm = false;                     // append the payment term to the observations
  ORVString paramTable = "param_facturi";     // table whose row 1 holds zero_prefix
  ORVString title = "FACTURĂ";                // document title, may hold "\n"
  ORVString totalLabel = "Total de plată";    // label of the amount to pay
  bool noVat = false;                         // draw as for a seller that is not a VAT payer
  bool compactTotals = false;                 // no totals row (delivery notes)

  /// The invoice defaults.
  ORVFacturaPageCtx();
  /// Releases the texts; fonts, logo and document belong to the caller.
  ~ORVFacturaPageCtx();
};

/// Draws one copy of the document on the open page of `doc`. When the article rows do not
/// fit the table it throws ORVException_old before anything is drawn, rather than print a
/// copy whose totals count rows it does not show; engine failures pass through as well.
void drawFactura(const ORVFacturaPageCtx& ctx, ORVPrnDoc_old& doc, const ORVModelFacturaBase::Row& factura);
