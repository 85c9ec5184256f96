// The e-mail sender against a loopback aiosmtpd server that requires STARTTLS and AUTH:
// the stored message is parsed back with Python's email package, the envelope is
// checked, and refused headers or a server without STARTTLS send nothing.
#include "core/ORVEmail.h"
#include "core/ORVException_old.h"
#include "core/ORVNetConfig.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>

namespace {

// Builds the path of a helper script kept under tests/standins in the source tree; the CA script
// and the SMTP server are both found this way.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// sha256sum prints the hex digest followed by a file name, so the first 64 characters are exactly
// the 32-byte digest in hex, comparable with Python's hexdigest().
std::string sha256(const std::string& bytes) {
  return orvtest::run({"sha256sum"}, bytes).out.substr(0, 64);
}

// Reads a stored message back with Python's email package and reports it as JSON.
const char *const kParseScript = R"(
import sys, json, hashlib, email, email.policy, email.utils, datetime
msg = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.default)
def leaf(p):
    return {'type': p.get_content_type(), 'charset': p.get_param('charset'),
            'cte': p.get('Content-Transfer-Encoding'), 'text': p.get_content()}
out = {'subject': str(msg['Subject']), 'from': str(msg['From']), 'to': str(msg['To']),
       'cc': str(msg['Cc']) if msg['Cc'] is not None else None,
       'bcc': msg['Bcc'] is not None, 'type': msg.get_content_type(),
       'user_agent': str(msg['User-Agent']), 'message_id': str(msg['Message-Id']),
       'date_skew': abs((email.utils.parsedate_to_datetime(msg['Date']) -
                         datetime.datetime.now(datetime.timezone.utc)).total_seconds()),
       'from_name': msg['From'].addresses[0].display_name,
       'from_addr': msg['From'].addresses[0].addr_spec, 'parts': []}
for part in msg.iter_parts():
    if part.get_content_type() == 'multipart/alternative':
        out['parts'].append({'type': 'multipart/alternative', 'disposition': part.get('Content-Disposition'),
                             'alt': [leaf(p) for p in part.iter_parts()]})
    else:
        data = part.get_payload(decode=True)
        out['parts'].append({'type': part.get_content_type(), 'filename': part.get_filename(),
                             'disposition': part.get_content_disposition(),
                             'cte': part.get('Content-Transfer-Encoding'),
                             'sha256': hashlib.sha256(data).hexdigest()})
print(json.dumps(out))
)";

// Each test gets a fresh temporary directory holding its certificates and a "mail" folder where
// the server stores what it receives, so message numbering restarts at 1 and counts start at zero.
class ORVEmailNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::string outDir;

  void SetUp() override {
    // Must run before startServer, which passes server.pem and server.key from this directory to
    // the server; a failing script stops the test here with its stderr.
    auto made = orvtest::run({standin("make-test-ca.sh"), dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    outDir = dir.file("mail");
    std::filesystem::create_directory(outDir);
    // Makes the client trust the test CA so the loopback server's certificate verifies; TearDown
    // clears it with an empty path so later tests do not inherit it.
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  }
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    // Undoes the shorter smtpTimeoutMs that FailedSubmissionsThrowAndSendNothing sets for its
    // rows.
    ORVNetConfig::resetTimeouts();
  }
  // Extra flags are appended after the fixed certificate, key and output arguments, e.g.
  // {"--implicit-tls"} or {"--no-starttls"}. The port check is non-fatal, so a server that failed
  // to start is still returned and the test fails later on connecting.
  std::unique_ptr<orvtest::StandIn> startServer(const std::vector<std::string>& extra = {}) {
    std::vector<std::string> argv = {standin("smtp_server.py"),
                                     "--cert",
                                     dir.file("server.pem"),
                                     "--key",
                                     dir.file("server.key"),
                                     "--outdir",
                                     outDir};
    argv.insert(argv.end(), extra.begin(), extra.end());
    auto server = std::make_unique<orvtest::StandIn>(argv);
    EXPECT_GT(server->port(), 0);
    return server;
  }
  // Counts only .eml files, since each stored message also has a .json envelope beside it; adding
  // the bool adds 1 per match.
  int storedCount() const {
    int n = 0;
    for(const auto& e : std::filesystem::directory_iterator(outDir))
      n += e.path().extension() == ".eml";
    return n;
  }
  // Message n is read from msg-n.eml. If Python fails and prints nothing, "{}" is parsed instead
  // so json::parse does not throw; the later key checks then fail with readable messages.
  nlohmann::json parsed(int n) {
    auto py = orvtest::run({"/usr/bin/python3", "-c", kParseScript, outDir + "/msg-" + std::to_string(n) + ".eml"});
    EXPECT_EQ(py.status, 0) << py.err;
    return nlohmann::json::parse(py.out.empty() ? std::string("{}") : py.out);
  }
  // The envelope file records the MAIL FROM address and the RCPT TO list the server actually
  // received, which the message headers alone cannot show.
  nlohmann::json envelope(int n) {
    return nlohmann::json::parse(orvtest::readFile(outDir + "/msg-" + std::to_string(n) + ".json"));
  }
};

// Passes the byte count explicitly instead of relying on a terminator, so binary data containing
// zero bytes, like the random PDF below, is taken whole.
ORVString raw(const std::string& bytes) {
  ORVString s;
  s.appendRaw(bytes.data(), (int)bytes.size());
  return s;
}

} // namespace

TEST_F(ORVEmailNet, MessageParsesBackIntoAlternativeAndAttachments) {
  auto server = startServer();
  // 150000 pseudo-random bytes from a fixed seed, so the attachment is the same on each run and
  // long enough to span many base64 lines; masking with 0xFF keeps one byte per draw.
  std::string pdf(150000, '\0');
  std::mt19937 rng(2024);
  for(char& c : pdf)
    c = (char)(rng() & 0xFF);
  const std::string csv = "nr;data;total\n1;2024-05-31;119.00\n";

  ORVEmail::Message m;
  m.fromName = ORVString("Firma Ăla SRL");
  m.fromAddress = ORVString("facturi@firma.ro");
  m.toName = ORVString("Popescu, Ion");
  m.toAddress = ORVString("ion@client.ro");
  // Empty entries, extra spaces and a trailing comma must all be dropped: only the two real
  // addresses reach the Cc header and the envelope.
  m.cc = ORVString("contabil@client.ro, ,  director@client.ro,");
  // Bcc must appear in the envelope recipients but not as a header; the check at the "bcc" key
  // confirms the header is absent.
  m.bcc = ORVString("arhiva@firma.ro");
  m.subject = ORVString("Factura FA 12 din 31.05.2024 — plată");
  m.text = ORVString("Bună ziua,\nvă trimitem factura.\n");
  m.html = ORVString("<p>Bună ziua,</p><p>vă trimitem factura.</p>");
  m.attachments.push_back({ORVString("Factură FA 12.pdf"), ORVString("application/pdf"), raw(pdf)});
  m.attachments.push_back({ORVString("linii.csv"), ORVString("text/csv"), ORVString(csv)});

  ORVEmail mail;
  mail.setServer(ORVString("localhost:" + std::to_string(server->port())), ORVString("ion"), ORVString("parola"));
  ASSERT_NO_THROW(mail.send(m));
  ASSERT_EQ(storedCount(), 1);

  auto env = envelope(1);
  EXPECT_EQ(env["mail_from"], "facturi@firma.ro");
  // Recipients come in the order To, then Cc in the order written, then Bcc.
  EXPECT_EQ(env["rcpt_tos"],
            nlohmann::json::array({"ion@client.ro", "contabil@client.ro", "director@client.ro", "arhiva@firma.ro"}));
  auto j = parsed(1);
  EXPECT_EQ(j["subject"], "Factura FA 12 din 31.05.2024 — plată");
  EXPECT_EQ(j["from_name"], "Firma Ăla SRL"); // RFC 2047 encoded word, decoded by Python
  EXPECT_EQ(j["from_addr"], "facturi@firma.ro");
  // The display name contains a comma, so it must be quoted for the address to parse back as one
  // mailbox.
  EXPECT_EQ(j["to"], "\"Popescu, Ion\" <ion@client.ro>");
  EXPECT_EQ(j["cc"], "contabil@client.ro, director@client.ro");
  EXPECT_FALSE(j["bcc"]);
  EXPECT_EQ(j["type"], "multipart/mixed");
  EXPECT_LT(j["date_skew"].get<double>(), 120.0);
  EXPECT_EQ(j["user_agent"].get<std::string>().rfind("Orvanta/1.9.5 (Linux/", 0), 0u);
  std::string id = j["message_id"];
  // Expected shape is '<', 14 characters, '.', the sender address and '>': 1 + 14 + 1 + 16 + 1 =
  // 33 here. substr(15) starts at the dot after those 14 characters.
  ASSERT_EQ(id.size(), 1u + 14 + 1 + strlen("facturi@firma.ro") + 1) << id;
  EXPECT_EQ(id.substr(15), ".facturi@firma.ro>");

  // One multipart/alternative part for the bodies, then the attachments in the order they were
  // pushed.
  ASSERT_EQ(j["parts"].size(), 3u);
  auto alt = j["parts"][0];
  EXPECT_EQ(alt["type"], "multipart/alternative");
  EXPECT_EQ(alt["disposition"], "inline");
  ASSERT_EQ(alt["alt"].size(), 2u);
  EXPECT_EQ(alt["alt"][0]["type"], "text/html"); // HTML first, then plain text
  EXPECT_EQ(alt["alt"][0]["text"], "<p>Bună ziua,</p><p>vă trimitem factura.</p>");
  // The HTML part is quoted-printable, while the plain part's charset is checked separately.
  EXPECT_EQ(alt["alt"][0]["cte"], "quoted-printable");
  EXPECT_EQ(alt["alt"][1]["type"], "text/plain");
  EXPECT_EQ(alt["alt"][1]["charset"], "UTF-8");
  EXPECT_EQ(alt["alt"][1]["text"], "Bună ziua,\nvă trimitem factura.\n");
  struct Row {
    const char *zName, *zType;
    std::string sha;
  };
  // The expected digests come from the original bytes; Python hashes the decoded payload, so equal
  // digests show the base64 round trip lost nothing, including the zero bytes of the PDF.
  const Row rows[] = {{"Factură FA 12.pdf", "application/pdf", sha256(pdf)}, {"linii.csv", "text/csv", sha256(csv)}};
  for(size_t i = 0; i < 2; i++) {
    SCOPED_TRACE(rows[i].zName);
    // Offset by one to skip the alternative part at index 0.
    auto part = j["parts"][i + 1];
    EXPECT_EQ(part["type"], rows[i].zType);
    EXPECT_EQ(part["filename"], rows[i].zName);
    EXPECT_EQ(part["disposition"], "attachment");
    EXPECT_EQ(part["cte"], "base64");
    EXPECT_EQ(part["sha256"], rows[i].sha);
  }
}

// With a single Cc address, ccName becomes its display name and the surrounding spaces are
// trimmed; with no HTML body, the alternative part holds only the plain text.
TEST_F(ORVEmailNet, OneCcAddressTakesItsNameAndEmptyBodiesLeaveNoParts) {
  auto server = startServer();
  ORVEmail::Message m;
  m.fromAddress = ORVString("facturi@firma.ro");
  m.toAddress = ORVString("ion@client.ro");
  m.ccName = ORVString("Contabilitate");
  m.cc = ORVString(" contabil@client.ro ");
  m.subject = ORVString("Proforma");
  m.text = ORVString("doar text");
  ORVEmail mail;
  mail.setServer(ORVString("localhost:" + std::to_string(server->port())), ORVString("ion"), ORVString("parola"));
  ASSERT_NO_THROW(mail.send(m));
  auto j = parsed(1);
  EXPECT_EQ(j["from"], "facturi@firma.ro"); // no name: the bare address
  EXPECT_EQ(j["cc"], "Contabilitate <contabil@client.ro>");
  ASSERT_EQ(j["parts"].size(), 1u); // no attachments: one root part
  ASSERT_EQ(j["parts"][0]["alt"].size(), 1u);
  EXPECT_EQ(j["parts"][0]["alt"][0]["type"], "text/plain");
  // No Bcc is set, so the envelope holds just To and the one Cc address.
  EXPECT_EQ(envelope(1)["rcpt_tos"], nlohmann::json::array({"ion@client.ro", "contabil@client.ro"}));
}

// The rows cover CRLF, a lone LF and a lone CR in every header-bearing field, including an
// attachment file name. Each must make send() throw before anything reaches the server.
TEST_F(ORVEmailNet, LineBreakInAHeaderValueIsRefusedAndNothingSent) {
  auto server = startServer();
  struct Row {
    const char *zCase;
    void (*spoil)(ORVEmail::Message&);
  };
  const Row rows[] = {
      {"display name", [](ORVEmail::Message& m) { m.toName = ORVString("Ion\r\nBcc: intrus@rau.ro"); }},
      {"sender name", [](ORVEmail::Message& m) { m.fromName = ORVString("Firma\nX-Spam: da"); }},
      {"address", [](ORVEmail::Message& m) { m.toAddress = ORVString("ion@client.ro\r\nRCPT TO:<x@y.ro>"); }},
      {"cc", [](ORVEmail::Message& m) { m.cc = ORVString("a@b.ro,\rc@d.ro"); }},
      {"subject", [](ORVEmail::Message& m) { m.subject = ORVString("Factura\nBcc: intrus@rau.ro"); }},
      {"attachment name",
       [](ORVEmail::Message& m) {
         m.attachments.push_back({ORVString("a.pdf\r\nX: y"), ORVString("application/pdf"), ORVString("x")});
       }},
  };
  // One server serves all rows; every row starts from a clean message and spoils just one field,
  // so a failure points to that field through SCOPED_TRACE.
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    ORVEmail::Message m;
    m.fromAddress = ORVString("facturi@firma.ro");
    m.toAddress = ORVString("ion@client.ro");
    m.subject = ORVString("Factura");
    m.text = ORVString("text");
    r.spoil(m);
    ORVEmail mail;
    mail.setServer(ORVString("localhost:" + std::to_string(server->port())), ORVString("ion"), ORVString("parola"));
    try {
      mail.send(m);
      ADD_FAILURE() << "a header with a line break was sent";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.where, ORVString("ORVEmail::send()"));
      // The search runs on the std::string form so the UTF-8 phrase is compared byte for byte.
      EXPECT_NE(e.message.toStdString().find("sfârșit de rând"), std::string::npos) << e.message.text();
    }
  }
  // Checked after all rows: no message was stored and the server wrote nothing to its output.
  EXPECT_EQ(storedCount(), 0);
  EXPECT_EQ(server->output(), "");
}

// Every row starts its own server with the given flags and trust file, so TLS mode, certificate
// and password failures are each tried in isolation. Tls defaults to StartTls unless a row sets
// it.
TEST_F(ORVEmailNet, FailedSubmissionsThrowAndSendNothing) {
  ORVEmail::Message m;
  m.fromAddress = ORVString("facturi@firma.ro");
  m.toAddress = ORVString("ion@client.ro");
  m.subject = ORVString("Factura");
  m.text = ORVString("text");
  struct Row {
    const char *zCase;
    std::vector<std::string> serverArgs;
    const char *zPassword;
    std::string caFile;
    ORVEmail::Tls tls = ORVEmail::Tls::StartTls;
  };
  const Row rows[] = {
      {"server without STARTTLS", {"--no-starttls"}, "parola", dir.file("ca.pem")},
      {"wrong password", {}, "gresita", dir.file("ca.pem")},
      {"untrusted certificate", {}, "parola", dir.file("other-ca.pem")},
      {"smtps server asked for STARTTLS", {"--implicit-tls"}, "parola", dir.file("ca.pem")},
      {"smtps to a STARTTLS server", {}, "parola", dir.file("ca.pem"), ORVEmail::Tls::Implicit},
      {"smtps with an untrusted certificate",
       {"--implicit-tls"},
       "parola",
       dir.file("other-ca.pem"),
       ORVEmail::Tls::Implicit},
      {"smtps with a wrong password", {"--implicit-tls"}, "gresita", dir.file("ca.pem"), ORVEmail::Tls::Implicit},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    // other-ca.pem rows point trust elsewhere, so the server's certificate must fail verification;
    // TearDown restores the setting.
    ORVNetConfig::setExtraCaFile(r.caFile);
    ORVNetConfig::smtpTimeoutMs = 1500; // a TLS hello to a plain server waits for an answer
    auto server = startServer(r.serverArgs);
    ORVEmail mail;
    mail.setServer(ORVString("localhost:" + std::to_string(server->port())), ORVString("ion"), ORVString(r.zPassword),
                   r.tls);
    try {
      mail.send(m);
      ADD_FAILURE() << "the submission did not fail";
    }
    catch(const ORVException_old& e) {
      // Failures are expected to carry code 0 and a non-empty message, whatever the cause.
      EXPECT_EQ(e.code, 0);
      EXPECT_EQ(e.where, ORVString("ORVEmail::send()"));
      EXPECT_GT(e.message.length(), 0);
    }
    // The folder is shared across rows, so a message stored by any row keeps every later count
    // above zero.
    EXPECT_EQ(storedCount(), 0);
  }
}

// Same message path as STARTTLS, but the client speaks TLS from the first byte to a server started
// with --implicit-tls.
TEST_F(ORVEmailNet, SmtpsServerTakesTheMessageOverImplicitTls) {
  auto server = startServer({"--implicit-tls"});
  ORVEmail::Message m;
  m.fromAddress = ORVString("facturi@firma.ro");
  m.toAddress = ORVString("ion@client.ro");
  m.subject = ORVString("Factura prin smtps");
  m.text = ORVString("text");
  ORVEmail mail;
  mail.setServer(ORVString("localhost:" + std::to_string(server->port())), ORVString("ion"), ORVString("parola"),
                 ORVEmail::Tls::Implicit);
  ASSERT_NO_THROW(mail.send(m));
  ASSERT_EQ(storedCount(), 1);
  EXPECT_EQ(parsed(1)["subject"], "Factura prin smtps");
}

// Only 465 after trimming spaces selects implicit TLS. "4650" shows there is no prefix match, and
// an empty port falls back to STARTTLS.
TEST(ORVEmail, PortChoosesTheKindOfTls) {
  struct Row {
    const char *zPort;
    ORVEmail::Tls tls;
  };
  const Row rows[] = {
      {"465", ORVEmail::Tls::Implicit}, // smtps: TLS from the first byte
      {" 465 ", ORVEmail::Tls::Implicit}, {"587", ORVEmail::Tls::StartTls}, {"25", ORVEmail::Tls::StartTls},
      {"4650", ORVEmail::Tls::StartTls},  {"", ORVEmail::Tls::StartTls},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zPort);
    EXPECT_EQ(ORVEmail::tlsForPort(ORVString(r.zPort)), r.tls);
  }
}
