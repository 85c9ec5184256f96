// Proforma editor under Xvfb beside a stand-in view: recalculate over tables of line sets
// and over random ones against Python's decimal model (tests/invoices/recalc_model.py with
// the proforma's rule), the code columns by buyer kind, the delegate's contact details,
// the dates of a new proforma, the e-mail button, the modes and the form round trip; one
// screenshot of the editor in edit mode is left in the build folder for review by eye.
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "documents/ORVGuiProforma.h"
#include "invoices/ORVAddArticol.h"
#include "invoices/ORVDlgProcent.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelProdus.h"
#include "models/ORVModelProforma.h"
#include "tests/invoices/StandInView.h"
#include "tests/support/TestSupport.h"
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVWidgetBenefDen.h"

#include <fxkeys.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

using orvtest::GuiTest;

class ORVGuiProformaTestAccess {
public:
  ORVGuiProforma& g;
  explicit ORVGuiProformaTestAccess(ORVGuiProforma& editor) : g(editor) {}
  ORVList *articole() { return g.articole; }
  ORVTextField *serie() { return g.serie; }
  ORVTextField *nr() { return g.nr; }
  ORVDateField *data() { return g.data; }
  ORVDateField *expData() { return g.expData; }
  ORVClockField *expOra() { return g.expOra; }
  ORVWidgetBenefDen *beneficiar() { return g.beneficiar; }
  ORVTextField *adresa() { return g.adresa; }
  ORVAutoTextField *delegat() { return g.delegat; }
  ORVTextField *email() { return g.email; }
  ORVTextField *emailCc() { return g.emailCc; }
  ORVTextField *telefon() { return g.telefon; }
  ORVTextField *ciSeria() { return g.ciSeria; }
  ORVTextField *totVal() { return g.totVal; }
  ORVTextField *totTva() { return g.totTva; }
  ORVTextField *totPlata() { return g.totPlata; }
  FX::FXSwitcher *toolbars() { return g.toolbars; }
  FX::FXWindow *articleButtons() { return g.articleButtons; }
  std::vector<ORVToolButton *> viewButtons() {
    return {g.btnPrint, g.btnClone, g.btnModify, g.btnCancel, g.btnDelete, g.btnEmail, g.btnFactura, g.btnAviz};
  }
  ORVToolButton *btnNew() { return g.btnNew; }
  ORVToolButton *btnClone() { return g.btnClone; }
  ORVToolButton *btnCancel() { return g.btnCancel; }
  ORVToolButton *btnActivate() { return g.btnActivate; }
  ORVToolButton *btnEmail() { return g.btnEmail; }
  ORVToolButton *btnCloneArticol() { return g.btnCloneArticol; }
  bool columnShown(int column) { return !g.articole->window()->isHidden(column); }
};

namespace {

using Row = std::vector<ORVString>;

constexpr FX::FXColor kWhite = FXRGB(255, 255, 255);

// A product line as the line dialog leaves it: quantity, unit price, value, rate, VAT.
Row product(const char *qty, const char *price, const char *value, const char *rate, const char *vat) {
  // Columns by index: 3 the name, 4 the unit, 5 the quantity, 6 the unit price, 7 the value, 8 the
  // rate, 9 the VAT. Indexes 0 to 2 and the last column stay empty. On a percentage line the last
  // column holds the "%" text.
  return {"", "", "", "Marfă", "buc", qty, price, value, rate, vat, ""};
}

// A percentage line as its dialog adds it: nothing computed yet.
Row percent(const char *procent) {
  // Only the name and the "%" text are set. The sign of the text later becomes a quantity of -1 or
  // 1. recalculate fills the price, value, rate and VAT from the lines above.
  return {"", "", "", "Discount", "", "", "", "", "", "", procent};
}

// Rows are compared as whole tab-joined strings, which is also the form the Python model prints,
// so one string comparison covers every column.
std::string joined(const Row& row) {
  return ORVString::join(row, '\t').text();
}

// Calls the handler directly, with the button as its own sender, so a click needs no event loop or
// pointer events.
void click(ORVToolButton *b) {
  b->onClick(b);
}

// The editor goes into a real FOX main window, next to a StandInView that records the action codes
// the editor sends it (view->codes) and answers them from view->accept.
class GuiProformaTest : public GuiTest {
protected:
  // Each test gets its own temporary database, so cache rows inserted by one test are not seen by
  // another.
  std::unique_ptr<orvtest::TempDatabase> database;
  FX::FXMainWindow *win = nullptr;
  std::unique_ptr<StandInView> view;
  std::unique_ptr<ORVGuiProforma> editor;

  // After a skipped GuiTest::SetUp there is no application to build on, so nothing else is
  // prepared. Process-level settings are cleared so a value written by an earlier test, such as
  // auto_data, does not carry over. Both globals go back to 0 so the editor is built without
  // currency or work-point support unless a test sets them before build().
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    ORVSettings::clearProcessValues();
    database = std::make_unique<orvtest::TempDatabase>();
    g_valutaProforme = 0;
    g_benefPlucru = 0;
  }
  // Objects are released in the reverse order of build(): the editor first, then the window
  // holding its widgets, then the view it reported to. The globals are reset again for the next
  // test.
  void TearDown() override {
    editor.reset();
    delete win;
    win = nullptr;
    view.reset();
    database.reset();
    g_valutaProforme = 0;
    g_benefPlucru = 0;
  }
  // Every test calls this after its own setup, because the editor reads the globals and the
  // database while it is created. The view is passed in with StandInView::ID_EDITOR, and that is
  // where the editor's action codes arrive. The repaint gives the widgets a first drawing before
  // any assertion.
  void build() {
    win = new FX::FXMainWindow(app(), "proforme", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1000, 900);
    auto *pane = new FX::FXVerticalFrame(win, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    view = std::make_unique<StandInView>();
    editor = std::make_unique<ORVGuiProforma>();
    editor->create(pane, view.get(), StandInView::ID_EDITOR);
    win->create();
    win->show(FX::PLACEMENT_DEFAULT);
    app()->repaint();
  }
  // The accessor is cheap and holds only a reference, so each call is made fresh and always
  // reaches the widgets of the current editor.
  ORVGuiProformaTestAccess ed() { return ORVGuiProformaTestAccess(*editor); }

  // Writes the lines straight into the list, as the line dialogs would leave them, without
  // recalculating. Each test calls recalculate itself when it needs computed lines and totals.
  void setRows(const std::vector<Row>& rows) {
    ORVList *list = ed().articole();
    list->clear();
    for(const Row& r : rows) {
      ORVListIface::Item item;
      item.columns = r;
      list->append(item);
    }
  }
  std::vector<std::string> rows() {
    std::vector<std::string> out;
    ORVList *list = ed().articole();
    for(int i = 0; i < list->count(); ++i)
      out.push_back(joined(list->item(i).columns));
    return out;
  }
  // In order: value, VAT and amount to pay, read as the user sees them.
  std::vector<std::string> totals() {
    return {ed().totVal()->get().text(), ed().totTva()->get().text(), ed().totPlata()->get().text()};
  }

  // A stored proforma (id 12, tied to invoice 7) whose single product line matches its totals. The
  // non-zero id makes modelToForm treat it as saved; the date test sets id to 0 to get a new one.
  // The diacritics and the two-line remark check that text survives the round trip unchanged.
  static ORVModelProforma fixture() {
    ORVModelProforma m;
    m.id = 12;
    m.id_factura = 7;
    m.serie = "PF";
    m.nr = 42;
    m.data = "2024-05-31";
    m.prest_atrf = "RO";
    m.moneda = "RON";
    m.moneda_multi = 1;
    m.curs_valutar = 1.0;
    m.benef_den = "Client Ţară SRL";
    m.benef_tip = "B2B";
    m.benef_sediu = "Str. Ştefan 5";
    m.benef_localitate = "Iaşi";
    m.benef_judet = "Iaşi";
    m.benef_tara = "România";
    m.benef_atrf = "RO";
    m.benef_cui = "1234567897";
    m.benef_regcom = "J22/1/2000";
    m.benef_cont = "RO49AAAA1B31007593840000";
    m.benef_banca = "Banca";
    m.benef_email = "a@client.ro";
    m.benef_email_cc = "b@client.ro";
    m.benef_phone = "0232 111";
    m.deleg_nume = "Ion Pop";
    m.deleg_ci_seria = "IS";
    m.deleg_ci_nr = "123456";
    m.deleg_ci_pol = "SPCLEP Iaşi";
    m.deleg_mij_trans = "Auto";
    m.deleg_mij_trans_nr = "IS-01-ABC";
    m.deleg_data = "2024-06-01";
    m.deleg_ora = "10:30:00";
    m.emis_de = "Maria";
    m.val = 1234.5;
    m.tva = 234.56;
    m.tot = 1469.06;
    m.obs = "Două\nrânduri";
    m.produse = "SKU\t\t8471\tLaptop\tbuc\t1\t1234.50\t1234.50\t19.00\t234.56\t1469.06";
    return m;
  }
};

// One editor serves every case; setRows clears the lines left by the case before.
TEST_F(GuiProformaTest, RecalculateRewritesLinesAndTotals) {
  build();
  struct Case {
    const char *name;
    std::vector<Row> in;
    std::vector<Row> out;
    std::vector<std::string> totals; // "  Valoare:", "  TVA:", "  De plată:"
  };
  // Worked example: 100 + 50 = 150 at 19% gives 28.50 VAT. The -10% line takes 15.00 as its price
  // with quantity -1, so its value is -15.00. It takes the rate of the first line and -2.85 VAT,
  // which is 10% of 28.50. The totals are 135.00, 25.65 and 160.65. Quantities and prices are
  // reformatted with the same number of decimals down each column: at least two for prices, four
  // once any price needs more. A VAT total of zero shows as empty.
  const std::vector<Case> cases = {
      // The worked example: the discount takes the first line's rate and 10% of all VAT.
      {"discount of two lines",
       {product("1", "100", "100.00", "19.00", "19.00"), product("1", "50", "50.00", "19.00", "9.50"), percent("%-10")},
       {product("1", "100.00", "100.00", "19.00", "19.00"),
        product("1", "50.00", "50.00", "19.00", "9.50"),
        {"", "", "", "Discount", "", "-1", "15.00", "-15.00", "19.00", "-2.85", "%-10"}},
       {"135.00", "25.65", "160.65"}},
      {"a percentage line first computes to zero",
       {percent("%+5"), product("1", "100", "100.00", "19.00", "19.00")},
       {{"", "", "", "Discount", "", "1", "0.00", "0.00", "", "0.00", "%+5"},
        product("1", "100.00", "100.00", "19.00", "19.00")},
       {"100.00", "19.00", "119.00"}},
      {"a percentage line right after another computes to zero",
       {product("1", "100", "100.00", "19.00", "19.00"), percent("%-10"), percent("%+5")},
       {product("1", "100.00", "100.00", "19.00", "19.00"),
        {"", "", "", "Discount", "", "-1", "10.00", "-10.00", "19.00", "-1.90", "%-10"},
        {"", "", "", "Discount", "", "1", "0.00", "0.00", "", "0.00", "%+5"}},
       {"90.00", "17.10", "107.10"}},
      {"quantities 1 and 2.5 get two decimals",
       {product("1", "10", "10.00", "", "0.00"), product("2.5", "10", "25.00", "", "0.00")},
       {product("1.00", "10.00", "10.00", "", "0.00"), product("2.50", "10.00", "25.00", "", "0.00")},
       {"35.00", "", "35.00"}},
      {"quantities 1 and 2 stay whole",
       {product("1", "10", "10.00", "", "0.00"), product("2", "10", "20.00", "", "0.00")},
       {product("1", "10.00", "10.00", "", "0.00"), product("2", "10.00", "20.00", "", "0.00")},
       {"30.00", "", "30.00"}},
      {"a quantity of three decimals keeps three",
       {product("1", "10", "10.00", "", "0.00"), product("0.125", "8", "1.00", "", "0.00")},
       {product("1.000", "10.00", "10.00", "", "0.00"), product("0.125", "8.00", "1.00", "", "0.00")},
       {"11.00", "", "11.00"}},
      {"prices 10, 10.5 and 3.125 get four decimals",
       {product("1", "10", "10.00", "", "0.00"), product("1", "10.5", "10.50", "", "0.00"),
        product("1", "3.125", "3.13", "", "0.00")},
       {product("1", "10.0000", "10.00", "", "0.00"), product("1", "10.5000", "10.50", "", "0.00"),
        product("1", "3.1250", "3.13", "", "0.00")},
       {"23.63", "", "23.63"}},
      {"prices 10 and 10.5 keep two",
       {product("1", "10", "10.00", "", "0.00"), product("1", "10.50", "10.50", "", "0.00")},
       {product("1", "10.00", "10.00", "", "0.00"), product("1", "10.50", "10.50", "", "0.00")},
       {"20.50", "", "20.50"}},
      // Written zeros do not count: 2.50000 is a price of one decimal.
      {"trailing zeros of a price do not count",
       {product("1.0", "2.50000", "2.50", "", "0.00")},
       {product("1", "2.50", "2.50", "", "0.00")},
       {"2.50", "", "2.50"}},
      // The totals line is read back by formToModel: no thousands separators.
      {"large totals without grouping",
       {product("1", "1234.5", "1234.50", "19.00", "234.56")},
       {product("1", "1234.50", "1234.50", "19.00", "234.56")},
       {"1234.50", "234.56", "1469.06"}},
      {"an empty list empties the totals", {}, {}, {"", "", ""}},
  };
  // SCOPED_TRACE puts the case name on every failure inside the loop, since all cases share one
  // test body.
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    setRows(c.in);
    editor->recalculate();
    std::vector<std::string> want;
    for(const Row& r : c.out)
      want.push_back(joined(r));
    EXPECT_EQ(rows(), want);
    EXPECT_EQ(totals(), c.totals);
  }
}

// Before the move: a 10% discount of 150.00 is 15.00, and of 23.50 VAT is 2.35, so the totals are
// 135.00, 21.15 and 156.15.
TEST_F(GuiProformaTest, MovingAProductBelowAPercentageChangesItsBase) {
  build();
  editor->setMode(ORVGuiProforma::ModeModify);
  setRows(
      {product("1", "100", "100.00", "19.00", "19.00"), product("1", "50", "50.00", "9.00", "4.50"), percent("%-10")});
  editor->recalculate();
  EXPECT_EQ(totals(), (std::vector<std::string>{"135.00", "21.15", "156.15"}));
  ed().articole()->select(0);
  // The selection follows the moved line. That is why two ID_DOWN commands carry the first line
  // from the top to below the discount. After that the discount's base is 50.00 at 9%: 5.00 and
  // 0.45 VAT, giving 145.00, 23.05 and 168.05.
  editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_DOWN), nullptr);
  editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_DOWN), nullptr);
  // Now only the 50.00 line is above the discount, and the rate is its own.
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[1], "\t\t\tDiscount\t\t-1\t5.00\t-5.00\t9.00\t-0.45\t%-10");
  EXPECT_EQ(rows()[2], "\t\t\tMarfă\tbuc\t1\t100.00\t100.00\t19.00\t19.00\t");
  EXPECT_EQ(totals(), (std::vector<std::string>{"145.00", "23.05", "168.05"}));
  // One ID_UP puts the 100.00 line back above the discount, and the first totals return.
  editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_UP), nullptr);
  EXPECT_EQ(totals(), (std::vector<std::string>{"135.00", "21.15", "156.15"}));
  // Deleting every line (answering "&Da") empties the totals and disables the line buttons.
  std::vector<std::string> seen;
  bool answer = false;
  // The question box is replaced by a handler that records "title|text" and answers from answer.
  // Each deletion is expected to ask with "yes" as the default button.
  ORVQuestionBox::setHandler([&](const ORVString& title, const ORVString& text, bool defaultYes) {
    seen.push_back(std::string(title.text()) + "|" + text.text());
    EXPECT_TRUE(defaultYes);
    return answer;
  });
  ed().articole()->select(0);
  editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_DELETE_ARTICOL), nullptr);
  // The first deletion is refused.
  EXPECT_EQ(ed().articole()->count(), 3); // "&Nu" keeps the line
  answer = true;
  // The bound of 3 keeps the loop finite even if a deletion does not remove a line. Four questions
  // are expected: the one refused, then three accepted.
  for(int n = 0; n < 3 && ed().articole()->count() > 0; ++n) {
    ed().articole()->select(0);
    editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_DELETE_ARTICOL), nullptr);
  }
  // Restores the normal question box for later tests.
  ORVQuestionBox::setHandler({});
  EXPECT_EQ(ed().articole()->count(), 0);
  ASSERT_EQ(seen.size(), 4u);
  EXPECT_EQ(seen[0], "Șterge articol|Doriţi să ştergeţi articolul \"Marfă\"\nATENŢIE: Articolele şterse se pierd "
                     "definitiv, nu se mai pot recupera.");
  EXPECT_EQ(totals(), (std::vector<std::string>{"", "", ""}));
  // With no lines left, the button that clones a line is disabled.
  EXPECT_FALSE(ed().btnCloneArticol()->isEnabled());
}

// Product lines open ORVAddArticol and percentage lines open ORVDlgProcent. The kind of the
// selected row decides which dialog clone and modify open, so row 0 is the product and row 1 the
// percentage.
TEST_F(GuiProformaTest, LineDialogsAppendReplaceOrLeaveTheLines) {
  build();
  editor->setMode(ORVGuiProforma::ModeNew);
  setRows({product("1", "100", "100.00", "19.00", "19.00"), percent("%-10")});
  editor->recalculate();
  // Every cancelled dialog must leave exactly these lines.
  const std::vector<std::string> before = rows();
  // These send the dialog the same commands as its OK and Cancel buttons.
  auto accept = [](FX::FXDialogBox *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr); };
  auto cancel = [](FX::FXDialogBox *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr); };
  struct Case {
    const char *name;
    int select; // the current row
    int command;
    bool percentDialog; // else the product line dialog
    const char *title;  // of the percentage dialog
  } cancelled[] = {
      {"add product", 0, ORVGuiProforma::ID_ADD_ARTICOL, false, nullptr},
      {"add percentage", 0, ORVGuiProforma::ID_ADD_PROCENT, true, "Adauga procent"},
      {"clone product", 0, ORVGuiProforma::ID_CLONE_ARTICOL, false, nullptr},
      {"clone percentage", 1, ORVGuiProforma::ID_CLONE_ARTICOL, true, "Adaugă procent (clonă)"},
      {"modify product", 0, ORVGuiProforma::ID_MODIFY_ARTICOL, false, nullptr},
      {"modify percentage", 1, ORVGuiProforma::ID_MODIFY_ARTICOL, true, "Modifică procent"},
  };
  for(const Case& c : cancelled) {
    SCOPED_TRACE(c.name);
    ed().articole()->select(c.select);
    std::string title;
    if(c.percentDialog)
      onDialog<ORVDlgProcent>(cancel, &title);
    else
      onDialog<ORVAddArticol>(cancel, &title);
    editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, c.command), nullptr);
    // Only the percentage dialogs are checked by title, since their title tells add, clone and
    // modify apart.
    if(c.title) EXPECT_EQ(title, c.title);
    EXPECT_FALSE(title.empty()); // the dialog did open
    EXPECT_EQ(rows(), before);
  }
  // A cloned percentage goes to the end, selected, where it follows another percentage
  // line and so covers nothing; the line cloned stays as it was.
  ed().articole()->select(1);
  // Accepting leaves the copied "%-10" as it is. The copy follows a percentage line, so it
  // computes to zero and the totals stay at 90.00, 17.10 and 107.10.
  onDialog<ORVDlgProcent>(accept);
  editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_CLONE_ARTICOL), nullptr);
  ASSERT_EQ(rows().size(), 3u);
  EXPECT_EQ(rows()[1], before[1]);
  EXPECT_EQ(rows()[2], "\t\t\tDiscount\t\t-1\t0.00\t0.00\t\t0.00\t%-10");
  EXPECT_EQ(ed().articole()->current(), 2);
  EXPECT_EQ(totals(), (std::vector<std::string>{"90.00", "17.10", "107.10"}));
  // The keys of the list change nothing: lines change through the buttons only.
  for(FX::FXuint code : {FX::KEY_Delete, FX::KEY_Return}) {
    key(ed().articole()->window(), code);
    EXPECT_EQ(rows().size(), 3u);
  }
}

// Random line sets, each computed by the editor and by Python's decimal module
// (ROUND_HALF_UP) under the proforma's rule.
TEST_F(GuiProformaTest, RecalculateAgreesWithADecimalModel) {
  // A fixed seed makes every run draw the same 40 line sets, so a mismatch can be replayed.
  build();
  std::mt19937 rng(20240531);
  // pick(n) gives a whole number from 0 to n-1.
  auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
  // A number written as text: negative one time in six when allowed, a whole part up to maxWhole,
  // and 0 to maxDecimals random digits. Trailing zeros can come up, which exercises the rule that
  // written zeros do not count.
  auto number = [&](int maxWhole, int maxDecimals, bool negatives) {
    std::string s = (negatives && pick(6) == 0) ? "-" : "";
    s += std::to_string(std::uniform_int_distribution<int>(0, maxWhole)(rng));
    const int decimals = pick(maxDecimals + 1);
    if(decimals > 0) s += '.';
    for(int i = 0; i < decimals; ++i)
      s += char('0' + pick(10));
    return s;
  };
  // The empty rate checks lines that carry no rate.
  const char *const aRates[] = {"19.00", "9.00", "5.00", "0.00", ""};
  std::ostringstream input, ours;
  // Each set has 1 to 10 lines, about a quarter of them percentages of up to two decimals. Values
  // and VAT can be negative and have up to four decimals; prices can have up to six.
  for(int n = 0; n < 40; ++n) {
    std::vector<Row> list(static_cast<size_t>(1 + pick(10)));
    for(Row& r : list) {
      if(pick(4) == 0) {
        r = percent(("%" + std::string(pick(2) ? "-" : "+") + number(50, 2, false)).c_str());
        continue;
      }
      const std::string value = number(20000, pick(4) == 0 ? 4 : 2, true);
      const std::string vat = number(4000, pick(4) == 0 ? 4 : 2, true);
      r = product(number(30, 3, false).c_str(), number(900, 6, false).c_str(), value.c_str(), aRates[pick(5)],
                  vat.c_str());
    }
    // The script reads each case as a "case" line with these fixed fields, then a "row" line per
    // input line, then "end". It writes back the computed rows and a "totals" line in the same
    // order the editor's results are written to ours.
    input << "case\t1\t1\t1\t1\t1\n";
    for(const Row& r : list)
      input << "row\t" << joined(r) << '\n';
    input << "end\n";
    setRows(list);
    editor->recalculate();
    for(const std::string& r : rows())
      ours << "row\t" << r << '\n';
    // The model groups thousands as the invoice shows them; the proforma does not.
    std::vector<std::string> t = totals();
    ours << "totals\t" << t[0] << '\t' << t[1] << '\t' << t[2] << '\n';
  }
  // The whole input goes to the script on its standard input. A non-zero exit fails at once and
  // shows what the script wrote to its error stream.
  const orvtest::CommandResult py =
      orvtest::run({"/usr/bin/python3", orvtest::sourceDir() + "/tests/invoices/recalc_model.py"}, input.str());
  ASSERT_EQ(py.status, 0) << py.err;
  std::string want = py.out;
  std::istringstream wantLines(want), gotLines(ours.str());
  std::string w, g;
  int lines = 0, mismatches = 0;
  // Our output sets the line count. A line the script did not produce is compared against
  // "(nothing)". Every mismatch is counted, but only the first 10 are printed, to keep the log
  // readable.
  while(std::getline(gotLines, g)) {
    ++lines;
    if(!std::getline(wantLines, w)) w = "(nothing)";
    // The prefix test (rfind at 0) strips grouping commas from totals lines only.
    if(w.rfind("totals\t", 0) == 0) w.erase(std::remove(w.begin(), w.end(), ','), w.end());
    if(w != g && ++mismatches <= 10) ADD_FAILURE() << "line " << lines << ": ours\n" << g << "\nPython\n" << w;
  }
  EXPECT_EQ(mismatches, 0) << "of " << lines << " lines";
}

// B2G shows the CPV column, B2B shows the NC column, and B2C or no kind shows neither.
TEST_F(GuiProformaTest, BuyerKindShowsItsCodeColumn) {
  build();
  editor->setMode(ORVGuiProforma::ModeNew);
  struct Case {
    const char *kind;
    bool cpv, nc;
  } cases[] = {{"B2G", true, false}, {"B2B", false, true}, {"B2C", false, false}, {"", false, false}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // Picked in the combo.
    ed().beneficiar()->onType(c.kind);
    EXPECT_EQ(ed().columnShown(ORVGuiFacturaBase::ColCpv), c.cpv);
    EXPECT_EQ(ed().columnShown(ORVGuiFacturaBase::ColNc), c.nc);
    // Shown with a stored proforma.
    ed().beneficiar()->onType(c.kind[0] ? "" : "B2G");
    ORVModelProforma m = fixture();
    m.benef_tip = c.kind;
    editor->modelToForm(m);
    EXPECT_EQ(ed().columnShown(ORVGuiFacturaBase::ColCpv), c.cpv);
    EXPECT_EQ(ed().columnShown(ORVGuiFacturaBase::ColNc), c.nc);
  }
}

// Buyer 1 is B2G and has delegate 4 for proformas. Buyer 2 has delegate 4 only for invoices
// (id_delegat_proforme 0), so on a proforma it gets no delegate.
TEST_F(GuiProformaTest, BuyerAndRepresentativeFillTheirBlocks) {
  database->shell(
      "INSERT INTO cache_delegati (id,nume,ci_seria,ci_nr,ci_pol,mij_trans,mij_trans_nr,email,email_cc,phone) VALUES "
      "(4,'Ion Delegat','AB','111','SPCLEP B','Duba','B-99-XYZ','ion@firma.ro','copie@firma.ro','0722 000');"
      "INSERT INTO cache_beneficiari (id,den,tip,sediu,localitate,judet,tara,atrf,cui,regcom,cont,banca,"
      "email,email_cc,phone,id_delegat_facturi,id_delegat_proforme) VALUES "
      "(1,'Stat SA','B2G','Piața 1','Iași','Iași','România','RO','12345674','J22/1/2000','','',"
      "'s@s.ro','cc@s.ro','0232',0,4),"
      "(2,'Firmă SRL','B2B','Str. 2','Arad','Arad','România','','1234567897','J02/2/2001','','','f@f.ro','','',4,0);");
  build();
  editor->setMode(ORVGuiProforma::ModeNew);
  auto e = ed();
  struct Case {
    const char *name, *address, *email, *cc, *phone, *delegate, *ciSeria;
    bool cpv;
  } cases[] = {
      {"Stat SA", "Piața 1", "s@s.ro", "cc@s.ro", "0232", "Ion Delegat", "AB", true},
      // No usual delegate on proformas: the delegate block stays as typed.
      {"Firmă SRL", "Str. 2", "f@f.ro", "", "", "typed", "typed", false},
      // A name the cache does not have changes nothing.
      {"Client Nou", "typed", "typed", "typed", "typed", "typed", "typed", false},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every field is reset to "typed" before each case, so any field the buyer lookup fills or
    // clears shows up as a change.
    for(ORVTextField *f : {e.adresa(), e.email(), e.emailCc(), e.telefon(), e.ciSeria()})
      f->setSilent("typed");
    e.delegat()->setSilent("typed");
    // setName then onName act like typing the name and confirming it, which starts the cache
    // lookup.
    e.beneficiar()->setName(c.name);
    e.beneficiar()->onName(c.name);
    EXPECT_EQ(e.adresa()->get().toStdString(), c.address);
    EXPECT_EQ(e.email()->get().toStdString(), c.email);
    EXPECT_EQ(e.emailCc()->get().toStdString(), c.cc);
    EXPECT_EQ(e.telefon()->get().toStdString(), c.phone);
    EXPECT_EQ(e.delegat()->get().toStdString(), c.delegate);
    EXPECT_EQ(e.ciSeria()->get().toStdString(), c.ciSeria);
    EXPECT_EQ(e.columnShown(ORVGuiFacturaBase::ColCpv), c.cpv);
  }
  // Picking the representative after the buyer replaces the buyer's e-mail, copy and phone.
  e.beneficiar()->setName("Stat SA");
  e.beneficiar()->onName("Stat SA");
  e.delegat()->setSilent("Ion Delegat");
  editor->handle(e.delegat(), FXSEL(FX::SEL_COMMAND, ORVGuiProforma::ID_DELEGAT), nullptr);
  EXPECT_EQ(e.email()->get().toStdString(), "ion@firma.ro");
  EXPECT_EQ(e.emailCc()->get().toStdString(), "copie@firma.ro");
  EXPECT_EQ(e.telefon()->get().toStdString(), "0722 000");
  EXPECT_EQ(e.ciSeria()->get().toStdString(), "AB");
  // The records for the view's save: the contact details go into neither.
  editor->cacheDelegat.id = 4;
  ORVModelCacheBeneficiari p;
  editor->beneficiarFromForm(p);
  EXPECT_EQ(p.den.current.toStdString(), "Stat SA");
  EXPECT_EQ(p.id_delegat_proforme.current, 4);
  EXPECT_EQ(p.email.current.toStdString(), "");
  ORVModelCacheDelegati d;
  editor->delegatFromForm(d);
  EXPECT_EQ(d.nume.current.toStdString(), "Ion Delegat");
  EXPECT_EQ(d.mij_trans.current.toStdString(), "Duba");
  EXPECT_EQ(d.email.current.toStdString(), "");
}

// answerBox records each message box as "title|text" and answers it. Each command must raise
// exactly one box.
TEST_F(GuiProformaTest, CodeChecksRefuseWhatTheyCannotCheck) {
  build();
  editor->setMode(ORVGuiProforma::ModeNew);
  // Lengths from 2 to 10, or exactly 13, pass the count check. Any other length is refused, and
  // the message ends with the length typed, as in "11 caractere.".
  const std::string count = "Eroare|Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                            "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus ";
  const std::string person = "Eroare|Acest beneficiar pare a fi persoană fizică.";
  enum Check { Cif, Tva, LookupMF };
  struct Case {
    const char *cif;
    Check check;
    std::string box;
  } cases[] = {
      {"12345678901", Cif, count + "11 caractere."},
      {"123456789012", Cif, count + "12 caractere."},
      {"1", Cif, count + "1 caractere."},
      {" ", Cif, "Eroare|Câmpul CIF/CNP nu este completat."},
      {"", Tva, "Eroare|Câmpul CIF nu este completat."},
      {"12345678901", Tva, person},
      {"12345678901", LookupMF, person},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cif) + " " + std::to_string(c.check));
    std::vector<std::string> seen;
    // The qualified call runs the base class's clearForm without dispatching to the proforma's own
    // version.
    editor->ORVGuiFacturaBase::clearForm();
    ORVModelProforma m = fixture();
    m.benef_cui = c.cif;
    editor->modelToForm(m);
    answerBox(true, seen);
    // Cif, Tva and LookupMF stand for ORVGuiProforma::ID_VERIFICA_CIF, ID_VERIFICA_TVA and
    // ID_CAUTA_MF.
    const int id = c.check == Cif   ? ORVGuiProforma::ID_VERIFICA_CIF
                   : c.check == Tva ? ORVGuiProforma::ID_VERIFICA_TVA
                                    : ORVGuiProforma::ID_CAUTA_MF;
    editor->handle(nullptr, FXSEL(FX::SEL_COMMAND, id), nullptr);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], c.box);
  }
}

// An id of 0 makes modelToForm treat the fixture as a new proforma, whose dates depend on the
// "auto_data" setting in "ParamProfDlg".
TEST_F(GuiProformaTest, NewProformaDatesFollowAutoData) {
  build();
  ORVModelProforma m = fixture();
  m.id = 0;
  FX::FXDate today = FX::FXDate::localDate();
  // The expected date in the ISO form that formToModel writes.
  const std::string todayIso = ORVString::formatted("%04d-%02d-%02d", today.year(), today.month(), today.day()).text();
  struct Case {
    const char *setting; // nullptr: absent
    bool dated;
  } cases[] = {{"0", false}, {"false", false}, {"1", true}, {nullptr, true}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "absent");
    if(c.setting)
      ORVSettings::write("ParamProfDlg", "auto_data", c.setting);
    else
      ORVSettings::remove("ParamProfDlg", "auto_data");
    editor->modelToForm(m);
    ORVModelProforma out;
    editor->formToModel(out);
    EXPECT_EQ(out.data.toStdString(), c.dated ? todayIso : "");
    EXPECT_EQ(out.deleg_data.toStdString(), c.dated ? todayIso : "");
    // The time changes from run to run, so only its presence is checked.
    EXPECT_EQ(out.deleg_ora.length() > 0, c.dated) << out.deleg_ora.text();
  }
  // Removed so later tests see the setting absent.
  ORVSettings::remove("ParamProfDlg", "auto_data");
  // A stored proforma keeps its own dates.
  editor->modelToForm(fixture());
  ORVModelProforma out;
  editor->formToModel(out);
  EXPECT_EQ(out.data.toStdString(), "2024-05-31");
  EXPECT_EQ(out.deleg_data.toStdString(), "2024-06-01");
  EXPECT_EQ(out.deleg_ora.toStdString(), "10:30:00");
}

// emailSender takes the place of the real sending and returns whether a message went out.
TEST_F(GuiProformaTest, EmailButtonReportsOnlyASentMessage) {
  build();
  editor->modelToForm(fixture());
  std::vector<int32_t> asked;
  bool sent = false;
  // Each click passes the id of the loaded proforma, 12 from the fixture.
  editor->emailSender = [&](int32_t id) {
    asked.push_back(id);
    return sent;
  };
  click(ed().btnEmail());
  // An unsent message sends no code to the view.
  EXPECT_TRUE(view->codes.empty());
  sent = true;
  click(ed().btnEmail());
  EXPECT_EQ(asked, (std::vector<int32_t>{12, 12}));
  // A sent message reports ActEmailed and leaves the editor in view mode.
  EXPECT_EQ(view->codes, (std::vector<int>{ORVGuiProforma::ActEmailed}));
  EXPECT_EQ(editor->getMode(), ORVGuiProforma::ModeView);
}

// Mode 0 is viewing and mode 3 is modifying; 1 and 2 are the other edit modes.
TEST_F(GuiProformaTest, ModesFollowTheViewsReplies) {
  build();
  // Nothing loaded: only "new" is enabled.
  for(ORVToolButton *b : ed().viewButtons())
    EXPECT_FALSE(b->isEnabled());
  EXPECT_TRUE(ed().btnNew()->isEnabled());
  editor->modelToForm(fixture());
  for(ORVToolButton *b : ed().viewButtons())
    EXPECT_TRUE(b->isEnabled());
  struct Case {
    const char *name;
    int from;
    int press;  // action sent by the button
    bool reply; // the view's answer
    int mode;   // the editor's mode afterwards
  } cases[] = {
      {"new waits for the view", 0, ORVGuiProforma::ActNew, true, 0},
      {"clone accepted", 0, ORVGuiProforma::ActClone, true, 2},
      {"clone refused", 0, ORVGuiProforma::ActClone, false, 0},
      {"modify accepted", 0, ORVGuiProforma::ActModify, true, 3},
      {"invoice leaves the mode", 0, ORVGuiProforma::ActFactura, true, 0},
      {"save accepted", 3, ORVGuiProforma::ActSave, true, 0},
      {"save refused keeps the edit", 1, ORVGuiProforma::ActSave, false, 1},
      {"discard accepted", 2, ORVGuiProforma::ActDiscard, true, 0},
      {"discard refused", 3, ORVGuiProforma::ActDiscard, false, 3},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor->setMode(c.from);
    view->codes.clear();
    view->accept = c.reply;
    if(c.press == ORVGuiProforma::ActDiscard) {
      // Discard has no button here; it goes through abandonEdit, which also asks the view.
      editor->abandonEdit();
    }
    else {
      // The button with that action is the one the test presses, through its toolbar.
      FX::FXSwitcher *bars = ed().toolbars();
      std::vector<ORVToolButton *> buttons;
      // Child 0 of the switcher is the view toolbar and child 1 the edit toolbar. A depth-first
      // walk collects every ORVToolButton inside the one for the starting mode.
      std::vector<FX::FXWindow *> stack{bars->childAtIndex(c.from == 0 ? 0 : 1)};
      while(!stack.empty()) {
        FX::FXWindow *w = stack.back();
        stack.pop_back();
        if(auto *b = dynamic_cast<ORVToolButton *>(w)) buttons.push_back(b);
        for(FX::FXWindow *ch = w->getFirst(); ch; ch = ch->getNext())
          stack.push_back(ch);
      }
      bool pressed = false;
      for(ORVToolButton *b : buttons) {
        view->codes.clear();
        const int before = editor->getMode();
        const std::string tip = b->getTipText().text();
        const char *wanted = c.press == ORVGuiProforma::ActNew       ? "Creează proformă nouă"
                             : c.press == ORVGuiProforma::ActClone   ? "Clonează proforma curentă"
                             : c.press == ORVGuiProforma::ActModify  ? "Modifică proforma curentă"
                             : c.press == ORVGuiProforma::ActFactura ? "Emite factura pentru proforma curentă"
                                                                     : "Salvează";
        // Buttons are told apart by their tooltip text.
        if(tip != wanted) continue;
        // Checks that setMode took effect before the click, so the resulting mode comes only from
        // the click and the view's reply.
        ASSERT_EQ(before, c.from);
        click(b);
        pressed = true;
        break;
      }
      ASSERT_TRUE(pressed);
    }
    // Exactly one code reaches the view per press.
    EXPECT_EQ(view->codes, (std::vector<int>{c.press}));
    EXPECT_EQ(editor->getMode(), c.mode);
  }
  // Later steps expect the view to accept.
  view->accept = true;

  // Read-only state: series and number open only in modify; the form in every edit mode.
  struct State {
    int mode;
    bool serieEditable, formEditable;
  } states[] = {{0, false, false}, {1, false, true}, {2, false, true}, {3, true, true}};
  for(const State& s : states) {
    SCOPED_TRACE(s.mode);
    editor->setMode(s.mode);
    EXPECT_EQ(ed().serie()->isEditable() != 0, s.serieEditable);
    EXPECT_EQ(ed().nr()->isEditable() != 0, s.serieEditable);
    EXPECT_EQ(ed().serie()->getBackColor(), s.serieEditable ? kWhite : kReadOnlyColor);
    EXPECT_EQ(ed().adresa()->isEditable() != 0, s.formEditable);
    EXPECT_EQ(ed().adresa()->getBackColor(), s.formEditable ? kWhite : kReadOnlyColor);
    EXPECT_EQ(ed().toolbars()->getCurrent(), s.formEditable ? 1 : 0);
    EXPECT_EQ(ed().articleButtons()->shown() != 0, s.formEditable);
    // The totals are never editable; they come only from recalculate.
    EXPECT_EQ(ed().totVal()->isEditable() != 0, false);
  }
  // The cancelled list offers reactivation in place of cancel; both send code 4.
  editor->showCancelled = true;
  editor->setMode(0);
  EXPECT_FALSE(ed().btnCancel()->shown());
  EXPECT_TRUE(ed().btnActivate()->shown());
  view->codes.clear();
  click(ed().btnActivate());
  EXPECT_EQ(view->codes, (std::vector<int>{ORVGuiProforma::ActToggleCancel}));
  editor->showCancelled = false;
  editor->setMode(0);
  EXPECT_TRUE(ed().btnCancel()->shown());
  EXPECT_FALSE(ed().btnActivate()->shown());
  // An emptied form has no document: back to "new" only.
  editor->clearForm();
  EXPECT_FALSE(ed().btnClone()->isEnabled());
  EXPECT_EQ(ed().articole()->count(), 0);
  EXPECT_EQ(ed().totVal()->get().toStdString(), "");
}

// A new editor is built for each case, because the globals are read when the editor is built.
TEST_F(GuiProformaTest, FormKeepsEveryColumnItCarries) {
  struct Case {
    const char *name;
    bool valuta, plucru;
  } cases[] = {{"without currencies or work points", false, false}, {"with both", true, true}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    g_valutaProforme = c.valuta;
    g_benefPlucru = c.plucru;
    build();
    ORVModelProforma in = fixture();
    in.benef_plucru = "Depozit";
    in.moneda = "EUR";
    in.moneda_multi = 1;
    in.curs_valutar = 4.9731;
    // The fixed-currency fields (cv_*) of the input differ from those set on out. This shows
    // whether formToModel writes them or leaves out as it was.
    in.cv_moneda = "EUR";
    in.cv_multi = 1;
    in.cv_xrate = 49731;
    editor->modelToForm(in);
    EXPECT_EQ(ed().nr()->get().toStdString(), "42");
    EXPECT_EQ(ed().totVal()->get().toStdString(), "1234.50");
    ORVModelProforma out;
    out.cv_moneda = "USD"; // kept without currencies
    out.cv_multi = 1;
    out.cv_xrate = 45000;
    editor->formToModel(out);
    EXPECT_EQ(out.id, 12);
    EXPECT_EQ(editor->getIdFactura(), 7);
    // Member pointers run the same round-trip check over every text column, from the series to the
    // product lines.
    for(auto field : {&ORVModelProforma::serie,           &ORVModelProforma::data,
                      &ORVModelProforma::benef_den,       &ORVModelProforma::benef_tip,
                      &ORVModelProforma::benef_sediu,     &ORVModelProforma::benef_localitate,
                      &ORVModelProforma::benef_judet,     &ORVModelProforma::benef_tara,
                      &ORVModelProforma::benef_atrf,      &ORVModelProforma::benef_cui,
                      &ORVModelProforma::benef_regcom,    &ORVModelProforma::benef_cont,
                      &ORVModelProforma::benef_banca,     &ORVModelProforma::benef_email,
                      &ORVModelProforma::benef_email_cc,  &ORVModelProforma::benef_phone,
                      &ORVModelProforma::deleg_nume,      &ORVModelProforma::deleg_ci_seria,
                      &ORVModelProforma::deleg_ci_nr,     &ORVModelProforma::deleg_ci_pol,
                      &ORVModelProforma::deleg_mij_trans, &ORVModelProforma::deleg_mij_trans_nr,
                      &ORVModelProforma::deleg_data,      &ORVModelProforma::deleg_ora,
                      &ORVModelProforma::emis_de,         &ORVModelProforma::obs,
                      &ORVModelProforma::produse})
      EXPECT_EQ((out.*field).toStdString(), (in.*field).toStdString());
    EXPECT_EQ(out.nr, 42);
    EXPECT_DOUBLE_EQ(out.val, 1234.5);
    EXPECT_DOUBLE_EQ(out.tva, 234.56);
    EXPECT_DOUBLE_EQ(out.tot, 1469.06);
    // The work point is kept only when g_benefPlucru was set at build time.
    EXPECT_EQ(out.benef_plucru.toStdString(), c.plucru ? "Depozit" : "");
    if(c.valuta) {
      EXPECT_EQ(out.moneda.toStdString(), "EUR");
      EXPECT_EQ(out.cv_xrate, 49731);
    }
    else {
      // Without currency proformas everything is saved in RON; the rate columns stay.
      EXPECT_EQ(out.moneda.toStdString(), "RON");
      EXPECT_EQ(out.moneda_multi, 1);
      EXPECT_DOUBLE_EQ(out.curs_valutar, 1.0);
      EXPECT_EQ(out.cv_moneda.toStdString(), "USD");
      EXPECT_EQ(out.cv_xrate, 45000);
    }
    // A number that is not one is stored as 0.
    ed().nr()->setSilent("12a");
    editor->formToModel(out);
    EXPECT_EQ(out.nr, 0);
    // The editor and window are released here because the next pass calls build() again; TearDown
    // releases only the last ones.
    editor.reset();
    delete win;
    win = nullptr;
  }
}

// The editor in modify mode with two lines and a discount, as the user sees it: a
// screenshot kept in the build folder (proforma-editor.png) for review by eye.
TEST_F(GuiProformaTest, ScreenshotOfTheEditorInEditMode) {
  build();
  ORVModelProforma m = fixture();
  m.benef_tip = "B2G";
  // B2G shows the CPV codes of the first two lines. The third line is a 5% discount with nothing
  // computed yet.
  m.produse = ORVString("SKU1\t30192000-1\t\tHârtie A4\ttop\t10\t25\t250.00\t19.00\t47.50\t29.75\n"
                        "SKU2\t30125100-2\t\tToner şi cartuş\tbuc\t2\t310.5\t621.00\t19.00\t117.99\t369.50\n"
                        "\t\t\tDiscount fidelitate\t\t\t\t\t\t\t%-5");
  editor->modelToForm(m);
  editor->setMode(ORVGuiProforma::ModeModify);
  editor->recalculate();
  // 5% of 871.00 and of 165.49 VAT (8.2745, rounded to 8.27).
  EXPECT_EQ(totals(), (std::vector<std::string>{"827.45", "157.22", "984.67"}));
  // The tests run in the build folder's tests/documents.
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  const std::string path = std::string(cwd) + "/proforma-editor.png";
  // Shown and hidden children are laid out when the application is idle.
  win->layout();
  runFor(300);
  // Each attempt forces a full redraw and flushes it to the display, then captures the root window
  // with the import tool. runUntil repeats this for up to 5000 ms until a capture succeeds.
  auto settled = [&] {
    app()->forceRefresh();
    app()->repaint();
    app()->flush(true);
    return orvtest::run({"import", "-window", "root", path}).status == 0;
  };
  ASSERT_TRUE(runUntil(settled, 5000));
  // identify prints the image's width and height, which go to the log next to the path.
  const orvtest::CommandResult info = orvtest::run({"identify", "-format", "%w %h", path});
  EXPECT_EQ(info.status, 0) << info.err;
  std::cout << "screenshot: " << path << " (" << info.out << ")\n";
}

} // namespace
