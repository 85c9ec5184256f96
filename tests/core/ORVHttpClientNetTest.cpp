// The HTTP client against a loopback HTTPS server with a certificate authority made for
// the test: trust, decoding, cookies, redirects, error statuses, form and multipart
// bodies (checked with Python's email package), and that no token reaches stderr.
#include "core/ORVException_old.h"
#include "core/ORVHttpClient.h"
#include "core/ORVNetConfig.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

namespace {

// Path of a helper script kept under tests/standins in the source tree.
std::string standin(const char *zName) {
  return orvtest::sourceDir() + "/tests/standins/" + zName;
}

// One request as the server saw it (the JSON that /echo answers).
struct Seen {
  // The body arrives base64-encoded in the JSON, so binary bytes survive; headers keep the order
  // and the repeats the server saw.
  std::string method, path, body;
  std::vector<std::pair<std::string, std::string>> headers;
  // The value of the first header of that name (case-insensitive), "" when absent.
  std::string header(const std::string& name) const {
    for(const auto& [k, v] : headers)
      if(strcasecmp(k.c_str(), name.c_str()) == 0) return v;
    return {};
  }
  // Counts every header of that name, case-insensitively, so a header sent twice shows as 2.
  int count(const std::string& name) const {
    int n = 0;
    for(const auto& h : headers)
      n += strcasecmp(h.first.c_str(), name.c_str()) == 0;
    return n;
  }
};

// Reads the echo JSON: method and path as strings, the body base64-decoded, and headers as [name,
// value] pairs. nlohmann throws on malformed text, which fails the test.
Seen parseEcho(const ORVString& answer) {
  auto j = nlohmann::json::parse(answer.toStdString());
  Seen s;
  s.method = j["method"];
  s.path = j["path"];
  ORVString b64(j["body"].get<std::string>());
  s.body = ORVString::fromBase64(b64).toStdString();
  for(const auto& h : j["headers"])
    s.headers.emplace_back(h[0].get<std::string>(), h[1].get<std::string>());
  return s;
}

// Each test gets a fresh CA and HTTPS server. The CA file, timeouts and trace flag are set through
// static calls, so TearDown resets them; otherwise they would carry into later tests.
class ORVHttpClientNet : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::unique_ptr<orvtest::StandIn> server; // HTTPS on 127.0.0.1, certificate for localhost and 127.0.0.1
  std::string base;                         // https://127.0.0.1:<port>

  void SetUp() override {
    // The script writes ca.pem, server.pem, server.key and other-ca.pem into dir, all of which are
    // used below.
    auto made = orvtest::run({standin("make-test-ca.sh"), dir.path()});
    ASSERT_EQ(made.status, 0) << made.err;
    server = std::make_unique<orvtest::StandIn>(std::vector<std::string>{
        standin("https_server.py"), "--cert", dir.file("server.pem"), "--key", dir.file("server.key")});
    // The test stops here when the server reports no port.
    ASSERT_GT(server->port(), 0);
    base = "https://127.0.0.1:" + std::to_string(server->port());
    // Without this the server's certificate is not trusted, as the first row of the trust test
    // shows.
    ORVNetConfig::setExtraCaFile(dir.file("ca.pem"));
  }
  void TearDown() override {
    ORVNetConfig::setExtraCaFile("");
    ORVNetConfig::resetTimeouts();
    ORVHttpClient::setTraceEnabled(false);
  }
  // A new client on each call, so cookies, headers and Referer never pass between tests.
  ORVHttpClient client() { return ORVHttpClient(ORVString(base)); }
};

} // namespace

TEST_F(ORVHttpClientNet, TrustsOnlyTheConfiguredAuthority) {
  struct Row {
    const char *zCase;
    std::string caFile; // extra CA, "" for the system bundle alone
    bool bTrusted;
  };
  const Row rows[] = {
      {"system bundle alone", "", false},
      {"an unrelated authority", dir.file("other-ca.pem"), false},
      {"the authority that signed the server", dir.file("ca.pem"), true},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zCase);
    ORVNetConfig::setExtraCaFile(r.caFile);
    ORVHttpClient http{ORVString(base)};
    if(r.bTrusted) {
      EXPECT_NO_THROW(http.get(ORVString("/echo")));
      EXPECT_EQ(http.statusCode(), 200);
      continue;
    }
    try {
      http.get(ORVString("/echo"));
      ADD_FAILURE() << "an untrusted certificate was accepted";
    }
    catch(const ORVException_old& e) {
      EXPECT_EQ(e.code, 1); // GET
      // where starts with the URL line, then an ERR: line holding the transfer error.
      EXPECT_EQ(e.where.toStdString().rfind("URL: " + base + "/echo\nERR: ", 0), 0u) << e.where.text();
      EXPECT_NE(e.message.toStdString().find("certificate"), std::string::npos) << e.message.text();
    }
    EXPECT_EQ(http.referer(), ORVString("-")); // a failed request leaves the Referer
  }
}

// Referer starts as "-" and becomes the URL of the previous successful request, so the third
// request names /gzip. The gzip reply of 200 copies of "comprimat " comes back decoded.
TEST_F(ORVHttpClientNet, DecodesGzipAndSendsRefererChain) {
  ORVHttpClient http = client();
  Seen first = parseEcho(http.get(ORVString("/echo")));
  EXPECT_EQ(first.header("Referer"), "-");
  EXPECT_EQ(first.header("Accept-Encoding"), "gzip, deflate");
  EXPECT_NE(first.header("User-Agent").find("Chrome/72.0.3626.96"), std::string::npos);
  std::string expected;
  for(int i = 0; i < 200; i++)
    expected += "comprimat ";
  EXPECT_EQ(http.get(ORVString("/gzip")).toStdString(), expected);
  Seen third = parseEcho(http.get(ORVString("/echo")));
  EXPECT_EQ(third.header("Referer"), base + "/gzip");
}

TEST_F(ORVHttpClientNet, CookiesRoundTrip) {
  ORVHttpClient http = client();
  http.get(ORVString("/set-cookie"));
  // Cookies from the Set-Cookie reply land in the jar by name; setCookie adds to it, and all three
  // then go out in the single Cookie header.
  auto jar = http.cookies();
  EXPECT_EQ(jar[ORVString("sesiune")], ORVString("abc123"));
  EXPECT_EQ(jar[ORVString("tema")], ORVString("albastru"));
  http.setCookie(ORVString("limba"), ORVString("ro"));
  Seen seen = parseEcho(http.get(ORVString("/echo")));
  std::string cookie = seen.header("Cookie");
  for(const char *z : {"sesiune=abc123", "tema=albastru", "limba=ro"})
    EXPECT_NE(cookie.find(z), std::string::npos) << cookie;

  ORVHttpClient other = client();
  // setCookies takes a raw header value; the surrounding blanks and the newline are trimmed away
  // before it is sent.
  other.setCookies(ORVString("  cos=3; vizita=1 \n"));
  EXPECT_EQ(parseEcho(other.get(ORVString("/echo"))).header("Cookie"), "cos=3; vizita=1");
}

TEST_F(ORVHttpClientNet, FollowsOneRedirectAndRefusesASecond) {
  ORVHttpClient http = client();
  EXPECT_EQ(http.get(ORVString("/redirect/1")), ORVString("sosit"));
  EXPECT_EQ(http.statusCode(), 200);
  // Two hops exceed the single redirect the client follows, and that ends in an exception rather
  // than a returned body.
  EXPECT_THROW(http.get(ORVString("/redirect/2")), ORVException_old);
}

TEST_F(ORVHttpClientNet, ErrorStatusReturnsItsBody) {
  struct Row {
    int code;
    const char *zText;
  };
  const Row rows[] = {{404, "Not Found"}, {401, "Unauthorized"}, {503, "Service Unavailable"}, {418, "Unknown"}};
  // An error status is not thrown: its body is returned, and the status, its text and the content
  // type are kept. 418 has no text of its own and reads "Unknown".
  ORVHttpClient http = client();
  EXPECT_EQ(http.statusCode(), 0); // before any response
  for(const Row& r : rows) {
    SCOPED_TRACE(r.code);
    EXPECT_EQ(http.get(ORVString("/status/" + std::to_string(r.code))).toStdString(), "corp " + std::to_string(r.code));
    EXPECT_EQ(http.statusCode(), r.code);
    EXPECT_EQ(http.statusText(), ORVString(r.zText));
    EXPECT_EQ(http.contentType(), ORVString("text/plain; charset=utf-8"));
  }
  http.get(ORVString("/no-type"));
  // A reply without Content-Type leaves contentType empty, not holding the previous reply's value.
  EXPECT_EQ(http.contentType(), ORVString(""));
}

TEST_F(ORVHttpClientNet, QueryAndFormValuesArriveEscaped) {
  std::map<ORVString, ORVString> fields = {{ORVString("q"), ORVString("a b&c")}, {ORVString("ș"), ORVString("1")}};
  // Worked: space is %20, & is %26, and ș (UTF-8 bytes C8 99) is %C8%99; the map's order puts q
  // first.
  EXPECT_EQ(ORVHttpClient::queryString(fields), ORVString("q=a%20b%26c&%C8%99=1"));
  EXPECT_EQ(ORVHttpClient::queryString({}), ORVString(""));

  ORVHttpClient http = client();
  EXPECT_EQ(parseEcho(http.get(ORVString("/echo"), {})).path, "/echo"); // no "?" for no parameters
  EXPECT_EQ(parseEcho(http.get(ORVString("/echo"), fields)).path, "/echo?q=a%20b%26c&%C8%99=1");

  Seen form =
      parseEcho(http.post(ORVString("/echo"), {{ORVString("v"), ORVString("a b&c")}}, ORVHttpClient::FormUrlEncoded));
  EXPECT_EQ(form.method, "POST");
  // The form body uses the same escaping as the query string.
  EXPECT_EQ(form.body, "v=a%20b%26c");
  EXPECT_EQ(form.header("Content-Type"), "application/x-www-form-urlencoded");

  // The same handle after a POST: a plain GET without the old body.
  Seen again = parseEcho(http.get(ORVString("/echo")));
  EXPECT_EQ(again.method, "GET");
  EXPECT_EQ(again.body, "");
  // An empty Content-Length means absent: the body and length of the POST were cleared from the
  // handle.
  EXPECT_EQ(again.header("Content-Length"), "");
}

TEST_F(ORVHttpClientNet, MultipartBodyParsesWithPythonEmail) {
  // Binary bytes, a boundary-like dash pair among them; no CR or LF, which Python's
  // parser would turn into LF inside a part.
  std::string binary("PDF\0--x\xff\x01\x7f", 10);
  std::map<ORVString, ORVString> fields;
  fields[ORVString("cif")] = ORVString("RO16341004");
  fields[ORVString("denumire")] = ORVString("Firma „Ăla” SRL");
  ORVString raw;
  // appendRaw is given the length, so the NUL at the fourth byte and the bytes after it are kept.
  raw.appendRaw(binary.data(), (int)binary.size());
  fields[ORVString("fisier")] = raw;
  ORVHttpClient http = client();
  Seen seen = parseEcho(http.post(ORVString("/echo"), fields, ORVHttpClient::Multipart));
  // The saved file is a MIME document: the Content-Type with its boundary, a blank line, then the
  // body exactly as the server got it.
  orvtest::writeFile(dir.file("body"), "Content-Type: " + seen.header("Content-Type") + "\r\n\r\n" + seen.body);
  const char *zScript = R"(
import sys, email, email.policy, hashlib
msg = email.message_from_binary_file(open(sys.argv[1], 'rb'), policy=email.policy.HTTP)
assert msg.get_content_type() == 'multipart/form-data', msg.get_content_type()
for part in msg.iter_parts():
    data = part.get_payload(decode=True)
    print(part.get_param('name', header='content-disposition'), hashlib.sha256(data).hexdigest())
)";
  auto py = orvtest::run({"/usr/bin/python3", "-c", zScript, dir.file("body")});
  ASSERT_EQ(py.status, 0) << py.err;
  // sha256sum prints 64 hex digits first; matching its hashes against Python's shows that each
  // decoded part arrived byte for byte.
  auto sha = [&](const std::string& s) { return orvtest::run({"sha256sum"}, s).out.substr(0, 64); };
  EXPECT_EQ(py.out,
            "cif " + sha("RO16341004") + "\ndenumire " + sha("Firma „Ăla” SRL") + "\nfisier " + sha(binary) + "\n");
}

TEST_F(ORVHttpClientNet, HeadersGoOutOnceSortedWithTheLastValue) {
  ORVHttpClient http = client();
  http.setHeader(ORVString("X-B"), ORVString("1"));
  http.setHeader(ORVString("X-A"), ORVString("2"));
  // Setting X-B again replaces its value rather than adding a second header.
  http.setHeader(ORVString("X-B"), ORVString("3"));
  http.setAuthorization(ORVString("Bearer unu"));
  http.setAuthorization(ORVString("Bearer doi"));
  Seen seen = parseEcho(http.postData(ORVString("/echo"), ORVString("<Invoice/>"), ORVString("text/xml")));
  EXPECT_EQ(seen.count("X-B"), 1);
  EXPECT_EQ(seen.header("X-B"), "3");
  EXPECT_EQ(seen.header("Authorization"), "Bearer doi");
  EXPECT_EQ(seen.header("Content-Type"), "text/xml");
  EXPECT_EQ(seen.body, "<Invoice/>");
  std::vector<std::string> ours;
  for(const auto& h : seen.headers)
    if(h.first == "Authorization" || h.first.rfind("X-", 0) == 0) ours.push_back(h.first);
  // Our headers go out sorted by name: Authorization, X-A, X-B.
  EXPECT_EQ(ours, (std::vector<std::string>{"Authorization", "X-A", "X-B"}));
  // A CR LF in a value would start a new header line, so setHeader throws instead.
  EXPECT_THROW(http.setHeader(ORVString("X-C"), ORVString("a\r\nX-Injected: 1")), ORVException_old);
}

TEST_F(ORVHttpClientNet, BasicAuthenticationGoesToTheServer) {
  ORVHttpClient http = client();
  http.setUser(ORVString("ion"));
  http.setPassword(ORVString("parola"));
  // The value is base64 of "ion:parola".
  EXPECT_EQ(parseEcho(http.get(ORVString("/echo"))).header("Authorization"), "Basic aW9uOnBhcm9sYQ==");
}

TEST_F(ORVHttpClientNet, TokenNeverFollowsToPlainHttpNorToAnotherHost) {
  orvtest::StandIn plain({standin("https_server.py"), "--plain"});
  ASSERT_GT(plain.port(), 0);
  std::string plainEcho = "http://127.0.0.1:" + std::to_string(plain.port()) + "/echo";
  std::string otherHostEcho = "https://localhost:" + std::to_string(server->port()) + "/echo";
  std::map<ORVString, ORVString> toPlain = {{ORVString("to"), ORVString(plainEcho)}};
  std::map<ORVString, ORVString> toOther = {{ORVString("to"), ORVString(otherHostEcho)}};

  ORVHttpClient anonymous = client(); // without a token any redirect target is fine
  EXPECT_EQ(parseEcho(anonymous.get(ORVString("/goto"), toPlain)).path, "/echo");

  ORVHttpClient withToken = client();
  withToken.setAuthorization(ORVString("Bearer secret-token-123"));
  // With a token set, a redirect to plain HTTP throws, and the token never shows in that server's
  // output.
  EXPECT_THROW(withToken.get(ORVString("/goto"), toPlain), ORVException_old);
  EXPECT_EQ(plain.output().find("secret-token-123"), std::string::npos);
  Seen atOther = parseEcho(withToken.get(ORVString("/goto"), toOther));
  EXPECT_EQ(atOther.header("Authorization"), ""); // followed, but without the token

  // A session of an https site keeps to https too.
  ORVHttpClient httpsOnly = client();
  httpsOnly.setHttpsOnly(true);
  const size_t seenBefore = plain.output().size();
  EXPECT_THROW(httpsOnly.get(ORVString("/goto"), toPlain), ORVException_old);
  // The unchanged output size shows that no request reached the plain server at all.
  EXPECT_EQ(plain.output().size(), seenBefore);
}

TEST_F(ORVHttpClientNet, StderrNeverShowsTheBearerToken) {
  const std::string token = "eyJhbGciOiJSUzI1NiJ9.secret-token-987";
  for(bool bTrace : {false, true}) {
    SCOPED_TRACE(bTrace ? "debug trace on" : "default");
    ORVHttpClient::setTraceEnabled(bTrace);
    orvtest::StderrCapture capture(dir.file("stderr.txt"));
    {
      // The client lives in this block, so anything written while it is destroyed lands in the
      // capture too.
      ORVHttpClient http = client();
      http.setAuthorization(ORVString(("Bearer " + token).c_str()));
      http.setCookies(ORVString("sesiune=cookie-secret"));
      http.postData(ORVString("/echo"), ORVString("<Invoice>corp-secret</Invoice>"), ORVString("text/xml"));
      http.get(ORVString("/set-cookie"));
      http.get(ORVString("/echo"));
    }
    std::string err = capture.finish();
    // "secret" must not appear at all: the token, the cookie value and the body all contain that
    // word.
    EXPECT_EQ(err.find("secret"), std::string::npos) << err;
    // With tracing on, the Authorization header is printed masked; with it off, nothing at all is
    // written.
    if(bTrace)
      EXPECT_NE(err.find("Authorization: ***"), std::string::npos) << err;
    else
      EXPECT_EQ(err, "");
  }
}

TEST_F(ORVHttpClientNet, TransferTimeLimitHasATestOverride) {
  // The server answers after 3 s, well inside the default 10 s: only the shortened
  // limit makes this request fail.
  ORVNetConfig::httpTimeoutMs = 300;
  ORVHttpClient http = client();
  try {
    http.post(ORVString("/slow?ms=3000"), {{ORVString("a"), ORVString("b")}}, ORVHttpClient::FormUrlEncoded);
    ADD_FAILURE() << "no time-out";
  }
  catch(const ORVException_old& e) {
    EXPECT_EQ(e.code, 2); // POST
    // where carries the transfer error, which names the time-out.
    EXPECT_NE(e.where.toStdString().find("Timeout"), std::string::npos) << e.where.text();
  }
}

TEST_F(ORVHttpClientNet, StopsAReplyBodyAtTheCap) {
  // Endless bytes without a length, a length far past the cap, and a small gzip body that
  // decodes past it: each ends in the client's own error, not in a process grown without bound.
  const char *const paths[] = {"/endless", "/huge", "/gzip-bomb"};
  for(const char *zPath : paths) {
    SCOPED_TRACE(zPath);
    ORVHttpClient http = client();
    try {
      http.get(ORVString(zPath));
      ADD_FAILURE() << "the whole body was taken";
    }
    catch(const ORVException_old& e) {
      // The cap is 32 MiB; code 1 marks the GET.
      EXPECT_EQ(e.message.toStdString(), "Răspunsul serverului depășește 32 MiB și nu a fost citit.");
      EXPECT_EQ(e.code, 1);
    }
    // The client stays usable.
    EXPECT_EQ(http.get(ORVString("/status/404")).toStdString(), "corp 404");
  }
}
