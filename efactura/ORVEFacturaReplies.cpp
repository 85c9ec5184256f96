// The readers of what the e-Factura service sends back: HTML error pages, the JSON pages of the
// message list and the two XML documents of a message archive that the program interprets.
// Everything here comes from outside, so nothing is trusted: archive entries are read in
// memory by their exact name and size-capped, and every malformed reply is an ORVException_old
// with the layer's location ("JSON", "ANAF", "ZIP", "XML"), never a crash.
#include "core/ORVException_old.h"
#include "core/ORVZip.h"
#include "efactura/ORVEFactura.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>

namespace {

// The text between `start` and the next `end`, white space collapsed and trimmed.
ORVString tagText(const ORVString& reply, const char *zStart, const char *zEnd) {
  ORVString text = reply.between(ORVString(zStart), ORVString(zEnd));
  text.simplify();
  return text.trim();
}

// The value of member `zName` of a message object as text; the JSON library throws when
// it is missing or not a text.
ORVString member(const nlohmann::json& object, const char *zName) {
  return ORVString(object.at(zName).get<std::string>());
}

// The archive's XML document named after the upload index, parsed; its root element is
// returned (declaration, root and their texts checked as the error list and the buyer's
// message both need).
pugi::xml_node openArchiveXml(pugi::xml_document& doc, const ORVString& archive, const ORVString& uploadIndex) {
  const ORVString name = uploadIndex + ".xml";
  ORVString xml;
  try {
    xml = ORVZip::readEntry(archive, name, ORVEFactura::kMaxArchiveEntry);
  }
  catch(const ORVException_old& e) {
    if(e.where == "Unable to stat file") throw ORVException_old(ORVString("Lipsește fișierul \"") + name + "\"", "ZIP");
    if(e.where == "Unable to create source" || e.where == "Unable to create zip file")
      throw ORVException_old(e.message, "ZIP");
    throw ORVException_old(ORVString("Nu s-a putut extrage din arhivă fișierul \"") + name + "\" (" + e.message + ")",
                           "ZIP");
  }
  // Comments and the declaration are nodes of their own, so the checks below see them.
  const unsigned flags = pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;
  if(!doc.load_buffer(xml.text(), size_t(xml.length()), flags, pugi::encoding_auto))
    throw ORVException_old("Fișierul XML nu este valid", "XML");
  pugi::xml_node declaration = doc.first_child();
  if(declaration.type() != pugi::node_declaration) throw ORVException_old("Lipsește declarația <?xml [...] ?>", "XML");
  pugi::xml_node root = declaration.next_sibling();
  if(root.type() != pugi::node_element) throw ORVException_old("Lipsește tag-ul <header xmlns [...]>", "XML");
  return root;
}

} // namespace

ORVString ORVEFactura::htmlAnswerText(const ORVString& reply) {
  ORVString text = tagText(reply, "<H3>", "<br>");
  if(text.length() == 0) text = tagText(reply, "<title>", "</title>");
  if(text.length() == 0) return ORVString("Răspunsul primit de la serverul ANAF nu este valid.");
  return ORVString("Răspuns primit de la serverul ANAF:\n\n") + text;
}

bool ORVEFactura::parseMessagePage(int page, const ORVString& reply, MessageMap& messages, int *pPageCount) {
  if(pPageCount) *pPageCount = 0;
  try {
    const nlohmann::json value =
        nlohmann::json::parse(reply.text(), reply.text() + reply.length(), nullptr, true, false);
    if(value.is_object() && value.contains("eroare")) {
      ORVString error(value.at("eroare").get<std::string>());
      if(error.startsWith(ORVString("Nu exista mesaje"))) return false;
      throw ORVException_old(error, "ANAF");
    }
    for(const nlohmann::json& item : value.at("mesaje")) {
      ORVEFacturaMessage m;
      m.uploadIndex = member(item, "id_solicitare");
      const ORVString created = member(item, "data_creare"); // YYYYMMDDhhmm
      m.date = created.mid(0, 4) + "-" + created.mid(4, 2) + "-" + created.mid(6, 2);
      m.time = created.mid(8, 2) + ":" + created.mid(10, 2);
      m.downloadId = member(item, "id");
      m.type = member(item, "tip").makeLower();
      m.details = member(item, "detalii");
      m.cif = member(item, "cif");
      const int buyer = m.details.indexAfter(ORVString("cif_beneficiar="));
      if(buyer >= 0) m.buyerCif = m.details.mid(buyer);
      messages[m.uploadIndex] = m;
    }
    if(!value.contains("numar_total_pagini")) return false;
    const int pageCount = value.at("numar_total_pagini").get<int>();
    if(pPageCount) *pPageCount = pageCount;
    return page < pageCount;
  }
  catch(const nlohmann::json::exception& e) {
    throw ORVException_old(ORVString(e.what()), "JSON");
  }
}

ORVStringList ORVEFactura::readErrorArchive(const ORVString& archive, const ORVString& uploadIndex) {
  pugi::xml_document doc;
  pugi::xml_node root = openArchiveXml(doc, archive, uploadIndex);
  pugi::xml_node first = root.first_child();
  if(first.type() != pugi::node_element || std::string(first.name()) != "Error")
    throw ORVException_old("Lipsește tag-ul <Error errorMessage=[...]>", "XML");
  ORVStringList errors;
  for(pugi::xml_node child : root.children("Error")) {
    ORVString text(child.attribute("errorMessage").value());
    if(text.length() > 0) errors.append(text);
  }
  return errors;
}

ORVEFacturaBuyerMessage ORVEFactura::readBuyerMessageArchive(const ORVString& archive, const ORVString& uploadIndex) {
  pugi::xml_document doc;
  pugi::xml_node root = openArchiveXml(doc, archive, uploadIndex);
  ORVEFacturaBuyerMessage m;
  m.uploadIndex = ORVString(root.attribute("index_incarcare").value());
  m.message = ORVString(root.attribute("message").value());
  return m;
}
