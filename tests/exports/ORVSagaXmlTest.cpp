// The pieces of the accounting exports that read one value: the escaping of a SAGA C.
// element and the Charisma item code and VAT column of one document line.
#include "exports/ORVSagaXml.h"

#include "exports/ORVExportContab.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// An empty value gives no output at all, whatever the indent; indent counts leading spaces. & < >
// " ' are escaped. Bytes below 0x20 other than tab, CR and LF are dropped, and 0x7f is kept:
// "a\x01b\x1fc\x7f\t\r\nd" becomes "abc\x7f\t\r\nd". Non-ASCII letters pass through unchanged.
TEST(SagaXml, ElementEscapesMarkupDropsControlBytesAndSkipsEmptyValues) {
  struct Case {
    std::string value;
    int indent;
    std::string expected;
  } const cases[] = {
      {"", 4, ""},
      {"a & b", 0, "<Nume>a &amp; b</Nume>\n"},
      {"<x> \"y\" 'z'", 2, "  <Nume>&lt;x&gt; &quot;y&quot; &apos;z&apos;</Nume>\n"},
      {std::string("a\x01"
                   "b\x1f"
                   "c\x7f",
                   6) +
           "\t\r\nd",
       0, "<Nume>abc\x7f\t\r\nd</Nume>\n"},
      {"Ştefan cel Mare", 1, " <Nume>Ştefan cel Mare</Nume>\n"},
      // A value of control bytes only still is written: it was not empty in the record.
      {"\x02", 0, "<Nume></Nume>\n"},
  };
  // Tracing by value shows which case failed; element takes the name and value as a pair.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(ORVSagaXml::element({"Nume", c.value}, c.indent), c.expected);
  }
}

// With one header field and no lines, Antet holds only that field, while Detalii and an empty
// Continut are still written. Each level indents by four spaces.
TEST(SagaXml, InvoiceWithoutLinesKeepsDetailsAndContents) {
  ORVSagaFactura f;
  f[ORVSagaFactura::FacturaNumar] = "A-1";
  EXPECT_EQ(ORVSagaXml::document({f}), "<Facturi>\n"
                                       "    <Factura>\n"
                                       "        <Antet>\n"
                                       "            <FacturaNumar>A-1</FacturaNumar>\n"
                                       "        </Antet>\n"
                                       "        <Detalii>\n"
                                       "            <Continut>\n"
                                       "            </Continut>\n"
                                       "        </Detalii>\n"
                                       "    </Factura>\n"
                                       "</Facturi>\n");
}

// A non-empty field 1 (the CPV) wins as it is. Otherwise the name's first word must be exactly ten
// characters followed by more text: ten digits, or digits with one dot. Two dots, a letter, eleven
// digits or a name that is only the code give nothing.
TEST(CharismaSheet, ItemCodeIsFieldOneOrTheTenDigitsOpeningTheName) {
  struct Case {
    const char *cpv, *name, *expected;
  } const cases[] = {
      {"30237200-1", "1234567890 Cablu", "30237200-1"},
      {"", "1234567890 Cablu", "1234567890"},
      {"", "12345678.0 Cablu", "12345678.0"},
      {"", "1234.567.8 Cablu", ""},
      {"", "Cablu UTP", ""},
      {"", "1234567890", ""},
      {"", "12345678901 Cablu", ""},
      {"", "123456789a Cablu", ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cpv) + " / " + c.name);
    const std::vector<ORVString> fields = {"SKU", c.cpv, "", c.name, "buc"};
    EXPECT_EQ(std::string(ORVExportContab::charismaItemCode(fields).text()), c.expected);
  }
  // A line with fewer fields than the name's position returns an empty code instead of reading
  // past the end.
  EXPECT_EQ(ORVExportContab::charismaItemCode({"SKU"}).length(), 0) << "a line cut short has no code";
}

// A percentage becomes "TVA" plus the rate. A whole rate loses its decimals ("19.00%" gives
// TVA19), any other keeps two ("9.5%" gives TVA9.50). Text that is not a percentage, and the empty
// string, are returned unchanged.
TEST(CharismaSheet, VatColumnNamesTheRateOrKeepsTheRegime) {
  struct Case {
    const char *vat, *expected;
  } const cases[] = {
      {"19.00%", "TVA19"},
      {"19%", "TVA19"},
      {"9.5%", "TVA9.50"},
      {"5.25%", "TVA5.25"},
      {"0%", "TVA0"},
      {"SFDD", "SFDD"},
      {"taxare inversă", "taxare inversă"},
      {"", ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.vat);
    EXPECT_EQ(std::string(ORVExportContab::charismaCotaTva(c.vat).text()), c.expected);
  }
}
