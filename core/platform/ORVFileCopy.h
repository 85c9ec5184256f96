#pragma once
// Whole-file copies that never leave a partial target: the bytes go to a temporary file
// beside the target, are synced to disk and renamed over it. Used by the database backup
// and restore, whose files hold a company's whole history.

#include "core/ORVString.h"

#include <vector>

/// Safe copies and replacements of whole files. Every operation returns 0 or the errno of
/// the call that failed; a failed operation leaves no temporary file behind.
class ORVFileCopy {
public:
  /// Copies `source` to a new temporary file in the folder of `besideFile`, created with
  /// `mode` and synced; `tempOut` takes its path (empty on failure).
  static int copyToTemp(const ORVString& source, const ORVString& besideFile, int mode, ORVString& tempOut);
  /// Copies `source` over `target` through copyToTemp and rename(): `target` is either its
  /// old self or the complete copy, never a part of one.
  static int copyReplacing(const ORVString& source, const ORVString& target, int mode);
  /// Creates a new empty temporary file with `mode` in the folder of `besideFile`, named
  /// after it; `tempOut` takes its path and `fdOut` the open descriptor (-1 on failure).
  static int openTemp(const ORVString& besideFile, int mode, ORVString& tempOut, int& fdOut);
  /// Renames `from` to `to` (replacing it) and syncs the folder of `to`.
  static int rename(const ORVString& from, const ORVString& to);
  /// A second name (hard link) for `file` beside it, so that the content survives a rename
  /// over `file`; `keptOut` takes the new name.
  static int keepAside(const ORVString& file, ORVString& keptOut);
  /// Creates an empty file with `mode` when none exists at `path`; 0 when one already exists.
  static int createEmpty(const ORVString& path, int mode);
  /// Takes from a regular file of this user every permission bit that `mode` lacks (0644
  /// becomes 0600 for 0600, 0400 stays 0400); never adds one. A symbolic link, another
  /// user's file or a missing one is left alone. Returns 0, or the errno of the call that failed.
  static int narrowMode(const ORVString& path, int mode);
  /// The names in `folder` (without "." and ".."), unsorted; empty when it cannot be read.
  static std::vector<ORVString> namesIn(const ORVString& folder);
  /// Removes the name; errors are ignored (used for temporary and kept names).
  static void remove(const ORVString& path);
  /// Whether something exists at `path`.
  static bool exists(const ORVString& path);
  /// The last part of a path (after the last "/").
  static ORVString fileName(const ORVString& path);
  /// The folder part of a path ("." when it has no "/").
  static ORVString folderOf(const ORVString& path);
};
