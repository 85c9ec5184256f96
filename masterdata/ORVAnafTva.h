#pragma once
// Client of the tax authority's VAT-payer register (the public web service "PlatitorTvaRest",
// version 9): whether a fiscal code is registered for VAT on a given day.

#include "core/ORVString.h"

/// One question to the VAT-payer register.
class ORVAnafTva {
public:
  /// What the register says of the code.
  enum class Status { Payer, NotPayer, NotFound };
  /// The register's answer for one code.
  struct Answer {
    Status status = Status::NotFound;
    ORVString denumire;    // the company's name; empty when not found
    ORVString dataInceput; // the day its current VAT registration began ("YYYY-MM-DD"), or empty
  };

  /// The public address of the service, the default of the setting.
  static constexpr const char *kDefaultUrl = "https://webservicesp.anaf.ro/api/PlatitorTvaRest/v9/tva";

  /// Asks the register about `cif` (digits only) on `date` ("YYYY-MM-DD"); throws
  /// ORVException_old when the service cannot be reached or answers something unreadable.
  static Answer query(const ORVString& cif, const ORVString& date);
  /// Reads the service's JSON answer for `cif`; throws ORVException_old when it is unreadable
  /// or reports an error.
  static Answer parseAnswer(const ORVString& body, const ORVString& cif);
  /// The address the questions go to.
  static ORVString serviceUrl();
  /// Replaces the address (tests point it at a loopback stand-in); empty restores the default.
  static void setServiceUrl(const ORVString& url);
};
