// E-mail settings in the settings registry. The password never sits in a file others can
// read: the Secret Service takes it when one runs; otherwise it is stored scrambled and the
// settings file is made 0600 and its folder 0700 (FOX rewrites the file with the default
// mode when the program ends, so the folder is what keeps it private from then on).
#include "exports/ORVEmailSettings.h"

#include "db/ORVSecretStore.h"
#include "db/ORVSettings.h"

#include <fx.h>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Every entry this file reads or writes lives in this registry section, so load, save and validate
// all share the same keys under it.
const char *const kSection = "Email";
const char *const kDefaultPort = "587";
// These are the default templates that load uses when the entry is absent; the names in braces
// stay literal text in this file.
const char *const kDefaultSubject = "{tip_document} nr. {serie}-{nr} din {data} - {den_beneficiar}";
const char *const kDefaultText = "Bună ziua,\n\nV-am atașat {tip_document} nr. {serie}-{nr} din {data}.\n\n-- \n"
                                 "{nume_expeditor}\n";

// Only ASCII letters, digits, '-', '.' and '_' pass, so any byte of 0x80 or above fails, as do '+'
// and spaces. A UTF-8 letter such as 'ă' is one example of such a byte.
bool isAddressByte(unsigned char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_';
}

// An empty part fails, so isValidAddress rejects both "@ex.ro" and "ion@".
bool isAddressPart(const std::string& part) {
  if(part.empty()) return false;
  for(unsigned char c : part)
    if(!isAddressByte(c)) return false;
  return true;
}

// Writes the registry now with a private mode and makes the file 0600 and its folder 0700.
void writePrivately() {
  FX::FXApp *pApp = FX::FXApp::instance();
  // Without an application object there is no registry to save, so nothing is written and no mode
  // is changed.
  if(!pApp) return;
  ORVString file = ORVEmailSettings::settingsFile();
  std::string path = file.toStdString();
  // The folder is the path up to its last '/', which is the folder that holds the settings file.
  std::string folder = path.substr(0, path.rfind('/'));
  // FOX creates the folders with mode 0755; close the vendor folder before the file appears.
  mode_t old = umask(077);
  ORVSettings::save();
  umask(old);
  // chmod also narrows a folder and file that already existed with wider modes, which the mask
  // cannot change; the return values of these calls are not checked.
  chmod(folder.c_str(), 0700);
  chmod(path.c_str(), 0600);
}

} // namespace

ORVString ORVEmailSettings::settingsFile() {
  return ORVSettings::fileName();
}

ORVString ORVEmailSettings::secretAccount() {
  FX::FXApp *pApp = FX::FXApp::instance();
  // The account name is built from the registry's application key; without an application object a
  // fixed name is used instead.
  ORVString app = pApp ? ORVString(pApp->reg().getAppKey().text()) : ORVString("Orvanta");
  return app + ORVString("/Email/passwd");
}

ORVEmailSettings::PasswordPlace ORVEmailSettings::passwordPlace() {
  return ORVSecretStore::current().isAvailable() ? PasswordPlace::SecretService : PasswordPlace::SettingsFile;
}

void ORVEmailSettings::load() {
  hostname = ORVSettings::read(kSection, "hostname", ORVString());
  port = ORVSettings::read(kSection, "port", kDefaultPort);
  username = ORVSettings::read(kSection, "username", ORVString());
  passwd.clear();
  ORVSecretStore& store = ORVSecretStore::current();
  // The file copy is the fallback both when no Secret Service runs and when the lookup finds
  // nothing. An empty entry leaves passwd empty rather than being decoded.
  if(!store.isAvailable() || !store.lookup(secretAccount(), passwd)) {
    ORVString stored = ORVSettings::read(kSection, "passwd", ORVString());
    // The stored text is base64 of the scrambled password, which is the reverse of what save
    // writes.
    passwd = stored.length() ? ORVString::fromBase64(stored).unscramble() : ORVString();
  }
  sender_addr = ORVSettings::read(kSection, "sender_addr", ORVString());
  sender_name = ORVSettings::read(kSection, "sender_name", ORVString());
  always_bcc = ORVSettings::read(kSection, "always_bcc", ORVString());
  email_subject = ORVSettings::read(kSection, "email_subject", kDefaultSubject);
  email_text = ORVSettings::read(kSection, "email_text", kDefaultText);
  contract_reprezentant = ORVSettings::read(kSection, "contract_reprezentant", ORVString());
  semnatura_nume = ORVSettings::read(kSection, "semnatura_nume", ORVString());
  adresa_web = ORVSettings::read(kSection, "adresa_web", ORVString());
}

ORVEmailSettings::PasswordPlace ORVEmailSettings::save() {
  ORVSettings::write(kSection, "hostname", hostname);
  ORVSettings::write(kSection, "port", port);
  ORVSettings::write(kSection, "username", username);
  ORVSettings::write(kSection, "sender_addr", sender_addr);
  ORVSettings::write(kSection, "sender_name", sender_name);
  ORVSettings::write(kSection, "always_bcc", always_bcc);
  ORVSettings::write(kSection, "email_subject", email_subject);
  ORVSettings::write(kSection, "email_text", email_text);
  ORVSettings::write(kSection, "contract_reprezentant", contract_reprezentant);
  ORVSettings::write(kSection, "semnatura_nume", semnatura_nume);
  ORVSettings::write(kSection, "adresa_web", adresa_web);

  // The password is handled after all the other entries, so those entries are written whatever
  // happens to it.
  ORVSecretStore& store = ORVSecretStore::current();
  PasswordPlace place = PasswordPlace::SettingsFile;
  if(store.isAvailable()) {
    // An empty password deletes any stored secret and still counts as the Secret Service, so the
    // file entry is cleared below as well.
    if(!passwd.length()) {
      store.remove(secretAccount());
      place = PasswordPlace::SecretService;
    }
    else if(store.store(secretAccount(), passwd))
      place = PasswordPlace::SecretService;
  }
  if(place == PasswordPlace::SecretService) {
    // No copy of the password stays in the settings file.
    ORVSettings::write(kSection, "passwd", ORVString());
  }
  else {
    ORVSettings::write(kSection, "passwd", passwd.length() ? passwd.scramble().toBase64() : ORVString());
  }
  // Every entry, including a scrambled password, reaches disk only through this private write.
  writePrivately();
  return place;
}

std::vector<ORVString> ORVEmailSettings::validate() const {
  std::vector<ORVString> problems;
  // A missing hostname, port or sender address is reported as missing, and only a non-empty port
  // or address is checked for form, so each field yields at most one message. The BCC is optional.
  if(!hostname.length()) problems.push_back("Nu ați setat host-ul serverului de email.");
  if(!port.length())
    problems.push_back("Nu ați setat portul serverului de email.");
  else if(!isValidPort(port))
    problems.push_back(ORVString("Portul serverului de email trebuie să fie un număr între 1 și 65535: ") + port);
  if(!sender_addr.length())
    problems.push_back("Nu ați specificat adresa de email a expeditorului.");
  else if(!isValidAddress(sender_addr))
    problems.push_back(ORVString("Adresa de email a expeditorului pare să conțină caractere invalide: ") + sender_addr);
  if(!sender_name.length()) problems.push_back("Nu ați specificat numele expeditorului.");
  if(always_bcc.length() && !isValidAddress(always_bcc))
    problems.push_back(ORVString("Ați specificat o adresă BCC ce pare să conțină caractere invalide: ") + always_bcc);
  return problems;
}

bool ORVEmailSettings::isValidAddress(const ORVString& address) {
  std::string text = address.toStdString();
  size_t at = text.find('@');
  if(at == std::string::npos || text.find('@', at + 1) != std::string::npos) return false;
  std::string local = text.substr(0, at), domain = text.substr(at + 1);
  return isAddressPart(local) && isAddressPart(domain) && domain.find("..") == std::string::npos;
}

bool ORVEmailSettings::isValidPort(const ORVString& port) {
  // More than five characters fails before atoi runs, so "000080" is rejected even though it means
  // 80. Five digits can still exceed the range: "65536" passes this line and fails below, and "0"
  // fails the lower bound.
  if(!port.length() || port.length() > 5 || !port.isDigits()) return false;
  int n = atoi(port.text());
  return n >= 1 && n <= 65535;
}
