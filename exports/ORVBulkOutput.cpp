/*
 * Sends each exported file either to its own file in a folder or to an entry of one ZIP archive
 * that the first add() creates. close() finishes the archive, and failed folder writes are
 * collected for failedText().
 */
#include "exports/ORVBulkOutput.h"

#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "core/platform/ORVReplacingFile.h"

ORVBulkOutput::ORVBulkOutput(const ORVString& folder) : m_path(folder) {}

ORVBulkOutput::ORVBulkOutput(const ORVString& archivePath, const ORVString& entryPrefix)
    : m_archiveMode(true), m_path(archivePath), m_entryPrefix(entryPrefix) {}

void ORVBulkOutput::add(const ORVString& name, const ORVString& bytes) {
  if(m_archiveMode) {
    // The archive is created only here, so an export that adds nothing never creates or replaces
    // it.
    if(!m_zipOpen) {
      m_zip.create(m_path);
      m_zipOpen = true;
    }
    // PDFs and archives are compressed already: deflating them again takes time and saves nothing.
    m_zip.addBuffer(bytes, m_entryPrefix + name, ORVZip::Method::Store);
    ++m_written;
    return;
  }
  ORVReplacingFile file;
  // Each step runs only while the previous one returned 0, so the first error code is the one
  // reported, prefixed with the file name.
  int error = file.open(m_path + "/" + name);
  if(error == 0) error = file.write(bytes.text(), static_cast<size_t>(bytes.length()));
  if(error == 0) error = file.commit();
  if(error != 0) {
    m_failed.push_back(ORVPlatform::errorText(error, name + ": "));
    return;
  }
  ++m_written;
}

void ORVBulkOutput::close() {
  if(!m_zipOpen) return;
  m_zipOpen = false;
  m_zip.close();
}

ORVString ORVBulkOutput::failedText() const {
  ORVString text = m_failed.size() == 1
                       ? ORVString("Nu s-a putut scrie fişierul:\n")
                       : ORVString::formatted("Nu s-au putut scrie %d fişiere:\n", static_cast<int>(m_failed.size()));
  for(const ORVString& line : m_failed)
    text.append("\n").append(line);
  return text;
}
