/*
 * Builds four document-list exports on ORVListExport. Each function picks a column table and
 * starts from a fixed SELECT; the model's buildFilter then adds its filter text and binds, an
 * ordering is appended, and the request runs with a settings section named after the function. In
 * every table the first column, Nr. Crt., has no select expression, and each later column pairs in
 * order with one.
 */
#include "exports/ORVDocumentExports.h"

#include "models/ORVApplicationSettings.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelChitanta.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"
#include "widgets/ORVListExport.h"

namespace {

using Column = ORVListExport::Column;
// Each column table ends with a {nullptr, 0} entry after its last column.
constexpr int kText = ORVListExport::kText, kDecimal = ORVListExport::kDecimal, kDate = ORVListExport::kDate;

const Column kAvize[] = {{"Nr. Crt.", kText}, {"Document", kText},      {"Data", kDate},       {"Beneficiar", kText},
                         {"CIF/CNP", kText},  {"Nr. Reg. Com.", kText}, {"Valoare", kDecimal}, {nullptr, 0}};
const Column kChitante[] = {{"Nr. Crt.", kText},   {"Document", kText}, {"Data", kDate},    {"Factura", kText},
                            {"Data", kDate},       {"Platitor", kText}, {"CIF/CNP", kText}, {"Nr. Reg. Com.", kText},
                            {"Valoare", kDecimal}, {nullptr, 0}};
const Column kTotals[] = {
    {"Nr. Crt.", kText},      {"Document", kText},   {"Data", kDate},   {"Beneficiar", kText}, {"CIF/CNP", kText},
    {"Nr. Reg. Com.", kText}, {"Valoare", kDecimal}, {"TVA", kDecimal}, {"Total", kDecimal},   {nullptr, 0}};
const Column kFacturiPlati[] = {{"Nr. Crt.", kText},   {"Document", kText},   {"Data", kDate},
                                {"Beneficiar", kText}, {"CIF/CNP", kText},    {"Nr. Reg. Com.", kText},
                                {"Valoare", kDecimal}, {"TVA", kDecimal},     {"Total", kDecimal},
                                {"Achitat", kDecimal}, {"Dată plată", kDate}, {"Instr. plată", kText},
                                {"Obs. plată", kText}, {nullptr, 0}};

// Amounts become RON as value times rate divided by currency multiplier: 100 EUR at rate 4.97 and
// multiplier 1 give 497. The document text adds the currency only when it is not RON, as in "A-12
// (EUR)".
const char *const kAvizeSelect =
    "SELECT serie || '-' || nr || (CASE WHEN moneda = 'RON' THEN '' ELSE ' (' || moneda || ')' END), data, "
    "benef_den, TRIM(benef_atrf || '' || benef_cui), benef_regcom, (val*curs_valutar)/moneda_multi FROM avize ";
// The LEFT OUTER JOIN keeps receipts without a matching invoice, listed with no invoice number or
// date. Columns are qualified because facturi also has serie, nr, data and val.
const char *const kChitanteSelect =
    "SELECT chitante.serie || '-' || chitante.nr || (CASE WHEN chitante.moneda = 'RON' THEN '' ELSE ' (' || "
    "chitante.moneda || ')' END), chitante.data, facturi.serie || '-' || facturi.nr, facturi.data, "
    "chitante.benef_den, TRIM(chitante.benef_atrf || '' || chitante.benef_cui), chitante.benef_regcom, "
    "(chitante.val*chitante.curs_valutar)/chitante.moneda_multi FROM chitante LEFT OUTER JOIN facturi ON "
    "id_factura=facturi.id ";
const char *const kProformeSelect =
    "SELECT serie || '-' || nr || (CASE WHEN moneda = 'RON' THEN '' ELSE ' (' || moneda || ')' END), data, "
    "benef_den, TRIM(benef_atrf || '' || benef_cui), benef_regcom, (val*curs_valutar)/moneda_multi, "
    "(tva*curs_valutar)/moneda_multi, (tot*curs_valutar)/moneda_multi FROM proforme ";
// The instrument name comes from nom_instrumente_plata by payment_means_code; the outer join keeps
// invoices without a matching code.
const char *const kFacturiSelect =
    "SELECT serie || '-' || nr || (CASE WHEN moneda = 'RON' THEN '' ELSE ' (' || moneda || ')' END), data, "
    "benef_den, TRIM(benef_atrf || '' || benef_cui), benef_regcom, (val*curs_valutar)/moneda_multi, "
    "(tva*curs_valutar)/moneda_multi, (tot*curs_valutar)/moneda_multi, (achitat_val*curs_valutar)/moneda_multi, "
    "achitat_data, nom_instrumente_plata.den_ro, achitat_obs FROM facturi LEFT OUTER JOIN nom_instrumente_plata "
    "ON nom_instrumente_plata.cod = payment_means_code";
// Shared by the lists that read one table. Receipts need their own ordering qualified with
// chitante, because the joined facturi has the same columns.
const char *const kByDate = " ORDER BY data, serie, nr";

// The request is filled by the caller's lambda (columns, query, binds), then run with the
// folder and file kind of the section.
template<class Fill> void exportList(const char *zSection, Fill fill) {
  // fill must run before runStored, because it sets the columns and builds sql together with the
  // binds.
  ORVListExport request;
  fill(request);
  request.runStored(zSection);
}

} // namespace

void ORVExportAvize(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                    const ORVString& partnerName, bool cancelledOnly) {
  exportList("ORVExportAvize", [&](ORVListExport& r) {
    r.columns = kAvize;
    // buildFilter returns the filter text and adds its values to r.binds in the same call, so the
    // text and the binds come from one place.
    r.sql = kAvizeSelect + ORVModelAviz::buildFilter(r.binds, from, to, series, number, partnerName, cancelledOnly) +
            kByDate;
  });
}

void ORVExportChitante(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                       const ORVString& partnerName, bool cancelledOnly) {
  exportList("ORVExportChitante", [&](ORVListExport& r) {
    r.columns = kChitante;
    // The filter comes from the receipt model and is followed by the receipt-qualified ordering.
    r.sql = kChitanteSelect +
            ORVModelChitanta::buildFilter(r.binds, from, to, series, number, partnerName, cancelledOnly) +
            " ORDER BY chitante.data, chitante.serie, chitante.nr";
  });
}

void ORVExportProforme(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                       const ORVString& partnerName, bool cancelledOnly) {
  exportList("ORVExportProforme", [&](ORVListExport& r) {
    r.columns = kTotals;
    // Proformas share kTotals with invoices while payment tracking is off.
    r.sql = kProformeSelect +
            ORVModelProforma::buildFilter(r.binds, from, to, series, number, partnerName, cancelledOnly) + kByDate;
  });
}

void ORVExportFacturi(const ORVString& from, const ORVString& to, const ORVString& series, const ORVString& number,
                      const ORVString& partnerName, const ORVString& workPoint, bool cancelledOnly, bool notSentOnly,
                      int paymentFlags) {
  exportList("ORVExportFacturi", [&](ORVListExport& r) {
    // Read at each call, so a change of payment tracking affects the next export; the invoice
    // query is the same either way.
    r.columns = g_trackPlati ? kFacturiPlati : kTotals;
    r.sql = kFacturiSelect +
            ORVModelFactura::buildFilter(r.binds, from, to, series, number, partnerName, workPoint, cancelledOnly,
                                         notSentOnly, paymentFlags) +
            kByDate;
  });
}
