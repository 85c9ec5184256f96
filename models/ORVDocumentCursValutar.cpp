// The rates document is read with pugixml, which never reads outside the text it is given,
// whatever bytes arrive. The failure texts still name the node kinds by the numbers the
// program has always reported (1 element, 2 comment, 3 other markup, 4 text, 5 declaration),
// since the users' support notes quote them.
#include "models/ORVDocumentCursValutar.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>

namespace {

// The number the failure text gives a node kind.
int kindNumber(pugi::xml_node_type type) {
  switch(type) {
    case pugi::node_element:
      return 1;
    case pugi::node_comment:
      return 2;
    case pugi::node_pcdata:
    case pugi::node_cdata:
      return 4;
    case pugi::node_declaration:
      return 5;
    case pugi::node_null:
    case pugi::node_document:
      return 0;
    default:
      return 3; // processing instruction, DOCTYPE
  }
}

// The text of an element whose first child is text, else null (an element without text).
const char *textOf(const pugi::xml_node& node) {
  const pugi::xml_node first = node.first_child();
  if(first.type() != pugi::node_pcdata && first.type() != pugi::node_cdata) return nullptr;
  return first.value();
}

// The attribute's value, or null when the element has no such attribute.
const char *attributeOf(const pugi::xml_node& node, const char *zName) {
  const pugi::xml_attribute attribute = node.attribute(zName);
  return attribute ? attribute.value() : nullptr;
}

} // namespace

int ORVDocumentCursValutar::dateNumber(const char *zText) {
  ORVString t(zText ? zText : "");
  if(t.length() > 7) t.remove(7, 1);
  if(t.length() > 4) t.remove(4, 1);
  errno = 0;
  const long value = std::strtol(t.text(), nullptr, 10);
  if(errno == ERANGE || value < INT_MIN || value > INT_MAX) return 0;
  return static_cast<int>(value);
}

bool ORVDocumentCursValutar::parse(const ORVString& text, RateMap& out, int& date, ORVString& errorText,
                                   const ORVString& source) {
  out.clear();
  date = 0;
  if(text.length() == 0) {
    errorText = "Fişierul XML ce ar trebui să conţină cursul BNR este gol.";
    return false;
  }
  errorText.clear();
  pugi::xml_document doc;
  const unsigned options =
      pugi::parse_default | pugi::parse_declaration | pugi::parse_doctype | pugi::parse_comments | pugi::parse_pi;
  const pugi::xml_parse_result result =
      doc.load_buffer(text.text(), static_cast<size_t>(text.length()), options, pugi::encoding_utf8);
  auto malformed = [&](int node, int type) {
    errorText = ORVString("Fişierul descărcat de la ") + source +
                ORVString::formatted(" nu pare sa fie document XML valid (node #%d, type %d)", node, type);
    return false;
  };
  const pugi::xml_node first = doc.first_child();
  if(!first) return malformed(1, 0);
  if(first.type() != pugi::node_declaration) return malformed(2, kindNumber(first.type()));
  const pugi::xml_node root = first.next_sibling();
  if(!root) return malformed(3, 0); // a declaration and nothing after it
  if(root.type() != pugi::node_element) return malformed(3, kindNumber(root.type()));
  if(std::strcmp(root.name(), "DataSet") != 0) {
    malformed(4, 1);
    errorText.append(".\nLipseşte tag-ul DataSet.");
    return false;
  }
  // A document cut short must not replace the rates with the part that arrived.
  if(!result) {
    errorText = ORVString("Fişierul descărcat de la ") + source + " nu pare sa fie document XML valid (" +
                result.description() + ")";
    return false;
  }
  for(pugi::xml_node header = root.child("Header"); header; header = header.next_sibling("Header")) {
    const char *zDate = textOf(header.child("PublishingDate"));
    if(zDate) date = dateNumber(zDate);
  }
  for(pugi::xml_node body = root.child("Body"); body; body = body.next_sibling("Body")) {
    for(pugi::xml_node cube = body.child("Cube"); cube; cube = cube.next_sibling("Cube")) {
      std::map<ORVString, Rate> day;
      for(pugi::xml_node rateNode = cube.child("Rate"); rateNode; rateNode = rateNode.next_sibling("Rate")) {
        const char *zValue = textOf(rateNode);
        if(!zValue) continue;
        const char *zCurrency = attributeOf(rateNode, "currency");
        const char *zMultiplier = attributeOf(rateNode, "multiplier");
        Rate& rate = day[ORVString(zCurrency ? zCurrency : "")];
        rate.value = zValue;
        rate.multiplier = zMultiplier ? zMultiplier : "";
      }
      out[dateNumber(attributeOf(cube, "date"))] = day; // a later Cube of the same date wins
    }
  }
  return true;
}
