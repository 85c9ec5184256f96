// Built-in English labels of the printed invoice. The pairs are inserted in byte order of
// the Romanian label through the table model, one INSERT each; the table's unique key makes
// a second run add nothing, and one refused pair never stops the others.
#include "models/ORVModelTranslations.h"

#include "models/ORVModelTranslationsBase.h"

#include <map>

namespace {

// Romanian label as the print layout writes it → English label ('^' breaks a heading's
// lines; $(…) fields are filled in by the print code and kept in the translation).
const char *const kLabels[][2] = {
    {"FACTURĂ", "INVOICE"},
    {"FACTURĂ PROFORMĂ", "PROFORMA^INVOICE"},
    {"Serie", "Series"},
    {"Număr", "Number"},
    {"Dată", "Date"},
    {"Cumpărător", "Buyer"},
    {"CIF", "VAT number"},
    {"CNP", "CNP"},
    {"Nr. înreg. Reg. Com", "Registration number"},
    {"Sediu", "Address"},
    {"Cont", "IBAN"},
    {"Bancă", "Bank"},
    {"Email", "Email"},
    {"Website", "Website"},
    {"Mobil", "Mobile"},
    {"Telefon", "Phone"},
    {"Fax", "Fax"},
    {"Curs valutar", "Exchange rate"},
    {"Capital social", "Share capital"},
    {"Cota TVA", "VAT rate"},
    {"Regim TVA", "VAT regime"},
    {"taxare inversă", "reverse charge"},
    {"Nr.^Crt.", "Item^#"},
    {"Denumirea produselor sau a serviciilor", "Description of goods or services"},
    {"U.M.", "U/M"},
    {"Canti-^tatea", "Quantity"},
    {"Preţul unitar^(fără TVA)", "Unit price^(excl. VAT)"},
    {"Valoarea^(fără TVA)", "Amount^(excl. VAT)"},
    {"Valoarea^TVA", "VAT^amount"},
    {"Total", "Total"},
    {"Total de plată", "Total due"},
    {"Semnătura şi ştampila^furnizorului", "Supplier's signature and stamp"},
    {"Date privind expediţia", "Shipping details"},
    {"Numele delegatului", "Delegate's name"},
    {"Buletinul / Cartea de identitate", "ID card / Passport"},
    {"nr", "no"},
    {"eliberat(ă) de", "issued by"},
    {"Mijlocul de transport", "Vehicle"},
    {"Expedierea s-a efectuat în prezenţa noastră la", "The shipment was made in our presence"},
    {"data de", "on"},
    {"ora", "at"},
    {"Semnăturile", "Signatures"},
    {"Semnătura^de^primire", "Signature^of^receipt"},
    {"Termen de plată: $(num_days) $(day_or_days) de la data facturării (scadenţa $(due_date))",
     "Payment term: $(num_days) $(day_or_days) from the invoice date (due date $(due_date))"},
    {"zi", "day"},
    {"zile", "days"},
    {"Emis de", "Issued by"},
    {"Pagina $(cur_page) din $(num_pages)", "Page $(cur_page) of $(num_pages)"},
};

} // namespace

bool ORVModelTranslations::createTable() {
  ORVModelTranslationsBase::createTable();
  insertDefaults();
  return true;
}

void ORVModelTranslations::insertDefaults() {
  std::map<ORVString, ORVString> ordered; // ORVString orders by bytes
  for(const auto& label : kLabels)
    ordered.emplace(ORVString(label[0]), ORVString(label[1]));
  for(const auto& [original, translation] : ordered) {
    ORVModelTranslationsBase row;
    row.original = original;
    row.translation = translation;
    row.language = "en";
    row.context = "factura";
    row.save(); // a pair already present is refused by the unique key; the others go on
  }
}
