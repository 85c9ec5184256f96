// The token renewal pass. The maker's service may spend the old refresh token as soon as it
// issues a new pair, so a check that never answers still stores a well-formed new pair that
// expires later than the old one; a check that answers with a refusal keeps the old pair.
// Each pass that asks the service ends with one line on standard error; the tokens themselves
// never reach it.
#include "efactura/ORVSpvWorker.h"

#include "core/ORVDateTime.h"
#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"
#include "core/ORVJwtClaims.h"
#include "db/ORVSpvToken.h"

#include <cstdio>
#include <ctime>

namespace {

std::atomic<bool> g_saidUnset{false}; // the missing settings were named once

void say(const ORVString& text) {
  std::fprintf(stderr, "Orvanta: %s\n", text.text());
  std::fflush(stderr);
}

// A pair that can be stored: an access and a refresh token, both of the token's characters.
bool wellFormed(const ORVString& pair) {
  if(!ORVSpvToken::accessPart(pair).length() || !ORVSpvToken::refreshPart(pair).length()) return false;
  for(int i = 0; i < pair.length(); ++i)
    if(!ORVSpvToken::isTokenChar(static_cast<unsigned char>(pair.text()[i]))) return false;
  return true;
}

// The stored value of the token row; empty when there is none.
ORVString storedValue(dbi::Connection& connection) {
  dbi::Result result = connection.query("SELECT opt, val FROM optiuni WHERE ctx='EFACTURA'");
  for(int i = 0; i < result.rows.count(); ++i) {
    const ORVStringList& row = result.rows.at(i);
    if(row.count() >= 2 && row.at(0) == ORVString("access_token")) return row.at(1);
  }
  return ORVString();
}

} // namespace

ORVSpvWorker::~ORVSpvWorker() {
  stop();
}

void ORVSpvWorker::start(const dbi::DSN& dsn, const Service& service, const ORVString& whereToSet) {
  stop();
  if(!service.complete()) {
    if(!g_saidUnset.exchange(true))
      say(ORVString("reînnoirea automată a codului de autorizare e-Factura este oprită: lipsesc adresele "
                    "serviciului de reînnoire sau User-Agent-ul. ") +
          whereToSet);
    return;
  }
  m_dsn = dsn;
  m_service = service;
  m_running.exchange(true);
  m_task = std::async(std::launch::async, &ORVSpvWorker::run, this);
}

void ORVSpvWorker::stop() {
  m_running.exchange(false);
  wait();
}

void ORVSpvWorker::wait() {
  if(m_task.valid()) m_task.wait();
}

int ORVSpvWorker::run() {
  try {
    dbi::Connection connection(m_dsn);
    if(!m_running) return 0;
    ORVString stored = storedValue(connection);
    if(!m_running || !stored.length()) return 0;
    renew(connection, ORVSpvToken::decode(stored));
  }
  catch(const ORVException& e) {
    say(ORVString("reînnoirea codului de autorizare e-Factura: eroare bază de date (") + e.message + ").");
  }
  catch(const ORVException_old& e) {
    say(ORVString("reînnoirea codului de autorizare e-Factura a eșuat: ") + e.message);
  }
  return 0;
}

void ORVSpvWorker::renew(dbi::Connection& connection, const ORVString& token) {
  const ORVString refresh = ORVSpvToken::refreshPart(token);
  const ORVJwtClaims old = parseJwtClaims(ORVSpvToken::accessPart(token));
  // The plain system clock: the token's times are the issuer's, not the network-corrected ones.
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  if(!refresh.length() || old.exp == 0 || old.exp - now > kRenewWithinSeconds) return;

  ORVHttpClient renewer;
  renewer.userAgent = m_service.userAgent;
  ORVString pair = renewer.post(m_service.renewUrl, {{ORVString("refresh_token"), refresh}}, ORVHttpClient::Multipart);
  if(!m_running) return;
  pair.trim();
  if(renewer.statusCode() != 200 || !pair.length() || pair == ORVString("ERROR")) {
    say(ORVString::formatted("serviciul a refuzat reînnoirea codului de autorizare e-Factura (cod HTTP %d); "
                             "se păstrează codul existent.",
                             renewer.statusCode()));
    return;
  }
  if(!wellFormed(pair)) {
    say("serviciul de reînnoire a trimis un cod de autorizare e-Factura nevalid; se păstrează codul existent.");
    return;
  }

  const ORVString access = ORVSpvToken::accessPart(pair);
  ORVHttpClient checker;
  checker.setAuthorization(ORVString("Bearer ") + access);
  bool answered = true;
  try {
    checker.get(m_service.checkUrl, {{ORVString("name"), ORVString(kCheckName)}});
  }
  catch(const ORVException_old&) {
    answered = false;
  }
  if(!m_running) return;
  const int64_t newExpiry = parseJwtClaims(access).exp;
  if(answered && checker.statusCode() != 200) {
    say(ORVString::formatted("verificarea noului cod de autorizare e-Factura a eșuat (cod HTTP %d); "
                             "se păstrează codul existent.",
                             checker.statusCode()));
    return;
  }
  if(!answered && newExpiry <= old.exp) {
    say("verificarea noului cod de autorizare e-Factura nu a răspuns, iar codul primit nu expiră mai târziu; "
        "se păstrează codul existent.");
    return;
  }
  connection.prepare("UPDATE optiuni SET val=? WHERE ctx='EFACTURA' AND opt='access_token'")
      .bindText(ORVSpvToken::encode(pair))
      .step();
  say(ORVString("codul de autorizare e-Factura a fost reînnoit") +
      (answered ? ORVString() : ORVString(" (verificarea nu a răspuns)")) + "; expiră la " +
      ORVDateTime::formatTimestamp(newExpiry) + ".");
}
