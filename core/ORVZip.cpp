// ZIP archives through libzip. Entries are added from copies of the caller's bytes (or
// from files read at close time) with their names marked UTF-8, and the archive is only
// written when it is closed, so close() reports a failed write rather than leaving a
// broken file unnoticed. Reading takes one named entry out of an archive in memory,
// refuses entries over kMaxEntrySize before allocating anything for them, and allocates
// only for the bytes that actually come out of the entry.

#include "core/ORVZip.h"

#include "core/ORVException_old.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <zip.h>

struct ORVZip::Priv {
  zip_t *pArchive = nullptr; // the open archive being written, or none
};

namespace {

/// libzip's text for an error record.
ORVString errorText(zip_error_t *pError) {
  return ORVString(zip_error_strerror(pError));
}

/// libzip's text for one of its error codes (ZIP_ER_…).
ORVString codeText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  const ORVString text = errorText(&error);
  zip_error_fini(&error);
  return text;
}

/// Discards (never writes) an archive opened for reading.
struct ArchiveDiscard {
  void operator()(zip_t *p) const { zip_discard(p); }
};
using ReadArchive = std::unique_ptr<zip_t, ArchiveDiscard>;

/// Closes an entry opened for reading.
struct EntryClose {
  void operator()(zip_file_t *p) const { zip_fclose(p); }
};
using ReadEntry = std::unique_ptr<zip_file_t, EntryClose>;

/// Keeps a libzip error record initialised for the length of one read.
class ErrorRecord {
public:
  ErrorRecord() { zip_error_init(&m_error); }
  ~ErrorRecord() { zip_error_fini(&m_error); }
  ErrorRecord(const ErrorRecord&) = delete;
  ErrorRecord& operator=(const ErrorRecord&) = delete;
  zip_error_t *get() { return &m_error; }

private:
  zip_error_t m_error;
};

/// Adding to a writer that has no archive open is an error, not a crash.
void requireArchive(zip_t *pArchive, const char *zWhere) {
  if(!pArchive) throw ORVException_old("Nu este deschisă nicio arhivă ZIP.", zWhere);
}

} // namespace

ORVZip::ORVZip() : d(std::make_unique<Priv>()) {}

ORVZip::~ORVZip() {
  if(!d->pArchive) return;
  if(zip_close(d->pArchive) != 0) {
    // A destructor must not throw: say what was lost, then free the handle unwritten.
    ORVString(zip_strerror(d->pArchive)).print("ORVZip: the archive could not be written: ");
    zip_discard(d->pArchive);
  }
  d->pArchive = nullptr;
}

void ORVZip::create(const ORVString& path) {
  close(); // an archive still open is written first, as its destructor would have done
  int rc = 0;
  zip_t *pArchive = zip_open(path.text(), ZIP_CREATE | ZIP_TRUNCATE, &rc);
  if(!pArchive) throw ORVException_old(codeText(rc), "Unable to create zip file");
  d->pArchive = pArchive;
}

void ORVZip::addDir(const ORVString& name) {
  requireArchive(d->pArchive, "Unable to add directory in zip file");
  if(zip_dir_add(d->pArchive, name.text(), ZIP_FL_ENC_UTF_8) < 0) {
    throw ORVException_old(zip_strerror(d->pArchive), "Unable to add directory in zip file");
  }
}

void ORVZip::addFile(const ORVString& path) {
  // Length -1 reads the file to its end (libzip 1.7 has no ZIP_LENGTH_TO_END).
  requireArchive(d->pArchive, "Unable to create file source");
  zip_source_t *pSource = zip_source_file(d->pArchive, path.text(), 0, -1);
  if(!pSource) {
    throw ORVException_old(zip_strerror(d->pArchive), "Unable to create file source");
  }
  if(zip_file_add(d->pArchive, path.text(), pSource, ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(pSource);
    throw ORVException_old(zip_strerror(d->pArchive), "Unable to add file to zip");
  }
}

void ORVZip::addBuffer(const ORVString& data, const ORVString& name, Method method) {
  requireArchive(d->pArchive, "Unable to create buffer source");
  // libzip reads entry data only at close time, so it gets a block of its own to free.
  const size_t nData = size_t(data.length());
  void *pCopy = nullptr;
  if(nData > 0) {
    pCopy = malloc(nData);
    if(!pCopy) throw ORVException_old(codeText(ZIP_ER_MEMORY), "Unable to create buffer source");
    memcpy(pCopy, data.text(), nData);
  }
  zip_source_t *pSource = zip_source_buffer(d->pArchive, pCopy, nData, 1);
  if(!pSource) {
    free(pCopy);
    throw ORVException_old(zip_strerror(d->pArchive), "Unable to create buffer source");
  }
  // No ZIP_FL_OVERWRITE: a name already in the archive is an error, not a replacement.
  const zip_int64_t index = zip_file_add(d->pArchive, name.text(), pSource, ZIP_FL_ENC_UTF_8);
  if(index < 0) {
    zip_source_free(pSource);
    throw ORVException_old(zip_strerror(d->pArchive), "Unable to add file to zip");
  }
  if(method == Method::Store && zip_set_file_compression(d->pArchive, zip_uint64_t(index), ZIP_CM_STORE, 0) != 0)
    throw ORVException_old(zip_strerror(d->pArchive), "Unable to add file to zip");
}

void ORVZip::close() {
  if(!d->pArchive) return;
  zip_t *pArchive = d->pArchive;
  d->pArchive = nullptr;
  if(zip_close(pArchive) != 0) {
    const ORVString message(zip_strerror(pArchive));
    zip_discard(pArchive);
    throw ORVException_old(message, "Unable to write zip file");
  }
}

ORVString ORVZip::readEntry(const ORVString& archive, const ORVString& name, uint64_t maxSize) {
  ErrorRecord error;
  // The bytes stay the caller's: no free flag.
  zip_source_t *pSource = zip_source_buffer_create(archive.text(), zip_uint64_t(archive.length()), 0, error.get());
  if(!pSource) throw ORVException_old(errorText(error.get()), "Unable to create source");

  ReadArchive pArchive(zip_open_from_source(pSource, 0, error.get()));
  if(!pArchive) {
    zip_source_free(pSource);
    throw ORVException_old(errorText(error.get()), "Unable to create zip file");
  }

  zip_stat_t st;
  zip_stat_init(&st);
  if(zip_stat(pArchive.get(), name.text(), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE)) {
    throw ORVException_old(zip_strerror(pArchive.get()), "Unable to stat file");
  }
  // The size comes from the archive itself: check it before allocating for it.
  if(st.size > maxSize) {
    throw ORVException_old(ORVString::formatted("Fișierul din arhivă depășește %llu MiB și nu poate fi citit.",
                                                (unsigned long long)((maxSize + (1 << 20) - 1) >> 20)),
                           "Unable to read file");
  }

  ReadEntry pEntry(zip_fopen(pArchive.get(), name.text(), 0));
  if(!pEntry) throw ORVException_old(zip_strerror(pArchive.get()), "Unable to open file");

  // The stated size is only a claim: the buffer grows with the bytes that really come out
  // of the entry, so a few hundred bytes claiming 64 MiB cost a few hundred bytes. Reading
  // on to the end also makes libzip check the CRC; more bytes than stated is an error.
  std::string bytes;
  char aChunk[16384];
  for(;;) {
    const zip_int64_t n = zip_fread(pEntry.get(), aChunk, sizeof aChunk);
    if(n <= 0) {
      if(n < 0) throw ORVException_old(ORVString(zip_file_strerror(pEntry.get())), "Unable to read file");
      break;
    }
    if(zip_uint64_t(n) > st.size - zip_uint64_t(bytes.size()))
      throw ORVException_old(codeText(ZIP_ER_INCONS), "Unable to read file");
    bytes.append(aChunk, size_t(n));
  }
  if(zip_uint64_t(bytes.size()) != st.size) throw ORVException_old(codeText(ZIP_ER_INCONS), "Unable to read file");
  pEntry.reset();

  ORVString result;
  result.appendRaw(bytes.data(), int(bytes.size()));
  return result;
}
