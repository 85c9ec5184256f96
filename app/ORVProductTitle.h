#pragma once
// The product title that the main window's title and the about box show.

#include "core/ORVString.h"

/// "Orvanta v1.9.5 (Linux/x86_64)": the product, its version, the system and the machine
/// architecture as `uname -m` reports it.
ORVString productTitle();
