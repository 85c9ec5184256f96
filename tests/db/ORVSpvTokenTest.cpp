// The stored token pair: the refusal order, the 66-character set, the length limit, the
// scrambled row that reads back (checked with the sqlite3 shell), the split into access and
// refresh token and the issue and expiry times read from the token's claims.
#include "db/ORVSpvToken.h"

#include "core/ORVException_old.h"
#include "core/ORVJwtClaims.h"
#include "db/ORVSQLDatabase.h"
#include "tests/support/TestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

const char *const kEmpty = "Nu ați completat codul de autorizare.";
const char *const kSame = "Nu ați inlocuit codul de autorizare vechi cu cel nou.";
const char *const kShort = "Codul de autorizare pare incorect (prea puține caractere).";

std::string invalid(const std::string& c) {
  return "Codul de autorizare pare incorect (conține caracterul invalid \"" + c + "\").";
}

// The Base64url text of `json`, without padding, as a token carries it.
std::string base64Url(const std::string& json) {
  std::string b = ORVString(json).toBase64().toStdString();
  for(char& c : b) {
    if(c == '+') c = '-';
    if(c == '/') c = '_';
  }
  while(!b.empty() && b.back() == '=')
    b.pop_back();
  return b;
}

// A token whose middle part holds `claims`, padded with signature letters to `length`.
std::string makeToken(const std::string& claims, size_t length) {
  std::string token = base64Url("{\"alg\":\"RS512\",\"typ\":\"JWT\"}") + "." + base64Url(claims) + ".";
  while(token.size() < length)
    token += 'S';
  return token;
}

std::string check(const std::string& token, const std::string& stored = "") {
  return ORVSpvToken::check(ORVString(token), ORVString(stored)).toStdString();
}

class ORVSpvTokenStore : public ::testing::Test {
protected:
  orvtest::TempDir dir;
  std::string path = dir.file("orvanta.db");
  ORVSQLDatabase db{ORVSQLDatabase::SQLite};

  void SetUp() override {
    db.open(path.c_str());
    g_database = &db;
    db.exec("CREATE TABLE optiuni (id INTEGER PRIMARY KEY,ctx TEXT,opt TEXT,val TEXT)");
  }
  void TearDown() override { g_database = nullptr; }
  std::string query(const std::string& sql) {
    orvtest::CommandResult r = orvtest::run({"sqlite3", path, sql});
    EXPECT_EQ(r.status, 0) << r.err;
    if(!r.out.empty() && r.out.back() == '\n') r.out.pop_back();
    return r.out;
  }
};

} // namespace

TEST(ORVSpvToken, RefusesInTheOrderOfTheChecks) {
  const std::string good(1600, 'a');
  struct Row {
    std::string token, stored, refusal;
  };
  const Row rows[] = {
      {"", "", kEmpty},
      {"", "abc", kEmpty}, // after clearing the old token
      {good, good, kSame},
      {good, "", ""},                                                          // exactly 1600 characters of the set
      {std::string(1599, 'a'), "", kShort},                                    // one too few
      {std::string(800, 'a') + " " + std::string(800, 'b'), "", invalid(" ")}, // a space inside
      {std::string(800, 'a') + "\n" + std::string(800, 'b'), "", invalid("\n")},
      {"ab cd", "", invalid(" ")}, // an invalid character wins over the length
      {"abc+def", "", invalid("+")},
      {"abc=", "", invalid("=")},
      {"tokenș", "", invalid("ș")}, // a whole UTF-8 character, never half of one
      {std::string(1600, '#'), "", ""},
      {"A-Z_a.z#09" + std::string(1590, 'x'), "", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.token.substr(0, 20));
    EXPECT_EQ(check(r.token, r.stored), r.refusal);
  }
}

TEST(ORVSpvToken, AcceptsExactlyTheSixtySixCharacters) {
  int accepted = 0;
  for(int c = 0; c < 256; ++c)
    if(ORVSpvToken::isTokenChar(static_cast<unsigned char>(c))) ++accepted;
  EXPECT_EQ(accepted, 66);
  for(char c : std::string("-_.#09AZaz"))
    EXPECT_TRUE(ORVSpvToken::isTokenChar(c)) << c;
  for(char c : std::string(" +/=@\t\r\n\""))
    EXPECT_FALSE(ORVSpvToken::isTokenChar(c)) << int(c);
}

TEST(ORVSpvToken, ReadsTheTimesOfTheAccessPart) {
  setenv("TZ", "UTC", 1);
  tzset();
  ORVString issued, expires;
  std::string token = makeToken("{\"iat\":1700000000,\"exp\":1707776000,\"sub\":\"x\"}", 1700) + "#refresh.part";
  ORVSpvToken::times(ORVString(token), issued, expires);
  EXPECT_EQ(issued.toStdString(), "14/11/2023 22:13:20");
  EXPECT_EQ(expires.toStdString(), "12/02/2024 22:13:20");

  // Unreadable claims leave both empty (the token is not refused for that).
  for(const std::string& bad : {std::string("nimic"), std::string("a.b.c"), makeToken("{\"sub\":1}", 10),
                                std::string("#") + token, std::string()}) {
    SCOPED_TRACE(bad.substr(0, 20));
    ORVSpvToken::times(ORVString(bad), issued, expires);
    EXPECT_EQ(issued.length(), 0);
    EXPECT_EQ(expires.length(), 0);
  }
  ORVJwtClaims claims = parseJwtClaims(ORVString(makeToken("{\"iat\":5,\"exp\":7.9,\"nbf\":\"x\"}", 0)));
  EXPECT_EQ(claims.iat, 5);
  EXPECT_EQ(claims.exp, 7);
  EXPECT_EQ(claims.nbf, 0);
}

TEST_F(ORVSpvTokenStore, FirstSaveInsertsLaterSavesUpdateAndTheValueReadsBack) {
  EXPECT_EQ(ORVSpvToken::load().length(), 0);
  std::string first = makeToken("{\"iat\":1}", 1650), second = makeToken("{\"iat\":2}", 1700);
  ORVSpvToken::store(ORVString(first));
  EXPECT_EQ(ORVSpvToken::load().toStdString(), first);
  ORVSpvToken::store(ORVString(second));
  EXPECT_EQ(ORVSpvToken::load().toStdString(), second);
  EXPECT_EQ(query("SELECT COUNT(*) FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'"), "1");

  // The row holds the Base64 text of the scrambled token, never the token itself.
  std::string stored = query("SELECT val FROM optiuni WHERE ctx='EFACTURA' AND opt='access_token'");
  EXPECT_EQ(stored.find(second.substr(0, 40)), std::string::npos);
  orvtest::CommandResult decoded = orvtest::run({"base64", "-d"}, stored);
  ASSERT_EQ(decoded.status, 0) << decoded.err;
  EXPECT_EQ(ORVString::fromBase64(ORVString(stored)).unscramble().toStdString(), second);
}

TEST_F(ORVSpvTokenStore, AStoreFailureThrowsAndAnUnreadableRowLoadsAsNone) {
  db.exec("DROP TABLE optiuni");
  EXPECT_THROW(ORVSpvToken::store(ORVString(std::string(1600, 'a'))), ORVException_old);
  EXPECT_EQ(ORVSpvToken::load().length(), 0);
  g_database = nullptr;
  EXPECT_THROW(ORVSpvToken::store(ORVString("x")), ORVException_old);
  EXPECT_EQ(ORVSpvToken::load().length(), 0);
}

TEST(ORVSpvToken, SplitsThePairAtTheFirstHash) {
  struct Row {
    const char *zToken, *zAccess, *zRefresh;
  };
  const Row rows[] = {
      {"acc#ref", "acc", "ref"}, {"acc#ref#more", "acc", "ref"},
      {"acc", "acc", ""},        {"#ref", "", "ref"},
      {"acc#", "acc", ""},       {"", "", ""},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zToken);
    EXPECT_EQ(ORVSpvToken::accessPart(ORVString(r.zToken)).toStdString(), r.zAccess);
    EXPECT_EQ(ORVSpvToken::refreshPart(ORVString(r.zToken)).toStdString(), r.zRefresh);
  }
}
