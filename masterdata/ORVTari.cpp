// Country table of the address fields: the English short names of ISO 3166-1, Romania first
// and named in Romanian. Names typed by users or read from other programs are matched on a
// compact key (ASCII, upper case, no blanks or punctuation other than hyphens), so "Romania",
// "ROMÂNIA" and "Cote d'Ivoire" find their rows.

#include "masterdata/ORVTari.h"

#include <vector>

namespace {

/// One country: alpha-2 code and display name, in table order.
struct Tara {
  // Two capital letters. getName compares against this field exactly, so a code given in lower
  // case finds no row.
  const char *zCode;
  // The name exactly as displayed, including its diacritics. getMap returns these strings
  // unchanged, and keys() derives each row's compact key from them.
  const char *zName;
};

// Rows are in table order, and that order matters. keys() builds its vector in the same order, so
// index i in that vector belongs to row i here. If two names ever produced the same compact key,
// getCode would return the earlier row.
const Tara g_aTari[] = {
    {"RO", "România"},
    {"AF", "Afghanistan"},
    {"AX", "Åland Islands"},
    {"AL", "Albania"},
    {"DZ", "Algeria"},
    {"AS", "American Samoa"},
    {"AD", "Andorra"},
    {"AO", "Angola"},
    {"AI", "Anguilla"},
    {"AQ", "Antarctica"},
    {"AG", "Antigua and Barbuda"},
    {"AR", "Argentina"},
    {"AM", "Armenia"},
    {"AW", "Aruba"},
    {"AU", "Australia"},
    {"AT", "Austria"},
    {"AZ", "Azerbaijan"},
    {"BS", "Bahamas"},
    {"BH", "Bahrain"},
    {"BD", "Bangladesh"},
    {"BB", "Barbados"},
    {"BY", "Belarus"},
    {"BE", "Belgium"},
    {"BZ", "Belize"},
    {"BJ", "Benin"},
    {"BM", "Bermuda"},
    {"BT", "Bhutan"},
    {"BO", "Bolivia (Plurinational State of)"},
    {"BQ", "Bonaire, Sint Eustatius and Saba"},
    {"BA", "Bosnia and Herzegovina"},
    {"BW", "Botswana"},
    {"BV", "Bouvet Island"},
    {"BR", "Brazil"},
    {"IO", "British Indian Ocean Territory"},
    {"BN", "Brunei Darussalam"},
    {"BG", "Bulgaria"},
    {"BF", "Burkina Faso"},
    {"BI", "Burundi"},
    {"CV", "Cabo Verde"},
    {"KH", "Cambodia"},
    {"CM", "Cameroon"},
    {"CA", "Canada"},
    {"KY", "Cayman Islands"},
    {"CF", "Central African Republic"},
    {"TD", "Chad"},
    {"CL", "Chile"},
    {"CN", "China"},
    {"CX", "Christmas Island"},
    {"CC", "Cocos (Keeling) Islands"},
    {"CO", "Colombia"},
    {"KM", "Comoros"},
    {"CG", "Congo"},
    {"CD", "Congo, Democratic Republic of the"},
    {"CK", "Cook Islands"},
    {"CR", "Costa Rica"},
    {"CI", "Côte d'Ivoire"},
    {"HR", "Croatia"},
    {"CU", "Cuba"},
    {"CW", "Curaçao"},
    {"CY", "Cyprus"},
    {"CZ", "Czechia"},
    {"DK", "Denmark"},
    {"DJ", "Djibouti"},
    {"DM", "Dominica"},
    {"DO", "Dominican Republic"},
    {"EC", "Ecuador"},
    {"EG", "Egypt"},
    {"SV", "El Salvador"},
    {"GQ", "Equatorial Guinea"},
    {"ER", "Eritrea"},
    {"EE", "Estonia"},
    {"SZ", "Eswatini"},
    {"ET", "Ethiopia"},
    {"FK", "Falkland Islands (Malvinas)"},
    {"FO", "Faroe Islands"},
    {"FJ", "Fiji"},
    {"FI", "Finland"},
    {"FR", "France"},
    {"GF", "French Guiana"},
    {"PF", "French Polynesia"},
    {"TF", "French Southern Territories"},
    {"GA", "Gabon"},
    {"GM", "Gambia"},
    {"GE", "Georgia"},
    {"DE", "Germany"},
    {"GH", "Ghana"},
    {"GI", "Gibraltar"},
    {"GR", "Greece"},
    {"GL", "Greenland"},
    {"GD", "Grenada"},
    {"GP", "Guadeloupe"},
    {"GU", "Guam"},
    {"GT", "Guatemala"},
    {"GG", "Guernsey"},
    {"GN", "Guinea"},
    {"GW", "Guinea-Bissau"},
    {"GY", "Guyana"},
    {"HT", "Haiti"},
    {"HM", "Heard Island and McDonald Islands"},
    {"VA", "Holy See"},
    {"HN", "Honduras"},
    {"HK", "Hong Kong"},
    {"HU", "Hungary"},
    {"IS", "Iceland"},
    {"IN", "India"},
    {"ID", "Indonesia"},
    {"IR", "Iran (Islamic Republic of)"},
    {"IQ", "Iraq"},
    {"IE", "Ireland"},
    {"IM", "Isle of Man"},
    {"IL", "Israel"},
    {"IT", "Italy"},
    {"JM", "Jamaica"},
    {"JP", "Japan"},
    {"JE", "Jersey"},
    {"JO", "Jordan"},
    {"KZ", "Kazakhstan"},
    {"KE", "Kenya"},
    {"KI", "Kiribati"},
    {"KP", "Korea (Democratic People's Republic of)"},
    {"KR", "Korea, Republic of"},
    {"KW", "Kuwait"},
    {"KG", "Kyrgyzstan"},
    {"LA", "Lao People's Democratic Republic"},
    {"LV", "Latvia"},
    {"LB", "Lebanon"},
    {"LS", "Lesotho"},
    {"LR", "Liberia"},
    {"LY", "Libya"},
    {"LI", "Liechtenstein"},
    {"LT", "Lithuania"},
    {"LU", "Luxembourg"},
    {"MO", "Macao"},
    {"MG", "Madagascar"},
    {"MW", "Malawi"},
    {"MY", "Malaysia"},
    {"MV", "Maldives"},
    {"ML", "Mali"},
    {"MT", "Malta"},
    {"MH", "Marshall Islands"},
    {"MQ", "Martinique"},
    {"MR", "Mauritania"},
    {"MU", "Mauritius"},
    {"YT", "Mayotte"},
    {"MX", "Mexico"},
    {"FM", "Micronesia (Federated States of)"},
    {"MD", "Moldova, Republic of"},
    {"MC", "Monaco"},
    {"MN", "Mongolia"},
    {"ME", "Montenegro"},
    {"MS", "Montserrat"},
    {"MA", "Morocco"},
    {"MZ", "Mozambique"},
    {"MM", "Myanmar"},
    {"NA", "Namibia"},
    {"NR", "Nauru"},
    {"NP", "Nepal"},
    {"NL", "Netherlands"},
    {"NC", "New Caledonia"},
    {"NZ", "New Zealand"},
    {"NI", "Nicaragua"},
    {"NE", "Niger"},
    {"NG", "Nigeria"},
    {"NU", "Niue"},
    {"NF", "Norfolk Island"},
    {"MK", "North Macedonia"},
    {"MP", "Northern Mariana Islands"},
    {"NO", "Norway"},
    {"OM", "Oman"},
    {"PK", "Pakistan"},
    {"PW", "Palau"},
    {"PS", "Palestine, State of"},
    {"PA", "Panama"},
    {"PG", "Papua New Guinea"},
    {"PY", "Paraguay"},
    {"PE", "Peru"},
    {"PH", "Philippines"},
    {"PN", "Pitcairn"},
    {"PL", "Poland"},
    {"PT", "Portugal"},
    {"PR", "Puerto Rico"},
    {"QA", "Qatar"},
    {"RE", "Réunion"},
    {"RU", "Russian Federation"},
    {"RW", "Rwanda"},
    {"BL", "Saint Barthélemy"},
    {"SH", "Saint Helena, Ascension and Tristan da Cunha"},
    {"KN", "Saint Kitts and Nevis"},
    {"LC", "Saint Lucia"},
    {"MF", "Saint Martin (French part)"},
    {"PM", "Saint Pierre and Miquelon"},
    {"VC", "Saint Vincent and the Grenadines"},
    {"WS", "Samoa"},
    {"SM", "San Marino"},
    {"ST", "Sao Tome and Principe"},
    {"SA", "Saudi Arabia"},
    {"SN", "Senegal"},
    {"RS", "Serbia"},
    {"SC", "Seychelles"},
    {"SL", "Sierra Leone"},
    {"SG", "Singapore"},
    {"SX", "Sint Maarten (Dutch part)"},
    {"SK", "Slovakia"},
    {"SI", "Slovenia"},
    {"SB", "Solomon Islands"},
    {"SO", "Somalia"},
    {"ZA", "South Africa"},
    {"GS", "South Georgia and the South Sandwich Islands"},
    {"SS", "South Sudan"},
    {"ES", "Spain"},
    {"LK", "Sri Lanka"},
    {"SD", "Sudan"},
    {"SR", "Suriname"},
    {"SJ", "Svalbard and Jan Mayen"},
    {"SE", "Sweden"},
    {"CH", "Switzerland"},
    {"SY", "Syrian Arab Republic"},
    {"TW", "Taiwan, Province of China"},
    {"TJ", "Tajikistan"},
    {"TZ", "Tanzania, United Republic of"},
    {"TH", "Thailand"},
    {"TL", "Timor-Leste"},
    {"TG", "Togo"},
    {"TK", "Tokelau"},
    {"TO", "Tonga"},
    {"TT", "Trinidad and Tobago"},
    {"TN", "Tunisia"},
    {"TR", "Turkey"},
    {"TM", "Turkmenistan"},
    {"TC", "Turks and Caicos Islands"},
    {"TV", "Tuvalu"},
    {"UG", "Uganda"},
    {"UA", "Ukraine"},
    {"AE", "United Arab Emirates"},
    {"GB", "United Kingdom of Great Britain and Northern Ireland"},
    {"US", "United States of America"},
    {"UM", "United States Minor Outlying Islands"},
    {"UY", "Uruguay"},
    {"UZ", "Uzbekistan"},
    {"VU", "Vanuatu"},
    {"VE", "Venezuela (Bolivarian Republic of)"},
    {"VN", "Viet Nam"},
    {"VG", "Virgin Islands (British)"},
    {"VI", "Virgin Islands (U.S.)"},
    {"WF", "Wallis and Futuna"},
    {"EH", "Western Sahara"},
    {"YE", "Yemen"},
    {"ZM", "Zambia"},
    {"ZW", "Zimbabwe"},
};
// The row count is pinned here. Adding or removing a country means changing this number and the
// count of 249 promised by getMap in the header.
static_assert(std::size(g_aTari) == 249);

/// The compact keys of the rows, in table order, computed once.
const std::vector<ORVString>& keys() {
  // This is a function-local static, so the lambda runs only on the first call. C++ makes that
  // first initialisation thread-safe. Later calls reuse the vector without recomputing any key.
  static const std::vector<ORVString> aKeys = [] {
    std::vector<ORVString> a;
    // Each row yields one key. Reserving the row count up front means the vector is allocated only
    // once.
    a.reserve(std::size(g_aTari));
    for(const Tara& t : g_aTari)
      a.push_back(ORVTari::compactKey(t.zName));
    return a;
  }();
  // The vector lives until the program ends, so the reference returned here stays valid for
  // callers.
  return aKeys;
}

} // namespace

// Both the table's names and the user's text pass through this same function. That is why they can
// be compared byte for byte: "Côte d'Ivoire" and "Cote d'Ivoire" both lose the blanks and the
// apostrophe.
ORVString ORVTari::compactKey(const ORVString& name) {
  ORVString key = name.toAscii(ORVString::Romanian::Replace);
  key.makeUpper();
  // Hyphens are not in this list, so they stay in the key. "Guinea-Bissau" keys as
  // "GUINEA-BISSAU". "Guinea Bissau" gives "GUINEABISSAU", and getCode finds no row for it.
  key.removeChars(" '.,()");
  return key;
}

// Each display name maps to itself, one entry per row. The map's order is its key order, not the
// table's, so Romania does not come first here.
std::map<ORVString, ORVString> ORVTari::getMap() {
  std::map<ORVString, ORVString> m;
  for(const Tara& t : g_aTari)
    m.emplace(t.zName, t.zName);
  return m;
}

// Lookup is a linear scan over 249 keys, and the first equal key wins. Empty or blank input
// compacts to an empty key. Every row's name contains letters, so no row has an empty key, and
// that case ends with the empty result.
ORVString ORVTari::getCode(const ORVString& name) {
  const ORVString key = compactKey(name);
  const std::vector<ORVString>& aKeys = keys();
  for(size_t i = 0; i < aKeys.size(); ++i) {
    // The same index i selects the row, following the order invariant that keys() maintains.
    if(aKeys[i] == key) return g_aTari[i].zCode;
  }
  return ORVString();
}

// There is no normalisation here: no trimming and no change of case. "ro" or " RO" returns an
// empty string, while "RO" returns "România".
ORVString ORVTari::getName(const ORVString& code) {
  for(const Tara& t : g_aTari) {
    if(code == t.zCode) return t.zName;
  }
  return ORVString();
}
