// The editor's recalculation on a real article list and real total fields: the rows are
// rewritten where the list keeps them, the totals shown without waking the fields'
// observers, and an emptied list empties the fields.
#include "invoices/ORVCalculArticole.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"

#include <gtest/gtest.h>

namespace {

// Places three total fields in a strip along the window's bottom with an article list above them.
// Every field's onChange adds to `changes`, so a test can tell whether writing the totals woke the
// observers.
class ORVCalculArticoleGui : public orvtest::GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  ORVList *list = nullptr;
  ORVTextField *fields[3] = {};
  int changes = 0;

  void SetUp() override {
    orvtest::GuiTest::SetUp();
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "Factură", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 800, 400);
    auto *strip = new FX::FXHorizontalFrame(win, FX::LAYOUT_SIDE_BOTTOM | FX::LAYOUT_FILL_X);
    for(ORVTextField *& f : fields) {
      f = new ORVTextField(strip, 12);
      f->onChange = [this](const ORVString&) { ++changes; };
    }
    list = new ORVList(win, nullptr);
    win->create();
    win->show(FX::PLACEMENT_DEFAULT);
  }

  void TearDown() override {
    delete win;
    orvtest::GuiTest::TearDown();
  }

  void addRow(std::vector<ORVString> columns) {
    ORVListIface::Item item;
    item.columns = std::move(columns);
    list->append(item);
  }

  // Each call builds a fresh calculator over the three fields, in the order the expectations read
  // them: value, VAT, then the amount due.
  ORVCalculArticole calc() { return ORVCalculArticole{fields[0], fields[1], fields[2]}; }
};

} // namespace

TEST_F(ORVCalculArticoleGui, RewritesTheRowsAndShowsTheTotals) {
  addRow({"P1", "", "", "Marfă", "buc", "1", "100", "100.00", "19%", "19.00", ""});
  addRow({"P2", "", "", "Marfă", "kg", "1.5", "1000", "1500.00", "9%", "135.00", ""});
  // This percentage covers 100.00 + 1500.00 = 1600.00, giving quantity -1 and value -160.00. Its
  // VAT is 10% of 19.00 + 135.00 = -15.40, with the first row's 19%. Totals: 1,440.00, 154.00 -
  // 15.40 = 138.60, due 1,578.60.
  addRow({"", "", "", "Discount", "", "", "", "", "", "", "%-10|Fidelitate"});
  list->select(1);
  const ORVCalculFactura::Totals t = calc().recalculate(*list, ORVCalculFactura::Flags());
  // The 1.5 quantity gives every quantity one decimal, so "1" reads back as "1.0", and the price
  // "100" gets two decimals.
  EXPECT_EQ(list->item(0).columns[5], ORVString("1.0"));
  EXPECT_EQ(list->item(0).columns[6], ORVString("100.00"));
  EXPECT_EQ(ORVString::join(list->item(2).columns, '\t'),
            ORVString("\t\t\tDiscount\t\t-1.0\t160.00\t-160.00\t19%\t-15.40\t%-10|Fidelitate"));
  EXPECT_EQ(list->current(), 1); // the rows stay where they were, selection included
  EXPECT_EQ(fields[0]->get(), ORVString("1,440.00"));
  EXPECT_EQ(fields[1]->get(), ORVString("138.60"));
  EXPECT_EQ(fields[2]->get(), ORVString("1,578.60"));
  EXPECT_EQ(t.due, ORVDecimal(ORVString("1578.60")));
  // Lets queued GUI events arrive, so a late onChange would still be counted.
  runFor(30);
  EXPECT_EQ(changes, 0);

  // An emptied list must leave all three fields empty, again without any onChange.
  list->clear();
  calc().recalculate(*list, ORVCalculFactura::Flags());
  for(ORVTextField *f : fields)
    EXPECT_EQ(f->get(), ORVString());
  EXPECT_EQ(changes, 0);
}

TEST_F(ORVCalculArticoleGui, NullFieldsAreSkipped) {
  addRow({"", "", "", "Marfă", "buc", "2", "10", "20.00", "19%", "3.80", ""});
  // The calculator is built with no fields and only the due field set. The value and VAT fields
  // are skipped and stay empty, while due shows 20.00 + 3.80.
  ORVCalculArticole onlyDue;
  onlyDue.due = fields[2];
  onlyDue.recalculate(*list, ORVCalculFactura::Flags());
  EXPECT_EQ(fields[0]->get(), ORVString());
  EXPECT_EQ(fields[2]->get(), ORVString("23.80"));
}
