// ORVStringList: deep copies, moves, range checks and iteration.
#include "core/ORVStringList.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>

// Covers an empty list and index checks: at() throws std::out_of_range for any index outside
// 0..count()-1.
TEST(ORVStringList, NewListIsEmptyAndChecksIndexes) {
  ORVStringList list;
  EXPECT_EQ(list.count(), 0);
  EXPECT_TRUE(list.isEmpty());
  // With no texts, even index 0 is past the end.
  EXPECT_THROW(list.at(0), std::out_of_range);
  EXPECT_THROW(list.at(-1), std::out_of_range);
  // After one append the only valid index is 0.
  list.append("x");
  EXPECT_EQ(list.at(0), "x");
  EXPECT_THROW(list.at(1), std::out_of_range);
  EXPECT_THROW(list.at(-1), std::out_of_range) << "a negative index is out of range, not the last";
  // Dereferencing an iterator goes through the same range check, so end() cannot be read.
  EXPECT_THROW(*list.end(), std::out_of_range);
}

// append stores its own copy of each text, so edits through at() and edits to the source never
// reach each other; copy construction and copy assignment copy every text too.
TEST(ORVStringList, AppendedTextsAreIndependentCopies) {
  ORVString source("a");
  ORVStringList list;
  list.append(source);
  list.append(source);
  // at() returns a writable reference, so this edits the stored text in place while the second
  // copy at index 1 stays "a".
  list.at(0).append("1");
  source.append("2");
  EXPECT_EQ(list.at(0), "a1");
  EXPECT_EQ(list.at(1), "a");
  EXPECT_EQ(source, "a2");

  ORVStringList copy(list);
  copy.at(1) = "changed";
  EXPECT_EQ(list.at(1), "a");
  ORVStringList assigned;
  assigned.append("old");
  // Assignment replaces the old contents, so the count is 2, not 3.
  assigned = list;
  EXPECT_EQ(assigned.count(), 2);
  // Clearing the assigned list must leave list at its two texts, showing the two share no storage.
  assigned.clear();
  EXPECT_EQ(list.count(), 2);
  // Self-assignment of an empty list has to leave it empty and usable.
  assigned = assigned;
  EXPECT_TRUE(assigned.isEmpty());
}

// Move construction and move assignment hand the texts over; the moved-from list reads as empty
// and accepts appends again.
TEST(ORVStringList, MovesHandOverTheTexts) {
  ORVStringList list;
  // reserve only sets aside room ahead of the appends.
  list.reserve(3);
  EXPECT_EQ(list.count(), 0) << "reserve does not change the count";
  list.append("a");
  list.append("b");
  ORVStringList moved(std::move(list));
  EXPECT_EQ(moved.count(), 2);
  EXPECT_EQ(list.count(), 0); // NOLINT(bugprone-use-after-move): a moved-from list reads as empty
  // The moved-from list must work as an empty list, so this append lands at index 0.
  list.append("again");
  EXPECT_EQ(list.at(0), "again");
  ORVStringList target;
  target = std::move(moved);
  EXPECT_EQ(target.at(1), "b");
}

// Range-for uses begin() and end() and must visit the texts in append order.
TEST(ORVStringList, IteratesInOrder) {
  ORVStringList list;
  for(const char *z : {"unu", "doi", "trei"})
    list.append(z);
  ORVString joined;
  // s is a copy of each element, joined with a '|' after each one.
  for(ORVString s : list)
    joined.append(s).append('|');
  EXPECT_EQ(joined, "unu|doi|trei|");
  // A non-empty list must give a begin() that differs from end().
  EXPECT_TRUE(list.begin() != list.end());
}
