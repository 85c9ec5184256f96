#pragma once
// ORVXmlNode: write-only element tree of the e-invoice writer. Emptiness decides presence:
// an element without text, or whose children all came out empty, is not written.

#include "core/ORVString.h"

#include <string>
#include <vector>

/// One element with its children, owned by value.
class ORVXmlNode {
public:
  ORVString name;                   // qualified name, prefix included ("cbc:ID")
  ORVString attributes;             // whole attribute text of the start tag, written verbatim
  ORVString text;                   // character content of a leaf, unescaped
  std::vector<ORVXmlNode> children; // child elements in document order
  bool skip = false;                // the element and its subtree produce no output
  bool keepEmpty = false;           // written as <name/> even without content

  /// An element with a name, attribute text and text, no children, both flags false.
  ORVXmlNode(ORVString name, ORVString attributes = ORVString(), ORVString text = ORVString());
  /// An amount element: the double printed with the money precision ("%0.*f", 2 decimals).
  ORVXmlNode(const ORVString& name, double amount);
  /// An integer element: the decimal form of the value.
  ORVXmlNode(const ORVString& name, int value);

  /// Appends a deep copy of the child; later changes to `child` do not reach the tree.
  ORVXmlNode& append(const ORVXmlNode& child);
  /// Appends the child, taking its contents (the writer's fast path for finished elements).
  ORVXmlNode& append(ORVXmlNode&& child);
  /// The text form of the element at the given depth (4 blanks per level), "" when dropped.
  ORVString toString(int depth) const;
  /// Appends the text form to `out`; true when anything was written.
  bool writeTo(std::string& out, int depth) const;
  /// The text without the characters XML 1.0 forbids (controls but TAB, LF and CR, surrogates,
  /// U+FFFE, U+FFFF, bytes that are no UTF-8 character).
  static ORVString withoutForbidden(const ORVString& text);
  /// The XML escaping of a text, with the characters XML 1.0 forbids dropped, then trimmed.
  static void appendContent(std::string& out, const ORVString& text);
};
