/*
 * Reads a whole file into an ORVFileBytes, and writes bytes or text to a file, replacing it,
 * through stdio. Each failure throws std::runtime_error naming the path and the system's reason
 * taken from errno. Both writers share writeAll, which checks the write and the close separately.
 */
#include "einvoice/ORVFileBytes.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace {

// Deleter so FilePtr closes the file on every exit, thrown errors included.
struct FileClose {
  void operator()(FILE *f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<FILE, FileClose>;

std::string systemError(int err) {
  // An errno of 0 is reported as EIO, so a failure that set no errno still gets a reason.
  return std::strerror(err != 0 ? err : EIO);
}

void writeAll(const std::string& path, const void *data, size_t size) {
  FilePtr f(std::fopen(path.c_str(), "wb"));
  if(!f)
    throw std::runtime_error("Nu s-a putut deschide fișierul pentru scriere: " + path +
                             ". Eroare: " + systemError(errno));
  errno = 0;
  // A size of 0 skips fwrite, so an empty file is written without touching data.
  const bool written = size == 0 || std::fwrite(data, 1, size, f.get()) == size;
  // A full disk may show only at the close, which flushes the buffer.
  const int writeErr = errno;
  errno = 0;
  // release hands the handle over so the deleter does not close it again. When the write
  // succeeded, the close's own errno is the one reported.
  const bool closed = std::fclose(f.release()) == 0;
  if(!written || !closed)
    throw std::runtime_error("Eroare la scrierea fișierului: " + path +
                             ". Eroare: " + systemError(written ? errno : writeErr));
}

} // namespace

ORVFileBytes readFileBytes(const std::string& path) {
  FilePtr f(std::fopen(path.c_str(), "rb"));
  if(!f) throw std::runtime_error("Nu s-a putut deschide fișierul: " + path + ". Eroare: " + systemError(errno));
  errno = 0;
  long size = -1;
  // The size comes from seeking to the end. A failed seek or ftell leaves -1, which throws below.
  if(std::fseek(f.get(), 0, SEEK_END) == 0) size = std::ftell(f.get());
  if(size < 0 || std::fseek(f.get(), 0, SEEK_SET) != 0)
    throw std::runtime_error("Eroare la citirea fișierului: " + path + ". Eroare: " + systemError(errno));
  ORVFileBytes bytes(static_cast<size_t>(size));
  // A 0-byte file skips fread and returns an empty buffer.
  if(size > 0 && std::fread(bytes.data(), 1, bytes.size(), f.get()) != bytes.size())
    throw std::runtime_error("Eroare la citirea fișierului: " + path + ". Eroare: " + systemError(errno));
  return bytes;
}

void writeFileBytes(const std::string& path, const ORVFileBytes& bytes) {
  writeAll(path, bytes.data(), bytes.size());
}

void writeFileBytes(const std::string& path, const std::string& text) {
  writeAll(path, text.data(), text.size());
}
