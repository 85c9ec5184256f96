#pragma once
// A stand-in of the desktop's Secret Service for the tests: passwords in memory, availability
// switched by the test, and a count of the calls.

#include "db/ORVSecretStore.h"

#include <map>
#include <string>

namespace orvtest {

/// Keeps passwords in a map while `available` is true.
class MemorySecretStore : public ORVSecretStore {
public:
  bool available = true;                      // what isAvailable() answers
  std::map<std::string, std::string> secrets; // account to password

  bool isAvailable() override { return available; }
  bool store(const ORVString& account, const ORVString& password) override {
    if(!available) return false;
    secrets[account.toStdString()] = password.toStdString();
    return true;
  }
  bool lookup(const ORVString& account, ORVString& out) override {
    auto it = secrets.find(account.toStdString());
    if(!available || it == secrets.end()) return false;
    out = ORVString(it->second);
    return true;
  }
  void remove(const ORVString& account) override { secrets.erase(account.toStdString()); }
};

/// Installs a store for one scope and puts the Secret Service store back afterwards.
class SecretStoreScope {
public:
  explicit SecretStoreScope(ORVSecretStore *pStore) { ORVSecretStore::setCurrent(pStore); }
  ~SecretStoreScope() { ORVSecretStore::setCurrent(nullptr); }
  SecretStoreScope(const SecretStoreScope&) = delete;
  SecretStoreScope& operator=(const SecretStoreScope&) = delete;
};

} // namespace orvtest
