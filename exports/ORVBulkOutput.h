#pragma once
// Where a bulk export writes its files: separate files in a folder, or entries of one ZIP
// archive. The archive is made on the first file, so an export that writes nothing leaves an
// existing archive of that name alone; each folder file is written under a temporary name
// and renamed, so a failed write leaves no half file. What could not be written is
// collected for one message at the end.

#include "core/ORVString.h"
#include "core/ORVZip.h"

#include <vector>

/// How far a bulk export has come, and whether the user wants it to stop.
class ORVBulkProgress {
public:
  virtual ~ORVBulkProgress() = default;
  /// File `done` + 1 of `total`, named `name`, is being made.
  virtual void show(int done, int total, const ORVString& name) = 0;
  /// True once the user asked to stop; the export ends after the current file.
  virtual bool cancelled() = 0;
};

/// A progress that is never shown and never cancelled.
class ORVBulkNoProgress : public ORVBulkProgress {
public:
  void show(int, int, const ORVString&) override {}
  bool cancelled() override { return false; }
};

/// One bulk export's destination.
class ORVBulkOutput {
public:
  /// Files go into the existing folder `folder`.
  explicit ORVBulkOutput(const ORVString& folder);
  /// Entries go into the archive `archivePath`, each named `entryPrefix` + its file name.
  ORVBulkOutput(const ORVString& archivePath, const ORVString& entryPrefix);
  ORVBulkOutput(const ORVBulkOutput&) = delete;
  ORVBulkOutput& operator=(const ORVBulkOutput&) = delete;

  /// Writes one file. In a folder a failed write is only recorded (see failed()); an
  /// archive that cannot be made or take the entry throws ORVException_old.
  void add(const ORVString& name, const ORVString& bytes);
  /// Writes the archive and checks it was written; throws ORVException_old when not.
  /// Nothing to do for a folder or an archive that got no entry.
  void close();

  /// True for the archive form.
  bool isArchive() const { return m_archiveMode; }
  /// The folder or the archive's path.
  const ORVString& path() const { return m_path; }
  /// Files written (archive entries added) so far.
  int written() const { return m_written; }
  /// The names of the files that could not be written, each with the system's reason.
  const std::vector<ORVString>& failed() const { return m_failed; }
  /// One message naming the files that could not be written.
  ORVString failedText() const;

private:
  bool m_archiveMode = false;
  ORVString m_path;        // the folder, or the archive file
  ORVString m_entryPrefix; // archive entries' prefix
  ORVZip m_zip;            // open from the first entry until close()
  bool m_zipOpen = false;  // m_zip holds an open archive
  int m_written = 0;
  std::vector<ORVString> m_failed;
};
