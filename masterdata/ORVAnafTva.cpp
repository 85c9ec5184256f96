// The VAT-payer query: one HTTPS POST of [ { "cui": "…", "data": "YYYY-MM-DD" } ] made with
// libcurl directly, and the company record read out of the JSON answer. The body is built
// only from a code and a date already checked for their form, so no outside text shapes it.
// TLS is verified as for every peer, redirects are followed once and only to https, and the
// answer is size-capped and checked for nesting depth before the JSON reader sees it.
#include "masterdata/ORVAnafTva.h"

#include "core/ORVNetConfig.h"
#include "core/ORVStdText.h"
#include "db/ORVServicii.h"

#include <curl/curl.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace {

// Deeper answers are refused before parsing: the service nests four levels, and a reader or
// printer that recurses must never meet an attacker's depth.
const int kMaxDepth = 64;

const char *const kUserAgent =
    "Mozilla/5.0 (Windows NT 10.0; Win64; x64) AppleWebKit/537.36 (KHTML, like Gecko) Chrome/126.0.0.0 Safari/537.36";

struct CurlDeleter {
  void operator()(CURL *curl) const { curl_easy_cleanup(curl); }
};
struct SlistDeleter {
  void operator()(curl_slist *list) const { curl_slist_free_all(list); }
};

struct Sink {
  std::string body;
  bool tooLong = false;
};

size_t appendChunk(char *pData, size_t size, size_t count, void *pUser) {
  Sink *sink = static_cast<Sink *>(pUser);
  const size_t n = size * count;
  if(sink->body.size() + n > ORVAnafTva::kMaxAnswerBytes) {
    sink->tooLong = true;
    return 0;
  }
  sink->body.append(pData, n);
  return n;
}

bool allDigits(const std::string& text) {
  for(char c : text)
    if(c < '0' || c > '9') return false;
  return true;
}

bool isIsoDate(const std::string& date) {
  if(date.size() != 10) return false;
  for(size_t i = 0; i < date.size(); ++i) {
    const bool dash = i == 4 || i == 7;
    if(dash ? date[i] != '-' : (date[i] < '0' || date[i] > '9')) return false;
  }
  return true;
}

// The deepest nesting of arrays and objects outside strings, counted without parsing.
int nestingDepth(const std::string& body) {
  int depth = 0, deepest = 0;
  bool inString = false, escaped = false;
  for(char c : body) {
    if(inString) {
      if(escaped)
        escaped = false;
      else if(c == '\\')
        escaped = true;
      else if(c == '"')
        inString = false;
      continue;
    }
    if(c == '"')
      inString = true;
    else if(c == '[' || c == '{')
      deepest = std::max(deepest, ++depth);
    else if(c == ']' || c == '}')
      --depth;
  }
  return deepest;
}

const nlohmann::json& member(const nlohmann::json& object, const char *zKey) {
  return object.at(zKey);
}

std::string textOf(const nlohmann::json& object, const char *zKey) {
  return member(object, zKey).get<std::string>();
}

bool flagOf(const nlohmann::json& object, const char *zKey) {
  return member(object, zKey).get<bool>();
}

// `cod`: an integral number or a boolean (0 or 1); anything else is a reply of the wrong type.
long long codeOf(const nlohmann::json& value) {
  if(value.is_boolean()) return value.get<bool>() ? 1 : 0;
  if(value.is_number_unsigned()) {
    const auto n = value.get<unsigned long long>();
    return n > 1000000ull ? 1000000 : static_cast<long long>(n);
  }
  if(value.is_number_integer()) return value.get<long long>();
  if(value.is_number_float()) {
    const double d = value.get<double>();
    // Outside the range of the service's codes the exact value does not matter: not 200.
    if(!std::isfinite(d) || d > 1e6 || d < -1e6) return -1;
    return static_cast<long long>(d);
  }
  throw std::runtime_error("cod: type must be number, but is " + std::string(value.type_name()));
}

// The start of the current VAT period (the one without an end), else of the first listed.
std::string currentVatPeriod(const nlohmann::json& vat) {
  auto periods = vat.find("perioade_TVA");
  if(periods == vat.end() || !periods->is_array()) return std::string();
  std::string first;
  for(const auto& period : *periods) {
    if(!period.is_object()) continue;
    auto start = period.find("data_inceput_ScpTVA");
    if(start == period.end() || !start->is_string()) continue;
    if(first.empty()) first = start->get<std::string>();
    auto end = period.find("data_sfarsit_ScpTVA");
    if(end == period.end() || (end->is_string() && end->get<std::string>().empty())) return start->get<std::string>();
  }
  return first;
}

// The text after the second comma, leading spaces removed; empty without two commas.
std::string streetPart(const std::string& address) {
  const size_t first = address.find(',');
  if(first == std::string::npos) return std::string();
  const size_t second = address.find(',', first + 1);
  if(second == std::string::npos) return std::string();
  const size_t start = address.find_first_not_of(' ', second + 1);
  return start == std::string::npos ? std::string() : address.substr(start);
}

ORVAnafTva::Result readAnswer(const std::string& body) {
  if(nestingDepth(body) > kMaxDepth) throw std::runtime_error("nesting deeper than 64 levels");
  const nlohmann::json answer = nlohmann::json::parse(body);
  const long long cod = codeOf(member(answer, "cod"));
  const std::string message = textOf(answer, "message");
  if(cod != 200) throw std::runtime_error(message + ", error code " + std::to_string(cod));
  const nlohmann::json& found = member(answer, "found");
  if(found.is_null() || (found.is_array() && found.empty()) || (found.is_object() && found.empty()))
    throw std::runtime_error("No data found");
  const nlohmann::json& company = found.at(0);

  ORVAnafTva::Result r;
  const nlohmann::json& general = member(company, "date_generale");
  r.name = textOf(general, "denumire");
  r.fiscalCode = member(general, "cui").dump();
  r.tradeRegisterNo = textOf(general, "nrRegCom");
  r.address = streetPart(textOf(general, "adresa"));

  const nlohmann::json& seat = member(company, "adresa_sediu_social");
  r.locality = textOf(seat, "sdenumire_Localitate");
  const std::string countyCode = textOf(seat, "scod_JudetAuto");
  r.country = textOf(seat, "stara");
  r.postalCode = textOf(seat, "scod_Postal");
  if(countyCode == "B") {
    // Bucharest: the locality names the sector ("Sector 3 ..."); the county keeps that.
    r.county = r.locality.substr(0, 9);
    r.locality = "Bucureşti";
  }
  else
    r.county = ORVAnafTva::countyName(countyCode);

  const nlohmann::json& vat = member(company, "inregistrare_scop_Tva");
  r.vatPayer = flagOf(vat, "scpTVA");
  r.vatSince = currentVatPeriod(vat);
  const nlohmann::json& state = member(company, "stare_inactiv");
  r.inactive = flagOf(state, "statusInactivi");
  r.inactiveSince = textOf(state, "dataInactivare");
  r.deregisteredSince = textOf(state, "dataRadiere");
  return r;
}

} // namespace

std::string ORVAnafTva::serviceUrl() {
  ORVString value = ORVServicii::read(kSettingKey);
  return value.length() ? value.toStdString() : std::string(kDefaultUrl);
}

std::string ORVAnafTva::today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char zDay[16];
  std::strftime(zDay, sizeof zDay, "%Y-%m-%d", &local);
  return zDay;
}

std::string ORVAnafTva::requestBody(const std::string& cif, const std::string& date) {
  if(cif.size() < 2 || cif.size() > 10 || !allDigits(cif))
    throw std::runtime_error("Codul fiscal trebuie să conțină între 2 și 10 cifre.");
  if(!isIsoDate(date)) throw std::runtime_error("Data trebuie să fie de forma AAAA-LL-ZZ.");
  return "[ { \"cui\": \"" + cif + "\", \"data\": \"" + date + "\" } ]";
}

ORVAnafTva::Result ORVAnafTva::query(const std::string& cif, const std::string& date) {
  const std::string body = requestBody(cif, date.empty() ? today() : date);
  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if(!curl) throw std::runtime_error("Failed to initialize curl");
  std::unique_ptr<curl_slist, SlistDeleter> headers(curl_slist_append(nullptr, "Content-Type: application/json"));
  const std::string url = serviceUrl();
  Sink sink;
  CURL *c = curl.get();
  curl_easy_setopt(c, CURLOPT_URL, url.c_str());
  curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
  curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, ORVNetConfig::httpTimeoutMs.load());
  curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(c, CURLOPT_MAXREDIRS, 1L);
  // A 301/302 must not turn the POST into a GET that the service would refuse.
  curl_easy_setopt(c, CURLOPT_POSTREDIR, long(CURL_REDIR_POST_ALL));
  curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(c, CURLOPT_ACCEPT_ENCODING, "gzip, deflate");
  curl_easy_setopt(c, CURLOPT_POST, 1L);
  curl_easy_setopt(c, CURLOPT_POSTFIELDS, body.c_str());
  curl_easy_setopt(c, CURLOPT_POSTFIELDSIZE, long(body.size()));
  curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
  curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, appendChunk);
  curl_easy_setopt(c, CURLOPT_WRITEDATA, &sink);
  ORVNetConfig::applyTls(c);

  const CURLcode rc = curl_easy_perform(c);
  if(rc != CURLE_OK) {
    std::string reason = curl_easy_strerror(rc);
    if(sink.tooLong) reason += " (answer longer than the limit)";
    throw std::runtime_error("Failed to perform curl request: " + reason);
  }
  long status = 0;
  curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &status);
  if(status != 200) throw std::runtime_error("HTTP error code: " + std::to_string(status));
  if(stdtext::startsWith(sink.body, "<html")) {
    // A maintenance or refusal page: its heading, else its title, is the service's message.
    std::string text = stdtext::collapseWhitespace(stdtext::textBetween(sink.body, "<H3>", "<br>"));
    if(text.empty()) text = stdtext::collapseWhitespace(stdtext::textBetween(sink.body, "<title>", "</title>"));
    throw std::runtime_error("Mesaj de la ANAF: " + text);
  }
  return parseAnswer(sink.body);
}

ORVAnafTva::Result ORVAnafTva::parseAnswer(const std::string& body) {
  try {
    return readAnswer(body);
  }
  catch(const std::exception& e) {
    throw std::runtime_error(std::string("Failed to parse json response: ") + e.what());
  }
}

std::string ORVAnafTva::countyName(const std::string& code) {
  static const struct {
    const char *zCode, *zName;
  } kCounties[] = {
      {"AB", "Alba"},      {"AR", "Arad"},          {"AG", "Argeș"},
      {"BC", "Bacău"},     {"BH", "Bihor"},         {"BN", "Bistrița-Năsăud"},
      {"BT", "Botoșani"},  {"BV", "Brașov"},        {"BR", "Brăila"},
      {"BZ", "Buzău"},     {"CS", "Caraș-Severin"}, {"CL", "Călărași"},
      {"CJ", "Cluj"},      {"CT", "Constanța"},     {"CV", "Covasna"},
      {"DB", "Dâmbovița"}, {"DJ", "Dolj"},          {"GL", "Galați"},
      {"GR", "Giurgiu"},   {"GJ", "Gorj"},          {"HR", "Harghita"},
      {"HD", "Hunedoara"}, {"IL", "Ialomița"},      {"IS", "Iași"},
      {"IF", "Ilfov"},     {"MM", "Maramureș"},     {"MH", "Mehedinți"},
      {"MS", "Mureș"},     {"NT", "Neamț"},         {"OT", "Olt"},
      {"PH", "Prahova"},   {"SJ", "Sălaj"},         {"SM", "Satu Mare"},
      {"SB", "Sibiu"},     {"SV", "Suceava"},       {"TR", "Teleorman"},
      {"TM", "Timiș"},     {"TL", "Tulcea"},        {"VS", "Vaslui"},
      {"VL", "Vâlcea"},    {"VN", "Vrancea"},
  };
  for(const auto& county : kCounties)
    if(code == county.zCode) return county.zName;
  return code;
}
