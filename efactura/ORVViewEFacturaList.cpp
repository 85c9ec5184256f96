// The e-Factura message view's list download from the tax authority and its list export.
#include "core/ORVException_old.h"
#include "db/ORVSQLCondition.h"
#include "efactura/ORVEFactura.h"
#include "efactura/ORVViewEFactura.h"
#include "einvoice/ORVUblReader.h"
#include "models/ORVDatabase.h"
#include "widgets/ORVList.h"
#include "widgets/ORVListExport.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVProgressDialog.h"
#include "widgets/ORVWaitCursor.h"

#include <memory>

namespace {

// The authority keeps the messages of the last 60 days.
constexpr int kListDays = 60;

using Column = ORVListExport::Column;
// Headers of the export sheet. The final entry, with a null name, ends the array. Valoare is the
// one decimal column, matching the query's valoare_factura / 100.0.
const Column kXlsColumns[] = {
    {"Nr. Crt.", ORVListExport::kText},
    {"Index de incarcare", ORVListExport::kText},
    {"Data/ora transmitere", ORVListExport::kText},
    {"Tip mesaj", ORVListExport::kText},
    {"Vanzator", ORVListExport::kText},
    {"CIF", ORVListExport::kText},
    {"Cumparator", ORVListExport::kText},
    {"CIF", ORVListExport::kText},
    {"Nr. factura", ORVListExport::kText},
    {"Data", ORVListExport::kText},
    {"Valoare", ORVListExport::kDecimal},
    {nullptr, 0},
};

// Copies only the fields the downloaded list gives into the cache's row type. The seller and buyer
// names, invoice number, date and value are added later by rewriteRow, once the invoice itself is
// downloaded.
ORVModelCacheMesajeEFactura::Listed listedOf(const ORVEFacturaMessage& m) {
  ORVModelCacheMesajeEFactura::Listed listed;
  listed.uploadIndex = m.uploadIndex;
  listed.downloadId = m.downloadId;
  listed.date = m.date;
  listed.time = m.time;
  listed.type = m.type;
  listed.details = m.details;
  listed.cif = m.cif;
  listed.buyerCif = m.buyerCif;
  return listed;
}

} // namespace

// Fetches the authority's list, stores it in the cache, then calls loadList to rebuild the view. A
// cancelled fetch returns before the cache is touched.
void ORVViewEFactura::downloadMessageList() {
  std::vector<ORVEFacturaMessage> messages;
  try {
    ORVWaitCursor wait;
    // Created lazily inside the callback, so a list of one page never opens a dialog. The
    // unique_ptr destroys the dialog when the try block ends, on a throw as well.
    std::unique_ptr<ORVProgressDialog> progress;
    // One page comes at once; a longer list shows how far it is and can be cancelled.
    messages = ORVEFactura::list(kListDays, false, [&](int page, int pageCount) {
      // Returning true lets the fetch go on. With 0 or 1 pages nothing is shown. Example: for
      // pages 1 to 5 of 5, the dialog is created on page 1 and updated on each call, and a cancel
      // makes the callback return false.
      if(pageCount < 2) return true;
      if(!progress) {
        progress = std::make_unique<ORVProgressDialog>(getApp(), "Mesaje SPV",
                                                       "Se citeşte lista de mesaje de la ANAF...", true);
        progress->start();
      }
      progress->setProgress(page, pageCount, "pagina ");
      return !progress->cancelled();
    });
  }
  catch(const ORVException_old& e) {
    // A cancelled list keeps nothing and needs no box: the user asked for it.
    if(e.message == ORVString(ORVEFactura::kListCancelled)) return;
    // Other failures are shown and then fall through. messages is still empty because the
    // assignment never completed, yet the cache write and loadList below still run.
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                            "Nu s-a putut obține lista de mesaje eFactura de la SPV.\n\nEroare internă:\n" + e.message);
  }
  std::vector<ORVModelCacheMesajeEFactura::Listed> listed;
  listed.reserve(messages.size());
  for(const ORVEFacturaMessage& m : messages)
    listed.push_back(listedOf(m));
  // Applied only while g_fixDbV31Pending is set, and before insertPage, so the stored page already
  // carries its changes.
  if(g_fixDbV31Pending) ORVModelCacheMesajeEFactura::fixDbV31(listed);
  try {
    ORVWaitCursor wait;
    ORVModelCacheMesajeEFactura::insertPage(listed);
  }
  catch(const ORVException_old& e) {
    // Only reported. Control still reaches loadList.
    ns_ORVMessageBox::exception(ns_ORVMessageBox::mainOwner(), "Eroare",
                                "Nu s-a putut salva lista de mesaje eFactura în cache.", e);
  }
  loadList();
}

// Exports the rows now listed, found by their cache ids in the kId extra. The query orders them by
// send date, send time and upload index, not by the view's order.
void ORVViewEFactura::exportXls() {
  std::vector<uint64_t> ids;
  ids.reserve(messageList->count());
  for(int i = 0; i < messageList->count(); ++i)
    ids.push_back(messageList->item(i).extra[kId].toULongLong());
  ORVSpvExportXls(ids);
}

// The values are read back from cache_mesaje_efactura, so the sheet shows what the cache holds.
// Send date and time are joined with a space into one column. valoare_factura is kept in
// hundredths, so 12345 becomes 123.45.
void ORVSpvExportXls(const std::vector<uint64_t>& ids) {
  ORVListExport request;
  request.columns = kXlsColumns;
  // The ids are the cache's own row numbers: the condition holds no outside text.
  request.sql = ORVString("SELECT index_incarcare, data_transmitere_anaf || ' ' || ora_transmitere_anaf, tip_mesaj, "
                          "denumire_emitent, cif_emitent, denumire_beneficiar, cif_beneficiar, nr_factura, "
                          "data_factura, valoare_factura / 100.0 FROM cache_mesaje_efactura WHERE ") +
                idListCondition(ids, "id") + " ORDER BY data_transmitere_anaf, ora_transmitere_anaf, index_incarcare";
  request.runStored("ORVSpvExportXls");
}

// Copies the open invoice's names, number, date and value into the row's visible columns and
// hidden extras, and refreshes that row. It then stores the same values, with the archive, in the
// cache under the upload index. Without an open invoice it does nothing.
void ORVViewEFactura::rewriteRow(ORVListIface::Item& row) {
  if(!openInvoice) return;
  const ubl::Invoice& invoice = *openInvoice;
  const ORVString seller(invoice.supplier.registrationName);
  const ORVString buyer(invoice.customer.registrationName);
  const ORVString number(invoice.id);
  const ORVString issueDate(invoice.issueDate);
  // An amount that is no number counts as 0, as an empty one does.
  ORVDecimal total(ORVString(invoice.legalMonetaryTotal.taxInclusiveAmount));
  // Hundredths, the unit valoare_factura is stored in, which ORVSpvExportXls divides by 100.
  const int64_t hundredths = total.valid ? total.toScaled(2) : 0;
  const ORVString value = valueText(hundredths);

  row.extra[kIssuerName] = row.columns[kColIssuer] = seller;
  row.extra[kBuyerName] = row.columns[kColBuyer] = buyer;
  row.extra[kInvoiceNumber] = row.columns[kColNumber] = number;
  row.extra[kInvoiceDate] = issueDate;
  // The extra keeps the date as the invoice gives it. Only the column gets the display form, and
  // print formats the extra again for its dialog.
  row.columns[kColDate] = issueDate.toDisplayDate('-');
  row.extra[kValueText] = row.columns[kColValue] = value;
  // updateItem takes an index, so the row is found by address. row must be an item of messageList
  // for the view to refresh.
  for(int i = 0; i < messageList->count(); i++) {
    if(&messageList->item(i) == &row) messageList->updateItem(i);
  }

  ORVModelCacheMesajeEFactura::Entry entry;
  entry.cif_emitent = row.extra[kIssuerCif].toLongLong();
  entry.cif_beneficiar = row.extra[kBuyerCif].toLongLong();
  entry.denumire_emitent = seller;
  entry.denumire_beneficiar = buyer;
  entry.nr_factura = number;
  entry.data_factura = issueDate;
  entry.valoare_factura = hundredths;
  // The archive is stored with the invoice data, so a later opening finds it in the cache and
  // needs no new download.
  entry.blob_mesaj = openArchive;
  ORVModelCacheMesajeEFactura::saveBlob(row.extra[kUploadIndex].toULongLong(), entry);
}
