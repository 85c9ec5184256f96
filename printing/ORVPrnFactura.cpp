// Filling the print model of invoices and proformas from their stored rows, and reading the
// logo and the label translations it is drawn with. Invoices and proformas share one filler
// (their rows name the columns alike); the few differences are the Kind below. Labels and
// data stay apart (see the header) so that no stored text is ever read as markup.
#include "printing/ORVPrnFactura.h"

#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "core/ORVRonAmount.h"
#include "core/ORVTextUtils.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVLogo.h"

#include <algorithm>

namespace {

enum class Kind { Factura, Proforma };

// Printed instead of a regime line for intra-community supplies ("K") on an invoice.
const char kExemptionK[] = "Scutire de TVA pentru livrările intracomunitare de bunuri și servicii în cadrul SEE";

// No sensible number width comes near this; it only bounds the padding of a bad setting.
constexpr unsigned kMaxNumberWidth = 64;

using Detail = ORVPrnFactura::Detail;

// Appends "label value LF" when the value is not empty.
void addDetail(std::vector<Detail>& details, const char *zLabel, const ORVString& value) {
  if(value.length() == 0) return;
  details.push_back(Detail{ORVString(zLabel), value, true});
}

// Whether the text holds a byte that the text block or the translation would read as markup.
bool hasMarkup(const ORVString& text) {
  for(int i = 0; i < text.length(); i++) {
    switch(text.text()[i]) {
      case '[':
      case ']':
      case '{':
      case '}':
      case '^':
        return true;
      default:
        break;
    }
  }
  return false;
}

// The VAT line that ends the seller's details: a rate, the exemption sentence or a regime.
// On an invoice the regime code is itself a translation key ("{taxare inversă}"), unless the
// code could not be one without being read as markup: then it is printed as data.
void addVatLine(std::vector<Detail>& details, const ORVString& vat, Kind kind) {
  if(vat.length() == 0) return;
  if(kind == Kind::Factura) details.push_back(Detail{}); // an empty line before it
  Detail line;
  line.lineBreak = false;
  if(vat.indexOf('%') >= 0) {
    line.label = "{Cota TVA}: ";
    line.value = vat;
  }
  else if(kind == Kind::Factura && vat == ORVString("K")) {
    line.label = kExemptionK;
  }
  else if(kind == Kind::Factura && !hasMarkup(vat)) {
    line.label = "{Regim TVA}: {" + vat + "}";
  }
  else {
    line.label = "{Regim TVA}: ";
    line.value = vat;
  }
  details.push_back(line);
}

// The attribute and code as one trimmed text ("RO" + "123" gives "RO123").
ORVString fiscalCode(const ORVString& attribute, const ORVString& code) {
  ORVString joined = attribute + code;
  joined.trim();
  return joined;
}

ORVString amountText(const ORVDecimal& amount) {
  return amount.toString(decimalPrecision);
}

template<class Row> std::vector<Detail> sellerDetails(const Row& r, Kind kind) {
  std::vector<Detail> d;
  addDetail(d, "{Sediu}: ", formatAddress(r.prest_sediu, r.prest_localitate, r.prest_judet, r.prest_tara));
  addDetail(d, "{Cont}: ", r.prest_cont1);
  addDetail(d, "{Bancă}: ", r.prest_banca1);
  addDetail(d, "{Cont}: ", r.prest_cont2);
  addDetail(d, "{Bancă}: ", r.prest_banca2);
  addDetail(d, "{Cont}: ", r.prest_cont3);
  addDetail(d, "{Bancă}: ", r.prest_banca3);
  addDetail(d, "{Cont}: ", r.prest_cont4);
  addDetail(d, "{Bancă}: ", r.prest_banca4);
  addDetail(d, "{Mobil}: ", r.prest_mobil); // the mobile number comes before the telephone
  addDetail(d, "{Telefon}: ", r.prest_telefon);
  if(kind == Kind::Factura) addDetail(d, "{Fax}: ", r.prest_fax);
  addDetail(d, "{Email}: ", r.prest_email);
  addDetail(d, "{Website}: ", r.prest_web);
  addDetail(d, "{Capital social}: ", r.prest_capsoc);
  return d;
}

template<class Row> std::vector<Detail> buyerDetails(const Row& r) {
  std::vector<Detail> d;
  addDetail(d, "{Sediu}: ", formatAddress(r.benef_sediu, r.benef_localitate, r.benef_judet, r.benef_tara));
  addDetail(d, "{Cont}: ", r.benef_cont);
  addDetail(d, "{Bancă}: ", r.benef_banca);
  return d;
}

// The three amounts, and their RON equivalents for a document in another currency.
template<class Row> ORVPrnFactura::Totals totals(const Row& r) {
  ORVPrnFactura::Totals t;
  const ORVDecimal value(r.val), vat(r.tva), total(r.tot);
  t.value = amountText(value);
  t.vat = amountText(vat);
  t.total = amountText(total);
  t.currency = r.moneda;
  if(r.moneda != ORVString("RON")) {
    const ORVDecimal rate(r.curs_valutar);
    t.valueRon = amountText(ronAmount(value, rate, r.moneda_multi));
    t.vatRon = amountText(ronAmount(vat, rate, r.moneda_multi));
    t.totalRon = amountText(ronAmount(total, rate, r.moneda_multi));
  }
  return t;
}

// Every LF-separated piece of the stored lines is one line, empty pieces included.
std::vector<ORVModelProdus> parseLines(const ORVString& produse) {
  std::vector<ORVModelProdus> lines;
  for(const ORVString& piece : produse.split('\n'))
    lines.push_back(ORVModelProdus::fromText(piece, false));
  return lines;
}

// The VAT text of the document: that of the first line which has one.
ORVString firstVatText(const std::vector<ORVModelProdus>& lines) {
  for(const ORVModelProdus& line : lines)
    if(line.cota_tva.length() > 0) return line.cota_tva;
  return ORVString();
}

template<class Row> ORVPrnFactura fill(const Row& r, const ORVString& language, unsigned width, Kind kind) {
  ORVPrnFactura m;
  m.language = language;
  m.context = "factura";
  m.title = kind == Kind::Factura ? "{FACTURĂ}" : "{FACTURĂ PROFORMĂ}";
  m.series = r.serie;
  m.number =
      ORVString::formatted("%0*lld", static_cast<int>(std::min(width, kMaxNumberWidth)), static_cast<long long>(r.nr));
  m.date = r.data;
  m.logoPng = ORVPrnFactura::loadLogo();
  m.sellerName = r.prest_den;
  m.sellerFiscalCode = fiscalCode(r.prest_atrf, r.prest_cui);
  m.sellerRegCom = r.prest_regcom;
  m.sellerDetails = sellerDetails(r, kind);
  m.buyerHeading = Detail{ORVString("{Cumpărător}: "), r.benef_den, false};
  m.buyerFiscalCode = fiscalCode(r.benef_atrf, r.benef_cui);
  m.buyerRegCom = r.benef_regcom;
  m.buyerDetails = buyerDetails(r);
  m.notes = r.obs;
  m.issuedBy = r.emis_de;
  m.exchange.currency = r.cv_moneda;
  m.exchange.multiplier = ORVString::number(r.cv_multi);
  m.exchange.rate.setScaled(r.cv_xrate, 4); // stored as the rate × 10000
  m.totals = totals(r);
  m.delegate = ORVPrnFactura::Delegate{r.deleg_nume,      r.deleg_ci_seria,     r.deleg_ci_nr, r.deleg_ci_pol,
                                       r.deleg_mij_trans, r.deleg_mij_trans_nr, r.deleg_data,  r.deleg_ora};
  m.lines = parseLines(r.produse);
  addVatLine(m.sellerDetails, firstVatText(m.lines), kind);
  return m;
}

} // namespace

ORVPrnFactura ORVPrnFactura::fromFactura(const ORVModelFacturaBase::Row& invoice, const ORVString& language,
                                         unsigned numberWidth) {
  ORVPrnFactura m = fill(invoice, language, numberWidth, Kind::Factura);
  m.paymentTermDays = invoice.termen;
  m.dueDate = invoice.scadenta;
  return m;
}

ORVPrnFactura ORVPrnFactura::fromProforma(const ORVModelProformaBase::Row& proforma, const ORVString& language,
                                          unsigned numberWidth) {
  return fill(proforma, language, numberWidth, Kind::Proforma);
}

ORVString ORVPrnFactura::loadLogo() {
  ORVString png;
  // A logo that cannot be read prints as none: the document matters more than its logo.
  try {
    openDatabase("ORVPrnFactura::loadLogo()"); // the logo reader needs an open database
  }
  catch(const ORVException_old&) {
    return png;
  }
  ORVLogo logo;
  if(logo.load() == ORVLogo::LOAD_OK && logo.length > 0) png.appendRaw(logo.data.get(), logo.length);
  return png;
}

ORVStringMap ORVPrnFactura::loadTranslations(const ORVString& language, const ORVString& context) {
  ORVStringMap translations;
  if(language.length() == 0 || context.length() == 0) return translations;
  try {
    ORVSQLRecordset rs(openDatabase("ORVPrnFactura::loadTranslations()"));
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(language)).add(ORVSQLBind(context));
    rs.exec("SELECT original, translation FROM translations WHERE language=? AND context=?", binds);
    while(rs.next()) {
      ORVString original, translation;
      rs.getString(0, original);
      rs.getString(1, translation);
      translations.insert(original, translation); // a repeated label keeps its first wording
    }
  }
  catch(const ORVException_old&) {
    // Unreadable translations only leave the labels in Romanian.
  }
  return translations;
}
