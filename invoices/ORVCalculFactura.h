#pragma once
// The arithmetic behind every amount of the invoice editor, as functions of the lines'
// texts, so that it runs (and is tested) without a display:
//   - ORVCalculFactura::computeLine: the product line of the line dialog, from its fields;
//   - ORVCalculFactura::recalculate: the article list after every change of its lines,
//     common decimals, percentage lines and the three totals, rewriting the row texts;
//   - ORVCalculFactura::totalText: a total as its field shows it.
// The editor applies recalculate to its article list with recalculateArticleList
// (invoices/ORVCalculArticole.h).

#include "core/ORVDecimal.h"
#include "core/ORVString.h"

#include <vector>

class ORVModelProdus;

/// Line and totals computation of invoice-like documents; every amount is an ORVDecimal.
class ORVCalculFactura {
public:
  /// The four decimal flags of document lines.
  struct Flags {
    bool normQty = true;       // every quantity gets the same number of decimals
    bool optQty = false;       // only significant decimals of a quantity count
    bool normPrice = true;     // every unit price without VAT gets the same number of decimals
    bool optPrice = false;     // only significant decimals of a unit price count
    bool evenDecimals = false; // 1 decimal counts as 2 and 3 as 4 (quantities 2, prices 4)

    /// The application-wide flags, as start-up and the invoicing settings leave them.
    static Flags current();
    /// The proforma's fixed rule: significant decimals only, made even (0, 2 or more for a
    /// quantity, 2, 4 or more for a unit price), whatever the invoicing settings say.
    static Flags proforma();
  };

  /// The three totals of a document; each is a sum of amounts rounded to 2 decimals.
  struct Totals {
    ORVDecimal value; // without VAT
    ORVDecimal vat;   // VAT
    ORVDecimal due;   // value + VAT
  };

  /// What the line dialog holds when it computes its product line.
  struct LineInput {
    ORVString qty;            // the quantity field
    ORVString price;          // the price field, with or without VAT as vatIncluded says
    ORVString vatChoice;      // the VAT choice text ("19%", "K", "taxare inversă")
    bool vatPayer = true;     // the issuing company is a VAT payer
    bool vatIncluded = false; // the "TVA inclus" box is ticked
    int priceDecimals = 2;    // the decimals spinner, 2 to 8
  };

  /// The dialog's fresh line computed: qty, cota_tva (the rate with 2 decimals, 0.00 for a
  /// regime or a non-payer), pret_fara_tva, pret_cu_tva, val_fara_tva, val_tva, val_cu_tva.
  static ORVModelProdus computeLine(const LineInput& in);

  /// Recomputes the article-list rows in place (each the column texts of
  /// ORVModelProdus::toColumns, no row number) and gives the totals. A row of fewer than
  /// eleven texts keeps its length when the texts it lacks stay empty; texts past the
  /// eleventh are kept. The indexes of the rows whose texts changed go to `pChanged`.
  static Totals recalculate(const std::vector<std::vector<ORVString> *>& rows, const Flags& flags,
                            std::vector<size_t> *pChanged = nullptr);
  /// The same over a vector of rows.
  static Totals recalculate(std::vector<std::vector<ORVString>>& rows, const Flags& flags,
                            std::vector<size_t> *pChanged = nullptr);

  /// A total as shown: 2 decimals, "," between thousands, "-" when negative, empty when 0.
  static ORVString totalText(const ORVDecimal& amount);
};
