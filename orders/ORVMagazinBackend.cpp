// Web-shop backend exchange. Every request gets a client of its own, so a list, a load and
// a submit running at once never share a transfer handle. Only a 2xx reply is handed on:
// an error page would otherwise be parsed as rows. The password is kept where the SMTP
// password is, and the origin holds no credentials, so no "URL: ..." text shows one.
#include "orders/ORVMagazinBackend.h"

#include "core/ORVDispatcher.h"
#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"
#include "db/ORVSecretStore.h"
#include "db/ORVSettings.h"

namespace {

// The password entry of the shop account.
ORVKeptPassword keptPassword() {
  return ORVKeptPassword(ORVMagazinBackend::kSection, ORVMagazinBackend::kParola);
}

// One job: the exchange on the worker thread, its text on the GUI thread.
struct Job : ORVDispatcher::WorkerBase {
  std::weak_ptr<void> owner;
  std::function<ORVString()> exchange;
  std::function<void(const ORVString&)> done;
  ORVString reply;

  void run() override { reply = exchange(); }
  void finish() override {
    // The owner's liveness is only read here, on the GUI thread that also destroys it.
    if(owner.expired() || !done) return;
    done(reply);
  }
};

} // namespace

ORVMagazinAcces ORVMagazinBackend::readSettings() {
  ORVMagazinAcces acces;
  acces.origine = ORVSettings::read(kSection, kOrigine, ORVString()).trim();
  acces.origine.trimRight('/');
  acces.utilizator = ORVSettings::read(kSection, kUtilizator, ORVString(kDefaultUtilizator));
  acces.parola = keptPassword().load();
  if(acces.parola.length() == 0) acces.parola = kDefaultParola;
  return acces;
}

void ORVMagazinBackend::writeSettings(const ORVMagazinAcces& acces) {
  ORVSettings::write(kSection, kOrigine, acces.origine);
  ORVSettings::write(kSection, kUtilizator, acces.utilizator);
  keptPassword().save(acces.parola);
}

std::unique_ptr<ORVHttpClient> ORVMagazinBackend::createHttpClient(const ORVMagazinAcces& acces) {
  auto client = std::make_unique<ORVHttpClient>(acces.origine);
  client->userAgent = kUserAgent;
  client->setUser(acces.utilizator);
  client->setPassword(acces.parola);
  client->setHttpsOnly(true);
  return client;
}

ORVString ORVMagazinBackend::dropCr(const ORVString& reply) {
  ORVString out;
  const char *z = reply.text();
  int n = reply.length(), start = 0;
  for(int i = 0; i < n; i++) {
    if(z[i] == '\r' && i + 1 < n && z[i + 1] == '\n') {
      out.appendRaw(z + start, i - start);
      start = i + 1;
    }
  }
  out.appendRaw(z + start, n - start);
  return out;
}

ORVString ORVMagazinBackend::exchange(const ORVMagazinAcces& acces, const ORVString& path,
                                      const std::map<ORVString, ORVString> *pParams,
                                      const std::map<ORVString, ORVString> *pFields) {
  try {
    // The account's password travels with every request: never to a plain-http origin.
    // An origin is scheme and host only; one carrying a user or password is refused
    // without being echoed, so the secret reaches no message.
    if(!acces.origine.startsWith("https://"))
      throw ORVException_old(ORVString("Adresa magazinului online lipsește sau nu începe cu https://."),
                             ORVString("ORVMagazinBackend: ") + kSection + "/" + kOrigine);
    if(acces.origine.indexOf('@') >= 0 || acces.origine.mid(8).indexOf('/') >= 0)
      throw ORVException_old(ORVString("Adresa magazinului online trebuie să conțină doar schema și gazda, "
                                       "fără utilizator, parolă sau cale."),
                             ORVString("ORVMagazinBackend: ") + kSection + "/" + kOrigine);
    auto client = createHttpClient(acces);
    ORVString body =
        pFields ? client->post(path, *pFields, ORVHttpClient::FormUrlEncoded) : client->get(path, *pParams);
    int status = client->statusCode();
    if(status < 200 || status > 299)
      throw ORVException_old(ORVString::formatted("Magazinul online a răspuns cu starea HTTP %d (%s).", status,
                                                  client->statusText().text()),
                             ORVString("URL: ") + acces.origine + path);
    return dropCr(body);
  }
  catch(const ORVException_old& e) {
    e.where.print();
    e.message.print();
    return ORVString();
  }
}

ORVString ORVMagazinBackend::get(const ORVMagazinAcces& acces, const ORVString& path,
                                 const std::map<ORVString, ORVString>& params) {
  return exchange(acces, path, &params, nullptr);
}

ORVString ORVMagazinBackend::post(const ORVMagazinAcces& acces, const ORVString& path,
                                  const std::map<ORVString, ORVString>& fields) {
  return exchange(acces, path, nullptr, &fields);
}

void ORVMagazinBackend::dispatch(std::weak_ptr<void> owner, std::function<ORVString()> exchange,
                                 std::function<void(const ORVString&)> done) {
  auto *pJob = new Job;
  pJob->owner = std::move(owner);
  pJob->exchange = std::move(exchange);
  pJob->done = std::move(done);
  ORVDispatcher::dispatch(pJob);
}
