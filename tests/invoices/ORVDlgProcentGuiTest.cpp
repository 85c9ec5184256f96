// The percentage-line dialog under Xvfb, driven from inside its modal loop: a stored line
// shown and saved back, the "procent" text with and without the name, the refusals and a
// name taken from the percentages list (seeded with sqlite3).
#include "invoices/ORVDlgProcent.h"
#include "models/ORVModelProdus.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"

#include <string>

using orvtest::NomTest;

namespace {

// Helpers that drive a dialog from the callback onDialog runs inside its modal loop.
class DlgProcentTest : public NomTest {
protected:
  // Sends the command the dialog's accept button sends, so the dialog checks its fields and, when
  // they pass, run returns true.
  static void accept(ORVDlgProcent *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr); }
  static void cancel(ORVDlgProcent *d) { d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_CANCEL), nullptr); }
  // Joins the name, the value and the kind combo's current text with | so one comparison covers
  // all three.
  static std::string shown(ORVDlgProcent *d) {
    return std::string(d->name->get().text()) + "|" + d->value->get().text() + "|" +
           d->kind->getItemText(d->kind->getCurrentItem()).text();
  }
};

// The kind comes from the procent's sign and the value from its number. Accepting without edits
// must write back the same procent and den.
TEST_F(DlgProcentTest, AStoredLineIsShownAndSavedBackUnchanged) {
  struct Case {
    const char *den, *procent, *shown;
  } cases[] = {
      {"Penalizare", "%+5", "Penalizare|5|Pozitiv (penalizare)"},
      {"Reducere", "%-12.5", "Reducere|12.5|Negativ (discount)"},
      {"Reducere ? %", "%-10|Reducere ? %", "Reducere ? %|10|Negativ (discount)"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.procent);
    ORVModelProdus line;
    line.den = c.den;
    line.procent = c.procent;
    std::string seen;
    onDialog<ORVDlgProcent>([&seen](ORVDlgProcent *d) {
      seen = shown(d);
      accept(d);
    });
    ASSERT_TRUE(ORVDlgProcent::run("Modifică procent", line));
    EXPECT_EQ(seen, c.shown);
    EXPECT_EQ(line.procent.toStdString(), c.procent);
    EXPECT_EQ(line.den.toStdString(), c.den);
  }
}

// Kind 0 writes a minus and kind 1 a plus. As the cases show, only the name containing "?" is
// appended after |.
TEST_F(DlgProcentTest, TheProcentTextCarriesTheSignAndANameWithAQuestionMark) {
  struct Case {
    const char *name, *value;
    int kind;
    const char *procent;
  } cases[] = {
      {"Reducere", "10", 0, "%-10"},
      {"Reducere ? %", "10", 0, "%-10|Reducere ? %"},
      {"Întârziere", "0.5", 1, "%+0.5"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.procent);
    ORVModelProdus line;
    onDialog<ORVDlgProcent>([&c](ORVDlgProcent *d) {
      d->name->set(c.name);
      type(d->value, c.value);
      d->kind->setCurrentItem(c.kind, true);
      accept(d);
    });
    ASSERT_TRUE(ORVDlgProcent::run("Adauga procent", line));
    EXPECT_EQ(line.procent.toStdString(), c.procent);
  }
}

TEST_F(DlgProcentTest, EmptyFieldsAreRefusedAndAMinusCannotBeTyped) {
  Boxes boxes;
  std::string typed;
  // Three callbacks serve one run. An empty name is refused, then a missing value, and each
  // refusal shows a message box that `boxes` records. The third callback cancels, so run returns
  // false and the line stays empty.
  onDialogs<ORVDlgProcent>({[](ORVDlgProcent *d) { accept(d); },
                            [](ORVDlgProcent *d) {
                              d->name->set("Reducere");
                              accept(d);
                            },
                            [&typed](ORVDlgProcent *d) {
                              // The value field drops the minus signs and the second dot, leaving
                              // 5.2.
                              type(d->value, "-5-.2.");
                              typed = d->value->get().toStdString();
                              cancel(d);
                            }});
  ORVModelProdus line;
  line.procent = "";
  EXPECT_FALSE(ORVDlgProcent::run("Adauga procent", line));
  ASSERT_EQ(boxes.seen().size(), 2u) << boxes.all();
  EXPECT_EQ(boxes.seen()[0].text, "Nu aţi completat denumirea articolului.");
  EXPECT_EQ(boxes.seen()[1].text, "Nu aţi completat procentul.");
  EXPECT_EQ(typed, "5.2");
  EXPECT_EQ(line.den.toStdString(), "");
  EXPECT_EQ(line.procent.toStdString(), "");
}

TEST_F(DlgProcentTest, AStoredNameGivesItsValueAndKind) {
  // A tip of -1 shows as a discount and 1 as a penalty, and the stored 7.50 is shown as 7.5.
  sql("INSERT INTO cache_procente(den,val,tip) VALUES('Fidelitate',7.50,-1),('Întârziere',0.1,1)");
  Boxes boxes;
  std::string fidelity, late;
  onDialog<ORVDlgProcent>([&](ORVDlgProcent *d) {
    // Taking a stored name fills in the value and kind but leaves the name field empty, as the
    // leading | in the expected text shows.
    d->takeByName("Fidelitate");
    fidelity = shown(d);
    d->takeByName("Întârziere");
    late = shown(d);
    // An unknown name brings up the single message box checked below.
    d->takeByName("Necunoscut");
    cancel(d);
  });
  ORVModelProdus line;
  EXPECT_FALSE(ORVDlgProcent::run("Adauga procent", line));
  EXPECT_EQ(fidelity, "|7.5|Negativ (discount)");
  EXPECT_EQ(late, "|0.1|Pozitiv (penalizare)");
  ASSERT_EQ(boxes.seen().size(), 1u) << boxes.all();
  EXPECT_NE(boxes.seen()[0].text.find("Nu există nicio înregistrare cu denumirea "), std::string::npos);
}

} // namespace
