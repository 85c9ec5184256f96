/*
 * Builds the SAGA import text by string concatenation. document() wraps each invoice, and
 * factura() nests the header, the lines under Detalii/Continut, and the two trailing fields, each
 * level four blanks deeper. Field names come from two tables indexed by the structs' enums, which
 * the constructors copy into every field. element() escapes the text and writes nothing for an
 * empty value.
 */
#include "exports/ORVSagaXml.h"

namespace {

// Each entry must match ORVSagaLinie::Field one to one, because the constructor indexes this table
// by that enum.
const char *const kLineNames[ORVSagaLinie::FieldCount] = {
    "LinieNrCrt",
    "Gestiune",
    "Activitate",
    "Descriere",
    "CodArticolFurnizor",
    "CodArticolClient",
    "GUID_cod_articol",
    "CodBare",
    "InformatiiSuplimentare",
    "UM",
    "Cantitate",
    "Pret",
    "Valoare",
    "ProcTVA",
    "TVA",
    "Cont",
    "TipDeducere",
    "PretVanzare",
};

// Each entry must match ORVSagaFactura::Field one to one, for the same reason as the line table.
const char *const kHeaderNames[ORVSagaFactura::HeaderCount] = {
    "FurnizorNume",
    "FurnizorCIF",
    "FurnizorNrRegCom",
    "FurnizorCapital",
    "FurnizorTara",
    "FurnizorLocalitate",
    "FurnizorJudet",
    "FurnizorAdresa",
    "FurnizorTelefon",
    "FurnizorMail",
    "FurnizorBanca",
    "FurnizorIBAN",
    "FurnizorInformatiiSuplimentare",
    "GUID_cod_client",
    "ClientNume",
    "ClientInformatiiSuplimentare",
    "ClientCIF",
    "ClientNrRegCom",
    "ClientJudet",
    "ClientTara",
    "ClientLocalitate",
    "ClientAdresa",
    "ClientBanca",
    "ClientIBAN",
    "ClientTelefon",
    "ClientMail",
    "FacturaNumar",
    "FacturaData",
    "FacturaScadenta",
    "FacturaTaxareInversa",
    "FacturaTVAIncasare",
    "FacturaTip",
    "FacturaInformatiiSuplimentare",
    "FacturaMoneda",
    "FacturaGreutate",
    "FacturaAccize",
    "FacturaIndexSPV",
    "FacturaIndexDescarcareSPV",
    "Cod",
};

std::string blanks(int n) {
  return std::string(static_cast<size_t>(n), ' ');
}

// The opening and closing tags are always written, even when every field is empty. Fields sit four
// blanks deeper than their tag.
std::string block(const char *zName, const ORVSagaField *fields, int count, int indent) {
  std::string out = blanks(indent) + "<" + zName + ">\n";
  for(int i = 0; i < count; ++i)
    out += ORVSagaXml::element(fields[i], indent + 4);
  return out + blanks(indent) + "</" + zName + ">\n";
}

} // namespace

ORVSagaLinie::ORVSagaLinie() {
  for(int i = 0; i < FieldCount; ++i)
    fields[i].name = kLineNames[i];
}

ORVSagaFactura::ORVSagaFactura() {
  for(int i = 0; i < HeaderCount; ++i)
    header[i].name = kHeaderNames[i];
}

std::string ORVSagaXml::element(const ORVSagaField& field, int indent) {
  // An empty value gives no element at all, not an empty tag.
  if(field.value.empty()) return std::string();
  std::string out = blanks(indent) + "<" + field.name + ">";
  // Bytes are handled one at a time. Bytes of 0x80 and above, as in UTF-8 diacritics, pass through
  // unchanged.
  for(char c : field.value) {
    switch(c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&apos;";
        break;
      default:
        // A control byte would make the file unreadable to any XML parser.
        if(static_cast<unsigned char>(c) >= 0x20 || c == '\t' || c == '\n' || c == '\r') out += c;
    }
  }
  return out + "</" + field.name + ">\n";
}

std::string ORVSagaXml::antet(const ORVSagaFactura& factura, int indent) {
  return block("Antet", factura.header, ORVSagaFactura::HeaderCount, indent);
}

std::string ORVSagaXml::linie(const ORVSagaLinie& linie, int indent) {
  return block("Linie", linie.fields, ORVSagaLinie::FieldCount, indent);
}

std::string ORVSagaXml::factura(const ORVSagaFactura& factura, int indent) {
  const std::string pad = blanks(indent);
  std::string out = pad + "<Factura>\n" + antet(factura, indent + 4);
  // Detalii sits 4 blanks in and Continut 8 blanks in, with lines at 12. From document(), which
  // passes 4, a Linie tag gets 16 blanks.
  out += pad + "    <Detalii>\n" + pad + "        <Continut>\n";
  for(const ORVSagaLinie& l : factura.lines)
    out += linie(l, indent + 12);
  out += pad + "        </Continut>\n" + pad + "    </Detalii>\n";
  // FacturaID and GUID_factura follow Detalii, and each is left out when empty.
  out += element(factura.facturaId, indent + 4) + element(factura.guidFactura, indent + 4);
  return out + pad + "</Factura>\n";
}

std::string ORVSagaXml::document(const std::vector<ORVSagaFactura>& facturi) {
  // No XML declaration is written. An empty list gives "<Facturi>\n</Facturi>\n".
  std::string out = "<Facturi>\n";
  for(const ORVSagaFactura& f : facturi)
    out += factura(f, 4);
  return out + "</Facturi>\n";
}
