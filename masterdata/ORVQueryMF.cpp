// The Finance Ministry's site lookup: form page (its session cookie), captcha picture, form
// submission, then the company's fields read out of the answer page with FOX's regular
// expressions. The site's address, paths, form fields and User-Agent are settings without a
// default; an unrecognised page is kept, size-capped and private, in the cache folder so that
// a changed layout can be looked at.
#include "masterdata/ORVQueryMF.h"

#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVServicii.h"
#include "masterdata/ORVDlgCaptcha.h"
#include "masterdata/ORVJudete.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVWaitCursor.h"

#include <fx.h>

#include <map>
#include <string>

namespace {

/// A failure that ends the lookup with its code in the error box.
struct Failure {
  // 200: the form page lacked the captcha picture's name; 300: the answer page matched neither the
  // result nor a known refusal.
  int code;
  ORVString detail; // what happened to the page
};

// The map is keyed by pointer, not by text, so lookups must use the same `ORVQueryMF::k...`
// constants listed in `kKeys`. `at` throws `std::out_of_range` for any other key.
struct Site {
  std::map<const char *, ORVString> values;
  const ORVString& operator[](const char *zKey) const { return values.at(zKey); }
};

const char *const kKeys[] = {ORVQueryMF::kAddress,     ORVQueryMF::kFormPath,    ORVQueryMF::kImageName,
                             ORVQueryMF::kHandlerPath, ORVQueryMF::kFixedField1, ORVQueryMF::kFixedValue1,
                             ORVQueryMF::kCifField,    ORVQueryMF::kCodeField,   ORVQueryMF::kFixedField2,
                             ORVQueryMF::kFixedValue2, ORVQueryMF::kUserAgent};

// The settings, or the sentence that tells which one is missing or wrong.
bool readSite(Site& site, ORVString& problem) {
  // Stops at the first empty setting, and the sentence tells where that one is set.
  for(const char *zKey : kKeys) {
    site.values[zKey] = ORVServicii::read(zKey);
    if(!site.values[zKey].length()) {
      problem = ORVString("Interogarea site-ului Ministerului Finanţelor nu este configurată.\n") +
                ORVServicii::whereToSet(zKey);
      return false;
    }
  }
  // Requiring https here goes with `setHttpsOnly` on the client below.
  if(!site[ORVQueryMF::kAddress].startsWith("https://")) {
    problem = ORVString("Adresa site-ului Ministerului Finanţelor trebuie să înceapă cu https://.\n") +
              ORVServicii::whereToSet(ORVQueryMF::kAddress);
    return false;
  }
  return true;
}

// The page kept in the debug file; the sentence that says where, or why it could not be.
ORVString keepPage(const ORVString& page) {
  // An empty path means no cache folder, so the page is not written.
  const ORVString path = ORVQueryMF::debugFilePath();
  if(!path.length()) return ORVString("Pagina primită nu are forma așteptată; dosarul cache nu poate fi creat.");
  ORVString error;
  // At most `kMaxDebugBytes` of the page are written, as a private file; the writer's error text
  // is appended on failure.
  if(!ORVPlatform::writePrivateFile(path, page, ORVQueryMF::kMaxDebugBytes, &error))
    return ORVString("Pagina primită nu are forma așteptată; nu a putut fi păstrată.\n") + error;
  return ORVString("Pagina primită nu are forma așteptată; a fost păstrată în ") + path + ".";
}

bool contains(const std::string& text, const char *zNeedle) {
  return text.find(zNeedle) != std::string::npos;
}

// "&nbsp;" as a blank, then every white-space character as a blank, runs of blanks as one.
std::string flatten(const ORVString& page) {
  ORVString text(page);
  text.replace("&nbsp;", " ");
  text.simplify();
  return text.toStdString();
}

ORVString trimmed(const std::string& text) {
  ORVString t(text);
  return t.trim();
}

// The search resumes where the needle was erased, so text joined by an erasure is examined again.
void eraseAll(std::string& text, const std::string& needle) {
  for(size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at))
    text.erase(at, needle.size());
}

} // namespace

ORVString ORVQueryMF::debugFilePath() {
  ORVString dir = ORVPlatform::cacheDir();
  return dir.length() ? dir + "/" + kDebugFileName : ORVString();
}

// The label is pasted into the pattern unescaped, so its characters act as regex syntax. Matching
// skips lazily to the first `<div ...>` after the label and captures up to its `</div>`, ignoring
// case. Example: "Adresa: <div class=v> Str. A 1 </div>" gives "Str. A 1".
ORVString ORVQueryMF::extractField(const ORVString& page, const ORVString& label) {
  const FX::FXString pattern = FX::FXString(label.text()) + ".+?<div.+?>(.+?)</div>";
  FX::FXRex rex(pattern, FX::REX_CAPTURE | FX::REX_ICASE | FX::REX_NEWLINE);
  FX::FXint beg[2] = {0, 0}, end[2] = {0, 0};
  if(!rex.match(page.text(), page.length(), beg, end, FX::REX_FORWARD, 2)) return ORVString();
  // A negative start means the capture group took no part in the match.
  if(beg[1] < 0 || end[1] < beg[1]) return ORVString();
  ORVString value(std::string(page.text() + beg[1], size_t(end[1] - beg[1])));
  value.simplify();
  return value.trim();
}

// The text after the last " - " is the locality: "Str. X 5 - Cluj-Napoca" gives address "Str. X 5"
// and locality "Cluj-Napoca". The county's name from `ORVJudete::normalize` is used, or the raw
// county text when that is empty.
void ORVQueryMF::placeAddress(const ORVString& addressText, const ORVString& countyText, Result& result) {
  std::string address = addressText.toStdString(), locality;
  const size_t dash = address.rfind(" - ");
  if(dash != std::string::npos) {
    locality = trimmed(address.substr(dash + 3)).toStdString();
    address = trimmed(address.substr(0, dash)).toStdString();
  }
  const bool bucharest = countyText.toUpper().toAscii().indexOf("BUCURESTI") >= 0;
  if(!bucharest) {
    ORVString name = ORVJudete::normalize(countyText);
    result.county = name.length() ? name : countyText;
    result.locality = ORVString(locality);
  }
  else {
    // "... sect 3": the sector digit is the locality's last byte.
    const bool sector = locality.size() >= 6 && locality.compare(locality.size() - 6, 5, "sect ") == 0;
    result.county = sector ? ORVString("Sector ") + ORVString(locality.substr(locality.size() - 1)) : ORVString();
    result.locality = "București";
  }
  result.address = ORVString(address);
}

// Returns false after showing an error, with `result` empty. Returns true with `result` still
// empty when no captcha code was given or the site refused the code or the fiscal code. Returns
// true with filled fields only on success.
bool ORVQueryMF::lookup(FX::FXWindow *, const ORVString& cif, Result& result) {
  result = Result();
  ORVWaitCursor wait;
  Site site;
  ORVString problem;
  if(!readSite(site, problem)) {
    wait.end();
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", problem);
    return false;
  }
  try {
    // The form page, the picture and the post go through one client, and paths are relative to the
    // address plus "/apps".
    ORVHttpClient client(site[kAddress] + "/apps");
    client.userAgent = site[kUserAgent];
    client.setHttpsOnly(true);

    const ORVString form = client.get(site[kFormPath]);
    if(form.indexOf(site[kImageName]) < 0) {
      throw Failure{200, keepPage(form)};
    }
    const ORVString picture = client.get(ORVString("/") + site[kImageName]);
    // The wait cursor ends before the captcha dialog, which needs the user.
    wait.end();
    const ORVString code = ORVDlgCaptcha::run(picture);
    if(!code.length()) return true;

    ORVWaitCursor waitAgain;
    // `std::map` posts the pairs in key order, not in this order. If two configured names
    // coincide, only the first pair is kept.
    const std::map<ORVString, ORVString> fields = {{site[kFixedField1], site[kFixedValue1]},
                                                   {site[kCifField], cif},
                                                   {site[kCodeField], code},
                                                   {site[kFixedField2], site[kFixedValue2]}};
    const ORVString answer = client.post(site[kHandlerPath], fields, ORVHttpClient::FormUrlEncoded);
    const std::string page = flatten(answer);
    // "AGENTUL ECONOMIC" marks a result page. The two known refusals become messages, and any
    // other page is kept for inspection under code 300.
    if(!contains(page, "AGENTUL ECONOMIC")) {
      ORVString reason;
      if(contains(page, "Nu ati introdus codul de validare corect"))
        reason = "Nu ați introdus codul de validare corect";
      else if(contains(page, "Nu exista agent"))
        reason = "Nu există agent economic cu acest cod fiscal";
      if(!reason.length()) {
        throw Failure{300, keepPage(ORVString(page))};
      }
      waitAgain.end();
      ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", reason);
      return true;
    }
    // Fields are read from the flattened page, so a label and its value separated by line breaks
    // or runs of blanks still match.
    const ORVString flat(page);
    placeAddress(extractField(flat, "Adresa"), extractField(flat, "Judetul"), result);
    result.name = extractField(flat, "Denumire platitor");
    result.country = "România";
    // Example: "J40/ 123/2000" loses its blanks and becomes "J40/123/2000"; every "-/-/-" is
    // erased as well.
    std::string regCom = extractField(flat, "Numar de inmatriculare la Registrul Comertului").toStdString();
    eraseAll(regCom, " ");
    eraseAll(regCom, "-/-/-");
    result.tradeRegisterNo = ORVString(regCom);
    result.vatText = extractField(flat, "Taxa pe valoarea adaugata");
    return true;
  }
  catch(const Failure& f) {
    wait.end();
    ORVString text = ORVString::formatted("Interogarea site-ului Ministerului Finanţelor a eşuat (cod %d).", f.code);
    text = text + "\n" + f.detail;
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", text);
  }
  catch(const ORVException_old& e) {
    wait.end();
    ns_ORVMessageBox::error(
        ns_ORVMessageBox::mainOwner(), "Eroare",
        ORVString::formatted("Interogarea site-ului Ministerului Finanţelor a eşuat (cod %d).", e.code) + "\n\n" +
            e.message);
  }
  // Any failure leaves no partly filled fields in `result`.
  result = Result();
  return false;
}
