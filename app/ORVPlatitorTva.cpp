// The VAT-payer lookup: one POST of a JSON list [{"cui": number, "data": "YYYY-MM-DD"}] to
// the register, whose answer lists the codes it knows under "found" (general data and the
// VAT registration periods) and the others under "notFound". The address is a setting with
// the authority's public address as its default; TLS is verified as for every peer.
#include "app/ORVPlatitorTva.h"

#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

const char *const kWhere = "ORVPlatitorTva::query()";

ORVString& url() {
  static ORVString value(ORVPlatitorTva::kDefaultUrl);
  return value;
}

ORVString textOf(const nlohmann::json& object, const char *zKey) {
  auto it = object.find(zKey);
  if(it == object.end() || !it->is_string()) return ORVString();
  return ORVString(it->get<std::string>());
}

} // namespace

ORVString ORVPlatitorTva::serviceUrl() {
  return url();
}

void ORVPlatitorTva::setServiceUrl(const ORVString& value) {
  url() = value.length() ? value : ORVString(kDefaultUrl);
}

ORVPlatitorTva::Answer ORVPlatitorTva::query(const ORVString& cif, const ORVString& date) {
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

ORVPlatitorTva::Answer ORVPlatitorTva::parseAnswer(const ORVString& body, const ORVString& cif) {
  nlohmann::json answer;
  try {
    answer = nlohmann::json::parse(body.toStdString());
  }
  catch(const nlohmann::json::exception&) {
    throw ORVException_old("Răspunsul serviciului ANAF nu poate fi citit.", kWhere);
  }
  if(!answer.is_object()) throw ORVException_old("Răspunsul serviciului ANAF nu poate fi citit.", kWhere);
  int cod = answer.value("cod", 0);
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
    if(!vat->value("scpTVA", false)) return result;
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
