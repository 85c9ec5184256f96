// From UBL files to invoice models: recognition of the document kind.
#include "einvoice/ORVUblImport.h"

#include <gtest/gtest.h>

#include <string>

TEST(ORVUblImport, RecognisesOnlyUnprefixedUblRootsWithTheirDefaultNamespace) {
  const std::string inv = "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2";
  const std::string cn = "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2";
  struct Case {
    std::string xml;
    bool ubl;
  } cases[] = {
      {"<Invoice xmlns=\"" + inv + "\"/>", true},
      {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<CreditNote xmlns=\"" + cn + "\"><a/></CreditNote>", true},
      {"<Invoice/>", false},
      {"<CreditNote xmlns=\"" + inv + "\"/>", false},
      {"<ubl:Invoice xmlns:ubl=\"" + inv + "\"/>", false},
      {"<header xmlns=\"mfp:anaf:dgti:spv:respUploadFisier:v1\"/>", false},
      {"<invoice serialNumber=\"1\"/>", false},
      {"<Invoice xmlns=\"" + inv + "\">", false},
      {"", false},
      {"\x89PNG\r\n\x1a\n", false},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.xml);
    EXPECT_EQ(ubl::isUblDocument(ORVFileBytes(c.xml.begin(), c.xml.end())), c.ubl);
  }
}
