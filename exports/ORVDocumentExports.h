#pragma once
// The list exports of the document views: each writes the documents that the view's filter
// selects, amounts in RON, through ORVListExport, keeping the folder and file kind in a
// settings section of its own. The filter texts are passed unchanged to the model's filter.

#include "core/ORVString.h"

/// Delivery notes of the filter (period as year-month-day texts, empty for an open end).
void ORVExportAvize(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                    const ORVString& partnerName, bool cancelledOnly);
/// Receipts of the filter, each with the invoice it pays.
void ORVExportChitante(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                       const ORVString& partnerName, bool cancelledOnly);
/// Proformas of the filter.
void ORVExportProforme(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                       const ORVString& partnerName, bool cancelledOnly);
/// Invoices of the filter; the payment columns are written while payment tracking is on.
void ORVExportFacturi(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                      const ORVString& partnerName, const ORVString& workPoint, bool cancelledOnly, bool notSentOnly,
                      int paymentFlags);
