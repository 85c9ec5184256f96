// The requests of the e-Factura REST client: upload, state, download and the paged message
// list, each with a fresh HTTP client that carries the stored token as a Bearer header.
// Every part of a URL that comes from data is checked (digits only) and percent-encoded before
// anything is sent, so no stored text can add a parameter of its own; TLS verification, the
// body cap and the masked trace are the HTTP client's. Reply rules follow the authority's
// published API description.
#include "efactura/ORVEFactura.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "widgets/ORVWaitCursor.h"
#include "core/ORVHttpClient.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "db/ORVServicii.h"
#include "db/ORVSpvToken.h"
#include "einvoice/ORVUblWriter.h"

#include <fx.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace {

constexpr const char *kWhere = "ORVEFactura";

// The address of the production or test interface, ending in "/".
ORVString restPrefix(bool test) {
  const ORVString base = ORVServicii::efacturaApiBase();
  if(!base.startsWith(ORVString("https://")))
    throw ORVException_old(ORVString("Adresa serviciului e-Factura („") + base + "”) trebuie să înceapă cu https://. " +
                               ORVServicii::whereToSet(ORVServicii::kEFacturaApi),
                           kWhere);
  return base + (test ? "/test/FCTEL/rest/" : "/prod/FCTEL/rest/");
}

// name=value, percent-encoded.
ORVString param(const char *zName, const ORVString& value) {
  return ORVHttpClient::queryString({{ORVString(zName), value}});
}

// An identifier that goes into a URL: digits only, else refused before any request.
const ORVString& checkedId(const ORVString& id, const char *zWhat, const char *zWhere) {
  if(id.length() == 0 || !id.isDigits())
    throw ORVException_old(ORVString(zWhat) + " „" + id + "” nu este valid: trebuie să conțină doar cifre.", zWhere);
  return id;
}

// The client of one operation, carrying the token.
std::unique_ptr<ORVHttpClient> clientWith(const ORVString& token) {
  auto http = std::make_unique<ORVHttpClient>();
  http->setAuthorization(ORVString("Bearer ") + token);
  return http;
}

// Steps 1 and 3 of every reply: an HTML page of status 200 and a refused token.
void classifyCommon(const ORVHttpClient& http, const ORVString& body, const char *zHtmlWhere, const char *zWhere) {
  const int code = http.statusCode();
  if(code == 200 && body.startsWith(ORVString("<html")))
    throw ORVException_old(ORVEFactura::htmlAnswerText(body), zHtmlWhere);
  if(code == 401 || code == 403) throw ORVException_old("FORBIDDEN", zWhere);
}

// The first bytes of an unexpected body, whole UTF-8 characters only, for an error text.
ORVString excerpt(const ORVString& body) {
  ORVString text = body.left(160);
  text.simplify();
  text.trim();
  return body.length() > 160 ? text + "…" : text;
}

// The option value of `condition` in optiuni; any failure counts as no value.
ORVString option(const char *zCondition) {
  ORVString value;
  try {
    if(g_database) g_database->lookup(value, "optiuni", "val", "%s", zCondition);
  }
  catch(const ORVException_old&) {
    value.clear();
  }
  return value;
}

// Reads every page of the list into `messages`, page by page through one client.
void fetchList(int days, bool test, const ORVEFactura::PageCallback& onPage, ORVEFactura::MessageMap& messages) {
  const int64_t start = (ORVDateTime::todayMidnight() - int64_t(days - 1) * 86400) * 1000 + 5000;
  const int64_t end = ORVDateTime::now() * 1000 - 5000;
  // The seller code comes before the token, so a missing one is reported even without a token.
  const ORVString cif = ORVEFactura::cifDigits(ORVEFactura::sellerCif(), kWhere);
  const ORVString url = restPrefix(test) + "listaMesajePaginatieFactura?" +
                        param("startTime", ORVString::number(start)) + "&" + param("endTime", ORVString::number(end)) +
                        "&" + param("cif", cif);
  auto http = clientWith(ORVEFactura::accessToken());
  for(int page = 1;; page++) {
    ORVString body;
    {
      ORVWaitCursor wait;
      body = http->get(url + ORVString::formatted("&pagina=%d", page));
    }
    classifyCommon(*http, body, "HTTP", "ORVEFactura::list()");
    if(http->statusCode() != 200)
      throw ORVException_old(
          ORVString("URL: ") + url + "\n" + ORVString::formatted("Cod răspuns HTTP: %d", http->statusCode()), "HTTP");
    int pageCount = 0;
    const bool more = ORVEFactura::parseMessagePage(page, body, messages, &pageCount);
    if(onPage && !onPage(page, std::max(page, pageCount))) throw ORVException_old(ORVEFactura::kListCancelled, kWhere);
    if(!more) break;
    if(page >= ORVEFactura::kMaxPages) {
      // The authority limits list calls per day: the rest waits for a shorter window.
      ORVQuestionBox::error("Atenție", ORVString::formatted("Lista de mesaje ANAF are %d pagini; s-au citit doar "
                                                            "primele %d.\nAlegeți un interval mai scurt pentru restul.",
                                                            pageCount, page));
      break;
    }
  }
}

} // namespace

ORVString ORVEFactura::accessToken() {
  const ORVString token = ORVSpvToken::accessPart(ORVSpvToken::load());
  if(token.length() == 0) throw ORVException_old("NO_ACCESS_TOKEN", kWhere);
  return token;
}

ORVString ORVEFactura::sellerCif() {
  const ORVString cif = option("ctx='PREST' AND opt='cui'");
  if(cif.length() == 0) throw ORVException_old("Nu s-a putut determina CIF-ul prestatorului.", kWhere);
  return cif;
}

ORVString ORVEFactura::cifDigits(const ORVString& cif, const char *zWhere) {
  ORVString digits(cif);
  digits.removeChars(" \t\r\n");
  if(digits.startsWith(ORVString("RO"), ORVString::Case::Insensitive)) digits.remove(0, 2);
  // The service takes the code as a number.
  if(digits.length() == 0 || digits.length() > 13 || !digits.isDigits())
    throw ORVException_old(ORVString("Codul fiscal „") + cif +
                               "” nu este valid pentru e-Factura: trebuie să conțină doar cifre, cel mult cu "
                               "prefixul RO.",
                           zWhere);
  return digits;
}

ORVString ORVEFactura::upload(const ORVModelFacturaBase::Row& invoice, const ORVEFacturaOptions& options) {
  const char *zWhere = "ORVEFactura::upload()";
  // A consumer buyer, or any buyer identified by a 13-digit personal numeric code.
  const bool b2c = invoice.benef_tip == ORVString("B2C") || invoice.benef_cui.length() == 13;
  const ORVString token = accessToken();
  const ORVString cif = cifDigits(invoice.prest_cui, zWhere);
  const ORVString document = ORVUblWriter::write(invoice, options);
  const ORVString url =
      restPrefix(false) + (b2c ? "uploadb2c" : "upload") + "?" + param("standard", "UBL") + "&" + param("cif", cif);
  auto http = clientWith(token);
  ORVString body;
  {
    ORVWaitCursor wait;
    body = http->postData(url, document, ORVString("text/xml"));
  }
  classifyCommon(*http, body, zWhere, zWhere);
  if(http->statusCode() != 200)
    throw ORVException_old(ORVString::formatted("Cod răspuns HTTP: %d", http->statusCode()) + "\n" + body, zWhere);
  return body;
}

ORVString ORVEFactura::status(const ORVString& uploadIndex, bool test) {
  const char *zWhere = "ORVEFactura::status()";
  checkedId(uploadIndex, "Indexul de încărcare", zWhere);
  const ORVString url = restPrefix(test) + "stareMesaj?" + param("id_incarcare", uploadIndex);
  auto http = clientWith(accessToken());
  ORVString body;
  {
    ORVWaitCursor wait;
    body = http->get(url);
  }
  classifyCommon(*http, body, zWhere, zWhere);
  if(http->statusCode() != 200)
    throw ORVException_old(ORVString::formatted("Cod răspuns HTTP: %d", http->statusCode()), zWhere);
  return body;
}

ORVString ORVEFactura::download(const ORVString& downloadId, bool test) {
  const char *zWhere = "ORVEFactura::download()";
  checkedId(downloadId, "Id-ul de descărcare", zWhere);
  const ORVString url = restPrefix(test) + "descarcare?" + param("id", downloadId);
  auto http = clientWith(accessToken());
  ORVString body;
  {
    ORVWaitCursor wait;
    body = http->get(url);
  }
  classifyCommon(*http, body, zWhere, zWhere);
  const int code = http->statusCode();
  if(code != 200)
    throw ORVException_old(ORVString("URL: ") + url + "\n" + ORVString::formatted("Cod răspuns HTTP: %d", code),
                           zWhere);
  if(http->contentType().endsWith(ORVString("/zip"))) return body;
  // Anything else is the service's error object; a body of another shape is reported with
  // its start rather than as the JSON library's bare text.
  std::string error;
  try {
    const nlohmann::json value = nlohmann::json::parse(body.text(), body.text() + body.length());
    if(value.is_object() && value.contains("eroare") && value.at("eroare").is_string())
      error = value.at("eroare").get<std::string>();
  }
  catch(const nlohmann::json::exception&) {
    error.clear();
  }
  if(error.empty())
    throw ORVException_old(
        ORVString::formatted("Răspunsul serverului ANAF nu poate fi citit (cod HTTP %d, tip „", code) +
            http->contentType() + "”): " + excerpt(body),
        zWhere);
  throw ORVException_old(ORVString(error), zWhere);
}

std::vector<ORVEFacturaMessage> ORVEFactura::list(int days, bool test, const PageCallback& onPage) {
  MessageMap messages;
  fetchList(days, test, onPage, messages);
  std::vector<ORVEFacturaMessage> result;
  result.reserve(messages.size());
  for(const auto& entry : messages)
    result.push_back(entry.second);
  return result;
}

std::vector<ORVEFacturaMessage> ORVEFactura::listTransmitted(int days, bool test, const PageCallback& onPage) {
  MessageMap messages;
  // An empty list still shows the invoices uploaded in the window, as not processed yet.
  fetchList(days, test, onPage, messages);
  std::vector<ORVEFacturaMessage> result;
  try {
    ORVSQLRecordset rs(openDatabase("ORVEFactura::listTransmitted()"));
    ORVSQLBinds binds;
    binds.add(ORVSQLBind(ORVString::formatted("-%d days", days - 1)));
    rs.exec("SELECT id_efactura, data_ora_efactura, serie, nr, STRFTIME('%d-%m-%Y', data), benef_den, benef_cui, "
            "printf('%0.2f', tot) FROM facturi WHERE DATE(data_ora_efactura) >= DATE('now', ?, 'localtime') "
            "ORDER BY serie, nr DESC",
            binds);
    while(rs.next()) {
      ORVString uploadIndex, uploaded, text;
      rs.getString(0, uploadIndex);
      rs.getString(1, uploaded);
      auto found = messages.find(uploadIndex);
      ORVEFacturaMessage m = found != messages.end() ? found->second : ORVEFacturaMessage();
      rs.getString(2, m.invoiceSeries);
      rs.getString(3, m.invoiceNumber);
      rs.getString(4, m.invoiceDate);
      rs.getString(5, m.buyerName);
      rs.getString(7, m.invoiceTotal);
      if(m.date.length() == 0) {
        m.uploadIndex = uploadIndex;
        m.date = uploaded.left(10);
        m.time = uploaded.mid(11, 5);
        rs.getString(6, m.buyerCif);
        m.type = "încă nu s-a procesat";
        m.details = "eFactura a fost preluată de ANAF, dar încă nu apare în lista de rezultate, verificați mai târziu.";
      }
      result.push_back(m);
    }
  }
  catch(const ORVException_old& e) {
    throw ORVException_old(e.message, "SQL");
  }
  return result;
}
