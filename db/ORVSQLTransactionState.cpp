// The transaction state of one connection, read from the statements run on it. Only the
// first statement of a text counts, as only it runs; its leading keywords are read the way
// SQLite's grammar has them (ROLLBACK [TRANSACTION] [TO [SAVEPOINT] name], RELEASE
// [SAVEPOINT] name), and savepoint names compare without regard to ASCII case, as in SQLite.
#include "db/ORVSQLTransactionState.h"

#include <cctype>

namespace {

/// Reads keywords and one name from the start of a statement.
class Scanner {
public:
  explicit Scanner(std::string text) : m_s(std::move(text)) {}

  /// The next bare word in lower case, or "" when none follows.
  std::string word() {
    skipBlank();
    size_t start = m_pos;
    while(m_pos < m_s.size() && isWordChar(m_s[m_pos]))
      m_pos++;
    return lower(m_s.substr(start, m_pos - start));
  }

  /// The next word, without taking it.
  std::string peekWord() {
    size_t saved = m_pos;
    std::string w = word();
    m_pos = saved;
    return w;
  }

  /// The next identifier, bare or quoted ("x", [x], `x`, 'x'), in lower case; "" when none.
  std::string name() {
    skipBlank();
    if(m_pos >= m_s.size()) return std::string();
    char open = m_s[m_pos];
    if(open == '"' || open == '\'' || open == '`' || open == '[') return lower(quoted(open == '[' ? ']' : open));
    return word();
  }

private:
  static bool isWordChar(char c) {
    unsigned char u = static_cast<unsigned char>(c);
    return std::isalnum(u) || c == '_' || c == '$' || u >= 0x80;
  }

  static std::string lower(std::string s) {
    for(char& c : s)
      if(c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
  }

  /// A quoted identifier from its opening character; a doubled closing quote stands for one.
  std::string quoted(char close) {
    std::string out;
    m_pos++;
    while(m_pos < m_s.size()) {
      char c = m_s[m_pos++];
      if(c != close) {
        out.push_back(c);
        continue;
      }
      if(close != ']' && m_pos < m_s.size() && m_s[m_pos] == close) {
        out.push_back(c);
        m_pos++;
        continue;
      }
      break;
    }
    return out;
  }

  /// Skips white space, "-- line" and "/* block */" comments.
  void skipBlank() {
    while(m_pos < m_s.size()) {
      if(std::isspace(static_cast<unsigned char>(m_s[m_pos])))
        m_pos++;
      else if(m_s.compare(m_pos, 2, "--") == 0) {
        size_t eol = m_s.find('\n', m_pos);
        m_pos = eol == std::string::npos ? m_s.size() : eol + 1;
      }
      else if(m_s.compare(m_pos, 2, "/*") == 0) {
        size_t end = m_s.find("*/", m_pos + 2);
        m_pos = end == std::string::npos ? m_s.size() : end + 2;
      }
      else
        break;
    }
  }

  std::string m_s;
  size_t m_pos = 0;
};

/// The name after an optional SAVEPOINT keyword; a savepoint may itself be named "savepoint".
std::string savepointName(Scanner& in) {
  if(in.peekWord() != "savepoint") return in.name();
  in.word();
  std::string name = in.name();
  return name.empty() ? std::string("savepoint") : name;
}

} // namespace

ORVSQLTransactionState::Statement ORVSQLTransactionState::classify(const ORVString& sql) {
  Scanner in(sql.toStdString());
  std::string first = in.word();
  Statement s;
  if(first == "begin")
    s.kind = Kind::Begin;
  else if(first == "commit" || first == "end")
    s.kind = Kind::Commit;
  else if(first == "savepoint") {
    s.kind = Kind::Savepoint;
    s.name = in.name();
  }
  else if(first == "release") {
    s.kind = Kind::Release;
    s.name = savepointName(in);
  }
  else if(first == "rollback") {
    if(in.peekWord() == "transaction") in.word();
    if(in.peekWord() == "to") {
      in.word();
      s.kind = Kind::RollbackTo;
      s.name = savepointName(in);
    }
    else
      s.kind = Kind::Rollback;
  }
  return s;
}

int ORVSQLTransactionState::lastIndexOf(const std::string& name) const {
  for(size_t i = m_savepoints.size(); i > 0; i--)
    if(m_savepoints[i - 1] == name) return static_cast<int>(i - 1);
  return -1;
}

bool ORVSQLTransactionState::ends(const Statement& s) const {
  if(!m_open) return false;
  switch(s.kind) {
    case Kind::Commit:
    case Kind::Rollback:
      return true;
    case Kind::Release:
      return m_beganWithSavepoint && lastIndexOf(s.name) == 0;
    default:
      return false;
  }
}

void ORVSQLTransactionState::apply(const Statement& s) {
  switch(s.kind) {
    case Kind::Other:
      return;
    case Kind::Begin:
      reset();
      m_open = true;
      return;
    case Kind::Commit:
    case Kind::Rollback:
      reset();
      return;
    case Kind::Savepoint:
      if(!m_open) {
        m_open = true;
        m_beganWithSavepoint = true;
      }
      m_savepoints.push_back(s.name);
      return;
    case Kind::Release: {
      bool endsIt = ends(s);
      int i = lastIndexOf(s.name);
      if(i >= 0) m_savepoints.resize(static_cast<size_t>(i));
      if(endsIt) reset();
      return;
    }
    case Kind::RollbackTo: {
      // The savepoint itself stays; those opened after it are gone.
      int i = lastIndexOf(s.name);
      if(i >= 0) m_savepoints.resize(static_cast<size_t>(i) + 1);
      return;
    }
  }
}

void ORVSQLTransactionState::reset() {
  m_open = false;
  m_beganWithSavepoint = false;
  m_savepoints.clear();
}
