// A delimited text from outside (the courier's export): the first byte picks the separator.
#include "core/ORVCsvTable.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *pData, size_t nData) {
  if(nData == 0) return 0;
  // The low seven bits of the first byte give the separator; a zero byte falls back to a comma.
  const char separator = char(pData[0] & 0x7f);
  ORVString text;
  text.appendRaw(pData + 1, int(nData - 1));
  ORVCsvTable table(text, separator ? separator : ',');
  size_t total = 0;
  // Row -1 and rowCount, column -1 and columns past the data ask for cells outside the table as
  // well as inside.
  for(int row = -1; row <= table.rowCount(); row++)
    for(int column = -1; column < 8; column++)
      total += size_t(table.cell(row, column).length());
  for(int column = 0; column < 4; column++)
    total += size_t(table.columnIndex(table.cell(0, column)) + 1);
  total += size_t(table.columnIndex("AWB") + 1);
  return total == size_t(-1);
}
