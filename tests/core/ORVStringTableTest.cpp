// ORVStringTable: rows are deep copies; clearing a copy leaves the source whole.
#include "core/ORVStringTable.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

namespace {
// Builds an ORVStringList from C strings in the given order, for use as one table row.
ORVStringList row(std::initializer_list<const char *> cells) {
  ORVStringList r;
  for(const char *c : cells)
    r.append(c);
  return r;
}
} // namespace

// append, copy construction and copy assignment each copy whole rows down to their cells, so edits
// made through at() stay in the table they were made in.
TEST(ORVStringTable, CopiesAreDeep) {
  ORVStringTable table;
  ORVStringList first = row({"1", "Apa"});
  table.append(first);
  table.append(row({"2", "P\xC3\xA2ine"}));
  // Changing the local row after the append must not reach the stored row.
  first.at(1) = "changed";
  EXPECT_EQ(table.at(0).at(1), "Apa") << "append copied the row";

  ORVStringTable copy(table);
  // Two at() calls give writable references, first to the row and then to its cell.
  copy.at(0).at(0) = "9";
  copy.clear();
  EXPECT_TRUE(copy.isEmpty());
  EXPECT_EQ(table.count(), 2);
  EXPECT_EQ(table.at(0).at(0), "1");

  ORVStringTable assigned;
  assigned = table;
  // Appending a cell to a row of assigned grows only that table's row: 2 cells stay in table, 3
  // are in assigned.
  assigned.at(1).append("x");
  EXPECT_EQ(table.at(1).count(), 2);
  EXPECT_EQ(assigned.at(1).count(), 3);
}

// at() range checks row indexes, range-for visits the rows in order, and a move leaves the source
// empty but usable.
TEST(ORVStringTable, ChecksIndexesAndIterates) {
  ORVStringTable table;
  EXPECT_THROW(table.at(0), std::out_of_range);
  table.reserve(2);
  table.append(row({"a"}));
  table.append(row({"b", "c"}));
  EXPECT_THROW(table.at(-1), std::out_of_range);
  EXPECT_THROW(table.at(2), std::out_of_range);
  int cells = 0;
  // The rows hold 1 and 2 cells, so the sum is 3.
  for(ORVStringList r : table)
    cells += r.count();
  EXPECT_EQ(cells, 3);

  ORVStringTable moved(std::move(table));
  EXPECT_EQ(moved.count(), 2);
  EXPECT_EQ(table.count(), 0); // NOLINT(bugprone-use-after-move): reads as empty
  table.append(row({"z"}));
  EXPECT_EQ(table.at(0).at(0), "z");
}
