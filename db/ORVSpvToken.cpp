// The stored e-Factura token pair. It stays in the option store because every client of a
// shared database and the renewal task need it; scrambling only keeps it from being read at
// a glance in a dump, so nothing here ever logs or shows it.
#include "db/ORVSpvToken.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVJwtClaims.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"

#include <array>
#include <string_view>

namespace {

const char *const kCondition = "ctx='EFACTURA' AND opt='access_token'";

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

bool ORVSpvToken::isTokenChar(unsigned char c) {
  // The set is built once, on the first check, and kept for the life of the process.
  static const auto table = [] {
    std::array<bool, 256> t{};
    for(unsigned char ch : std::string_view("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_.#"))
      t[ch] = true;
    return t;
  }();
  return table[c];
}

ORVString ORVSpvToken::check(const ORVString& token, const ORVString& storedToken) {
  if(token.length() == 0) return "Nu ați completat codul de autorizare.";
  if(token == storedToken) return "Nu ați inlocuit codul de autorizare vechi cu cel nou.";
  for(int i = 0; i < token.length(); ++i)
    if(!isTokenChar(static_cast<unsigned char>(token.text()[i])))
      return ORVString("Codul de autorizare pare incorect (conține caracterul invalid \"") + characterAt(token, i) +
             ORVString("\").");
  if(token.length() < kMinTokenLength) return "Codul de autorizare pare incorect (prea puține caractere).";
  return ORVString();
}

ORVString ORVSpvToken::load() {
  if(!g_database) return ORVString();
  return load(*g_database);
}

ORVString ORVSpvToken::load(ORVSQLDatabase& db) {
  try {
    ORVString stored;
    if(!db.lookup(stored, "optiuni", "val", "%s", kCondition) || !stored.length()) return ORVString();
    return decode(stored);
  }
  catch(...) {
    // An unreadable token counts as none: the user stores a new one.
    return ORVString();
  }
}

void ORVSpvToken::store(const ORVString& token) {
  if(!g_database) throw ORVException_old("Database is not opened", "ORVSpvToken::store()");
  store(*g_database, token);
}

void ORVSpvToken::store(ORVSQLDatabase& db, const ORVString& token) {
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(encode(token)));
  db.execWithBinds(ORVString("UPDATE optiuni SET val=? WHERE ") + kCondition, binds);
  if(db.affectedRows() == 0)
    db.execWithBinds("INSERT INTO optiuni (ctx, opt, val) VALUES ('EFACTURA', 'access_token', ?)", binds);
}

ORVString ORVSpvToken::encode(const ORVString& token) {
  return token.scramble().toBase64();
}

ORVString ORVSpvToken::decode(const ORVString& stored) {
  return ORVString::fromBase64(stored).unscramble();
}

ORVString ORVSpvToken::accessPart(const ORVString& token) {
  int hash = token.indexOf('#', 0);
  return hash < 0 ? token : token.left(hash);
}

ORVString ORVSpvToken::refreshPart(const ORVString& token) {
  int hash = token.indexOf('#', 0);
  if(hash < 0) return ORVString();
  int next = token.indexOf('#', hash + 1);
  return token.mid(hash + 1, next < 0 ? token.length() - hash - 1 : next - hash - 1);
}

void ORVSpvToken::times(const ORVString& token, ORVString& issued, ORVString& expires) {
  issued.clear();
  expires.clear();
  ORVString access = accessPart(token);
  if(!access.length()) return;
  ORVJwtClaims claims = parseJwtClaims(access);
  issued = ORVDateTime::formatTimestamp(claims.iat);
  expires = ORVDateTime::formatTimestamp(claims.exp);
}
