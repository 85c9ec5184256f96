#pragma once
// A FOX save stream whose buffer drains into a replacing file (ORVReplacingFile): writers
// that speak FXStream (the spreadsheet writer) get the temporary name and the rename. A
// failed write marks the stream full, so the writer stops; commit() tells the failure.

#include "core/platform/ORVReplacingFile.h"

#include <fx.h>

class ORVReplacingFileStream : public FX::FXStream {
public:
  /// A stream over `file`, which the caller opened and commits after close().
  explicit ORVReplacingFileStream(ORVReplacingFile& file) : m_file(file) {}
  /// Writes what the buffer holds, closes the stream and commits the file; 0 or the errno
  /// of the first failure.
  int commit();

protected:
  FX::FXuval writeBuffer(FX::FXuval) override;

private:
  ORVReplacingFile& m_file;
};
