#pragma once
// ORVZip: writes ZIP archives from memory buffers and files, and reads one named entry
// out of an archive held in memory. A thin layer over libzip; every failure is thrown
// as an ORVException_old whose message is libzip's text and whose location names the step.

#include "core/ORVString.h"

#include <cstdint>
#include <memory>

class ORVZip {
public:
  /// The largest entry `readEntry` hands out (64 MiB), so that a hostile archive cannot
  /// make the program allocate more than that.
  static constexpr uint64_t kMaxEntrySize = uint64_t(64) << 20;

  /// No archive open.
  ORVZip();
  /// Closes (and so writes) an archive still open; a failure can only be logged here,
  /// so callers that must know whether the archive was written call close() themselves.
  ~ORVZip();
  ORVZip(const ORVZip&) = delete;
  ORVZip& operator=(const ORVZip&) = delete;

  /// Opens a new archive at the path; an existing file is replaced when the archive is closed.
  void create(const ORVString& path);
  /// Adds a folder entry ("/" is appended when the name has none).
  void addDir(const ORVString& name);
  /// Adds the file at the path as an entry named by that path; the file is read at close().
  void addFile(const ORVString& path);
  /// How an entry's bytes are kept in the archive.
  enum class Method {
    Deflate, // compressed
    Store    // as they are: for bytes that are compressed already (PDF, ZIP)
  };
  /// Adds a copy of the bytes as the named entry; the caller's text may go right away.
  void addBuffer(const ORVString& data, const ORVString& name, Method method = Method::Deflate);
  /// Writes the archive and releases it; throws when it could not be written.
  void close();

  /// The raw bytes of the entry with exactly this name in the archive held in `archive`;
  /// an entry larger than `maxSize` bytes is refused unread.
  static ORVString readEntry(const ORVString& archive, const ORVString& name, uint64_t maxSize = kMaxEntrySize);

private:
  struct Priv;
  std::unique_ptr<Priv> d;
};
