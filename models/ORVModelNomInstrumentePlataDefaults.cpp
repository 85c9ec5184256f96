// The seed rows of the payment-means code list, written from the one in-memory list of
// UNCL 4461 codes, so that the stored names and the e-invoice names cannot drift apart.
// The names are the program's own constants: quote doubling is enough for them.
#include "db/ORVSQLDatabase.h"
#include "models/ORVInstrumentePlata.h"
#include "models/ORVModelNomInstrumentePlataBase.h"

#include <string>

namespace {

std::string quoted(const std::string& text) {
  std::string out = "'";
  for(char c : text) {
    if(c == '\'') out += '\'';
    out += c;
  }
  return out + "'";
}

} // namespace

bool ORVModelNomInstrumentePlataBase::insertDefaults() {
  std::string sql = "INSERT INTO nom_instrumente_plata (cod, den_en, den_ro) VALUES ";
  bool first = true;
  for(const ubl::PaymentMeansCode& c : ubl::paymentMeansTable()) {
    if(!first) sql += ", ";
    first = false;
    // The numeric codes stand unquoted (the TEXT column stores their decimal text), ZZZ quoted.
    std::string code = c.codeText == "ZZZ" ? quoted(c.codeText) : c.codeText;
    sql += "(" + code + ", " + quoted(c.nameEn) + ", " + quoted(c.nameRo) + ")";
  }
  g_database->exec(ORVString(sql));
  return true;
}
