#pragma once
// ORVCsvTable: a whole delimited text (CSV or any one-byte separator) parsed into rows of
// cells, with the first row as a header looked up in any letter case. ORVCsvParser is
// the cursor that does the parsing.

#include "core/ORVString.h"

#include <map>
#include <vector>

/// A cursor over a delimited text: quotes, doubled quotes and line ends inside quotes.
class ORVCsvParser {
public:
  /// A parser at the start of the text; the text must outlive the parser.
  ORVCsvParser(const ORVString& text, char separator);

  /// Reads every remaining row and appends it to `rows`.
  void readAll(std::vector<std::vector<ORVString>>& rows);
  /// Reads the fields of one row (up to a line end or the end) and appends them to `cells`.
  void readRow(std::vector<ORVString>& cells);
  /// Reads one field (up to a separator, a line end outside quotes, or the end) into `cell`.
  void readField(ORVString& cell);

private:
  const ORVString& m_text; // the text being parsed, not owned
  char m_separator;        // one ASCII byte
  int m_pos = 0;           // byte index of the next byte to read
};

/// A parsed delimited text; row 0 is the header.
class ORVCsvTable {
public:
  /// Parses the whole text and indexes the cells of row 0 by their lower-cased text.
  explicit ORVCsvTable(const ORVString& text, char separator = ',');

  /// The number of rows, the header row included.
  int rowCount() const { return int(rows.size()); }
  /// The column whose header equals the name in any letter case (the first such), or -1.
  int columnIndex(const ORVString& name) const;
  /// The cell, or an empty text for any row or column outside the table.
  const ORVString& cell(int row, int column) const;

private:
  std::vector<std::vector<ORVString>> rows; // row 0 is the header; rows may differ in length
  std::map<ORVString, int> header;          // lower-cased header text -> first column with it
  ORVString emptyCell;                      // the answer for every cell outside the table
};
