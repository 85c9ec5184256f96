// Pre-upload check of an invoice: everything the tax authority's rules would refuse, or that
// the CIUS-RO writer cannot carry, as one numbered Romanian text for the user ("" when the
// invoice passes). Every check runs; nothing stops at the first problem. Lengths are counted
// in characters (code points), as the authority's rules count them.

#include "core/ORVDateTime.h"
#include "core/ORVIdentificatori.h"
#include "einvoice/ORVUblWriter.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "models/ORVModelProdus.h"

#include <cstdlib>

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
}

ORVString ORVUblWriter::validate(const Row& f, const ORVEFacturaOptions& o) {
  std::vector<ORVString> messages;

  validateParty(messages, f.prest_sediu, f.prest_localitate, f.prest_judet, f.prest_tara, "prestator");
  for(const ORVUblPayeeAccount& a : payeeAccounts(f)) {
    if(a.iban.charCount() > 30) {
      messages.push_back(
          ORVString::formatted("Codul IBAN \"%s\" are %d caractere. Maximul permis este 30 de caractere.",
                               a.iban.text(), a.iban.charCount()));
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
  if(code.length() == 0) {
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
    if(p.cota_tva == "K") intraCommunity = true;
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
  if(country == "RO" && county == "RO-B") {
    if(!city.startsWith("SECTOR", ORVString::Case::Insensitive)) {
      messages.push_back("Locația de destinație a livrării trebuie să fie un sector din București.");
    }
    else {
      const char last = city.text()[city.length() - 1];
      if(last < '1' || last > '6') messages.push_back("Sectorul de destinație a livrării trebuie să fie între 1 și 6.");
    }
  }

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
