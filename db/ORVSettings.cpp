// Settings entries through the running application's FOX registry, which FOX saves in the
// user's own settings files; without an application object the values live in the process
// only, so headless runs neither need nor change the user's settings.
#include "db/ORVSettings.h"

#include "core/platform/ORVPlatform.h"
#include "db/ORVQuestionBox.h"

#include <fx.h>

#include <cerrno>
#include <filesystem>
#include <map>
#include <string>
#include <strings.h>
#include <system_error>

namespace {

std::map<std::string, ORVString>& processValues() {
  static std::map<std::string, ORVString> values;
  return values;
}

std::string keyOf(const char *zSection, const char *zKey) {
  return std::string(zSection) + '\n' + zKey;
}

} // namespace

ORVString ORVSettings::read(const char *zSection, const char *zKey, const ORVString& defaultValue) {
  if(FX::FXApp *pApp = FX::FXApp::instance()) {
    const char *zValue = pApp->reg().readStringEntry(zSection, zKey, nullptr);
    return zValue ? ORVString(zValue) : defaultValue;
  }
  auto it = processValues().find(keyOf(zSection, zKey));
  return it == processValues().end() ? defaultValue : it->second;
}

bool ORVSettings::readFlag(const char *zSection, const char *zKey, bool def) {
  ORVString v = read(zSection, zKey, ORVString());
  v.trim();
  const char *z = v.text();
  for(const char *yes : {"true", "1", "yes", "on"})
    if(strcasecmp(z, yes) == 0) return true;
  for(const char *no : {"false", "0", "no", "off"})
    if(strcasecmp(z, no) == 0) return false;
  return def;
}

void ORVSettings::write(const char *zSection, const char *zKey, const ORVString& value) {
  if(FX::FXApp *pApp = FX::FXApp::instance()) {
    pApp->reg().writeStringEntry(zSection, zKey, value.text());
    return;
  }
  processValues()[keyOf(zSection, zKey)] = value;
}

void ORVSettings::remove(const char *zSection, const char *zKey) {
  if(FX::FXApp *pApp = FX::FXApp::instance()) {
    pApp->reg().deleteEntry(zSection, zKey);
    return;
  }
  processValues().erase(keyOf(zSection, zKey));
}

ORVString ORVSettings::fileName() {
  FX::FXApp *pApp = FX::FXApp::instance();
  if(!pApp) return ORVString();
  ORVString path(FX::FXSystem::getHomeDirectory().text());
  path.append(ORVString("/.foxrc"));
  if(!pApp->reg().getVendorKey().empty()) path.append(ORVString("/") + ORVString(pApp->reg().getVendorKey().text()));
  path.append(ORVString("/") + ORVString(pApp->reg().getAppKey().text()));
  return path;
}

bool ORVSettings::save() {
  FX::FXApp *pApp = FX::FXApp::instance();
  if(!pApp || !pApp->reg().isModified()) return true;
  // FOX writes a temporary file beside the settings file ("<file>_<pid>") and renames it
  // only when every write succeeded, but leaves it behind on failure and says nothing.
  errno = 0;
  if(pApp->reg().write()) return true;
  const int error = errno;
  ORVString path = fileName();
  std::error_code ignored;
  std::filesystem::remove((path + ORVString::formatted("_%d", (int)FX::fxgetpid())).toStdString(), ignored);
  ORVString text = "Setările programului nu au putut fi salvate în fişierul\n" + path;
  if(error != 0) text.append(ORVPlatform::errorText(error, "\n\nMotiv: "));
  ORVQuestionBox::error("Eroare", text);
  return false;
}

void ORVSettings::clearProcessValues() {
  processValues().clear();
}
