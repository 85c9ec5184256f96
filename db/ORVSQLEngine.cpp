// The result block of a query: every cell's bytes and a NUL back to back in one buffer,
// with the offsets beside them, so a 100,000-row result costs two growing arrays
// instead of one allocation per cell.
#include "db/ORVSQLEngine.h"

void ORVSQLResult::clear() {
  m_rows = 0;
  m_columns = 0;
  m_bytes.clear();
  m_starts.assign(1, 0);
}

void ORVSQLResult::appendCell(const void *bytes, size_t length) {
  if(length) m_bytes.append(static_cast<const char *>(bytes), length);
  m_bytes.push_back('\0');
  m_starts.push_back(m_bytes.size());
}
