// Stored column widths: keys, the text form, and what a damaged text does.
#include "widgets/ORVColumnWidths.h"

#include "widgets/ORVTextHash.h"

#include <gtest/gtest.h>

TEST(ORVColumnWidths, HeaderKeyOfATitleWithATooltipEqualsItsDefinitionKey) {
  EXPECT_EQ(ORVColumnWidths::headerKey("Nr", "Nr. de ordine"), ORVColumnWidths::definitionKey("Nr\tNr. de ordine"));
  EXPECT_EQ(ORVColumnWidths::headerKey("Denumire", ""), ORVTextHash::hash("Denumire\t"));
  EXPECT_NE(ORVColumnWidths::headerKey("Denumire", ""), ORVColumnWidths::definitionKey("Denumire"));
}

TEST(ORVColumnWidths, WritesPairsInAscendingKeyOrder) {
  ORVColumnWidths w;
  EXPECT_EQ(w.format(), "");
  w.set(0x1ac68a001c89057eULL, 200);
  w.set(0xa, 5);
  w.set(0xdf4fcc60b7bd1ea0ULL, 120);
  w.set(0xa, 7); // overwritten, not added
  EXPECT_EQ(w.format(), "a:7,1ac68a001c89057e:200,df4fcc60b7bd1ea0:120");
}

TEST(ORVColumnWidths, TextReadBackGivesTheSameTable) {
  ORVColumnWidths w;
  w.set(ORVColumnWidths::definitionKey("Telefon"), 90);
  w.set(ORVColumnWidths::headerKey("Telefon", ""), 143);
  w.set(0xffffffffffffffffULL, 0);
  ORVColumnWidths back;
  ASSERT_TRUE(back.parse(w.format()));
  EXPECT_EQ(back.format(), w.format());
  int width = 0;
  EXPECT_TRUE(back.find(ORVColumnWidths::headerKey("Telefon", ""), width));
  EXPECT_EQ(width, 143);
}

TEST(ORVColumnWidths, UnknownKeysSurviveTheNextSave) {
  ORVColumnWidths w;
  w.set(0x10, 50);
  ASSERT_TRUE(w.parse("deadbeef:33,AB:12"));
  EXPECT_EQ(w.format(), "10:50,ab:12,deadbeef:33");
}

TEST(ORVColumnWidths, MalformedTextChangesNothing) {
  const char *texts[] = {
      "a:1,b", // a piece without a width
      "a:1,",  // cut after a comma
      ",a:1",
      "a:1,,b:2",
      ":5",                  // no key
      "a:",                  // no width
      "xyz:5",               // not hexadecimal
      "a:5px",               // not decimal
      "a:-5",                // no negative widths
      "a:1:2",               // three parts
      "11112222333344445:1", // more than 64 bits of key
      "a:9999999999",        // width beyond int
      "a;1",
  };
  for(const char *text : texts) {
    SCOPED_TRACE(text);
    ORVColumnWidths w;
    w.set(0xa, 40);
    EXPECT_FALSE(w.parse(text));
    EXPECT_EQ(w.format(), "a:40");
  }
  ORVColumnWidths w;
  w.set(0xa, 40);
  EXPECT_TRUE(w.parse("")) << "no stored text yet is not a fault";
  EXPECT_EQ(w.format(), "a:40");
}
