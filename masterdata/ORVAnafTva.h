#pragma once
// Client of the tax authority's public VAT-payer service: the registration data of one
// company (name, address, county, trade-register number, VAT status, activity state) for a
// fiscal code and a day. The one place of the program that talks to this service.

#include <string>

/// One synchronous question to the VAT-payer service.
class ORVAnafTva {
public:
  /// The company record of one answer; texts are UTF-8 as received, empty unless filled.
  struct Result {
    std::string name;              // denumire
    std::string fiscalCode;        // cui as compact JSON text (a number prints as its digits)
    std::string tradeRegisterNo;   // nrRegCom
    std::string address;           // adresa after its second comma
    std::string locality;          // "Bucureşti" for the county code "B"
    std::string county;            // the county's name, or "Sector n " for Bucharest
    std::string country;           // stara
    std::string postalCode;        // scod_Postal
    bool vatPayer = false;         // scpTVA
    bool inactive = false;         // statusInactivi
    std::string inactiveSince;     // dataInactivare, as sent
    std::string deregisteredSince; // dataRadiere, as sent
    std::string vatSince;          // start of the current VAT registration period, when listed
  };

  /// Key of the service address in the section "Servicii".
  static constexpr const char *kSettingKey = "anaf_tva";
  /// The authority's public address, the default of the setting.
  static constexpr const char *kDefaultUrl = "https://webservicesp.anaf.ro/api/PlatitorTvaRest/v9/tva";
  /// The largest answer taken; a longer one ends the transfer as an error.
  static constexpr size_t kMaxAnswerBytes = 4u << 20;

  /// Asks about `cif` (2 to 10 digits) on `date` ("YYYY-MM-DD"; empty: today, local clock).
  /// Throws std::runtime_error with a one-line text on every failure; nothing is sent for a
  /// code or date of another form.
  static Result query(const std::string& cif, const std::string& date);
  /// The request body for one code and day; throws std::runtime_error when either has
  /// another form.
  static std::string requestBody(const std::string& cif, const std::string& date);
  /// Reads a JSON answer; throws std::runtime_error "Failed to parse json response: ..."
  /// when it is unreadable, reports an error or found nothing.
  static Result parseAnswer(const std::string& body);
  /// The county name of a two-letter code of the service, or the code itself.
  static std::string countyName(const std::string& code);
  /// The address questions go to: the setting, else kDefaultUrl.
  static std::string serviceUrl();
  /// Today's date of the machine's local clock, "YYYY-MM-DD".
  static std::string today();

private:
  ORVAnafTva() = delete;
};
