// Romanian country names for the ISO 3166-1 alpha-2 codes that e-invoices of this program
// meet: Romania, Moldova, the United Kingdom and the other EU members. Unknown codes pass
// through unchanged, so a reader sees at least the code.

#include "core/ORVTariIso.h"

#include <iterator>

namespace {

const ORVTariIso::Tara g_aTari[] = {
    {"RO", "România"},        {"MD", "Republica Moldova"},
    {"BG", "Bulgaria"},       {"HU", "Ungaria"},
    {"IT", "Italia"},         {"DE", "Germania"},
    {"FR", "Franța"},         {"ES", "Spania"},
    {"GB", "Marea Britanie"}, {"GR", "Grecia"},
    {"AT", "Austria"},        {"BE", "Belgia"},
    {"NL", "Olanda"},         {"PL", "Polonia"},
    {"PT", "Portugalia"},     {"CZ", "Cehia"},
    {"SK", "Slovacia"},       {"SI", "Slovenia"},
    {"FI", "Finlanda"},       {"SE", "Suedia"},
    {"DK", "Danemarca"},      {"IE", "Irlanda"},
    {"LT", "Lituania"},       {"LV", "Letonia"},
    {"EE", "Estonia"},        {"HR", "Croația"},
    {"CY", "Cipru"},          {"LU", "Luxemburg"},
    {"MT", "Malta"},
};
static_assert(std::size(g_aTari) == 29);

} // namespace

std::span<const ORVTariIso::Tara> ORVTariIso::tari() {
  return g_aTari;
}

std::string ORVTariIso::nameForCode(const std::string& code) {
  for(const Tara& t : g_aTari) {
    if(code == t.zCode) return t.zName;
  }
  return code;
}
