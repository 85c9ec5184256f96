// PDF files of both print engines. The Romanian explanations of a missing or unwritable
// folder are the ones the user has always read; other errors give the platform's text, which
// ends with the system's own (strerror) in parentheses.
#include "printing/ORVPdfFile.h"

#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"

#include <cerrno>

ORVString ORVPdfFile::failureText(int errorNumber) {
  ORVString text("Nu se poate salva fişierul PDF.\n\nExplicaţie: ");
  if(errorNumber == ENOENT) return text.append("Directorul pe care l-aţi ales pentru salvarea PDF-ului nu există.");
  if(errorNumber == EACCES)
    return text.append(
        "Orvanta nu are drepturi de scriere în directorul pe care l-aţi ales pentru salvarea PDF-urilor.");
  return ORVPlatform::errorText(errorNumber, text);
}

ORVPdfFile::ORVPdfFile(const ORVString& path) : m_path(path) {
  int rc = m_file.open(path);
  if(rc != 0) throw ORVException_old(failureText(rc), "ORVPdfFile::open()");
}

bool ORVPdfFile::write(const unsigned char *pData, unsigned int nBytes) {
  return m_file.write(pData, nBytes) == 0;
}

void ORVPdfFile::commit() {
  int rc = m_file.commit();
  if(rc != 0) throw ORVException_old(failureText(rc), "ORVPdfFile::commit()");
}

ORVString ORVPdfFile::failureText() const {
  return failureText(m_file.error());
}
