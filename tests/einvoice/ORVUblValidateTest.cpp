/*
 * Tests ORVUblWriter::validate, the check run on an invoice row before it is written. Each case
 * starts from the fixture ublfix::base(), changes a few fields and compares the whole returned
 * text. That text is empty when the invoice passes; otherwise it is a fixed header followed by
 * numbered messages. Seller errors are followed by a note that points to the seller settings, and
 * the numbering continues past that note.
 */
#include "einvoice/ORVUblWriter.h"
#include "tests/einvoice/UblFixtures.h"

#include <gtest/gtest.h>

namespace {

// Returns a std::string so results compare and print as plain strings; the options default to a
// fresh ORVEFacturaOptions.
std::string check(const ORVModelFacturaBase::Row& f, const ORVEFacturaOptions& o = ORVEFacturaOptions()) {
  return ORVUblWriter::validate(f, o).toStdString();
}

// Every non-empty result starts with this header and a blank line, so each expectation is built as
// kHeader plus the numbered messages.
const char *const kHeader = "Factura dvs. conține erorile listate mai jos:\n\n";

} // namespace

// Bad invoices are refused with their numbered message (and so never reach the writer).
TEST(ORVUblValidate, RefusesBadInvoicesWithNumberedMessages) {
  // Each row holds a case name for SCOPED_TRACE, a capture-less lambda (which converts to the
  // function pointer) that changes a copy of the base invoice, and the exact text expected after
  // the header. The 35-character IBAN is one over the limit of 34, and because it is a seller
  // field its message is followed by the seller note.
  struct Row {
    const char *zWhat;
    void (*change)(ORVModelFacturaBase::Row&);
    const char *zMessage;
  };
  const Row rows[] = {
      {"sector 7",
       [](ORVModelFacturaBase::Row& f) {
         // Sector 7 in Bucharest is outside the accepted range of 1 to 6.
         f.benef_localitate = "București";
         f.benef_judet = "Sector 7";
       },
       "1. Numărul sectorului beneficiarului trebuie să fie între 1 și 6\n"},
      {"over-long IBAN", [](ORVModelFacturaBase::Row& f) { f.prest_cont1 = "RO49AAAA1B3100759384000012345678901"; },
       "1. Codul IBAN \"RO49AAAA1B3100759384000012345678901\" are 35 caractere. Maximul permis este 34 de caractere.\n"
       "\nPentru a corecta erorile de mai sus intrați în Setări -> Prestator și completați câmpurile "
       "corespunzătoare.\nPentru facturile deja emise dați Modificare -> Salvare, ca să preia noile date de la "
       "prestator.\n\n"},
      {"fiscal code with prefix", [](ORVModelFacturaBase::Row& f) { f.benef_cui = "RO12345674"; },
       "1. CIF-ul cumpărătorului nu este valid\n"},
      {"no product line",
       [](ORVModelFacturaBase::Row& f) {
         // A product text holding only a line break counts as no lines, and the totals are zeroed,
         // so the expected result is the single missing-product message.
         f.produse = "\n";
         f.val = f.tva = f.tot = 0;
       },
       "1. Nu ați introdus niciun produs\n"},
      {"K without attribute",
       [](ORVModelFacturaBase::Row& f) {
         // With the buyer attribute cleared and one line in category K, three messages follow: the
         // missing VAT identifier, the destination country and the delivery date.
         f.benef_atrf = "";
         ublfix::setLines(f, {ublfix::line("P", "buc", "1", "1", "1", "K", "0")});
       },
       "1. În cazul scutirii de TVA pentru livrările intracomunitare, beneficiarul trebuie să aibă identificator de "
       "TVA (atribut fiscal).\n2. În cazul scutirii de TVA pentru livrările intracomunitare, trebuie să specificați "
       "țara de destinație a livrării.\n3. În cazul scutirii de TVA pentru livrările intracomunitare, trebuie să "
       "completați data livrării.\n"},
      {"control character", [](ORVModelFacturaBase::Row& f) { f.benef_den = "Client\x02 SA"; },
       "1. Denumirea beneficiarului conține caractere de control nepermise.\n"},
      {"zero multiplier",
       [](ORVModelFacturaBase::Row& f) {
         f.moneda = "EUR";
         // The currency is named in the message, and a multiplier of 0 is refused with a minimum
         // of 1.
         f.moneda_multi = 0;
       },
       "1. Multiplicatorul cursului valutar al monedei EUR este 0. Trebuie să fie cel puțin 1.\n"},
      {"control character in a line",
       [](ORVModelFacturaBase::Row& f) {
         // Control characters in a line are reported by the 1-based number of that line.
         ublfix::setLines(f, {ublfix::line("P\x1b", "buc", "1", "1", "1", "19%", "0.19")});
       },
       "1. Produsul nr 1 conține caractere de control nepermise.\n"},
      {"too long notes", [](ORVModelFacturaBase::Row& f) { f.obs = ORVString().fill('x', 6001); },
       "1. Observațiile facturii au 6001 caractere. Maximul care poate fi transmis este 6000 de caractere.\n"},
      {"negative price",
       [](ORVModelFacturaBase::Row& f) {
         ublfix::setLines(f, {ublfix::line("A", "buc", "1", "1", "1", "19%", "0.19"),
                              ublfix::line("B", "buc", "1", "-5", "-5", "19%", "-0.95")});
       },
       "1. Produsul nr 2 are preț negativ. Dacă faceți stornare puneți cantitate negativă.\n"},
      {"six zeros", [](ORVModelFacturaBase::Row& f) { f.benef_cui = "000000"; },
       "1. Probabil ați încercat să introduceți la CNP 13 zero-uri, dar ați introdus  doar 6 zero-uri.\n"},
      {"bad personal code", [](ORVModelFacturaBase::Row& f) { f.benef_cui = "1980101123453"; },
       "1. CNP-ul cumpărătorului nu este valid\n"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zWhat);
    // Each case starts from a fresh base row, so changes made for earlier rows never carry over.
    ORVModelFacturaBase::Row f = ublfix::base();
    r.change(f);
    // The whole text is compared, so message order, numbering and trailing line breaks all matter.
    EXPECT_EQ(check(f), std::string(kHeader) + r.zMessage);
  }
}

TEST(ORVUblValidate, NumbersBuyerErrorsAfterTheSellerNote) {
  ORVModelFacturaBase::Row f = ublfix::base();
  // A 35-digit account breaks the seller limit and an empty buyer fiscal code adds a buyer error;
  // the seller note sits between items 1 and 2, and numbering carries across it.
  f.prest_cont1 = std::string(35, '1');
  f.benef_cui = "";
  const std::string r = check(f);
  EXPECT_EQ(r, std::string(kHeader) + "1. Codul IBAN \"" + std::string(35, '1') +
                   "\" are 35 caractere. Maximul permis este 34 de caractere.\n"
                   "\nPentru a corecta erorile de mai sus intrați în Setări -> Prestator și completați câmpurile "
                   "corespunzătoare.\nPentru facturile deja emise dați Modificare -> Salvare, ca să preia noile date "
                   "de la prestator.\n\n"
                   "2. Nu ați completat CIF-ul cumpărătorului.\n");
}

TEST(ORVUblValidate, ChecksPartyAddresses) {
  struct Row {
    const char *zLocality, *zCounty, *zCountry, *zMessages;
  };
  // Rows cover Bucharest and the sector swapped between locality and county, and malformed sector
  // names. They also cover a padded upper-case BUCUREȘTI with no sector, a foreign address that
  // still needs a county, an unknown county echoed in upper case, an unknown country echoed as
  // typed, and an empty locality and country.
  const Row rows[] = {
      {"Sector 2", "Bucuresti", "România",
       "1. București se completează la localitate, nu la județ/sector.\n"
       "2. Sectorul se completează la județ/sector, nu la localitate.\n"},
      {"București", "Sectorul 3", "România",
       "1. Denumirea sectorului beneficiarului trebuie să fie de forma \"Sector 3\"\n"},
      {"București", "Sector", "România",
       "1. Denumirea sectorului beneficiarului trebuie să fie de forma \"Sector 3\"\n"},
      {" BUCUREȘTI ", "", "România", "1. Lipsește sectorul beneficiarului\n"},
      {"Berlin", "", "Germany", "1. Lipsește județul beneficiarului\n"},
      {"Berlin", "Brandenburg", "Germany", ""},
      {"Cluj-Napoca", "Clujj", "România", "1. Denumirea județului beneficiarului este greșită: CLUJJ\n"},
      {"Cluj-Napoca", "Cluj", "Rumania", "1. Denumirea țării beneficiarului este greșită: Rumania\n"},
      {"", "Cluj", "", "1. Lipsește localitatea beneficiarului\n2. Lipsește țara beneficiarului\n"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zLocality);
    ORVModelFacturaBase::Row f = ublfix::base();
    f.benef_localitate = r.zLocality;
    f.benef_judet = r.zCounty;
    f.benef_tara = r.zCountry;
    // An empty expected message means the invoice must pass, so the result must be the empty
    // string with no header.
    EXPECT_EQ(check(f), *r.zMessages ? std::string(kHeader) + r.zMessages : std::string());
  }
}

TEST(ORVUblValidate, ChecksTheDeliveryPlace) {
  struct Row {
    const char *zStreet, *zCity, *zCounty, *zCountry, *zMessages;
  };
  // For the delivery place, lower-case "sector 4" with RO-B passes and sectors 0 and 9 fail.
  // Bucuresti is refused with RO-B but accepted with RO-CJ. Empty fields give one message each,
  // and an unknown country code is reported.
  const Row rows[] = {
      {"Str. X", "sector 4", "RO-B", "RO", ""},
      {"Str. X", "Sector 0", "RO-B", "RO", "1. Sectorul de destinație a livrării trebuie să fie între 1 și 6.\n"},
      {"Str. X", "Sector 9", "RO-B", "RO", "1. Sectorul de destinație a livrării trebuie să fie între 1 și 6.\n"},
      {"Str. X", "Bucuresti", "RO-B", "RO",
       "1. Locația de destinație a livrării trebuie să fie un sector din București.\n"},
      {"Str. X", "Bucuresti", "RO-CJ", "RO", ""},
      {"Str. X", "", "", "",
       "1. Lipsește localitatea locului de livrare.\n2. Lipsește județul/regiunea locului de livrare.\n"
       "3. Lipsește țara locului de livrare.\n"},
      {"Str. X", "Paris", "FR-75", "XX", "1. Codul țării de destinație a livrării este greșit.\n"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCity);
    ORVModelFacturaBase::Row f = ublfix::base();
    f.delivery_deliverylocation_address_streetname = r.zStreet;
    f.delivery_deliverylocation_address_cityname = r.zCity;
    f.delivery_deliverylocation_address_countrysubentity = r.zCounty;
    f.delivery_deliverylocation_address_country_identificationcode = r.zCountry;
    EXPECT_EQ(check(f), *r.zMessages ? std::string(kHeader) + r.zMessages : std::string());
  }
}

TEST(ORVUblValidate, ChecksContactLengthsOnlyWhenExported) {
  ORVModelFacturaBase::Row f = ublfix::base();
  // A 31-character phone is one over the limit of 30, but it is checked only when
  // exporta_date_contact_cumparator is set.
  f.benef_phone = std::string(31, '0');
  EXPECT_EQ(check(f), "");
  ORVEFacturaOptions o;
  o.exporta_date_contact_cumparator = true;
  EXPECT_EQ(check(f, o), std::string(kHeader) +
                             "1. Numărul de telefon al beneficiarului are 31 caractere. Maximul permis este 30 de "
                             "caractere.\n");
}

TEST(ORVUblValidate, ChecksDates) {
  ORVModelFacturaBase::Row f = ublfix::base();
  // A 31 February reference date in DD.MM.YYYY form and an invoice date with month 13 give two
  // messages, the reference date first.
  f.invoice_document_reference_date = "31.02.2024";
  f.data = "2024-13-01";
  EXPECT_EQ(check(f), std::string(kHeader) + "1. Data referinței la factura anterioară (BT-26) nu este validă.\n"
                                             "2. Data facturii este incorectă.\n");
  // With the invoice date empty, only the missing-date message appears, because the valid
  // reference date raises nothing.
  f = ublfix::base();
  f.data = "";
  f.invoice_document_reference_date = "12.03.2024";
  EXPECT_EQ(check(f), std::string(kHeader) + "1. Nu ați completat data facturii.\n");
}
