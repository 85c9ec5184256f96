// The SPV authorisation dialog and its token checks. The token is kept scrambled in the
// option store because every client of a shared database and the renewal task need it;
// once stored it is never shown again: the dialog only says that one is present and when
// it was issued and expires, and compares a new text with the stored one in memory.
#include "app/ORVCfgAutorizareSPV.h"

#include "app/ORVJwtClaims.h"
#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"

#include <array>
#include <string_view>

namespace {

const char *const kDefaultSiteBase = "https://www.orvanta.ro";

ORVString& siteBase() {
  static ORVString base(kDefaultSiteBase);
  return base;
}

// The UTF-8 sequence that starts at `i` (one byte for ASCII or a stray byte), so that the
// refusal names a whole character and never carries a broken sequence.
ORVString characterAt(const ORVString& text, int i) {
  const unsigned char lead = static_cast<unsigned char>(text.text()[i]);
  int n = 1;
  if(lead >= 0xF0)
    n = 4;
  else if(lead >= 0xE0)
    n = 3;
  else if(lead >= 0xC0)
    n = 2;
  ORVString one = ORVString::fromUtf8(text.text() + i, n);
  return one.length() ? one : ORVString("?");
}

} // namespace

bool ORVCfgAutorizareSPV::isTokenChar(unsigned char c) {
  // The set is built once, on the first check, and kept for the life of the process.
  static const auto table = [] {
    std::array<bool, 256> t{};
    for(unsigned char ch : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.#"))
      t[ch] = true;
    return t;
  }();
  return table[c];
}

ORVString ORVCfgAutorizareSPV::checkToken(const ORVString& token, const ORVString& storedToken) {
  if(token.length() == 0) return "Nu ați completat codul de autorizare.";
  if(token == storedToken) return "Nu ați inlocuit codul de autorizare vechi cu cel nou.";
  for(int i = 0; i < token.length(); ++i)
    if(!isTokenChar(static_cast<unsigned char>(token.text()[i])))
      return ORVString("Codul de autorizare pare incorect (conține caracterul invalid \"") + characterAt(token, i) +
             ORVString("\").");
  if(token.length() < kMinTokenLength) return "Codul de autorizare pare incorect (prea puține caractere).";
  return ORVString();
}

ORVString ORVCfgAutorizareSPV::loadToken() {
  try {
    if(!g_database) return ORVString();
    ORVString stored;
    if(!g_database->lookup(stored, "optiuni", "val", "ctx='EFACTURA' AND opt='access_token'") || !stored.length())
      return ORVString();
    return ORVString::fromBase64(stored).unscramble();
  }
  catch(...) {
    // An unreadable token opens the dialog as if none were stored.
    return ORVString();
  }
}

void ORVCfgAutorizareSPV::storeToken(const ORVString& token) {
  if(!g_database) throw ORVException_old("Database is not opened", "ORVCfgAutorizareSPV::storeToken()");
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(token.scramble().toBase64()));
  g_database->execWithBinds("UPDATE optiuni SET val=? WHERE ctx='EFACTURA' AND opt='access_token'", binds);
  if(g_database->affectedRows() == 0)
    g_database->execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'access_token', ?)", binds);
}

void ORVCfgAutorizareSPV::tokenTimes(const ORVString& token, ORVString& issued, ORVString& expires) {
  issued.clear();
  expires.clear();
  int hash = token.indexOf('#', 0);
  ORVString access = hash < 0 ? token : token.left(hash);
  if(!access.length()) return;
  ORVJwtClaims claims = parseJwtClaims(access);
  issued = ORVDateTime::formatTimestamp(claims.iat);
  expires = ORVDateTime::formatTimestamp(claims.exp);
}

ORVString ORVCfgAutorizareSPV::authorisationUrl() {
  return siteBase() + ORVString("/efactura/autorizare");
}

ORVString ORVCfgAutorizareSPV::enrolmentInfoUrl() {
  return siteBase() + ORVString("/documentatie/inrolare-semnatura-anaf");
}

void ORVCfgAutorizareSPV::setSiteBase(const ORVString& base) {
  siteBase() = base.length() ? base : ORVString(kDefaultSiteBase);
}
