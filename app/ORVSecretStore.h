#pragma once
// Where the program keeps a password that the user gives it: the desktop's Secret Service
// (libsecret) when one is running, behind a small interface so that tests use a stand-in.

#include "core/ORVString.h"

/// A store of passwords named by an account text.
class ORVSecretStore {
public:
  /// Nothing to free here.
  virtual ~ORVSecretStore() = default;
  /// Whether the store can take passwords right now.
  virtual bool isAvailable() = 0;
  /// Stores the password under `account`; false when the store refused it.
  virtual bool store(const ORVString& account, const ORVString& password) = 0;
  /// The password of `account` in `out`; false when none is stored or the store failed.
  virtual bool lookup(const ORVString& account, ORVString& out) = 0;
  /// Forgets the password of `account`; nothing when none is stored.
  virtual void remove(const ORVString& account) = 0;

  /// The process's store: the Secret Service store unless a test replaced it.
  static ORVSecretStore& current();
  /// Replaces the process's store (not owned); null puts the Secret Service store back.
  static void setCurrent(ORVSecretStore *pStore);
};

/// The desktop's Secret Service over D-Bus. Available only while a service owns its bus
/// name on a reachable session bus, so nothing is started or activated on the way.
class ORVSecretServiceStore : public ORVSecretStore {
public:
  bool isAvailable() override;
  bool store(const ORVString& account, const ORVString& password) override;
  bool lookup(const ORVString& account, ORVString& out) override;
  void remove(const ORVString& account) override;
};
