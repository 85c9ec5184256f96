// The shop sends prices and values with VAT and a bare VAT rate; a document line stores
// them without VAT, the VAT apart and the rate as the line dialog writes it ("19%"), which
// is what the e-invoice and the accounting exports read. Values are taken apart in ORVFixed
// so that the line's VAT is the value minus its unrounded part without VAT, as the shop's
// own receipt computes it; only the texts are rounded.
#include "orders/ORVComandaDocument.h"

#include "core/ORVFixed.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"

#include <cctype>

namespace {

/// The row's column text, empty past its end.
ORVString column(const ORVListIface::Item& row, size_t index) {
  return index < row.columns.size() ? row.columns[index] : ORVString();
}

/// Digits with at most one decimal point, nothing else.
bool isBareNumber(const ORVString& text) {
  const char *z = text.text();
  int digits = 0, points = 0;
  for(int i = 0; i < text.length(); ++i) {
    if(isdigit(static_cast<unsigned char>(z[i])))
      ++digits;
    else if(z[i] == '.' && points == 0)
      ++points;
    else
      return false;
  }
  return digits > 0;
}

/// The columns both document models share.
template<class Model> void fillDocument(ORVModelComanda::Comanda& order, Model& doc) {
  doc.moneda = "RON";
  doc.moneda_multi = 1;
  doc.curs_valutar = 1.0;
  doc.benef_den = order.benef_den.get();
  doc.benef_sediu = order.benef_sediu.get();
  doc.benef_localitate = order.benef_localitate.get();
  doc.benef_judet = order.benef_judet.get();
  doc.benef_tara = "România";
  doc.benef_atrf = order.benef_atrf.get();
  doc.benef_cui = order.benef_cif.get();
  doc.benef_regcom = order.benef_regcom.get();
  doc.benef_cont = order.benef_iban.get();
  doc.benef_banca = order.benef_banca.get();
  doc.benef_email = order.exped_email.get();
  doc.deleg_nume = order.exped_pers_contact.get();
  doc.produse = order.produse.list ? ORVComandaDocument::lines(order.produse) : ORVString();
}

} // namespace

ORVString ORVComandaDocument::rate(const ORVString& received) {
  return isBareNumber(received) ? received + "%" : received;
}

ORVString ORVComandaDocument::line(const ORVListIface::Item& row) {
  const ORVFixed price(column(row, 4));
  const ORVFixed value(column(row, 5));
  ORVFixed factor(column(row, 6));
  factor += ORVFixed(100);
  factor /= 100.0;

  ORVFixed priceNet = price;
  priceNet /= factor;
  ORVFixed valueNet = value;
  valueNet /= factor;
  ORVFixed vat = value;
  vat -= valueNet;

  const ORVString last = row.columns.size() > 7 ? row.columns[7] : price.toString(2);
  const ORVString fields[11] = {column(row, 0),
                                ORVString(),
                                ORVString(),
                                column(row, 1),
                                column(row, 2),
                                ORVString::formatted("%0.2f", column(row, 3).toDouble()),
                                priceNet.toString(2),
                                valueNet.toString(2),
                                rate(column(row, 6)),
                                vat.toString(2),
                                last};
  ORVString out = fields[0];
  for(int i = 1; i < 11; ++i)
    out.append('\t').append(fields[i]);
  return out;
}

ORVString ORVComandaDocument::lines(ORVListIface& produse) {
  ORVString out;
  for(int i = 0; i < produse.count(); ++i) {
    if(i > 0) out.append('\n');
    out.append(line(produse.item(i)));
  }
  return out;
}

void ORVComandaDocument::fill(ORVModelComanda::Comanda& order, ORVModelProforma& proforma) {
  fillDocument(order, proforma);
}

void ORVComandaDocument::fill(ORVModelComanda::Comanda& order, ORVModelFactura& factura) {
  fillDocument(order, factura);
}
