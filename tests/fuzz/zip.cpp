// One entry read out of an archive from outside (the authority's downloads): by a fixed
// name and by the name of the archive's first entry.
#include "core/ORVException_old.h"
#include "core/ORVZip.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <zip.h>

namespace {

// The name of the archive's first entry, or empty; read with libzip directly.
ORVString firstName(const ORVString& archive) {
  ORVString name;
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t *pSource = zip_source_buffer_create(archive.text(), zip_uint64_t(archive.length()), 0, &error);
  if(pSource) {
    zip_t *pArchive = zip_open_from_source(pSource, ZIP_RDONLY, &error);
    if(pArchive) {
      const char *zName = zip_get_num_entries(pArchive, 0) > 0 ? zip_get_name(pArchive, 0, ZIP_FL_ENC_RAW) : nullptr;
      if(zName) name.appendRaw(zName, int(strnlen(zName, 4096)));
      zip_discard(pArchive);
    }
    else
      zip_source_free(pSource);
  }
  zip_error_fini(&error);
  return name;
}

void read(const ORVString& archive, const ORVString& name) {
  try {
    const ORVString entry = ORVZip::readEntry(archive, name);
    if(uint64_t(entry.length()) > ORVZip::kMaxEntrySize) __builtin_trap();
  }
  catch(const ORVException_old&) {
  }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  ORVString archive;
  archive.appendRaw(pData, int(nData));
  read(archive, "a.xml");
  const ORVString name = firstName(archive);
  if(name.length() > 0) read(archive, name);
  return 0;
}
