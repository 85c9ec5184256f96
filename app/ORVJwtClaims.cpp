// Reads the time claims of an access token without checking its signature: the dialogs only
// show when the token was issued and when it expires (RFC 7519 section 4.1.4 and 4.1.6);
// the tax authority is the one that verifies it.
#include "app/ORVJwtClaims.h"

#include <nlohmann/json.hpp>

namespace {

// A NumericDate claim: a JSON number (fractions dropped), else 0.
int64_t numericDate(const nlohmann::json& claims, const char *zName) {
  auto it = claims.find(zName);
  if(it == claims.end()) return 0;
  if(it->is_number_integer()) return it->get<int64_t>();
  if(it->is_number_float()) return static_cast<int64_t>(it->get<double>());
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
