#pragma once
// Random bytes from the kernel, for keys and fillers that must not be guessable.

#include <cstddef>

class ORVRandom {
public:
  /// Fills n bytes at p from getrandom(2); throws std::system_error when the kernel refuses.
  static void fillBytes(void *p, size_t n);
};
