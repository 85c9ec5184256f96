#pragma once
// The SMTP server, the sender and the message template of e-mailed documents, kept per user
// and per database in section "Email" of the settings registry; the password in the Secret
// Service when one runs, else scrambled in a settings file that only the user can read.

#include "core/ORVString.h"

#include <vector>

/// The e-mail settings, each named after its registry key.
class ORVEmailSettings {
public:
  /// Where save() put the password.
  enum class PasswordPlace { SecretService, SettingsFile };

  ORVString hostname;      // SMTP server host
  ORVString port;          // a text, "587" by default
  ORVString username;      // SMTP login
  ORVString passwd;        // the password in clear, in memory only
  ORVString sender_addr;   // the From address
  ORVString sender_name;   // the sender's display name
  ORVString always_bcc;    // one address that gets a blind copy of every message
  ORVString email_subject; // subject template with {placeholders}
  ORVString email_text;    // text template with {placeholders}
  // The fixed texts of the contract variant; each empty by default, and an empty one is
  // left out of the text it would appear in.
  ORVString contract_reprezentant; // the firm's representative named in the service contract
  ORVString semnatura_nume;        // the person's name in the proforma's signature
  ORVString adresa_web;            // the firm's web address closing both fixed texts

  /// Every field empty.
  ORVEmailSettings() = default;
  /// Frees the fields.
  ~ORVEmailSettings() = default;

  /// Reads the entries of section "Email", with their defaults when absent.
  void load();
  /// Writes the entries; the password goes to the Secret Service when one runs,
  /// else scrambled into the settings file, which is then made private.
  PasswordPlace save();
  /// The problems that keep these settings from sending, in a fixed order; empty when usable.
  std::vector<ORVString> validate() const;

  /// Exactly one "@", a non-empty local part and domain of ASCII letters, digits, "-", "."
  /// and "_" (so no control character), and no two dots in a row in the domain.
  static bool isValidAddress(const ORVString& address);
  /// A port number: decimal digits only, 1 to 65535.
  static bool isValidPort(const ORVString& port);
  /// Where save() would put a password now.
  static PasswordPlace passwordPlace();
  /// The settings file of the running application ($HOME/.foxrc/vendor/application), empty
  /// without an application object.
  static ORVString settingsFile();
  /// The account name of the password in the Secret Service (per database).
  static ORVString secretAccount();
};
