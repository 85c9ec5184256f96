// The e-Factura client against the loopback stand-in of the authority: downloads kept byte for
// byte, error bodies, ids refused before a request, the paged list with its 30-page cap and
// cancel, the join with the local invoices, and the reply rules of state and list requests.
#include "core/ORVException_old.h"
#include "db/ORVQuestionBox.h"
#include "efactura/ORVEFactura.h"
#include "tests/efactura/EFacturaStandIn.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

class EFacturaClient : public orvtest::EFacturaStandIn {
protected:
  // Each entry is "title: text" of one box the client raised; the paging test clears it per row
  // and counts it.
  std::vector<std::string> warnings; // texts of the boxes the client showed

  // The base fixture's SetUp must run first. The handler then turns every error box into an entry
  // of warnings, so tests can count warnings without a box being shown.
  void SetUp() override {
    orvtest::EFacturaStandIn::SetUp();
    // The lambda captures this, so it must not outlive the fixture; TearDown resets it for that
    // reason.
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      warnings.push_back((title + ": " + text).toStdString());
    });
  }
  void TearDown() override {
    // Resetting before the base TearDown means no box raised during teardown can write into a
    // destroyed warnings vector.
    ORVQuestionBox::setErrorHandler(nullptr);
    orvtest::EFacturaStandIn::TearDown();
  }
};

// The exception's location and message, or "none".
template<class F> std::string thrown(F f) {
  // Only ORVException_old is caught; any other exception escapes and fails the test. The result
  // joins where and message with ": ", so where "ORVEFactura" and message "LIST_CANCELLED" give
  // "ORVEFactura: LIST_CANCELLED".
  try {
    f();
  }
  catch(const ORVException_old& e) {
    return e.where.toStdString() + ": " + e.message.toStdString();
  }
  return "none";
}

} // namespace

// The first download must carry the id as the query parameter id and the token as a Bearer header.
// The returned archive is checked two ways: cmp against the exact file the server sent, then unzip
// -tq for integrity.
TEST_F(EFacturaClient, DownloadsArchivesByteForByteAndReportsErrorBodies) {
  const ORVString archive = ORVEFactura::download("3001474425", false);
  auto log = awaitRequests(1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["path"], "/prod/FCTEL/rest/descarcare");
  EXPECT_EQ(query(log[0], "id"), "3001474425");
  EXPECT_EQ(header(log[0], "Authorization"), "Bearer " + orvtest::kEFacturaToken);
  // The archive goes through toStdString before cmp, so any byte the client changed while
  // receiving it shows up as a difference.
  orvtest::writeFile(dir.file("got.zip"), archive.toStdString());
  auto same = orvtest::run({"cmp", dir.file("got.zip"), log[0]["zip_file"].get<std::string>()});
  EXPECT_EQ(same.status, 0) << same.out;
  EXPECT_EQ(orvtest::run({"unzip", "-tq", dir.file("got.zip")}).status, 0);

  struct Row {
    const char *control, *id, *want;
  };
  const Row rows[] = {
      {R"({"fault":"eroare:Pentru id=21 nu exista inregistrata nici o factura"})", "21",
       "ORVEFactura::download(): Pentru id=21 nu exista inregistrata nici o factura"},
      {R"({"fault":"text-plain"})", "22",
       "ORVEFactura::download(): Răspunsul serverului ANAF nu poate fi citit (cod HTTP 200, tip „text/plain”): "
       "Serviciul nu este disponibil"},
      {R"({"fault":"status:404"})", "23", "ORVEFactura::download(): URL: https://127.0.0.1:"},
      {R"({"fault":"status:403"})", "24", "ORVEFactura::download(): FORBIDDEN"},
      {R"({"fault":"html-title"})", "25",
       "ORVEFactura::download(): Răspuns primit de la serverul ANAF:\n\nRequest Rejected"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.control);
    writeControl(r.control);
    std::string got = thrown([&] { ORVEFactura::download(r.id, false); });
    // Prefix match: only the first want.size() characters of the thrown text are compared.
    EXPECT_EQ(got.substr(0, std::string(r.want).size()), r.want) << got;
  }

  // Ids and codes that are not digits never reach the service.
  const size_t before = awaitRequests(6).size();
  // The six logged requests are the first download plus the five rows. Each of the three calls
  // below must throw before sending anything, so the count stays at before.
  EXPECT_EQ(thrown([] { ORVEFactura::download("12&x=1", false); }).rfind("ORVEFactura::download(): Id-ul", 0), 0u);
  EXPECT_EQ(thrown([] { ORVEFactura::status("5001 ", false); }).rfind("ORVEFactura::status(): Indexul", 0), 0u);
  // The seller's fiscal code comes from the optiuni row with ctx PREST. A value carrying
  // "&pagina=9" would add a query parameter, so list must refuse it.
  db->db().exec("UPDATE optiuni SET val='18547290&pagina=9' WHERE ctx='PREST'");
  EXPECT_EQ(thrown([] { ORVEFactura::list(60, false); }).rfind("ORVEFactura: Codul fiscal", 0), 0u);
  EXPECT_EQ(requests().size(), before);
}

// The number of requests is the server's page count capped at 30. Each page holds two messages: 3
// pages give 6, and 50 pages stop at 30 requests and 60 messages. Only the capped case raises one
// warning.
TEST_F(EFacturaClient, PagesThroughTheListUpToThirtyPages) {
  struct Row {
    const char *control;
    size_t requests, messages, warnings;
  };
  const Row rows[] = {
      {R"({"pages":3})", 3, 6, 0},
      {R"({"no_messages":true})", 1, 0, 0},
      {R"({"pages":50})", 30, 60, 1}, // the cap, and one warning naming both counts
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.control);
    writeControl(r.control);
    warnings.clear();
    const size_t before = requests().size();
    std::vector<std::pair<int, int>> seen;
    // The callback runs once per page read with (page, pages), so seen.size() equals the request
    // count; returning true asks for the next page.
    auto messages = ORVEFactura::list(60, false, [&](int page, int pages) {
      seen.emplace_back(page, pages);
      return true;
    });
    auto log = awaitRequests(before + r.requests);
    EXPECT_EQ(log.size() - before, r.requests);
    EXPECT_EQ(messages.size(), r.messages);
    EXPECT_EQ(seen.size(), r.requests);
    EXPECT_EQ(warnings.size(), r.warnings);
    for(size_t i = before; i < log.size(); i++) {
      EXPECT_EQ(log[i]["path"], "/prod/FCTEL/rest/listaMesajePaginatieFactura");
      // Pages are requested in order from 1: the k-th new request carries pagina=k.
      EXPECT_EQ(query(log[i], "pagina"), std::to_string(i - before + 1));
      // The stored code's blanks and "RO" prefix are dropped, leaving only digits in the cif
      // parameter.
      EXPECT_EQ(query(log[i], "cif"), "18547290"); // blanks and "RO" dropped
    }
    if(r.warnings)
      EXPECT_EQ(warnings[0], "Atenție: Lista de mesaje ANAF are 50 pagini; s-au citit doar primele 30.\n"
                             "Alegeți un interval mai scurt pentru restul.");
    // Strictly increasing uploadIndex means the merged list is sorted and holds no duplicate
    // across pages.
    for(size_t i = 1; i < messages.size(); i++)
      EXPECT_LT(messages[i - 1].uploadIndex, messages[i].uploadIndex);
  }

  // A cancel after the second page keeps nothing and asks for no third.
  writeControl(R"({"pages":5})");
  const size_t before = requests().size();
  // The callback returns false at page 2, since 2 < 2 fails. list then throws LIST_CANCELLED
  // instead of returning the pages already read, after exactly two requests.
  EXPECT_EQ(thrown([] { ORVEFactura::list(60, false, [](int page, int) { return page < 2; }); }),
            "ORVEFactura: LIST_CANCELLED");
  EXPECT_EQ(awaitRequests(before + 2).size() - before, 2u);
}

// Invoices 1 and 2 fall inside the 60-day window; invoice 3, dated 90 days back, does not. Invoice
// 2's index 777 matches no server message, so it stays unprocessed. Invoice 1 becomes "factura
// trimisa" only when the server returns messages.
TEST_F(EFacturaClient, JoinsTheListWithTheInvoicesUploadedInTheWindow) {
  db->db().exec("INSERT INTO facturi (id, serie, nr, data, benef_den, benef_cui, tot, id_efactura, data_ora_efactura) "
                "VALUES (1, 'FX', 7, '2024-03-01', 'Client SA', '12345674', 100.5, 5001120011, "
                "DATETIME('now', 'localtime')), "
                "(2, 'FX', 8, '2024-03-02', 'Alt Client', '87654321', 20, 777, DATETIME('now', 'localtime')), "
                "(3, 'FX', 9, '2024-03-03', 'Vechi', '1', 1, 5001120012, DATETIME('now', '-90 days'))");
  for(const char *control : {"{}", R"({"no_messages":true})"}) {
    SCOPED_TRACE(control);
    writeControl(control);
    auto rows = ORVEFactura::listTransmitted(60, false);
    ASSERT_EQ(rows.size(), 2u);            // the invoice of 90 days ago is outside the window
    EXPECT_EQ(rows[0].invoiceNumber, "8"); // number descending
    EXPECT_EQ(rows[0].type, "încă nu s-a procesat");
    EXPECT_EQ(rows[0].uploadIndex, "777");
    EXPECT_EQ(rows[0].buyerCif, "87654321");
    // Only the lengths of the upload date and time are fixed, since they come from the current
    // clock.
    EXPECT_EQ(rows[0].date.length(), 10);
    EXPECT_EQ(rows[0].time.length(), 5);
    // The total is formatted with two decimals (100.5 becomes "100.50") and the date is reordered
    // (2024-03-01 becomes "01-03-2024").
    EXPECT_EQ(rows[1].invoiceTotal, "100.50");
    EXPECT_EQ(rows[1].invoiceDate, "01-03-2024");
    EXPECT_EQ(rows[1].type, std::string(control) == "{}" ? "factura trimisa" : "încă nu s-a procesat");
  }
}

// Every fault is checked on both calls, and they report differently. status prefixes its own
// location. list reports transport failures under "HTTP:" and an eroare body under "ANAF:", while
// status treats that same eroare body as no error.
TEST_F(EFacturaClient, ClassifiesTheRepliesOfStateAndListRequests) {
  struct Row {
    const char *control, *status, *list;
  };
  const Row rows[] = {
      {R"({"fault":"status:401"})", "ORVEFactura::status(): FORBIDDEN", "ORVEFactura::list(): FORBIDDEN"},
      {R"({"fault":"status:403"})", "ORVEFactura::status(): FORBIDDEN", "ORVEFactura::list(): FORBIDDEN"},
      {R"({"fault":"status:500"})", "ORVEFactura::status(): Cod răspuns HTTP: 500", "HTTP: URL: https://127.0.0.1:"},
      {R"({"fault":"html-h3"})",
       "ORVEFactura::status(): Răspuns primit de la serverul ANAF:\n\nServiciul este "
       "indisponibil temporar",
       "HTTP: Răspuns primit de la serverul ANAF:\n\nServiciul este indisponibil temporar"},
      {R"({"fault":"html-none"})", "ORVEFactura::status(): Răspunsul primit de la serverul ANAF nu este valid.",
       "HTTP: Răspunsul primit de la serverul ANAF nu este valid."},
      {R"({"fault":"eroare:Nu aveti drept in SPV pentru CIF=18547290"})", "none",
       "ANAF: Nu aveti drept in SPV pentru CIF=18547290"},
      {"{}", "none", "none"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.control);
    writeControl(r.control);
    // Both calls are run for every row, so one fault's effect on each is compared side by side.
    std::string status = thrown([] { ORVEFactura::status("5001120362", false); });
    EXPECT_EQ(status.substr(0, std::string(r.status).size()), r.status) << status;
    std::string list = thrown([] { ORVEFactura::list(60, false); });
    EXPECT_EQ(list.substr(0, std::string(r.list).size()), r.list) << list;
  }
  // The 500 of a state query names no body; the list's names its URL without the page.
  writeControl(R"({"fault":"status:500"})");
  // With the second argument true the list URL uses the /test/ path instead of the /prod/ one seen
  // in the download log.
  EXPECT_EQ(thrown([] { ORVEFactura::status("1", true); }), "ORVEFactura::status(): Cod răspuns HTTP: 500");
  std::string list = thrown([] { ORVEFactura::list(60, true); });
  // The reported URL keeps startTime but leaves out the page parameter; the HTTP code follows on
  // its own line.
  EXPECT_NE(list.find("/test/FCTEL/rest/listaMesajePaginatieFactura?startTime="), std::string::npos) << list;
  EXPECT_EQ(list.find("pagina"), std::string::npos) << list;
  EXPECT_NE(list.find("\nCod răspuns HTTP: 500"), std::string::npos) << list;

  // No token: nothing is asked; no seller code is reported first.
  const size_t before = awaitRequests(1).size();
  // With an empty token, status throws NO_ACCESS_TOKEN before any request. The token is still
  // empty when list runs, yet list reports the missing seller code, so that check comes first.
  storeToken("");
  EXPECT_EQ(thrown([] { ORVEFactura::status("1", false); }), "ORVEFactura: NO_ACCESS_TOKEN");
  db->db().exec("DELETE FROM optiuni WHERE ctx='PREST'");
  EXPECT_EQ(thrown([] { ORVEFactura::list(60, false); }), "ORVEFactura: Nu s-a putut determina CIF-ul prestatorului.");
  EXPECT_EQ(requests().size(), before);
}

// Trusting only another CA's file makes the TLS handshake fail. The error carries code 1 and a
// where starting with the URL, and no request is logged.
TEST_F(EFacturaClient, RefusesAServerOfAnUntrustedAuthority) {
  ORVNetConfig::setExtraCaFile(dir.file("other-ca.pem"));
  try {
    ORVEFactura::download("1", false);
    ADD_FAILURE() << "a server of an untrusted CA was believed";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.code, 1);
    EXPECT_EQ(e.where.toStdString().rfind("URL: https://127.0.0.1:", 0), 0u);
  }
  EXPECT_TRUE(requests().empty());
}

// A redirect to the same host over https keeps the Bearer token. A different host name on the same
// port is followed without it, and a plain-http target is not followed at all.
TEST_F(EFacturaClient, CarriesTheTokenOnlyToTheSameHostOverHttps) {
  const std::string port = std::to_string(server->port());
  struct Row {
    std::string target;
    bool followed;
    const char *authorization; // what the target received
  };
  const Row rows[] = {
      {"https://127.0.0.1:" + port + "/moved/same", true, "Bearer "},
      {"https://localhost:" + port + "/moved/other", true, ""}, // another host name: no token
      {"http://127.0.0.1:" + port + "/moved/plain", false, ""}, // never over plain http
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.target);
    // The control becomes {"fault":"redirect:<target>"}, so the first reply sends the client to
    // target.
    writeControl(R"({"fault":"redirect:)" + r.target + "\"}");
    const size_t before = awaitRequests(0).size();
    std::string got = thrown([] { ORVEFactura::download("7", false); });
    auto log = awaitRequests(before + (r.followed ? 2 : 1));
    ASSERT_EQ(log.size(), before + (r.followed ? 2 : 1)) << got;
    if(r.followed) {
      // The followed request's path is the target from "/moved/" on. The first seven characters of
      // its Authorization header are "Bearer " or empty.
      EXPECT_EQ(log.back()["path"], r.target.substr(r.target.find("/moved/")));
      EXPECT_EQ(header(log.back(), "Authorization").substr(0, 7), r.authorization);
    }
    else
      EXPECT_EQ(got.rfind("URL: https://127.0.0.1:", 0), 0u) << got; // the transport's failure, code 1
  }
}
