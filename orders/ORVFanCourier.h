#pragma once
// The courier's self-service site: the account, the waybill page (recipient, parcels,
// payment and barcodes) and the two form exchanges the shipments and orders views call,
// the day's dispatch list and the shipping tariff of an order.

#include "core/ORVString.h"

#include <map>
#include <vector>

/// Waybills, dispatch lists and tariffs of the courier, each one form posted to its site.
class ORVFanCourier {
public:
  /// Settings of section "Servicii": the site's https origin (no default), the account.
  static constexpr const char *kOrigin = "curier";
  static constexpr const char *kUser = "curier_utilizator";
  static constexpr const char *kClientId = "curier_client_id";
  static constexpr const char *kPassword = "curier_parola";
  /// The factor that adds VAT to the site's tariff (default "1.19").
  static constexpr const char *kVatFactor = "curier_factor_tva";

  /// The courier account, sent with every form.
  struct Account {
    ORVString user;     // "username"
    ORVString clientId; // "client_id"
    ORVString password; // "user_pass"

    /// The account of the settings; the firm's own account is the default of each part.
    static Account fromSettings();
  };

  /// One waybill as read from its page.
  struct Awb {
    ORVString nr_awb;
    ORVString data_awb;
    std::vector<ORVString> barcodes; // parcel barcodes in page order, no repeats
    ORVString destinatar;
    ORVString pers_contact;
    ORVString telefon;
    ORVString adresa;
    ORVString localitate;
    ORVString judet;
    ORVString agentie;
    ORVString cod_vizual;
    ORVString nr_plicuri;
    ORVString nr_colete;
    ORVString kg;
    ORVString gvol;
    ORVString serviciu;
    ORVString ramburs; // "---" when there is no cash on delivery
    ORVString optiuni;
    ORVString plata_transport;
    ORVString observatii;
    ORVString continut;
  };

  /// One row of a day's dispatch list; cells as they stand.
  struct DispatchRow {
    ORVString awb;
    ORVString destinatar;
    ORVString oras;
    ORVString ramburs;
    ORVString kg;
    ORVString status;
  };

  /// What the tariff form answered: the site's error text, or the price box's text.
  struct Tariff {
    bool isError = false; // the reply began with "Error": `text` is the reply unchanged
    ORVString text;       // "Tarif transport <locality>: <price> RON", or the error
  };

  /// Posts the waybill form for `nrAwb` and reads the page. Throws ORVException_old
  /// located "ORVFanCourier::getAwb(<nr>)" on a transport failure or with no origin set.
  static Awb getAwb(const Account& account, const ORVString& nrAwb);
  /// The text of the element that carries `name` as an attribute value; empty without one.
  static ORVString extractField(const ORVString& page, const ORVString& name);
  /// The page's parcel barcodes in page order, each once.
  static std::vector<ORVString> collectBarcodes(const ORVString& page);
  /// Reads a waybill page into a record.
  static Awb parseAwb(const ORVString& page);

  /// The waybills of the day `isoDate` (YYYY-MM-DD). Throws ORVException_old on a transport failure.
  static std::vector<DispatchRow> dispatchList(const Account& account, const ORVString& isoDate);
  /// The rows of a dispatch-list reply (comma-separated, header row first).
  static std::vector<DispatchRow> parseDispatchList(const ORVString& reply);

  /// The shipping price of one parcel of `weight` kg to the locality and county.
  /// Throws ORVException_old on a transport failure, like the waybill fetch.
  static Tariff tariff(const Account& account, const ORVString& locality, const ORVString& county,
                       const ORVString& weight);
  /// The box text of a tariff reply; `vatFactor` multiplies the site's price.
  static Tariff readTariff(const ORVString& reply, const ORVString& locality, const ORVString& vatFactor);

private:
  static ORVString post(const char *zPath, const std::map<ORVString, ORVString>& fields);
  static std::map<ORVString, ORVString> accountFields(const Account& account);
};
