#pragma once
// A list control of the orders tests: rows in memory, and a count of the selections made.

#include "widgets/ORVListIface.h"

#include <vector>

namespace orvtest {

/// Keeps rows in a vector; `select` records the row asked for.
class FakeList : public ORVListIfaceImp {
public:
  std::vector<ORVListIface::Item> rows;
  int cur = -1;
  int selections = 0;
  int count() const override { return static_cast<int>(rows.size()); }
  void clear() override {
    rows.clear();
    cur = -1;
  }
  void remove(int index) override { rows.erase(rows.begin() + (index < 0 ? cur : index)); }
  int append(const ORVListIface::Item& item) override {
    rows.push_back(item);
    return count() - 1;
  }
  void select(int index) override {
    cur = index;
    ++selections;
  }
  int current() const override { return cur; }
  ORVListIface::Item& item(int index) override { return rows[index < 0 ? cur : index]; }
  void moveUp() override {}
  void moveDown() override {}
};

} // namespace orvtest
