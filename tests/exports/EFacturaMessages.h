/*
 * Supplies the e-Factura inputs for the mass-export tests. kInvoice is a minimal UBL invoice with
 * one 19 % line, and kErrorList is an error-list message. messageArchive() packs a given XML file
 * into a zip numbered after its upload index, beside a placeholder signature entry. The archive is
 * built by running Python's zipfile through orvtest::run, so these tests need /usr/bin/python3.
 */
#pragma once
// e-Factura messages for the mass-export tests: a small hand-written invoice, an error list,
// and the archive the authority sends, made by Python's zipfile (<n>.xml, semnatura_<n>.xml).

#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace orvtest {

// The amounts agree: 10 units at 100.00 give 1000.00, 19 % VAT on that is 190.00, and the payable
// total is 1190.00. The buyer has a legal-entity CompanyID but no PartyTaxScheme.
inline const char kInvoice[] = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<Invoice xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2"
 xmlns:cac="urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2"
 xmlns:cbc="urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2">
 <cbc:CustomizationID>urn:cen.eu:en16931:2017#compliant#urn:efactura.mfinante.ro:CIUS-RO:1.0.1</cbc:CustomizationID>
 <cbc:ID>F 100</cbc:ID>
 <cbc:IssueDate>2024-05-31</cbc:IssueDate>
 <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>
 <cbc:DocumentCurrencyCode>RON</cbc:DocumentCurrencyCode>
 <cac:AccountingSupplierParty><cac:Party>
  <cac:PostalAddress><cbc:StreetName>Str. Unu 1</cbc:StreetName><cbc:CityName>Cluj-Napoca</cbc:CityName>
   <cbc:CountrySubentity>RO-CJ</cbc:CountrySubentity><cac:Country><cbc:IdentificationCode>RO</cbc:IdentificationCode></cac:Country></cac:PostalAddress>
  <cac:PartyTaxScheme><cbc:CompanyID>RO18547290</cbc:CompanyID><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:PartyTaxScheme>
  <cac:PartyLegalEntity><cbc:RegistrationName>ALFA SRL</cbc:RegistrationName></cac:PartyLegalEntity>
 </cac:Party></cac:AccountingSupplierParty>
 <cac:AccountingCustomerParty><cac:Party>
  <cac:PostalAddress><cbc:StreetName>Str. Doi 2</cbc:StreetName><cbc:CityName>SECTOR3</cbc:CityName>
   <cbc:CountrySubentity>RO-B</cbc:CountrySubentity><cac:Country><cbc:IdentificationCode>RO</cbc:IdentificationCode></cac:Country></cac:PostalAddress>
  <cac:PartyLegalEntity><cbc:RegistrationName>BETA S.A.</cbc:RegistrationName><cbc:CompanyID>12345674</cbc:CompanyID></cac:PartyLegalEntity>
 </cac:Party></cac:AccountingCustomerParty>
 <cac:TaxTotal><cbc:TaxAmount currencyID="RON">190.00</cbc:TaxAmount>
  <cac:TaxSubtotal><cbc:TaxableAmount currencyID="RON">1000.00</cbc:TaxableAmount><cbc:TaxAmount currencyID="RON">190.00</cbc:TaxAmount>
   <cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19.00</cbc:Percent><cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:TaxCategory></cac:TaxSubtotal></cac:TaxTotal>
 <cac:LegalMonetaryTotal><cbc:LineExtensionAmount currencyID="RON">1000.00</cbc:LineExtensionAmount>
  <cbc:TaxExclusiveAmount currencyID="RON">1000.00</cbc:TaxExclusiveAmount>
  <cbc:TaxInclusiveAmount currencyID="RON">1190.00</cbc:TaxInclusiveAmount>
  <cbc:PayableAmount currencyID="RON">1190.00</cbc:PayableAmount></cac:LegalMonetaryTotal>
 <cac:InvoiceLine><cbc:ID>1</cbc:ID><cbc:InvoicedQuantity unitCode="H87">10</cbc:InvoicedQuantity>
  <cbc:LineExtensionAmount currencyID="RON">1000.00</cbc:LineExtensionAmount>
  <cac:Item><cbc:Name>Servicii de proiectare</cbc:Name><cac:ClassifiedTaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19.00</cbc:Percent>
   <cac:TaxScheme><cbc:ID>VAT</cbc:ID></cac:TaxScheme></cac:ClassifiedTaxCategory></cac:Item>
  <cac:Price><cbc:PriceAmount currencyID="RON">100.00</cbc:PriceAmount></cac:Price></cac:InvoiceLine>
</Invoice>
)XML";

// The root carries the upload index and issuer as attributes, and the single Error element holds
// the rule code and its message in errorMessage.
inline const char kErrorList[] = R"XML(<?xml version="1.0" encoding="UTF-8"?>
<header xmlns="mfp:anaf:dgti:efactura:mesajEroriFactuta:v1.0" Index_incarcare="4568" Cif_emitent="18547290">
 <Error errorMessage="E: validari globale eroare: [BR-RO-010] numarul facturii lipseste"/>
</header>
)XML";

/// The message archive of `index` holding the file `xml`, written into `dir`; its path.
inline std::string messageArchive(const TempDir& dir, int index, const std::string& xml) {
  // xml is the path of a file on disk, not XML text, because zipfile's write reads it from disk.
  // The zip itself is named <index>.zip inside dir.
  const std::string zip = dir.file(std::to_string(index) + ".zip");
  // The script receives the zip path, the file to store and the index as sys.argv[1..3]. The index
  // names both entries, and the signature entry is written from a literal string.
  const CommandResult r = run({"/usr/bin/python3", "-c",
                               "import sys, zipfile\n"
                               "with zipfile.ZipFile(sys.argv[1], 'w', zipfile.ZIP_DEFLATED) as z:\n"
                               "    z.write(sys.argv[2], sys.argv[3] + '.xml')\n"
                               "    z.writestr('semnatura_' + sys.argv[3] + '.xml', '<Signature/>')\n",
                               zip, xml, std::to_string(index)});
  // If the Python run fails, its stderr is reported but the path is still returned, so later
  // checks in the caller meet a missing or broken file.
  EXPECT_EQ(r.status, 0) << r.err;
  return zip;
}

} // namespace orvtest
