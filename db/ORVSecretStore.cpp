// The password store of the program. The Secret Service is asked only when its bus name
// has an owner on a session bus that exists, so a desktop without one (a server, a test
// display) falls back at once instead of launching a bus or waiting for an activation.
#include "db/ORVSecretStore.h"

#include "db/ORVSettings.h"

#include <fx.h>

#include <cstdlib>
#include <libsecret/secret.h>
#include <string>
#include <sys/stat.h>

namespace {

const SecretSchema *schema() {
  static const SecretSchema s = {
      "ro.orvsoft.Orvanta.Password",
      SECRET_SCHEMA_NONE,
      {{"account", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
      0,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr};
  return &s;
}

// A session bus is named in the environment or sits at its standard place.
bool haveSessionBus() {
  const char *zAddress = getenv("DBUS_SESSION_BUS_ADDRESS");
  if(zAddress && *zAddress) return true;
  const char *zRuntime = getenv("XDG_RUNTIME_DIR");
  if(!zRuntime || !*zRuntime) return false;
  struct stat st;
  return stat((std::string(zRuntime) + "/bus").c_str(), &st) == 0 && S_ISSOCK(st.st_mode);
}

ORVSecretServiceStore& secretService() {
  static ORVSecretServiceStore store;
  return store;
}

ORVSecretStore *g_pStore = nullptr;

// Writes the registry now with a private mode and makes the file 0600 and its folder 0700
// (FOX rewrites the file with the default mode when the program ends, so the folder is what
// keeps it private from then on). Without an application the entries live in the process.
void writeSettingsPrivately() {
  FX::FXApp *pApp = FX::FXApp::instance();
  if(!pApp) return;
  std::string path = ORVSettings::fileName().toStdString();
  std::string folder = path.substr(0, path.rfind('/'));
  mode_t old = umask(077);
  pApp->reg().write();
  umask(old);
  chmod(folder.c_str(), 0700);
  chmod(path.c_str(), 0600);
}

} // namespace

ORVSecretStore& ORVSecretStore::current() {
  return g_pStore ? *g_pStore : secretService();
}

void ORVSecretStore::setCurrent(ORVSecretStore *pStore) {
  g_pStore = pStore;
}

bool ORVSecretServiceStore::isAvailable() {
  if(!haveSessionBus()) return false;
  GError *pError = nullptr;
  SecretService *pService = secret_service_get_sync(SECRET_SERVICE_NONE, nullptr, &pError);
  if(!pService) {
    if(pError) g_error_free(pError);
    return false;
  }
  gchar *zOwner = g_dbus_proxy_get_name_owner(G_DBUS_PROXY(pService));
  bool running = zOwner != nullptr;
  g_free(zOwner);
  g_object_unref(pService);
  return running;
}

bool ORVSecretServiceStore::store(const ORVString& account, const ORVString& password) {
  if(!isAvailable()) return false;
  GError *pError = nullptr;
  ORVString label = ORVString("Orvanta: ") + account;
  gboolean ok = secret_password_store_sync(schema(), SECRET_COLLECTION_DEFAULT, label.text(), password.text(), nullptr,
                                           &pError, "account", account.text(), nullptr);
  if(pError) g_error_free(pError);
  return ok;
}

bool ORVSecretServiceStore::lookup(const ORVString& account, ORVString& out) {
  out.clear();
  if(!isAvailable()) return false;
  GError *pError = nullptr;
  gchar *zPassword = secret_password_lookup_sync(schema(), nullptr, &pError, "account", account.text(), nullptr);
  if(pError) g_error_free(pError);
  if(!zPassword) return false;
  out = ORVString(zPassword);
  secret_password_free(zPassword);
  return true;
}

void ORVSecretServiceStore::remove(const ORVString& account) {
  if(!isAvailable()) return;
  GError *pError = nullptr;
  secret_password_clear_sync(schema(), nullptr, &pError, "account", account.text(), nullptr);
  if(pError) g_error_free(pError);
}

ORVString ORVKeptPassword::account() const {
  FX::FXApp *pApp = FX::FXApp::instance();
  ORVString app = pApp ? ORVString(pApp->reg().getAppKey().text()) : ORVString("Orvanta");
  return app + "/" + m_zSection + "/" + m_zKey;
}

ORVString ORVKeptPassword::load() const {
  ORVString password;
  ORVSecretStore& store = ORVSecretStore::current();
  if(store.isAvailable() && store.lookup(account(), password)) return password;
  ORVString stored = ORVSettings::read(m_zSection, m_zKey, ORVString());
  return stored.length() ? ORVString::fromBase64(stored).unscramble() : ORVString();
}

ORVKeptPassword::Place ORVKeptPassword::save(const ORVString& password) const {
  ORVSecretStore& store = ORVSecretStore::current();
  Place place = Place::SettingsFile;
  if(store.isAvailable()) {
    if(!password.length()) {
      store.remove(account());
      place = Place::SecretService;
    }
    else if(store.store(account(), password))
      place = Place::SecretService;
  }
  // No copy stays in the settings file once the secret store holds the password.
  ORVSettings::write(m_zSection, m_zKey,
                     place == Place::SecretService || !password.length() ? ORVString()
                                                                         : password.scramble().toBase64());
  writeSettingsPrivately();
  return place;
}

bool ORVKeptPassword::adoptClearEntry(const char *zClearKey) const {
  // A sentinel tells an unset entry from an empty one, which is removed as well.
  const ORVString kUnset("\x01");
  ORVString clear = ORVSettings::read(m_zSection, zClearKey, kUnset);
  if(clear == kUnset) return false;
  if(clear.length() > 0) save(clear);
  ORVSettings::remove(m_zSection, zClearKey);
  writeSettingsPrivately();
  return clear.length() > 0;
}
