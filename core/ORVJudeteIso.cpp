// Romanian counties and their ISO 3166-2:RO codes (as in Debian's iso-codes), and the
// CIUS-RO form of a delivery location: the county (BT-79) carries the ISO code
// (BR-RO-210), and for Bucharest the county is "RO-B" and the locality "SECTOR1" to
// "SECTOR6" (BR-RO-200).
// Typed county names match in any case, with or without diacritics, spaces or '-'.

#include "core/ORVJudeteIso.h"

namespace {

const ORVJudeteIso::Judet g_aJudete[] = {
    {"RO-AB", "Alba", "alba"},
    {"RO-AR", "Arad", "arad"},
    {"RO-AG", "Argeș", "arges"},
    {"RO-BC", "Bacău", "bacau"},
    {"RO-BH", "Bihor", "bihor"},
    {"RO-BN", "Bistrița-Năsăud", "bistritanasaud"},
    {"RO-BR", "Brăila", "braila"},
    {"RO-BT", "Botoșani", "botosani"},
    {"RO-BV", "Brașov", "brasov"},
    {"RO-BZ", "Buzău", "buzau"},
    {"RO-CS", "Caraș-Severin", "carasseverin"},
    {"RO-CL", "Călărași", "calarasi"},
    {"RO-CJ", "Cluj", "cluj"},
    {"RO-CT", "Constanța", "constanta"},
    {"RO-CV", "Covasna", "covasna"},
    {"RO-DB", "Dâmbovița", "dambovita"},
    {"RO-DJ", "Dolj", "dolj"},
    {"RO-GL", "Galați", "galati"},
    {"RO-GR", "Giurgiu", "giurgiu"},
    {"RO-GJ", "Gorj", "gorj"},
    {"RO-HR", "Harghita", "harghita"},
    {"RO-HD", "Hunedoara", "hunedoara"},
    {"RO-IL", "Ialomița", "ialomita"},
    {"RO-IS", "Iași", "iasi"},
    {"RO-IF", "Ilfov", "ilfov"},
    {"RO-MM", "Maramureș", "maramures"},
    {"RO-MH", "Mehedinți", "mehedinti"},
    {"RO-MS", "Mureș", "mures"},
    {"RO-NT", "Neamț", "neamt"},
    {"RO-OT", "Olt", "olt"},
    {"RO-PH", "Prahova", "prahova"},
    {"RO-SM", "Satu Mare", "satumare"},
    {"RO-SJ", "Sălaj", "salaj"},
    {"RO-SB", "Sibiu", "sibiu"},
    {"RO-SV", "Suceava", "suceava"},
    {"RO-TR", "Teleorman", "teleorman"},
    {"RO-TM", "Timiș", "timis"},
    {"RO-TL", "Tulcea", "tulcea"},
    {"RO-VS", "Vaslui", "vaslui"},
    {"RO-VL", "Vâlcea", "valcea"},
    {"RO-VN", "Vrancea", "vrancea"},
};
static_assert(std::size(g_aJudete) == 41);

/// The county code of Bucharest, which the table leaves out.
const char *const kBucuresti = "RO-B";

} // namespace

std::span<const ORVJudeteIso::Judet> ORVJudeteIso::judete() {
  return g_aJudete;
}

ORVString ORVJudeteIso::searchKey(const ORVString& name) {
  ORVString key = name.toAscii(ORVString::Romanian::Replace);
  key.makeLower();
  key.simplify();
  key.removeChars(" -");
  key.trim();
  return key;
}

bool ORVJudeteIso::isCode(const ORVString& code) {
  if(code == kBucuresti) return true;
  for(const Judet& j : g_aJudete) {
    if(code == j.zCode) return true;
  }
  return false;
}

int ORVJudeteIso::sectorNumber(const ORVString& text) {
  ORVString s = text.toAscii(ORVString::Romanian::Replace);
  s.makeLower();
  s.simplify();
  s.removeChars(" .");
  if(!s.startsWith("sector")) return 0;
  s = s.mid(6);
  if(s.startsWith("ul")) s = s.mid(2); // "Sectorul 4"
  if(s.length() != 1) return 0;
  const char c = s.text()[0];
  return c >= '1' && c <= '6' ? c - '0' : 0;
}

ORVString ORVJudeteIso::codeForName(const ORVString& name) {
  const ORVString key = searchKey(name);
  for(const Judet& j : g_aJudete) {
    if(key == j.zKey) return j.zCode;
  }
  return ORVString();
}

ORVString ORVJudeteIso::nameForCode(const ORVString& code) {
  for(const Judet& j : g_aJudete) {
    if(code == j.zCode) return j.zName;
  }
  return code;
}

void ORVJudeteIso::toEfactura(ORVString& locality, ORVString& county, const ORVString& countryCode) {
  if(countryCode != "RO") return;
  // BR-RO-210
  const ORVString code = codeForName(county);
  if(code.length() > 0) {
    county = code;
    locality.simplify();
    locality.trim();
    return;
  }
  ORVString city = locality.toAscii(ORVString::Romanian::Replace);
  city.makeLower();
  city.trim();
  if(city != "bucuresti") return;
  // BR-RO-200. Bucharest: the county field holds the sector as typed ("Sector 3") or the city again.
  ORVString sector = county.toAscii(ORVString::Romanian::Replace);
  sector.makeUpper();
  sector.simplify();
  sector.removeChars(" ");
  locality = county;
  county = kBucuresti;
  const char last = sector.length() > 0 ? sector.text()[sector.length() - 1] : 0;
  if(last >= '1' && last <= '6') {
    locality = "SECTOR";
    locality.append(last);
  }
}

void ORVJudeteIso::fromEfactura(ORVString& locality, ORVString& county, const ORVString& countryCode) {
  if(countryCode != "RO") return;
  if(county != kBucuresti) {
    county = nameForCode(county);
    return;
  }
  // "SECTOR3" as the authority writes it, "SECTOR 3" as some imports do: one "Sector 3".
  if(locality.startsWith("SECTOR")) {
    ORVString digit(locality.text() + 6);
    digit.trim();
    locality = "Sector " + digit;
  }
  county = locality;
  locality = "București";
}
