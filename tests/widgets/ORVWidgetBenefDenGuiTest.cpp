// Customer-name field of the invoice editor: the read-only and edit looks, partner names from
// a real database made through ORVDatabase, the error box when they cannot be read, the type
// combo, the callbacks for user actions only, and a handle that dies with its window.
#include "models/ORVModelCacheBeneficiari.h"
#include "tests/widgets/GuiFixture.h"
#include "tests/widgets/TempDatabase.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetBenefDen.h"

#include <fxkeys.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

using orvtest::GuiTest;

namespace {

// Each test gets a fresh temporary database and a 700x300 main window; TearDown deletes the window
// first and only then drops the database.
class BenefDenTest : public GuiTest {
protected:
  FX::FXMainWindow *win = nullptr;
  std::unique_ptr<orvtest::TempDatabase> database;

  void SetUp() override {
    GuiTest::SetUp();
    // When the GUI fixture skips the test, SetUp returns before making the database and window, so
    // TearDown deletes a null window and resets an empty pointer, both of which do nothing.
    if(IsSkipped()) return;
    database = std::make_unique<orvtest::TempDatabase>();
    win = new FX::FXMainWindow(app(), "b", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 700, 300);
  }
  // TheWindowFreesItsHandle deletes the window itself and sets it to null, so this delete does
  // nothing there.
  void TearDown() override {
    delete win;
    database.reset();
  }
  void show() {
    // The window is created before it is shown, and the loop then runs 50 ms so mapping and layout
    // events are handled before any check.
    win->create();
    win->show(FX::PLACEMENT_SCREEN);
    runFor(50);
  }
  // Every offered name with a word beginning with `prefix`, in the field's order.
  static std::vector<std::string> offered(ORVWidgetBenefDen *field, const char *prefix) {
    // Reads the name field's index directly through findTexts(prefix, 0), so it reports what the
    // index holds rather than what a popup shows; an empty result means no names are loaded.
    std::vector<std::string> out;
    for(const ORVString& s : field->window()->nameField->index.findTexts(prefix, 0))
      out.push_back(s.toStdString());
    return out;
  }
  // The first text widget under `w` (the message of a box).
  static FX::FXText *findText(FX::FXWindow *w) {
    // Depth-first, parent before children: returns `w` itself when it is an FXText, otherwise the
    // first match among its descendants, or nullptr.
    if(auto *t = dynamic_cast<FX::FXText *>(w)) return t;
    for(FX::FXWindow *c = w->getFirst(); c; c = c->getNext())
      if(FX::FXText *t = findText(c)) return t;
    return nullptr;
  }
};

} // namespace

// Three looks are checked in order: as constructed, after switching to edit, and after switching
// back to view.
TEST_F(BenefDenTest, LooksSwitchAndSuggestionsFollowTheEditMode) {
  database->shell("INSERT INTO cache_beneficiari (den) VALUES ('Gama SRL'), ('beta srl'), ('Alfa SRL');");
  auto *field = new ORVWidgetBenefDen(win, true);
  ORVWidgetBenefDenPriv *w = field->window();
  show();
  struct Look {
    bool editable;
    FX::FXuint frame, nameFrame;
    FX::FXColor back;
    bool buttons, label;
    std::vector<std::string> names;
  };
  const Look looks[] = {
      // At first: one read-only field, no buttons, no suggestions.
      {false, FX::FRAME_SUNKEN, FX::FRAME_NONE, FXRGB(255, 255, 192), false, false, {}},
      // Edit: partner names ordered by their upper-case form, not by their bytes.
      {true, FX::FRAME_NONE, FX::FRAME_SUNKEN, FXRGB(255, 255, 255), true, true, {"Alfa SRL", "beta srl", "Gama SRL"}},
      {false, FX::FRAME_SUNKEN, FX::FRAME_NONE, FXRGB(255, 255, 192), false, false, {}},
  };
  // The first look is checked without calling setEditable, so it tests the state the constructor
  // leaves.
  bool first = true;
  for(const Look& l : looks) {
    SCOPED_TRACE(l.editable);
    if(!first) field->setEditable(l.editable);
    first = false;
    runFor(20);
    EXPECT_EQ(w->getFrameStyle(), l.frame);
    EXPECT_EQ(w->nameField->textField->getFrameStyle(), l.nameFrame);
    EXPECT_EQ(w->nameField->isEditable(), l.editable);
    EXPECT_EQ(w->nameField->getBackColor(), l.back);
    EXPECT_EQ(w->buttonFrame->shown() != 0, l.buttons);
    EXPECT_EQ(w->typeLabel->shown() != 0, l.label);
    EXPECT_EQ(w->typeCombo->readOnly, !l.editable);
    // Every inserted name has a word starting with "srl" when compared case-insensitively. With
    // byte order, "beta srl" would sort after "Gama SRL" because lower-case letters come after
    // upper-case ones, so the expected Alfa, beta, Gama order shows an upper-case comparison.
    EXPECT_EQ(offered(field, "srl"), l.names);
  }
  // No modal box remains, so loading the names raised no error.
  EXPECT_EQ(app()->getModalWindow(), nullptr);
}

TEST_F(BenefDenTest, NamesAndTypesReachTheOwnerOnlyFromTheUser) {
  database->shell("INSERT INTO cache_beneficiari (den) VALUES ('Ștefan Construct SRL');");
  auto *field = new ORVWidgetBenefDen(win, true);
  std::vector<std::string> heard;
  field->onName = [&](const ORVString& t) { heard.push_back("name:" + t.toStdString()); };
  field->onType = [&](const ORVString& t) { heard.push_back("type:" + t.toStdString()); };
  field->onLookupMF = [&] { heard.push_back("mf"); };
  field->onLookupNomenclator = [&] { heard.push_back("nom"); };
  show();
  // setName, setType and clear come from the program rather than the user, so none of them may
  // reach the callbacks; `heard` must still be empty after them.
  field->setName("Alfa SRL");
  field->setType("B2G");
  EXPECT_EQ(field->getName(), ORVString("Alfa SRL"));
  EXPECT_EQ(field->getType(), ORVString("B2G"));
  // "B2G" selects combo item 2, and clear returns the combo to item 0 with an empty type.
  EXPECT_EQ(field->window()->typeCombo->getCurrentItem(), 2);
  field->clear();
  EXPECT_EQ(field->getName(), ORVString());
  EXPECT_EQ(field->getType(), ORVString());
  EXPECT_EQ(field->window()->typeCombo->getCurrentItem(), 0);
  EXPECT_TRUE(heard.empty());

  field->setEditable(true);
  field->setFocus();
  ORVTextField *text = field->textField();
  ASSERT_EQ(text, field->window()->nameField->textField);
  // "constr" matches the word "Construct", and Return takes the suggestion, so onName hears the
  // whole name, including its Ș.
  type(text, "constr");
  key(text, KEY_Return); // takes the suggestion
  ORVComboBox *combo = field->window()->typeCombo;
  // A command carrying the item's text as data imitates the user choosing "B2C" in the combo.
  combo->handle(combo, FXSEL(FX::SEL_COMMAND, ORVComboBox::ID_SELF), const_cast<char *>("B2C"));
  FX::FXButton *mf = field->window()->lookupMF->button();
  FX::FXButton *nom = field->window()->lookupNomenclator->button();
  mf->handle(mf, FXSEL(FX::SEL_COMMAND, ORVFlatButtonPriv::ID_CLICK), nullptr);
  nom->handle(nom, FXSEL(FX::SEL_COMMAND, ORVFlatButtonPriv::ID_CLICK), nullptr);
  // The callbacks fire in the same order as the actions above.
  EXPECT_EQ(heard, (std::vector<std::string>{"name:Ștefan Construct SRL", "type:B2C", "mf", "nom"}));

  // Empty callbacks make their events do nothing.
  field->onName = nullptr;
  // With onName cleared, the same Return adds nothing, so `heard` keeps its 4 entries.
  key(text, KEY_Return);
  EXPECT_EQ(heard.size(), 4u);
}

TEST_F(BenefDenTest, WithoutTheTypeThereIsNoType) {
  // Built without the type part, the field has no combo and no label, setType is ignored, and edit
  // mode still shows the buttons.
  auto *field = new ORVWidgetBenefDen(win, false);
  EXPECT_EQ(field->window()->typeCombo, nullptr);
  EXPECT_EQ(field->window()->typeLabel, nullptr);
  field->setType("B2B");
  EXPECT_EQ(field->getType(), ORVString());
  field->setEditable(true);
  EXPECT_TRUE(field->window()->buttonFrame->shown());
}

TEST_F(BenefDenTest, UnreadablePartnerNamesShowTheErrorBoxAndKeepTheOldOnes) {
  database->shell("INSERT INTO cache_beneficiari (den) VALUES ('Alfa SRL');");
  auto *field = new ORVWidgetBenefDen(win, false);
  show();
  field->setEditable(true);
  ASSERT_EQ(offered(field, "alfa"), (std::vector<std::string>{"Alfa SRL"}));
  // Closing the database makes the next name load fail.
  database->db().close();
  std::string title, text;
  // The error box is modal, so its inspection is queued beforehand and runs inside the box's loop;
  // pressing Return there closes it and lets loadNames return.
  later(100, [&] {
    FX::FXTopWindow *box = dynamic_cast<FX::FXTopWindow *>(app()->getModalWindow());
    ASSERT_NE(box, nullptr);
    title = box->getTitle().text();
    if(FX::FXText *t = findText(box)) text = t->getText().text();
    key(box, KEY_Return);
  });
  field->window()->loadNames();
  EXPECT_EQ(title, "Eroare");
  // The record's own error text follows the fixed first line.
  std::map<ORVString, ORVString> hints;
  // A separate model reading the same closed database fails the same way, which gives the record's
  // own error text to compare against the message.
  ORVModelCacheBeneficiari partners;
  ASSERT_EQ(partners.getHints(hints), 1);
  ASSERT_GT(partners.errorText.length(), 0);
  EXPECT_EQ(text, "Nu s-a putut încărca lista de beneficiari din nomeclator.\n" + partners.errorText.toStdString());
  // The names loaded before the failure stay in the index.
  EXPECT_EQ(offered(field, "alfa"), (std::vector<std::string>{"Alfa SRL"}));
  EXPECT_TRUE(field->window()->nameField->isEditable()); // still usable
}

TEST_F(BenefDenTest, TheWindowFreesItsHandle) {
  // The count of 3 is the token plus the copies captured by onName and onLookupMF; a count of 1
  // after the window is deleted shows that the handle and both callbacks went with it.
  auto token = std::make_shared<int>(0);
  auto *field = new ORVWidgetBenefDen(win, true);
  field->onName = [token](const ORVString&) {};
  field->onLookupMF = [token] {};
  EXPECT_EQ(token.use_count(), 3);
  delete win;
  win = nullptr;
  EXPECT_EQ(token.use_count(), 1);
}
