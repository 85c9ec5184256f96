// Delivery-note editor under Xvfb with a temporary HOME and a database seeded with sqlite3:
// the recalculation that only widens decimals, the CIF/CNP length rules of the checks, the
// modes and their buttons, every column through modelToForm and formToModel, the lines
// through the line dialog, the buyer and delegate look-ups, the commands that reach the view
// with the mode changed only on acceptance, and a screenshot of the editor in edit mode.
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "documents/ORVGuiAviz.h"
#include "invoices/ORVAddArticolAviz.h"
#include "masterdata/ORVNomObservatii.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelAviz.h"
#include "tests/invoices/StandInView.h"
#include "tests/masterdata/NomSupport.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetValuta.h"

#include <string>
#include <vector>

using orvtest::NomTest;

namespace {

// Background colour the tests expect on a field the current mode keeps read-only; kEditColor is
// the one they expect on a field the user may type into.
constexpr FX::FXColor kViewColor = FXRGB(192, 255, 255);
constexpr FX::FXColor kEditColor = FXRGB(255, 255, 255);

class GuiAvizTest : public NomTest {
protected:
  // The editor's command target: its accept flag decides the reply to each command, and codes
  // records the command numbers it received in order.
  StandInView view;
  FX::FXMainWindow *shell = nullptr;
  ORVGuiAviz editor;
  // Texts of the message boxes recorded by answerBox in the tests that arm it.
  std::vector<std::string> boxes;
  // Each confirmation the editor asks, recorded as "title|text|Da" or "title|text|Nu" by its
  // default answer.
  std::vector<std::string> questions;
  bool answerYes = true;

  // The two globals are set before create, so whatever the editor reads of them while it is built
  // already has the case's values. TearDown puts both back to 0, so a later test starts with the
  // options off.
  void build(bool valuta = false, bool plucru = false) {
    g_valutaAvize = valuta ? 1 : 0;
    g_benefPlucru = plucru ? 1 : 0;
    initIcons();
    shell = new FX::FXMainWindow(app(), "aviz", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1000, 760);
    auto *pane = new FX::FXVerticalFrame(shell, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    editor.create(pane, &view, StandInView::ID_EDITOR);
    shell->create();
    shell->show(FX::PLACEMENT_SCREEN);
    // Replaces the question box for the whole test: nothing is shown, each question is recorded in
    // questions and answered with answerYes. A test can change answerYes between questions, as the
    // delete steps do.
    ORVQuestionBox::setHandler([this](const ORVString& title, const ORVString& text, bool defaultYes) {
      questions.push_back(std::string(title.text()) + "|" + text.text() + (defaultYes ? "|Da" : "|Nu"));
      return answerYes;
    });
  }
  void TearDown() override {
    // The handler is reset before the fixture is destroyed, because the lambda captures this.
    ORVQuestionBox::setHandler({});
    // Deleting a null pointer does nothing, so this also covers the round-trip test, which deletes
    // and clears shell itself after each case.
    delete shell;
    g_valutaAvize = 0;
    g_benefPlucru = 0;
    NomTest::TearDown();
  }
  /// Enters an edit mode as the view would accept it.
  void edit(ORVToolButton *button) {
    // With accept set, the view answers the button's command with yes and the editor switches to
    // the requested mode.
    view.accept = true;
    button->onClick(button);
  }
  /// The row's shown columns as one text: "qty|price|value".
  std::string row(int i) {
    // Columns 5, 6 and 7 are the quantity, unit price and value as the list shows them, in the
    // field order line() writes; column 3 holds the name. item() on a missing row is never reached
    // because the tests assert the count first.
    const std::vector<ORVString>& c = editor.articole->item(i).columns;
    return std::string(c.at(5).text()) + "|" + c.at(6).text() + "|" + c.at(7).text();
  }
  /// A stored line: code, name, unit, quantity, price, value.
  static std::string line(const char *qty, const char *price, const char *value) {
    // Tab-separated fields: code, two empty fields, name, unit, quantity, price, value. For
    // example, line("1", "10", "10.00") gives eight fields with the quantity at index 5, where
    // row() reads it.
    return std::string("S\t\t\tMarfă\tbuc\t") + qty + "\t" + price + "\t" + value;
  }
  void show(const std::string& produse) {
    // Loads a note with id 1 and only the given lines. The view-mode test uses this to get the
    // document buttons enabled.
    ORVModelAviz m;
    m.id = 1;
    m.produse = produse;
    editor.modelToForm(m);
  }
  static void retype(FX::FXTextField *field, const char *text) {
    // The text is cleared and the cursor moved to 0 before typing, so the new digits replace a
    // value the dialog already holds instead of being inserted into it.
    field->setText("");
    field->setCursorPos(0);
    type(field, text);
  }
  static void accept(ORVAddArticolAviz *d) {
    // Sends ID_ACCEPT to the dialog itself, as its accept button would, so the dialog closes as
    // accepted and the editor takes the line.
    d->handle(d, FXSEL(FX::SEL_COMMAND, FX::FXDialogBox::ID_ACCEPT), nullptr);
  }
};

TEST_F(GuiAvizTest, RecalculationOnlyWidensDecimals) {
  if(IsSkipped()) return;
  build();
  // Each case gives stored lines and the rows expected after recalculate. Quantities show 0, 2 or
  // 3 decimals, prices widen to what the widest line needs (3.125 makes every price four, six
  // decimals stay six), and values keep their own text. Example: 10.00 + 10.50 + 3.13 = 23.63.
  struct Case {
    const char *name;
    std::vector<std::string> lines;
    std::vector<std::string> rows; // "qty|price|value" after recalculation
    const char *total;
  } cases[] = {
      {"prices 10, 10.5 and 3.125 give four decimals",
       {line("1", "10", "10.00"), line("1", "10.5", "10.50"), line("1", "3.125", "3.13")},
       {"1|10.0000|10.00", "1|10.5000|10.50", "1|3.1250|3.13"},
       "23.63"},
      {"a quantity 1.5 gives every quantity two decimals",
       {line("1.5", "2", "3.00"), line("2", "1", "2.00")},
       {"1.50|2.00|3.00", "2.00|1.00|2.00"},
       "5.00"},
      {"a quantity 0.125 is kept, never 0.13",
       {line("0.125", "8", "1.00"), line("2", "1", "2.00")},
       {"0.125|8.00|1.00", "2.000|1.00|2.00"},
       "3.00"},
      {"a price of six decimals keeps them", {line("3", "0.123456", "0.37")}, {"3|0.123456|0.37"}, "0.37"},
      {"whole quantities show none", {line("2.00", "5.50", "11.00")}, {"2|5.50|11.00"}, "11.00"},
      {"line values are added rounded to 2 decimals",
       {line("1", "0.005", "0.005"), line("1", "0.005", "0.005")},
       {"1|0.0050|0.005", "1|0.0050|0.005"},
       "0.02"},
      {"no lines: no total", {}, {}, ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string produse;
    for(const std::string& l : c.lines)
      produse += l + "\n";
    // modelToForm loads the lines as stored; only recalculate, called next, widens them.
    show(produse);
    editor.recalculate();
    // Asserting the count first keeps row() from reading an item the list does not have.
    ASSERT_EQ(editor.articole->count(), static_cast<int>(c.rows.size()));
    for(size_t i = 0; i < c.rows.size(); i++)
      EXPECT_EQ(row(static_cast<int>(i)), c.rows[i]) << i;
    // The total adds each line's value rounded to 2 decimals. In the 0.005 case, each line gives
    // 0.01 and the total is 0.02, where rounding the sum 0.010 would give 0.01. With no lines the
    // total stays empty.
    EXPECT_STREQ(editor.valoare->get().text(), c.total);
  }
}

TEST_F(GuiAvizTest, CifCnpLengthRulesOfTheChecks) {
  if(IsSkipped()) return;
  build();
  const std::string count = "Eroare|Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                            "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus ";
  const std::string person = "Eroare|Acest beneficiar pare a fi persoană fizică.";
  // The enum indexes ids below, so its order must stay Cif, Tva, QueryMF, Iban.
  enum Handler { Cif, Tva, QueryMF, Iban };
  struct Case {
    const char *text;
    Handler handler;
    std::string box;
  } cases[] = {
      {"12345678901", Cif, count + "11 caractere."},
      {"123456789012", Cif, count + "12 caractere."},
      {" 1800101221144 ", Cif, "CNP corect|CNP-ul introdus este corect."}, // 13 characters: a CNP
      {"1800101221145", Cif, "Eroare|Acest CNP nu este valid."},
      {"1", Cif, count + "1 caractere."},
      {"   ", Cif, "Eroare|Câmpul CIF/CNP nu este completat."},
      {"12345678901", Tva, person},
      {"1800101221144", Tva, person},
      {"", Tva, "Eroare|Câmpul CIF nu este completat."},
      {"12345678901", QueryMF, person},
      {"  ", Iban, "Eroare|Câmpul IBAN nu este completat."},
  };
  for(const Case& c : cases) {
    // Spaces around a 13-character text are ignored, so " 1800101221144 " is treated as a CNP. Its
    // neighbour differs only in the last digit and is rejected. A text of only spaces counts as
    // not filled in.
    SCOPED_TRACE(std::string(c.text) + " " + std::to_string(c.handler));
    // Cleared on every pass so the size check below sees exactly the box of this case.
    boxes.clear();
    // The IBAN check reads the account field; the other three checks read the CIF/CNP field.
    if(c.handler == Iban)
      editor.cont->setSilent(c.text);
    else
      editor.cui->setSilent(c.text);
    // From here on, message boxes are recorded into boxes and answered with true.
    answerBox(true, boxes);
    const FX::FXuint ids[] = {ORVGuiAviz::ID_CHECK_CIF, ORVGuiAviz::ID_CHECK_TVA, ORVGuiAviz::ID_QUERY_MF,
                              ORVGuiAviz::ID_CHECK_IBAN};
    // Each check goes through handle as a SEL_COMMAND with a null sender and must report it
    // handled with 1.
    EXPECT_EQ(editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ids[c.handler]), nullptr), 1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.box);
  }
}

TEST_F(GuiAvizTest, ViewModeIsReadOnlyAndShowsTheButtonsOfTheDocument) {
  if(IsSkipped()) return;
  build();
  // Seven buttons that act on a shown document; New is the only one usable with an empty form.
  std::vector<ORVToolButton *> docButtons = {editor.btnPrint,  editor.btnClone,   editor.btnModify,  editor.btnCancel,
                                             editor.btnDelete, editor.btnInvoice, editor.btnActivate};
  // Nothing shown: only "Creează aviz nou".
  EXPECT_TRUE(editor.btnNew->isEnabled());
  for(ORVToolButton *b : docButtons)
    EXPECT_FALSE(b->isEnabled());
  // Loading any document, even one without lines, enables all seven.
  show("");
  for(ORVToolButton *b : docButtons)
    EXPECT_TRUE(b->isEnabled());
  EXPECT_TRUE(editor.btnCancel->shown());
  EXPECT_FALSE(editor.btnActivate->shown());
  // The flag alone changes nothing; the next setMode swaps Cancel for Activate.
  editor.showCancelled = true;
  editor.setMode(ORVGuiAviz::ModeView);
  EXPECT_FALSE(editor.btnCancel->shown());
  EXPECT_TRUE(editor.btnActivate->shown());
  // In view mode every listed field is read-only and painted kViewColor.
  for(ORVTextField *f : {editor.serie, editor.nr, editor.sediu, editor.cui, editor.cont, editor.ciSeria,
                         editor.mijTrans, editor.emisDe}) {
    EXPECT_FALSE(f->isEditable());
    EXPECT_EQ(f->getBackColor(), kViewColor);
  }
  EXPECT_FALSE(editor.beneficiar->isEditable());
  EXPECT_FALSE(editor.delegat->isEditable());
  EXPECT_FALSE(editor.btnAddArticol->shown());
  EXPECT_FALSE(editor.btnQueryMF->shown());
  // Page 0 of the toolbar switcher is the view toolbar; every edit mode shows page 1.
  EXPECT_EQ(editor.toolbars->getCurrent(), 0);
  // clearForm takes the document away, so the document buttons are disabled again.
  editor.clearForm();
  for(ORVToolButton *b : docButtons)
    EXPECT_FALSE(b->isEnabled());
}

TEST_F(GuiAvizTest, EditModesFollowTheViewsReplies) {
  if(IsSkipped()) return;
  build();
  show(line("1", "2", "2.00") + "\n");
  enum Press { New, Clone, Modify, Save, Discard };
  struct Case {
    Press press;
    bool accept;
    int code; // the command the view received
    int mode; // the editor's mode afterwards
    const char *caption;
  } cases[] = {
      {New, false, 1, 0, nullptr},    {New, true, 1, 1, "Aviz nou"},           {Save, false, 7, 1, "Aviz nou"},
      {Save, true, 7, 0, nullptr},    {Clone, true, 2, 2, "Aviz nou (clonă)"}, {Discard, false, 8, 2, nullptr},
      {Discard, true, 8, 0, nullptr}, {Modify, true, 3, 3, "Modificare aviz"}, {Discard, true, 8, 0, nullptr},
  };
  // Indexed by Press, so the order must match New, Clone, Modify, Save, Discard.
  ORVToolButton *buttons[] = {editor.btnNew, editor.btnClone, editor.btnModify, editor.btnSave, editor.btnDiscard};
  for(const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.press) + (c.accept ? " accepted" : " refused"));
    view.accept = c.accept;
    view.codes.clear();
    buttons[c.press]->onClick(buttons[c.press]);
    // Each press must send exactly one command, whatever the reply.
    ASSERT_EQ(view.codes, std::vector<int>{c.code});
    EXPECT_EQ(editor.getMode(), c.mode);
    const bool editing = c.mode != 0;
    EXPECT_EQ(editor.toolbars->getCurrent(), editing ? 1 : 0);
    if(c.caption) {
      EXPECT_STREQ(editor.caption->getText().text(), c.caption);
    }
    // Only a modify retypes the series and number; the rest is typed in every edit mode.
    EXPECT_EQ(editor.serie->isEditable(), c.mode == 3);
    // The number field follows the series: editable colour only while modifying.
    EXPECT_EQ(editor.nr->getBackColor(), c.mode == 3 ? kEditColor : kViewColor);
    EXPECT_EQ(editor.beneficiar->isEditable(), editing);
    EXPECT_EQ(editor.sediu->getBackColor(), editing ? kEditColor : kViewColor);
    EXPECT_EQ(editor.btnAddArticol->shown(), editing);
    EXPECT_EQ(editor.btnCheckCif->shown(), editing);
    EXPECT_EQ(editor.btnObservatii->button()->shown(), editing);
    if(editing) {
      EXPECT_TRUE(editor.btnModifyArticol->isEnabled()); // the list has a row
    }
  }
  // The other view-toolbar commands never change the mode, whatever the reply.
  struct Other {
    ORVToolButton *button;
    int code;
  } others[] = {{editor.btnPrint, 0},
                {editor.btnCancel, 4},
                {editor.btnActivate, 4},
                {editor.btnDelete, 6},
                {editor.btnInvoice, 5}};
  for(const Other& o : others) {
    SCOPED_TRACE(o.code);
    view.accept = true;
    view.codes.clear();
    o.button->onClick(o.button);
    EXPECT_EQ(view.codes, std::vector<int>{o.code});
    EXPECT_EQ(editor.getMode(), 0);
  }
  // abandonEdit is the discard command.
  edit(editor.btnModify);
  view.accept = false;
  view.codes.clear();
  editor.abandonEdit();
  EXPECT_EQ(view.codes, std::vector<int>{8});
  EXPECT_EQ(editor.getMode(), 3);
}

TEST_F(GuiAvizTest, EmptyListDisablesTheLineButtons) {
  if(IsSkipped()) return;
  build();
  // A new note starts with no lines, so only adding is possible; clone, modify and delete need a
  // row.
  edit(editor.btnNew);
  EXPECT_TRUE(editor.btnAddArticol->isEnabled());
  EXPECT_FALSE(editor.btnCloneArticol->isEnabled());
  EXPECT_FALSE(editor.btnModifyArticol->isEnabled());
  EXPECT_FALSE(editor.btnDeleteArticol->isEnabled());
}

TEST_F(GuiAvizTest, EveryColumnGoesToTheFormAndBack) {
  if(IsSkipped()) return;
  struct Case {
    bool valuta, plucru;
    const char *moneda;
    double rate; // curs_valutar stored and read back
  } cases[] = {
      {false, false, "RON", 1.0},
      {true, true, "EUR", 4.975},
      {true, false, "RON", 1.0}, // RON with the selector on: multiplier and rate 1, the conversion kept
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.moneda) + std::to_string(c.valuta) + std::to_string(c.plucru));
    // Each case builds its own window under its options; shell is deleted at the end of the case.
    build(c.valuta, c.plucru);
    ORVModelAviz m;
    m.id = 41;
    m.id_factura = 9;
    m.anulat = 1;
    m.ins_time = "2026-03-04 10:00:00";
    m.prest_den = "Furnizor SRL";
    m.benef_email = "a@b.ro";
    m.benef_phone = "0722";
    m.emis_de = "Ion Pop";
    m.serie = "AV";
    m.nr = 17;
    m.data = "2026-03-04";
    m.moneda = c.moneda;
    m.moneda_multi = 1;
    m.curs_valutar = c.rate;
    m.cv_moneda = "EUR";
    m.cv_multi = 1;
    m.cv_xrate = 49750;
    m.benef_den = "Beta SRL";
    m.benef_tip = "B2G";
    m.benef_plucru = c.plucru ? "Depozit Nord" : "";
    m.benef_sediu = "Str. Lungă 1";
    m.benef_localitate = "Cluj-Napoca";
    m.benef_judet = "Cluj";
    m.benef_tara = "România";
    m.benef_atrf = "RO";
    m.benef_cui = "14399840";
    m.benef_regcom = "J12/1/2000";
    m.benef_cont = "RO49AAAA1B31007593840000";
    m.benef_banca = "Banca Test";
    m.deleg_nume = "Ana Ionescu";
    m.deleg_ci_seria = "CJ";
    m.deleg_ci_nr = "123456";
    m.deleg_ci_pol = "SPCLEP Cluj";
    m.deleg_mij_trans = "Auto";
    m.deleg_mij_trans_nr = "CJ-01-ABC";
    m.deleg_data = "2026-03-05";
    m.deleg_ora = "08:30:15";
    m.obs = "Marfa se livrează\nla depozit";
    m.val = 12.5;
    // One line of eight stored fields, one of eleven: each is written back as it was read.
    m.produse = "S1\t30192000-1\t\tHârtie\ttop\t2\t5.00\t10.00\nS2\t\t\tPix\tbuc\t1\t2.50\t2.50\t19.00\t0.48\t2.98";
    // One value covers every column, so a column lost in either direction shows up as a named
    // mismatch below.
    editor.modelToForm(m);
    EXPECT_STREQ(editor.nr->get().text(), "17");
    EXPECT_STREQ(editor.valoare->get().text(), "12.50");
    EXPECT_EQ(editor.articole->count(), 2);
    // "B2G": the CPV column is shown, NC hidden.
    EXPECT_FALSE(editor.articole->window()->isHidden(ORVGuiAviz::ColCpv));
    EXPECT_TRUE(editor.articole->window()->isHidden(ORVGuiAviz::ColNc));
    // out starts as a copy of m with the lines cleared, so the lines compared can only come from
    // the form.
    ORVModelAviz out = m;
    out.produse = "";
    editor.formToModel(out);
    // Compares the char texts of the two strings.
    auto eq = [](const ORVString& a, const ORVString& b) { return std::string(a.text()) == b.text(); };
    struct Column {
      const char *name;
      // The references point into out and m, which both live until the end of this iteration.
      const ORVString &got, &want;
    } columns[] = {
        {"serie", out.serie, m.serie},
        {"data", out.data, m.data},
        {"moneda", out.moneda, m.moneda},
        {"cv_moneda", out.cv_moneda, m.cv_moneda},
        {"benef_den", out.benef_den, m.benef_den},
        {"benef_tip", out.benef_tip, m.benef_tip},
        {"benef_plucru", out.benef_plucru, m.benef_plucru},
        {"benef_sediu", out.benef_sediu, m.benef_sediu},
        {"benef_localitate", out.benef_localitate, m.benef_localitate},
        {"benef_judet", out.benef_judet, m.benef_judet},
        {"benef_tara", out.benef_tara, m.benef_tara},
        {"benef_atrf", out.benef_atrf, m.benef_atrf},
        {"benef_cui", out.benef_cui, m.benef_cui},
        {"benef_regcom", out.benef_regcom, m.benef_regcom},
        {"benef_cont", out.benef_cont, m.benef_cont},
        {"benef_banca", out.benef_banca, m.benef_banca},
        {"deleg_nume", out.deleg_nume, m.deleg_nume},
        {"deleg_ci_seria", out.deleg_ci_seria, m.deleg_ci_seria},
        {"deleg_ci_nr", out.deleg_ci_nr, m.deleg_ci_nr},
        {"deleg_ci_pol", out.deleg_ci_pol, m.deleg_ci_pol},
        {"deleg_mij_trans", out.deleg_mij_trans, m.deleg_mij_trans},
        {"deleg_mij_trans_nr", out.deleg_mij_trans_nr, m.deleg_mij_trans_nr},
        {"deleg_data", out.deleg_data, m.deleg_data},
        {"deleg_ora", out.deleg_ora, m.deleg_ora},
        {"emis_de", out.emis_de, m.emis_de},
        {"obs", out.obs, m.obs},
        {"produse", out.produse, m.produse},
        {"ins_time", out.ins_time, m.ins_time},
        {"prest_den", out.prest_den, m.prest_den},
        {"benef_email", out.benef_email, m.benef_email},
        {"benef_phone", out.benef_phone, m.benef_phone},
    };
    for(const Column& col : columns)
      EXPECT_TRUE(eq(col.got, col.want)) << col.name << ": " << col.got.text() << " != " << col.want.text();
    EXPECT_EQ(out.id, 41);
    EXPECT_EQ(out.nr, 17);
    EXPECT_EQ(out.id_factura, 9);
    EXPECT_EQ(out.anulat, 1);
    EXPECT_DOUBLE_EQ(out.val, 12.5);
    EXPECT_EQ(out.moneda_multi, 1);
    // The rate comes back as stored: 1.0 for RON and 4.975 for EUR.
    EXPECT_DOUBLE_EQ(out.curs_valutar, m.curs_valutar);
    EXPECT_EQ(out.cv_multi, 1);
    EXPECT_EQ(out.cv_xrate, 49750); // 4.975 in ten-thousandths, not 49749 from binary drift
    // The buyer and delegate blocks as the view's save writes them back.
    editor.cacheDelegat.id = 5;
    ORVModelCacheBeneficiari partner;
    editor.beneficiarFromForm(partner);
    EXPECT_STREQ(partner.den.current.text(), "Beta SRL");
    EXPECT_STREQ(partner.cont.current.text(), m.benef_cont.text());
    EXPECT_STREQ(partner.tip.current.text(), "B2G");
    EXPECT_STREQ(partner.plucru.current.text(), c.plucru ? "Depozit Nord" : "");
    EXPECT_EQ(partner.id_delegat_avize.current, 5);
    ORVModelCacheDelegati delegate;
    editor.delegatFromForm(delegate);
    EXPECT_STREQ(delegate.nume.current.text(), "Ana Ionescu");
    EXPECT_STREQ(delegate.mij_trans_nr.current.text(), "CJ-01-ABC");
    delete shell;
    // Clearing the pointer keeps the next build and TearDown from deleting this window a second
    // time.
    shell = nullptr;
  }
}

TEST_F(GuiAvizTest, ANewNoteIsDatedTodayUnlessAutoDataIsOff) {
  if(IsSkipped()) return;
  build();
  FX::FXDate today = FX::FXDate::localDate();
  // Today in the yyyy-mm-dd form the date fields return.
  const std::string iso = ORVString::formatted("%04d-%02d-%02d", today.year(), today.month(), today.day()).text();
  struct Case {
    const char *setting; // nullptr: absent
    bool dated;
  } cases[] = {{nullptr, true}, {"false", false}, {"true", true}, {"0", false}};
  for(const Case& c : cases) {
    SCOPED_TRACE(c.setting ? c.setting : "absent");
    if(c.setting)
      ORVSettings::write("ParamAvizDlg", "auto_data", c.setting);
    else
      ORVSettings::remove("ParamAvizDlg", "auto_data");
    // An empty model is loaded as a new note.
    editor.modelToForm(ORVModelAviz());
    EXPECT_EQ(std::string(editor.data->get().text()), c.dated ? iso : "");
    EXPECT_EQ(std::string(editor.delegData->get().text()), c.dated ? iso : "");
    EXPECT_EQ(editor.delegOra->get().length() > 0, c.dated);
  }
  // Removed so later tests see the setting absent, which dates new notes.
  ORVSettings::remove("ParamAvizDlg", "auto_data");
}

TEST_F(GuiAvizTest, LinesAreAddedClonedModifiedAndDeletedThroughTheLineDialog) {
  if(IsSkipped()) return;
  build();
  edit(editor.btnNew);
  // Add a whole line, then one of quantity 1.5: every quantity takes two decimals.
  onDialog<ORVAddArticolAviz>([](ORVAddArticolAviz *d) {
    d->den->setText("Ciment", false);
    d->um->setText("sac");
    retype(d->qty, "2");
    retype(d->price, "30");
    accept(d);
  });
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_ADD_ARTICOL), nullptr);
  ASSERT_EQ(editor.articole->count(), 1);
  // A whole quantity shows no decimals: 2 × 30 = 60.00.
  EXPECT_EQ(row(0), "2|30.00|60.00");
  EXPECT_TRUE(editor.btnDeleteArticol->isEnabled());
  onDialog<ORVAddArticolAviz>([](ORVAddArticolAviz *d) {
    d->den->setText("Nisip", false);
    d->um->setText("t");
    retype(d->qty, "1.5");
    retype(d->price, "40");
    accept(d);
  });
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_ADD_ARTICOL), nullptr);
  ASSERT_EQ(editor.articole->count(), 2);
  // Quantity 1.5 gives every quantity two decimals, so the first line's 2 becomes 2.00. The total
  // is 60 + 60 = 120.00.
  EXPECT_EQ(row(0), "2.00|30.00|60.00");
  EXPECT_EQ(row(1), "1.50|40.00|60.00");
  EXPECT_STREQ(editor.valoare->get().text(), "120.00");
  // The added line becomes current, and that is the line the clone below copies.
  EXPECT_EQ(editor.articole->current(), 1);

  // Clone the current line with a price of three decimals: every price shows four.
  std::string cloned;
  // The clone dialog opens filled from the current line (Nisip, 1.5); only the price is retyped.
  onDialog<ORVAddArticolAviz>([&cloned](ORVAddArticolAviz *d) {
    cloned = d->den->getText().text();
    retype(d->price, "3.125");
    accept(d);
  });
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_CLONE_ARTICOL), nullptr);
  EXPECT_EQ(cloned, "Nisip");
  ASSERT_EQ(editor.articole->count(), 3);
  EXPECT_EQ(row(0), "2.00|30.0000|60.00");
  // 1.5 × 3.125 = 4.6875, shown as 4.69. Every price widens to four decimals, and the total is 120
  // + 4.69 = 124.69.
  EXPECT_EQ(row(2), "1.50|3.1250|4.69");
  EXPECT_STREQ(editor.valoare->get().text(), "124.69");

  // Modify the second line in place: the whole quantity leaves the 1.50 of the clone.
  editor.articole->select(1);
  onDialog<ORVAddArticolAviz>([](ORVAddArticolAviz *d) {
    retype(d->qty, "3");
    accept(d);
  });
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_MODIFY_ARTICOL), nullptr);
  ASSERT_EQ(editor.articole->count(), 3);
  // 3 × 40 = 120.00. Quantities keep two decimals because the clone still holds 1.50, and the name
  // stays in column 3.
  EXPECT_EQ(row(1), "3.00|40.0000|120.00");
  EXPECT_STREQ(editor.articole->item(1).columns.at(3).text(), "Nisip");

  // Delete asks first; "Nu" keeps the line.
  editor.articole->select(2);
  answerYes = false;
  // With answerYes false the question is asked once and declined, so all three lines stay; the
  // question's default is "Da".
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_DELETE_ARTICOL), nullptr);
  ASSERT_EQ(questions.size(), 1u);
  EXPECT_EQ(questions[0], "Șterge articol|Doriţi să ştergeţi articolul \"Nisip\"\nATENŢIE: Articolele şterse se pierd "
                          "definitiv, nu se mai pot recupera.|Da");
  EXPECT_EQ(editor.articole->count(), 3);
  // "Da" removes it: whole quantities show none again and prices go back to two decimals.
  answerYes = true;
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_DELETE_ARTICOL), nullptr);
  ASSERT_EQ(editor.articole->count(), 2);
  // With quantities 2 and 3 and prices 30 and 40 left, nothing needs decimals beyond two prices.
  // The total is 60 + 120 = 180.00.
  EXPECT_EQ(row(0), "2|30.00|60.00");
  EXPECT_EQ(row(1), "3|40.00|120.00");
  EXPECT_STREQ(editor.valoare->get().text(), "180.00");

  // What the form stores: the lines as the list holds them.
  ORVModelAviz m;
  editor.formToModel(m);
  EXPECT_DOUBLE_EQ(m.val, 180.0);
  // produse must start with the first line's fields; the line added through the dialog has an
  // empty code, so the text begins with a tab.
  EXPECT_EQ(std::string(m.produse.text()).find("\t\t\tCiment\tsac\t2\t30.00\t60.00"), 0u) << m.produse.text();

  // Deleting the rest disables clone, modify and delete.
  editor.articole->select(0);
  // answerYes is still true, so each of the two deletes is confirmed.
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_DELETE_ARTICOL), nullptr);
  editor.articole->select(0);
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_DELETE_ARTICOL), nullptr);
  EXPECT_EQ(editor.articole->count(), 0);
  EXPECT_FALSE(editor.btnCloneArticol->isEnabled());
  // With no lines left the total is empty, as after loading none.
  EXPECT_STREQ(editor.valoare->get().text(), "");
}

TEST_F(GuiAvizTest, BuyerAndDelegateComeFromTheCaches) {
  if(IsSkipped()) return;
  // Buyer 1 points at delegate 4 for invoices and 3 for delivery notes; buyer 2 has 0 for both.
  sql("INSERT INTO cache_delegati (id,nume,ci_seria,ci_nr,ci_pol,mij_trans,mij_trans_nr) VALUES "
      "(3,'Dan Pop','CJ','111','SPCLEP','Duba','CJ-10-XYZ'),(4,'Ema Sas','B','222','Pol. B','Auto','B-1-AAA');"
      "INSERT INTO cache_beneficiari (id,den,tip,sediu,localitate,judet,tara,atrf,cui,regcom,cont,banca,"
      "id_delegat_facturi,id_delegat_avize) VALUES (1,'Gama SRL','B2B','Str. Mică 2','Turda','Cluj','România','RO',"
      "'14399840','J12/2/2001','RO49AAAA1B31007593840000','BT',4,3),(2,'Delta SRL','','Str. 3','Dej','Cluj','România',"
      "'','123','','','',0,0)");
  build();
  edit(editor.btnNew);
  struct Case {
    const char *name;
    const char *sediu, *tip, *cont, *delegat, *mijTransNr;
  } cases[] = {
      // the delivery-note delegate, not the invoices'
      {"Gama SRL", "Str. Mică 2", "B2B", "RO49AAAA1B31007593840000", "Dan Pop", "CJ-10-XYZ"},
      {"Delta SRL", "Str. 3", "", "", "Dan Pop", "CJ-10-XYZ"}, // no delegate: the one shown stays
      {"Nou SRL", "Str. 3", "", "", "Dan Pop", "CJ-10-XYZ"},   // not stored: nothing changes
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    editor.beneficiar->setText(c.name, false);
    // Setting the text alone fills nothing; the ID_BENEFICIAR command does the look-up.
    editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_BENEFICIAR), nullptr);
    EXPECT_STREQ(editor.beneficiar->get().text(), c.name);
    EXPECT_STREQ(editor.sediu->get().text(), c.sediu);
    EXPECT_STREQ(editor.tip->get().text(), c.tip);
    EXPECT_STREQ(editor.cont->get().text(), c.cont);
    EXPECT_STREQ(editor.delegat->get().text(), c.delegat);
    EXPECT_STREQ(editor.mijTransNr->get().text(), c.mijTransNr);
    // "B2B" shows NC and hides CPV; any other type hides both.
    EXPECT_EQ(editor.articole->window()->isHidden(ORVGuiAviz::ColNc), std::string(c.tip) != "B2B");
    EXPECT_TRUE(editor.articole->window()->isHidden(ORVGuiAviz::ColCpv));
  }
  // A typed delegate name fills the card and transport; the name stays as typed.
  editor.delegat->setText("Ema Sas", false);
  // The look-up fills the identity-card and transport fields from row 4 and keeps that row's id in
  // cacheDelegat.
  editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_DELEGAT), nullptr);
  EXPECT_STREQ(editor.ciPol->get().text(), "Pol. B");
  EXPECT_STREQ(editor.mijTransNr->get().text(), "B-1-AAA");
  EXPECT_EQ(editor.cacheDelegat.id, 4);
  // The type combo shows CPV for "B2G".
  editor.tip->onChange("B2G");
  EXPECT_FALSE(editor.articole->window()->isHidden(ORVGuiAviz::ColCpv));
  EXPECT_TRUE(editor.articole->window()->isHidden(ORVGuiAviz::ColNc));
}

TEST_F(GuiAvizTest, PickedObservationsAreAddedOrReplaceTheText) {
  if(IsSkipped()) return;
  sql("INSERT INTO nom_observatii (id,etic,obs) VALUES (1,'Livrare','Livrare în 3 zile.')");
  build();
  edit(editor.btnNew);
  struct Case {
    const char *before;
    int useMode; // 0 add, 1 replace
    const char *after;
  } cases[] = {
      {"", 0, "Livrare în 3 zile."},
      {"Fragil", 0, "Fragil\nLivrare în 3 zile."},
      {"Fragil", 1, "Livrare în 3 zile."},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.before) + " " + std::to_string(c.useMode));
    editor.observatii->setSilent(c.before);
    // In the dialog: pick the mode, select the only row, and use it.
    onDialog<ORVNomObservatii>([&c](ORVNomObservatii *d) {
      d->useModeCombo->setCurrentItem(c.useMode);
      d->list->select(0);
      d->useCurrent();
    });
    editor.pickObservatii();
    EXPECT_EQ(std::string(editor.observatii->get().text()), c.after);
  }
  // The use-mode key is removed afterwards, so no later test sees the mode chosen here.
  ORVSettings::remove(ORVNomObservatii::kSection, ORVNomObservatii::kUseModeKey);
}

TEST_F(GuiAvizTest, CacheFailuresAreShownAndLeaveTheFields) {
  if(IsSkipped()) return;
  build();
  struct Case {
    const char *table; // dropped before the action
    int action;        // 0 enter an edit mode, 1 confirm the buyer, 2 confirm the delegate
    const char *box;   // the start of the box's text
  } cases[] = {
      {"cache_delegati", 0, "Eroare|Nu s-a putut încărca lista de delegaţi din cache.\n"},
      {"cache_delegati", 2, "Eroare|Nu s-a putut aduce delegatul din cache:\n"},
      {"cache_beneficiari", 1, "Eroare|Nu s-a putut aduce beneficiarul din cache:\n"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.box);
    // A missing table makes the cache query fail. IF EXISTS lets the second case drop
    // cache_delegati again.
    sql(std::string("DROP TABLE IF EXISTS ") + c.table);
    // Each case starts in view mode, so action 0 really enters an edit mode.
    editor.setMode(ORVGuiAviz::ModeView);
    // Values typed before the failure must still be there after it.
    editor.sediu->setSilent("Str. Tastată 5");
    editor.ciNr->setSilent("999");
    boxes.clear();
    answerBox(true, boxes);
    if(c.action == 0) editor.setMode(ORVGuiAviz::ModeNew);
    if(c.action == 1) editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_BENEFICIAR), nullptr);
    if(c.action == 2) editor.handle(nullptr, FXSEL(FX::SEL_COMMAND, ORVGuiAviz::ID_DELEGAT), nullptr);
    // Only the first box is checked; at least one must appear.
    ASSERT_GE(boxes.size(), 1u);
    // rfind at position 0 is a prefix test; the error detail follows the expected start.
    EXPECT_EQ(boxes[0].rfind(c.box, 0), 0u) << boxes[0];
    EXPECT_STREQ(editor.sediu->get().text(), "Str. Tastată 5");
    EXPECT_STREQ(editor.ciNr->get().text(), "999");
  }
}

TEST_F(GuiAvizTest, LayoutIsKeptInItsSection) {
  if(IsSkipped()) return;
  build();
  // With no stored value, restoreLayout gives the second pane 180.
  ORVSettings::remove("ORVGuiAviz", "SzSplitter");
  editor.restoreLayout();
  EXPECT_EQ(editor.splitter->getSplit(1), 180);
  editor.splitter->setSplit(1, 230);
  // saveLayout writes the split and the product list's layout under the "ORVGuiAviz" section.
  editor.saveLayout();
  EXPECT_STREQ(ORVSettings::read("ORVGuiAviz", "SzSplitter", "").text(), "230");
  EXPECT_GT(ORVSettings::read("ORVGuiAviz", "SzProdlist", "").length(), 0);
  editor.splitter->setSplit(1, 100);
  // Restoring puts the saved 230 back over the 100 set just before.
  editor.restoreLayout();
  EXPECT_EQ(editor.splitter->getSplit(1), 230);
}

TEST_F(GuiAvizTest, ScreenshotOfTheEditorInEditMode) {
  if(IsSkipped()) return;
  // Both options on, so the currency selector and the work-point field are in the picture.
  build(true, true);
  ORVModelAviz m;
  m.id = 3;
  m.serie = "AV";
  m.nr = 12;
  m.data = "2026-03-04";
  m.moneda = "RON";
  m.benef_den = "Beta SRL";
  m.benef_tip = "B2B";
  m.benef_sediu = "Str. Lungă 1";
  m.benef_localitate = "Cluj-Napoca";
  m.benef_judet = "Cluj";
  m.benef_tara = "România";
  m.benef_cui = "14399840";
  m.deleg_nume = "Ana Ionescu";
  m.emis_de = "Ion Pop";
  m.obs = "Şoseaua Ştefan cel Mare, ţiglă şi cărămidă";
  m.produse = line("2", "30", "60.00") + "\n" + line("1.5", "3.125", "4.69");
  m.val = 64.69;
  editor.modelToForm(m);
  edit(editor.btnModify);
  // Widens decimals as in edit mode: prices 30 and 3.125 show four each.
  editor.recalculate();
  const std::string shot = "ORVGuiAviz-edit.png";
  auto saved = [&] {
    // The mode's layout as the idle loop would lay it out before the capture.
    shell->layout();
    app()->forceRefresh();
    app()->repaint();
    app()->flush(true);
    // Captures the root window into shot with the ImageMagick import command; the capture counts
    // as saved when the command exits with status 0.
    return orvtest::run({"import", "-window", "root", shot}).status == 0;
  };
  // Lets pending events run before the first capture attempt.
  runFor(300);
  // saved is retried until it returns true or the limit passes.
  EXPECT_TRUE(runUntil(saved, 10000));
  // The editor is still in edit mode after the capture.
  EXPECT_TRUE(editor.btnAddArticol->shown());
}

} // namespace
