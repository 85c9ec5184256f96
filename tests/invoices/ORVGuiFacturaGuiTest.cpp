// The invoice editor under Xvfb inside a small stand-in of the invoice view, which answers
// the editor's command and records the action codes: the form to and from an invoice model,
// the modes, the buyer block from a sqlite3-seeded database, the switches and the layout.
#include "core/ORVIdentificatori.h"
#include "db/ORVSettings.h"
#include "invoices/ORVArticlesToolbar.h"
#include "invoices/ORVGuiFactura.h"
#include "masterdata/ORVNomParteneri.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelFactura.h"
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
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
#include "widgets/ORVWidgetBenefDen.h"
#include "widgets/ORVWidgetValuta.h"

#include <memory>
#include <string>
#include <vector>

using orvtest::GuiTest;

// The stand-in view: answers the editor's action command with `accept` and records the codes.
class StandInView : public FX::FXObject {
  FXDECLARE(StandInView)
public:
  // ID_EDITOR is the selector build() hands to the editor as its target id. It starts past
  // FXMainWindow's ids, and ID_LAST follows it.
  enum { ID_EDITOR = FX::FXMainWindow::ID_LAST, ID_LAST };
  std::vector<int> codes;
  bool accept = true;
  // The editor sends its action code as the message's pointer payload; it is narrowed back to int
  // and recorded in call order. Returning 1 counts as acceptance and 0 as refusal; the discard
  // test relies on the editor changing mode only on 1.
  long onEditor(FX::FXObject *, FX::FXSelector, void *ptr) {
    codes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(ptr)));
    return accept ? 1 : 0;
  }
};
// Only SEL_COMMAND with ID_EDITOR reaches onEditor; any other message falls to FXObject's default
// handling.
FXDEFMAP(StandInView) StandInViewMap[] = {FXMAPFUNC(FX::SEL_COMMAND, StandInView::ID_EDITOR, StandInView::onEditor)};
FXIMPLEMENT(StandInView, FX::FXObject, StandInViewMap, ARRAYNUMBER(StandInViewMap))

// Reaches the editor's controls.
class ORVGuiFacturaTestAccess {
public:
  // Holds a reference, so a wrapper must not outlive the editor it was built from; ed() makes a
  // new one on each call.
  ORVGuiFactura& g;
  ORVGuiFacturaTestAccess(ORVGuiFactura& editor) : g(editor) {}
  ORVWidgetBenefDen *beneficiar() { return g.beneficiar; }
  ORVTextField *adresa() { return g.adresa; }
  ORVTextField *cif() { return g.cif; }
  ORVTextField *iban() { return g.iban; }
  ORVTextField *serie() { return g.serie; }
  ORVTextField *nr() { return g.nr; }
  ORVDateField *scadenta() { return g.scadenta; }
  ORVAutoTextField *delegat() { return g.delegat; }
  ORVTextField *ciSeria() { return g.ciSeria; }
  ORVTextField *mijTrans() { return g.mijTrans; }
  ORVTextField *totVal() { return g.totVal; }
  ORVComboBox *atrf() { return g.atrf; }
  ORVComboBox *instrPlata() { return g.instrPlata; }
  ORVWidgetValuta *valuta() { return g.valuta; }
  ORVAutoTextField *punctLucru() { return g.punctLucru; }
  ORVTextField *termen() { return g.termen; }
  ORVList *articole() { return g.articole; }
  FX::FXSplitter *splitter() { return g.splitter; }
  FX::FXSwitcher *toolbars() { return g.toolbars; }
  FX::FXCheckButton *chkChitanta() { return g.chkChitanta; }
  ORVLabel *caption() { return g.caption; }
  FX::FXWindow *articlesToolbar() { return g.articlesToolbar; }
  // The index is not checked. With the references switch off the entries come back null, as
  // SwitchesOffRemoveTheirControls expects for index 0.
  ORVTextField *referinta(int i) { return g.referinte[i]; }
  ORVTextField *livrareDest() { return g.livrareDest; }
  ORVAutoTextField *livrareLoc() { return g.livrareLoc; }
  ORVAutoTextField *livrareJud() { return g.livrareJud; }
  ORVToolButton *btnPaid() { return g.btnPaid; }
  ORVFlatButton *btnCheckCif() { return g.btnCheckCif; }
  // The view buttons by name, in the table's order.
  std::vector<ORVToolButton *> viewButtons() {
    return {g.btnPrint,    g.btnNew,    g.btnClone, g.btnModify, g.btnStorno, g.btnCancel,
            g.btnActivate, g.btnDelete, g.btnEmail, g.btnUbl,    g.btnUpload};
  }
  // Asks the list's underlying window whether the column is hidden, and inverts the answer.
  bool columnShown(int column) { return !g.articole->window()->isHidden(column); }
};

namespace {

// Background expected on editable fields, set against kReadOnlyColor for closed ones.
constexpr FX::FXColor kWhite = FXRGB(255, 255, 255);

struct Switches {
  bool on; // every optional switch on, or every one off
};

class GuiFacturaTest : public GuiTest {
protected:
  std::unique_ptr<orvtest::TempDatabase> database;
  FX::FXMainWindow *win = nullptr;
  FX::FXComposite *listPane = nullptr;
  FX::FXComposite *editorPane = nullptr;
  std::unique_ptr<StandInView> view;
  std::unique_ptr<ORVGuiFactura> editor;

  // A skipped GuiTest leaves every member null. Otherwise process-held settings values are cleared
  // and a new temporary database is opened, so settings written by one case, such as auto_chit or
  // auto_data, start fresh. Every switch is then turned on.
  void SetUp() override {
    GuiTest::SetUp();
    if(IsSkipped()) return;
    ORVSettings::clearProcessValues();
    database = std::make_unique<orvtest::TempDatabase>();
    setSwitches(true);
  }
  // Tests call this mid-run to rebuild. The editor goes first, then the window holding its panes,
  // then the view it reports to, then the database. win is nulled, so a second call deletes
  // nothing.
  void TearDown() override {
    editor.reset();
    delete win;
    win = nullptr;
    view.reset();
    database.reset();
  }
  // These globals are read when the editor builds its controls, so they must be set before
  // build(). Totals editing stays off in both settings, which is why totVal is never editable in
  // the mode test.
  static void setSwitches(bool on) {
    g_trackPlati = on;
    g_valutaFacturi = on;
    g_benefPlucru = on;
    g_referinte = on;
    g_benefInfoLivrare = on;
    g_modificareTotaluri = false;
  }
  // Builds a 1200×900 window with a horizontal splitter: a 300-pixel list pane on the left and the
  // editor pane on the right. The editor creates its controls into both panes before
  // win->create(), so that one call realizes them all. runFor lets the first layout finish.
  void build() {
    win = new FX::FXMainWindow(app(), "facturi", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 1200, 900);
    auto *split = new FX::FXSplitter(win, FX::SPLITTER_HORIZONTAL | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    listPane = new FX::FXPacker(split, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    editorPane = new FX::FXVerticalFrame(split, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    split->setSplit(0, 300);
    view = std::make_unique<StandInView>();
    editor = std::make_unique<ORVGuiFactura>();
    editor->create(listPane, editorPane, view.get(), StandInView::ID_EDITOR);
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(50);
  }
  // Only valid after build(), since it dereferences editor.
  ORVGuiFacturaTestAccess ed() { return ORVGuiFacturaTestAccess(*editor); }

  // Every column carries a non-default value so a lost column shows up. produse holds three
  // tab-separated article lines: the first two have eleven texts, the third only ten. Column 3 is
  // the name and column 7 the value, for example 300.00 and the -10.00 of the discount line.
  static ORVModelFactura fixture() {
    ORVModelFactura m;
    m.id = 17;
    m.id_chitanta = 0;
    m.serie = "FCT";
    m.nr = 1234;
    m.data = "2024-03-05";
    m.moneda = "EUR";
    m.moneda_multi = 1;
    m.curs_valutar = 4.9731;
    m.cv_moneda = "EUR";
    m.cv_multi = 1;
    m.cv_xrate = 49731;
    m.benef_den = "Client Ş.R.L.";
    m.benef_tip = "B2B";
    m.benef_sediu = "Str. Ţării 5";
    m.benef_localitate = "Cluj-Napoca";
    m.benef_judet = "Cluj";
    m.benef_tara = "România";
    m.benef_plucru = "Depozit Nord";
    m.benef_atrf = "RO";
    m.benef_cui = "1234567897";
    m.benef_regcom = "J12/34/2020";
    m.benef_cont = "RO49AAAA1B31007593840000";
    m.benef_banca = "Banca X";
    m.benef_email = "a@b.ro";
    m.benef_email_cc = "c@d.ro";
    m.benef_phone = "0722";
    m.deleg_nume = "Ion Pop";
    m.deleg_ci_seria = "CJ";
    m.deleg_ci_nr = "123456";
    m.deleg_ci_pol = "SPCLEP";
    m.deleg_mij_trans = "Auto";
    m.deleg_mij_trans_nr = "CJ-01-ABC";
    m.deleg_data = "2024-03-06";
    m.deleg_ora = "10:20:30";
    m.emis_de = "Ana";
    m.val = 1234.5;
    m.tva = 234.56;
    m.tot = 1469.06;
    m.obs = "prima\na doua";
    m.invoice_type_code = 381;
    m.payment_means_code = "30";
    m.termen = 15;
    m.scadenta = "2024-03-20";
    m.produse = "SKU1\t\t\tMasă\tbuc\t3\t100.00\t300.00\t19%\t57.00\t119.00\n"
                "\t\t\tReducere\t\t\t\t-10.00\t19%\t-1.90\t%-10\n"
                "A\t\t\tVechi\tbuc\t1\t5.00\t5.00\t19%\t0.95";
    // The eleven reference texts are paired by position with the eleven reference fields below.
    const char *refs[11] = {"BR", "PR", "CR", "OR", "SO", "RD", "DD", "OD", "AC", "F-9", "2024-01-02"};
    ORVString *fields[11] = {&m.buyer_reference,
                             &m.project_reference,
                             &m.contract_reference,
                             &m.order_reference,
                             &m.sales_order_id,
                             &m.receipt_document_reference,
                             &m.despatch_document_reference,
                             &m.originator_document_reference,
                             &m.accounting_cost,
                             &m.invoice_document_reference_id,
                             &m.invoice_document_reference_date};
    for(int i = 0; i < 11; ++i)
      *fields[i] = refs[i];
    m.delivery_deliveryparty_partyname_name = "Destinatar";
    m.delivery_actualdeliverydate = "2024-03-07";
    m.delivery_deliverylocation_address_streetname = "Str. Livrării 1";
    m.delivery_deliverylocation_address_postalzone = "030001";
    m.delivery_deliverylocation_address_cityname = "SECTOR 3";
    m.delivery_deliverylocation_address_countrysubentity = "RO-B";
    m.delivery_deliverylocation_address_country_identificationcode = "RO";
    m.delivery_deliverylocation_id = "LOC1";
    return m;
  }
};

// Compares one named member of two models and adds the member's name to the failure message.
#define EXPECT_COL(a, b, col) EXPECT_EQ((a).col, (b).col) << #col

// Every column the form carries survives the way there and back, with each switch on or off;
// what a switch removes is left as the model had it.
TEST_F(GuiFacturaTest, FormKeepsEveryColumnItCarries) {
  // Each pass tears down and rebuilds, because the switches decide at build time which controls
  // exist. On the first pass TearDown finds only what SetUp made.
  for(bool on : {true, false}) {
    SCOPED_TRACE(on ? "switches on" : "switches off");
    TearDown();
    SetUp();
    setSwitches(on);
    build();
    const ORVModelFactura in = fixture();
    editor->modelToForm(in);
    ORVModelFactura out;
    // A non-empty starting value proves formToModel writes produse rather than leaving out's own.
    out.produse = "stale";
    editor->formToModel(out);
    EXPECT_COL(in, out, id);
    EXPECT_COL(in, out, serie);
    EXPECT_COL(in, out, nr);
    EXPECT_COL(in, out, data);
    // Member pointers let one loop compare every text column present in both switch settings.
    for(auto col : {&ORVModelFactura::benef_den,       &ORVModelFactura::benef_tip,
                    &ORVModelFactura::benef_sediu,     &ORVModelFactura::benef_localitate,
                    &ORVModelFactura::benef_judet,     &ORVModelFactura::benef_tara,
                    &ORVModelFactura::benef_atrf,      &ORVModelFactura::benef_cui,
                    &ORVModelFactura::benef_regcom,    &ORVModelFactura::benef_cont,
                    &ORVModelFactura::benef_banca,     &ORVModelFactura::benef_email,
                    &ORVModelFactura::benef_email_cc,  &ORVModelFactura::benef_phone,
                    &ORVModelFactura::deleg_nume,      &ORVModelFactura::deleg_ci_seria,
                    &ORVModelFactura::deleg_ci_nr,     &ORVModelFactura::deleg_ci_pol,
                    &ORVModelFactura::deleg_mij_trans, &ORVModelFactura::deleg_mij_trans_nr,
                    &ORVModelFactura::deleg_data,      &ORVModelFactura::deleg_ora,
                    &ORVModelFactura::emis_de,         &ORVModelFactura::obs,
                    &ORVModelFactura::produse,         &ORVModelFactura::payment_means_code})
      EXPECT_EQ((in.*col).toStdString(), (out.*col).toStdString());
    EXPECT_COL(in, out, val);
    EXPECT_COL(in, out, tva);
    EXPECT_COL(in, out, tot);
    EXPECT_COL(in, out, invoice_type_code);
    // With every switch on, currency, rate, workplace, term, due date, references and delivery all
    // come back. The stored city "SECTOR 3" appears in the form as locality București with county
    // "Sector 3", and returns as "SECTOR3".
    if(on) {
      EXPECT_EQ(out.moneda.toStdString(), "EUR");
      EXPECT_EQ(out.cv_moneda.toStdString(), "EUR");
      EXPECT_COL(in, out, cv_multi);
      EXPECT_COL(in, out, cv_xrate);
      EXPECT_COL(in, out, moneda_multi);
      EXPECT_NEAR(out.curs_valutar, 4.9731, 1e-9);
      EXPECT_EQ(out.benef_plucru.toStdString(), in.benef_plucru.toStdString());
      EXPECT_COL(in, out, termen);
      EXPECT_EQ(out.scadenta.toStdString(), "2024-03-20");
      EXPECT_EQ(out.buyer_reference.toStdString(), "BR");
      EXPECT_EQ(out.accounting_cost.toStdString(), "AC");
      EXPECT_EQ(out.invoice_document_reference_date.toStdString(), "2024-01-02");
      EXPECT_EQ(ed().livrareLoc()->get().toStdString(), "București");
      EXPECT_EQ(ed().livrareJud()->get().toStdString(), "Sector 3");
      // Shown as the sector of București; written back in the form e-Factura asks for.
      EXPECT_EQ(out.delivery_deliverylocation_address_cityname.toStdString(), "SECTOR3");
      EXPECT_EQ(out.delivery_deliverylocation_address_countrysubentity.toStdString(), "RO-B");
      EXPECT_EQ(out.delivery_deliverylocation_address_country_identificationcode.toStdString(), "RO");
      EXPECT_EQ(out.delivery_actualdeliverydate.toStdString(), "2024-03-07");
      EXPECT_EQ(out.delivery_deliverylocation_id.toStdString(), "LOC1");
      EXPECT_EQ(out.delivery_deliverylocation_address_postalzone.toStdString(), "030001");
    }
    else {
      EXPECT_EQ(out.moneda.toStdString(), "RON");
      EXPECT_EQ(out.moneda_multi, 1);
      EXPECT_EQ(out.benef_plucru.toStdString(), "");
      EXPECT_EQ(out.buyer_reference.toStdString(), "");
      EXPECT_EQ(out.delivery_deliverylocation_address_cityname.toStdString(), "");
    }
    // The third line has ten texts and stays so.
    EXPECT_EQ(ed().articole()->item(2).columns.size(), 10u);
    // 1234.5 is shown with a thousands separator and two decimals.
    EXPECT_EQ(ed().totVal()->get().toStdString(), "1,234.50");
  }
}

// Each case starts from the fixture, changes the number, payment code and type code, and checks
// they come back from the form.
TEST_F(GuiFacturaTest, NumbersCodesAndRatesAtTheEdges) {
  build();
  // The typed rate trims at the fifth decimal: 4.97315 still gives cv_xrate 49731, the same as
  // 4.9731. The stored rate 4.9731 gives 49731 too.
  struct Case {
    const char *what;
    int64_t nr;
    const char *payment;
    int type;
    double typedRate; // 0: the stored rate
    int xrate;
  } cases[] = {
      {"number 0 shows empty", 0, "", 380, 0, 49731},    {"ZZZ", 5, "ZZZ", 384, 0, 49731},
      {"payment means 42", 6, "42", 751, 0, 49731},      {"typed rate truncated", 7, "30", 389, 4.97315, 49731},
      {"typed rate exact", 8, "30", 389, 4.9731, 49731},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ORVModelFactura in = fixture();
    in.nr = c.nr;
    in.payment_means_code = c.payment;
    in.invoice_type_code = c.type;
    editor->modelToForm(in);
    // Overwrites the rate field's text after loading, so formToModel reads the typed value, not
    // the stored one.
    if(c.typedRate != 0) ed().valuta()->rateField->setSilent(ORVString::formatted("%.5f", c.typedRate));
    // The number field shows nr in decimal, or nothing for 0.
    EXPECT_EQ(ed().nr()->get().toStdString(), c.nr ? std::to_string(c.nr) : "");
    ORVModelFactura out;
    editor->formToModel(out);
    EXPECT_EQ(out.nr, c.nr);
    EXPECT_EQ(out.invoice_type_code, c.type);
    EXPECT_EQ(out.cv_xrate, c.xrate);
    // The empty-code case is not checked here; PaymentMeansAreTheSevenOfInvoices shows an empty
    // code reads back as "1".
    if(*c.payment) EXPECT_EQ(out.payment_means_code.toStdString(), c.payment);
  }
  // A number field that holds no number gives 0.
  ed().nr()->setSilent("12a");
  ORVModelFactura out;
  editor->formToModel(out);
  EXPECT_EQ(out.nr, 0);
}

// plataText turns an ISO date into day-month-year. With no note it prefixes "Achitat la". With a
// note it joins the two with " :: ". With no date the note stands alone, and with neither the
// result is empty. No window is built, since the function is called without an editor.
TEST_F(GuiFacturaTest, PaymentLine) {
  struct Case {
    const char *note, *date, *line;
  } cases[] = {
      {"", "2024-03-05", "Achitat la 05-03-2024"},
      {"OP 12", "2024-03-05", "OP 12 :: 05-03-2024"},
      {"OP 12", "", "OP 12"},
      {"", "", ""},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(ORVGuiFactura::plataText(c.note, c.date).toStdString(), c.line);
  }
}

// Which toolbar shows, which fields and buttons are open, per mode and situation.
TEST_F(GuiFacturaTest, ModesOpenAndCloseTheForm) {
  build();
  struct Case {
    const char *what;
    // Mode 0 views, 1 makes a new invoice, 2 clones, 3 modifies and 4 reverses (storno), matching
    // the captions below.
    int mode;
    int id;      // the invoice shown, 0 for none
    int receipt; // its receipt
    bool cancelled;
    const char *autoChit; // "" absent
    // expectations
    int toolbar;
    bool invoiceButtons; // every invoice button but "new"
    bool paidEnabled;
    bool fieldsWhite;
    bool serieWhite;
    bool chitShown;
    bool chitChecked;
    const char *caption;
  } cases[] = {
      {"view, invoice", 0, 5, 0, false, "", 0, true, true, false, false, false, false, ""},
      {"view, none", 0, 0, 0, false, "", 0, false, false, false, false, false, false, ""},
      {"view, cancelled", 0, 5, 0, true, "", 0, true, false, false, false, false, false, ""},
      {"new, auto_chit absent", 1, 0, 0, false, "", 1, false, false, true, false, true, false, "Factură nouă"},
      {"new, auto_chit", 1, 0, 0, false, "1", 1, false, false, true, false, true, true, "Factură nouă"},
      {"clone", 2, 5, 0, false, "1", 1, false, false, true, false, true, true, "Factură nouă (clonă)"},
      {"modify, no receipt", 3, 5, 0, false, "1", 1, false, false, true, true, true, false, "Modificare factură"},
      {"modify, receipt", 3, 5, 9, false, "1", 1, false, false, true, true, false, false, "Modificare factură"},
      {"storno", 4, 5, 0, false, "1", 1, false, false, true, false, false, false, "Stornare factură"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // auto_chit decides whether the receipt box starts checked in new and clone; absent leaves it
    // unchecked.
    if(*c.autoChit)
      ORVSettings::write("ParamFactDlg", "auto_chit", c.autoChit);
    else
      ORVSettings::remove("ParamFactDlg", "auto_chit");
    // Every case starts from view mode, loads the model, then switches, so each mode is entered
    // the same way.
    editor->setMode(0);
    ORVModelFactura m = fixture();
    m.id = c.id;
    m.id_chitanta = c.receipt;
    // Set before loading, so the form and the buttons reflect a cancelled invoice.
    editor->showingCancelled = c.cancelled;
    editor->modelToForm(m);
    editor->setMode(c.mode);
    runFor(20);
    auto e = ed();
    EXPECT_EQ(e.toolbars()->getCurrent(), c.toolbar);
    if(c.mode == 0) {
      std::vector<ORVToolButton *> buttons = e.viewButtons();
      for(size_t i = 0; i < buttons.size(); ++i)
        EXPECT_EQ(buttons[i]->isEnabled() != 0, i == 1 || c.invoiceButtons) << i;
      EXPECT_EQ(e.btnPaid()->isEnabled() != 0, c.paidEnabled);
      // Cancel and activate swap places: an active invoice shows cancel, a cancelled one shows
      // activate.
      EXPECT_EQ(buttons[5]->shown() != 0, !c.cancelled); // cancel
      EXPECT_EQ(buttons[6]->shown() != 0, c.cancelled);  // activate
      EXPECT_FALSE(e.articlesToolbar()->shown());
      EXPECT_FALSE(e.btnCheckCif()->button()->shown());
      EXPECT_TRUE(e.termen()->shown());
    }
    else {
      // The receipt box is shown for new, clone and modify of an invoice without a receipt; it is
      // hidden for modify with a receipt and for storno.
      EXPECT_EQ(e.chkChitanta()->shown() != 0, c.chitShown);
      if(c.chitShown) EXPECT_EQ(e.chkChitanta()->getCheck() != 0, c.chitChecked);
      EXPECT_EQ(std::string(e.caption()->getText().text()), c.caption);
      EXPECT_TRUE(e.articlesToolbar()->shown());
      EXPECT_TRUE(e.btnCheckCif()->button()->shown());
      EXPECT_FALSE(e.termen()->shown());
    }
    // Fields turn white in every editing mode and keep the read-only colour in view. Series and
    // number open only in modify.
    FX::FXColor field = c.fieldsWhite ? kWhite : kReadOnlyColor;
    EXPECT_EQ(e.adresa()->getBackColor(), field);
    EXPECT_EQ(e.mijTrans()->getBackColor(), field);
    EXPECT_EQ(e.referinta(0)->getBackColor(), field);
    EXPECT_EQ(e.livrareDest()->getBackColor(), field);
    EXPECT_EQ(e.serie()->isEditable() != 0, c.serieWhite);
    EXPECT_EQ(e.nr()->isEditable() != 0, c.serieWhite);
    EXPECT_EQ(e.serie()->getBackColor(), c.serieWhite ? kWhite : kReadOnlyColor);
    // The due date is never typed.
    EXPECT_EQ(e.scadenta()->getBackColor() == kReadOnlyColor || !e.scadenta()->isEnabled(), true);
    // The totals open only with the totals option, in modify.
    EXPECT_FALSE(e.totVal()->isEditable());
  }
}

// Both discards send code 12. The refused one leaves the editor in modify (3); the accepted one
// returns it to view (0). The view records both codes.
TEST_F(GuiFacturaTest, ActionsGoToTheViewAndModeFollowsOnlyAnAcceptance) {
  build();
  ORVModelFactura m = fixture();
  editor->modelToForm(m);
  editor->setMode(3);
  view->accept = false;
  editor->discard();
  EXPECT_EQ(editor->getMode(), 3);
  view->accept = true;
  editor->discard();
  EXPECT_EQ(editor->getMode(), 0);
  EXPECT_EQ(view->codes, (std::vector<int>{12, 12}));
}

// The fixture with id 0 acts as a new invoice.
TEST_F(GuiFacturaTest, NewInvoiceDatesFollowAutoData) {
  build();
  ORVModelFactura m = fixture();
  m.id = 0;
  // With auto_data at "0", a new invoice loads with empty invoice and delegate dates.
  ORVSettings::write("ParamFactDlg", "auto_data", "0");
  editor->modelToForm(m);
  ORVModelFactura out;
  editor->formToModel(out);
  EXPECT_EQ(out.data.toStdString(), "");
  EXPECT_EQ(out.deleg_data.toStdString(), "");
  // A new invoice with an imported number keeps its own dates.
  m.keepNr = true;
  editor->modelToForm(m);
  editor->formToModel(out);
  EXPECT_EQ(out.data.toStdString(), "2024-03-05");
  EXPECT_TRUE(out.keepNr);
  // Without the setting, today's date and a due date term days later.
  ORVSettings::remove("ParamFactDlg", "auto_data");
  m.keepNr = false;
  editor->modelToForm(m);
  editor->formToModel(out);
  // The fixture's term is 15, so the expected due date is today plus 15 days, built with FXDate
  // arithmetic and formatted as in the model.
  FX::FXDate today = FX::FXDate::localDate();
  EXPECT_EQ(out.data.toStdString(),
            ORVString::formatted("%04d-%02d-%02d", today.year(), today.month(), today.day()).toStdString());
  FX::FXDate due = today + 15;
  EXPECT_EQ(out.scadenta.toStdString(),
            ORVString::formatted("%04d-%02d-%02d", due.year(), due.month(), due.day()).toStdString());
}

// Seeds one delegate, id 4, and three partners. Partner 1 is B2G and points at delegate 4. Partner
// 2 is B2B with delegate 0. Partner 3 is B2C with delegate 77, which does not exist.
class BuyerTest : public GuiFacturaTest {
protected:
  void seed() {
    database->shell(
        "INSERT INTO cache_delegati (id,nume,ci_seria,ci_nr,ci_pol,mij_trans,mij_trans_nr) VALUES "
        "(4,'Ion Delegat','AB','111','SPCLEP B','Duba','B-99-XYZ');"
        "INSERT INTO cache_beneficiari (id,den,tip,sediu,localitate,judet,tara,atrf,cui,regcom,cont,banca,"
        "email,email_cc,phone,id_delegat_facturi) VALUES "
        "(1,'Stat SA','B2G','Piața 1','Iași','Iași','România','RO','12345674','J22/1/2000','','',"
        "'s@s.ro','','0232',4),"
        "(2,'Firmă SRL','B2B','Str. 2','Arad','Arad','România','','1234567897','J02/2/2001','','','','','',0),"
        "(3,'Ion Popescu','B2C','Str. 3','Deva','Hunedoara','România','','1800101221144','','','','','','',77);");
  }
};

// Each name fills the address and CIF from the partner cache. The delegate fields are overwritten,
// with empty text when the partner has no valid delegate, which is why they start as "stale". The
// CPV column shows only for B2G, and the NC column only for B2B.
TEST_F(BuyerTest, NameFillsTheBlockAndTheDelegate) {
  seed();
  build();
  editor->setMode(1);
  auto e = ed();
  struct Case {
    const char *name, *address, *cif, *delegate, *ciSeria;
    bool cpv, nc;
  } cases[] = {
      {"Stat SA", "Piața 1", "12345674", "Ion Delegat", "AB", true, false},
      {"Firmă SRL", "Str. 2", "1234567897", "", "", false, true},
      {"Ion Popescu", "Str. 3", "1800101221144", "", "", false, false}, // delegate id points nowhere
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.name);
    e.delegat()->setSilent("stale");
    e.ciSeria()->setSilent("stale");
    e.beneficiar()->onName(c.name);
    EXPECT_EQ(e.adresa()->get().toStdString(), c.address);
    EXPECT_EQ(e.cif()->get().toStdString(), c.cif);
    EXPECT_EQ(e.delegat()->get().toStdString(), c.delegate);
    EXPECT_EQ(e.ciSeria()->get().toStdString(), c.ciSeria);
    EXPECT_EQ(e.columnShown(ORVGuiFactura::ColCpv), c.cpv);
    EXPECT_EQ(e.columnShown(ORVGuiFactura::ColNc), c.nc);
  }
  EXPECT_EQ(std::string(e.atrf()->getText().text()), ""); // the last buyer has none
  // A name the partner list does not have keeps what was typed.
  e.beneficiar()->setName("Client Nou");
  e.adresa()->setSilent("Adresa nouă");
  e.beneficiar()->onName("Client Nou");
  EXPECT_EQ(e.beneficiar()->getName().toStdString(), "Client Nou");
  EXPECT_EQ(e.adresa()->get().toStdString(), "Adresa nouă");
  // The buyer block goes to the partner record, with the delegate saved just before.
  editor->cacheDelegat.id = 4;
  ORVModelCacheBeneficiari p;
  editor->beneficiarFromForm(p);
  EXPECT_EQ(p.den.current.toStdString(), "Client Nou");
  EXPECT_EQ(p.sediu.current.toStdString(), "Adresa nouă");
  EXPECT_EQ(p.id_delegat_facturi.current, 4);
}

// Partner 1's stored address is "Piața 1" and its delegate "Ion Delegat". Loading an invoice with
// that buyer name keeps the invoice's own address and delegate instead.
TEST_F(BuyerTest, FillingTheFormCallsNoBuyerFill) {
  seed();
  build();
  ORVModelFactura m = fixture();
  m.benef_den = "Stat SA"; // a stored partner whose block differs from the invoice's
  editor->modelToForm(m);
  EXPECT_EQ(ed().adresa()->get().toStdString(), "Str. Ţării 5");
  EXPECT_EQ(ed().delegat()->get().toStdString(), "Ion Pop");
}

TEST_F(BuyerTest, DelegateNameFillsItsBlock) {
  seed();
  build();
  editor->setMode(1);
  ed().delegat()->setSilent("Ion Delegat");
  // Sends the delegate field's command to the editor as if the field had fired it. That looks up
  // delegate 4 by name and fills its ID series and transport.
  editor->handle(ed().delegat(), FXSEL(FX::SEL_COMMAND, ORVGuiFactura::ID_DELEGAT), nullptr);
  EXPECT_EQ(ed().ciSeria()->get().toStdString(), "AB");
  EXPECT_EQ(ed().mijTrans()->get().toStdString(), "Duba");
}

TEST_F(GuiFacturaTest, InvalidCodesAreMarked) {
  build();
  // Guards the cases below: these fixture codes must pass the same validators the form uses.
  ASSERT_TRUE(isValidCif("1234567897"));
  ASSERT_TRUE(isValidCnp("1800101221144"));
  ASSERT_TRUE(isValidIban("RO49AAAA1B31007593840000"));
  struct Case {
    const char *code, *iban;
    bool codeRed;
    const char *codeTip;
    bool ibanRed;
  } cases[] = {
      {"1234567898", "", true, "CIF-ul este invalid", false},
      {"1234567897", "RO49AAAA1B31007593840000", false, "", false},
      {"12345675", "", false, "", false}, // short codes are checked by the button only
      {"1800101221145", "", true, "CNP-ul este invalid", false},
      {"1800101221144", "RO49AAAA1B31007593840001", false, "", true},
      {"", "", false, "", false},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.code);
    ORVModelFactura m = fixture();
    m.benef_cui = c.code;
    m.benef_cont = c.iban;
    editor->setMode(1); // white again
    editor->modelToForm(m);
    // The marks are read after returning to view mode.
    editor->setMode(0);
    auto e = ed();
    EXPECT_EQ(e.cif()->getBackColor() == kInvalidCodeColor, c.codeRed);
    EXPECT_EQ(std::string(e.cif()->getTipText().text()), c.codeTip);
    EXPECT_EQ(e.iban()->getBackColor() == kInvalidCodeColor, c.ibanRed);
    EXPECT_EQ(std::string(e.iban()->getTipText().text()), c.ibanRed ? "IBAN-ul este invalid" : "");
  }
}

// mergeObservatii returns the pick when the current text is empty, appends it on a new line when
// not, and keeps the current text for an empty pick. With replace set it returns the pick alone.
TEST(ObservatiiTest, AddReplaceOrNothing) {
  struct Case {
    const char *current, *picked;
    bool replace;
    const char *result;
  } cases[] = {
      {"", "Plata în 30 de zile", false, "Plata în 30 de zile"},
      {"Prima", "A doua", false, "Prima\nA doua"},
      {"Prima", "", false, "Prima"},
      {"Prima", "Alta", true, "Alta"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.result);
    EXPECT_EQ(ORVGuiFacturaBase::mergeObservatii(c.current, c.picked, c.replace).toStdString(), c.result);
  }
}

// Switched-off features have no rows, tab or button.
TEST_F(GuiFacturaTest, SwitchesOffRemoveTheirControls) {
  // Switched off before build, so the optional controls are never created and their members stay
  // null.
  setSwitches(false);
  build();
  auto e = ed();
  EXPECT_EQ(e.punctLucru(), nullptr);
  EXPECT_EQ(e.valuta(), nullptr);
  EXPECT_EQ(e.termen(), nullptr);
  EXPECT_EQ(e.btnPaid(), nullptr);
  EXPECT_EQ(e.referinta(0), nullptr);
  EXPECT_EQ(e.livrareDest(), nullptr);
  // No tab book at all.
  std::function<bool(FX::FXWindow *)> hasTabs = [&](FX::FXWindow *w) {
    if(dynamic_cast<FX::FXTabBook *>(w)) return true;
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
      if(hasTabs(c)) return true;
    return false;
  };
  EXPECT_FALSE(hasTabs(editorPane));
}

// With nothing saved, splitter position 1 comes back at 180. After it is moved to 260 and saved, a
// full teardown and rebuild restores 260. Each runFor lets the splitter lay out before it is read.
TEST_F(GuiFacturaTest, SplitSizeIsKeptAcrossRestarts) {
  build();
  editor->restoreLayout();
  runFor(30);
  EXPECT_EQ(ed().splitter()->getSplit(1), 180);
  ed().splitter()->setSplit(1, 260);
  runFor(30);
  editor->saveLayout();
  TearDown();
  SetUp();
  build();
  editor->restoreLayout();
  runFor(30);
  EXPECT_EQ(ed().splitter()->getSplit(1), 260);
}

} // namespace

namespace {

TEST_F(GuiFacturaTest, PaymentMeansAreTheSevenOfInvoices) {
  build();
  ORVComboBox *combo = ed().instrPlata();
  ASSERT_NE(combo, nullptr);
  // Each item carries its code as item data, read back by narrowing the pointer.
  const std::pair<const char *, int> expected[] = {
      {"Instrument nedefinit", 1},     {"În numerar", 10},  {"Cec", 20},
      {"Plata în cont bancar", 42},    {"Card bancar", 48}, {"Bilet la ordin", 60},
      {"Definit de comun acord", 999},
  };
  ASSERT_EQ(combo->getNumItems(), 7);
  for(int i = 0; i < 7; ++i) {
    SCOPED_TRACE(expected[i].first);
    EXPECT_EQ(std::string(combo->getItemText(i).text()), expected[i].first);
    EXPECT_EQ(static_cast<int>(reinterpret_cast<intptr_t>(combo->getItemData(i))), expected[i].second);
  }
  // An empty stored code selects the first item; a code no item has is kept as one.
  ORVModelFactura m = fixture();
  m.payment_means_code = "";
  editor->modelToForm(m);
  EXPECT_EQ(combo->getCurrentItem(), 0);
  ORVModelFactura out;
  editor->formToModel(out);
  EXPECT_EQ(out.payment_means_code.toStdString(), "1");
  m.payment_means_code = "30";
  editor->modelToForm(m);
  EXPECT_EQ(std::string(combo->getItemText(combo->getCurrentItem()).text()), "30");
  EXPECT_EQ(combo->getNumItems(), 8);
}

TEST_F(GuiFacturaTest, ArticleToolbarFollowsTheListAndMovesRecalculate) {
  build();
  ORVModelFactura m = fixture();
  // A percentage line sits between A (100.00) and B (50.00). After recalculate its value is 10% of
  // A, so -10.00.
  m.produse = "\t\t\tA\tbuc\t1\t100.00\t100.00\t19%\t19.00\t119.00\n"
              "\t\t\tReducere\t\t\t\t\t19%\t\t%-10\n"
              "\t\t\tB\tbuc\t1\t50.00\t50.00\t19%\t9.50\t59.50";
  editor->modelToForm(m);
  editor->setMode(1);
  editor->recalculate();
  ORVList *list = ed().articole();
  EXPECT_EQ(list->item(1).columns[7].toStdString(), "-10.00");
  // The product below the percentage moves above it and enters its base.
  list->select(2);
  FX::FXWindow *bar = ed().articlesToolbar();
  // The toolbar appears for a selected row; the test waits until it is shown and positioned before
  // using its buttons.
  ASSERT_TRUE(runUntil([&] { return bar->shown() && bar->getX() > 0; }));
  auto buttons = std::vector<ORVToolButton *>{};
  for(FX::FXWindow *c = bar->getFirst(); c; c = c->getNext())
    if(auto *b = dynamic_cast<ORVToolButton *>(c)) buttons.push_back(b);
  ASSERT_EQ(buttons.size(), 8u);
  // With the last row selected, button 6 is enabled and button 7 is not.
  ASSERT_TRUE(runUntil([&] { return buttons[6]->isEnabled() && !buttons[7]->isEnabled(); }));
  // Clicking button 6 moves B above the percentage line, which then covers A and B: 10% of 150.00
  // gives -15.00.
  buttons[6]->onClick(buttons[6]);
  EXPECT_EQ(list->item(1).columns[3].toStdString(), "B");
  EXPECT_EQ(list->item(2).columns[7].toStdString(), "-15.00");
  // The toolbar's right edge must line up with the list pane's width minus kEdgeDistance.
  EXPECT_TRUE(runUntil([&] {
    return bar->getX() + bar->getWidth() == listPane->getWidth() - ORVArticlesToolbar::kEdgeDistance;
  })) << bar->getX() + bar->getWidth()
      << " " << listPane->getWidth();
  // Optional review pictures, never in the repository.
  if(const char *dir = getenv("ORV_EDITOR_SHOTS")) {
    editor->restoreLayout();
    runFor(300);
    std::string cmd = std::string("xwd -root -silent | convert xwd:- ") + dir + "/editor-edit.png";
    (void)!system(cmd.c_str());
    editor->setMode(0);
    app()->forceRefresh();
    app()->repaint();
    runFor(600);
    cmd = std::string("xwd -root -silent | convert xwd:- ") + dir + "/editor-view.png";
    (void)!system(cmd.c_str());
  }
}

} // namespace

namespace {

TEST_F(BuyerTest, APickInThePartnerNomenclatureFillsTheBlock) {
  seed();
  build();
  editor->setMode(1);
  // onLookupNomenclator blocks in a modal dialog, so the pick is scheduled beforehand. The step
  // polls with later(10, …), up to 500 tries, until the ORVNomParteneri dialog is shown. It then
  // selects partner 1 and uses it, which closes the dialog and lets the lookup return. Shared
  // pointers keep the counter and the step alive while the step reschedules itself.
  auto tries = std::make_shared<int>(0);
  auto step = std::make_shared<std::function<void()>>();
  *step = [tries, step] {
    auto *dialog = dynamic_cast<ORVNomParteneri *>(app()->getModalWindow());
    if(!dialog || !dialog->shown()) {
      if(++*tries < 500) later(10, *step);
      return;
    }
    dialog->list->select(dialog->list->indexOfId(1));
    dialog->useCurrent();
  };
  later(10, *step);
  ed().beneficiar()->onLookupNomenclator();
  // Partner 1's pick fills the name and address, and its delegate id 4 fills the delegate.
  EXPECT_EQ(ed().beneficiar()->getName().toStdString(), "Stat SA");
  EXPECT_EQ(ed().adresa()->get().toStdString(), "Piața 1");
  EXPECT_EQ(ed().delegat()->get().toStdString(), "Ion Delegat");
}

} // namespace
