// County table of the address fields. The counties themselves come from the ISO county list
// in core (ORVJudeteIso); this table adds the six Bucharest sectors and the code-only row
// BUCURESTI, and shows names with the cedilla letters ş and ţ, as the stored documents do.
// Keys are upper-case ASCII with hyphens kept, so "Bistrita Nasaud" (blank) is not a county.

#include "masterdata/ORVJudete.h"

#include "core/ORVJudeteIso.h"

#include <vector>

namespace {

/// One row of the table; an empty display name marks a row used for code lookups only.
struct Row {
  ORVString key;
  ORVString name;
  ORVString code;
};

/// The display form: the ISO list writes comma-below letters, the documents cedilla ones.
ORVString cedillaForm(const char *zName) {
  ORVString s(zName);
  s.replace("ș", "ş");
  s.replace("ț", "ţ");
  s.replace("Ș", "Ş");
  s.replace("Ț", "Ţ");
  return s;
}

const std::vector<Row>& rows() {
  static const std::vector<Row> aRows = [] {
    std::vector<Row> a;
    for(const ORVJudeteIso::Judet& j : ORVJudeteIso::judete()) {
      const ORVString name = cedillaForm(j.zName);
      a.push_back({ORVJudete::lookupKey(name), name, ORVString(j.zCode + 3)}); // skip "RO-"
    }
    a.push_back({"BUCURESTI", ORVString(), "B"});
    for(int i = 1; i <= 6; ++i) {
      a.push_back({ORVString::formatted("SECTOR %d", i), ORVString::formatted("Sector %d", i), "B"});
    }
    return a;
  }();
  return aRows;
}

} // namespace

ORVString ORVJudete::lookupKey(const ORVString& name) {
  ORVString key = name.toAscii(ORVString::Romanian::Replace);
  key.simplify();
  key.trim();
  key.makeUpper();
  return key;
}

std::map<ORVString, ORVString> ORVJudete::getMap() {
  std::map<ORVString, ORVString> m;
  for(const Row& r : rows()) {
    if(r.name.length() > 0) m.emplace(r.key, r.name);
  }
  return m;
}

ORVString ORVJudete::getCode(const ORVString& name) {
  const ORVString key = lookupKey(name);
  if(key.startsWith("SECTOR")) return "B";
  for(const Row& r : rows()) {
    if(r.key == key) return r.code;
  }
  return ORVString();
}

ORVString ORVJudete::normalize(const ORVString& name) {
  const ORVString key = lookupKey(name);
  for(const Row& r : rows()) {
    if(r.key == key && r.name.length() > 0) return r.name;
  }
  return ORVString();
}
