#pragma once
// Where the program keeps a password that the user gives it: the desktop's Secret Service
// (libsecret) when one is running, behind a small interface so that tests use a stand-in;
// without one, scrambled in the settings file, which is then made private.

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

/// A password of an outside account, kept per user and database: in the process's secret
/// store when it runs, else scrambled (base64) in a settings entry whose file only the user
/// can read.
class ORVKeptPassword {
public:
  /// Where save() put the password.
  enum class Place { SecretService, SettingsFile };

  /// The password whose settings entry is `zKey` of section `zSection`; its account in the
  /// secret store is the application's name, the section and the key joined by "/".
  ORVKeptPassword(const char *zSection, const char *zKey) : m_zSection(zSection), m_zKey(zKey) {}

  /// The secret store's password, else the settings entry's; empty when neither holds one.
  ORVString load() const;
  /// Stores the password in the secret store when it runs and empties the settings entry;
  /// else scrambles it into the entry and makes the settings file private.
  Place save(const ORVString& password) const;
  /// Moves a password that older builds kept in clear under `zClearKey` of the same section:
  /// saved as save() does, then the clear entry is removed from the settings. Nothing when
  /// that entry is unset; true when a password was moved.
  bool adoptClearEntry(const char *zClearKey) const;
  /// The account name in the secret store.
  ORVString account() const;

private:
  const char *m_zSection; // settings section
  const char *m_zKey;     // settings key of the scrambled fallback
};
