/*
 * Pins down how ORVXmlNode writes itself. Leaves with no text, only blanks, or only characters XML
 * 1.0 forbids are dropped. A parent whose children all drop is dropped too, unless keepEmpty asks
 * for the short form, and skip removes a whole subtree. Element text is escaped and then trimmed,
 * while attributes go out as given. The number constructors print amounts with two decimals and
 * integers plainly. append and copying take copies, and each level indents by four blanks.
 */
#include "einvoice/ORVXmlNode.h"

#include <gtest/gtest.h>

namespace {

// Writes a node at the given depth and converts the result to std::string so EXPECT_EQ can compare
// it with literals.
std::string str(const ORVXmlNode& n, int depth = 0) {
  return n.toString(depth).toStdString();
}

} // namespace

TEST(ORVXmlNode, DropsEmptyAndBlankLeaves) {
  EXPECT_EQ(str(ORVXmlNode("cbc:ID")), "");
  EXPECT_EQ(str(ORVXmlNode("cbc:ID", "", " \t ")), "");
  EXPECT_EQ(str(ORVXmlNode("cbc:ID", "", "\x01\x02")), ""); // only forbidden characters
}

TEST(ORVXmlNode, WritesKeptEmptyElementsInShortForm) {
  ORVXmlNode leaf("cac:TaxScheme");
  leaf.keepEmpty = true;
  EXPECT_EQ(str(leaf, 1), "    <cac:TaxScheme/>\n");
  ORVXmlNode withAttr("cbc:X", "a=\"1\"");
  withAttr.keepEmpty = true;
  EXPECT_EQ(str(withAttr), "<cbc:X a=\"1\"/>\n");

  ORVXmlNode parent("cac:Party");
  parent.append(ORVXmlNode("cbc:A"));
  parent.append(ORVXmlNode("cbc:B", "", "  "));
  // Both children drop, one for being empty and one for being blank, so the parent has nothing to
  // write and vanishes as well.
  EXPECT_EQ(str(parent), ""); // dropping propagates upwards
  parent.keepEmpty = true;
  EXPECT_EQ(str(parent), "<cac:Party/>\n");
}

TEST(ORVXmlNode, SkipDropsWholeSubtree) {
  ORVXmlNode parent("cac:Contact");
  parent.append(ORVXmlNode("cbc:Name", "", "Ion"));
  parent.skip = true;
  EXPECT_EQ(str(parent), "");
  ORVXmlNode root("Invoice");
  // The skipped node is the root's only child, so the root ends up empty and is dropped in turn.
  root.append(parent);
  EXPECT_EQ(str(root), "");
}

TEST(ORVXmlNode, WritesTheDocumentedExample) {
  ORVXmlNode scheme("cac:PartyTaxScheme");
  scheme.append(ORVXmlNode("cbc:CompanyID", "", "RO123"));
  ORVXmlNode tax("cac:TaxScheme");
  tax.keepEmpty = true;
  scheme.append(tax);
  EXPECT_EQ(str(scheme, 1), "    <cac:PartyTaxScheme>\n"
                            "        <cbc:CompanyID>RO123</cbc:CompanyID>\n"
                            "        <cac:TaxScheme/>\n"
                            "    </cac:PartyTaxScheme>\n");
}

TEST(ORVXmlNode, EscapesThenTrimsText) {
  struct Row {
    const char *zIn, *zOut;
  };
  // Each row pairs an input with what must appear between the tags. Markup characters, quotes, CR
  // and LF become entities, outer blanks are trimmed after escaping, a tab inside is kept, and
  // control characters are removed.
  const Row rows[] = {
      {"A & B <x>", "A &amp; B &lt;x&gt;"},
      {"line1\nline2", "line1&#10;line2"},
      {"  padded\t", "padded"},
      {"\"q\" 'a'", "&quot;q&quot; &apos;a&apos;"},
      {"cr\r", "cr&#13;"},
      {"ctl\x01\x1f"
       "x",
       "ctlx"}, // forbidden in XML 1.0: dropped
      {"tab\tinside", "tab\tinside"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zIn);
    EXPECT_EQ(str(ORVXmlNode("cbc:Note", "", r.zIn)), std::string("<cbc:Note>") + r.zOut + "</cbc:Note>\n");
  }
}

TEST(ORVXmlNode, WritesAttributesVerbatim) {
  // The & in R&D stays raw here, unlike in element text, which is escaped.
  EXPECT_EQ(str(ORVXmlNode("cbc:A", "currencyID=\"R&D\" x='1'", "5")), "<cbc:A currencyID=\"R&D\" x='1'>5</cbc:A>\n");
}

TEST(ORVXmlNode, PrintsAmountsAndIntegers) {
  struct Row {
    double x;
    const char *zOut;
  };
  // A double becomes text with exactly two decimals, keeping its sign and adding no grouping:
  // 1234.5 gives 1234.50 and -3 gives -3.00.
  const Row rows[] = {{100, "100.00"}, {2.5, "2.50"}, {-0.5, "-0.50"}, {1234.5, "1234.50"}, {-3, "-3.00"}};
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zOut);
    EXPECT_EQ(ORVXmlNode("cbc:A", r.x).text, ORVString(r.zOut));
  }
  // An int argument picks the integer constructor, so 380 prints with no decimals.
  EXPECT_EQ(ORVXmlNode("cbc:T", 380).text, ORVString("380"));
  EXPECT_EQ(ORVXmlNode("cbc:T", -1).text, ORVString("-1"));
}

TEST(ORVXmlNode, AppendCopiesTheChild) {
  ORVXmlNode root("r");
  ORVXmlNode child("c", "", "one");
  root.append(child);
  // Changing the local child after append leaves the stored copy reading "one".
  child.text = "two";
  EXPECT_EQ(str(root), "<r>\n    <c>one</c>\n</r>\n");
  ORVXmlNode copy = root;
  // Copying the root copies its children too, so editing the original's child leaves the copy
  // unchanged.
  root.children[0].text = "three";
  EXPECT_EQ(str(copy), "<r>\n    <c>one</c>\n</r>\n");
}

TEST(ORVXmlNode, IndentsByFourBlanksPerLevel) {
  ORVXmlNode a("a"), b("b");
  b.append(ORVXmlNode("c", "", "x"));
  a.append(b);
  EXPECT_EQ(str(a), "<a>\n    <b>\n        <c>x</c>\n    </b>\n</a>\n");
}
