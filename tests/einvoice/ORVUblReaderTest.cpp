// The UBL reader against outside measures: the authority's sample invoices and our writer's
// documents, counted and queried with xmllint; a hand-written CreditNote that the authority's
// validator passes; broken and hostile texts; and the grouping rules on small documents.
#include "einvoice/ORVUblReader.h"

#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Tests ubl::parse by comparing its record with independent readings of the same files. xmllint
// XPath queries cover the authority's samples, the writer's fixtures and a hand-written
// CreditNote, and each file is also re-read as a copy whose prefixed elements sit in default
// namespaces. Further tests feed malformed, deeply nested and entity-bearing texts, checking the
// exact error message or that nothing from outside the text enters the record. Small inline
// documents pin down how grouped and repeated elements are stored. kCbc and kCac are the UBL basic
// and aggregate component namespaces, used to rewrite elements and to count them.
const char *const kCbc = "urn:oasis:names:specification:ubl:schema:xsd:CommonBasicComponents-2";
const char *const kCac = "urn:oasis:names:specification:ubl:schema:xsd:CommonAggregateComponents-2";

// True whenever stat succeeds, for a file or a directory alike.
bool exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::string samplesDir() {
  return orvtest::sharedDir() + "/validation/samples";
}

/// The authority's sample invoices (one of them breaks its rules, but is well-formed).
std::vector<std::string> sampleFiles() {
  std::vector<std::string> files;
  for(const char *zName :
      {"ubl_b2g_example0.xml", "ubl_b2g_example1.xml", "ubl_b2g_example5.xml", "invalid_ubl_b2g_example6.xml"})
    files.push_back(samplesDir() + "/" + zName);
  return files;
}

std::string creditNoteFile() {
  return orvtest::sourceDir() + "/tests/einvoice/data/creditnote-381.xml";
}

/// An XPath 1.0 value of a file, read by xmllint.
std::string xpath(const std::string& file, const std::string& expr) {
  // Only standard output is returned, with trailing newlines removed so that a count or string
  // compares directly with the reader's value. Standard error and the exit status are not looked
  // at.
  const orvtest::CommandResult r = orvtest::run({"xmllint", "--xpath", expr, file});
  std::string out = r.out;
  while(!out.empty() && out.back() == '\n')
    out.pop_back();
  return out;
}

/// The path of local names below the root, as an XPath.
std::string local(const std::string& path) {
  std::string x = "/*";
  size_t from = 0;
  // The loop runs while from <= size so that the last segment is appended too: its find returns
  // npos, clamped to size, after which from moves past the end.
  while(from <= path.size()) {
    const size_t to = std::min(path.find('/', from), path.size());
    x += "/*[local-name()='" + path.substr(from, to - from) + "']";
    from = to + 1;
  }
  return x;
}

size_t lineCount(const std::string& text) {
  // Counts newline bytes, so a last line without a newline is not counted.
  return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

/// The same document with every cbc:/cac: element in a default namespace of its own.
std::string withDefaultNamespaces(const std::string& xml) {
  std::string out;
  // Twice the input leaves room for the xmlns attribute added to each start tag.
  out.reserve(xml.size() * 2);
  for(size_t i = 0; i < xml.size();) {
    // "<cbc:Name" becomes "<Name xmlns=…" with the matching URI. The name ends at the first white
    // space, '/' or '>', and the tag's attributes and end are then copied byte by byte.
    if(xml.compare(i, 5, "<cbc:") == 0 || xml.compare(i, 5, "<cac:") == 0) {
      const char *zNs = xml.compare(i, 5, "<cbc:") == 0 ? kCbc : kCac;
      // With no such byte, nameEnd is npos, the rest of the text is taken as the name, and the
      // loop ends.
      const size_t nameEnd = xml.find_first_of(" \t\n/>", i + 5);
      out += "<" + xml.substr(i + 5, nameEnd - i - 5) + " xmlns=\"" + zNs + "\"";
      i = nameEnd;
    }
    else if(xml.compare(i, 6, "</cbc:") == 0 || xml.compare(i, 6, "</cac:") == 0) {
      out += "</";
      i += 6;
    }
    else
      out += xml[i++];
  }
  return out;
}

struct Document {
  std::string name;
  std::string file;
};

/// Every sample and every writer fixture, as files in `dir`.
std::vector<Document> everyDocument(const orvtest::TempDir& dir) {
  std::vector<Document> docs;
  for(const std::string& f : sampleFiles())
    docs.push_back({f.substr(f.rfind('/') + 1), f});
  for(const ublfix::Fixture& fx : ublfix::goodInvoices()) {
    const std::string file = dir.file(fx.name + ".xml");
    orvtest::writeFile(file, ORVUblWriter::write(fx.invoice, fx.options, 6).toStdString());
    docs.push_back({fx.name, file});
  }
  docs.push_back({"creditnote-381", creditNoteFile()});
  return docs;
}

class ORVUblReaderOutside : public ::testing::Test {
protected:
  void SetUp() override {
    // Every test of this fixture depends on xmllint and the samples, so it is skipped rather than
    // failed when either is missing.
    if(!orvtest::haveProgram("xmllint")) GTEST_SKIP() << "xmllint is not installed (scripts/install-deps)";
    if(!exists(samplesDir())) GTEST_SKIP() << "the authority's samples are not available: " << samplesDir();
  }
};

} // namespace

TEST_F(ORVUblReaderOutside, OutlineHasOneLinePerElementBelowTheRoot) {
  orvtest::TempDir dir;
  for(const Document& d : everyDocument(dir)) {
    SCOPED_TRACE(d.name);
    const ubl::Invoice doc = ubl::parse(orvtest::readFile(d.file));
    // The outline has one line per element below the root, so its line count plus one for the root
    // equals xmllint's count of all elements.
    EXPECT_EQ(std::to_string(lineCount(doc.outline) + 1), xpath(d.file, "count(//*)"));
    // string() of a node-set takes the first node, here the root's first ID child, which is what
    // the reader is expected to keep.
    EXPECT_EQ(doc.id, xpath(d.file, "string(" + local("ID") + ")"));
    // The union sums both line kinds, since a document carries one or the other.
    EXPECT_EQ(doc.invoiceLines.size() + doc.creditNoteLines.size(),
              std::stoul(xpath(d.file, "count(" + local("InvoiceLine") + "|" + local("CreditNoteLine") + ")")));
  }
}

TEST_F(ORVUblReaderOutside, ForeignCurrencySampleEqualsXmllint) {
  const std::string file = samplesDir() + "/ubl_b2g_example5.xml";
  const ubl::Invoice doc = ubl::parse(orvtest::readFile(file));
  auto text = [&](const std::string& path) { return xpath(file, "string(" + local(path) + ")"); };
  EXPECT_EQ(doc.documentCurrencyCode, "DKK");
  EXPECT_EQ(doc.id, text("ID"));
  EXPECT_EQ(doc.issueDate, text("IssueDate"));
  EXPECT_EQ(doc.dueDate, text("DueDate"));
  EXPECT_EQ(std::to_string(doc.invoiceLines.size()), xpath(file, "count(" + local("InvoiceLine") + ")"));
  // The DKK sample has two TaxTotal elements, which are compared both with xmllint and with their
  // known amounts.
  ASSERT_EQ(doc.taxTotals.size(), 2u);
  // XPath positions start at 1, so TaxTotal[1] pairs with taxTotals[0].
  EXPECT_EQ(doc.taxTotals[0].taxAmount,
            xpath(file, "string(" + local("TaxTotal") + "[1]/*[local-name()='TaxAmount'])"));
  EXPECT_EQ(doc.taxTotals[1].taxAmount,
            xpath(file, "string(" + local("TaxTotal") + "[2]/*[local-name()='TaxAmount'])"));
  EXPECT_EQ(doc.taxTotals[0].taxAmount, "675.00");
  EXPECT_EQ(doc.taxTotals[1].taxAmount, "628.62");
  EXPECT_EQ(std::to_string(doc.taxTotals[0].taxSubtotals.size()),
            xpath(file, "count(" + local("TaxTotal") + "[1]/*[local-name()='TaxSubtotal'])"));
  EXPECT_TRUE(doc.taxTotals[1].taxSubtotals.empty());
  EXPECT_EQ(doc.legalMonetaryTotal.payableAmount, text("LegalMonetaryTotal/PayableAmount"));
  EXPECT_EQ(doc.supplier.registrationName, text("AccountingSupplierParty/Party/PartyLegalEntity/RegistrationName"));
  EXPECT_EQ(doc.customer.postalAddress.cityName, text("AccountingCustomerParty/Party/PostalAddress/CityName"));
  for(size_t i = 0; i < doc.invoiceLines.size(); ++i) {
    SCOPED_TRACE(i);
    // The i-th line in the record is compared with InvoiceLine[i+1] in the file.
    const std::string line = local("InvoiceLine") + "[" + std::to_string(i + 1) + "]";
    EXPECT_EQ(doc.invoiceLines[i].itemName,
              xpath(file, "string(" + line + "/*[local-name()='Item']/*[local-name()='Name'])"));
    EXPECT_EQ(doc.invoiceLines[i].quantityUnitCode,
              xpath(file, "string(" + line + "/*[local-name()='InvoicedQuantity']/@unitCode)"));
  }
}

TEST_F(ORVUblReaderOutside, PrefixedAndDefaultNamespaceCopiesGiveEqualRecords) {
  orvtest::TempDir dir;
  for(const Document& d : everyDocument(dir)) {
    SCOPED_TRACE(d.name);
    const std::string prefixed = orvtest::readFile(d.file);
    const std::string unprefixed = withDefaultNamespaces(prefixed);
    // No "<cbc:" may remain, or the comparison would not test the default-namespace form.
    ASSERT_EQ(unprefixed.find("<cbc:"), std::string::npos);
    // The copy is the same document to an outside parser: same elements, same namespaces.
    const std::string copy = dir.file(d.name + "-default.xml");
    orvtest::writeFile(copy, unprefixed);
    const std::string count = "count(//*[namespace-uri()='" + std::string(kCbc) + "'])";
    // Equal counts of elements in the cbc namespace, by xmllint, show the rewrite changed spelling
    // and not meaning.
    EXPECT_EQ(xpath(copy, count), xpath(d.file, count));
    const ubl::Invoice a = ubl::parse(prefixed), b = ubl::parse(unprefixed);
    // A non-empty id keeps the equality below from passing on two empty records.
    EXPECT_FALSE(a.id.empty());
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.outline, b.outline);
  }
}

TEST(ORVUblReader, CreditNoteFillsOnlyTheCreditNoteFields) {
  const ubl::Invoice doc = ubl::parse(orvtest::readFile(creditNoteFile()));
  // A CreditNote fills the credit-note type code and lines, leaves the invoice ones empty, and
  // keeps quantities as written, "2.00" and "1.500".
  EXPECT_EQ(doc.creditNoteTypeCode, "381");
  EXPECT_EQ(doc.invoiceTypeCode, "");
  EXPECT_TRUE(doc.invoiceLines.empty());
  ASSERT_EQ(doc.creditNoteLines.size(), 2u);
  const ubl::CreditNoteLine& first = doc.creditNoteLines[0];
  EXPECT_EQ(first.quantity, "2.00");
  EXPECT_EQ(first.quantityUnitCode, "H87");
  EXPECT_EQ(first.lineExtensionAmount, "100.00"); // its currencyID is not kept
  EXPECT_EQ(first.commodityClassificationCodes, std::vector<std::string>{"39112000-0"});
  EXPECT_TRUE(first.allowanceCharges.empty());
  const ubl::CreditNoteLine& second = doc.creditNoteLines[1];
  EXPECT_EQ(second.quantity, "1.500");
  EXPECT_EQ(second.quantityUnitCode, "KGM");
  ASSERT_EQ(second.allowanceCharges.size(), 1u);
  EXPECT_EQ(second.allowanceCharges[0].allowanceChargeReasonCode, "95");
  EXPECT_EQ(second.allowanceCharges[0].amount, "5.00");
  ASSERT_EQ(second.additionalItemProperties.size(), 1u);
  EXPECT_EQ(second.additionalItemProperties[0].name, "Origine");
  EXPECT_EQ(second.additionalItemProperties[0].value, "Brazilia");
  // The document's own allowance goes to the document, not to the line before or after it.
  ASSERT_EQ(doc.allowanceCharges.size(), 1u);
  EXPECT_EQ(doc.allowanceCharges[0].amount, "10.00");
  EXPECT_EQ(doc.allowanceCharges[0].taxCategoryPercent, "19");
  EXPECT_EQ(doc.notes, (std::vector<std::string>{"Retur marfă neconformă", "Se scade din factura FX000042"}));
  ASSERT_EQ(doc.billingReferences.size(), 1u);
  EXPECT_EQ(doc.billingReferences[0].invoiceDocumentReferenceID, "FX000042");
  EXPECT_EQ(doc.billingReferences[0].invoiceDocumentReferenceIssueDate, "2024-03-01");
  EXPECT_EQ(doc.customer.postalAddress.countrySubentity, "RO-B");
  EXPECT_EQ(doc.customer.registrationName, "Cumpărătorul Bucureștean SA");
  ASSERT_EQ(doc.supplier.partyTaxSchemes.size(), 1u);
  EXPECT_EQ(doc.supplier.partyTaxSchemes[0].companyID, "RO1111111111118");
  EXPECT_EQ(doc.supplier.partyTaxSchemes[0].taxSchemeID, "VAT");
}

// The hand-written CreditNote is a document the authority accepts.
TEST(ORVUblReader, CreditNoteFixturePassesTheAuthorityRules) {
  const std::string validator = orvtest::sharedDir() + "/validation/validate-ubl";
  if(!exists(validator)) GTEST_SKIP() << "the authority's validator is not available: " << validator;
  for(const char *zTool : {"xmllint", "java"}) {
    if(!orvtest::haveProgram(zTool)) GTEST_SKIP() << zTool << " is not installed (scripts/install-deps)";
  }
  // Runs the validator script on the CreditNote and expects its OK line for that very file. The
  // test is skipped when the script, xmllint or java is missing.
  const orvtest::CommandResult r = orvtest::run({validator, creditNoteFile()});
  EXPECT_NE(r.out.find("OK   " + creditNoteFile()), std::string::npos) << r.out << r.err;
}

// A failed parse names the parser's reason, the byte offset and at most 40 bytes around it,
// on one line, so that the message view can show it in its error box.
TEST(ORVUblReader, MalformedTextNamesOffsetAndFragment) {
  // The text grows past 100 bytes and ends inside an unclosed element, so the error offset lies
  // beyond 100 and the fragment window is cut from the middle of the text.
  std::string longText = "<Invoice>\n";
  while(longText.size() < 100)
    longText += "  <Note>x</Note>\n";
  longText += "<ID>1</ID><Open>";
  std::string sample;
  // When present, half of the DKK sample gives a truncated real document. Otherwise this row stays
  // empty and repeats the first one.
  if(exists(samplesDir() + "/ubl_b2g_example5.xml")) {
    sample = orvtest::readFile(samplesDir() + "/ubl_b2g_example5.xml");
    sample.resize(sample.size() / 2);
  }
  const std::string rows[] = {
      "",                                                       // nothing at all
      "   \n  ",                                                // white space only
      "<a><b></a>",                                             // mismatched end tag
      "<a x='1' x2=>",                                          // bad attribute
      "<a><![CDATA[x</a>",                                      // unterminated CDATA section
      "<a><!-- x",                                              // unterminated comment
      "<a>\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n<", // line ends around the error
      longText,                                                 // unclosed element past offset 100
      sample,                                                   // a truncated document
  };
  for(const std::string& text : rows) {
    SCOPED_TRACE(text.substr(0, 60));
    try {
      (void)ubl::parse(text);
      ADD_FAILURE() << "parsed";
    }
    catch(const ubl::Exception& e) {
      const std::string message = e.what();
      const std::string head = "Eroare la parsarea XML: ";
      ASSERT_EQ(message.rfind(head, 0), 0u) << message;
      // ", la offset: " is 13 bytes, and "\nFragment: [...]" is 16 bytes before the fragment,
      // which a 5-byte "[...]" closes. The offsets below use these lengths.
      const size_t at = message.find(", la offset: ");
      ASSERT_NE(at, std::string::npos) << message;
      EXPECT_GT(at, head.size()) << "the parser's description is missing";
      const size_t nl = message.find("\nFragment: [...]", at);
      ASSERT_NE(nl, std::string::npos) << message;
      const size_t offset = std::stoul(message.substr(at + 13, nl - at - 13));
      EXPECT_LE(offset, text.size());
      ASSERT_EQ(message.substr(message.size() - 5), "[...]");
      const std::string fragment = message.substr(nl + 16, message.size() - 5 - nl - 16);
      // The expected fragment runs from offset-20, clamped at 0, to offset+20, with newlines
      // dropped. For offset 29 in a 30-byte text this is start 9 and length min(21, 40), bytes 9
      // to 29.
      std::string expected = text.substr(std::min(offset > 20 ? offset - 20 : 0, text.size()));
      expected.resize(std::min(expected.size(), offset + 20 - (offset > 20 ? offset - 20 : 0)));
      expected.erase(std::remove(expected.begin(), expected.end(), '\n'), expected.end());
      EXPECT_EQ(fragment, expected);
      // Dropping newlines only shortens the 40-byte window, so it can never exceed 40.
      EXPECT_LE(fragment.size(), 40u);
      EXPECT_EQ(fragment.find('\n'), std::string::npos);
    }
  }
}

TEST(ORVUblReader, EmptyTextHasNoDocumentElementAtOffsetZero) {
  try {
    (void)ubl::parse("");
    ADD_FAILURE() << "parsed";
  }
  catch(const ubl::Exception& e) {
    // With no text the fragment is empty, leaving both brackets side by side.
    EXPECT_STREQ(e.what(), "Eroare la parsarea XML: No document element found, la offset: 0\nFragment: [...][...]");
  }
}

TEST(ORVUblReader, TruncatedTextNamesTheBytesAroundTheError) {
  // 30 bytes, an unclosed element: the parser stops at the end of the text.
  const std::string text = "<Invoice><ID>12345678</ID><Ab>";
  ASSERT_EQ(text.size(), 30u);
  try {
    (void)ubl::parse(text);
    ADD_FAILURE() << "parsed";
  }
  catch(const ubl::Exception& e) {
    // Offset 29: the fragment is bytes 9 to 29, the end of the text.
    EXPECT_STREQ(e.what(), "Eroare la parsarea XML: Start-end tags mismatch, la offset: 29\n"
                           "Fragment: [...]<ID>12345678</ID><Ab>[...]");
  }
}

// The walk follows a fixed number of levels, so a hostile document cannot exhaust the stack.
TEST(ORVUblReader, RefusesNestingPastTheFixedDepth) {
  auto nested = [](int levels) {
    // A root with the given number of nested <e> levels below it.
    std::string s = "<Invoice>";
    for(int i = 0; i < levels; ++i)
      s += "<e>";
    for(int i = 0; i < levels; ++i)
      s += "</e>";
    return s + "</Invoice>";
  };
  // At exactly kMaxUblDepth the parse succeeds and the outline holds one line per <e>. One more
  // level, or a very deep text, must throw instead of recursing.
  const ubl::Invoice ok = ubl::parse(nested(ubl::kMaxUblDepth));
  EXPECT_EQ(lineCount(ok.outline), static_cast<size_t>(ubl::kMaxUblDepth));
  for(int levels : {ubl::kMaxUblDepth + 1, 100000}) {
    SCOPED_TRACE(levels);
    EXPECT_THROW((void)ubl::parse(nested(levels)), ubl::Exception);
  }
}

// No DTD is read and no entity but the predefined ones is expanded: a file named by the
// document never enters the record.
TEST(ORVUblReader, NeitherReadsTheDocumentTypeNorExpandsItsEntities) {
  const std::string text = "<?xml version=\"1.0\"?>\n"
                           "<!DOCTYPE Invoice [<!ENTITY secret SYSTEM \"file:///etc/passwd\"><!ENTITY big \"BIG\">]>\n"
                           "<Invoice><ID>&secret;</ID><Note>&big;&amp;&#x219;</Note></Invoice>";
  // The DOCTYPE declares an external entity naming a system file and an internal one. Neither is
  // expanded: no "root:" from the file enters the ID, and "BIG" does not appear in the note.
  const ubl::Invoice doc = ubl::parse(text);
  EXPECT_EQ(doc.id.find("root:"), std::string::npos);
  EXPECT_EQ(doc.notes.size(), 1u);
  EXPECT_EQ(doc.notes.at(0).find("BIG"), std::string::npos);
  EXPECT_NE(doc.notes.at(0).find("&ș"), std::string::npos); // predefined and character references decode
}

TEST(ORVUblReader, OutlineIndentsByFourAndShowsTexts) {
  // In the outline, prefixes are dropped and children indent four spaces per level, with any text
  // after " = ". The comment and the processing instruction leave no line, and CDATA text is kept
  // as written.
  const ubl::Invoice doc = ubl::parse("<Invoice xmlns:cac='c' xmlns:cbc='b'><cbc:ID>1</cbc:ID>"
                                      "<cac:AccountingSupplierParty><cac:Party/></cac:AccountingSupplierParty>"
                                      "<!-- a comment --><?pi x?><cbc:Note><![CDATA[a < b]]></cbc:Note>"
                                      "<cbc:Note>  </cbc:Note></Invoice>");
  EXPECT_EQ(doc.outline, "ID = 1\nAccountingSupplierParty\n    Party\nNote = a < b\nNote\n");
  EXPECT_EQ(doc.id, "1");
  EXPECT_EQ(doc.notes, (std::vector<std::string>{"a < b", ""})); // white space alone is no text
}

// The grouping rules: openers append an entry, fields go to the last entry, single fields
// keep the last text, unknown paths and attributes are skipped.
TEST(ORVUblReader, StoresGroupsAndRepeatedElementsByTheirPaths) {
  // The root is named Whatever and the prefixes point to made-up URIs, yet the fields are filled.
  // Matching goes by local-name paths below the root.
  const ubl::Invoice doc = ubl::parse(R"(<?xml version="1.0" encoding="UTF-8"?>
<Whatever xmlns="urn:oasis:names:specification:ubl:schema:xsd:Invoice-2" xmlns:cac="c" xmlns:cbc="b">
  <cbc:InvoiceTypeCode>380</cbc:InvoiceTypeCode>
  <cbc:Note>unu</cbc:Note><cbc:Note>doi</cbc:Note><cbc:Note>trei</cbc:Note>
  <cbc:Unknown>x</cbc:Unknown>
  <cac:PaymentTerms><cbc:Note>30 de zile</cbc:Note></cac:PaymentTerms>
  <cac:PaymentTerms><cbc:Note></cbc:Note></cac:PaymentTerms>
  <cac:AccountingSupplierParty><cac:Party>
    <cac:PartyIdentification><cbc:ID>A</cbc:ID></cac:PartyIdentification>
    <cac:PartyIdentification><cbc:ID>B</cbc:ID></cac:PartyIdentification>
    <cac:PostalAddress><cbc:CityName>Iași</cbc:CityName><cac:AddressLine><cbc:Line>Bl. 4</cbc:Line></cac:AddressLine>
      <cac:Country><cbc:IdentificationCode>RO</cbc:IdentificationCode></cac:Country></cac:PostalAddress>
  </cac:Party></cac:AccountingSupplierParty>
  <cac:AccountingCustomerParty><cac:Party>
    <cac:PartyIdentification><cbc:ID>C1</cbc:ID></cac:PartyIdentification>
    <cac:PartyIdentification><cbc:ID>C2</cbc:ID></cac:PartyIdentification>
  </cac:Party></cac:AccountingCustomerParty>
  <cac:AllowanceCharge><cbc:ChargeIndicator>true</cbc:ChargeIndicator><cbc:AllowanceChargeReasonCode>TV</cbc:AllowanceChargeReasonCode></cac:AllowanceCharge>
  <cac:TaxTotal><cbc:TaxAmount currencyID="EUR">19.00</cbc:TaxAmount>
    <cac:TaxSubtotal><cbc:TaxAmount>10.00</cbc:TaxAmount><cac:TaxCategory><cbc:ID>S</cbc:ID><cbc:Percent>19</cbc:Percent></cac:TaxCategory></cac:TaxSubtotal>
    <cac:TaxSubtotal><cbc:TaxAmount>9.00</cbc:TaxAmount><cac:TaxCategory><cbc:ID>E</cbc:ID><cbc:TaxExemptionReasonCode>VATEX-EU-309</cbc:TaxExemptionReasonCode></cac:TaxCategory></cac:TaxSubtotal>
  </cac:TaxTotal>
  <cac:TaxTotal><cbc:TaxAmount currencyID="RON">94.53</cbc:TaxAmount>
    <cac:TaxSubtotal><cbc:TaxAmount>94.53</cbc:TaxAmount></cac:TaxSubtotal>
  </cac:TaxTotal>
  <cac:InvoiceLine>
    <cbc:ID>1</cbc:ID><cbc:InvoicedQuantity unitCode="H87" currencyID="X">5.00</cbc:InvoicedQuantity>
    <cac:AllowanceCharge><cbc:Amount>1</cbc:Amount></cac:AllowanceCharge>
    <cac:AllowanceCharge><cbc:Amount>2</cbc:Amount></cac:AllowanceCharge>
    <cac:Item><cbc:Name>Pâine</cbc:Name>
      <cac:CommodityClassification><cbc:ItemClassificationCode>1</cbc:ItemClassificationCode></cac:CommodityClassification>
      <cac:CommodityClassification><cbc:ItemClassificationCode>2</cbc:ItemClassificationCode></cac:CommodityClassification>
      <cac:AdditionalItemProperty><cbc:Name>n</cbc:Name><cbc:Value>v</cbc:Value></cac:AdditionalItemProperty>
    </cac:Item>
    <cac:Price><cbc:PriceAmount>2.5</cbc:PriceAmount><cbc:BaseQuantity unitCode="KGM">1</cbc:BaseQuantity>
      <cac:AllowanceCharge><cbc:ChargeIndicator>false</cbc:ChargeIndicator><cbc:Amount>0.5</cbc:Amount></cac:AllowanceCharge></cac:Price>
  </cac:InvoiceLine>
  <cac:InvoiceLine><cbc:ID>2</cbc:ID><cbc:InvoicedQuantity>3</cbc:InvoicedQuantity><cbc:invoicedquantity unitCode="H87">9</cbc:invoicedquantity></cac:InvoiceLine>
  <cac:AllowanceCharge><cbc:Amount>7.00</cbc:Amount></cac:AllowanceCharge>
</Whatever>)");
  EXPECT_EQ(doc.invoiceTypeCode, "380");
  EXPECT_EQ(doc.creditNoteTypeCode, "");
  EXPECT_EQ(doc.notes, (std::vector<std::string>{"unu", "doi", "trei"}));
  EXPECT_EQ(doc.paymentTermsNote, ""); // the second, empty one replaces the first
  EXPECT_EQ(doc.supplier.partyIdentificationIDs, (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(doc.supplier.postalAddress.cityName, "Iași");
  EXPECT_EQ(doc.supplier.postalAddress.addressLine, "Bl. 4");
  EXPECT_EQ(doc.supplier.postalAddress.countryCode, "RO");
  EXPECT_EQ(doc.customer.partyIdentificationID, "C2"); // the buyer keeps one: the last
  // Both document-level allowances are kept, in order: the one before the tax totals and the one
  // after the lines.
  ASSERT_EQ(doc.allowanceCharges.size(), 2u);
  EXPECT_EQ(doc.allowanceCharges[0].allowanceChargeReasonCode, "TV");
  EXPECT_EQ(doc.allowanceCharges[1].amount, "7.00");
  ASSERT_EQ(doc.taxTotals.size(), 2u);
  EXPECT_EQ(doc.taxTotals[0].taxAmount, "19.00");
  // Each subtotal stays with the TaxTotal it appears in, two in the first and one in the second.
  ASSERT_EQ(doc.taxTotals[0].taxSubtotals.size(), 2u);
  EXPECT_EQ(doc.taxTotals[0].taxSubtotals[1].taxCategoryID, "E");
  EXPECT_EQ(doc.taxTotals[0].taxSubtotals[1].taxExemptionReasonCode, "VATEX-EU-309");
  ASSERT_EQ(doc.taxTotals[1].taxSubtotals.size(), 1u);
  EXPECT_EQ(doc.taxTotals[1].taxSubtotals[0].taxAmount, "94.53");
  ASSERT_EQ(doc.invoiceLines.size(), 2u);
  const ubl::InvoiceLine& l1 = doc.invoiceLines[0];
  EXPECT_EQ(l1.quantity, "5.00");
  // The extra currencyID attribute on InvoicedQuantity is ignored; only unitCode is kept.
  EXPECT_EQ(l1.quantityUnitCode, "H87");
  // The allowance inside Price goes to the price fields, so the line's own list holds just its two
  // direct allowances.
  ASSERT_EQ(l1.allowanceCharges.size(), 2u);
  EXPECT_EQ(l1.allowanceCharges[1].amount, "2");
  EXPECT_EQ(l1.itemName, "Pâine");
  EXPECT_EQ(l1.commodityClassificationCodes, (std::vector<std::string>{"1", "2"}));
  ASSERT_EQ(l1.additionalItemProperties.size(), 1u);
  EXPECT_EQ(l1.additionalItemProperties[0].value, "v");
  EXPECT_EQ(l1.priceAmount, "2.5");
  EXPECT_EQ(l1.baseQuantity, "1");
  // BaseQuantity's unitCode is kept apart from the line's quantity unit.
  EXPECT_EQ(l1.baseQuantityUnitCode, "KGM");
  EXPECT_EQ(l1.priceChargeIndicator, "false");
  EXPECT_EQ(l1.priceAllowanceAmount, "0.5");
  const ubl::InvoiceLine& l2 = doc.invoiceLines[1];
  EXPECT_EQ(l2.quantity, "3");        // paths are compared exactly: "invoicedquantity" is skipped
  EXPECT_EQ(l2.quantityUnitCode, ""); // no attribute, no unit
  EXPECT_TRUE(doc.creditNoteLines.empty());
}
