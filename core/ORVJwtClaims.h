#pragma once
// The time claims of an access token (a JSON Web Token, RFC 7519): when it was issued,
// when it expires and from when it may be used.

#include "core/ORVString.h"

#include <cstdint>

/// Seconds since 1970 of the three time claims; 0 for a claim that is absent or unreadable.
struct ORVJwtClaims {
  int64_t iat = 0; // issued at
  int64_t exp = 0; // expires at
  int64_t nbf = 0; // not before
};

/// The claims of the token's middle part (Base64url JSON); every field 0 when the text is
/// not a readable token or a time claim lies outside 1970 … 9999. Never throws.
ORVJwtClaims parseJwtClaims(const ORVString& accessPart);
