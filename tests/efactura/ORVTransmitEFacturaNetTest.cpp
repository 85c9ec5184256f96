// The transmission of one saved invoice against the authority's stand-in: the logged request
// (path, Bearer, content type, the writer's document byte for byte), the stored index, B2C
// paths, nothing sent without validation, confirmation or token, every kind of refusal shown
// with the invoice left as it was, an index that cannot be stored, and a trace without the token.
#include "db/ORVOptiuni.h"
#include "db/ORVQuestionBox.h"
#include "efactura/ORVEFactura.h"
#include "efactura/ORVSpvAutorizare.h"
#include "efactura/ORVTransmitEFactura.h"
#include "einvoice/ORVUblWriter.h"
#include "tests/efactura/EFacturaStandIn.h"
#include "tests/einvoice/UblFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

// The handlers below record each box and question as text instead of showing a window, and they
// answer from confirmAnswer and authoriseAnswer.
class Transmit : public orvtest::EFacturaStandIn {
protected:
  std::vector<std::string> boxes;     // "kind title: text" of every box shown
  std::vector<std::string> questions; // confirmation questions asked
  bool confirmAnswer = true;
  bool authoriseAnswer = false;
  int authorisations = 0;

  void SetUp() override {
    orvtest::EFacturaStandIn::SetUp();
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      boxes.push_back("error " + (title + ": " + text).toStdString());
    });
    ORVQuestionBox::setInfoHandler([this](const ORVString& title, const ORVString& text) {
      boxes.push_back("info " + (title + ": " + text).toStdString());
    });
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool) {
      boxes.push_back("question " + (title + ": " + text).toStdString());
      // A "true" answer to the authorisation question leads to the ORVSpvAutorizare handler, which
      // only counts the call.
      return authoriseAnswer;
    });
    ORVSpvAutorizare::setHandler([this] { authorisations++; });
    setEFacturaConfirmHandler([this](const ORVString& question) {
      questions.push_back(question.toStdString());
      return confirmAnswer;
    });
  }
  void TearDown() override {
    ORVQuestionBox::setErrorHandler(nullptr);
    ORVQuestionBox::setInfoHandler(nullptr);
    ORVQuestionBox::setHandler(nullptr);
    ORVSpvAutorizare::setHandler(nullptr);
    setEFacturaConfirmHandler(nullptr);
    orvtest::EFacturaStandIn::TearDown();
  }

  /// Saves the invoice as a new row; its id.
  int save(const ORVModelFacturaBase::Row& row) {
    ORVModelFacturaBase model;
    static_cast<ORVModelFacturaBase::Row&>(model) = row;
    // Resetting the id makes save() insert a new row every time, even when the fixture row carries
    // an id.
    model.id = 0;
    EXPECT_TRUE(model.save()) << model.errorText.text();
    return model.id;
  }
  /// id_efactura, status_efactura IS NULL and the length of data_ora_efactura, as sqlite3 shows them.
  std::string efacturaColumns(int id) {
    // The shell joins the columns with "|". An untouched invoice shows "|1|": empty index, NULL
    // status, and NULL length. A sent one shows the index, "1", and 19.
    return db->shell("SELECT id_efactura, status_efactura IS NULL, length(data_ora_efactura) FROM facturi WHERE id = " +
                     std::to_string(id));
  }
};

} // namespace

TEST_F(Transmit, SendsTheWritersDocumentAndStoresTheIndex) {
  const int id = save(ublfix::base());
  // The index in the reply has spaces around it, and the returned value has none.
  writeControl(R"({"upload_index":"  5001120362 "})");
  EXPECT_EQ(transmitEFactura(id), 5001120362LL);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Confirmați transmiterea facturii 42 / 01-03-2024 către ANAF?");
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], "info Transmis: eFactura a fost transmisă către ANAF.\nindex_incarcare = 5001120362\n\n"
                      "Așteptați câteva minute, după care verificați dacă eFactura a fost validată.");
  // Sending stores the index and a 19-character date-time, and leaves status_efactura NULL.
  EXPECT_EQ(efacturaColumns(id), "5001120362|1|19");

  auto log = awaitRequests(1);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0]["method"], "POST");
  EXPECT_EQ(log[0]["path"], "/prod/FCTEL/rest/upload");
  EXPECT_EQ(query(log[0], "standard"), "UBL");
  EXPECT_EQ(query(log[0], "cif"), "18547290");
  EXPECT_EQ(header(log[0], "Authorization"), "Bearer " + orvtest::kEFacturaToken);
  EXPECT_EQ(header(log[0], "Content-Type"), "text/xml");
  // The body is the writer's document of the stored invoice, byte for byte, and valid.
  const std::string bodyFile = log[0]["body_file"].get<std::string>();
  const std::vector<ORVModelFacturaBase::Row> stored = ORVModelFacturaBase::list({id}, ORVString());
  // The stored row is written again with the options loaded now. cmp then shows the sent body is
  // exactly what the writer produces for it.
  orvtest::writeFile(dir.file("written.xml"), ORVUblWriter::write(stored.at(0), loadEFacturaOptions()).toStdString());
  EXPECT_EQ(orvtest::run({"cmp", bodyFile, dir.file("written.xml")}).status, 0);
  // The validator must accept the body the server received, with exit status 0.
  auto valid = orvtest::run({orvtest::sharedDir() + "/validation/validate-ubl", bodyFile});
  EXPECT_EQ(valid.status, 0) << valid.out << valid.err;
}

TEST_F(Transmit, SendsConsumerInvoicesToTheB2cPath) {
  struct Row {
    const char *type, *buyerCode, *path;
  };
  // A consumer invoice goes to uploadb2c when its type is "B2C" or its buyer code is a personal
  // numeric code. Lower-case "b2c" with a 12-digit code stays on the normal path.
  const Row rows[] = {
      {"B2C", "", "/prod/FCTEL/rest/uploadb2c"},
      {"B2B", "1980101123452", "/prod/FCTEL/rest/uploadb2c"}, // a personal numeric code
      {"b2c", "123456789012", "/prod/FCTEL/rest/upload"},     // the type compares by bytes
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.buyerCode);
    ORVModelFacturaBase::Row invoice = ublfix::base();
    invoice.benef_tip = r.type;
    invoice.benef_cui = r.buyerCode;
    // Counting first makes log.back() the request made by this row.
    const size_t before = requests().size();
    // upload() is called directly, so validation, confirmation and the stored index play no part
    // here.
    ORVEFactura::upload(invoice, ORVEFacturaOptions());
    auto log = awaitRequests(before + 1);
    ASSERT_EQ(log.size(), before + 1);
    EXPECT_EQ(log.back()["path"], r.path);
  }
  // The fixture a consumer buys passes the whole transmission too.
  for(const ublfix::Fixture& f : ublfix::goodInvoices())
    if(f.name == "b2c_personal_code") EXPECT_GT(transmitEFactura(save(f.invoice)), 0);
  EXPECT_EQ(requests().back()["path"], "/prod/FCTEL/rest/uploadb2c");
}

// Four stops: an invalid invoice gives one validation error and no question; a refused
// confirmation gives no box; a missing token asks to authorise and returns -1 even after a "yes";
// an unknown id returns -1. None of them reaches the server.
TEST_F(Transmit, SendsNothingWithoutValidationConfirmationOrToken) {
  ORVModelFacturaBase::Row broken = ublfix::base();
  broken.benef_sediu = "";
  const int invalid = save(broken);
  EXPECT_EQ(transmitEFactura(invalid), -1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("error Eroare validare: ", 0), 0u) << boxes[0];
  EXPECT_TRUE(questions.empty());

  ORVModelFacturaBase::Row good = ublfix::base();
  good.nr = 43;
  const int id = save(good);
  boxes.clear();
  confirmAnswer = false;
  EXPECT_EQ(transmitEFactura(id), -1);
  EXPECT_EQ(questions.size(), 1u);
  EXPECT_TRUE(boxes.empty());

  confirmAnswer = true;
  // Storing an empty token makes the transmission count as unauthorised.
  storeToken("");
  for(bool answer : {false, true}) {
    boxes.clear();
    authoriseAnswer = answer;
    EXPECT_EQ(transmitEFactura(id), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], "question Autorizare: Nu ați autorizat Orvanta pentru a transmite eFacturi la ANAF.\n"
                        "Doriți să autorizați acum?");
  }
  // Only the "true" answer opened the authorisation, so the count is 1 after both answers.
  EXPECT_EQ(authorisations, 1);
  EXPECT_EQ(transmitEFactura(9999), -1); // no such invoice: nothing shown
  EXPECT_TRUE(requests().empty());
  // The valid invoice was never sent, so its e-Factura columns are still empty.
  EXPECT_EQ(efacturaColumns(id), "|1|");
}

TEST_F(Transmit, ShowsEveryRefusalAndLeavesTheInvoiceAsItWas) {
  const int id = save(ublfix::base());
  const std::string failed = "error Eroare: Nu a fost posibilă transmiterea eFacturii!\n";
  struct Row {
    const char *control;
    std::string want; // the start of the one box shown
    const char *also; // a further part of it, or ""
  };
  const Row rows[] = {
      {R"({"fault":"status:401"})",
       "question Autorizare: Codul de autorizare ANAF este greșit sau a expirat.\n"
       "Doriți să regenerați codul de autorizare?",
       ""},
      {R"({"fault":"status:403"})", "question Autorizare: Codul de autorizare ANAF este greșit sau a expirat.", ""},
      {R"({"fault":"status:500"})", failed + "Motiv: Cod răspuns HTTP: 500\nEroare 500 la upload", "suport@orvsoft.ro"},
      {R"({"fault":"html-h3"})",
       failed + "Motiv: Răspuns primit de la serverul ANAF:\n\nServiciul este indisponibil "
                "temporar",
       ""},
      {R"({"fault":"html-title"})", failed + "Motiv: Răspuns primit de la serverul ANAF:\n\nRequest Rejected", ""},
      {R"({"fault":"html-none"})", failed + "Motiv: Răspunsul primit de la serverul ANAF nu este valid.", ""},
      {R"({"upload_error":"Fisierul transmis nu este valid."})",
       "error Eroare: eFactura nu s-a putut transmite.\n\nExplicație: Fisierul transmis nu este valid.", ""},
      {R"({"fault":"slow:3000"})",
       failed + "Explicație: Serverul ANAF nu răspunde. Încercați mai târziu.\n\nDetalii tehnice:\nURL: https://",
       "Timeout was reached"},
      {R"({"fault":"drop"})", failed + "Motive posibile:\n\n1. Firewall-ul sau antivirusul dvs blochează transmiterea.",
       "2. Codul de autorizare ANAF este greșit sau expirat."},
  };
  ORVNetConfig::httpTimeoutMs = 1000;
  // Each row ends with exactly one box and -1, and leaves the invoice's columns as they were.
  // Refusals 401 and 403 become the authorisation question. HTML pages show their h3 or title
  // text. A delay of 3000 ms against the 1000-ms limit reports the time-out.
  for(const Row& r : rows) {
    SCOPED_TRACE(r.control);
    writeControl(r.control);
    boxes.clear();
    EXPECT_EQ(transmitEFactura(id), -1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, r.want.size()), r.want) << boxes[0];
    // For rows with an empty "also", find("") returns 0, so this check always passes.
    EXPECT_NE(boxes[0].find(r.also), std::string::npos) << boxes[0];
    EXPECT_EQ(efacturaColumns(id), "|1|");
  }
  // A server whose certificate the program cannot trust gets nothing.
  writeControl("{}");
  // The slow reply is logged only after the client gave up. Waiting until all nine are logged
  // gives a stable count to compare with.
  const size_t before = awaitRequests(std::size(rows)).size(); // the slow reply is logged late
  // With a CA that did not sign the server's certificate, the TLS handshake fails, so no request
  // is logged and the box has no "Motiv" line.
  ORVNetConfig::setExtraCaFile(dir.file("other-ca.pem"));
  boxes.clear();
  EXPECT_EQ(transmitEFactura(id), -1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind(failed + "\nDetalii tehnice:\nURL: https://127.0.0.1:", 0), 0u) << boxes[0];
  EXPECT_EQ(requests().size(), before);
  EXPECT_EQ(efacturaColumns(id), "|1|");
}

TEST_F(Transmit, NamesAnAcceptedIndexThatCouldNotBeStored) {
  const int id = save(ublfix::base());
  // The server holds the reply for 2500 ms, which leaves time to take the lock after the upload
  // arrives and before the client stores the index.
  writeControl(R"({"upload_index":"5001120999","fault":"slow:2500"})");
  // Another process locks the database while the service holds the reply, after the invoice
  // and the token were read: the upload is accepted, storing its index fails.
  std::unique_ptr<orvtest::ExclusiveLock> lock;
  std::thread locker([&] {
    // The thread polls for up to 400 × 5 ms (2 s) for the server's file of the received body, then
    // locks the database.
    for(int i = 0; i < 400 && !std::filesystem::exists(dir.file("body-5001120001")); i++)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    lock = std::make_unique<orvtest::ExclusiveLock>(db->path(), 4.5);
  });
  const int64_t index = transmitEFactura(id);
  locker.join();
  EXPECT_TRUE(lock->locked());
  lock->release();
  // The index is still returned, and the box reports it together with the reason it could not be
  // saved.
  EXPECT_EQ(index, 5001120999LL);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].rfind("info Transmis: eFactura a fost transmisă către ANAF.\nindex_incarcare = 5001120999", 0), 0u)
      << boxes[0];
  EXPECT_NE(boxes[0].find("indexul de încărcare 5001120999 nu a putut fi salvat pe factură (Baza de date este blocată"),
            std::string::npos)
      << boxes[0];
  EXPECT_EQ(efacturaColumns(id), "|1|");
}

TEST_F(Transmit, TheDebugTraceNeverHoldsTheToken) {
  const int id = save(ublfix::base());
  ORVHttpClient::setTraceEnabled(true);
  // gtest's capture redirects standard error until GetCapturedStderr returns it, covering the
  // upload, download and list calls alike.
  testing::internal::CaptureStderr();
  const int64_t index = transmitEFactura(id);
  ORVEFactura::download("3001", false);
  ORVEFactura::list(60, false);
  const std::string trace = testing::internal::GetCapturedStderr();
  EXPECT_GT(index, 0);
  // The trace shows the Authorization header with its value masked, and it logs bodies as a line
  // with their size instead of their XML.
  EXPECT_NE(trace.find("> Authorization: ***"), std::string::npos) << trace;
  EXPECT_NE(trace.find("=> body"), std::string::npos);
  EXPECT_EQ(trace.find("SECRET-TOKEN"), std::string::npos) << trace;
  EXPECT_EQ(trace.find("refresh-part"), std::string::npos);
  EXPECT_EQ(trace.find("<Invoice"), std::string::npos); // bodies only as their size
}
