#pragma once
// The 64-bit text hash that keys stored column widths.

#include <cstddef>
#include <cstdint>
#include <string_view>

/// CityHash64 (version 1.0, no seed) of a byte text, computed exactly as LLVM libc++
/// computes std::hash<std::string> where size_t has 64 bits. Stored width texts carry
/// these values, so the function must never change.
class ORVTextHash {
public:
  /// The hash of the bytes [data, data + length).
  static uint64_t hash(const void *data, size_t length);
  /// The hash of the text's bytes.
  static uint64_t hash(std::string_view text) { return hash(text.data(), text.size()); }
};
