/*
 * Builds the invoice rows that the e-invoice writer tests and benchmark feed in. base() fills a
 * complete domestic invoice. goodInvoices() copies it into named variants, each changing only the
 * fields its case needs, and invoiceOfLines() makes an invoice of any length. Lines are
 * tab-separated strings made by line(). setLines() joins them with LF and recomputes val, tva and
 * tot from each line's value and VAT fields, so the header agrees with the lines. Each fixture
 * pairs a row with an options struct, which is default-built unless its case turns options on.
 */
#pragma once
// Fixture invoices of the e-invoice writer tests and benchmark: a valid RON B2B invoice and
// variants of it that each exercise one case of the CIUS-RO document.

#include "core/ORVDecimal.h"
#include "core/ORVString.h"
#include "db/ORVOptiuni.h"
#include "models/ORVModelFacturaBase.h"

#include <string>
#include <vector>

namespace ublfix {

/// One stored line: sku, cpv, nc, name, unit, qty, price, value, VAT rate, VAT, last field.
inline ORVString line(const char *zName, const char *zUm, const char *zQty, const char *zPrice, const char *zVal,
                      const char *zCota, const char *zVat, const char *zLast = "") {
  // SKU, CPV and NC are the same for every line. Counting from zero, the value lands in field 7
  // and the VAT in field 9, the two indices setLines reads.
  return ORVString::formatted("SKU-1\t30192000-1\t8471\t%s\t%s\t%s\t%s\t%s\t%s\t%s\t%s", zName, zUm, zQty, zPrice, zVal,
                              zCota, zVat, zLast);
}

/// Sets the lines and the totals they add up to (value, VAT and total of the stored lines).
inline void setLines(ORVModelFacturaBase::Row& f, const std::vector<ORVString>& lines) {
  // Cleared first so the given lines replace those of the base invoice instead of being added to
  // them.
  f.produse = "";
  ORVDecimal val(0), tva(0);
  for(const ORVString& l : lines) {
    // LF goes only between lines, never after the last one.
    if(f.produse.length() > 0) f.produse.append('\n');
    f.produse.append(l);
    const std::vector<ORVString> fields = l.split('\t');
    // Sums are kept in ORVDecimal and rounded to two places only at the end. For the discount
    // fixture, val is 100 + 100 - 20 = 180, tva is 19 + 9 - 2.80 = 25.20, and tot is 205.20.
    // fields.at throws if a line has fewer than ten fields.
    val = val + ORVDecimal(fields.at(7));
    tva = tva + ORVDecimal(fields.at(9));
  }
  f.val = val.toDouble(2);
  f.tva = tva.toDouble(2);
  f.tot = (val + tva).toDouble(2);
}

/// A RON invoice of a VAT payer in Cluj to a VAT-paying company in Iaşi, three VAT rates.
inline ORVModelFacturaBase::Row base() {
  ORVModelFacturaBase::Row f;
  f.serie = "FX";
  f.nr = 42;
  f.data = "2024-03-01";
  f.scadenta = "2024-03-31";
  f.invoice_type_code = 380;
  f.moneda = "RON";
  f.moneda_multi = 1;
  f.curs_valutar = 1;
  f.emis_de = "Ion Popescu";
  f.prest_den = "Exemplu Soft SRL";
  f.prest_sediu = "Str. Memorandumului nr. 1";
  f.prest_localitate = "Cluj-Napoca";
  f.prest_judet = "Cluj";
  f.prest_tara = "România";
  f.prest_atrf = "RO";
  f.prest_cui = "18547290";
  f.prest_regcom = "J12/345/2010";
  f.prest_capsoc = "200 lei";
  f.prest_cont1 = "RO49AAAA1B31007593840000";
  f.prest_banca1 = "Banca Transilvania";
  f.prest_telefon = "0264 123456";
  f.prest_email = "office@exemplu.ro";
  f.benef_den = "Client Ţară SA";
  f.benef_tip = "B2B";
  f.benef_sediu = "Bd. Ştefan cel Mare 10";
  f.benef_localitate = "Iaşi";
  f.benef_judet = "Iaşi";
  f.benef_tara = "România";
  f.benef_atrf = "RO";
  f.benef_cui = "12345674";
  f.benef_regcom = "J22/1/2001";
  f.produse = line("Laptop", "buc", "2", "100.00", "200.00", "19.00%", "38.00") + "\n" +
              line("Carte", "buc", "1", "50.00", "50.00", "9.00%", "4.50") + "\n" +
              line("Manual", "kg", "10", "1.50", "15.00", "5.00%", "0.75");
  // Totals typed to match the three lines: value 200 + 50 + 15 = 265, VAT 38 + 4.50 + 0.75 =
  // 43.25, total 308.25.
  f.val = 265.00;
  f.tva = 43.25;
  f.tot = 308.25;
  return f;
}

/// One named fixture.
struct Fixture {
  std::string name;
  ORVModelFacturaBase::Row invoice;
  ORVEFacturaOptions options;
};

/// The fixtures that the writer must turn into documents the authority accepts.
inline std::vector<Fixture> goodInvoices() {
  std::vector<Fixture> v;
  // Default options, shared by every fixture except all_options_on.
  const ORVEFacturaOptions none;
  v.push_back({"ron_b2b_three_rates", base(), none});
  {
    ORVModelFacturaBase::Row f = base();
    f.moneda = "EUR";
    f.moneda_multi = 100; // quoted per 100 units
    f.curs_valutar = 497.50;
    v.push_back({"eur_multiplier_100", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    f.benef_tip = "B2C";
    f.benef_den = "Maria Ionescu";
    // A private buyer with no VAT prefix, code or register number. The same row is pushed again
    // after benef_cui gets a personal code, so one edit yields two fixtures.
    f.benef_atrf = "";
    f.benef_cui = "";
    f.benef_regcom = "";
    v.push_back({"b2c_without_code", f, none});
    f.benef_cui = "1980101123452";
    v.push_back({"b2c_personal_code", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    f.benef_den = "Kunde GmbH";
    f.benef_sediu = "Hauptstraße 5";
    f.benef_localitate = "Berlin";
    f.benef_judet = "Berlin";
    f.benef_tara = "Germany";
    f.benef_atrf = "DE";
    f.benef_cui = "34567892";
    f.delivery_actualdeliverydate = "2024-03-01";
    f.delivery_deliverylocation_address_streetname = "Hauptstraße 5";
    f.delivery_deliverylocation_address_cityname = "Berlin";
    f.delivery_deliverylocation_address_postalzone = "10115";
    f.delivery_deliverylocation_address_countrysubentity = "DE-BE";
    f.delivery_deliverylocation_address_country_identificationcode = "DE";
    f.delivery_deliveryparty_partyname_name = "Kunde GmbH Lager";
    // A single line whose rate field is the letter K, with zero VAT, so all three totals equal the
    // line value of 1000.
    f.produse = line("Piese", "buc", "4", "250.00", "1000.00", "K", "0.00");
    f.val = 1000;
    f.tva = 0;
    f.tot = 1000;
    v.push_back({"intra_community_k", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    // The first line's rate field holds text instead of a percentage. The second is an ordinary 19
    // % line, giving value 1000 + 100 and VAT 19.
    f.produse = line("Cereale", "t", "2", "500.00", "1000.00", "taxare inversă", "0.00") + "\n" +
                line("Transport", "transport", "1", "100.00", "100.00", "19.00%", "19.00");
    f.val = 1100;
    f.tva = 19;
    f.tot = 1119;
    v.push_back({"reverse_charge", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    // Both lines carry the same rate text and zero VAT, so the value is 300 + 1000 = 1300 and the
    // total equals it.
    f.produse = line("Mobilă second-hand", "buc", "1", "300.00", "300.00", "RM-BSH", "0.00") + "\n" +
                line("Scaun second-hand", "buc", "2", "500.00", "1000.00", "RM-BSH", "0.00");
    f.val = 1300;
    f.tva = 0;
    f.tot = 1300;
    v.push_back({"vat_exempt_with_reasons", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    // Seller and buyer spell their locality with different diacritic forms, and the county fields
    // name sectors in different letter case. The delivery city is itself a sector.
    f.prest_localitate = "București";
    f.prest_judet = "Sector 3";
    f.benef_localitate = "Bucureşti";
    f.benef_judet = "sector 2";
    f.delivery_deliverylocation_address_streetname = "Str. Depozitului 2";
    f.delivery_deliverylocation_address_cityname = "Sector 4";
    f.delivery_deliverylocation_address_countrysubentity = "RO-B";
    f.delivery_deliverylocation_address_country_identificationcode = "RO";
    v.push_back({"bucharest_sectors", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    // As the editor computes it: the discount takes the first rate and VAT in proportion.
    setLines(f, {line("Servicii", "ore", "10", "10.00", "100.00", "19.00%", "19.00"),
                 line("Cărţi", "buc", "4", "25.00", "100.00", "9.00%", "9.00"),
                 line("Discount 10%", "buc", "-1", "20.00", "-20.00", "19.00%", "-2.80", "%-10")});
    // The discount's VAT of -2.80 is 19 % of 10 plus 9 % of 10: the 20 off is split in proportion
    // to the two 100 lines, while the discount line itself carries the first line's rate.
    v.push_back({"discount_over_mixed_rates", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    f.tva_la_incasare = 1;
    f.benef_plucru = "Depozit Iaşi, Str. Păcurari 3";
    f.obs = "";
    // Numbered sentences are appended until charCount reaches 5000, so each multi-byte diacritic
    // counts once. The check comes before each append, so the notes may end slightly past 5000.
    for(int i = 0; f.obs.charCount() < 5000; ++i)
      f.obs.append(ORVString::formatted("Rândul %d de observaţii șț. ", i));
    v.push_back({"long_notes", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    // Every export option is on at once, and the contact, reference, payment and second-account
    // fields those options can draw on are filled in.
    ORVEFacturaOptions all;
    all.forteaza_regcom_vanzator_in_bt_30 = true;
    all.forteaza_regcom_cumparator_in_bt_47 = true;
    all.elimina_diacritice = true;
    all.forteaza_cod_tva_cumparator = true;
    all.exporta_date_contact_vanzator = true;
    all.exporta_date_contact_cumparator = true;
    f.prest_mobil = "0700 000 000";
    f.deleg_nume = "Gheorghe Şerban";
    f.benef_phone = "0232 111222";
    f.benef_email = "achizitii@client.ro";
    f.obs = "Livrare în termen; mulțumim!";
    f.order_reference = "PO-77";
    f.sales_order_id = "SO-7";
    f.contract_reference = "C-2024-01";
    f.invoice_document_reference_id = "FX41";
    f.invoice_document_reference_date = "12.02.2024";
    f.payment_means_code = "42";
    f.prest_cont2 = "RO49AAAA1B31007593840001";
    f.prest_banca2 = "BRD";
    v.push_back({"all_options_on", f, all});
  }
  {
    ORVModelFacturaBase::Row f = base();
    f.produse = "";
    // 500 identical lines of 10.00 with 1.90 VAT, giving totals of 5000, 950 and 5950.
    for(int i = 1; i <= 500; ++i) {
      if(i > 1) f.produse.append('\n');
      f.produse.append(
          line(ORVString::formatted("Articol %d", i).text(), "buc", "1", "10.00", "10.00", "19.00%", "1.90"));
    }
    f.produse.append('\n'); // a trailing LF adds no line
    f.val = 5000;
    f.tva = 950;
    f.tot = 5950;
    v.push_back({"five_hundred_lines", f, none});
  }
  {
    ORVModelFacturaBase::Row f = base();
    // Both parties lose their VAT prefix, and the single line has an empty rate field with zero
    // VAT.
    f.prest_atrf = "";
    f.benef_atrf = "";
    f.produse = line("Consultanţă", "ora", "3", "100.00", "300.00", "", "0.00");
    f.val = 300;
    f.tva = 0;
    f.tot = 300;
    v.push_back({"seller_not_vat_payer", f, none});
  }
  return v;
}

/// The base invoice with n lines alternating between 19 % and 9 % (the benchmarks' documents).
inline ORVModelFacturaBase::Row invoiceOfLines(int nLines) {
  // Odd i gets 19 % with 1.90 VAT and even i gets 9 % with 0.90, and setLines sums them: 3 lines
  // give 30.00 value and 4.70 VAT. Zero or a negative count leaves no lines and totals of 0.
  ORVModelFacturaBase::Row f = base();
  std::vector<ORVString> lines;
  for(int i = 1; i <= nLines; ++i) {
    lines.push_back(line(ORVString::formatted("Articol %d", i).text(), "buc", "1", "10.00", "10.00",
                         i % 2 ? "19.00%" : "9.00%", i % 2 ? "1.90" : "0.90"));
  }
  setLines(f, lines);
  return f;
}

} // namespace ublfix
