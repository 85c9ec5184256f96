// The courier's site is read as its pages are written, not parsed as HTML: each value sits
// in an element whose attribute names it, up to the next closing tag. Only "&nbsp;" is
// decoded, as the site writes it between the words of addresses.
#include "orders/ORVFanCourier.h"

#include "core/ORVCsvTable.h"
#include "core/ORVException_old.h"
#include "core/ORVFixed.h"
#include "core/ORVHttpClient.h"
#include "db/ORVSecretStore.h"
#include "db/ORVServicii.h"
#include "db/ORVSettings.h"

#include <string>

namespace {

// The firm's own account, the default of the settings.
constexpr const char *kDefaultUser = "bramikon";
constexpr const char *kDefaultClientId = "4159306";
constexpr const char *kDefaultPassword = "bramikon";

// The search resumes after the inserted text, so a replacement is never scanned again;
// "a&nbsp;&nbsp;b" becomes "a  b".
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for(size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
  return s;
}

// Whitespace-only text gives an empty string; "  Cluj \n" gives "Cluj".
std::string trimmed(const std::string& s) {
  const char *zSpace = " \t\r\n\f\v";
  size_t b = s.find_first_not_of(zSpace);
  if(b == std::string::npos) return std::string();
  return s.substr(b, s.find_last_not_of(zSpace) - b + 1);
}

// A barcode ends at the first other character, such as the '&' or '"' after the link's data value.
bool isBarcodeChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == 'a';
}

} // namespace

// Each part falls back to its default on its own when its setting reads empty; the password comes
// from the kept-password store, not the plain settings.
ORVFanCourier::Account ORVFanCourier::Account::fromSettings() {
  Account a;
  a.user = ORVServicii::read(kUser);
  if(a.user.length() == 0) a.user = kDefaultUser;
  a.clientId = ORVServicii::read(kClientId);
  if(a.clientId.length() == 0) a.clientId = kDefaultClientId;
  a.password = ORVKeptPassword(ORVServicii::kSection, kPassword).load();
  if(a.password.length() == 0) a.password = kDefaultPassword;
  return a;
}

// The value is the text between the first '>' after the first quoted occurrence of the name and
// the next "</"; `<td id="awb_nr"> 123 </td>` gives "123".
ORVString ORVFanCourier::extractField(const ORVString& page, const ORVString& name) {
  const std::string text = page.toStdString();
  size_t marker = text.find("\"" + name.toStdString() + "\"");
  if(marker == std::string::npos) return ORVString();
  size_t gt = text.find('>', marker);
  if(gt == std::string::npos) return ORVString();
  size_t start = gt + 1;
  size_t end = text.find("</", start);
  if(end == std::string::npos) return ORVString();
  // For the date only the text after "Data:" is kept; with no "Data:" the whole element text is
  // used, and a "Data:" found past the element's end gives empty.
  if(name.toStdString() == "awb_data") {
    size_t data = text.find("Data:", start);
    if(data != std::string::npos) start = data + 5;
    if(start > end) return ORVString();
  }
  return ORVString(trimmed(replaceAll(text.substr(start, end - start), "&nbsp;", " ")));
}

std::vector<ORVString> ORVFanCourier::collectBarcodes(const ORVString& page) {
  const std::string text = page.toStdString();
  const std::string info = "\"barcode_info\"";
  const std::string link = "128_barcode.php?data=";
  std::vector<ORVString> list;
  size_t pos = 0;
  for(;;) {
    size_t at = text.find(info, pos);
    if(at == std::string::npos) break;
    at = text.find(link, at + info.size());
    if(at == std::string::npos) break;
    size_t b = at + link.size(), e = b;
    while(e < text.size() && isBarcodeChar(text[e]))
      e++;
    // The next search starts after this code, so each "barcode_info" marker is paired with one
    // link only.
    pos = e;
    ORVString code(text.substr(b, e - b));
    bool seen = false;
    // A linear scan of the codes kept so far drops repeats while keeping first-seen order.
    for(const ORVString& c : list)
      seen = seen || c == code;
    if(!seen) list.push_back(code);
  }
  return list;
}

ORVFanCourier::Awb ORVFanCourier::parseAwb(const ORVString& page) {
  Awb a;
  a.nr_awb = extractField(page, "awb_nr");
  a.data_awb = extractField(page, "awb_data");
  a.barcodes = collectBarcodes(page);
  struct {
    const char *zName;
    ORVString Awb::*pField;
  } const fields[] = {
      {"dest_nume", &Awb::destinatar},
      {"dest_pers_contact", &Awb::pers_contact},
      {"dest_telefon", &Awb::telefon},
      {"dest_adresa", &Awb::adresa},
      {"dest_localitate", &Awb::localitate},
      {"dest_judet", &Awb::judet},
      {"dest_agentie", &Awb::agentie},
      {"dest_cod_sortare_vizuala", &Awb::cod_vizual},
      {"exp_plic", &Awb::nr_plicuri},
      {"exp_colet", &Awb::nr_colete},
      {"exp_kg", &Awb::kg},
      {"exp_gvol", &Awb::gvol},
      {"exp_serviciu", &Awb::serviciu},
      {"exp_ramburs", &Awb::ramburs},
      {"exp_optiuni", &Awb::optiuni},
      {"exp_plata_expeditie", &Awb::plata_transport},
      {"exp_observatii", &Awb::observatii},
      {"exp_continut", &Awb::continut},
  };
  // Each field is looked up on its own in the whole page; a missing element leaves it empty.
  for(const auto& f : fields)
    a.*f.pField = extractField(page, f.zName);
  // Pages without the agency element carry it under this name instead.
  if(a.agentie.length() == 0) a.agentie = extractField(page, "dest_agentie_fara_cod_vizual");
  return a;
}

std::map<ORVString, ORVString> ORVFanCourier::accountFields(const Account& account) {
  return {{"username", account.user}, {"client_id", account.clientId}, {"user_pass", account.password}};
}

// One client per form; the status is not examined (the site answers its errors as pages).
ORVString ORVFanCourier::post(const char *zPath, const std::map<ORVString, ORVString>& fields) {
  // The origin has no default: an empty or non-https origin throws before any request is made.
  ORVString origin = ORVServicii::read(kOrigin);
  if(origin.length() == 0)
    throw ORVException_old("Adresa site-ului curierului nu este setată. " + ORVServicii::whereToSet(kOrigin),
                           ORVString("ORVFanCourier"));
  if(!origin.toStdString().starts_with("https://"))
    throw ORVException_old(ORVString("Adresa site-ului curierului trebuie să înceapă cu https://."),
                           ORVString("ORVFanCourier"));
  while(origin.toStdString().ends_with("/"))
    origin = ORVString(origin.toStdString().substr(0, (size_t)origin.length() - 1));
  ORVHttpClient client;
  client.setHttpsOnly(true);
  return client.post(origin + zPath, fields, ORVHttpClient::Multipart);
}

ORVFanCourier::Awb ORVFanCourier::getAwb(const Account& account, const ORVString& nrAwb) {
  auto fields = accountFields(account);
  fields["nr"] = nrAwb;
  try {
    // The message is kept and the location is replaced by one that names the waybill.
    return parseAwb(post("/view_awb_integrat.php", fields));
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, "ORVFanCourier::getAwb(" + nrAwb + ")");
  }
}

std::vector<ORVFanCourier::DispatchRow> ORVFanCourier::parseDispatchList(const ORVString& reply) {
  // Row 0 is the header that gives the column indexes by name; data rows start at 1.
  ORVCsvTable table(reply, ',');
  int cAwb = table.columnIndex("AWB"), cDest = table.columnIndex("Client dest");
  int cOras = table.columnIndex("Oras dest"), cRamburs = table.columnIndex("Ramburs");
  int cKg = table.columnIndex("kg"), cStatus = table.columnIndex("status");
  std::vector<DispatchRow> rows;
  for(int r = 1; r < table.rowCount(); r++)
    rows.push_back({table.cell(r, cAwb), table.cell(r, cDest), table.cell(r, cOras), table.cell(r, cRamburs),
                    table.cell(r, cKg), table.cell(r, cStatus)});
  return rows;
}

std::vector<ORVFanCourier::DispatchRow> ORVFanCourier::dispatchList(const Account& account, const ORVString& isoDate) {
  auto fields = accountFields(account);
  // The site takes the date in its display form with '.' as separator.
  fields["data"] = isoDate.toDisplayDate('.');
  return parseDispatchList(post("/export_borderou_integrat.php", fields));
}

ORVFanCourier::Tariff ORVFanCourier::readTariff(const ORVString& reply, const ORVString& locality,
                                                const ORVString& vatFactor) {
  // Only the "Error" prefix marks a failure; any other reply is read as a number, multiplied by
  // the factor and written with two decimals: "20" with "1.19" gives "Tarif transport Cluj: 23.80
  // RON".
  if(reply.toStdString().starts_with("Error")) return {true, reply};
  ORVFixed price(reply);
  price *= ORVFixed(vatFactor);
  return {false, "Tarif transport " + locality + ": " + price.toString(2) + " RON"};
}

ORVFanCourier::Tariff ORVFanCourier::tariff(const Account& account, const ORVString& locality, const ORVString& county,
                                            const ORVString& weight) {
  auto fields = accountFields(account);
  // The tariff is always asked for one standard parcel, paid by the sender, with no dimensions and
  // a declared value of 0.
  fields.insert({{"serviciu", "Standard"},
                 {"plata_la", "expeditor"},
                 {"localitate_dest", locality},
                 {"judet_dest", county},
                 {"plicuri", ""},
                 {"colete", "1"},
                 {"greutate", weight},
                 {"lungime", ""},
                 {"latime", ""},
                 {"inaltime", ""},
                 {"val_decl", "0"},
                 {"plata_ramburs", "expeditor"}});
  ORVString factor = ORVServicii::read(kVatFactor);
  // An unset factor adds 19% VAT.
  if(factor.length() == 0) factor = "1.19";
  return readTariff(post("/tarif.php", fields), locality, factor);
}
