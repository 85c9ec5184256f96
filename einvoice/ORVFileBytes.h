#pragma once
// Whole-file reads and writes of the e-invoice imports, failing with the file's name and
// the system's reason in Romanian.

#include "einvoice/ORVPkcs7.h"

#include <string>

/// The whole file. Throws std::runtime_error when it cannot be opened or read whole.
ORVFileBytes readFileBytes(const std::string& path);
/// Writes the whole file, replacing it. Throws std::runtime_error when it cannot be opened
/// or written whole.
void writeFileBytes(const std::string& path, const ORVFileBytes& bytes);
/// The same with the data as a text.
void writeFileBytes(const std::string& path, const std::string& text);
