// The VAT-payer lookup: one POST of a JSON list [{"cui": number, "data": "YYYY-MM-DD"}] to
// the register, whose answer lists the codes it knows under "found" (general data and the
// VAT registration periods) and the others under "notFound". The address is a setting with
// the authority's public address as its default; TLS is verified as for every peer.
#include "masterdata/ORVAnafTva.h"

#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

const char *const kWhere = "ORVAnafTva::query()";

ORVString& url() {
  static ORVString value(ORVAnafTva::kDefaultUrl);
  return value;
}

const char *const kUnreadable = "Răspunsul serviciului ANAF nu poate fi citit.";

ORVString textOf(const nlohmann::json& object, const char *zKey) {
  auto it = object.find(zKey);
  if(it == object.end() || !it->is_string()) return ORVString();
  return ORVString(it->get<std::string>());
}

// The reply's status code: absent is 0; anything but an integral number that fits an int
// (a text, 2e19, 200.5) is a reply of the wrong shape.
int codeOf(const nlohmann::json& answer) {
  auto it = answer.find("cod");
  if(it == answer.end()) return 0;
  if(it->is_number_integer() && !it->is_number_unsigned()) {
    const int64_t value = it->get<int64_t>();
    if(value >= INT_MIN && value <= INT_MAX) return static_cast<int>(value);
  }
  else if(it->is_number_unsigned()) {
    const uint64_t value = it->get<uint64_t>();
    if(value <= uint64_t(INT_MAX)) return static_cast<int>(value);
  }
  else if(it->is_number_float()) {
    const double value = it->get<double>();
    if(value >= INT_MIN && value <= INT_MAX && value == std::trunc(value)) return static_cast<int>(value);
  }
  throw ORVException_old(kUnreadable, kWhere);
}

// A flag of the reply: absent is false; anything but true or false is a reply of the wrong shape.
bool flagOf(const nlohmann::json& object, const char *zKey) {
  auto it = object.find(zKey);
  if(it == object.end()) return false;
  if(!it->is_boolean()) throw ORVException_old(kUnreadable, kWhere);
  return it->get<bool>();
}

} // namespace

ORVString ORVAnafTva::serviceUrl() {
  return url();
}

void ORVAnafTva::setServiceUrl(const ORVString& value) {
  url() = value.length() ? value : ORVString(kDefaultUrl);
}

ORVAnafTva::Answer ORVAnafTva::query(const ORVString& cif, const ORVString& date) {
  if(!cif.length() || cif.length() > 10 || !cif.isDigits())
    throw ORVException_old("Codul fiscal trebuie să conțină doar cifre.", kWhere);
  nlohmann::json request = nlohmann::json::array();
  request.push_back({{"cui", std::strtoll(cif.text(), nullptr, 10)}, {"data", date.toStdString()}});

  ORVHttpClient client;
  ORVString body = client.postData(url(), ORVString(request.dump()), "application/json");
  if(client.statusCode() != 200)
    throw ORVException_old(ORVString::formatted("Serviciul ANAF a răspuns cu codul HTTP %d (%s).", client.statusCode(),
                                                client.statusText().text()),
                           kWhere);
  return parseAnswer(body, cif);
}

ORVAnafTva::Answer ORVAnafTva::parseAnswer(const ORVString& body, const ORVString& cif) {
  nlohmann::json answer;
  try {
    answer = nlohmann::json::parse(body.toStdString());
  }
  catch(const nlohmann::json::exception&) {
    throw ORVException_old(kUnreadable, kWhere);
  }
  if(!answer.is_object()) throw ORVException_old(kUnreadable, kWhere);
  const int cod = codeOf(answer);
  if(cod != 200) {
    ORVString message = textOf(answer, "message");
    throw ORVException_old(ORVString("Serviciul ANAF a refuzat cererea: ") +
                               (message.length() ? message : ORVString::number(cod)),
                           kWhere);
  }
  const long long wanted = std::strtoll(cif.text(), nullptr, 10);
  Answer result;
  auto found = answer.find("found");
  if(found == answer.end() || !found->is_array()) return result;
  for(const auto& company : *found) {
    if(!company.is_object()) continue;
    auto general = company.find("date_generale");
    if(general == company.end() || !general->is_object()) continue;
    auto code = general->find("cui");
    if(code == general->end() || !code->is_number_integer() || code->get<long long>() != wanted) continue;
    result.denumire = textOf(*general, "denumire");
    result.status = Status::NotPayer;
    auto vat = company.find("inregistrare_scop_Tva");
    if(vat == company.end() || !vat->is_object()) return result;
    if(!flagOf(*vat, "scpTVA")) return result;
    result.status = Status::Payer;
    // The current period is the one without an end date; else the first listed.
    auto periods = vat->find("perioade_TVA");
    if(periods != vat->end() && periods->is_array()) {
      for(const auto& period : *periods) {
        if(!period.is_object()) continue;
        if(!result.dataInceput.length()) result.dataInceput = textOf(period, "data_inceput_ScpTVA");
        if(!textOf(period, "data_sfarsit_ScpTVA").length()) {
          result.dataInceput = textOf(period, "data_inceput_ScpTVA");
          break;
        }
      }
    }
    return result;
  }
  return result;
}
