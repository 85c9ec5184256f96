// The receipt table model: the short issuer block, a receipt filled from its invoice,
// timestamps kept in INTEGER columns, and a duplicate number.
#include "models/ORVModelChitantaBase.h"

#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParamChitantaBase.h"
#include "models/ORVModelPrestator.h"
#include "tests/models/ModelTestSupport.h"

#include <gtest/gtest.h>

#include <string>

using orvtest::ModelDatabase;

namespace {

// Copies by length, so the result does not depend on text() being terminated and keeps any bytes
// past an embedded zero.
std::string str(const ORVString& s) {
  return std::string(s.text(), static_cast<size_t>(s.length()));
}

// An invoice whose every field that a receipt takes holds its own value.
ORVModelFacturaBase invoice(int idChitanta, double tot) {
  ORVModelFacturaBase f;
  // 31 differs from both receipt ids used, which keeps id and id_factura apart in the checks.
  f.id = 31;
  f.id_chitanta = idChitanta;
  f.data = "2024-05-31";
  f.moneda = "EUR";
  f.moneda_multi = 100;
  f.curs_valutar = 4.9765;
  f.prest_den = "Firma SRL";
  f.prest_plucru = "Depozit";
  f.prest_sediu = "Str. Unirii 1";
  f.prest_localitate = "Iași";
  f.prest_judet = "IS";
  f.prest_tara = "RO";
  f.prest_atrf = "RO";
  f.prest_cui = "1234";
  f.prest_regcom = "J22/1/2020";
  f.prest_cont1 = "RO49AAAA1B31007593840000";
  f.prest_banca1 = "Banca 1";
  // Set so that the checks can show setFromFactura copies only the first account and bank.
  f.prest_cont2 = "not copied";
  f.benef_den = "Client SRL";
  // benef_tip and benef_email differ from the receipt's own values, proving that these two fields
  // are not taken from the invoice.
  f.benef_tip = "B2C";
  f.benef_sediu = "Str. Mare 2";
  f.benef_localitate = "Cluj-Napoca";
  f.benef_judet = "CJ";
  f.benef_tara = "RO";
  f.benef_atrf = "RO";
  f.benef_cui = "5678";
  f.benef_regcom = "J12/2/2021";
  f.benef_email = "client@example.com";
  f.tot = tot;
  // val differs from tot, so the receipt's val is shown to come from tot.
  f.val = 1;
  return f;
}

} // namespace

TEST(ORVModelChitanta, SetFromFacturaCarriesTheInvoicesFields) {
  struct Row {
    int idChitanta;
    double tot; // a storno invoice has a negative total
  } rows[] = {{0, 119.5}, {17, -119.5}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.idChitanta);
    ORVModelChitantaBase c;
    c.id = 99; // replaced by the invoice's receipt id
    c.serie = "CH";
    c.nr = 4;
    c.benef_tip = "B2B";
    c.benef_email = "kept@example.com";
    c.expl1 = "kept";
    c.setFromFactura(invoice(r.idChitanta, r.tot));
    // The receipt's id becomes the invoice's id_chitanta, 0 for a receipt that does not exist yet.
    EXPECT_EQ(c.id, r.idChitanta);
    EXPECT_EQ(c.id_factura, 31);
    EXPECT_EQ(str(c.data), "2024-05-31");
    EXPECT_EQ(str(c.moneda), "EUR");
    EXPECT_EQ(c.moneda_multi, 100);
    EXPECT_EQ(c.curs_valutar, 4.9765);
    EXPECT_EQ(str(c.prest_den) + "|" + str(c.prest_plucru) + "|" + str(c.prest_sediu) + "|" + str(c.prest_localitate) +
                  "|" + str(c.prest_judet) + "|" + str(c.prest_tara),
              "Firma SRL|Depozit|Str. Unirii 1|Iași|IS|RO");
    // prest_cui joins atrf "RO" and cui "1234". benef_cui, checked below, is copied without
    // benef_atrf in front.
    EXPECT_EQ(str(c.prest_cui), "RO1234");
    EXPECT_EQ(str(c.prest_regcom), "J22/1/2020");
    EXPECT_EQ(str(c.prest_cont1), "RO49AAAA1B31007593840000");
    EXPECT_EQ(str(c.prest_banca1), "Banca 1");
    EXPECT_EQ(str(c.benef_den), "Client SRL");
    EXPECT_EQ(str(c.benef_sediu) + "|" + str(c.benef_localitate) + "|" + str(c.benef_judet) + "|" + str(c.benef_tara) +
                  "|" + str(c.benef_atrf) + "|" + str(c.benef_cui) + "|" + str(c.benef_regcom),
              "Str. Mare 2|Cluj-Napoca|CJ|RO|RO|5678|J12/2/2021");
    EXPECT_EQ(c.val, r.tot);
    // What the invoice does not give stays.
    EXPECT_EQ(str(c.serie), "CH");
    EXPECT_EQ(c.nr, 4);
    EXPECT_EQ(str(c.benef_tip), "B2B");
    EXPECT_EQ(str(c.benef_email), "kept@example.com");
    EXPECT_EQ(str(c.expl1), "kept");
  }
}

TEST(ORVModelChitanta, AReceiptFromAnInvoiceInsertsOrUpdatesItsRow) {
  ModelDatabase f;
  ASSERT_TRUE(ORVModelChitantaBase::createTable());
  // Row 17 exists beforehand, so the receipt built from invoice(17, …) takes the update path.
  f.shell("INSERT INTO chitante (id, serie, nr, val) VALUES (17, 'CH', 1, 5)");
  ORVModelChitantaBase update;
  update.setFromFactura(invoice(17, 119.5));
  update.serie = "CH";
  update.nr = 1;
  // id 17 comes from the invoice, so save rewrites the existing row instead of adding one.
  ASSERT_TRUE(update.save()) << str(update.errorText);
  ORVModelChitantaBase insert;
  // id 0 makes save insert. SQLite then assigns 18, one past the highest rowid, 17.
  insert.setFromFactura(invoice(0, 50));
  insert.serie = "CH";
  insert.nr = 2;
  ASSERT_TRUE(insert.save()) << str(insert.errorText);
  EXPECT_EQ(f.shell("SELECT id, id_factura, val, prest_cui FROM chitante ORDER BY id"),
            "17|31|119.5|RO1234\n18|31|50|RO1234");

  // The stored CURRENT_TIMESTAMP texts read into the integer members as their year.
  ORVModelChitantaBase back;
  ASSERT_TRUE(back.load(18));
  // The year is read from SQLite's own clock, the one that filled the row's timestamps.
  int year = std::stoi(f.shell("SELECT strftime('%Y', 'now')"));
  // The row holds timestamp text in ins_time and mod_time. The test expects load to read that text
  // into the int members as its leading year.
  EXPECT_EQ(back.ins_time, year);
  EXPECT_EQ(back.mod_time, year);
  // ins_time is stored as text despite its INTEGER column, and email_sent_time is left NULL.
  EXPECT_EQ(f.shell("SELECT typeof(ins_time), quote(email_sent_time) FROM chitante WHERE id = 18"), "text|NULL");

  ORVModelChitantaBase duplicate;
  duplicate.serie = "CH";
  duplicate.nr = 2;
  // serie CH with nr 2 already belongs to row 18, so UNIQUE(serie, nr) refuses the insert.
  EXPECT_FALSE(duplicate.save());
  EXPECT_EQ(duplicate.id, 0);
  // errorText is the fixed Romanian message followed by SQLite's own constraint text in
  // parentheses.
  EXPECT_EQ(str(duplicate.errorText), "Există deja o înregistrare cu aceleaşi date unice; modificarea nu a fost "
                                      "făcută. (UNIQUE constraint failed: chitante.serie, chitante.nr)");
}

TEST(ORVModelChitanta, SetPrestatorJoinsTheFiscalAttributeAndCode) {
  struct Row {
    const char *atrf, *cui, *expected;
  } rows[] = {{"RO", "1234", "RO1234"}, {"", "1234", "1234"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.expected);
    ORVModelPrestator p;
    p.den = "Firma";
    p.atrf = r.atrf;
    p.cui = r.cui;
    p.cont1 = "C1";
    p.banca1 = "B1";
    ORVModelChitantaBase c;
    c.setPrestator(p);
    EXPECT_EQ(str(c.prest_cui), r.expected);
    EXPECT_EQ(str(c.prest_den) + str(c.prest_cont1) + str(c.prest_banca1), "FirmaC1B1");
  }
  ORVModelParamChitantaBase param;
  param.serie = "CH";
  param.nr = 12;
  param.zero_prefix = 4;
  ORVModelChitantaBase c;
  // setParam takes serie and nr from the parameter row exactly as they are.
  c.setParam(param);
  EXPECT_EQ(str(c.serie), "CH");
  EXPECT_EQ(c.nr, 12);
}
