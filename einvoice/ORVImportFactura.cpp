/*
 * Turns a PKCS#7-wrapped provider invoice or a plain UBL XML document into an ORVModelFactura,
 * choosing by the bytes' content, and throws for any other file.
 */
#include "einvoice/ORVImportFactura.h"

#include "einvoice/ORVProviderInvoice.h"
#include "einvoice/ORVUblImport.h"

#include <stdexcept>
#include <string_view>

ORVModelFactura importFacturaDocument(const ORVFileBytes& bytes) {
  ORVModelFactura model;
  if(isPkcs7(bytes)) {
    ORVProviderInvoice::toFactura(ORVProviderInvoice::parse(pkcs7Content(bytes)), model);
    return model;
  }
  if(!ubl::isUblDocument(bytes)) throw std::runtime_error("Tipul fișierului nu este recunoscut.");
  const std::string_view xml(reinterpret_cast<const char *>(bytes.data()), bytes.size());
  ubl::toFactura(ubl::parse(xml), model);
  return model;
}
