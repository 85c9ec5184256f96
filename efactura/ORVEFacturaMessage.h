#pragma once
// One message of the tax authority's e-Factura message list, as the list and its join with the
// local invoices give it, and the two attributes of a buyer's message read from its archive.

#include "core/ORVString.h"

/// One message of the list (or a local upload the list does not name yet); all texts.
struct ORVEFacturaMessage {
  ORVString uploadIndex;   // "id_solicitare": the upload the message is about
  ORVString date;          // creation date, YYYY-MM-DD
  ORVString time;          // creation time, hh:mm
  ORVString downloadId;    // "id": what ORVEFactura::download takes
  ORVString type;          // "tip" lower-cased ("factura trimisa", "erori factura", ...)
  ORVString details;       // "detalii"
  ORVString invoiceSeries; // series of the local invoice (join only)
  ORVString invoiceNumber; // number of the local invoice (join only)
  ORVString invoiceDate;   // DD-MM-YYYY of the local invoice (join only)
  ORVString cif;           // fiscal code given with the message
  ORVString buyerCif;      // after "cif_beneficiar=" in the details, or the invoice's buyer code
  ORVString buyerName;     // buyer of the local invoice (join only)
  ORVString invoiceTotal;  // total of the local invoice, two decimals (join only)
};

/// A buyer's message about an invoice: the root attributes of its XML document.
struct ORVEFacturaBuyerMessage {
  ORVString uploadIndex; // "index_incarcare"
  ORVString message;     // "message"
};
