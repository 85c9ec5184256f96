// Random bytes for keys and fillers. The kernel's getrandom(2) is the only source: the C
// library's rand() is predictable and shared by the whole process.
#include "core/platform/ORVRandom.h"

#include <cerrno>
#include <sys/random.h>
#include <system_error>

void ORVRandom::fillBytes(void *p, size_t n) {
  unsigned char *out = static_cast<unsigned char *>(p);
  while(n > 0) {
    ssize_t got = getrandom(out, n, 0);
    if(got < 0) {
      if(errno == EINTR) continue;
      throw std::system_error(errno, std::generic_category(), "getrandom");
    }
    out += got;
    n -= static_cast<size_t>(got);
  }
}
