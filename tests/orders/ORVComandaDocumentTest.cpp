// An order as a new proforma or invoice, without a display: each product row as the stored
// document line (prices taken apart into value without VAT and VAT, the rate in its stored
// form, a discount ending the line), rows joined in list order, and the buyer and delegate
// columns a fresh document gets from the form, nothing else of the order.
#include "orders/ORVComandaDocument.h"

#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"
#include "tests/orders/FakeList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

ORVListIface::Item row(std::vector<ORVString> columns) {
  ORVListIface::Item item;
  item.columns = std::move(columns);
  item.extra = {"Netix", "P-77", "R1"}; // brand, producer code, location: never in the line
  return item;
}

std::vector<std::string> fields(const ORVString& line) {
  std::vector<std::string> out;
  for(const ORVString& f : line.split('\t'))
    out.push_back(f.toStdString());
  return out;
}

} // namespace

TEST(ORVComandaDocument, ProductRowBecomesTheStoredLine) {
  struct Case {
    const char *name;
    std::vector<ORVString> columns; // sku, den, um, cant, pret, val, ctva [, discount]
    std::vector<std::string> want;  // the eleven fields
  };
  const Case cases[] = {
      {"19 per cent, two pieces",
       {"A1", "Cablu UTP", "buc", "2.00", "119.00", "238.00", "19"},
       {"A1", "", "", "Cablu UTP", "buc", "2.00", "100.00", "200.00", "19%", "38.00", "119.00"}},
      // 100 / 1.19 = 84.0336…: the VAT is 100 − 84.0336… = 15.9663… and not 100 − 84.03
      {"round price at 19",
       {"R1", "Robinet colţar", "buc", "1.00", "100.00", "100.00", "19"},
       {"R1", "", "", "Robinet colţar", "buc", "1.00", "84.03", "84.03", "19%", "15.97", "100.00"}},
      {"no rate: the prices carry no VAT",
       {"T12", "Ţeavă 1/2", "m", "2.50", "8.00", "20.00", ""},
       {"T12", "", "", "Ţeavă 1/2", "m", "2.50", "8.00", "20.00", "", "0.00", "8.00"}},
      {"discount row ends in its percentage",
       {"C9", "Cot PPR 20", "buc", "10.00", "1.19", "11.90", "19", "%10"},
       {"C9", "", "", "Cot PPR 20", "buc", "10.00", "1.00", "10.00", "19%", "1.90", "%10"}},
      {"9 per cent, quantity written with two decimals",
       {"K2", "Carte", "buc", "3", "10.90", "32.70", "9"},
       {"K2", "", "", "Carte", "buc", "3.00", "10.00", "30.00", "9%", "2.70", "10.90"}},
      {"rate already in the stored form",
       {"A1", "Cablu", "buc", "1.00", "119.00", "119.00", "19%"},
       {"A1", "", "", "Cablu", "buc", "1.00", "100.00", "100.00", "19%", "19.00", "119.00"}},
      {"zero rate",
       {"M", "Şurub", "buc", "1.00", "0.05", "0.05", "0"},
       {"M", "", "", "Şurub", "buc", "1.00", "0.05", "0.05", "0%", "0.00", "0.05"}},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(fields(ORVComandaDocument::line(row(c.columns))), c.want);
  }
}

TEST(ORVComandaDocument, RowsMissingTextsGiveElevenFieldsWithoutCrashing) {
  // A line of the shop without some key gives a row with fewer texts.
  const std::vector<std::vector<ORVString>> rows = {
      {},
      {"A1"},
      {"A1", "Cablu UTP", "buc"},
      {"A1", "Cablu UTP", "buc", "2.00", "119.00", "238.00"},
  };
  for(const auto& columns : rows) {
    SCOPED_TRACE(columns.size());
    std::vector<std::string> got = fields(ORVComandaDocument::line(row(columns)));
    ASSERT_EQ(got.size(), 11u);
    for(size_t i = 0; i < columns.size() && i < 3; i++) // sku, name and unit where they are
      EXPECT_EQ(got[i == 0 ? 0 : i + 2], columns[i].toStdString());
    EXPECT_EQ(got[1], "");
    EXPECT_EQ(got[2], "");
  }
}

TEST(ORVComandaDocument, RateGetsThePercentOfTheLineDialog) {
  struct Case {
    const char *received, *want;
  } const cases[] = {
      {"19", "19%"}, {"9", "9%"}, {"5", "5%"}, {"0", "0%"}, {"", ""}, {"19%", "19%"}, {"SFDD", "SFDD"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.received);
    EXPECT_EQ(ORVComandaDocument::rate(c.received).toStdString(), c.want);
  }
}

TEST(ORVComandaDocument, LinesFollowTheListOrderJoinedByLf) {
  orvtest::FakeList list;
  ORVListIface produse;
  produse.list = &list;
  EXPECT_EQ(ORVComandaDocument::lines(produse).toStdString(), "");

  list.rows = {row({"A1", "Cablu UTP", "buc", "2.00", "119.00", "238.00", "19"}),
               row({"C9", "Cot PPR 20", "buc", "10.00", "1.19", "11.90", "19", "%10"})};
  EXPECT_EQ(ORVComandaDocument::lines(produse).toStdString(),
            "A1\t\t\tCablu UTP\tbuc\t2.00\t100.00\t200.00\t19%\t38.00\t119.00\n"
            "C9\t\t\tCot PPR 20\tbuc\t10.00\t1.00\t10.00\t19%\t1.90\t%10");
  std::swap(list.rows[0], list.rows[1]); // moved in the list: moved in the document
  EXPECT_EQ(ORVComandaDocument::lines(produse).toStdString().rfind("C9\t", 0), 0u);

  list.rows.resize(1);
  EXPECT_EQ(ORVComandaDocument::lines(produse).toStdString().find('\n'), std::string::npos);
}

namespace {

// An order whose every text is its own name, so a text copied to the wrong column shows.
struct Order {
  orvtest::FakeList list;
  ORVModelComanda::Comanda c;
  Order() {
    c.produse.list = &list;
    c.id = 5;
    for(const auto& t : ORVModelComanda::Comanda::kTexts)
      (c.*t.pMember).set(ORVString("v_") + t.zName);
    c.val_produse.set("238.00");
    list.rows = {row({"A1", "Cablu UTP", "buc", "2.00", "119.00", "238.00", "19"})};
  }
};

// The columns that take a text of the order, and those that must stay as a fresh document has them.
template<typename Doc> void expectFilled(const Doc& d) {
  EXPECT_EQ(d.moneda.toStdString(), "RON");
  EXPECT_EQ(d.moneda_multi, 1);
  EXPECT_EQ(d.curs_valutar, 1.0);
  const std::pair<const ORVString Doc::*, const char *> copied[] = {
      {&Doc::benef_den, "v_benef_den"},
      {&Doc::benef_sediu, "v_benef_sediu"},
      {&Doc::benef_localitate, "v_benef_localitate"},
      {&Doc::benef_judet, "v_benef_judet"},
      {&Doc::benef_tara, "România"},
      {&Doc::benef_atrf, "v_benef_atrf"},
      {&Doc::benef_cui, "v_benef_cif"},
      {&Doc::benef_regcom, "v_benef_regcom"},
      {&Doc::benef_cont, "v_benef_iban"},
      {&Doc::benef_banca, "v_benef_banca"},
      {&Doc::benef_email, "v_exped_email"},
      {&Doc::deleg_nume, "v_exped_pers_contact"},
      {&Doc::produse, "A1\t\t\tCablu UTP\tbuc\t2.00\t100.00\t200.00\t19%\t38.00\t119.00"},
  };
  for(const auto& [member, want] : copied)
    EXPECT_EQ((d.*member).toStdString(), want) << want;
  // Number, date, time, shipping address, telephone, courier, payment, weight and notes of
  // the order are none of the document's business; series, number and date are the view's.
  const ORVString Doc::*untouched[] = {
      &Doc::serie,
      &Doc::data,
      &Doc::emis_de,
      &Doc::cv_moneda,
      &Doc::prest_den,
      &Doc::prest_sediu,
      &Doc::prest_cui,
      &Doc::benef_tip,
      &Doc::benef_plucru,
      &Doc::benef_email_cc,
      &Doc::benef_phone,
      &Doc::deleg_ci_seria,
      &Doc::deleg_ci_nr,
      &Doc::deleg_ci_pol,
      &Doc::deleg_mij_trans,
      &Doc::deleg_mij_trans_nr,
      &Doc::deleg_data,
      &Doc::deleg_ora,
      &Doc::obs,
      &Doc::ins_time,
  };
  for(const ORVString Doc::*member : untouched)
    EXPECT_EQ((d.*member).toStdString(), "");
  EXPECT_EQ(d.id, 0);
  EXPECT_EQ(d.nr, 0);
  EXPECT_EQ(d.anulat, 0);
  EXPECT_EQ(d.val, 0.0);
  EXPECT_EQ(d.tva, 0.0);
  EXPECT_EQ(d.tot, 0.0);
}

} // namespace

TEST(ORVComandaDocument, ProformaGetsTheBuyerAndDelegateOfTheFormInRon) {
  Order o;
  ORVModelProforma p;
  ORVComandaDocument::fill(o.c, p);
  expectFilled(p);
  EXPECT_EQ(p.id_factura, 0);
}

TEST(ORVComandaDocument, InvoiceGetsTheBuyerAndDelegateOfTheFormInRon) {
  Order o;
  ORVModelFactura f;
  ORVComandaDocument::fill(o.c, f);
  expectFilled(f);
  // The shipping data stays out of the invoice's delivery and reference columns too.
  for(const ORVString *p :
      {&f.order_reference, &f.sales_order_id, &f.buyer_reference, &f.achitat_data,
       &f.delivery_deliveryparty_partyname_name, &f.delivery_actualdeliverydate,
       &f.delivery_deliverylocation_address_streetname, &f.delivery_deliverylocation_address_cityname,
       &f.delivery_deliverylocation_address_countrysubentity, &f.payment_means_code})
    EXPECT_EQ(p->toStdString(), "");
  EXPECT_EQ(f.invoice_type_code, 0);
  EXPECT_EQ(f.id_chitanta, 0);
}

TEST(ORVComandaDocument, EmptyFormGivesAnEmptyDocumentInRon) {
  orvtest::FakeList list;
  ORVModelComanda::Comanda c;
  c.produse.list = &list;
  ORVModelFactura f;
  ORVComandaDocument::fill(c, f);
  EXPECT_EQ(f.benef_den.toStdString(), "");
  EXPECT_EQ(f.benef_tara.toStdString(), "România");
  EXPECT_EQ(f.produse.toStdString(), "");
  EXPECT_EQ(f.moneda.toStdString(), "RON");
}
