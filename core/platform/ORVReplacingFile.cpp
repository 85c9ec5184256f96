// Replacing writes of whole files (PDFs, exports): the temporary file lives in the target's
// own folder so that rename() stays on one file system and is atomic, and a write that hits
// a full disk or a size limit leaves the previous file untouched.
#include "core/platform/ORVReplacingFile.h"

#include "core/platform/ORVFileCopy.h"

#include <cerrno>
#include <unistd.h>

ORVReplacingFile::~ORVReplacingFile() {
  abort();
}

int ORVReplacingFile::open(const ORVString& target, int mode) {
  abort();
  m_error = 0;
  m_target = target;
  m_error = ORVFileCopy::openTemp(target, mode, m_tempPath, m_fd);
  return m_error;
}

int ORVReplacingFile::write(const void *pData, size_t nBytes) {
  if(m_error != 0) return m_error;
  if(m_fd < 0) return m_error = EBADF;
  const char *p = static_cast<const char *>(pData);
  while(nBytes > 0) {
    ssize_t n = ::write(m_fd, p, nBytes);
    if(n < 0) {
      if(errno == EINTR) continue;
      return m_error = errno;
    }
    p += n;
    nBytes -= static_cast<size_t>(n);
  }
  return 0;
}

int ORVReplacingFile::commit() {
  if(m_fd < 0 && m_error == 0) m_error = EBADF;
  if(m_error == 0 && ::fsync(m_fd) != 0) m_error = errno;
  // close() reports what a network file system kept back until then.
  if(m_fd >= 0 && ::close(m_fd) != 0 && m_error == 0) m_error = errno;
  m_fd = -1;
  if(m_error == 0) m_error = ORVFileCopy::rename(m_tempPath, m_target);
  if(m_error != 0) ORVFileCopy::remove(m_tempPath);
  m_tempPath.clear();
  return m_error;
}

void ORVReplacingFile::abort() {
  if(m_fd >= 0) ::close(m_fd);
  m_fd = -1;
  ORVFileCopy::remove(m_tempPath);
  m_tempPath.clear();
}
