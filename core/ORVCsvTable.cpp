// Parser of delimited texts in the manner of RFC 4180, but forgiving: quotes may open and
// close anywhere in a field, a line may end in CR LF, LF or CR, and a quote never closed
// takes the rest of the text. Parsing never fails; cells outside the table read as empty.
// Only ASCII bytes are tested, so UTF-8 text passes through the cells unchanged.

#include "core/ORVCsvTable.h"

ORVCsvParser::ORVCsvParser(const ORVString& text, char separator) : m_text(text), m_separator(separator) {}

void ORVCsvParser::readAll(std::vector<std::vector<ORVString>>& rows) {
  const char *z = m_text.text();
  const int n = m_text.length();
  while(m_pos < n) {
    std::vector<ORVString> cells;
    readRow(cells);
    rows.push_back(std::move(cells));
    // Consume one line end: CR LF, or a lone CR or LF.
    if(m_pos < n) {
      if(z[m_pos] == '\r' && m_pos + 1 < n && z[m_pos + 1] == '\n') m_pos++;
      m_pos++;
    }
  }
}

void ORVCsvParser::readRow(std::vector<ORVString>& cells) {
  for(;;) {
    ORVString cell;
    readField(cell);
    cells.push_back(std::move(cell));
    if(m_pos >= m_text.length() || m_text.text()[m_pos] != m_separator) break;
    m_pos++;
  }
}

void ORVCsvParser::readField(ORVString& cell) {
  const char *z = m_text.text();
  const int n = m_text.length();
  bool inQuotes = false;
  while(m_pos < n) {
    // Copy the run of ordinary bytes in one piece, then deal with the byte that ended it.
    const int iStart = m_pos;
    if(inQuotes) {
      while(m_pos < n && z[m_pos] != '"')
        m_pos++;
    }
    else {
      while(m_pos < n && z[m_pos] != '"' && z[m_pos] != m_separator && z[m_pos] != '\r' && z[m_pos] != '\n')
        m_pos++;
    }
    cell.appendRaw(z + iStart, m_pos - iStart);
    if(m_pos >= n) break;
    if(z[m_pos] != '"') break; // separator or line end outside quotes: not consumed
    if(inQuotes && m_pos + 1 < n && z[m_pos + 1] == '"') {
      cell.append('"'); // a doubled quote inside quotes stands for one quote
      m_pos += 2;
    }
    else {
      inQuotes = !inQuotes;
      m_pos++;
    }
  }
}

ORVCsvTable::ORVCsvTable(const ORVString& text, char separator) {
  ORVCsvParser(text, separator).readAll(rows);
  if(rows.empty()) return;
  const std::vector<ORVString>& aHeader = rows[0];
  for(int i = 0; i < int(aHeader.size()); i++) {
    header.emplace(aHeader[size_t(i)].toLower(), i); // emplace keeps the first of equal keys
  }
}

int ORVCsvTable::columnIndex(const ORVString& name) const {
  const auto it = header.find(name.toLower());
  return it == header.end() ? -1 : it->second;
}

const ORVString& ORVCsvTable::cell(int row, int column) const {
  if(row < 0 || column < 0 || row >= rowCount()) return emptyCell;
  const std::vector<ORVString>& aRow = rows[size_t(row)];
  if(column >= int(aRow.size())) return emptyCell;
  return aRow[size_t(column)];
}
