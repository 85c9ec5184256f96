// The writer's fixture invoices written as UBL, imported back, given their issuer again
// and written anew: the authority's validator still accepts them and every line keeps its
// VAT category.
#include "einvoice/ORVImportFactura.h"

#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

/// The issuer's columns, which the import leaves to the editor.
void giveBackIssuer(const ORVModelFacturaBase::Row& from, ORVModelFacturaBase::Row& to) {
  ORVString ORVModelFacturaBase::Row::*const kColumns[] = {
      &ORVModelFacturaBase::Row::prest_den,    &ORVModelFacturaBase::Row::prest_plucru,
      &ORVModelFacturaBase::Row::prest_sediu,  &ORVModelFacturaBase::Row::prest_localitate,
      &ORVModelFacturaBase::Row::prest_judet,  &ORVModelFacturaBase::Row::prest_tara,
      &ORVModelFacturaBase::Row::prest_atrf,   &ORVModelFacturaBase::Row::prest_cui,
      &ORVModelFacturaBase::Row::prest_regcom, &ORVModelFacturaBase::Row::prest_cont1,
      &ORVModelFacturaBase::Row::prest_banca1, &ORVModelFacturaBase::Row::prest_cont2,
      &ORVModelFacturaBase::Row::prest_banca2, &ORVModelFacturaBase::Row::prest_telefon,
      &ORVModelFacturaBase::Row::prest_mobil,  &ORVModelFacturaBase::Row::prest_email,
      &ORVModelFacturaBase::Row::prest_capsoc, &ORVModelFacturaBase::Row::emis_de,
  };
  for(auto column : kColumns)
    to.*column = from.*column;
  // The editor's own choices for a new invoice: its type and the buyer's kind.
  to.invoice_type_code = from.invoice_type_code;
  to.benef_tip = from.benef_tip;
}

std::string taxCategories(const std::string& file) {
  const orvtest::CommandResult r = orvtest::run(
      {"xmllint", "--xpath", "//*[local-name()='ClassifiedTaxCategory']/*[local-name()='ID']/text()", file});
  return r.out;
}

} // namespace

TEST(ORVImportFactura, WriterFixturesSurviveImportAndRewrite) {
  const std::string validator = orvtest::sharedDir() + "/validation/validate-ubl";
  struct stat st {};
  if(stat(validator.c_str(), &st) != 0) GTEST_SKIP() << "the authority's validator is not available: " << validator;
  for(const char *zTool : {"xmllint", "java"})
    if(!orvtest::haveProgram(zTool)) GTEST_SKIP() << zTool << " is not installed (scripts/install-deps)";

  orvtest::TempDir dir;
  std::vector<std::string> rewritten;
  for(const ublfix::Fixture& fx : ublfix::goodInvoices()) {
    SCOPED_TRACE(fx.name);
    const std::string first = dir.file(fx.name + "-1.xml");
    const std::string xml = ORVUblWriter::write(fx.invoice, fx.options, 6).toStdString();
    orvtest::writeFile(first, xml);
    ORVModelFactura imported = importFacturaDocument(readFileBytes(first));
    EXPECT_EQ(imported.serie.toStdString(), fx.invoice.serie.toStdString());
    EXPECT_EQ(imported.nr, fx.invoice.nr);
    EXPECT_NEAR(imported.tot, fx.invoice.tot, 0.005);
    giveBackIssuer(fx.invoice, imported);
    const std::string second = dir.file(fx.name + "-2.xml");
    orvtest::writeFile(second, ORVUblWriter::write(imported, fx.options, 6).toStdString());
    EXPECT_EQ(taxCategories(second), taxCategories(first));
    EXPECT_NE(taxCategories(first), "");
    // An intra-community supply needs its delivery country and date, which the import
    // leaves to the editor (no delivery column is imported).
    if(fx.name != "intra_community_k") rewritten.push_back(second);
  }
  std::vector<std::string> argv = {validator};
  argv.insert(argv.end(), rewritten.begin(), rewritten.end());
  const orvtest::CommandResult r = orvtest::run(argv);
  ASSERT_NE(r.status, 2) << r.err;
  for(const std::string& file : rewritten)
    EXPECT_NE(r.out.find("OK   " + file), std::string::npos) << r.out;
}

TEST(ORVImportFactura, CreditNoteFileImportsNegated) {
  const std::string xml = R"(<?xml version="1.0" encoding="UTF-8"?>
<CreditNote xmlns="urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2"
 xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
 xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
 <cbc:ID>NC-0005</cbc:ID><cbc:IssueDate>2024-04-02</cbc:IssueDate>
 <cbc:CreditNoteTypeCode>381</cbc:CreditNoteTypeCode><cbc:DocumentCurrencyCode>RON</cbc:DocumentCurrencyCode>
 <cac:TaxTotal><cbc:TaxAmount currencyID="RON">19.00</cbc:TaxAmount></cac:TaxTotal>
 <cac:LegalMonetaryTotal><cbc:TaxExclusiveAmount currencyID="RON">100.00</cbc:TaxExclusiveAmount>
 <cbc:TaxInclusiveAmount currencyID="RON">119.00</cbc:TaxInclusiveAmount></cac:LegalMonetaryTotal>
 <cac:CreditNoteLine><cbc:ID>1</cbc:ID><cbc:CreditedQuantity unitCode="H87">2</cbc:CreditedQuantity>
 <cbc:LineExtensionAmount currencyID="RON">100.00</cbc:LineExtensionAmount>
 <cac:Item><cbc:Name>Laptop</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent>
 <cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory></cac:Item>
 <cac:Price><cbc:PriceAmount currencyID="RON">50.00</cbc:PriceAmount></cac:Price></cac:CreditNoteLine>
</CreditNote>)";
  const ORVModelFactura m = importFacturaDocument(ORVFileBytes(xml.begin(), xml.end()));
  EXPECT_EQ(m.serie.toStdString(), "NC");
  EXPECT_EQ(m.nr, 5);
  EXPECT_DOUBLE_EQ(m.val, -100);
  EXPECT_DOUBLE_EQ(m.tva, -19);
  EXPECT_DOUBLE_EQ(m.tot, -119);
  EXPECT_EQ(m.produse.toStdString(), "\t\t\tLaptop\tBUC\t-2\t50.00\t-100.00\t19%\t-19.00\t");
}
