#pragma once
// ORVPrnFactura: the print model of an invoice or proforma on the newer print engine, the
// ready-made texts from which the invoice layout (drawInvoice) draws one document.
//
// Markup and data. The engine's text block reads "[ ] { } ^" as markup, and the layout
// translates every "{key}" it is given, so data must never pass through either. The model
// therefore keeps the program's own labels apart from the data:
//   - `title` and the `label` of every Detail are markup: translation keys in braces
//     ("{FACTURĂ}", "{Sediu}: ", "{Regim TVA}: {taxare inversă}") or a fixed sentence of
//     the program. The layout passes them through translateMarkup and appends them as markup.
//   - Every other text is data (names, codes, addresses, notes, delegate, totals, lines and
//     the `value` of every Detail): the layout appends it with the text block's literal
//     append, never translated, so that a buyer "[Alfa] {Beta}" prints as written.
//   - A detail block (sellerDetails, buyerDetails) is written, for each Detail in order, as
//     T(label) as markup (T: translateMarkup with the translations), then value literally,
//     then LF when `lineBreak` is set. A Detail with an empty label and value is an empty
//     line. The seller's VAT line is the last Detail and has no LF after it.
//   - The buyer heading is "[" + T(buyerHeading.label) as markup, buyerHeading.value (the
//     buyer's name) literally, then "]".
// Written in that order, a block reads "{Sediu}: " + address + LF + "{Cont}: " + account …;
// the model only keeps which pieces are markup and which are data.

#include "core/ORVString.h"
#include "core/ORVStringMap.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelProdus.h"
#include "models/ORVModelProformaBase.h"

#include <vector>

class ORVPrnDoc;

/// The texts, logo and lines of one printed invoice or proforma (plain record).
class ORVPrnFactura {
public:
  /// One line of a detail block: a label of the program and the data it introduces.
  struct Detail {
    ORVString label;       // markup: translation keys in braces, "{Cont}: "
    ORVString value;       // data, appended literally
    bool lineBreak = true; // whether LF follows the value
  };
  /// The shipping data (delegate) of the document.
  struct Delegate {
    ORVString name;            // delegate's name
    ORVString idSeries;        // identity-card series
    ORVString idNumber;        // identity-card number
    ORVString idIssuedBy;      // who issued the identity card
    ORVString transport;       // means of transport
    ORVString transportNumber; // vehicle number
    ORVString date;            // shipping date as stored (YYYY-MM-DD)
    ORVString time;            // shipping time
  };
  /// The exchange-rate note of the document; printed only when `currency` is not empty.
  struct Exchange {
    ORVString currency;   // currency the rate is for
    ORVString multiplier; // units of the currency, decimal text
    ORVString rate;       // RON for `multiplier` units, 4 decimals
  };
  /// The document totals, each with 2 decimals; the RON ones are empty for a RON document.
  struct Totals {
    ORVString value;    // total without VAT
    ORVString valueRon; // the same in RON
    ORVString vat;      // total VAT
    ORVString vatRon;   // the same in RON
    ORVString total;    // total to pay
    ORVString totalRon; // the same in RON
    ORVString currency; // currency of the document
  };

  ORVString title;                   // markup: "{FACTURĂ}" or "{FACTURĂ PROFORMĂ}"
  Detail subtitle;                   // e-invoices: document-type caption (markup) and type code
  ORVString uploadIndex;             // e-invoices: upload index of the e-Factura message
  ORVString uploadDate;              // e-invoices: upload date (YYYY-MM-DD)
  ORVString uploadTime;              // e-invoices: upload time
  ORVString series;                  // document series
  ORVString number;                  // document number, zero-padded to the number width
  ORVString date;                    // document date as stored (YYYY-MM-DD)
  ORVString logoPng;                 // the company logo as PNG bytes; empty: no logo
  ORVString sellerName;              // issuing company's name
  ORVString sellerFiscalCode;        // its fiscal attribute and code, joined and trimmed
  ORVString sellerRegCom;            // its trade-register number
  std::vector<Detail> sellerDetails; // address, accounts, contacts, capital, VAT line
  Detail buyerHeading;               // "{Cumpărător}: " and the buyer's name
  ORVString buyerFiscalCode;         // buyer's fiscal attribute and code, joined and trimmed
  ORVString buyerRegCom;             // buyer's trade-register number
  std::vector<Detail> buyerDetails;  // buyer's address, account and bank
  ORVString notes;                   // the document's observations
  ORVString issuedBy;                // who issued the document
  Delegate delegate;                 // shipping data
  Exchange exchange;                 // exchange-rate note
  Totals totals;                     // document totals
  int paymentTermDays = 0;           // payment term in days; 0: none
  ORVString dueDate;                 // due date as stored
  double lineWidth = 0.5;            // width of the layout's rules, points
  ORVString language;                // language of the printout ("ro", "en"); selects translations
  ORVString context;                 // translation context: "factura"
  std::vector<ORVModelProdus> lines; // the document lines

  /// Every text empty, no lines, no payment term, rules 0.5 points wide.
  ORVPrnFactura() = default;

  /// The model of a stored invoice: its texts, the company logo, its lines, in `language`;
  /// the number zero-padded to `numberWidth` digits.
  static ORVPrnFactura fromFactura(const ORVModelFacturaBase::Row& invoice, const ORVString& language,
                                   unsigned numberWidth);
  /// The model of a stored proforma (no fax line, no payment term, no exemption sentence).
  static ORVPrnFactura fromProforma(const ORVModelProformaBase::Row& proforma, const ORVString& language,
                                    unsigned numberWidth);
  /// The stored logo's PNG bytes; empty when there is none or it cannot be read.
  static ORVString loadLogo();
  /// Label → translation of one language and context; empty when either is empty, and as
  /// far as it was read when the database fails.
  static ORVStringMap loadTranslations(const ORVString& language, const ORVString& context);

  /// Fills the model of an invoice and draws it on `doc` from its current page on.
  static void printFactura(ORVPrnDoc& doc, const ORVModelFacturaBase::Row& invoice, const ORVString& language,
                           unsigned numberWidth);
  /// Fills the model of a proforma and draws it on `doc` from its current page on.
  static void printProforma(ORVPrnDoc& doc, const ORVModelProformaBase::Row& proforma, const ORVString& language,
                            unsigned numberWidth);
  /// Loads the model's translations and draws it on `doc`.
  static void render(ORVPrnDoc& doc, const ORVPrnFactura& model);
  /// The invoice layout: draws `model` on `doc`, its labels translated by `translations`
  /// (label without braces → translation); data is appended literally (see above).
  static void drawInvoice(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations);
  /// The e-invoice layout: draws a model filled from a UBL document on `doc`, appending
  /// pages as needed; labels as in drawInvoice, the detail values, notes and cells literally.
  static void drawEFactura(ORVPrnDoc& doc, const ORVPrnFactura& model, const ORVStringMap& translations);
};
