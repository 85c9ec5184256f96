#pragma once
// A PDF file as the destination of a PDF stream: written under a temporary name beside the
// target and renamed only when the whole document, the sync and the close succeeded.

#include "core/platform/ORVReplacingFile.h"
#include "printing/ORVPdfSink.h"

/// One PDF file being written.
class ORVPdfFile : public ORVPdfSink {
public:
  /// The failure text of a PDF that could not be saved, with the reason for `errorNumber`.
  static ORVString failureText(int errorNumber);

  /// Opens the temporary file beside `path`; throws ORVException_old ("ORVPdfFile::open()")
  /// with failureText() when the folder is missing or not writable.
  explicit ORVPdfFile(const ORVString& path);
  /// Removes the temporary file unless committed; an existing file at the path stays.
  ~ORVPdfFile() override = default;

  /// Appends a chunk; false after any failure.
  bool write(const unsigned char *pData, unsigned int nBytes) override;
  /// Renames the complete file to its path; throws ORVException_old ("ORVPdfFile::commit()").
  void commit() override;
  /// The text for the first failure.
  ORVString failureText() const override;
  /// The target path.
  const ORVString& path() const { return m_path; }

private:
  ORVString m_path;
  ORVReplacingFile m_file;
};
