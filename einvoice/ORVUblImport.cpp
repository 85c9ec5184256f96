#include "einvoice/ORVUblImport.h"

#include <cstring>
#include <pugixml.hpp>

namespace ubl {

bool isUblDocument(const ORVFileBytes& bytes) {
  pugi::xml_document doc;
  // No DOCTYPE is read and no entity outside the five predefined ones is expanded.
  if(!doc.load_buffer(bytes.data(), bytes.size())) return false;
  const pugi::xml_node root = doc.document_element();
  const char *zNamespace = root.attribute("xmlns").value();
  if(std::strcmp(root.name(), "Invoice") == 0)
    return std::strcmp(zNamespace, "urn:oasis:names:specification:ubl:schema:xsd:Invoice-2") == 0;
  if(std::strcmp(root.name(), "CreditNote") == 0)
    return std::strcmp(zNamespace, "urn:oasis:names:specification:ubl:schema:xsd:CreditNote-2") == 0;
  return false;
}

} // namespace ubl
