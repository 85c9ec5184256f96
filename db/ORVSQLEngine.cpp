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

const std::vector<const char *>& ORVSQLEngine::connectionPragmas() {
  // Foreign keys and LIKE's case are settings of the connection, not of the database: a
  // connection that missed them would accept orphan rows and match "abc" against "ABC".
  static const std::vector<const char *> pragmas = {
      "PRAGMA foreign_keys = ON",
      "PRAGMA temp_store = MEMORY",
      "PRAGMA case_sensitive_like = ON",
  };
  return pragmas;
}
