// Reads the time claims of an access token without checking its signature: the dialogs only
// show when the token was issued and when it expires (RFC 7519 section 4.1.4 and 4.1.6);
// the tax authority is the one that verifies it. A time claim out of range makes the whole
// token unreadable.
#include "core/ORVJwtClaims.h"

#include <nlohmann/json.hpp>

namespace {

// The latest NumericDate taken: 9999-12-31 23:59:59 UTC. Beyond it (or before 1970) a claim
// is no date this program can show or compute with.
const int64_t kLatestDate = 253402300799;

// Thrown for a claim out of range; parseJwtClaims turns it into an invalid token.
struct ClaimOutOfRange {};

// A NumericDate claim: a JSON number (fractions dropped), else 0; a number outside
// 0 … kLatestDate throws ClaimOutOfRange.
int64_t numericDate(const nlohmann::json& claims, const char *zName) {
  auto it = claims.find(zName);
  if(it == claims.end()) return 0;
  if(it->is_number_unsigned()) {
    const uint64_t value = it->get<uint64_t>();
    if(value > uint64_t(kLatestDate)) throw ClaimOutOfRange();
    return static_cast<int64_t>(value);
  }
  if(it->is_number_integer()) {
    const int64_t value = it->get<int64_t>();
    if(value < 0 || value > kLatestDate) throw ClaimOutOfRange();
    return value;
  }
  if(it->is_number_float()) {
    // Compared as a double first: NaN and ±1e300 must never reach the conversion.
    const double value = it->get<double>();
    if(!(value >= 0 && value <= double(kLatestDate))) throw ClaimOutOfRange();
    return static_cast<int64_t>(value);
  }
  return 0;
}

} // namespace

ORVJwtClaims parseJwtClaims(const ORVString& accessPart) {
  ORVJwtClaims result;
  try {
    std::string token = accessPart.toStdString();
    size_t first = token.find('.');
    if(first == std::string::npos) return result;
    size_t second = token.find('.', first + 1);
    std::string payload = token.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    // fromBase64 reads the URL-safe alphabet too and needs no padding.
    ORVString json = ORVString::fromBase64(ORVString(payload));
    nlohmann::json claims = nlohmann::json::parse(json.toStdString());
    if(!claims.is_object()) return result;
    result.iat = numericDate(claims, "iat");
    result.exp = numericDate(claims, "exp");
    result.nbf = numericDate(claims, "nbf");
  }
  catch(...) {
    result = ORVJwtClaims();
  }
  return result;
}
