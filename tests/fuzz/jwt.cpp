// The claims of an access token: any bytes as the token's text, and any bytes as the JSON
// of its middle part.
#include "core/ORVJwtClaims.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  ORVString text;
  text.appendRaw(pData, int(nData));
  parseJwtClaims(text);
  // The same bytes as the decoded claims of a token.
  const ORVString token = ORVString("eyJhbGciOiJSUzUxMiJ9.") + text.toBase64() + ".c2ln";
  const ORVJwtClaims claims = parseJwtClaims(token);
  if(claims.iat < 0 || claims.exp < 0 || claims.nbf < 0) __builtin_trap();
  return 0;
}
