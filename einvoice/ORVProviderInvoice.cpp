/*
 * Reads the provider's signed invoice XML into a record of attribute strings, then turns that
 * record into a new invoice model. parse takes the XML text and copies each attribute of the
 * "invoice" root, of its "provider" and "insurer" children and of every "item" child, without
 * converting anything. toFactura then converts the numbers, fills the buyer from the insurer and
 * renders the items as the model's product text. dump prints the same record for diagnosis. Only
 * toFactura touches stored data, through the partner look-up by name.
 */
#include "einvoice/ORVProviderInvoice.h"

#include "einvoice/ORVImportNumbers.h"
#include "models/ORVModelCacheBeneficiari.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <pugixml.hpp>
#include <stdexcept>

namespace {

// A missing attribute and an empty one both give an empty string.
std::string attr(const pugi::xml_node& node, const char *zName) {
  // The last of repeated attributes wins, as a reader that overwrites in order would have it.
  std::string value;
  for(const pugi::xml_attribute& a : node.attributes())
    if(std::strcmp(a.name(), zName) == 0) value = a.value();
  return value;
}

// A missing child element is a null pugixml node with no attributes, so every field comes back
// empty.
void readParty(const pugi::xml_node& node, ORVProviderInvoice::Party& party) {
  party.fiscalCode = attr(node, "fiscalCode");
  party.companyName = attr(node, "companyName");
  party.registerNo = attr(node, "registerNo");
  party.bankName = attr(node, "bankName");
  party.bankAccount = attr(node, "bankAccount");
  party.capital = attr(node, "capital");
  party.signature = attr(node, "signature");
}

/// The insurer's stored address and contacts, when a partner has exactly its name.
void completeFromPartner(ORVModelFactura& m) {
  ORVModelCacheBeneficiari partner;
  // Any nonzero result leaves the address and contact fields as clear() left them.
  if(partner.loadByName(m.benef_den, false) != 0) return;
  m.benef_sediu = partner.sediu.current;
  m.benef_localitate = partner.localitate.current;
  m.benef_judet = partner.judet.current;
  m.benef_tara = partner.tara.current;
  m.benef_plucru = partner.plucru.current;
  m.benef_atrf = partner.atrf.current;
  m.benef_email = partner.email.current;
  m.benef_email_cc = partner.email_cc.current;
  m.benef_phone = partner.phone.current;
}

void printField(const char *zName, const std::string& value) {
  std::printf("  %s: %s\n", zName, value.c_str());
}

// Only the provider prints capital and signature, since parse clears both for the insurer.
void dumpParty(const char *zTitle, const ORVProviderInvoice::Party& p, bool provider) {
  std::printf("%s:\n", zTitle);
  printField("fiscalCode", p.fiscalCode);
  printField("companyName", p.companyName);
  printField("registerNo", p.registerNo);
  printField("bankName", p.bankName);
  printField("bankAccount", p.bankAccount);
  if(provider) {
    printField("capital", p.capital);
    printField("signature", p.signature);
  }
}

} // namespace

ORVProviderInvoice ORVProviderInvoice::parse(const std::string& text) {
  // Building the string from c_str() keeps any bytes after an embedded NUL away from the parser.
  const std::string xml(text.c_str()); // up to the first NUL
  pugi::xml_document doc;
  // The encoding is fixed to UTF-8, whatever the XML declaration says.
  const pugi::xml_parse_result result =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if(!result) throw std::runtime_error(xmlParseMessage(xml, result.description(), result.offset));
  // Only a top-level element named exactly "invoice", without a prefix, is found.
  const pugi::xml_node root = doc.child("invoice");
  if(!root) throw std::runtime_error("Fișierul semnat nu conține elementul „invoice”. Factura nu a fost importată.");

  ORVProviderInvoice r;
  r.serialCode = attr(root, "serialCode");
  r.serialNumber = attr(root, "serialNumber");
  r.issueDate = attr(root, "issueDate");
  r.startDate = attr(root, "startDate");
  r.endDate = attr(root, "endDate");
  r.orgUnitCode = attr(root, "orgUnitCode");
  r.providerCode = attr(root, "providerCode");
  r.providerCategory = attr(root, "providerCategory");
  r.contractNumber = attr(root, "contractNumber");
  r.contractType = attr(root, "contractType");
  r.contractDate = attr(root, "contractDate");
  r.totalAmmount = attr(root, "totalAmmount");
  r.vatAmmount = attr(root, "vatAmmount");
  r.isFinal = attr(root, "isFinal");
  r.isRegularization = attr(root, "isRegularization");
  readParty(root.child("provider"), r.provider);
  readParty(root.child("insurer"), r.insurer);
  // The insurer never keeps capital or signature, even when the XML sets them on it.
  r.insurer.capital.clear();
  r.insurer.signature.clear();
  // Items are the root's direct "item" children in document order; the braces fill Item in field
  // order, from code through vat.
  for(const pugi::xml_node& item : root.children("item"))
    r.items.push_back({attr(item, "code"), attr(item, "description"), attr(item, "unitName"), attr(item, "unitPrice"),
                       attr(item, "quantity"), attr(item, "ammount"), attr(item, "vat")});
  return r;
}

void ORVProviderInvoice::toFactura(const ORVProviderInvoice& r, ORVModelFactura& m) {
  m.clear();
  m.serie = r.serialCode;
  // keepSerie is set only when the file gives a series, and keepNr only for a number above zero,
  // so "0" leaves it false.
  m.keepSerie = !r.serialCode.empty();
  // An empty or non-numeric serialNumber throws here, after clear() has run; "0012" gives 12.
  m.nr = wholeNumber(r.serialNumber, "Numărul facturii");
  m.keepNr = m.nr > 0;
  m.data = r.issueDate;
  m.emis_de = r.provider.signature;

  m.benef_den = r.insurer.companyName;
  m.benef_cui = r.insurer.fiscalCode;
  m.benef_regcom = r.insurer.registerNo;
  m.benef_cont = r.insurer.bankAccount;
  m.benef_banca = r.insurer.bankName;
  // The partner look-up runs only when the insurer has a name.
  if(m.benef_den.length() > 0) completeFromPartner(m);

  // Amounts that are no number count as 0, as the C library reads them.
  m.val = std::strtod(r.totalAmmount.c_str(), nullptr);
  m.tva = std::strtod(r.vatAmmount.c_str(), nullptr);
  // Example: totalAmmount "100.00" and vatAmmount "19.00" give tot 119.
  m.tot = m.val + m.tva;
  m.obs = ORVString("Conform contract " + r.contractNumber + " din ") + ORVString(r.contractDate).toDisplayDate('-');

  std::string produse;
  // Each item becomes one product line rendered by toText, and the lines are joined by line feeds;
  // an invoice without items gets an empty product text.
  for(const Item& item : r.items) {
    ORVModelProdus line;
    line.sku = item.code;
    line.den = item.description;
    line.um = item.unitName;
    line.qty = item.quantity;
    line.pret_fara_tva = item.unitPrice;
    line.val_fara_tva = item.ammount;
    if(!produse.empty()) produse += "\n";
    produse += line.toText().toStdString();
  }
  m.produse = produse;

  // The record carries no currency, so the invoice is always RON at rate 1 and marked B2G.
  m.moneda = "RON";
  m.moneda_multi = 1;
  m.curs_valutar = 1.0;
  m.cv_multi = 1;
  m.cv_xrate = 0;
  m.benef_tip = "B2G";
}

void ORVProviderInvoice::dump(const ORVProviderInvoice& r) {
  std::printf("invoice:\n");
  printField("serialCode", r.serialCode);
  printField("serialNumber", r.serialNumber);
  printField("issueDate", r.issueDate);
  printField("startDate", r.startDate);
  printField("endDate", r.endDate);
  printField("orgUnitCode", r.orgUnitCode);
  printField("providerCode", r.providerCode);
  printField("providerCategory", r.providerCategory);
  printField("contractNumber", r.contractNumber);
  printField("contractType", r.contractType);
  printField("contractDate", r.contractDate);
  printField("totalAmmount", r.totalAmmount);
  printField("vatAmmount", r.vatAmmount);
  printField("isFinal", r.isFinal);
  printField("isRegularization", r.isRegularization);
  dumpParty("provider", r.provider, true);
  dumpParty("insurer", r.insurer, false);
  for(const Item& item : r.items) {
    std::printf("item:\n");
    printField("code", item.code);
    printField("description", item.description);
    printField("unitName", item.unitName);
    printField("unitPrice", item.unitPrice);
    printField("quantity", item.quantity);
    printField("ammount", item.ammount);
    printField("vat", item.vat);
  }
}
