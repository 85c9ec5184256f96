// The invoice print model filled from stored invoices and proformas: RON equivalents in
// decimal arithmetic, the VAT line, the seller's detail order, padded numbers, labels kept
// apart from data, the logo bytes and the label translations read from the database.
#include "printing/ORVPrnFactura.h"

#include "models/ORVDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Detail = ORVPrnFactura::Detail;

std::string str(const ORVString& s) {
  return s.toStdString();
}

// A text as an SQL literal (raw TAB and LF are fine inside one).
std::string q(const std::string& text) {
  std::string quoted = "'";
  for(char c : text)
    quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return quoted + "'";
}

// A detail block as the layout writes it, with the literal part of each line in «».
std::string shown(const std::vector<Detail>& details) {
  std::string text;
  for(const Detail& d : details) {
    text += str(d.label) + "«" + str(d.value) + "»";
    if(d.lineBreak) text += "\n";
  }
  return text;
}

// One stored line with the given name and VAT text.
std::string line(const std::string& den, const std::string& vat) {
  return "P-" + den + "\t\t\t" + den + "\tbuc\t1\t100\t100\t" + vat + "\t19\t";
}

// A database file with the program's real schema, opened as the application's database.
class ORVPrnFacturaTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_db.open(m_path.c_str());
    g_database = &m_db;
    m_db.createTables();
  }
  void TearDown() override {
    g_database = nullptr;
    m_db.close();
  }

  // Runs `sql` in the sqlite3 shell on the file; its output without the last LF.
  std::string shell(const std::string& sql) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", m_path, sql});
    EXPECT_EQ(r.status, 0) << sql << "\n" << r.err;
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }

  // Stores a RON document of 100 + 19 VAT in `table`, then applies `assignments` to it.
  int store(const std::string& table, const std::string& assignments) {
    std::string sql = "INSERT INTO " + table +
                      " (serie, nr, data, moneda, moneda_multi, curs_valutar, val, tva, tot) "
                      "VALUES ('F', (SELECT IFNULL(MAX(nr), 0) + 1 FROM " +
                      table + "), '2024-05-31', 'RON', 1, 1, 100, 19, 119);";
    if(!assignments.empty()) sql += "UPDATE " + table + " SET " + assignments + " WHERE id = last_insert_rowid();";
    return std::stoi(shell(sql + "SELECT last_insert_rowid();"));
  }
  ORVModelFacturaBase::Row invoice(const std::string& assignments = "") {
    std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list({store("facturi", assignments)}, "");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? ORVModelFacturaBase::Row() : rows[0];
  }
  ORVModelProformaBase::Row proforma(const std::string& assignments = "") {
    std::vector<ORVModelProformaBase::Row> rows = ORVModelProformaBase::list({store("proforme", assignments)}, "");
    EXPECT_EQ(rows.size(), 1u);
    return rows.empty() ? ORVModelProformaBase::Row() : rows[0];
  }

  orvtest::TempDir m_dir;
  std::string m_path = m_dir.file("orvanta.db");
  ORVDatabase m_db;
};

} // namespace

TEST_F(ORVPrnFacturaTest, FillsEveryTextOfAnInvoice) {
  const ORVModelFacturaBase::Row r = invoice(
      "serie = 'FX', nr = 7, emis_de = 'Ion Pop', prest_den = 'Furnizor SRL', prest_atrf = 'RO', prest_cui = "
      "'123456', prest_regcom = 'J12/1/2020', benef_den = 'Client SA', benef_atrf = '', benef_cui = ' 1234567890123 ', "
      "benef_regcom = 'J40/2/2021', obs = 'Livrare parţială', cv_moneda = 'EUR', cv_multi = 1, cv_xrate = 49750, "
      "termen = 30, scadenta = '2024-06-30', deleg_nume = 'Dan', deleg_ci_seria = 'CJ', deleg_ci_nr = '123', "
      "deleg_ci_pol = 'SPCLEP', deleg_mij_trans = 'auto', deleg_mij_trans_nr = 'CJ-01-ABC', deleg_data = "
      "'2024-05-31', deleg_ora = '10:00', produse = " +
      q(line("Unu", "19%") + "\n\n" + line("Doi", "19%")));
  const ORVPrnFactura m = ORVPrnFactura::fromFactura(r, "en", 4);

  EXPECT_EQ(str(m.title), "{FACTURĂ}");
  EXPECT_EQ(str(m.series), "FX");
  EXPECT_EQ(str(m.number), "0007");
  EXPECT_EQ(str(m.date), "2024-05-31");
  EXPECT_EQ(str(m.sellerName), "Furnizor SRL");
  EXPECT_EQ(str(m.sellerFiscalCode), "RO123456");
  EXPECT_EQ(str(m.sellerRegCom), "J12/1/2020");
  EXPECT_EQ(str(m.buyerFiscalCode), "1234567890123"); // joined, then trimmed
  EXPECT_EQ(str(m.buyerRegCom), "J40/2/2021");
  EXPECT_EQ(str(m.notes), "Livrare parţială");
  EXPECT_EQ(str(m.issuedBy), "Ion Pop");
  EXPECT_EQ(str(m.exchange.currency), "EUR");
  EXPECT_EQ(str(m.exchange.multiplier), "1");
  EXPECT_EQ(str(m.exchange.rate), "4.9750"); // stored as the rate × 10000
  EXPECT_EQ(m.paymentTermDays, 30);
  EXPECT_EQ(str(m.dueDate), "2024-06-30");
  const std::vector<std::string> delegate = {
      str(m.delegate.name),      str(m.delegate.idSeries),        str(m.delegate.idNumber), str(m.delegate.idIssuedBy),
      str(m.delegate.transport), str(m.delegate.transportNumber), str(m.delegate.date),     str(m.delegate.time)};
  EXPECT_EQ(delegate,
            (std::vector<std::string>{"Dan", "CJ", "123", "SPCLEP", "auto", "CJ-01-ABC", "2024-05-31", "10:00"}));
  EXPECT_EQ(m.lineWidth, 0.5);
  EXPECT_EQ(str(m.language), "en");
  EXPECT_EQ(str(m.context), "factura");
  // The empty piece between the two lines is a line of its own, as the editor keeps it.
  ASSERT_EQ(m.lines.size(), 3u);
  EXPECT_EQ(str(m.lines[0].den), "Unu");
  EXPECT_EQ(str(m.lines[0].sku), "P-Unu");
  EXPECT_EQ(str(m.lines[0].val_tva), "19");
  EXPECT_EQ(str(m.lines[1].den), "");
  EXPECT_EQ(str(m.lines[2].den), "Doi");
}

TEST_F(ORVPrnFacturaTest, AProformaHasItsTitleAndNoPaymentTerm) {
  const ORVPrnFactura m =
      ORVPrnFactura::fromProforma(proforma("nr = 42, prest_den = 'Furnizor SRL', benef_den = 'Client SA'"), "ro", 6);
  EXPECT_EQ(str(m.title), "{FACTURĂ PROFORMĂ}");
  EXPECT_EQ(str(m.number), "000042");
  EXPECT_EQ(m.paymentTermDays, 0);
  EXPECT_EQ(str(m.dueDate), "");
  EXPECT_EQ(str(m.context), "factura");
  EXPECT_EQ(str(m.sellerName), "Furnizor SRL");
  EXPECT_EQ(str(m.buyerHeading.value), "Client SA");
}

TEST_F(ORVPrnFacturaTest, RonAmountsAreTheRateOverItsMultiplierTimesTheAmount) {
  struct Row {
    const char *zSet;                                                     // currency and rate of the invoice
    const char *zValue, *zValueRon, *zVat, *zVatRon, *zTotal, *zTotalRon; // expected totals
  };
  const Row rows[] = {
      // 19 × 4.975 = 94.525 and 119 × 4.975 = 592.025: halves rounded away from zero.
      {"moneda = 'EUR', moneda_multi = 1, curs_valutar = 4.975", "100.00", "497.50", "19.00", "94.53", "119.00",
       "592.03"},
      {"moneda = 'RON', moneda_multi = 1, curs_valutar = 1", "100.00", "", "19.00", "", "119.00", ""},
      // A multiplier of 0 or less counts as 1: never "inf" or "nan".
      {"moneda = 'EUR', moneda_multi = 0, curs_valutar = 4.975", "100.00", "497.50", "19.00", "94.53", "119.00",
       "592.03"},
      {"moneda = 'EUR', moneda_multi = -5, curs_valutar = 4.975", "100.00", "497.50", "19.00", "94.53", "119.00",
       "592.03"},
      // A rate per 100 units.
      {"moneda = 'HUF', moneda_multi = 100, curs_valutar = 1.2345, val = 1000, tva = 190, tot = 1190", "1000.00",
       "12.35", "190.00", "2.35", "1190.00", "14.69"},
      // The quotient first: 2 ÷ 3 is 0.66666667, which the amount then multiplies.
      {"moneda = 'USD', moneda_multi = 3, curs_valutar = 2, val = 10000000, tva = 0, tot = 10000000", "10000000.00",
       "6666666.70", "0.00", "0.00", "10000000.00", "6666666.70"},
  };
  for(const Row& row : rows) {
    SCOPED_TRACE(row.zSet);
    const ORVModelFacturaBase::Row r = invoice(row.zSet);
    const ORVPrnFactura m = ORVPrnFactura::fromFactura(r, "ro", 0);
    const std::vector<std::string> got = {str(m.totals.value),  str(m.totals.valueRon), str(m.totals.vat),
                                          str(m.totals.vatRon), str(m.totals.total),    str(m.totals.totalRon)};
    EXPECT_EQ(got,
              (std::vector<std::string>{row.zValue, row.zValueRon, row.zVat, row.zVatRon, row.zTotal, row.zTotalRon}));
    EXPECT_EQ(str(m.totals.currency), str(r.moneda));
    // The proforma fills its totals the same way.
    const ORVPrnFactura p = ORVPrnFactura::fromProforma(proforma(row.zSet), "ro", 0);
    EXPECT_EQ(str(p.totals.valueRon), row.zValueRon);
    EXPECT_EQ(str(p.totals.totalRon), row.zTotalRon);
  }
}

TEST_F(ORVPrnFacturaTest, TheVatLineFollowsTheFirstLineThatHasAVatText) {
  struct Row {
    bool proforma;
    std::vector<std::string> vats; // VAT text of each line, in order
    const char *zShown;            // the seller's details (address only, then the VAT line)
  };
  const Row rows[] = {
      {false, {"", "", "9%", "19%"}, "{Sediu}: «Str. Mare 1»\n«»\n{Cota TVA}: «9%»"},
      {false,
       {"K"},
       "{Sediu}: «Str. Mare 1»\n«»\nScutire de TVA pentru livrările intracomunitare de bunuri și "
       "servicii în cadrul SEE«»"},
      // The regime code is a label of the program: translated like the others.
      {false, {"", "taxare inversă"}, "{Sediu}: «Str. Mare 1»\n«»\n{Regim TVA}: {taxare inversă}«»"},
      // A code that would read as markup is printed as it stands instead.
      {false, {"[x]^"}, "{Sediu}: «Str. Mare 1»\n«»\n{Regim TVA}: «[x]^»"},
      {false, {"", ""}, "{Sediu}: «Str. Mare 1»\n"},
      {false, {}, "{Sediu}: «Str. Mare 1»\n"},
      // A proforma: no empty line, no exemption sentence, the code printed after the label.
      {true, {"K"}, "{Sediu}: «Str. Mare 1»\n{Regim TVA}: «K»"},
      {true, {"", "19%"}, "{Sediu}: «Str. Mare 1»\n{Cota TVA}: «19%»"},
      {true, {"taxare inversă"}, "{Sediu}: «Str. Mare 1»\n{Regim TVA}: «taxare inversă»"},
  };
  for(const Row& row : rows) {
    std::string produse;
    for(const std::string& vat : row.vats)
      produse += (produse.empty() ? "" : "\n") + line("L", vat);
    SCOPED_TRACE(std::string(row.proforma ? "proforma: " : "invoice: ") + produse);
    const std::string set = "prest_sediu = 'Str. Mare 1', produse = " + (row.vats.empty() ? "NULL" : q(produse));
    const ORVPrnFactura m = row.proforma ? ORVPrnFactura::fromProforma(proforma(set), "ro", 0)
                                         : ORVPrnFactura::fromFactura(invoice(set), "ro", 0);
    EXPECT_EQ(shown(m.sellerDetails), row.zShown);
    EXPECT_EQ(m.lines.size(), row.vats.size());
  }
}

TEST_F(ORVPrnFacturaTest, SellerDetailsKeepTheirOrderAndAProformaHasNoFax) {
  struct Row {
    const char *zSet;
    const char *zInvoice, *zProforma; // the seller's details of each document
  };
  const Row rows[] = {
      {"prest_mobil = '0722 000 000', prest_fax = '021 000 000'", "{Mobil}: «0722 000 000»\n{Fax}: «021 000 000»\n",
       "{Mobil}: «0722 000 000»\n"},
      {"prest_sediu = 'Str. A 1', prest_localitate = 'Cluj-Napoca', prest_judet = 'Cluj', prest_tara = 'România', "
       "prest_cont1 = 'RO01', prest_banca1 = 'Banca 1', prest_cont2 = 'RO02', prest_banca2 = 'Banca 2', prest_cont3 = "
       "'RO03', prest_banca3 = 'Banca 3', prest_cont4 = 'RO04', prest_banca4 = 'Banca 4', prest_telefon = '0264', "
       "prest_mobil = '0744', prest_fax = '0265', prest_email = 'a@b.ro', prest_web = 'b.ro', prest_capsoc = '200 lei'",
       "{Sediu}: «Str. A 1, Loc. Cluj-Napoca, Jud. Cluj, România»\n{Cont}: «RO01»\n{Bancă}: «Banca 1»\n{Cont}: «RO02»\n"
       "{Bancă}: «Banca 2»\n{Cont}: «RO03»\n{Bancă}: «Banca 3»\n{Cont}: «RO04»\n{Bancă}: «Banca 4»\n{Mobil}: «0744»\n"
       "{Telefon}: «0264»\n{Fax}: «0265»\n{Email}: «a@b.ro»\n{Website}: «b.ro»\n{Capital social}: «200 lei»\n",
       "{Sediu}: «Str. A 1, Loc. Cluj-Napoca, Jud. Cluj, România»\n{Cont}: «RO01»\n{Bancă}: «Banca 1»\n{Cont}: «RO02»\n"
       "{Bancă}: «Banca 2»\n{Cont}: «RO03»\n{Bancă}: «Banca 3»\n{Cont}: «RO04»\n{Bancă}: «Banca 4»\n{Mobil}: «0744»\n"
       "{Telefon}: «0264»\n{Email}: «a@b.ro»\n{Website}: «b.ro»\n{Capital social}: «200 lei»\n"},
      {"prest_judet = 'Sector 3', prest_banca2 = 'Banca 2'", "{Sediu}: «Sector 3»\n{Bancă}: «Banca 2»\n",
       "{Sediu}: «Sector 3»\n{Bancă}: «Banca 2»\n"},
      {"", "", ""},
  };
  for(const Row& row : rows) {
    SCOPED_TRACE(row.zSet);
    EXPECT_EQ(shown(ORVPrnFactura::fromFactura(invoice(row.zSet), "ro", 0).sellerDetails), row.zInvoice);
    EXPECT_EQ(shown(ORVPrnFactura::fromProforma(proforma(row.zSet), "ro", 0).sellerDetails), row.zProforma);
  }
}

TEST_F(ORVPrnFacturaTest, BuyerDetailsAreAddressAccountAndBank) {
  const ORVPrnFactura m = ORVPrnFactura::fromFactura(
      invoice("benef_sediu = 'Bd. Unirii 2', benef_localitate = 'Bucureşti', benef_judet = 'Bucureşti', "
              "benef_cont = 'RO49AAAA', benef_banca = 'Banca X'"),
      "ro", 0);
  EXPECT_EQ(shown(m.buyerDetails),
            "{Sediu}: «Bd. Unirii 2, Loc. Bucureşti, Bucureşti»\n{Cont}: «RO49AAAA»\n{Bancă}: «Banca X»\n");
  EXPECT_EQ(shown(ORVPrnFactura::fromFactura(invoice(), "ro", 0).buyerDetails), "");
}

TEST_F(ORVPrnFacturaTest, DataIsKeptApartFromTheLabels) {
  // Stored texts that look like markup or translation keys stay data: the layout appends
  // them literally, while the labels beside them stay keys.
  const std::string kSet = "benef_den = '[Alfa] {Beta}', benef_sediu = '{Sediu} ^1', benef_banca = '[B]', "
                           "prest_den = '{FACTURĂ}', prest_email = 'x^y', obs = '[obs] {n}'";
  const ORVPrnFactura m = ORVPrnFactura::fromFactura(invoice(kSet), "ro", 0);
  EXPECT_EQ(str(m.buyerHeading.label), "{Cumpărător}: ");
  EXPECT_EQ(str(m.buyerHeading.value), "[Alfa] {Beta}");
  EXPECT_FALSE(m.buyerHeading.lineBreak);
  EXPECT_EQ(shown(m.buyerDetails), "{Sediu}: «{Sediu} ^1»\n{Bancă}: «[B]»\n");
  EXPECT_EQ(shown(m.sellerDetails), "{Email}: «x^y»\n");
  EXPECT_EQ(str(m.sellerName), "{FACTURĂ}");
  EXPECT_EQ(str(m.notes), "[obs] {n}");

  const ORVPrnFactura p = ORVPrnFactura::fromProforma(proforma(kSet), "ro", 0);
  EXPECT_EQ(str(p.buyerHeading.label), "{Cumpărător}: ");
  EXPECT_EQ(str(p.buyerHeading.value), "[Alfa] {Beta}");
}

TEST_F(ORVPrnFacturaTest, NumbersArePaddedToTheNumberWidth) {
  struct Row {
    long long nr;
    unsigned width;
    const char *zNumber;
  };
  const Row rows[] = {
      {42, 6, "000042"},
      {42, 0, "42"},
      {42, 1, "42"},
      {1234567, 6, "1234567"},
      {5000000000LL, 10, "5000000000"},
      {5000000000LL, 12, "005000000000"}, // invoice numbers are 64-bit
  };
  int series = 0; // one series per row: a number is unique within its series
  for(const Row& row : rows) {
    SCOPED_TRACE(std::to_string(row.nr) + " width " + std::to_string(row.width));
    const std::string set = "serie = 'N" + std::to_string(++series) + "', nr = " + std::to_string(row.nr);
    const ORVPrnFactura m = ORVPrnFactura::fromFactura(invoice(set), "ro", row.width);
    EXPECT_EQ(str(m.number), row.zNumber);
    if(row.nr < 2147483647) { // proforma numbers are 32-bit
      const ORVPrnFactura p = ORVPrnFactura::fromProforma(proforma(set), "ro", row.width);
      EXPECT_EQ(str(p.number), row.zNumber);
    }
  }
  // A width far beyond any number is bounded, not a huge allocation.
  EXPECT_LE(ORVPrnFactura::fromFactura(invoice(), "ro", 4000000000u).number.length(), 64);
}

TEST_F(ORVPrnFacturaTest, TranslationsLoadForOneLanguageAndContext) {
  shell("INSERT INTO translations (original, translation, language, context) VALUES "
        "('Cota TVA', 'Cote TVA', 'fr', 'factura'), ('Sediu', 'Siège', 'fr', 'factura'), "
        "('Sediu', 'Adresse', 'fr', 'factura'), ('Sediu', 'Sitz', 'de', 'contract')");
  struct Row {
    const char *zLanguage, *zContext;
    int count;          // labels loaded
    const char *zSediu; // the translation of "Sediu", "" when none
  };
  const Row rows[] = {
      {"en", "factura", 48, "Address"},
      {"fr", "factura", 2, "Siège"}, // a repeated label keeps its first translation
      {"de", "factura", 0, ""},
      {"de", "contract", 1, "Sitz"},
      {"", "factura", 0, ""},
      {"en", "", 0, ""},
      {"en' OR '1'='1", "factura", 0, ""}, // a bound value, never SQL
  };
  for(const Row& row : rows) {
    SCOPED_TRACE(std::string(row.zLanguage) + "/" + row.zContext);
    const ORVStringMap map = ORVPrnFactura::loadTranslations(row.zLanguage, row.zContext);
    EXPECT_EQ(map.count(), row.count);
    EXPECT_EQ(str(map.value("Sediu")), row.zSediu);
  }
  EXPECT_EQ(str(ORVPrnFactura::loadTranslations("en", "factura").value("FACTURĂ PROFORMĂ")), "PROFORMA^INVOICE");

  // An unreadable table leaves the labels untranslated and raises nothing.
  shell("DROP TABLE translations");
  EXPECT_EQ(ORVPrnFactura::loadTranslations("en", "factura").count(), 0);
}

TEST_F(ORVPrnFacturaTest, TheLogoBytesComeBackUnchanged) {
  // No logo row: no logo.
  EXPECT_EQ(ORVPrnFactura::loadLogo().length(), 0);
  EXPECT_EQ(ORVPrnFactura::fromFactura(invoice(), "ro", 0).logoPng.length(), 0);

  // Bytes that are no valid UTF-8, a zero byte among them, come back as stored.
  const std::string kBytes("\x89PNG\r\n\x1a\n\x00\xff\xfe\x80 logo", 17);
  shell("INSERT INTO blobs (fname, data) VALUES ('altceva', x'00'), ('logo', x'89504e470d0a1a0a00fffe80206c6f676f')");
  EXPECT_EQ(str(ORVPrnFactura::loadLogo()), kBytes);
  EXPECT_EQ(str(ORVPrnFactura::fromFactura(invoice(), "ro", 0).logoPng), kBytes);
  EXPECT_EQ(str(ORVPrnFactura::fromProforma(proforma(), "ro", 0).logoPng), kBytes);

  // A database that cannot be read gives no logo, and no error.
  shell("DROP TABLE blobs");
  EXPECT_EQ(ORVPrnFactura::loadLogo().length(), 0);
}

TEST(ORVPrnFacturaNoDatabase, GivesNoLogoAndNoTranslations) {
  ORVSQLDatabase *const saved = g_database;
  g_database = nullptr;
  EXPECT_EQ(ORVPrnFactura::loadLogo().length(), 0);
  EXPECT_EQ(ORVPrnFactura::loadTranslations("en", "factura").count(), 0);
  g_database = saved;
}
