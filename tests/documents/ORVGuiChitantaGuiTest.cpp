// Receipt editor: the amount in words as the value and the currency change, the CIF/CNP
// length rules of the checks, which fields each mode lets the user type into, and the
// form written back into a receipt and into the payer's partner record.
#include "documents/ORVGuiChitanta.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVDatabase.h"
#include "models/ORVModelChitanta.h"
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVWidgetValuta.h"

#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

/// The view's side: records the commands and answers them with `reply`.
class Recorder : public FX::FXObject {
  FXDECLARE(Recorder)
public:
  std::vector<int> codes;
  long reply = 1;
  // The editor's command code arrives in the data pointer; it is cast back to an int and recorded.
  // reply goes back as the handler's result, where 0 refuses the command.
  long onCmd(FX::FXObject *, FX::FXSelector, void *ptr) {
    codes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(ptr)));
    return reply;
  }
};
// The selector id 55 must be the one build passes to editor.create.
FXDEFMAP(Recorder) RecorderMap[] = {FXMAPFUNC(FX::SEL_COMMAND, 55, Recorder::onCmd)};
FXIMPLEMENT(Recorder, FX::FXObject, RecorderMap, ARRAYNUMBER(RecorderMap))

class GuiChitantaTest : public GuiTest {
protected:
  orvtest::TempDir dir;
  ORVDatabase db;
  Recorder view;
  FX::FXMainWindow *window = nullptr;
  ORVGuiChitanta editor;
  std::vector<std::string> boxes;

  void build(bool valuta) {
    // Each test gets a new database file in its own temporary directory, installed as g_database
    // and given its tables before the editor is created.
    db.open(dir.file("orvanta.db").c_str());
    g_database = &db;
    db.createTables();
    // Set before create; with it on, the editor has a valuta widget, which
    // CurrencyChangeRewritesWords asserts is non-null.
    g_valutaChitante = valuta ? 1 : 0;
    window = new FX::FXMainWindow(app(), "chitanta", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 900, 600);
    auto *pane = new FX::FXVerticalFrame(window, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
    editor.create(pane, &view, 55);
    window->create();
    window->show();
  }
  void SetUp() override { GuiTest::SetUp(); }
  void TearDown() override {
    // Puts both globals back, so the next test starts with no database and currency receipts off.
    delete window;
    g_valutaChitante = 0;
    g_database = nullptr;
  }
  void typeValue(const char *text) {
    // The value is set silently and the handler called by hand, so the words are recomputed
    // exactly once for each value.
    editor.valoare->setSilent(text);
    editor.onCmdValoare(nullptr, 0, nullptr);
  }
};

TEST_F(GuiChitantaTest, WordsFollowValueAndCurrency) {
  if(IsSkipped()) return;
  build(false);
  struct Case {
    const char *value;
    const char *words;
  } cases[] = {
      {"1", "un leu"},
      {"0", ""},
      {"", ""},
      {"12.50", "doisprezece lei şi cincizeci bani"},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(c.value);
    typeValue(c.value);
    EXPECT_STREQ(editor.litere->get().text(), c.words);
  }
}

TEST_F(GuiChitantaTest, CurrencyChangeRewritesWords) {
  if(IsSkipped()) return;
  build(true);
  ASSERT_NE(editor.valuta, nullptr);
  typeValue("100");
  EXPECT_STREQ(editor.litere->get().text(), "o sută lei");
  editor.valuta->setCurrency("EUR");
  // Changing the currency alone is followed by the value handler, which rewrites the words in the
  // new currency.
  editor.onCmdValoare(nullptr, 0, nullptr);
  EXPECT_NE(std::string(editor.litere->get().text()).find("EUR"), std::string::npos) << editor.litere->get().text();
}

TEST_F(GuiChitantaTest, CifLengthRules) {
  if(IsSkipped()) return;
  build(false);
  const std::string count = "Eroare|Numărul de caractere nu este corect.\nCIF-ul trebuie să conţină între 2 şi 10 "
                            "caractere;\nCNP-ul trebuie să conţină exact 13 caractere;\nDvs. aţi introdus ";
  const std::string person = "Eroare|Acest plătitor pare a fi persoană fizică.";
  struct Case {
    const char *cif;
    int handler; // 0 CIF/CNP check, 1 fiscal attribute check, 2 company lookup
    std::string box;
  } cases[] = {
      {"12345678901", 0, count + "11 caractere."},
      {"123456789012", 0, count + "12 caractere."},
      {"1", 0, count + "1 caractere."},
      {"", 0, "Eroare|Câmpul CIF/CNP nu este completat."},
      {"12345678901", 1, person},
      {"  ", 1, "Eroare|Câmpul CIF nu este completat."},
      {"12345678901", 2, person},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::string(c.cif) + " " + std::to_string(c.handler));
    boxes.clear();
    editor.cui->setSilent(c.cif);
    answerBox(true, boxes);
    if(c.handler == 0) editor.onCmdVerificaCif(nullptr, 0, nullptr);
    if(c.handler == 1) editor.onCmdVerificaTva(nullptr, 0, nullptr);
    if(c.handler == 2) editor.onCmdCautaMF(nullptr, 0, nullptr);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], c.box);
  }
}

TEST_F(GuiChitantaTest, ModesFollowTheViewsReplies) {
  if(IsSkipped()) return;
  build(false);
  EXPECT_FALSE(editor.btnPrint->isEnabled());
  EXPECT_TRUE(editor.btnNew->isEnabled());
  enum Press { New, Modify, Discard };
  struct Case {
    Press press;
    long reply;
    int code; // the command the view received
    int mode; // the editor's mode afterwards
  } cases[] = {
      {New, 0, 1, 0}, {New, 1, 1, 1}, {Discard, 0, 7, 1}, {Discard, 1, 7, 0}, {Modify, 1, 3, 3}, {Discard, 1, 7, 0},
  };
  for(const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.press) + " reply " + std::to_string(c.reply));
    view.reply = c.reply;
    view.codes.clear();
    if(c.press == New) editor.btnNew->onClick(editor.btnNew);
    if(c.press == Modify) editor.btnModify->onClick(editor.btnModify);
    // abandonEdit is the discard command and goes through the view like the buttons.
    if(c.press == Discard) editor.abandonEdit();
    ASSERT_EQ(view.codes.size(), 1u);
    EXPECT_EQ(view.codes[0], c.code);
    EXPECT_EQ(editor.getMode(), c.mode);
    // Only a modify retypes the series and number; the payer is typed in every edit mode.
    EXPECT_EQ(editor.serie->isEditable(), c.mode == 3);
    EXPECT_EQ(editor.platitorDen->isEditable(), c.mode != 0);
  }
}

TEST_F(GuiChitantaTest, FormToModelAndPayer) {
  if(IsSkipped()) return;
  build(false);
  ORVModelChitanta m;
  m.id = 7;
  m.serie = "CH";
  m.nr = 12;
  m.data = "2026-03-04";
  m.moneda = "EUR"; // stored while currency receipts were on
  m.moneda_multi = 1;
  m.curs_valutar = 4.975;
  m.benef_den = "Alfa SRL";
  m.benef_cui = "123";
  m.benef_atrf = "RO";
  m.val = 12.5;
  m.id_factura = 3;
  editor.modelToForm(m);
  EXPECT_STREQ(editor.nr->get().text(), "12");
  EXPECT_STREQ(editor.valoare->get().text(), "12.50");
  // The spaces around "456" are dropped when the form is written back.
  editor.cui->setSilent("  456 ");
  ORVModelChitanta out = m;
  editor.formToModel(out);
  EXPECT_EQ(out.id, 7);
  EXPECT_EQ(out.id_factura, 3);
  EXPECT_STREQ(out.data.text(), "2026-03-04");
  EXPECT_STREQ(out.benef_cui.text(), "456");
  // With currency receipts off, the form writes RON with multiplier 1 and rate 1, over the stored
  // EUR at 4.975.
  EXPECT_STREQ(out.moneda.text(), "RON");
  EXPECT_EQ(out.moneda_multi, 1);
  EXPECT_DOUBLE_EQ(out.curs_valutar, 1.0);
  EXPECT_DOUBLE_EQ(out.val, 12.5);
  ORVModelCacheBeneficiari rec;
  // The payer's name comes from the form, while cont and banca come back as kNoSave rather than as
  // empty text.
  editor.platitorFromForm(rec);
  EXPECT_STREQ(rec.den.current.text(), "Alfa SRL");
  EXPECT_STREQ(rec.cont.current.text(), ORVModelCacheBeneficiari::kNoSave);
  EXPECT_STREQ(rec.banca.current.text(), ORVModelCacheBeneficiari::kNoSave);
}

} // namespace
