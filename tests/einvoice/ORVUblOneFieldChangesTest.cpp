// One-field changes of a valid invoice, each either refused by the pre-upload check with a
// message that names the field, or written as a document that the authority's own rules
// accept: our check passing must mean the authority's rules pass.

#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

namespace {

using Row = ORVModelFacturaBase::Row;
using ublfix::line;

/// One change of the base invoice and what the check must say ("" when it must pass).
struct Change {
  // Limited to these characters because INSTANTIATE_TEST_SUITE_P below uses it as the generated
  // test name.
  const char *zName; // letters, digits and "_": also the CTest name
  // Changes the invoice and options in place; checked hands it freshly reset ones each time.
  std::function<void(Row&, ORVEFacturaOptions&)> apply;
  // Matched as a substring of the check's text, so a stable part of a longer message is enough.
  const char *zMessage; // a part of the message the check gives, or "" when it passes
};

/// A product line of the given value at 19%.
ORVString line19(const char *zName, const char *zVal, const char *zVat) {
  // With quantity 1, the unit price and the value are the same text.
  return line(zName, "buc", "1", zVal, zVal, "19.00%", zVat);
}

// A delivery in Romania with the given city and county, so only their spelling varies between
// cases.
void bucharestDelivery(Row& f, const char *zCity, const char *zCounty) {
  f.delivery_actualdeliverydate = "2024-03-01";
  f.delivery_deliverylocation_address_streetname = "Str. Depozitului 2";
  f.delivery_deliverylocation_address_cityname = zCity;
  f.delivery_deliverylocation_address_countrysubentity = zCounty;
  f.delivery_deliverylocation_address_country_identificationcode = "RO";
}

// A buyer abroad, with the trade register number cleared.
void foreignBuyer(Row& f, const char *zName, const char *zCountry, const char *zCity, const char *zRegion) {
  f.benef_den = zName;
  f.benef_sediu = "Main Street 1";
  f.benef_localitate = zCity;
  f.benef_judet = zRegion;
  f.benef_tara = zCountry;
  f.benef_regcom = "";
}

/// One intra-community ("K") line delivered to Berlin.
void intraCommunitySupply(Row& f) {
  f.delivery_deliverylocation_address_streetname = "Hauptstraße 5";
  f.delivery_deliverylocation_address_cityname = "Berlin";
  f.delivery_deliverylocation_address_countrysubentity = "DE-BE";
  f.delivery_deliverylocation_address_country_identificationcode = "DE";
  // 4 × 250.00 = 1000.00 in category K, with no VAT.
  ublfix::setLines(f, {line("Piese", "buc", "4", "250.00", "1000.00", "K", "0.00")});
}

/// Three hundred lines of 0.02 at 19%: each line's VAT (0.0038) rounds to 0.00, together
/// 1.14 short of 19% of 6.00.
void driftingLines(Row& f) {
  // The line VAT sum, 0.00, misses the 1.14 by more than the tolerance of 1, so the check refuses.
  std::vector<ORVString> lines;
  for(int i = 0; i < 300; ++i)
    lines.push_back(line19("Șurub", "0.02", "0.00"));
  ublfix::setLines(f, lines);
}

const std::vector<Change>& changes() {
  // Built once on first use, so the indices from passingChanges stay valid for the parameterised
  // test and its names.
  static const std::vector<Change> v = {
      // Bucharest and county codes, whatever the stored spelling.
      {"delivery_sectorul_4", [](Row& f, auto&) { bucharestDelivery(f, "Sectorul 4", "RO-B"); }, ""},
      {"delivery_sector4_county_name", [](Row& f, auto&) { bucharestDelivery(f, "sector4", "București"); }, ""},
      {"delivery_county_name", [](Row& f, auto&) { bucharestDelivery(f, "Cluj-Napoca", "Cluj"); }, ""},
      {"delivery_county_lower_code", [](Row& f, auto&) { bucharestDelivery(f, "Cluj-Napoca", "ro-cj"); }, ""},
      {"delivery_sector_7", [](Row& f, auto&) { bucharestDelivery(f, "Sector 4", "Sector 7"); },
       "Județul locului de livrare nu este un județ din România sau un sector din București (1-6): Sector 7"},
      {"delivery_unknown_county", [](Row& f, auto&) { bucharestDelivery(f, "Oraș", "RO-XX"); },
       "Județul locului de livrare nu este un județ din România sau un sector din București (1-6): RO-XX"},
      {"seller_sector_upper_case",
       [](Row& f, auto&) {
         // A seller in Bucharest spelled without diacritics and with an upper-case sector still
         // passes.
         f.prest_localitate = "Bucuresti";
         f.prest_judet = "SECTOR 4";
       },
       ""},
      {"buyer_sector_7_outside_bucharest", [](Row& f, auto&) { f.benef_judet = "Sector 7"; },
       "Județul beneficiarului nu este un județ din România sau un sector din București (1-6): SECTOR 7"},
      // Percentage lines and VAT rounding.
      {"penalty_over_one_rate",
       [](Row& f, auto&) {
         // The "%+5" line is 5% of 200.00: value 10.00, VAT 1.90.
         ublfix::setLines(f, {line19("Servicii", "200.00", "38.00"),
                              line("Penalizare 5%", "buc", "1", "10.00", "10.00", "19.00%", "1.90", "%+5")});
       },
       ""},
      {"discount_over_three_rates",
       [](Row& f, auto&) {
         // The editor's rule: value and VAT are the subtotals times -10%, the first rate taken.
         ublfix::setLines(f, {line("Laptop", "buc", "2", "100.00", "200.00", "19.00%", "38.00"),
                              line("Carte", "buc", "1", "50.00", "50.00", "9.00%", "4.50"),
                              line("Manual", "kg", "10", "1.50", "15.00", "5.00%", "0.75"),
                              line("Discount", "buc", "-1", "26.50", "-26.50", "19.00%", "-4.33", "%-10"),
                              line19("Transport", "10.00", "1.90")});
       },
       ""},
      {"rounding_drift", [](Row& f, auto&) { driftingLines(f); }, "depășește toleranța de 1 admisă de e-Factura"},
      {"total_changed_by_hand",
       [](Row& f, auto&) {
         // By the messages, the base invoice has 265.00 without VAT, 43.25 VAT and 308.25 in all.
         // 303.25 is 260.00 plus 43.25, so only the sum of line values fails.
         f.val = 260.00;
         f.tot = 303.25;
       },
       "Valoarea fără TVA a facturii (260.00) nu este suma valorilor produselor (265.00)."},
      {"grand_total_changed_by_hand", [](Row& f, auto&) { f.tot = 300; },
       "Totalul facturii (300.00) nu este valoarea fără TVA plus TVA-ul (308.25)."},
      {"vat_changed_by_hand",
       [](Row& f, auto&) {
         // 305 is 265 plus 40, so only the VAT sum fails.
         f.tva = 40;
         f.tot = 305;
       },
       "TVA-ul facturii (40.00) nu este suma TVA-ului produselor (43.25)."},
      // Intra-community supply.
      {"intra_community_with_date",
       [](Row& f, auto&) {
         // A full intra-community supply passes: foreign buyer, DE VAT code and delivery date.
         foreignBuyer(f, "Kunde GmbH", "Germany", "Berlin", "Berlin");
         f.benef_atrf = "DE";
         f.benef_cui = "123456789";
         f.delivery_actualdeliverydate = "2024-02-28";
         intraCommunitySupply(f);
       },
       ""},
      {"intra_community_without_date",
       [](Row& f, auto&) {
         // The same K supply without a delivery date.
         f.benef_atrf = "DE";
         intraCommunitySupply(f);
       },
       "trebuie să completați data livrării."},
      {"intra_community_seller_without_vat_code",
       [](Row& f, auto&) {
         // A seller without a VAT attribute cannot make a K supply.
         f.prest_atrf = "";
         f.delivery_actualdeliverydate = "2024-02-28";
         intraCommunitySupply(f);
       },
       "Produsul nr 1 este o livrare intracomunitară (K), dar prestatorul nu are cod de TVA (atribut fiscal)."},
      // Diacritics removed: no markup, no forbidden character, ever.
      {"ascii_guillemets_and_forbidden_characters",
       [](Row& f, ORVEFacturaOptions& o) {
         // With diacritics removed, the name, note and item carry guillemets, markup characters
         // and escaped byte sequences. The check must pass, and the written file must still parse
         // and satisfy the authority's rules.
         o.elimina_diacritice = true;
         f.benef_den = "Client «Ţară» SA";
         f.obs = "Livrare «urgentă» \xEF\xBF\xBE și \xED\xA0\x80 gata \xEF\xBF\xBF.";
         ublfix::setLines(f, {line19("Cablu «tip A» <2m> & ‹x›", "100.00", "19.00")});
       },
       ""},
      {"forbidden_characters_kept_diacritics",
       [](Row& f, auto&) { f.obs = "Notă \xEF\xBF\xBE\xED\xBF\xBF\xC0\xAF sfârșit"; }, ""},
      // CIUS-RO lengths: refused with field and limit, never cut.
      {"buyer_name_at_200", [](Row& f, auto&) { f.benef_den = ORVString().fill('N', 199) + "ă"; }, ""},
      {"buyer_name_over_200", [](Row& f, auto&) { f.benef_den = ORVString().fill('N', 200) + "ă"; },
       "Denumirea beneficiarului are 201 caractere. Maximul permis este 200 de caractere."},
      {"seller_address_over_150", [](Row& f, auto&) { f.prest_sediu = ORVString().fill('a', 151); },
       "Adresa prestatorului are 151 caractere. Maximul permis este 150 de caractere."},
      {"contract_reference_over_200", [](Row& f, auto&) { f.contract_reference = ORVString().fill('c', 201); },
       "Referința la contract are 201 caractere. Maximul permis este 200 de caractere."},
      {"accounting_cost_over_100", [](Row& f, auto&) { f.accounting_cost = ORVString().fill('k', 101); },
       "Referința contabilă a cumpărătorului are 101 caractere. Maximul permis este 100 de caractere."},
      {"seller_contact_over_100",
       [](Row& f, ORVEFacturaOptions& o) {
         // Sets the option so that the seller's email is part of what is checked.
         o.exporta_date_contact_vanzator = true;
         // 95 letters plus "@x.ro" make 100 characters; the extra 'o' makes 101, one over the
         // limit.
         f.prest_email = ORVString().fill('e', 95) + "@x.ro";
         f.prest_email.append('o');
       },
       "Adresa de email a prestatorului are 101 caractere. Maximul permis este 100 de caractere."},
      {"work_point_note_over_300", [](Row& f, auto&) { f.benef_plucru = ORVString().fill('p', 274); },
       "are 301 caractere. Maximul permis este 300 de caractere."},
      {"work_point_note_at_300", [](Row& f, auto&) { f.benef_plucru = ORVString().fill('p', 273); }, ""},
      // VAT categories and the document.
      {"two_margin_schemes",
       [](Row& f, auto&) {
         // RM-BSH and RM-AT both fall in category E, and the check allows only one E regime per
         // invoice.
         ublfix::setLines(f, {line("Mobilă", "buc", "1", "300.00", "300.00", "RM-BSH", "0.00"),
                              line("Excursie", "buc", "1", "500.00", "500.00", "RM-AT", "0.00")});
       },
       "Factura are două regimuri de TVA diferite din categoria E"},
      {"vat_payer_line_without_rate",
       [](Row& f, auto&) {
         // The second line has no rate, although the base invoice's seller pays VAT.
         ublfix::setLines(f, {line19("A", "10.00", "1.90"), line("B", "buc", "1", "5", "5.00", "", "0")});
       },
       "Produsul nr 2 nu are cota de TVA; prestatorul este plătitor de TVA și trebuie să o completeze."},
      {"empty_item_name", [](Row& f, auto&) { ublfix::setLines(f, {line19("  ", "10.00", "1.90")}); },
       "Produsul nr 1 nu are denumire."},
      {"invoice_type_325", [](Row& f, auto&) { f.invoice_type_code = 325; },
       "Tipul facturii 325 nu este acceptat de e-Factura"},
      {"invoice_type_384", [](Row& f, auto&) { f.invoice_type_code = 384; }, ""},
      {"currency_not_a_code", [](Row& f, auto&) { f.moneda = "E"; },
       "Moneda facturii \"E\" nu este un cod de monedă de trei litere."},
      {"lower_case_codes",
       [](Row& f, auto&) {
         // Lower-case country and currency codes pass the check; EUR comes with an exchange rate
         // of 4.97.
         f.prest_atrf = "ro";
         f.benef_atrf = "ro";
         f.moneda = "eur";
         f.curs_valutar = 4.97;
       },
       ""},
      // Foreign parties: identifiers by shape only, IBANs up to 34 characters.
      {"foreign_buyer_us_ein",
       [](Row& f, auto&) {
         // A US identifier keeps its hyphen, which the shape check allows.
         foreignBuyer(f, "Example Inc.", "United States of America", "Austin", "Texas");
         f.benef_atrf = "";
         f.benef_cui = "12-3456789";
       },
       ""},
      {"foreign_buyer_german_vat_and_maltese_iban",
       [](Row& f, auto&) {
         foreignBuyer(f, "Kunde GmbH", "Germany", "München", "Bayern");
         f.benef_atrf = "DE";
         f.benef_cui = "129273398";
         // A second seller account abroad, under the 34-character IBAN limit.
         f.prest_cont2 = "MT84MALT011000012345MTLCAST001S"; // 31 characters
         f.prest_banca2 = "Bank of Valletta";
       },
       ""},
      {"foreign_buyer_code_with_blank",
       [](Row& f, auto&) {
         foreignBuyer(f, "Kunde GmbH", "Germany", "Berlin", "Berlin");
         f.benef_atrf = "DE";
         // Blanks are refused in a foreign buyer's code.
         f.benef_cui = "129 273 398";
       },
       "Codul fiscal al cumpărătorului străin \"129 273 398\" poate avea doar litere, cifre și cratimă"},
      {"foreign_consumer_without_code",
       [](Row& f, auto&) {
         foreignBuyer(f, "Anna Schmidt", "Germany", "Berlin", "Berlin");
         // A foreign consumer (B2C) may have no tax code at all.
         f.benef_tip = "B2C";
         f.benef_atrf = "";
         f.benef_cui = "";
       },
       ""},
      {"romanian_buyer_bad_check_digit", [](Row& f, auto&) { f.benef_cui = "12345675"; },
       "CIF-ul cumpărătorului nu este valid"},
  };
  return v;
}

/// The check's text for one change, and the changed invoice and options.
std::string checked(const Change& c, Row& f, ORVEFacturaOptions& o) {
  // The base invoice and default options are restored first, so no change carries over to the next
  // one.
  f = ublfix::base();
  o = ORVEFacturaOptions();
  c.apply(f, o);
  // validate gives "" when the invoice passes.
  return ORVUblWriter::validate(f, o).toStdString();
}

// Indices of the changes that must pass; they become the parameters of the authority test.
std::vector<size_t> passingChanges() {
  std::vector<size_t> v;
  for(size_t i = 0; i < changes().size(); ++i) {
    if(*changes()[i].zMessage == 0) v.push_back(i);
  }
  return v;
}

} // namespace

// Every change is checked: passing ones must give exactly "", the others must contain their
// message.
TEST(ORVUblOneFieldChanges, CheckRefusesOrPasses) {
  for(const Change& c : changes()) {
    SCOPED_TRACE(c.zName);
    Row f;
    ORVEFacturaOptions o;
    const std::string result = checked(c, f, o);
    if(*c.zMessage == 0)
      EXPECT_EQ(result, "");
    else
      EXPECT_NE(result.find(c.zMessage), std::string::npos) << result;
  }
}

// Every change the check lets through is written and judged by the authority's rules, each
// document an XML 1.0 document that an outside parser reads.
class ORVUblOneFieldChangesAuthority : public ::testing::TestWithParam<size_t> {};

TEST_P(ORVUblOneFieldChangesAuthority, PassingChangeIsAccepted) {
  // Skips, rather than fails, when the validator script, xmllint or java is missing.
  const std::string validator = orvtest::sharedDir() + "/validation/validate-ubl";
  struct stat st {};
  if(stat(validator.c_str(), &st) != 0) GTEST_SKIP() << "the authority's validator is not available: " << validator;
  for(const char *zTool : {"xmllint", "java"}) {
    if(!orvtest::haveProgram(zTool)) GTEST_SKIP() << zTool << " is not installed (scripts/install-deps)";
  }
  const Change& c = changes().at(GetParam());
  Row f;
  ORVEFacturaOptions o;
  // Runs the check again here, so only invoices it passes are written.
  ASSERT_EQ(checked(c, f, o), "");
  orvtest::TempDir dir;
  const std::string file = dir.file(std::string(c.zName) + ".xml");
  orvtest::writeFile(file, ORVUblWriter::write(f, o, 6).toStdString());
  // xmllint --noout only parses the file, showing that it is well-formed XML.
  const orvtest::CommandResult wf = orvtest::run({"xmllint", "--noout", file});
  EXPECT_EQ(wf.status, 0) << wf.err;
  const orvtest::CommandResult r = orvtest::run({validator, file});
  // Exit status 2 stops the test and shows stderr; any other status is judged by the output line.
  ASSERT_NE(r.status, 2) << r.err;
  // Acceptance is read from a line of "OK   " followed by the file path.
  EXPECT_NE(r.out.find("OK   " + file), std::string::npos) << r.out;
}

// Each parameter is an index into changes(), and each generated test takes that change's zName as
// its name.
INSTANTIATE_TEST_SUITE_P(Changes, ORVUblOneFieldChangesAuthority, ::testing::ValuesIn(passingChanges()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(changes().at(info.param).zName);
                         });
