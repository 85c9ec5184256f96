// Form builder under Xvfb: section and row placement, read-only creation, and the clear and
// setEditable walks over a window tree, recognising fields by their FOX class name.
#include "tests/widgets/GuiFixture.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCalendar.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVLineEdit.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVWidgetImages.h"
#include "widgets/ORVWidgetValuta.h"

#include <memory>
#include <vector>

using orvtest::GuiTest;

namespace {

// Background colours the tests expect: white on editable fields, pale yellow on read-only ones.
// Every check compares them with getBackColor.
const FX::FXColor kWhite = FXRGB(255, 255, 255);
const FX::FXColor kPaleYellow = FXRGB(255, 255, 192);

/// Counts the commands a form button sends.
class Receiver : public FX::FXObject {
  // FXDECLARE here and FXIMPLEMENT below register Receiver with FOX's metaclass system, so the
  // message map can route messages to onCmd.
  FXDECLARE(Receiver)
public:
  // Incremented once for each SEL_COMMAND with ID_PICK that reaches onCmd.
  int commands = 0;
  // Returning 1 tells FOX that the message was handled.
  long onCmd(FX::FXObject *, FX::FXSelector, void *) {
    ++commands;
    return 1;
  }
  enum { ID_PICK = 1 };
};

// Only SEL_COMMAND with selector ID_PICK maps to onCmd. The form buttons are built with this
// target and this id, so their clicks land here.
FXDEFMAP(Receiver) ReceiverMap[] = {FXMAPFUNC(FX::SEL_COMMAND, Receiver::ID_PICK, Receiver::onCmd)};
FXIMPLEMENT(Receiver, FX::FXObject, ReceiverMap, ARRAYNUMBER(ReceiverMap))

class ORVFormGui : public GuiTest {
protected:
  // The main window is the root of every widget the tests create with new. Deleting it in TearDown
  // destroys the whole tree, so the tests never delete forms themselves.
  FX::FXMainWindow *win = nullptr;
  FX::FXVerticalFrame *content = nullptr; // a dialog's content frame
  void SetUp() override {
    GuiTest::SetUp();
    // When the base fixture skips the test, no window is built and win stays null. TearDown then
    // deletes a null pointer, which does nothing.
    if(IsSkipped()) return;
    win = new FX::FXMainWindow(app(), "f", nullptr, nullptr, FX::DECOR_ALL, 0, 0, 600, 700);
    // Stands in for a dialog's content frame. clear and setEditable are run on it so their walks
    // meet non-form widgets as well as the forms inside it.
    content = new FX::FXVerticalFrame(win, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y);
  }
  void TearDown() override { delete win; }

  /// Creates, shows and lays out the window.
  void showWindow() {
    // create must come before show. layout plus a 50 ms event loop run lets the server map and
    // configure the windows, so size and position getters return real geometry.
    win->create();
    win->show();
    win->layout();
    runFor(50);
  }

  /// The children of `composite`, in order.
  static std::vector<FX::FXWindow *> children(FX::FXWindow *composite) {
    std::vector<FX::FXWindow *> out;
    for(FX::FXWindow *w = composite->getFirst(); w; w = w->getNext())
      out.push_back(w);
    return out;
  }
};

} // namespace

// Layout 1 gives a two-column FXMatrix as the first section. Fill 1 sets only LAYOUT_FILL_X on the
// form.
TEST_F(ORVFormGui, SectionsAddGapAndCaptionOnlyWhereTheyBelong) {
  auto *form = new ORVForm(content, 1, 1);
  EXPECT_STREQ(form->getClassName(), "FXVerticalFrame");
  EXPECT_EQ(form->getPadLeft(), 10);
  EXPECT_EQ(form->getPadRight(), 0);
  EXPECT_EQ(form->getPadTop(), 10);
  EXPECT_EQ(form->getPadBottom(), 10);
  EXPECT_EQ(form->getVSpacing(), 4);
  EXPECT_TRUE(form->getLayoutHints() & FX::LAYOUT_FILL_X);
  EXPECT_FALSE(form->getLayoutHints() & FX::LAYOUT_FILL_Y);
  // section is the composite where the next add* call puts its widget. addSection replaces it.
  FX::FXComposite *first = form->section;
  ASSERT_STREQ(first->getClassName(), "FXMatrix");
  auto *grid = static_cast<FX::FXMatrix *>(first);
  EXPECT_EQ(grid->getNumColumns(), 2);
  EXPECT_EQ(grid->getHSpacing(), 5);
  EXPECT_EQ(grid->getVSpacing(), 10);

  // On a section without children a caption comes without the gap.
  form->addSection(1, "Date firmă");
  // Expected children: [0] the first, still empty grid; [1] the caption label; [2] the new grid.
  // There is no separator because the previous section had no children.
  ASSERT_EQ(children(form).size(), 3u);
  EXPECT_STREQ(children(form)[1]->getClassName(), "ORVLabel");
  EXPECT_EQ(static_cast<FX::FXLabel *>(children(form)[1])->getText(), FX::FXString("Date firmă"));
  EXPECT_EQ(form->section, children(form)[2]);
  form->addLabel("Nume:");
  form->addTextField(0, false);

  // A section that already holds fields gets the 15-pixel gap, then the caption, then the grid.
  form->addSection(1, "Adresă");
  // The second grid holds a label and a field, so this addSection appends three windows:
  // separator, caption and grid. That makes 3 + 3 = 6.
  auto all = children(form);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_STREQ(all[3]->getClassName(), "FXVerticalSeparator");
  FX::FXWindow *gap = all[3];
  // The gap is a separator with a fixed height and no line drawn. Its 15 pixels can only be
  // checked after layout.
  EXPECT_TRUE(all[3]->getLayoutHints() & FX::LAYOUT_FIX_HEIGHT);
  EXPECT_EQ(static_cast<FX::FXSeparator *>(all[3])->getSeparatorStyle(), FX::SEPARATOR_NONE);
  EXPECT_STREQ(all[4]->getClassName(), "ORVLabel");
  EXPECT_STREQ(all[5]->getClassName(), "FXMatrix");
  form->addLabel("Oraş:");

  // An empty caption adds neither gap nor caption; layout 3 is a row frame, others the form.
  form->addSection(3, "");
  EXPECT_EQ(children(form).size(), 7u);
  EXPECT_STREQ(form->section->getClassName(), "FXHorizontalFrame");
  // Layout 0 appends nothing. The form itself becomes the section, so later fields go straight
  // into the form.
  form->addSection(0, "");
  EXPECT_EQ(form->section, form);
  EXPECT_EQ(children(form).size(), 7u);
  form->addTextField(10, false);
  EXPECT_EQ(children(form).back()->getParent(), form);

  showWindow();
  EXPECT_EQ(gap->getHeight(), 15);
  // sectionHeight is expected to be the form's default height plus 2 pixels.
  EXPECT_EQ(form->sectionHeight(), form->getDefaultHeight() + 2);
}

// Bit 0 of fill selects LAYOUT_FILL_X and bit 1 selects LAYOUT_FILL_Y. The value 7 has both bits
// set yet yields no hints, so only 0 to 3 map to a combination.
TEST_F(ORVFormGui, FillArgumentChoosesTheLayoutHints) {
  struct Row {
    unsigned fill;
    FX::FXuint hints;
  };
  const Row rows[] = {
      {0, 0}, {1, FX::LAYOUT_FILL_X}, {2, FX::LAYOUT_FILL_Y}, {3, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y}, {7, 0},
  };
  for(const Row& r : rows) {
    // Tags any failure with the fill value of the row being checked.
    SCOPED_TRACE(r.fill);
    auto *form = new ORVForm(content, 0, r.fill);
    EXPECT_EQ(form->getLayoutHints() & (FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y), r.hints);
    EXPECT_EQ(form->section, form); // layout 0: the form itself
  }
}

TEST_F(ORVFormGui, GridPutsLabelLeftAndStretchesTheFieldOverTheSecondColumn) {
  auto *form = new ORVForm(content, 1, 1);
  auto *grid = static_cast<FX::FXMatrix *>(form->section);
  ORVLabel *label = form->addLabel("Denumire:");
  ORVTextField *field = form->addTextField(0, false);
  ORVLabel *label2 = form->addLabel("Cod fiscal:");
  ORVTextField *second = form->addTextField(0, false);
  // A grid whose field has a fixed number of columns does not stretch it.
  auto *fixed = new ORVForm(content, 1, 1);
  fixed->addLabel("Denumire:");
  ORVTextField *narrow = fixed->addTextField(8, false);
  showWindow();
  // Label and field alternate through the two columns: label at (0,0), field at (0,1), the next
  // label at (1,0), and so on.
  EXPECT_EQ(grid->rowOfChild(label), 0);
  EXPECT_EQ(grid->colOfChild(label), 0);
  EXPECT_EQ(grid->rowOfChild(field), 0);
  EXPECT_EQ(grid->colOfChild(field), 1);
  EXPECT_EQ(grid->colOfChild(label2), 0);
  EXPECT_EQ(grid->rowOfChild(second), 1);
  EXPECT_EQ(field->getX(), second->getX());
  // The stretched field reaches the grid's right edge; the fixed one keeps its width.
  EXPECT_EQ(field->getX() + field->getWidth(), grid->getWidth());
  EXPECT_EQ(narrow->getWidth(), narrow->getDefaultWidth());
  EXPECT_LT(narrow->getX() + narrow->getWidth(), fixed->section->getWidth());
  EXPECT_EQ(field->getBackColor(), kWhite);
  EXPECT_TRUE(field->isEditable());
  EXPECT_TRUE(field->getFrameStyle() & FX::FRAME_SUNKEN);
}

TEST_F(ORVFormGui, RowKeepsItsControlsInOneGridCell) {
  auto *form = new ORVForm(content, 1, 1);
  auto *grid = static_cast<FX::FXMatrix *>(form->section);
  Receiver receiver;
  form->addLabel("Client:");
  form->beginRow(0);
  // beginRow sets row to a horizontal frame placed in the grid. Every add after that goes into
  // this frame until endRow resets row to nullptr.
  FX::FXHorizontalFrame *row = form->row;
  ASSERT_NE(row, nullptr);
  ORVTextField *field = form->addTextField(0, false);
  ORVFormButton *pick = form->addFormButton("Alege clientul", g_imgHistory, &receiver, Receiver::ID_PICK);
  form->endRow();
  EXPECT_EQ(form->row, nullptr);
  ORVLabel *after = form->addLabel("Delegat:");
  EXPECT_EQ(field->getParent(), row);
  EXPECT_EQ(pick->getParent(), row);
  // After endRow, adds go back to the grid itself.
  EXPECT_EQ(after->getParent(), grid);
  EXPECT_EQ(row->getParent(), grid);
  EXPECT_EQ(row->getFrameStyle() & FX::FRAME_SUNKEN, 0u);
  EXPECT_EQ(row->getHSpacing(), 5);
  showWindow();
  // The whole row takes one grid cell, column 1. That pushes the next label into row 1, column 0.
  EXPECT_EQ(grid->colOfChild(row), 1);
  EXPECT_EQ(grid->rowOfChild(after), 1);
  EXPECT_LT(field->getX(), pick->getX());

  // The form button: tooltip only, toolbar style, its icon, commands to its target.
  EXPECT_STREQ(pick->getClassName(), "FXButton");
  EXPECT_EQ(pick->getText(), FX::FXString(""));
  EXPECT_EQ(pick->getTipText(), FX::FXString("Alege clientul"));
  EXPECT_TRUE(pick->getButtonStyle() & FX::BUTTON_TOOLBAR);
  EXPECT_TRUE(pick->getButtonStyle() & FX::BUTTON_DEFAULT);
  EXPECT_NE(pick->getIcon(), nullptr);
  EXPECT_EQ(pick->getPadLeft(), 4);
  EXPECT_EQ(pick->getPadTop(), 1);
  EXPECT_EQ(pick->getTarget(), &receiver);
  EXPECT_EQ(pick->getSelector(), static_cast<FX::FXSelector>(Receiver::ID_PICK));

  // A sunken row.
  form->beginRow(1);
  EXPECT_TRUE(form->row->getFrameStyle() & FX::FRAME_SUNKEN);
}

TEST_F(ORVFormGui, ReadOnlyFormCreatesReadOnlyControls) {
  auto *form = new ORVForm(content, 1, 1);
  // editable is read by each add* call as it creates its control. Setting it before the adds makes
  // every control start read-only.
  form->editable = false;
  Receiver receiver;
  ORVTextField *text = form->addTextField(0, false);
  ORVTextField *password = form->addPasswordField(0, false);
  ORVTextField *real = form->addRealField(6);
  // The unique_ptr takes ownership of the returned ORVLineEdit and deletes it when the test ends.
  std::unique_ptr<ORVLineEdit> line(form->addLineEdit(0));
  ORVCheckBox *box = form->addCheckBox("Plătitor TVA", nullptr);
  FX::FXCheckButton *check = form->addCheckButton("Implicit");
  ORVFormButton *pick = form->addFormButton("Alege", g_imgHistory, &receiver, Receiver::ID_PICK);
  ORVTextArea *area = form->addTextArea();
  ORVWidgetValuta *currency = form->addCurrencySelector();
  ORVDateField *date = form->addDateField();
  ORVClockField *clock = form->addClockField();
  ORVAutoTextField *automatic = form->addAutoTextField(0, nullptr, 0);
  showWindow();
  // Each text-field part is checked: the plain, password and real fields, the date's day and year,
  // the clock's hour and second, and the auto-text's inner field.
  for(ORVTextField *f :
      {text, password, real, date->day(), date->year(), clock->hour(), clock->second(), automatic->textField}) {
    EXPECT_EQ(f->getBackColor(), kPaleYellow);
    EXPECT_FALSE(f->isEditable());
  }
  EXPECT_TRUE(password->getTextStyle() & FX::TEXTFIELD_PASSWD);
  EXPECT_TRUE(real->getTextStyle() & FX::TEXTFIELD_REAL);
  EXPECT_FALSE(line->field()->isEditable());
  EXPECT_EQ(line->field()->getBackColor(), kPaleYellow);
  EXPECT_FALSE(box->window()->isEnabled());
  EXPECT_FALSE(check->isEnabled());
  // On a read-only form the form button is hidden, not just disabled. The date's today button and
  // the clock's now button are hidden the same way.
  EXPECT_FALSE(pick->shown());
  EXPECT_FALSE(area->isEditable());
  EXPECT_EQ(area->getBackColor(), kPaleYellow);
  EXPECT_TRUE(currency->currencyCombo->readOnly);
  EXPECT_FALSE(currency->rateField->isEditable());
  EXPECT_FALSE(currency->rateFrame->shown());
  EXPECT_FALSE(date->todayBtn()->shown());
  EXPECT_FALSE(clock->nowBtn()->shown());
  EXPECT_FALSE(automatic->isEditable());

  // The same controls on an editable form.
  auto *open = new ORVForm(content, 1, 1);
  EXPECT_EQ(open->addTextField(0, false)->getBackColor(), kWhite);
  EXPECT_TRUE(open->addCheckBox("x", nullptr)->window()->isEnabled());
  EXPECT_TRUE(open->addFormButton("Alege", g_imgHistory, &receiver, Receiver::ID_PICK)->shown());
  EXPECT_TRUE(open->addTextArea()->isEditable());
  EXPECT_FALSE(open->addCurrencySelector()->currencyCombo->readOnly);
  ORVDateField *openDate = open->addDateField();
  ORVClockField *openClock = open->addClockField();
  ORVAutoTextField *openAuto = open->addAutoTextField(0, nullptr, 0);
  // The window was created earlier, so this form and its children need their own create() and a
  // fresh layout before shown() can be checked.
  open->create();
  win->layout();
  EXPECT_TRUE(openDate->todayBtn()->shown()); // FIELD_NOW_BUTTON
  EXPECT_TRUE(openClock->nowBtn()->shown());
  EXPECT_TRUE(openDate->day()->isEditable());
  EXPECT_TRUE(openAuto->isEditable());
  EXPECT_EQ(openAuto->textField->getBackColor(), kWhite);
}

TEST_F(ORVFormGui, SetEditableReachesEveryFieldKindAndRespectsLocks) {
  auto *form = new ORVForm(content, 1, 1);
  Receiver receiver;
  form->addLabel("Nume:");
  ORVTextField *name = form->addTextField(0, false);
  form->addLabel("Cod:");
  // The second argument true marks this field as locked. setEditable passes it over unless forced.
  ORVTextField *locked = form->addTextField(0, true);
  form->addLabel("Client:");
  form->beginRow(0);
  ORVTextField *inRow = form->addTextField(0, false);
  ORVFormButton *pick = form->addFormButton("Alege", g_imgHistory, &receiver, Receiver::ID_PICK);
  form->endRow();
  ORVTextArea *area = form->addTextArea();
  ORVComboBox *combo = form->addComboBox("Da\nNu");
  ORVCheckBox *box = form->addCheckBox("Activ", nullptr);
  ORVWidgetValuta *currency = form->addCurrencySelector();
  form->addLabel("Data:");
  ORVDateField *date = form->addDateField();
  form->addLabel("Ora:");
  ORVClockField *clock = form->addClockField();
  form->addLabel("Produs:");
  ORVAutoTextField *automatic = form->addAutoTextField(0, nullptr, 0);
  // A plain FOX text beside the form, inside the same content frame.
  auto *plain = new FX::FXText(content);
  showWindow();

  // setEditable(root, editable, force) walks the tree under root. Here force is false, so the
  // locked field keeps its white, editable state.
  ORVForm::setEditable(content, false, false);
  for(ORVTextField *f : {name, inRow, date->day(), date->month(), clock->minute(), automatic->textField}) {
    EXPECT_EQ(f->getBackColor(), kPaleYellow);
    EXPECT_FALSE(f->isEditable());
  }
  EXPECT_EQ(locked->getBackColor(), kWhite); // locked: left as it was
  EXPECT_TRUE(locked->isEditable());
  EXPECT_FALSE(pick->shown());
  EXPECT_FALSE(area->isEditable());
  EXPECT_EQ(area->getBackColor(), kPaleYellow);
  EXPECT_FALSE(plain->isEditable());
  EXPECT_EQ(plain->getBackColor(), kPaleYellow);
  EXPECT_TRUE(currency->currencyCombo->readOnly);
  EXPECT_FALSE(date->todayBtn()->shown());
  EXPECT_FALSE(clock->nowBtn()->shown());
  EXPECT_FALSE(automatic->isEditable());
  // Combo boxes and check boxes are the owner's to switch.
  EXPECT_FALSE(combo->readOnly);
  EXPECT_TRUE(box->window()->isEnabled());

  ORVForm::setEditable(content, true, false);
  for(ORVTextField *f : {name, inRow, date->year(), clock->hour(), automatic->textField}) {
    EXPECT_EQ(f->getBackColor(), kWhite);
    EXPECT_TRUE(f->isEditable());
  }
  EXPECT_TRUE(pick->shown());
  EXPECT_TRUE(area->isEditable());
  EXPECT_EQ(area->getBackColor(), kWhite);
  EXPECT_FALSE(currency->currencyCombo->readOnly);
  EXPECT_TRUE(date->todayBtn()->shown());
  EXPECT_TRUE(clock->nowBtn()->shown());
  EXPECT_TRUE(automatic->isEditable());

  // Forced, the locked field follows too.
  ORVForm::setEditable(form, false, true);
  EXPECT_EQ(locked->getBackColor(), kPaleYellow);
  EXPECT_FALSE(locked->isEditable());
  ORVForm::setEditable(form, true, true);
  EXPECT_EQ(locked->getBackColor(), kWhite);
  EXPECT_TRUE(locked->isEditable());
}

TEST_F(ORVFormGui, ClearEmptiesFieldsSilentlyAndLeavesChoicesAlone) {
  auto *form = new ORVForm(content, 1, 1);
  ORVTextField *name = form->addTextField(0, false);
  ORVTextField *locked = form->addTextField(0, true);
  form->beginRow(1);
  ORVTextField *inRow = form->addTextField(0, false);
  form->endRow();
  ORVTextArea *area = form->addTextArea();
  ORVComboBox *combo = form->addComboBox("Da\nNu\nPoate");
  ORVCheckBox *box = form->addCheckBox("Activ", nullptr);
  ORVWidgetValuta *currency = form->addCurrencySelector();
  ORVDateField *date = form->addDateField();
  ORVClockField *clock = form->addClockField();
  ORVAutoTextField *automatic = form->addAutoTextField(0, nullptr, 0);
  auto *plain = new FX::FXText(content);
  // Every onChange handler below increments this counter. clear must empty the fields without
  // firing any of them, so it has to stay 0.
  int changes = 0;
  date->setValue("2026-12-13");
  clock->setValue("10:20:30");
  automatic->setText("Tehnoserv", false);
  // The handlers are attached only after the initial values are set, so setting up the test adds
  // nothing to the counter.
  date->onChange = [&] { ++changes; };
  automatic->onChange = [&](const ORVString&) { ++changes; };
  ASSERT_EQ(date->get(), ORVString("2026-12-13"));
  ASSERT_EQ(clock->get(), ORVString("10:20:30"));
  // The locked field is cleared too. The lock only matters to setEditable.
  for(ORVTextField *f : {name, locked, inRow}) {
    f->setText("ceva", false);
    f->onChange = [&](const ORVString&) { ++changes; };
  }
  area->setSilent("rând 1\nrând 2");
  area->onChange = [&](const ORVString&) { ++changes; };
  plain->setText("text");
  // Choices that clear must keep: combo item 2 and a ticked check box.
  combo->setCurrentItem(2);
  box->setChecked(true);
  currency->rateField->set("4.9750");
  // The combo shows as many rows (3) as it has items, so every item is visible in the list.
  EXPECT_EQ(combo->getNumItems(), 3);
  EXPECT_EQ(combo->getNumVisible(), 3);

  // clear starts from content, so it also reaches the plain FXText and the currency rate field.
  ORVForm::clear(content);
  for(ORVTextField *f : {name, locked, inRow})
    EXPECT_EQ(f->get(), ORVString());
  EXPECT_EQ(area->get(), ORVString());
  EXPECT_EQ(plain->getText(), FX::FXString(""));
  EXPECT_EQ(currency->rateField->get(), ORVString());
  EXPECT_EQ(date->get(), ORVString());
  EXPECT_EQ(date->day()->getText(), FX::FXString(""));
  EXPECT_EQ(clock->get(), ORVString());
  EXPECT_EQ(automatic->getText(), FX::FXString(""));
  EXPECT_EQ(combo->getCurrentItem(), 2);
  EXPECT_TRUE(box->isChecked());
  EXPECT_EQ(changes, 0);
}

TEST_F(ORVFormGui, SmallerPartsKeepTheirShape) {
  auto *form = new ORVForm(content, 0, 3);
  // A note with indent 20 is wrapped in a horizontal frame with 20 pixels of left padding. With
  // indent 0 it goes straight into the form.
  ORVLabel *note = form->addNote("Se completează automat.", 20);
  ASSERT_STREQ(note->getParent()->getClassName(), "FXHorizontalFrame");
  EXPECT_EQ(static_cast<FX::FXPacker *>(note->getParent())->getPadLeft(), 20);
  ORVLabel *flat = form->addNote("Fără indentare", 0);
  EXPECT_EQ(flat->getParent(), form);
  ORVLabel *plain = form->addLabel("Simplu");
  // A note gets its own font, italic and smaller than the default. A plain label has none, and
  // ownFont returns null.
  ASSERT_NE(note->ownFont(), nullptr);
  EXPECT_EQ(plain->ownFont(), nullptr);
  FX::FXFontDesc noteDesc, plainDesc;
  note->ownFont()->getFontDesc(noteDesc);
  plain->getFont()->getFontDesc(plainDesc);
  EXPECT_EQ(noteDesc.slant, static_cast<FX::FXuint>(FX::FXFont::Italic));
  EXPECT_LT(noteDesc.size, plainDesc.size);

  FX::FXSwitcher *switcher = form->addSwitcher();
  EXPECT_TRUE(switcher->getLayoutHints() & FX::LAYOUT_FILL_X);
  // addHSeparator(30) and addVSeparator(12) give fixed sizes, read back through getLast, which is
  // the window just added.
  form->addHSeparator(30);
  EXPECT_TRUE(form->getLast()->getLayoutHints() & FX::LAYOUT_FIX_WIDTH);
  EXPECT_EQ(form->getLast()->getWidth(), 30);
  form->addVSeparator(12);
  EXPECT_EQ(form->getLast()->getHeight(), 12);
  // An empty item string gives a combo with no items at all.
  ORVComboBox *empty = form->addComboBox("");
  EXPECT_EQ(empty->getNumItems(), 0);
  ORVButton *button = form->addButton("Verifică");
  EXPECT_EQ(button->button()->getParent(), form);
  ORVToolButton *tool = form->addToolButton("Copiază", g_imgCopy, nullptr);
  EXPECT_EQ(tool->getParent(), form);
  ORVFlatButton *flatButton = form->addFlatButton("Șterge", g_imgDelete, nullptr);
  EXPECT_EQ(flatButton->button()->getParent(), form);
  ORVCalendar *calendar = form->addCalendar(nullptr);
  EXPECT_EQ(calendar->calendar->getParent(), form);
  form->beginRow(0);
  ORVDateInterval *interval = form->addDateInterval(nullptr);
  EXPECT_EQ(interval->window()->getParent(), form->row);
  form->endRow();
  // Creates and lays out everything built above. No geometry is asserted afterwards.
  showWindow();
}

TEST_F(ORVFormGui, FocusFirstLooksIntoRows) {
  auto *form = new ORVForm(content, 1, 1);
  form->addLabel("Client:");
  form->beginRow(0);
  ORVTextField *field = form->addTextField(0, false);
  form->endRow();
  form->addTextField(0, false);
  showWindow();
  // focusFirst looks inside the row. The field takes focus within its row frame, and the row frame
  // takes focus within the grid.
  form->focusFirst();
  EXPECT_EQ(field->getParent()->getFocus(), field);
  EXPECT_EQ(form->section->getFocus(), field->getParent());

  // A hidden or disabled field is passed over.
  auto *second = new ORVForm(content, 1, 1);
  ORVTextField *hidden = second->addTextField(0, false);
  hidden->hide();
  ORVTextField *disabled = second->addTextField(0, false);
  disabled->disable();
  ORVTextField *next = second->addTextField(0, false);
  second->create();
  second->focusFirst();
  EXPECT_EQ(second->section->getFocus(), next);
}
