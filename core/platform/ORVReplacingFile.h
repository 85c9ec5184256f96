#pragma once
// A file written under a temporary name beside its target and renamed over it only when
// every write, the sync and the close succeeded: a failed or abandoned write never replaces
// a good file with a truncated one, and leaves nothing behind.

#include "core/ORVString.h"

#include <cstddef>

/// One replacing write of a whole file. Every operation returns 0 or the errno of the call
/// that failed; the first failure sticks and later writes return it again.
class ORVReplacingFile {
public:
  /// Nothing open.
  ORVReplacingFile() = default;
  /// Abandons an uncommitted file: the temporary file is removed, the target left as it was.
  ~ORVReplacingFile();
  ORVReplacingFile(const ORVReplacingFile&) = delete;
  ORVReplacingFile& operator=(const ORVReplacingFile&) = delete;

  /// Creates the temporary file with `mode` in the folder of `target` (ENOENT when the
  /// folder is missing, EACCES when it is not writable).
  int open(const ORVString& target, int mode = 0644);
  /// Appends bytes to the temporary file.
  int write(const void *pData, size_t nBytes);
  /// Syncs and closes the temporary file and renames it over the target; on failure the
  /// temporary file is removed.
  int commit();
  /// Closes and removes the temporary file; the target stays as it was.
  void abort();
  /// The first failure so far, 0 when none.
  int error() const { return m_error; }
  /// The path of the temporary file while one is open.
  const ORVString& tempPath() const { return m_tempPath; }

private:
  ORVString m_target;   // the path the file gets on commit
  ORVString m_tempPath; // the temporary name beside it
  int m_fd = -1;        // the open temporary file
  int m_error = 0;      // first failure, sticky
};
