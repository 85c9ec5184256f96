// Form builder. Every add operation puts its control into the open row, else into the
// current section, with the program's standard options, so dialogs never repeat padding and
// colour rules. The walks recognise fields by FOX class name: a class that declares none
// answers its base's name, which is how rows, forms and pick buttons are recognised.
// The handles of addButton are kept here and freed with the form, since nobody else does.
#include "widgets/ORVForm.h"

#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCalendar.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVClockField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVLineEdit.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVWidgetValuta.h"

#include <cstring>

namespace {

/// True when `window` answers exactly the FOX class name `name`.
bool isClass(const FX::FXWindow *window, const char *name) {
  // The comparison is exact, so a subclass that declares its own FOX class name does not match its
  // base's name here.
  return std::strcmp(window->getClassName(), name) == 0;
}

/// The composites whose children the walks visit.
bool isContainer(const FX::FXWindow *window) {
  // Only these three names are walked, so the children of a switcher or any other composite are
  // neither cleared nor restyled.
  return isClass(window, "FXMatrix") || isClass(window, "FXVerticalFrame") || isClass(window, "FXHorizontalFrame");
}

/// Layout hints of the form for `fill` 0-3; other values give none.
FX::FXuint fillHints(unsigned fill) {
  // For example, fill 3 gives LAYOUT_FILL_X | LAYOUT_FILL_Y, and fill 4 or more gives no hints.
  switch(fill) {
    case 1:
      return FX::LAYOUT_FILL_X;
    case 2:
      return FX::LAYOUT_FILL_Y;
    case 3:
      return FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y;
    default:
      return 0;
  }
}

// The background that setEditable gives editable fields; read-only fields get kReadOnlyColor
// instead.
const FX::FXColor kEditableColor = FXRGB(255, 255, 255);

} // namespace

// Out of line: the button handles are an incomplete type in the header.
ORVForm::ORVForm() {}

ORVForm::ORVForm(FX::FXComposite *parent, int layout, unsigned fill)
    : FX::FXVerticalFrame(parent, fillHints(fill), 0, 0, 0, 0, 10, 0, 10, 10, 4, 4) {
  section = this;
  // Because the caption is empty, no separator or label comes before the first section.
  addSection(layout, ORVString());
}

ORVForm::~ORVForm() {
  // The handles delete their buttons; the composite would otherwise delete them again.
  m_buttons.clear();
}

FX::FXComposite *ORVForm::container() const {
  // The open row wins over the section, so controls keep going into the row even after addSection
  // starts a new section.
  return row ? static_cast<FX::FXComposite *>(row) : section;
}

FX::FXuint ORVForm::stretch(int columns) const {
  // With 0 columns the field stretches across the width and its grid column. Any other count
  // leaves the width to the column count: addLineEdit(0) fills the line, while addLineEdit(20) is
  // sized for 20 columns.
  return columns == 0 ? (FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN) : 0;
}

int ORVForm::sectionHeight() {
  // The 2 extra pixels are added to whatever height the section's own layout reports.
  return section->getDefaultHeight() + 2;
}

void ORVForm::addSection(int layout, const ORVString& caption) {
  // The separator and the caption label go into the form itself, not into the current section. The
  // separator is added only when the current section already has children.
  if(caption.length() > 0) {
    if(section->numChildren() > 0)
      new FX::FXVerticalSeparator(this, FX::FXuint(FX::LAYOUT_FIX_HEIGHT) | FX::SEPARATOR_NONE, 0, 0, 0, 15, 0, 0, 1,
                                  1);
    new ORVLabel(this, caption);
  }
  switch(layout) {
    case 1:
      // The grid has two columns, so successive adds alternate: first a label, then a field, on
      // each line.
      section = new FX::FXMatrix(this, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0,
                                 5, 10);
      break;
    case 3:
      section = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
      break;
    default:
      // Any other layout value sends controls straight into the form.
      section = this;
      break;
  }
  section->enable();
}

void ORVForm::beginRow(int frame) {
  // The row is placed in the current section. The frame value is scaled by 0x1000 and or-ed into
  // the options.
  row = new FX::FXHorizontalFrame(section, FX::LAYOUT_FILL_X | (static_cast<FX::FXuint>(frame) * 0x1000), 0, 0, 0, 0, 0,
                                  0, 0, 0, 5, 0);
}

void ORVForm::endRow() {
  // This only stops new controls going into the row; the row frame and its children stay where
  // they are.
  row = nullptr;
}

void ORVForm::addHSeparator(int width) {
  // The width is fixed and no line is drawn, so the separator only takes space.
  new FX::FXHorizontalSeparator(container(), FX::FXuint(FX::LAYOUT_FIX_WIDTH) | FX::SEPARATOR_NONE, 0, 0, width, 0, 1,
                                1, 0, 0);
}

void ORVForm::addVSeparator(int height) {
  new FX::FXVerticalSeparator(container(), FX::FXuint(FX::LAYOUT_FIX_HEIGHT) | FX::SEPARATOR_NONE, 0, 0, 0, height, 0,
                              0, 1, 1);
}

FX::FXSwitcher *ORVForm::addSwitcher() {
  // The walks in clear and setEditable do not enter a switcher, so its panes are skipped by both.
  return new FX::FXSwitcher(container(), FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
}

void ORVForm::focusFirst() {
  // A window takes the focus only if it is shown, enabled and able to take focus.
  auto takes = [](FX::FXWindow *w) { return w->shown() && w->isEnabled() && w->canFocus(); };
  // Only the current section is searched; controls in earlier sections never receive the focus
  // here.
  for(FX::FXWindow *child = section->getFirst(); child; child = child->getNext()) {
    if(takes(child)) {
      child->setFocus();
      return;
    }
    // The search looks one level into horizontal frames, including rows and any subclass. Hidden
    // frames and deeper nesting are skipped.
    if(child->isMemberOf(FXMETACLASS(FX::FXHorizontalFrame)) && child->shown()) {
      for(FX::FXWindow *inner = child->getFirst(); inner; inner = inner->getNext())
        if(takes(inner)) {
          inner->setFocus();
          return;
        }
    }
  }
}

ORVLabel *ORVForm::addLabel(const ORVString& text) {
  return new ORVLabel(container(), text);
}

ORVLabel *ORVForm::addNote(const ORVString& text, int indent) {
  FX::FXComposite *parent = container();
  // A positive indent becomes the left padding of an extra frame that wraps the label.
  if(indent > 0) parent = new FX::FXHorizontalFrame(parent, FX::LAYOUT_FILL_X, 0, 0, 0, 0, indent, 0, 0, 0, 0, 0);
  return new ORVLabel(parent, text, nullptr, 0, false, 0.9, true);
}

ORVLineEdit *ORVForm::addLineEdit(int columns) {
  // Read-only is decided by `editable` at the moment of adding; changing the flag later does not
  // touch controls already built.
  return new ORVLineEdit(container(), columns, stretch(columns) | (editable ? 0 : FX::TEXTFIELD_READONLY));
}

ORVTextField *ORVForm::newTextField(int columns, FX::FXuint style) {
  // Every text field gets a sunken frame and 2 pixels of padding on each side.
  return new ORVTextField(container(), columns, nullptr, 0,
                          style | FX::FRAME_SUNKEN | stretch(columns) | (editable ? 0 : FX::TEXTFIELD_READONLY), 0, 0,
                          0, 0, 2, 2, 2, 2);
}

ORVTextField *ORVForm::addTextField(int columns, bool locked) {
  ORVTextField *field = newTextField(columns, 0);
  // The user data marks a field that setEditable leaves alone unless forced.
  field->setUserData(locked ? field : nullptr);
  return field;
}

ORVTextField *ORVForm::addPasswordField(int columns, bool locked) {
  ORVTextField *field = newTextField(columns, FX::TEXTFIELD_PASSWD);
  // This uses the same lock marker as addTextField.
  field->setUserData(locked ? field : nullptr);
  return field;
}

ORVTextField *ORVForm::addRealField(int columns) {
  return newTextField(columns, FX::TEXTFIELD_REAL);
}

ORVCheckBox *ORVForm::addCheckBox(const ORVString& label, std::function<void(bool)> onChange) {
  auto *box = new ORVCheckBox(container(), label, std::move(onChange));
  // The check box is disabled rather than made read-only.
  if(!editable) box->disable();
  return box;
}

FX::FXCheckButton *ORVForm::addCheckButton(const FX::FXString& label) {
  auto *button = new FX::FXCheckButton(container(), label, nullptr, 0, FX::ICON_BEFORE_TEXT, 0, 0, 0, 0, 2, 2, 2, 2);
  // setEditable has no branch for check buttons, so a button disabled here stays disabled after
  // the form is made editable.
  if(!editable) button->disable();
  return button;
}

ORVAutoTextField *ORVForm::addAutoTextField(int columns, FX::FXObject *target, unsigned selector) {
  // Unlike stretch, the field fills the width even when columns are given; only the column fill
  // depends on 0 columns.
  const FX::FXuint opts = FX::FXuint(FX::TEXTFIELD_ENTER_ONLY) | FX::FRAME_SUNKEN | FX::LAYOUT_FILL_X |
                          (columns == 0 ? FX::LAYOUT_FILL_COLUMN : 0) | (editable ? 0 : FX::TEXTFIELD_READONLY);
  auto *field = new ORVAutoTextField(container(), columns, target, selector, opts, 0, 0, 0, 0, 2, 2, 2, 2);
  // Read-only is applied twice: through the option bits and through this call.
  if(!editable) field->setEditable(false);
  return field;
}

ORVClockField *ORVForm::addClockField() {
  // The now button is always requested; a non-editable form only adds the read-only option.
  return new ORVClockField(container(), nullptr, 0, FIELD_NOW_BUTTON | (editable ? 0 : FX::TEXTFIELD_READONLY));
}

ORVDateField *ORVForm::addDateField() {
  return new ORVDateField(container(), nullptr, 0, FIELD_NOW_BUTTON | (editable ? 0 : FX::TEXTFIELD_READONLY));
}

ORVDateInterval *ORVForm::addDateInterval(std::function<void(const ORVString&, const ORVString&)> onChange) {
  return new ORVDateInterval(container(), std::move(onChange));
}

ORVCalendar *ORVForm::addCalendar(std::function<void(const ORVString&)> onChange) {
  return new ORVCalendar(container(), std::move(onChange));
}

ORVWidgetValuta *ORVForm::addCurrencySelector() {
  auto *selector = new ORVWidgetValuta(container());
  if(!editable) {
    // The selector is made read-only, then emptied, so a read-only form shows no currency.
    selector->setReadOnly(true);
    selector->clear();
  }
  return selector;
}

ORVFormButton *ORVForm::addFormButton(const FX::FXString& tip, const unsigned char *pngIcon, FX::FXObject *target,
                                      unsigned selector) {
  auto *button = new ORVFormButton(container(), tip, pngIcon, target, selector);
  // The button is hidden rather than disabled; setEditable shows it again if it answers
  // "FXButton".
  if(!editable) button->hide();
  return button;
}

ORVToolButton *ORVForm::addToolButton(const ORVString& tip, const unsigned char *pngIcon,
                                      std::function<void(ORVToolButton *)> onClick) {
  return new ORVToolButton(container(), tip, pngIcon, std::move(onClick));
}

ORVFlatButton *ORVForm::addFlatButton(const ORVString& text, const unsigned char *pngIcon,
                                      std::function<void()> onClick) {
  return new ORVFlatButton(container(), text, pngIcon, std::move(onClick));
}

ORVButton *ORVForm::addButton(const ORVString& text) {
  // The form owns the button through m_buttons. The returned pointer stays valid while the form
  // lives, and the destructor empties the vector.
  m_buttons.push_back(std::make_unique<ORVButton>(container(), text));
  return m_buttons.back().get();
}

ORVComboBox *ORVForm::addComboBox(const ORVString& items) {
  auto *combo =
      new ORVComboBox(container(), 0, nullptr, 0,
                      FX::FXuint(FX::COMBOBOX_STATIC) | FX::FRAME_SUNKEN | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN,
                      0, 0, 0, 0, 2, 2, 2, 2);
  FX::FXString all(items.text());
  if(!all.empty()) {
    // The count is one more than the number of newlines. For example, "a\nb\nc" has 2 newlines, so
    // sections 0 to 2 give three items.
    const int count = all.contains('\n') + 1;
    for(int i = 0; i < count; ++i)
      combo->appendItem(ORVString(all.section('\n', i).text()));
  }
  // The list shows every item; with empty `items` there are no items and 0 visible.
  combo->setNumVisible(combo->getNumItems());
  return combo;
}

ORVTextArea *ORVForm::addTextArea() {
  // A sunken frame with a fixed height of 200 fills the width and its column; the text area inside
  // fills the whole frame.
  auto *frame = new FX::FXVerticalFrame(
      container(), FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN | FX::LAYOUT_FIX_HEIGHT, 0,
      0, 0, 200, 0, 0, 0, 0);
  auto *area = new ORVTextArea(frame, nullptr, 0, FX::FXuint(FX::TEXT_WORDWRAP) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y,
                               0, 0, 0, 0, 3, 3, 2, 2);
  if(!editable) area->setEditable(false);
  return area;
}

void ORVForm::clear(FX::FXWindow *window) {
  // A null window is ignored.
  if(!window) return;
  // Containers are walked depth-first; windows with names not listed here are left untouched.
  if(isContainer(window)) {
    for(FX::FXWindow *child = window->getFirst(); child; child = child->getNext())
      clear(child);
  }
  else if(isClass(window, "ORVTextField")) {
    // With notify false, no change message goes to the field's target.
    static_cast<FX::FXTextField *>(window)->setText(FX::FXString::null, false);
  }
  else if(isClass(window, "FXText") || isClass(window, "ORVTextArea")) {
    static_cast<FX::FXText *>(window)->setText(FX::FXString::null, false);
  }
  else if(isClass(window, "ORVClockField")) {
    static_cast<ORVClockField *>(window)->clear();
  }
  else if(isClass(window, "ORVDateField")) {
    static_cast<ORVDateField *>(window)->clear();
  }
  else if(isClass(window, "ORVAutoTextField")) {
    static_cast<ORVAutoTextField *>(window)->setText(FX::FXString::null, false);
  }
}

void ORVForm::setEditable(FX::FXWindow *window, bool editable, bool force) {
  if(!window) return;
  // The lock check comes before every branch, including containers, so a locked container shields
  // its whole subtree.
  if(!force && window->getUserData()) return;
  const FX::FXColor color = editable ? kEditableColor : kReadOnlyColor;
  // This uses dynamic_cast, so subclasses also match. It is tested before the class-name tests.
  if(auto *currency = dynamic_cast<ORVWidgetValuta *>(window)) {
    currency->setReadOnly(!editable);
  }
  else if(isContainer(window)) {
    for(FX::FXWindow *child = window->getFirst(); child; child = child->getNext())
      setEditable(child, editable, force);
  }
  else if(isClass(window, "ORVTextField")) {
    auto *field = static_cast<ORVTextField *>(window);
    field->setBackColor(color);
    field->setEditable(editable);
  }
  else if(isClass(window, "FXText") || isClass(window, "ORVTextArea")) {
    auto *text = static_cast<FX::FXText *>(window);
    text->setBackColor(color);
    // The qualified call goes to FXText's version directly, bypassing any override in a subclass.
    text->FX::FXText::setEditable(editable);
  }
  else if(isClass(window, "ORVClockField") || isClass(window, "ORVDateField")) {
    // Both field kinds are handled through their ORVPartsField base.
    auto *parts = static_cast<ORVPartsField *>(window);
    parts->setBackColor(color);
    parts->setEditable(editable);
  }
  else if(isClass(window, "ORVAutoTextField")) {
    auto *field = static_cast<ORVAutoTextField *>(window);
    field->setBackColor(color);
    field->setEditable(editable);
  }
  else if(isClass(window, "FXButton")) {
    // Buttons are hidden rather than restyled.
    if(editable)
      window->show();
    else
      window->hide();
    // recalc asks the parent to lay out again, so the space of a hidden button is taken back.
    window->recalc();
  }
}

ORVFormButton::ORVFormButton(FX::FXComposite *parent, const FX::FXString& tip, const unsigned char *pngIcon,
                             FX::FXObject *target, unsigned selector)
    : FX::FXButton(parent, "\t" + tip, nullptr, target, selector,
                   FX::BUTTON_DEFAULT | FX::BUTTON_TOOLBAR | FX::ICON_BEFORE_TEXT | FX::FRAME_RAISED, 0, 0, 0, 0, 4, 4,
                   1, 1) {
  // FIXME: FOX 1.6 etches a disabled icon with its fixed threshold; 1.7 would use 560 here.
  m_icon = ORVIcon::fromPng(getApp(), pngIcon, getBackColor());
  setIcon(m_icon.get());
}

void ORVFormButton::create() {
  FX::FXButton::create();
  // The icon is created only when m_icon holds one.
  if(m_icon) m_icon->create();
}

ORVFormButton::~ORVFormButton() {
  // The icon goes with m_icon; FOX's label destructor never draws again.
}
