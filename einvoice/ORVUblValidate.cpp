// Pre-upload check of an invoice: everything the tax authority's rules would refuse, or that
// the CIUS-RO writer cannot carry, as one numbered Romanian text for the user ("" when the
// invoice passes). Every check runs; nothing stops at the first problem. Lengths are counted
// in characters (code points), as the authority's rules count them.
//
// The aim: an invoice that passes here is a document the authority's rules accept. So beside
// the address and identifier checks, the document the writer would produce is looked at as a
// whole: VAT categories, the VAT breakdown within the rules' tolerance, totals that add up
// (stored totals are never rewritten), and the CIUS-RO lengths (never cut silently). A foreign
// buyer's code is checked by its shape only; the Romanian check digits apply to Romanian codes.

#include "core/ORVDateTime.h"
#include "core/ORVDecimal.h"
#include "core/ORVIdentificatori.h"
#include "einvoice/ORVUblWriter.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "models/ORVModelProdus.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace {

/// A party's locality or county prepared for comparison: ASCII, upper case, trimmed.
ORVString prepared(const ORVString& text, bool simplify) {
  ORVString s = text.toAscii(ORVString::Romanian::Replace);
  if(simplify) s.simplify();
  s.makeUpper();
  s.trim();
  return s;
}

/// True when the text holds a character that XML 1.0 forbids (C0 controls but TAB, LF, CR).
bool hasControlCharacter(const ORVString& text) {
  for(int i = 0; i < text.length(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text.text()[i]);
    if(c < 0x20 && c != '\t' && c != '\n' && c != '\r') return true;
  }
  return false;
}

/// "%s are %d caractere. Maxim permis este %d" when the text is longer than the limit.
void checkLength(std::vector<ORVString>& messages, const char *zLabel, const ORVString& text, int limit) {
  const int n = text.charCount();
  if(n > limit) messages.push_back(ORVString::formatted("%s are %d caractere. Maxim permis este %d", zLabel, n, limit));
}

/// ISO 13616 allows IBANs of up to 34 characters.
constexpr int kMaxIban = 34;
/// The longest foreign VAT or tax identifier taken.
constexpr int kMaxForeignCode = 30;

/// The shape of a foreign identifier: letters, digits and '-', at most kMaxForeignCode.
bool isForeignCode(const ORVString& code) {
  if(code.length() == 0 || code.length() > kMaxForeignCode) return false;
  for(int i = 0; i < code.length(); ++i) {
    const char c = code.text()[i];
    if(!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '-')) return false;
  }
  return true;
}

/// "%s are %d caractere. Maximul permis este %d de caractere." when the text is longer than the limit.
void checkLimit(std::vector<ORVString>& messages, const char *zLabel, const ORVString& text, int limit) {
  const int n = text.charCount();
  if(n > limit) {
    messages.push_back(
        ORVString::formatted("%s are %d caractere. Maximul permis este %d de caractere.", zLabel, n, limit));
  }
}

/// An amount with 2 decimals, for messages and comparisons.
ORVString money(const ORVDecimal& d) {
  return d.toString(2);
}

/// The invoice-level checks of the document the writer would produce: VAT categories, the
/// VAT breakdown, the totals and the CIUS-RO lengths.
void checkDocument(std::vector<ORVString>& messages, const ORVUblWriter::Row& f, const ORVEFacturaOptions& o);

} // namespace

void ORVUblWriter::validateParty(std::vector<ORVString>& messages, const ORVString& address, const ORVString& locality,
                                 const ORVString& county, const ORVString& country, const ORVString& role) {
  ORVString street = address;
  street.trim();
  const ORVString city = prepared(locality, false);
  const ORVString region = prepared(county, true);
  ORVString countryName = country;
  countryName.trim();
  const ORVString countryCode = ORVTari::getCode(countryName);
  const ORVString countyCode = ORVJudete::getCode(region);
  const ORVString of = role + "ului";
  const size_t nBefore = messages.size();

  if(street.length() == 0) messages.push_back("Lipsește adresa " + of);
  if(city.length() == 0) messages.push_back("Lipsește localitatea " + of);
  if(city.charCount() > 50) {
    messages.push_back(
        ORVString::formatted("Denumirea localității \"%s\" are %d caractere. Maximul permis este 50 de caractere.",
                             city.text(), city.charCount()));
  }
  if(region == "BUCURESTI") messages.push_back("București se completează la localitate, nu la județ/sector.");
  if(city.startsWith("SECTOR", ORVString::Case::Insensitive)) {
    messages.push_back("Sectorul se completează la județ/sector, nu la localitate.");
  }
  if(city == "BUCURESTI") {
    if(region.length() == 0)
      messages.push_back("Lipsește sectorul " + of);
    else {
      // BR-RO-100: the sector is written "Sector n", n from 1 to 6.
      const std::vector<ORVString> words = region.split(' ');
      const int n = words.size() > 1 ? std::atoi(words[1].text()) : 0;
      if(words[0] != "SECTOR" || n == 0) {
        messages.push_back("Denumirea sectorului " + of + " trebuie să fie de forma \"Sector 3\"");
      }
      else if(n < 1 || n > 6) {
        messages.push_back("Numărul sectorului " + of + " trebuie să fie între 1 și 6");
      }
    }
  }
  else if(region.length() > 0) {
    if(countryCode == "RO" && countyCode.length() == 0) {
      messages.push_back("Denumirea județului " + of + " este greșită: " + region); // BR-RO-110
    }
  }
  else {
    messages.push_back("Lipsește județul " + of);
  }
  if(countryName.length() == 0)
    messages.push_back("Lipsește țara " + of);
  else if(countryCode.length() == 0)
    messages.push_back("Denumirea țării " + of + " este greșită: " + countryName);
  // BR-RO-100, BR-RO-110: what passed the checks above must also have the authority's form.
  ORVString formCity, formCode;
  if(messages.size() == nBefore && countryCode == "RO" &&
     !efacturaAddress(locality, county, countryCode, formCity, formCode)) {
    messages.push_back("Județul " + of + " nu este un județ din România sau un sector din București (1-6): " + region);
  }
}

ORVString ORVUblWriter::validate(const Row& f, const ORVEFacturaOptions& o) {
  std::vector<ORVString> messages;

  validateParty(messages, f.prest_sediu, f.prest_localitate, f.prest_judet, f.prest_tara, "prestator");
  for(const ORVUblPayeeAccount& a : payeeAccounts(f)) {
    if(a.iban.charCount() > kMaxIban) {
      messages.push_back(
          ORVString::formatted("Codul IBAN \"%s\" are %d caractere. Maximul permis este %d de caractere.",
                               a.iban.text(), a.iban.charCount(), kMaxIban));
    }
    if(a.bank.charCount() > 30) {
      messages.push_back(
          ORVString::formatted("Denumirea băncii \"%s\" are %d caractere. Maximul permis este 30 de caractere.",
                               a.bank.text(), a.bank.charCount()));
    }
  }
  if(!messages.empty()) {
    messages.push_back("\nPentru a corecta erorile de mai sus intrați în Setări -> Prestator și completați câmpurile "
                       "corespunzătoare.\nPentru facturile deja emise dați Modificare -> Salvare, ca să preia noile "
                       "date de la prestator.\n");
  }

  validateParty(messages, f.benef_sediu, f.benef_localitate, f.benef_judet, f.benef_tara, "beneficiar");
  const ORVString& code = f.benef_cui;
  ORVString buyerCountry = f.benef_tara;
  buyerCountry.trim();
  buyerCountry = ORVTari::getCode(buyerCountry);
  const bool foreignBuyer = buyerCountry.length() > 0 && buyerCountry != "RO";
  if(foreignBuyer) {
    // A foreign VAT or tax identifier (a German VAT number, a US EIN) has no Romanian check
    // digit: only its shape is checked.
    if(code.length() == 0) {
      if(f.benef_tip != "B2C") messages.push_back("Nu ați completat CIF-ul cumpărătorului.");
    }
    else if(!isForeignCode(code)) {
      messages.push_back(ORVString::formatted("Codul fiscal al cumpărătorului străin \"%s\" poate avea doar litere, "
                                              "cifre și cratimă, cel mult %d de caractere.",
                                              code.text(), kMaxForeignCode));
    }
  }
  else if(code.length() == 0) {
    if(f.benef_tip != "B2C") messages.push_back("Nu ați completat CIF-ul cumpărătorului.");
  }
  else if(code.isAll('0') && code.length() != 13) {
    ORVString m = "Probabil ați încercat să introduceți la CNP 13 zero-uri, dar ați introdus ";
    if(code.length() <= 12) m.append(" doar ");
    m.append(ORVString::number(code.length()));
    m.append(" zero-uri.");
    messages.push_back(m);
  }
  else if(!isValidCif(code.toStdString()) && !isValidCnp(code.toStdString())) {
    messages.push_back(code.length() == 13 ? "CNP-ul cumpărătorului nu este valid"
                                           : "CIF-ul cumpărătorului nu este valid");
  }
  if(o.exporta_date_contact_cumparator) {
    if(f.deleg_nume.charCount() > 100) {
      messages.push_back(ORVString::formatted(
          "Numele reprezentantului beneficiarului are %d caractere. Maximul permis este 100 de caractere.",
          f.deleg_nume.charCount()));
    }
    if(f.benef_phone.charCount() > 30) {
      messages.push_back(ORVString::formatted(
          "Numărul de telefon al beneficiarului are %d caractere. Maximul permis este 30 de caractere.",
          f.benef_phone.charCount()));
    }
    if(f.benef_email.charCount() > 100) {
      messages.push_back(ORVString::formatted(
          "Adresa de email a beneficiarului are %d caractere. Maximul permis este 100 de caractere.",
          f.benef_email.charCount()));
    }
  }

  if(f.invoice_document_reference_date.length() > 0 &&
     !ORVDateTime::isValidDate(ORVDateTime::normalizeDate(f.invoice_document_reference_date))) {
    messages.push_back("Data referinței la factura anterioară (BT-26) nu este validă.");
  }
  if(f.data.length() == 0)
    messages.push_back("Nu ați completat data facturii.");
  else if(!ORVDateTime::isValidDate(f.data))
    messages.push_back("Data facturii este incorectă.");

  // A multiplier of 0 or less would make the VAT total in RON (BT-111) infinite.
  if(f.moneda != "RON" && f.moneda_multi <= 0) {
    messages.push_back(
        ORVString::formatted("Multiplicatorul cursului valutar al monedei %s este %d. Trebuie să fie cel puțin 1.",
                             f.moneda.text(), f.moneda_multi));
  }

  ORVString sellerAttribute = f.prest_atrf;
  sellerAttribute.trim();
  bool intraCommunity = false;
  int position = 0;
  for(const ORVString& text : storedLines(f.produse)) {
    ++position;
    const ORVModelProdus p = ORVModelProdus::fromText(text, false);
    if(p.den.charCount() > 100) {
      messages.push_back(ORVString::formatted("Produsul nr %d are %d caractere. Maximul permis este 100 de caractere.",
                                              position, p.den.charCount()));
    }
    if(p.pret_fara_tva.toDouble() < 0) {
      messages.push_back(ORVString::formatted(
          "Produsul nr %d are preț negativ. Dacă faceți stornare puneți cantitate negativă.", position));
    }
    if(hasControlCharacter(text)) {
      messages.push_back(ORVString::formatted("Produsul nr %d conține caractere de control nepermise.", position));
    }
    ORVString name = p.den;
    name.trim();
    if(name.length() == 0)
      messages.push_back(ORVString::formatted("Produsul nr %d nu are denumire.", position)); // BR-25
    if(p.cota_tva == "K") {
      intraCommunity = true;
      if(sellerAttribute.length() == 0) {
        messages.push_back(ORVString::formatted(
            "Produsul nr %d este o livrare intracomunitară (K), dar prestatorul nu are cod de TVA (atribut fiscal).",
            position)); // BR-IC-02
      }
    }
    else if(sellerAttribute.length() > 0 && p.cota_tva.length() == 0) {
      messages.push_back(ORVString::formatted(
          "Produsul nr %d nu are cota de TVA; prestatorul este plătitor de TVA și trebuie să o completeze.",
          position)); // BR-O-11..14
    }
    else if(sellerAttribute.length() == 0 && p.cota_tva.length() > 0) {
      messages.push_back(ORVString::formatted(
          "Produsul nr %d are cota de TVA \"%s\", dar prestatorul nu are cod de TVA (atribut fiscal).", position,
          p.cota_tva.text())); // BR-S-02, BR-AE-02, BR-E-02, BR-Z-02
    }
  }
  if(position == 0) messages.push_back("Nu ați introdus niciun produs");

  const ORVString& street = f.delivery_deliverylocation_address_streetname;
  const ORVString& city = f.delivery_deliverylocation_address_cityname;
  const ORVString& postalZone = f.delivery_deliverylocation_address_postalzone;
  const ORVString& county = f.delivery_deliverylocation_address_countrysubentity;
  const ORVString& country = f.delivery_deliverylocation_address_country_identificationcode;
  if(intraCommunity) {
    // BR-IC-02, BR-IC-12
    if(f.benef_atrf.length() == 0) {
      messages.push_back("În cazul scutirii de TVA pentru livrările intracomunitare, beneficiarul trebuie să aibă "
                         "identificator de TVA (atribut fiscal).");
    }
    if(country.length() == 0) {
      messages.push_back(
          "În cazul scutirii de TVA pentru livrările intracomunitare, trebuie să specificați țara de destinație a "
          "livrării.");
    }
    if(f.delivery_actualdeliverydate.length() == 0) {
      messages.push_back("În cazul scutirii de TVA pentru livrările intracomunitare, trebuie să completați data "
                         "livrării."); // BR-IC-11
    }
    else if(!ORVDateTime::isValidDate(f.delivery_actualdeliverydate)) {
      messages.push_back("Data livrării nu este validă.");
    }
  }
  if(street.length() > 0 || city.length() > 0 || postalZone.length() > 0 || county.length() > 0 ||
     country.length() > 0) {
    if(street.length() == 0) messages.push_back("Lipsește strada locului de livrare.");
    if(city.length() == 0) messages.push_back("Lipsește localitatea locului de livrare.");
    if(county.length() == 0) messages.push_back("Lipsește județul/regiunea locului de livrare.");
    if(country.length() == 0) messages.push_back("Lipsește țara locului de livrare.");
  }
  checkLength(messages, "Destinatarul livrării", f.delivery_deliveryparty_partyname_name, 200);
  checkLength(messages, "Adresa livrării", street, 150);
  checkLength(messages, "Localitatea livrării", city, 50);
  checkLength(messages, "Codul poștal al livrării", postalZone, 20);
  if(country.length() > 0 && ORVTari::getName(country).length() == 0) {
    messages.push_back("Codul țării de destinație a livrării este greșit.");
  }
  const size_t nBeforeBucharest = messages.size();
  if(country == "RO" && county == "RO-B") {
    if(!city.startsWith("SECTOR", ORVString::Case::Insensitive)) {
      messages.push_back("Locația de destinație a livrării trebuie să fie un sector din București.");
    }
    else {
      const char last = city.text()[city.length() - 1];
      if(last < '1' || last > '6') messages.push_back("Sectorul de destinație a livrării trebuie să fie între 1 și 6.");
    }
  }
  // BR-RO-202, BR-RO-212: a Romanian delivery place is written with its ISO 3166-2:RO code.
  ORVString deliveryCity, deliveryCounty;
  if(messages.size() == nBeforeBucharest && county.length() > 0 &&
     !efacturaAddress(city, county, country, deliveryCity, deliveryCounty)) {
    messages.push_back("Județul locului de livrare nu este un județ din România sau un sector din București (1-6): " +
                       county);
  }
  checkDocument(messages, f, o);

  // The writer cuts the notes at 20 pieces of 300 characters; say so rather than lose the tail.
  {
    int budget = f.benef_plucru.length() > 0 ? 19 : 20;
    int n = f.obs.charCount();
    if(f.prest_atrf.length() > 0 && f.tva_la_incasare != 0) n += ORVString("TVA la încasare#").charCount();
    if(n > budget * 300) {
      messages.push_back(ORVString::formatted(
          "Observațiile facturii au %d caractere. Maximul care poate fi transmis este %d de caractere.", n,
          budget * 300));
    }
  }

  // XML 1.0 allows no control characters other than TAB, LF and CR; the writer would drop them.
  const struct {
    const ORVString *pText;
    const char *zLabel;
  } aTexts[] = {
      {&f.serie, "Seria facturii"},
      {&f.obs, "Observațiile facturii"},
      {&f.emis_de, "Numele emitentului"},
      {&f.prest_den, "Denumirea prestatorului"},
      {&f.prest_sediu, "Adresa prestatorului"},
      {&f.prest_localitate, "Localitatea prestatorului"},
      {&f.prest_regcom, "Nr. de înregistrare al prestatorului"},
      {&f.prest_capsoc, "Capitalul social al prestatorului"},
      {&f.benef_den, "Denumirea beneficiarului"},
      {&f.benef_sediu, "Adresa beneficiarului"},
      {&f.benef_localitate, "Localitatea beneficiarului"},
      {&f.benef_plucru, "Punctul de lucru al beneficiarului"},
      {&f.benef_regcom, "Nr. de înregistrare al beneficiarului"},
      {&f.deleg_nume, "Numele reprezentantului beneficiarului"},
      {&f.delivery_deliveryparty_partyname_name, "Destinatarul livrării"},
      {&f.delivery_deliverylocation_address_streetname, "Adresa livrării"},
      {&f.delivery_deliverylocation_address_cityname, "Localitatea livrării"},
      {&f.contract_reference, "Referința la contract"},
      {&f.order_reference, "Referința la comandă"},
      {&f.buyer_reference, "Referința cumpărătorului"},
  };
  for(const auto& t : aTexts) {
    if(hasControlCharacter(*t.pText)) {
      messages.push_back(ORVString::formatted("%s conține caractere de control nepermise.", t.zLabel));
    }
  }

  if(messages.empty()) return ORVString();
  ORVString result = "Factura dvs. conține erorile listate mai jos:\n\n";
  int number = 0;
  for(const ORVString& m : messages) {
    if(m.length() > 0 && m.text()[0] == '\n') {
      result.append(m);
    }
    else {
      result.append(ORVString::formatted("%d. ", ++number));
      result.append(m);
    }
    result.append('\n');
  }
  return result;
}

namespace {

void checkDocument(std::vector<ORVString>& messages, const ORVUblWriter::Row& f, const ORVEFacturaOptions& o) {
  // BR-CL-01: the invoice types the authority takes.
  const int aTypes[] = {380, 381, 384, 389, 751};
  if(std::find(std::begin(aTypes), std::end(aTypes), f.invoice_type_code) == std::end(aTypes)) {
    messages.push_back(
        ORVString::formatted("Tipul facturii %d nu este acceptat de e-Factura (se acceptă 380, 381, 384, 389 și 751).",
                             f.invoice_type_code));
  }
  ORVString currency = f.moneda;
  currency.trim();
  bool currencyOk = currency.length() == 3;
  for(int i = 0; i < currency.length() && currencyOk; ++i) {
    const char c = currency.text()[i];
    currencyOk = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
  }
  if(!currencyOk) messages.push_back("Moneda facturii \"" + f.moneda + "\" nu este un cod de monedă de trei litere.");

  const std::vector<ORVUblLine> lines = ORVUblWriter::prepareLines(f);
  const std::vector<ORVUblTaxSubtotal> subtotals = ORVUblWriter::taxSubtotals(lines);

  // BR-E-01, BR-AE-01, BR-IC-01, BR-Z-01, BR-O-01: one breakdown row per category, but for the
  // standard rate; two margin schemes on one invoice are two rows of category E.
  for(size_t i = 0; i < subtotals.size(); ++i) {
    if(subtotals[i].taxCategory == "S") continue;
    for(size_t j = 0; j < i; ++j) {
      if(subtotals[j].taxCategory == subtotals[i].taxCategory) {
        messages.push_back("Factura are două regimuri de TVA diferite din categoria " + subtotals[i].taxCategory +
                           " (\"" + subtotals[j].exemptionReason + "\" și \"" + subtotals[i].exemptionReason +
                           "\"); e-Factura acceptă unul singur pe factură.");
        break;
      }
    }
  }

  // BR-CO-10, BR-CO-14, BR-CO-15: the stored totals must add up; they are never rewritten here.
  ORVDecimal net(0), vat(0);
  for(const ORVUblLine& l : lines) {
    net = net + ORVDecimal(l.lineAmount);
    vat = vat + ORVDecimal(l.vatAmount);
  }
  const ORVDecimal val(f.val), tva(f.tva), tot(f.tot);
  if(money(net) != money(val)) {
    messages.push_back("Valoarea fără TVA a facturii (" + money(val) + ") nu este suma valorilor produselor (" +
                       money(net) + ").");
  }
  if(subtotals.size() > 1 && money(vat) != money(tva)) {
    messages.push_back("TVA-ul facturii (" + money(tva) + ") nu este suma TVA-ului produselor (" + money(vat) + ").");
  }
  ORVDecimal sum = val + tva;
  sum.round(2);
  if(money(tot) != money(sum)) {
    messages.push_back("Totalul facturii (" + money(tot) + ") nu este valoarea fără TVA plus TVA-ul (" + money(sum) +
                       ").");
  }

  // BR-S-09, BR-CO-17: every rate's VAT within 1 of rate × taxable amount; other categories carry none.
  for(const ORVUblTaxSubtotal& st : subtotals) {
    const ORVDecimal taxable(st.taxableAmount);
    const ORVDecimal tax = subtotals.size() == 1 ? tva : ORVDecimal(st.taxAmount);
    ORVDecimal expected = taxable * ORVDecimal(st.taxPercent) / ORVDecimal(100);
    expected.round(2);
    ORVDecimal diff = tax - expected;
    if(diff.value < 0) diff = ORVDecimal(0) - diff;
    if(st.taxCategory == "S" && diff.value >= ORVDecimal(1).value) {
      messages.push_back("TVA-ul la cota de " + st.taxPercent + "% este " + money(tax) + ", iar " + money(taxable) +
                         " × " + st.taxPercent + "% = " + money(expected) +
                         ": diferența, adunată din rotunjirea TVA-ului pe fiecare produs, depășește toleranța de 1 "
                         "admisă de e-Factura.");
    }
    else if(st.taxCategory != "S" && tax.value != 0) {
      messages.push_back("Produsele din categoria de TVA " + st.taxCategory + " au TVA " + money(tax) +
                         "; în această categorie TVA-ul trebuie să fie 0.");
    }
  }

  // BR-RO-L...: the lengths the national rules allow, in characters; never cut silently.
  checkLimit(messages, "Denumirea prestatorului", f.prest_den, 200);
  checkLimit(messages, "Denumirea beneficiarului", f.benef_den, 200);
  checkLimit(messages, "Adresa prestatorului", f.prest_sediu, 150);
  checkLimit(messages, "Adresa beneficiarului", f.benef_sediu, 150);
  checkLimit(messages, "Referința la contract", f.contract_reference, 200);
  checkLimit(messages, "Referința la comandă", f.order_reference, 200);
  checkLimit(messages, "Referința dispoziției de vânzare", f.sales_order_id, 200);
  checkLimit(messages, "Referința avizului de expediție", f.despatch_document_reference, 200);
  checkLimit(messages, "Referința avizului de recepție", f.receipt_document_reference, 200);
  checkLimit(messages, "Referința licitației sau a lotului", f.originator_document_reference, 200);
  checkLimit(messages, "Referința la factura anterioară", f.invoice_document_reference_id, 200);
  checkLimit(messages, "Referința contabilă a cumpărătorului", f.accounting_cost, 100);
  checkLimit(messages, "Seria facturii", f.serie, 190); // with a number of up to 10 digits, BT-1 stays within 200
  if(o.exporta_date_contact_vanzator) {
    ORVString phone = f.prest_telefon;
    if(f.prest_mobil.length() > 0) phone.append(phone.length() > 0 ? ", " + f.prest_mobil : f.prest_mobil);
    checkLimit(messages, "Numele emitentului facturii (contactul prestatorului)", f.emis_de, 100);
    checkLimit(messages, "Telefonul prestatorului (cu mobilul)", phone, 100);
    checkLimit(messages, "Adresa de email a prestatorului", f.prest_email, 100);
  }
  if(f.benef_plucru.length() > 0) {
    checkLimit(messages,
               "Nota cu punctul de lucru al cumpărătorului (\"Punct de lucru cumpărător: \" și punctul de lucru)",
               "Punct de lucru cumpărător: " + f.benef_plucru, 300);
  }
}

} // namespace
