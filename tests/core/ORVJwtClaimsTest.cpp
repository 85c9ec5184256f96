// The time claims of an access token: numbers taken whole, fractions dropped, and a claim
// outside 1970 … 9999 (1e300, -1e300, NaN-like texts, 2^64) making the whole token unreadable
// instead of overflowing a conversion.
#include "core/ORVJwtClaims.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// header.claims.signature with the claims Base64url-encoded, as the authority issues them.
ORVString tokenWith(const std::string& claims) {
  ORVString payload;
  payload.appendRaw(claims.data(), int(claims.size()));
  std::string b64 = payload.toBase64().toStdString();
  for(char& c : b64) {
    if(c == '+') c = '-';
    if(c == '/') c = '_';
  }
  while(!b64.empty() && b64.back() == '=')
    b64.pop_back();
  return ORVString("eyJhbGciOiJSUzUxMiJ9." + b64 + ".c2lnbg");
}

} // namespace

TEST(ORVJwtClaims, TakesTimeClaimsInRangeAndRefusesTheRest) {
  struct Row {
    const char *zClaims;
    int64_t iat, exp, nbf;
  };
  const Row rows[] = {
      {R"({"iat":1700000000,"exp":1707776000})", 1700000000, 1707776000, 0},
      {R"({"iat":5,"exp":7.9,"nbf":"x"})", 5, 7, 0},   // fractions dropped, a text is no claim
      {R"({"iat":253402300799})", 253402300799, 0, 0}, // the last second of 9999
      {R"({"iat":1e300,"exp":-1e300})", 0, 0, 0},      // out of range: the token is invalid
      {R"({"iat":1700000000,"exp":-1})", 0, 0, 0},
      {R"({"iat":1700000000,"nbf":253402300800})", 0, 0, 0},
      {R"({"exp":18446744073709551615})", 0, 0, 0},
      {R"({"exp":-9223372036854775808})", 0, 0, 0},
      {R"({"exp":9.3e18})", 0, 0, 0},
      {R"([1,2])", 0, 0, 0},
      {R"({"iat":)", 0, 0, 0},
  };
  for(const Row& r : rows) {
    SCOPED_TRACE(r.zClaims);
    const ORVJwtClaims claims = parseJwtClaims(tokenWith(r.zClaims));
    EXPECT_EQ(claims.iat, r.iat);
    EXPECT_EQ(claims.exp, r.exp);
    EXPECT_EQ(claims.nbf, r.nbf);
  }
  EXPECT_EQ(parseJwtClaims(ORVString("no dots at all")).iat, 0);
}
