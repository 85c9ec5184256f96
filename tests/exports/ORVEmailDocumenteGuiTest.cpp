// E-mailing of invoices and proformas under Xvfb, against the loopback SMTP stand-in
// (STARTTLS, AUTH, a test CA): the dialog is driven through its fields, the stored message
// is read back with Python's email package, the attachments with pdftotext and pdfinfo,
// and what was recorded on the document and in the partner cache with the sqlite3 shell.
// The preview goes to a recording xdg-open placed first on PATH.
#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSettings.h"
#include "exports/ORVEmailDlg.h"
#include "exports/ORVEmailDocumente.h"
#include "exports/ORVEmailSettings.h"
#include "tests/support/MemorySecretStore.h"
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVShell.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Path of a helper script kept in the source tree under tests/standins.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// Reads a stored message: subject (raw header lines too), plain-text parts, attachments
// written beside it under their own names.
const char *const kParseScript = R"(
import sys, os, json, email, email.policy
path, outdir = sys.argv[1], sys.argv[2]
raw = open(path, 'rb').read()
msg = email.message_from_bytes(raw, policy=email.policy.default)
plain = [p.get_content() for p in msg.walk() if p.get_content_type() == 'text/plain' and not p.get_filename()]
names = []
for p in msg.walk():
    if p.get_filename():
        names.append(p.get_filename())
        open(os.path.join(outdir, p.get_filename()), 'wb').write(p.get_payload(decode=True))
print(json.dumps({'subject': str(msg['Subject']), 'plain': plain, 'attachments': names,
                  'to': str(msg['To']), 'cc': str(msg['Cc'])}))
)";

// One stored document; the columns the mailing reads.
struct Doc {
  std::string serie = "A";
  long long nr = 12;
  std::string data = "2024-05-31";
  std::string benefDen = "X";
  std::string benefCui = "RO123";
  // The address stored on the document; the dialog offers it in the To field.
  std::string email = "vechi@client.ro";
  std::string emailCc = "";
  std::string deleg = "Ion Pop";
  std::string obs = "";
  // Payment term in days, written only for invoices.
  int termen = 15;
  // One tab-separated product line; its text reaches the contract, where a test looks for part of
  // it.
  std::string produse = "\t\t\tAbonament suport nr. 34 / 2024-01-15\tbuc\t1\t100.00\t100.00\t19%\t19.00\t0\n";
};

// Each test runs against its own database and a fresh test SMTP server that writes every received
// message as an .eml file into outDir. The question-box hooks record errors and questions instead
// of showing them, and scope makes the in-memory store the secret store for the test's lifetime.
class EmailDocumente : public orvtest::GuiTest {
protected:
  // Static: built by the first test that gets past SetUp's skip check, and shared by all later
  // tests in the process.
  static inline std::unique_ptr<orvtest::TempDir> s_ca; // the test CA, made once
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::TempDatabase> database;
  orvtest::MemorySecretStore store;
  // Declared after store, so store exists when scope is built and outlives it on destruction.
  orvtest::SecretStoreScope scope{&store};
  std::unique_ptr<orvtest::StandIn> server;
  // The folder the server writes msg-<n>.eml files into.
  std::string outDir;
  std::vector<std::string> errors;
  std::vector<std::string> questions;

  void SetUp() override {
    GuiTest::SetUp();
    // A skipped GUI test must not build the CA, start the server or touch the home folder.
    if(IsSkipped()) return;
    if(!s_ca) {
      s_ca = std::make_unique<orvtest::TempDir>();
      auto made = orvtest::run({standin("make-test-ca.sh"), s_ca->path()});
      // A failed CA build stops SetUp with a fatal failure, and gtest then skips the test body.
      ASSERT_EQ(made.status, 0) << made.err;
    }
    // The client trusts the server's certificate through this extra CA file.
    ORVNetConfig::setExtraCaFile(s_ca->file("ca.pem"));
    // Set to 5000 ms for the tests; TearDown restores the default timeouts.
    ORVNetConfig::smtpTimeoutMs = 5000;
    outDir = dir.file("mail");
    fs::create_directory(outDir);
    database = std::make_unique<orvtest::TempDatabase>();
    ORVQuestionBox::setErrorHandler([this](const ORVString& title, const ORVString& text) {
      errors.push_back(title.toStdString() + "|" + text.toStdString());
    });
    // Every question is answered "Nu" unless a test installs its own handler.
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool) {
      questions.push_back(title.toStdString() + "|" + text.toStdString());
      return false;
    });
    // A contract.txt left in the home folder would add a contract, so each test starts without
    // one.
    fs::remove(home("contract.txt"));
    // The server gets the test certificate and key, the folder to store messages in, and a
    // lifetime of 60.
    server = std::make_unique<orvtest::StandIn>(
        std::vector<std::string>{standin("smtp_server.py"), "--cert", s_ca->file("server.pem"), "--key",
                                 s_ca->file("server.key"), "--outdir", outDir, "--lifetime", "60"});
    ASSERT_GT(server->port(), 0);
    // Points the settings at the server's port, with the default subject and body templates.
    saveSettings(std::to_string(server->port()));
  }
  void TearDown() override {
    ORVQuestionBox::setErrorHandler({});
    ORVQuestionBox::setHandler({});
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    // The home folder is touched only when the test actually ran.
    if(!IsSkipped()) fs::remove(home("contract.txt"));
    database.reset();
  }

  static std::string home(const char *zName) { return ORVPlatform::homeDir().toStdString() + "/" + zName; }

  // Loads the stored settings, overwrites each field the mailing uses, and saves them. An empty
  // subject or text selects the default templates written here.
  void saveSettings(const std::string& port, const std::string& subject = "", const std::string& text = "") {
    ORVEmailSettings s;
    s.load();
    s.hostname = "localhost";
    s.port = port.c_str();
    s.username = "ion";
    s.passwd = "parola";
    s.sender_addr = "facturi@firma.ro";
    s.sender_name = "Firma SRL";
    s.always_bcc = "";
    s.email_subject =
        subject.empty() ? "{tip_document} nr. {serie}-{nr} din {data} - {den_beneficiar}" : subject.c_str();
    s.email_text = text.empty() ? "Bună ziua,\n\nV-am atașat {tip_document} nr. {serie}-{nr} din {data}.\n\n-- \n"
                                  "{nume_expeditor}\n"
                                : text.c_str();
    s.contract_reprezentant = "Maria Ionescu";
    s.semnatura_nume = "";
    s.adresa_web = "www.firma.ro";
    s.save();
  }

  // Stores the document as the only one of `table` ("facturi" or "proforme"); its id.
  int insert(const char *zTable, const Doc& d) {
    // Invoices also get termen as one more placeholder and a fixed scadenta, so both the SQL and
    // the binds grow.
    bool invoice = std::string(zTable) == "facturi";
    std::string sql =
        std::string("INSERT INTO ") + zTable +
        " (serie, nr, data, moneda, moneda_multi, curs_valutar, val, tva, tot, obs, produse, benef_den, "
        "benef_cui, benef_email, benef_email_cc, deleg_nume, emis_de, prest_den, prest_cui, prest_sediu, "
        "prest_localitate, prest_judet, prest_tara, prest_regcom, prest_cont1, prest_banca1, benef_sediu, "
        "benef_localitate, benef_judet, benef_tara, benef_regcom, benef_cont, benef_banca, cota_tva_1, "
        "email_sent_time" +
        (invoice ? ", termen, scadenta" : "") +
        ") VALUES (?, ?, ?, 'RON', 1, 1, 100, 19, 119, ?, ?, ?, ?, ?, ?, ?, 'Ana Emitent', 'Firma SRL', "
        "'RO999', 'Str. Mare 1', 'Cluj-Napoca', 'Cluj', 'România', 'J12/1/2020', 'RO49AAAA1B31007593840000', "
        "'Banca A', 'Str. Mică 2', 'Iaşi', 'Iaşi', 'România', 'J22/2/2021', 'RO09BCYP0000001234567890', "
        "'Banca B', 19, '2024-01-01 10:00:00'" +
        (invoice ? ", ?, '2024-06-15'" : "") + ")";
    // The binds follow the order of the ? marks: serie, nr, data, obs, produse, benef_den,
    // benef_cui, benef_email, benef_email_cc, deleg_nume, then termen for invoices. Changing the
    // column list means changing this order too.
    ORVSQLBinds binds{ORVSQLBind(d.serie.c_str())};
    binds.add(ORVSQLBind(d.nr)).add(ORVSQLBind(d.data.c_str())).add(ORVSQLBind(d.obs.c_str()));
    binds.add(ORVSQLBind(d.produse.c_str())).add(ORVSQLBind(d.benefDen.c_str())).add(ORVSQLBind(d.benefCui.c_str()));
    binds.add(ORVSQLBind(d.email.c_str())).add(ORVSQLBind(d.emailCc.c_str())).add(ORVSQLBind(d.deleg.c_str()));
    if(invoice) binds.add(ORVSQLBind(static_cast<int32_t>(d.termen)));
    // Each insert empties the table first, so the new row is the only one of its kind and queries
    // without WHERE read it.
    database->shell(std::string("DELETE FROM ") + zTable); // one document of each kind at a time
    try {
      // The fixed email_sent_time in the SQL is the baseline that tests compare against to see
      // whether a send was recorded.
      g_database->execWithBinds(ORVString(sql.c_str()), binds);
    }
    catch(const ORVException_old& e) {
      // A failed insert is reported as a failure without stopping the test.
      ADD_FAILURE() << e.where.toStdString() << ": " << e.message.toStdString();
    }
    // The new row has the highest id, because the table was emptied just before.
    return std::stoi(sh(std::string("SELECT max(id) FROM ") + zTable));
  }

  // The sqlite3 shell ends its output with newlines; stripping them lets multi-row results compare
  // as lines joined by "\n".
  std::string sh(const std::string& sql) {
    std::string out = database->shell(sql);
    while(!out.empty() && out.back() == '\n')
      out.pop_back();
    return out;
  }

  using Handler = std::function<void(ORVEmailDlg&)>;
  // Runs the handlers one per showing of the e-mail dialog, each once the dialog is up; a
  // showing beyond them is cancelled as a failure.
  static void onDialogs(std::vector<Handler> handlers, int pollsLeft = 200) {
    auto queue = std::make_shared<std::vector<Handler>>(std::move(handlers));
    poll(queue, pollsLeft, ++generation());
  }
  // Counts the calls of onDialogs: the polls of an earlier call stop.
  static int& generation() {
    static int n = 0;
    return n;
  }
  // Checks the modal window every 40 ms, retrying up to pollsLeft times while no e-mail dialog is
  // shown. Once one is shown, it takes the next handler, runs it and starts over with 100 tries,
  // so a dialog shown again after a failed send is caught too.
  static void poll(std::shared_ptr<std::vector<Handler>> queue, int pollsLeft, int gen) {
    if(pollsLeft <= 0 || gen != generation()) return;
    later(40, [queue, pollsLeft, gen] {
      // A callback scheduled before a newer onDialogs call drops out here.
      if(gen != generation()) return;
      auto *dlg = dynamic_cast<ORVEmailDlg *>(app()->getModalWindow());
      if(!dlg || !dlg->shown()) {
        poll(queue, pollsLeft - 1, gen);
        return;
      }
      // An empty queue means the dialog came up more often than the test expected. The failure is
      // recorded and the dialog cancelled, so the call under test still returns.
      if(queue->empty()) {
        ADD_FAILURE() << "the e-mail dialog came back once more";
        dlg->cancel();
        return;
      }
      Handler h = queue->front();
      // The handler is removed before it runs, so the queue already points at the next one when
      // the dialog comes back.
      queue->erase(queue->begin());
      h(*dlg);
      poll(queue, 100, gen);
    });
  }
  // Applies an optional edit of the fields and then presses accept, like a user who checks the
  // dialog and sends.
  static Handler accept(std::function<void(ORVEmailDlg&)> edit = {}) {
    return [edit](ORVEmailDlg& dlg) {
      if(edit) edit(dlg);
      dlg.accept();
    };
  }

  // Only .eml files count as sent messages.
  int storedCount() const {
    int n = 0;
    for(const auto& e : fs::directory_iterator(outDir))
      n += e.path().extension() == ".eml";
    return n;
  }
  // The tests read msg-1 after their first send and msg-<sent> after later ones. Attachments are
  // written into outDir for pdfText. Empty output becomes {}, so the lookups still compare instead
  // of throwing.
  nlohmann::json parsed(int n) {
    auto py =
        orvtest::run({"/usr/bin/python3", "-c", kParseScript, outDir + "/msg-" + std::to_string(n) + ".eml", outDir});
    EXPECT_EQ(py.status, 0) << py.err;
    return nlohmann::json::parse(py.out.empty() ? std::string("{}") : py.out);
  }
  // Reads an attachment saved by parsed(); -layout keeps the page's line layout, and "-" sends the
  // text to stdout.
  std::string pdfText(const std::string& name) {
    auto r = orvtest::run({"pdftotext", "-layout", outDir + "/" + name, "-"});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.out;
  }
};

// In the rendered contract every $prest_ and $benef_ placeholder must be replaced; the test checks
// that none is left.
const char *const kContract =
    "Între $prest_den, cu sediul în $prest_sediu, CIF $prest_cif, $prest_regcom, cont $prest_iban la $prest_banca, "
    "reprezentată de $prest_reprezentant, şi $benef_den, cu sediul în $benef_sediu, CIF $benef_cif, $benef_regcom, "
    "cont $benef_iban la $benef_banca, reprezentată de $benef_reprezentant.\n"
    "Obiectul contractului: $obiect_contract, în valoare de $valoare_contract, plătibilă în $termen_plata, pe "
    "$durata_contract de la $data_contract.\n";

} // namespace

// The second row adds a contract template, so the same invoice goes out first with one attachment
// and then with two.
TEST_F(EmailDocumente, InvoiceGoesOutAsPdfAndRecordsAddressesAndTime) {
  struct Row {
    const char *zCase;
    bool contract; // contract.txt in the home folder
    std::vector<std::string> attachments;
  };
  const Row rows[] = {
      {"no contract template", false, {"factura.pdf"}},
      {"with contract.txt", true, {"factura.pdf", "contract.pdf"}},
  };
  // Both rows store into the same outDir, so sent counts messages across them and parsed(sent)
  // reads the newest.
  int sent = 0;
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    // Row two's contract.txt stays until TearDown removes it.
    if(r.contract) orvtest::writeFile(home("contract.txt"), kContract);
    Doc d;
    int id = insert("facturi", d);
    // Both cache entries share the CUI; only the one named like the document's beneficiary, "X",
    // is expected to take the new addresses.
    database->shell("DELETE FROM cache_beneficiari; INSERT INTO cache_beneficiari (den, cui, email) VALUES "
                    "('X', 'RO123', 'vechi@client.ro'), ('X SRL', 'RO123', 'altul@client.ro');");
    std::string offeredSubject, offeredText;
    // The To field is first checked against the document's stored address, then replaced, and two
    // addresses go into Cc.
    onDialogs({accept([&](ORVEmailDlg& dlg) {
      offeredSubject = dlg.subject.get().toStdString();
      offeredText = dlg.message.get().toStdString();
      EXPECT_EQ(dlg.recipientAddress.get().toStdString(), "vechi@client.ro");
      dlg.recipientAddress.set("nou@client.ro");
      dlg.cc.set("contabil@client.ro, director@client.ro");
    })});
    ASSERT_TRUE(ORVEmailDocumente::email(id));
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_EQ(storedCount(), ++sent);

    auto j = parsed(sent);
    EXPECT_EQ(j["subject"], "Factura nr. A-12 din 31/05/2024 - X");
    EXPECT_EQ(offeredSubject, "Factura nr. A-12 din 31/05/2024 - X");
    // The To header pairs the delegate's name with the address typed in the dialog.
    EXPECT_EQ(j["to"], "Ion Pop <nou@client.ro>");
    ASSERT_EQ(j["plain"].size(), 1u);
    EXPECT_EQ(j["plain"][0].get<std::string>(), offeredText);
    // With a contract, the body changes to a text naming both attachments and ends with the web
    // address from the settings.
    if(r.contract)
      EXPECT_EQ(offeredText, "Bună ziua,\n\nV-am atașat factura și contractul.\n\n-- \nFirma SRL\nwww.firma.ro");
    else
      EXPECT_EQ(offeredText, "Bună ziua,\n\nV-am atașat factura nr. A-12 din 31/05/2024.\n\n-- \nFirma SRL\n");
    EXPECT_EQ(j["attachments"], nlohmann::json(r.attachments));
    std::string invoiceText = pdfText("factura.pdf");
    EXPECT_NE(invoiceText.find("12"), std::string::npos) << invoiceText;
    // The language combo is left at română, so the invoice is rendered in Romanian.
    EXPECT_NE(invoiceText.find("FACTURĂ"), std::string::npos) << invoiceText; // română, as offered
    // With a contract the sender is named as the invoice's issuer.
    EXPECT_EQ(invoiceText.find("Ana Emitent") != std::string::npos, !r.contract) << invoiceText;
    if(r.contract) {
      std::string contract = pdfText("contract.pdf");
      EXPECT_EQ(contract.find("$prest_"), std::string::npos) << contract;
      EXPECT_EQ(contract.find("$benef_"), std::string::npos) << contract;
      // The contract must hold its title, the representative from the settings, part of the
      // product line and the total of 119 RON.
      for(const char *z : {"CONTRACT DE PRESTĂRI SERVICII", "Maria Ionescu", "2024-01-15", "119 RON"})
        EXPECT_NE(contract.find(z), std::string::npos) << z << "\n" << contract;
    }

    // The comparison gives 1 only if email_sent_time moved past the baseline set by insert.
    EXPECT_EQ(sh("SELECT benef_email || '|' || benef_email_cc || '|' || (email_sent_time > '2024-01-01 10:00:00') "
                 "FROM facturi WHERE id=" +
                 std::to_string(id)),
              "nou@client.ro|contabil@client.ro, director@client.ro|1");
    // "X SRL" keeps its old address and a NULL email_cc, shown as empty through ifnull.
    EXPECT_EQ(sh("SELECT den || '|' || email || '|' || ifnull(email_cc, '') FROM cache_beneficiari ORDER BY den"),
              "X|nou@client.ro|contabil@client.ro, director@client.ro\nX SRL|altul@client.ro|");
  }
}

// With the server stopped, the send has to fail.
TEST_F(EmailDocumente, FailedSendKeepsTheAddressesAndNotTheTime) {
  server->stop();
  Doc d;
  int id = insert("facturi", d);
  database->shell("INSERT INTO cache_beneficiari (den, cui, email) VALUES ('X', 'RO123', 'vechi@client.ro');");
  onDialogs({accept([](ORVEmailDlg& dlg) {
    dlg.recipientAddress.set("nou@client.ro");
    dlg.cc.set("");
  })});
  EXPECT_FALSE(ORVEmailDocumente::email(id));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Eroare|Nu s-a putut transmite mesajul.\n", 0), 0u) << errors[0];
  // The typed To and the empty Cc are stored anyway, while email_sent_time keeps its baseline.
  EXPECT_EQ(sh("SELECT benef_email || '|' || benef_email_cc || '|' || email_sent_time FROM facturi"),
            "nou@client.ro||2024-01-01 10:00:00");
  // A NULL email_cc would make the whole concatenation NULL and the output empty, so the trailing
  // "|" shows an empty string was stored.
  EXPECT_EQ(sh("SELECT email || '|' || email_cc FROM cache_beneficiari"), "nou@client.ro|");
}

// The subject template ends with the observations, which here contain a line break.
TEST_F(EmailDocumente, LineBreaksOfTheObservationsLeaveOneSubjectLine) {
  saveSettings(std::to_string(server->port()), "{tip_document} {serie}-{nr}: {observatii}");
  Doc d;
  d.obs = "Livrare parţială\nrestul în iunie";
  int id = insert("facturi", d);
  onDialogs({accept()});
  ASSERT_TRUE(ORVEmailDocumente::email(id));
  ASSERT_EQ(storedCount(), 1);
  // The line break becomes a single space in the decoded subject.
  EXPECT_EQ(parsed(1)["subject"], "Factura A-12: Livrare parţială restul în iunie");
  std::string raw = orvtest::readFile(outDir + "/msg-1.eml");
  // The text after the break never starts a line in the raw message, so no raw break was left in
  // the header.
  EXPECT_EQ(raw.find("\nrestul"), std::string::npos);
}

// Each row types one bad address and a subject written by hand. It expects the error box to name
// the field, and it reads the dialog when it is shown again to see that both values were kept.
TEST_F(EmailDocumente, BadAddressIsNamedAndTheDialogComesBackAsTyped) {
  struct Row {
    const char *zField;
    std::function<void(ORVEmailDlg&)> type;
    std::function<std::string(ORVEmailDlg&)> read;
    const char *zTyped;
  };
  const Row rows[] = {
      {"To", [](ORVEmailDlg& d) { d.recipientAddress.set("a@b@c"); },
       [](ORVEmailDlg& d) { return d.recipientAddress.get().toStdString(); }, "a@b@c"},
      {"Cc", [](ORVEmailDlg& d) { d.cc.set("bun@client.ro, rău@client.ro"); },
       [](ORVEmailDlg& d) { return d.cc.get().toStdString(); }, "bun@client.ro, rău@client.ro"},
      {"From", [](ORVEmailDlg& d) { d.senderAddress.set("facturi firma.ro"); },
       [](ORVEmailDlg& d) { return d.senderAddress.get().toStdString(); }, "facturi firma.ro"},
  };
  Doc d;
  int id = insert("facturi", d);
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zField);
    errors.clear();
    std::string shownAgain, subjectAgain;
    // Two handlers: the first sends with the bad value, and the second gets the dialog shown again
    // and cancels it.
    onDialogs({accept([&](ORVEmailDlg& dlg) {
                 r.type(dlg);
                 dlg.subject.set("Subiect scris de mână");
               }),
               [&](ORVEmailDlg& dlg) {
                 shownAgain = r.read(dlg);
                 subjectAgain = dlg.subject.get().toStdString();
                 dlg.cancel();
               }});
    // The cancel after the second showing makes email return false.
    EXPECT_FALSE(ORVEmailDocumente::email(id));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(std::string("câmpul \"") + r.zField + "\""), std::string::npos) << errors[0];
    EXPECT_EQ(shownAgain, r.zTyped);
    EXPECT_EQ(subjectAgain, "Subiect scris de mână");
  }
  // No message reached the server, and the document's address and time stayed as inserted.
  EXPECT_EQ(storedCount(), 0);
  EXPECT_EQ(sh("SELECT benef_email || '|' || email_sent_time FROM facturi"), "vechi@client.ro|2024-01-01 10:00:00");
}

// Each row saves its own body template, inserts one document, and only reads the offered dialog
// before cancelling it.
TEST_F(EmailDocumente, TemplatesAreFilledPerKindOfDocument) {
  struct Row {
    const char *zCase;
    bool proforma;
    int termen;
    const char *zTemplate;
    const char *zDeleg;
    const char *zText;      // the body offered
    const char *zRecipient; // the recipient's name offered
  };
  // Worked cases: a term of 1 gives "1 zi" and a term of 0 gives "0 zile". A proforma leaves the
  // invoice-only placeholders as written. The body's first letter is capitalised. The delegate's
  // diacritics, in both the cedilla and comma-below forms, are dropped in the recipient name.
  const Row rows[] = {
      {"term of one day", false, 1, "{termen_de_plata} până la {data_scadenta}", "Ion Pop", "1 zi până la 15/06/2024",
       "Ion Pop"},
      {"term of zero days", false, 0, "{termen_de_plata}", "Ion Pop", "0 zile", "Ion Pop"},
      {"proforma keeps the invoice placeholders", true, 0, "{termen_de_plata}; {data_scadenta}", "Ion Pop",
       "{termen_de_plata}; {data_scadenta}", "Ion Pop"},
      {"lower-case template", false, 5, "plata de {suma_de_plata} pentru {tip_document}", "Ion Pop",
       "Plata de 119.00 RON pentru factura", "Ion Pop"},
      {"proforma's document type", true, 0, "{tip_document} {serie} {nr}", "Ion Pop", "Factura proformă A 12",
       "Ion Pop"},
      {"diacritics of the delegate", false, 5, "{nume_expeditor}", "Ştefan Ţurcanu", "Firma SRL", "Stefan Turcanu"},
      {"comma-below letters", false, 5, "{den_beneficiar}", "Ștefan Țurcanu", "X", "Stefan Turcanu"},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    saveSettings(std::to_string(server->port()), "", r.zTemplate);
    Doc d;
    d.termen = r.termen;
    d.deleg = r.zDeleg;
    int id = insert(r.proforma ? "proforme" : "facturi", d);
    std::string text, recipient, title;
    onDialogs({[&](ORVEmailDlg& dlg) {
      text = dlg.message.get().toStdString();
      recipient = dlg.recipientName.get().toStdString();
      title = dlg.getTitle().text();
      dlg.cancel();
    }});
    // A cancelled dialog makes both calls return false.
    EXPECT_FALSE(r.proforma ? ORVEmailDocumente::emailProforma(id) : ORVEmailDocumente::email(id));
    EXPECT_EQ(text, r.zText);
    EXPECT_EQ(recipient, r.zRecipient);
    EXPECT_EQ(title, r.proforma ? "Email proformă" : "Email factură");
  }
  EXPECT_EQ(storedCount(), 0);
}

// The proforma body is its own fixed text rather than the saved template, and contract.txt in the
// home folder adds no contract to it.
TEST_F(EmailDocumente, ProformaGoesOutWithItsFixedTextWhileAContractTemplateIsKept) {
  orvtest::writeFile(home("contract.txt"), kContract);
  Doc d;
  int id = insert("proforme", d);
  std::string text;
  onDialogs({accept([&](ORVEmailDlg& dlg) {
    text = dlg.message.get().toStdString();
    // The combo text, trailing blanks included, selects English for the attachment.
    dlg.language.set("engleză     ");
  })});
  ASSERT_TRUE(ORVEmailDocumente::emailProforma(id));
  // No name is set for the signature: its line is left out.
  EXPECT_EQ(text, "Bună ziua,\n\nV-am atașat factura proformă.\nVă rugăm să ne trimiteți dovada plății.\n\n-- \n"
                  "Administrator\nwww.firma.ro");
  ASSERT_EQ(storedCount(), 1);
  auto j = parsed(1);
  EXPECT_EQ(j["subject"], "Factura proformă nr. A-12 din 31/05/2024 - X");
  // Only the proforma is attached, although contract.txt exists.
  EXPECT_EQ(j["attachments"], nlohmann::json({"proforma.pdf"}));
  std::string pdf = pdfText("proforma.pdf");
  EXPECT_NE(pdf.find("12"), std::string::npos);
  // Rendered in English: the English heading is present and the Romanian one is absent.
  EXPECT_NE(pdf.find("PROFORMA"), std::string::npos) << pdf; // rendered in English
  EXPECT_EQ(pdf.find("FACTURĂ"), std::string::npos) << pdf;
  // The recipient address stays as stored, and the send time moved past the baseline.
  EXPECT_EQ(sh("SELECT benef_email || '|' || (email_sent_time > '2024-01-01 10:00:00') FROM proforme"),
            "vechi@client.ro|1");
}

// Unknown ids end with an error box naming the id; no e-mail dialog is queued for them.
TEST_F(EmailDocumente, MissingDocumentAndIncompleteSettingsStopBeforeTheDialog) {
  EXPECT_FALSE(ORVEmailDocumente::email(4242));
  EXPECT_FALSE(ORVEmailDocumente::emailProforma(4242));
  EXPECT_EQ(errors, (std::vector<std::string>{"Eroare|Nu există factura cu ID-ul 4242.",
                                              "Eroare|Nu există proforma cu ID-ul 4242."}));

  // Incomplete settings: the question lists the problems; "Nu" ends the operation.
  ORVSettings::write("Email", "hostname", "");
  Doc d;
  int id = insert("facturi", d);
  // An empty hostname raises the settings question, which the fixture's handler answers "Nu", so
  // email returns false.
  EXPECT_FALSE(ORVEmailDocumente::email(id));
  ASSERT_EQ(questions.size(), 1u);
  // The question numbers each missing setting; here the host is the only one.
  EXPECT_EQ(questions[0], "Eroare|Setările dvs pentru email sunt incomplete:\n\n1. Nu ați setat host-ul serverului "
                          "de email.\n\nDoriți să configurați acum?");
}

namespace {

// A shell whose e-mail settings dialog saves a complete server, or is closed unsaved.
class SettingsShell : public ORVShell {
public:
  std::string port;
  bool save = true;
  int runs = 0;
  // Counts its runs and, when save is set, fills in the missing hostname, which completes the
  // settings.
  bool runEmailSettings() override {
    ++runs;
    if(save) ORVSettings::write("Email", "hostname", "localhost");
    return save;
  }
};

} // namespace

// The question handler answers yes, so each row runs the settings dialog exactly once through
// g_shell.
TEST_F(EmailDocumente, IncompleteSettingsOfferTheSettingsDialog) {
  struct Row {
    const char *zCase;
    bool saved;
    bool dialogShown;
  };
  const Row rows[] = {
      {"settings saved: the e-mail dialog follows", true, true},
      {"settings dialog closed unsaved", false, false},
  };
  Doc d;
  int id = insert("facturi", d);
  ORVQuestionBox::setHandler([](const ORVString&, const ORVString&, bool) { return true; });
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    // The hostname is cleared in each row, because a row that saves fills it in.
    ORVSettings::write("Email", "hostname", "");
    SettingsShell shell;
    shell.save = r.saved;
    // The mailing reaches the settings dialog through the global g_shell. It points at this row's
    // local shell and is cleared right after the call.
    g_shell = &shell;
    bool shown = false;
    // No handler is queued when the settings are not saved. A dialog that showed anyway would meet
    // the previous row's emptied queue while its polls last, and be cancelled as a failure.
    if(r.dialogShown)
      onDialogs({[&](ORVEmailDlg& dlg) {
        shown = true;
        dlg.cancel();
      }});
    EXPECT_FALSE(ORVEmailDocumente::email(id));
    g_shell = nullptr;
    EXPECT_EQ(shell.runs, 1);
    EXPECT_EQ(shown, r.dialogShown);
  }
}

TEST_F(EmailDocumente, PreviewWritesTheNamedPdfInThePrintFolderAndOpensIt) {
  // A recording xdg-open first on PATH.
  std::string bin = dir.file("bin"), record = dir.file("opened.txt");
  fs::create_directory(bin);
  // The script appends its first argument to opened.txt, so each opened file shows up as one line.
  orvtest::writeFile(bin + "/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> '" + record + "'\n");
  // owner_all makes the script executable.
  fs::permissions(bin + "/xdg-open", fs::perms::owner_all);
  std::string oldPath = getenv("PATH");
  // Prepending the folder makes this script the first xdg-open found; the old PATH is put back at
  // the end.
  setenv("PATH", (bin + ":" + oldPath).c_str(), 1);
  // Only "sub" is created inside this folder; "lipsa" never exists.
  std::string folder = dir.file("proforme-pdf");
  fs::create_directories(folder + "/sub");

  struct Row {
    const char *zSeries;
    std::string folder;
    std::string file; // empty: nothing written, nothing opened
  };
  // Series P with number 7 gives fp_<date>_P_000007.pdf. In "A/../x" the slashes become spaces, so
  // the file stays in sub instead of climbing out of it.
  const Row rows[] = {
      {"P", folder + "/sub", folder + "/sub/fp_2024-05-31_P_000007.pdf"},
      {"A/../x", folder + "/sub", folder + "/sub/fp_2024-05-31_A .. x_000007.pdf"}, // stays in the folder
      {"P", folder + "/lipsa", ""}, // a folder that does not exist: reported, no viewer
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(std::string(r.zSeries) + " in " + r.folder);
    // The preview writes into the folder saved under PrnProfDlg/pdf_dstdir.
    ORVSettings::write("PrnProfDlg", "pdf_dstdir", r.folder.c_str());
    // The record is removed in each row, so each row sees only its own opening.
    fs::remove(record);
    errors.clear();
    Doc d;
    d.serie = r.zSeries;
    d.nr = 7;
    int id = insert("proforme", d);
    onDialogs({[&](ORVEmailDlg& dlg) {
      ASSERT_NE(dlg.previewButton, nullptr);
      EXPECT_TRUE(dlg.previewButton->button()->shown());
      // The preview runs while the dialog stays up; the cancel then ends the mailing without a
      // send.
      dlg.previewButton->onClick();
      dlg.cancel();
    }});
    EXPECT_FALSE(ORVEmailDocumente::emailProforma(id));
    if(r.file.empty()) {
      ASSERT_EQ(errors.size(), 1u);
      EXPECT_NE(errors[0].find("Nu s-a putut scrie fișierul PDF"), std::string::npos) << errors[0];
      // A failed write opens no viewer.
      EXPECT_FALSE(fs::exists(record));
      continue;
    }
    EXPECT_TRUE(errors.empty()) << errors.front();
    ASSERT_TRUE(fs::exists(r.file));
    auto info = orvtest::run({"pdfinfo", r.file});
    // pdfinfo reports the page size, which must be A4.
    EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
    // The record may appear after the click returns, so the test waits for it for up to 5000 ms.
    EXPECT_TRUE(runUntil([&] { return fs::exists(record); }, 5000));
    // There is exactly one opening, and it is of the file written.
    EXPECT_EQ(orvtest::readFile(record), r.file + "\n");
  }
  // Nothing landed beside the folder.
  int entries = 0;
  // Only "sub" may be in the folder, so neither the missing folder nor anything from "A/../x" was
  // created beside it.
  for(const auto& e : fs::directory_iterator(folder)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 1);
  setenv("PATH", oldPath.c_str(), 1);
  // Previews send nothing.
  EXPECT_EQ(storedCount(), 0);
}

// A stampila.png in the home folder that holds text instead of a PNG makes the PDF generation fail
// when a contract is attached.
TEST_F(EmailDocumente, ContractThatCannotBeRenderedStopsTheSendAndSaysSo) {
  orvtest::writeFile(home("contract.txt"), kContract);
  orvtest::writeFile(home("stampila.png"), "nu este un PNG");
  Doc d;
  int id = insert("facturi", d);
  onDialogs({accept()});
  EXPECT_FALSE(ORVEmailDocumente::email(id));
  // Removed at once, so later tests render without it.
  fs::remove(home("stampila.png"));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].rfind("Eroare|Nu s-a putut genera documentul PDF", 0), 0u) << errors[0];
  EXPECT_EQ(storedCount(), 0);
  // Nothing was sent, and the send time keeps its baseline.
  EXPECT_EQ(sh("SELECT email_sent_time FROM facturi"), "2024-01-01 10:00:00");
}
