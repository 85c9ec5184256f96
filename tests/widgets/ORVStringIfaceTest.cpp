// Value handles over stand-in controls: bound and unbound writes, silent writes that read a
// normalising control back, the modified flag, number conversions and removed-id records.
#include "widgets/ORVStringIface.h"

#include "widgets/ORVBooleanIface.h"
#include "widgets/ORVListIface.h"

#include <gtest/gtest.h>

namespace {

// A control that upper-cases what it is given and counts notifications of `set`.
class UpperControl : public ORVStringIfaceImp {
public:
  ORVString shown;
  int notified = 0;
  void clear() override { shown.clear(); }
  void set(const ORVString& text) override {
    shown = text.toUpper();
    ++notified;
  }
  ORVString get() const override { return shown; }
  // Upper-cases like `set` but leaves `notified` alone, so a test can tell a silent write from a
  // notifying one by the counter.
  void setSilent(const ORVString& text) override { shown = text.toUpper(); }
  void getInto(ORVString& out) const override { out = shown; }
};

class FakeList : public ORVListIfaceImp {
public:
  std::vector<ORVListIface::Item> rows;
  int cur = -1;
  int count() const override { return static_cast<int>(rows.size()); }
  void clear() override { rows.clear(); }
  // A negative index means the current row, the same rule `item` uses below.
  void remove(int index) override { rows.erase(rows.begin() + (index < 0 ? cur : index)); }
  int append(const ORVListIface::Item& item) override {
    rows.push_back(item);
    return count() - 1;
  }
  void select(int index) override { cur = index; }
  int current() const override { return cur; }
  ORVListIface::Item& item(int index) override { return rows[index < 0 ? cur : index]; }
  void moveUp() override {}
  void moveDown() override {}
};

class FakeCheck : public ORVBooleanIfaceImp {
public:
  bool state = false;
  // Shared by every instance and bumped by the destructor, so a test can see whether the handle
  // deleted its control; the test resets it to 0 first.
  static inline int destroyed = 0;
  ~FakeCheck() override { ++destroyed; }
  void set(bool s) override { state = s; }
  void get(bool& out) const override { out = state; }
};

} // namespace

// With no control bound, both `set` and `setSilent` only store the held value. So the later "b"
// wins, `getInto` overwrites a non-empty target, nothing reports modified and `length` counts the
// one character.
TEST(ORVStringIface, UnboundHandleKeepsTheLastWrite) {
  ORVStringIface h;
  h.set("a");
  h.setSilent("b");
  EXPECT_EQ(h.get(), ORVString("b"));
  ORVString out("not empty");
  h.getInto(out);
  EXPECT_EQ(out, ORVString("b"));
  EXPECT_FALSE(h.isModified());
  EXPECT_EQ(h.length(), 1);
  h.clear();
  EXPECT_EQ(h.get(), ORVString());
}

TEST(ORVStringIface, BindPushesTheValueAndUserEditsShowAsModified) {
  ORVStringIface h;
  h.set("x");
  UpperControl c;
  // Binding pushes the held "x" through the control's notifying `set`: the control shows "X" and
  // `notified` becomes 1.
  h.bind(&c);
  EXPECT_EQ(c.shown, ORVString("X"));
  EXPECT_EQ(c.notified, 1);
  // Writing into the control directly stands in for a user edit. `get` then reads the control, and
  // because "typed" differs from the held "x" the handle reports modified.
  c.shown = "typed";
  EXPECT_EQ(h.get(), ORVString("typed"));
  EXPECT_TRUE(h.isModified());
  EXPECT_EQ(h.value, ORVString("x")); // the held value stays until the next write
}

TEST(ORVStringIface, SilentWritesReadTheNormalisedTextBack) {
  UpperControl c;
  ORVStringIface h;
  h.bind(&c);
  int before = c.notified;
  // A bound silent write reads the control back. UpperControl turns "abc" into "ABC", so the held
  // value equals what is shown and nothing counts as modified.
  h.setSilent("abc");
  EXPECT_EQ(h.value, ORVString("ABC"));
  EXPECT_FALSE(h.isModified());
  EXPECT_EQ(c.notified, before); // silent: the control's set was not used
  ORVStringIface other;
  other.set("def");
  // `assign` takes the other handle's "def" the same silent way and reads back "DEF".
  h.assign(other);
  EXPECT_EQ(h.value, ORVString("DEF"));
  h.set("ghi"); // a bound set stores the text as given
  EXPECT_EQ(h.value, ORVString("ghi"));
  EXPECT_TRUE(h.isModified()); // the control shows GHI
}

TEST(ORVStringIface, NumberWritesAndReads) {
  struct Row {
    double d;
    const char *shown;
  };
  // `setDouble` writes two decimals (3.14159 gives "3.14", 0 gives "0.00"). Digits are unchanged
  // by upper-casing, so the same strings hold bound and unbound.
  const Row rows[] = {{3.14159, "3.14"}, {-0.5, "-0.50"}, {12.5, "12.50"}, {0, "0.00"}};
  for(bool bound : {false, true}) {
    UpperControl c;
    ORVStringIface h;
    if(bound) h.bind(&c);
    for(const Row& r : rows) {
      SCOPED_TRACE(r.shown);
      h.setDouble(r.d);
      EXPECT_EQ(h.get(), ORVString(r.shown));
    }
    h.setInt(-7);
    EXPECT_EQ(h.get(), ORVString("-7"));
  }
  struct Parse {
    const char *text;
    int i;
    double d;
  };
  // Leading spaces are skipped and reading stops at the first non-number: "  -3x" gives -3, "1.5"
  // gives 1 as an int. Text with no number, "abc" or "", gives 0.
  const Parse parses[] = {{"12abc", 12, 12}, {"", 0, 0}, {"1.5", 1, 1.5}, {"  -3x", -3, -3}, {"abc", 0, 0}};
  for(const Parse& p : parses) {
    SCOPED_TRACE(p.text);
    ORVStringIface h;
    h.set(p.text);
    // Starting at 99 shows that a failed parse still overwrites the outputs with 0.
    int i = 99;
    double d = 99;
    h.toInt(i);
    h.toDouble(d);
    EXPECT_EQ(i, p.i);
    EXPECT_DOUBLE_EQ(d, p.d);
  }
}

TEST(ORVListIface, RemoveRecordsTheIdBeforeTheRowGoes) {
  FakeList list;
  ORVListIface h;
  h.list = &list;
  for(int id : {10, 20, 30}) {
    ORVListIface::Item item;
    item.id = id;
    h.append(item);
  }
  // Row 1 (id 20) becomes current. `remove(-1)` drops it and records 20, then `remove(0)` records
  // 10, so only id 30 is left.
  h.select(1);
  h.remove(-1);
  h.remove(0);
  EXPECT_EQ(h.removedIds, (std::vector<int32_t>{20, 10}));
  EXPECT_EQ(h.count(), 1);
  EXPECT_EQ(h.item(0).id, 30);
}

TEST(ORVBooleanIface, OwnsAndDeletesItsControl) {
  FakeCheck::destroyed = 0;
  {
    ORVBooleanIface h;
    // The handle takes ownership of the raw `new`; leaving the scope must delete it exactly once.
    h.control = new FakeCheck;
    h.set(true);
    EXPECT_TRUE(h.value());
    EXPECT_FALSE(h.isOff());
  }
  EXPECT_EQ(FakeCheck::destroyed, 1);
  // Destroying a handle whose control is null must not crash.
  ORVBooleanIface empty; // a null control is allowed at destruction
}
