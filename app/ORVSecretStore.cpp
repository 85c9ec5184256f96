// The password store of the program. The Secret Service is asked only when its bus name
// has an owner on a session bus that exists, so a desktop without one (a server, a test
// display) falls back at once instead of launching a bus or waiting for an activation.
#include "app/ORVSecretStore.h"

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
