#pragma once
// The program's name and version, in one place.

/// The version text that `--version` prints and the schema's `appver` records.
inline constexpr const char *ORV_VERSION = "1.9.5";
/// The product name shown in titles.
inline constexpr const char *ORV_PRODUCT = "Orvanta";
