/*
 * Tests ORVUblWriter::write and its helpers on the fixture invoices. Parameterized cases run each
 * good fixture through an outside validator script and are skipped when the script, xmllint or
 * java is missing. Other tests read the output back with xmllint XPath queries, or search the text
 * for exact XML fragments, including their indentation. The helper checks cover numbering width,
 * tax currency, unit codes, note splitting, VAT breakdown sums, party and address forms, exact
 * amount addition and character cleaning.
 */
#include "einvoice/ORVUblWriter.h"

#include "tests/einvoice/UblFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The width goes to the writer; the tests show that 6 zero-pads the number while 0 and 12 leave it
// unpadded.
std::string write(const ORVModelFacturaBase::Row& f, const ORVEFacturaOptions& o = ORVEFacturaOptions(),
                  int width = 0) {
  return ORVUblWriter::write(f, o, width).toStdString();
}

/// An XPath 1.0 value of the document, by local names, read by xmllint.
std::string xpath(const std::string& file, const std::string& expr) {
  // Only r.out is used, with trailing line breaks removed, so a failed query gives text that does
  // not match the expected string.
  const orvtest::CommandResult r = orvtest::run({"xmllint", "--xpath", expr, file});
  std::string out = r.out;
  while(!out.empty() && out.back() == '\n')
    out.pop_back();
  return out;
}

// Matches an element by its local name whatever its namespace prefix, so queries need no namespace
// bindings; el("ID") gives *[local-name()='ID'].
std::string el(const char *zLocal) {
  return std::string("*[local-name()='") + zLocal + "']";
}

} // namespace

// The authority's own rules are the measure: every fixture document passes the UBL 2.1 schema
// and the EN 16931 + CIUS-RO rules. One test per document, so that the slow validator runs
// for several documents at once.
class ORVUblWriterAuthorityRules : public ::testing::TestWithParam<size_t> {};

TEST_P(ORVUblWriterAuthorityRules, FixtureDocumentPasses) {
  const std::string validator = orvtest::sharedDir() + "/validation/validate-ubl";
  struct stat st {};
  // The test is skipped, not failed, when the validator script or one of the tools it needs is
  // missing.
  if(stat(validator.c_str(), &st) != 0) GTEST_SKIP() << "the authority's validator is not available: " << validator;
  for(const char *zTool : {"xmllint", "java"}) {
    if(!orvtest::haveProgram(zTool)) GTEST_SKIP() << zTool << " is not installed (scripts/install-deps)";
  }
  // at throws on an index out of range, but the parameter range is built from the size of the same
  // list.
  const ublfix::Fixture fx = ublfix::goodInvoices().at(GetParam());
  orvtest::TempDir dir;
  const std::string file = dir.file(fx.name + ".xml");
  // Written with width 6, so the invoice number appears as FX000042.
  orvtest::writeFile(file, write(fx.invoice, fx.options, 6));
  const orvtest::CommandResult r = orvtest::run({validator, file});
  // A status of 2 fails the test at once with the error output; otherwise the output must contain
  // the OK marker followed by the file path.
  ASSERT_NE(r.status, 2) << r.err;
  EXPECT_NE(r.out.find("OK   " + file), std::string::npos) << r.out;
}

// One instance per fixture index, each named after its fixture, since gtest parameter names may
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fixtures, ORVUblWriterAuthorityRules,
                         ::testing::Range(size_t(0), ublfix::goodInvoices().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return ublfix::goodInvoices().at(info.param).name; // letters, digits and "_"
                         });

TEST(ORVUblWriter, FixtureInvoicesPassThePreUploadCheck) {
  for(const ublfix::Fixture& fx : ublfix::goodInvoices()) {
    SCOPED_TRACE(fx.name);
    // Every good fixture must pass validate with no message, so the writer tests never rest on
    // invoices the check would refuse.
    EXPECT_EQ(ORVUblWriter::validate(fx.invoice, fx.options).toStdString(), "");
  }
}

// An outside parser reads back what the invoice holds.
TEST(ORVUblWriter, DocumentsReadBackWithAnOutsideParser) {
  if(!orvtest::haveProgram("xmllint")) GTEST_SKIP() << "xmllint is not installed (scripts/install-deps)";
  orvtest::TempDir dir;
  for(const ublfix::Fixture& fx : ublfix::goodInvoices()) {
    SCOPED_TRACE(fx.name);
    const std::string file = dir.file(fx.name + ".xml");
    const std::string doc = write(fx.invoice, fx.options, 6);
    orvtest::writeFile(file, doc);
    // rfind from position 0 only tests for a prefix: the declaration, a line break and the Invoice
    // start tag must open the document.
    EXPECT_EQ(doc.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n<Invoice ", 0), 0u);
    // No carriage return may appear and the last character must be a line break.
    EXPECT_EQ(doc.find('\r'), std::string::npos);
    EXPECT_EQ(doc.back(), '\n');
    const std::string root = "/" + el("Invoice");
    // One XPath concat joins the ID, issue date, buyer name, line count, payable amount and
    // tax-exclusive amount with '|', so a single xmllint run checks all six.
    const std::string q = "concat(" + root + "/" + el("ID") + ",'|'," + root + "/" + el("IssueDate") + ",'|'," + root +
                          "/" + el("AccountingCustomerParty") + "//" + el("RegistrationName") + ",'|',count(" + root +
                          "/" + el("InvoiceLine") + "),'|'," + root + "/" + el("LegalMonetaryTotal") + "/" +
                          el("PayableAmount") + ",'|'," + root + "/" + el("LegalMonetaryTotal") + "/" +
                          el("TaxExclusiveAmount") + ")";
    // The expected line count comes from prepareLines rather than from counting text lines in
    // produse.
    const auto lines = ORVUblWriter::prepareLines(fx.invoice);
    ORVString buyer = fx.invoice.benef_den;
    // With elimina_diacritice set, the buyer name is expected in its ASCII form.
    if(fx.options.elimina_diacritice) buyer = buyer.toAscii();
    // Both amounts are expected as setNum with 2 decimals of the row's totals.
    const std::string expected = "FX000042|2024-03-01|" + buyer.toStdString() + "|" + std::to_string(lines.size()) +
                                 "|" + ORVString().setNum(fx.invoice.tot, 2).toStdString() + "|" +
                                 ORVString().setNum(fx.invoice.val, 2).toStdString();
    EXPECT_EQ(xpath(file, q), expected);
  }
}

TEST(ORVUblWriter, NumbersInvoicesWithTheConfiguredWidth) {
  const ORVModelFacturaBase::Row f = ublfix::base();
  EXPECT_NE(write(f, {}, 6).find("<cbc:ID>FX000042</cbc:ID>"), std::string::npos);
  // Width 0 and width 12 both leave 42 unpadded, while width 6 turns it into 000042.
  EXPECT_NE(write(f, {}, 0).find("<cbc:ID>FX42</cbc:ID>"), std::string::npos);
  EXPECT_NE(write(f, {}, 12).find("<cbc:ID>FX42</cbc:ID>"), std::string::npos);
}

TEST(ORVUblWriter, WritesTheTaxCurrencyOnlyForForeignDocuments) {
  ORVModelFacturaBase::Row f = ublfix::base();
  // The base invoice is in RON, so no tax currency is written.
  EXPECT_EQ(write(f).find("TaxCurrencyCode"), std::string::npos);
  f.moneda = "EUR";
  f.curs_valutar = 4.975;
  f.tva = 100;
  std::string doc = write(f);
  EXPECT_NE(doc.find("<cbc:TaxCurrencyCode>RON</cbc:TaxCurrencyCode>"), std::string::npos);
  EXPECT_NE(doc.find("<cbc:TaxAmount currencyID=\"RON\">497.50</cbc:TaxAmount>"), std::string::npos);
  // VAT of 100 EUR at 4.975 is written as 497.50 RON; with a multiplier of 100 the rate becomes
  // 4.975 / 100, giving 4.975 and so 4.97.
  f.moneda_multi = 100;
  EXPECT_NE(write(f).find("<cbc:TaxAmount currencyID=\"RON\">4.97</cbc:TaxAmount>"), std::string::npos);
  f.moneda_multi = 0; // refused by the check; never "inf" in the document
  doc = write(f);
  // A zero multiplier gives the same 497.50 as the fixture's own multiplier.
  EXPECT_NE(doc.find("<cbc:TaxAmount currencyID=\"RON\">497.50</cbc:TaxAmount>"), std::string::npos);
  // Codes as typed are written as the code lists have them: "ron" is RON, "eur" EUR.
  f.moneda = "ron";
  doc = write(f);
  // Lower-case ron is taken as RON, so again no tax currency is written.
  EXPECT_EQ(doc.find("TaxCurrencyCode"), std::string::npos);
  EXPECT_NE(doc.find("<cbc:DocumentCurrencyCode>RON</cbc:DocumentCurrencyCode>"), std::string::npos);
  f.moneda = " eur";
  // The leading space and lower case are dropped, so " eur" is written as EUR; the seller
  // attribute "ro" likewise comes out as the RO prefix of the seller code.
  f.prest_atrf = "ro";
  doc = write(f);
  EXPECT_NE(doc.find("<cbc:TaxAmount currencyID=\"EUR\">100.00</cbc:TaxAmount>"), std::string::npos);
  EXPECT_NE(doc.find("<cbc:CompanyID>RO18547290</cbc:CompanyID>"), std::string::npos);
}

TEST(ORVUblWriter, MapsUnitWordsToCodes) {
  struct Row {
    const char *zUm, *zCode;
  };
  // Units are matched ignoring case and surrounding spaces; words map to codes, known codes pass
  // through, and unknown or empty units fall back to C62.
  const Row rows[] = {{"BUC", "H87"}, {" buc ", "H87"}, {"Săptămână", "WEE"}, {"ore", "LH"}, {"mc", "MTQ"},
                      {"KGM", "KGM"}, {"kgm", "KGM"},   {"ABC", "C62"},       {"", "C62"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zUm);
    ORVModelFacturaBase::Row f = ublfix::base();
    f.produse = ublfix::line("X", r.zUm, "1", "1", "1", "19%", "0.19");
    const std::string attr = std::string("unitCode=\"") + r.zCode + "\"";
    EXPECT_NE(write(f).find("<cbc:InvoicedQuantity " + attr + ">1</cbc:InvoicedQuantity>"), std::string::npos);
  }
}

TEST(ORVUblWriter, CutsNotesIntoPiecesOfThreeHundredCharacters) {
  auto count = [](const std::string& doc) {
    int n = 0;
    // Counts Note elements at their indentation, moving p one past each hit so that the next
    // search finds the next note.
    for(size_t p = 0; (p = doc.find("\n    <cbc:Note>", p)) != std::string::npos; ++p)
      ++n;
    return n;
  };
  ORVModelFacturaBase::Row f = ublfix::base();
  EXPECT_EQ(count(write(f)), 0);
  f.obs = ORVString().fill('a', 650);
  f.benef_plucru = "Depozit";
  // 650 characters with a work place give four notes; 7000 characters give 20 pieces, which is
  // 6000 / 300, with or without the work place.
  EXPECT_EQ(count(write(f)), 4);
  f.obs = ORVString().fill('b', 7000);
  EXPECT_EQ(count(write(f)), 20);
  f.benef_plucru = "";
  EXPECT_EQ(count(write(f)), 20);
  f.obs = "Marfa livrata";
  f.tva_la_incasare = 1;
  // With VAT on collection, the fixed phrase and the notes are joined with '#' in one Note.
  EXPECT_NE(write(f).find("<cbc:Note>TVA la încasare#Marfa livrata</cbc:Note>"), std::string::npos);
  f.prest_atrf = "";
  // Without a seller attribute the phrase is not written at all.
  EXPECT_EQ(write(f).find("TVA la încasare"), std::string::npos);
}

TEST(ORVUblWriter, SumsTheVatBreakdownPerCategoryAndRate) {
  ORVModelFacturaBase::Row f = ublfix::base();
  // A and B share a category and rate although typed as 19% and 19.00%, so they form one entry of
  // 150.50 with VAT 19.00 + 9.60 = 28.60; the K line gets its own entry with its exemption code.
  f.produse = ublfix::line("A", "buc", "1", "100", "100.00", "19%", "19.00") + "\n" +
              ublfix::line("B", "buc", "1", "50.50", "50.50", "19.00%", "9.60") + "\n" +
              ublfix::line("C", "buc", "1", "10", "10.00", "K", "0");
  f.tva = 28.60;
  const std::string doc = write(f);
  EXPECT_NE(doc.find("<cbc:TaxableAmount currencyID=\"RON\">150.50</cbc:TaxableAmount>\n"
                     "            <cbc:TaxAmount currencyID=\"RON\">28.60</cbc:TaxAmount>"),
            std::string::npos);
  EXPECT_NE(doc.find("<cbc:TaxExemptionReasonCode>VATEX-EU-IC</cbc:TaxExemptionReasonCode>"), std::string::npos);
  f.produse = ublfix::line("A", "buc", "1", "100", "100", "19%", "19");
  f.tva = 19;
  // The taxable amount keeps the line's text (100), while the tax amount is formatted to two
  // decimals (19.00).
  EXPECT_NE(write(f).find("<cbc:TaxableAmount currencyID=\"RON\">100</cbc:TaxableAmount>\n"
                          "            <cbc:TaxAmount currencyID=\"RON\">19.00</cbc:TaxAmount>"),
            std::string::npos);
}

TEST(ORVUblWriter, WritesPartiesAsTheOptionsSay) {
  ORVModelFacturaBase::Row f = ublfix::base();
  std::string doc = write(f);
  // By default there is no Contact element, and the buyer code keeps its RO prefix.
  EXPECT_EQ(doc.find("cac:Contact"), std::string::npos);
  EXPECT_NE(doc.find("<cbc:CompanyID>RO12345674</cbc:CompanyID>"), std::string::npos);
  EXPECT_NE(doc.find("<cbc:CountrySubentity>RO-IS</cbc:CountrySubentity>"), std::string::npos);
  // With the seller attribute cleared, the seller code is written without RO and the buyer's RO
  // code disappears, unless forteaza_cod_tva_cumparator forces it back.
  f.prest_atrf = "";
  doc = write(f);
  EXPECT_NE(doc.find("<cbc:CompanyID>18547290</cbc:CompanyID>\n                <cac:TaxScheme/>"), std::string::npos);
  EXPECT_EQ(doc.find("RO12345674"), std::string::npos);
  ORVEFacturaOptions o;
  o.forteaza_cod_tva_cumparator = true;
  EXPECT_NE(write(f, o).find("<cbc:CompanyID>RO12345674</cbc:CompanyID>"), std::string::npos);
  f = ublfix::base();
  f.prest_localitate = "București";
  f.prest_judet = "Sector 3";
  doc = write(f);
  // A Bucharest seller in Sector 3 is written with city SECTOR3 and subentity RO-B.
  EXPECT_NE(doc.find("<cbc:CityName>SECTOR3</cbc:CityName>\n                <cbc:CountrySubentity>RO-B<"),
            std::string::npos);
  // The locality is returned unchanged when the sector is out of range, when no sector is named,
  // or when the county is not RO-B.
  EXPECT_EQ(ORVUblWriter::bucharestSector("București", "RO-B", "Sector 9"), ORVString("București"));
  EXPECT_EQ(ORVUblWriter::bucharestSector("București", "RO-B", "București"), ORVString("București"));
  EXPECT_EQ(ORVUblWriter::bucharestSector("X", "RO-CJ", "Sector 1"), ORVString("X"));
}

TEST(ORVUblWriter, AddsAmountTextsExactly) {
  ORVString s = "0.1";
  ORVUblWriter::addAmountText(s, "0.2");
  EXPECT_EQ(s, ORVString("0.30"));
  // The amounts are added as decimal text, so 0.1 + 0.2 gives exactly 0.30, and 0.30 - 0.305 =
  // -0.005 becomes -0.01.
  ORVUblWriter::addAmountText(s, "-0.305");
  EXPECT_EQ(s, ORVString("-0.01")); // half away from zero
}

TEST(ORVUblWriter, DropsControlCharactersAndDiacriticsOnRequest) {
  ORVModelFacturaBase::Row f = ublfix::base();
  f.benef_den = "Client\x01 SA";
  std::string doc = write(f);
  // The control byte is dropped and the rest of the name is kept.
  EXPECT_NE(doc.find("<cbc:RegistrationName>Client SA</cbc:RegistrationName>"), std::string::npos);
  ORVEFacturaOptions o;
  o.elimina_diacritice = true;
  doc = write(ublfix::base(), o);
  // No diacritic, in comma-below or cedilla form, may remain anywhere in the document.
  for(const char *z : {"ă", "â", "î", "ș", "ț", "ş", "ţ", "Ţ"})
    EXPECT_EQ(doc.find(z), std::string::npos) << z;
  EXPECT_NE(doc.find("Client Tara SA"), std::string::npos);
  // Transliterated before escaping: guillemets become quotes, never markup.
  ORVModelFacturaBase::Row g = ublfix::base();
  g.benef_den = "Client «Ţară» <SA>";
  doc = write(g, o);
  EXPECT_NE(doc.find("<cbc:RegistrationName>Client &quot;Tara&quot; &lt;SA&gt;</cbc:RegistrationName>"),
            std::string::npos);
  // Code points XML 1.0 forbids, and bytes that are no UTF-8 character, are dropped.
  for(const ORVEFacturaOptions& opts : {ORVEFacturaOptions(), o}) {
    g.benef_den = "A\xEF\xBF\xBE"
                  "B\xEF\xBF\xBF"
                  "C\xED\xA0\x80"
                  "D\xC0\xAF"
                  "E\xF4\x90\x80\x80"
                  "F";
    doc = write(g, opts);
    // In both option sets each byte sequence between the letters is removed; 51 is the length of
    // the expected element text.
    const size_t at = doc.find("<cbc:RegistrationName>A");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(doc.substr(at, 51), "<cbc:RegistrationName>ABCDEF</cbc:RegistrationName>");
  }
}

// Every Romanian address in the authority's form: the county as its ISO code, a Bucharest
// sector as the city SECTOR1..SECTOR6, whatever the stored spelling; foreign ones as stored.
TEST(ORVUblWriter, WritesRomanianAddressesInTheAuthoritysForm) {
  struct Row {
    const char *zLocality, *zCounty, *zCountry;
    bool ok;
    const char *zCity, *zCode;
  };
  // Sector spellings in either field, with or without "ul", a space or capitals, become SECTORn
  // with RO-B. County names or codes become the upper-case ISO code, and foreign addresses stay as
  // stored. Sector 7, Bucharest with no sector and an unknown county return false.
  const Row rows[] = {
      {"București", "Sector 4", "RO", true, "SECTOR4", "RO-B"},
      {"București", "Sectorul 4", "RO", true, "SECTOR4", "RO-B"},
      {"Bucuresti", "SECTOR 4", "RO", true, "SECTOR4", "RO-B"},
      {"București", "sector4", "RO", true, "SECTOR4", "RO-B"},
      {"Sector 4", "RO-B", "RO", true, "SECTOR4", "RO-B"},
      {"sectorul 2", "București", "RO", true, "SECTOR2", "RO-B"},
      {"Cluj-Napoca", "Cluj", "RO", true, "Cluj-Napoca", "RO-CJ"},
      {"Cluj-Napoca", "ro-cj", "RO", true, "Cluj-Napoca", "RO-CJ"},
      {"Iaşi", "Iaşi", "RO", true, "Iaşi", "RO-IS"},
      {"Berlin", "Berlin", "DE", true, "Berlin", "Berlin"},
      {"București", "Sector 7", "RO", false, "", ""},
      {"București", "București", "RO", false, "", ""},
      {"Oraș", "Nicăieri", "RO", false, "", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.zLocality) + " / " + r.zCounty);
    ORVString city, code;
    ASSERT_EQ(ORVUblWriter::efacturaAddress(r.zLocality, r.zCounty, r.zCountry, city, code), r.ok);
    // On failure the city and code are not checked.
    if(!r.ok) continue;
    EXPECT_EQ(city, ORVString(r.zCity));
    EXPECT_EQ(code, ORVString(r.zCode));
  }
  // The delivery place too, stored as typed.
  ORVModelFacturaBase::Row f = ublfix::base();
  f.delivery_deliverylocation_address_streetname = "Str. Depozitului 2";
  f.delivery_deliverylocation_address_cityname = "Sectorul 4";
  f.delivery_deliverylocation_address_countrysubentity = "RO-B";
  f.delivery_deliverylocation_address_country_identificationcode = "RO";
  // The delivery city typed as Sectorul 4 is written as SECTOR4, in the same form as the party
  // addresses.
  EXPECT_NE(write(f).find("<cbc:CityName>SECTOR4</cbc:CityName>\n                <cbc:CountrySubentity>RO-B<"),
            std::string::npos);
  EXPECT_EQ(ORVUblWriter::bucharestSector("București", "RO-B", "Sectorul 5"), ORVString("SECTOR5"));
}
