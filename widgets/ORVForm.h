#pragma once
/********************************************************************************
 *  Form builder: sections (two-column grid, row or the form itself), rows and   *
 *  the program's standard controls, plus two walks over any window tree that    *
 *  clear every field or switch it between editable and read-only.               *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <functional>
#include <memory>
#include <vector>

class ORVAutoTextField;
class ORVCalendar;
class ORVCheckBox;
class ORVClockField;
class ORVComboBox;
class ORVDateField;
class ORVDateInterval;
class ORVFlatButton;
class ORVFormButton;
class ORVLabel;
class ORVLineEdit;
class ORVTextArea;
class ORVTextField;
class ORVToolButton;
class ORVWidgetValuta;

/// A vertical frame that builds label-and-field forms. It declares no FOX class of its own,
/// so the walks see it as "FXVerticalFrame".
class ORVForm : public FX::FXVerticalFrame {
public:
  bool editable = true;                 // false: controls added from now on are read-only
  FX::FXComposite *section = nullptr;   // the current section: grid, row frame or the form
  FX::FXHorizontalFrame *row = nullptr; // the open row, or null

protected:
  ORVForm();

private:
  ORVForm(const ORVForm&) = delete;
  ORVForm& operator=(const ORVForm&) = delete;
  FX::FXComposite *container() const;
  FX::FXuint stretch(int columns) const;
  ORVTextField *newTextField(int columns, FX::FXuint style);

  std::vector<std::unique_ptr<ORVButton>> m_buttons; // handles of addButton, freed with the form

public:
  /// A form in `parent`; `fill` 0-3 gives no fill, fill X, fill Y or both; then the first
  /// section of `layout` without a caption.
  ORVForm(FX::FXComposite *parent, int layout, unsigned fill);
  /// Deletes the buttons of addButton together with their handles.
  ~ORVForm() override;

  /// The default height of the current section plus 2.
  virtual int sectionHeight();

  /// Starts a section (1 two-column grid, 3 row frame, other: the form), with a caption
  /// when `caption` is not empty; an open row stays open.
  void addSection(int layout, const ORVString& caption);
  /// Opens a row frame in the section; `frame` 1 gives a sunken frame.
  void beginRow(int frame);
  /// Closes the open row.
  void endRow();
  /// An invisible horizontal spacer of `width` pixels.
  void addHSeparator(int width);
  /// An invisible vertical spacer of `height` pixels.
  void addVSeparator(int height);
  /// A switcher that fills the width.
  FX::FXSwitcher *addSwitcher();
  /// Gives the focus to the section's first control that can take it, looking into rows.
  void focusFirst();

  /// A plain label.
  ORVLabel *addLabel(const ORVString& text);
  /// An italic label at 0.9 of the size, indented by `indent` pixels when above 0.
  ORVLabel *addNote(const ORVString& text, int indent);
  /// A plain text field behind a handle that the caller deletes.
  ORVLineEdit *addLineEdit(int columns);
  /// A text field; a `locked` field keeps its state through setEditable without force.
  ORVTextField *addTextField(int columns, bool locked);
  /// A text field that hides what is typed.
  ORVTextField *addPasswordField(int columns, bool locked);
  /// A text field for a decimal number.
  ORVTextField *addRealField(int columns);
  /// A check box; disabled on a read-only form.
  ORVCheckBox *addCheckBox(const ORVString& label, std::function<void(bool)> onChange);
  /// A plain FOX check button without target; disabled on a read-only form.
  FX::FXCheckButton *addCheckButton(const FX::FXString& label);
  /// An auto-complete field that sends `selector` to `target` when the user confirms a text.
  ORVAutoTextField *addAutoTextField(int columns, FX::FXObject *target, unsigned selector);
  /// A clock field with its now button; read-only without the button on a read-only form.
  ORVClockField *addClockField();
  /// A date field with its today button; read-only without the button on a read-only form.
  ORVDateField *addDateField();
  /// The period filter of two switchable dates and six shortcuts, reporting both bounds.
  ORVDateInterval *addDateInterval(std::function<void(const ORVString& from, const ORVString& to)> onChange);
  /// A month calendar that reports every day the user picks.
  ORVCalendar *addCalendar(std::function<void(const ORVString&)> onChange);
  /// The currency selector; read-only and empty on a read-only form.
  ORVWidgetValuta *addCurrencySelector();
  /// A small icon button sending `selector` to `target`; hidden on a read-only form.
  ORVFormButton *addFormButton(const FX::FXString& tip, const unsigned char *pngIcon, FX::FXObject *target,
                               unsigned selector);
  /// A toolbar button.
  ORVToolButton *addToolButton(const ORVString& tip, const unsigned char *pngIcon,
                               std::function<void(ORVToolButton *)> onClick);
  /// A flat icon button.
  ORVFlatButton *addFlatButton(const ORVString& text, const unsigned char *pngIcon, std::function<void()> onClick);
  /// A push button; the form keeps and frees its handle.
  ORVButton *addButton(const ORVString& text);
  /// A static combo box filled with the lines of `items`, showing all of them.
  ORVComboBox *addComboBox(const ORVString& items);
  /// A word-wrapped text area 200 pixels high in a sunken frame.
  ORVTextArea *addTextArea();

  /// Empties every field at or below `window`, recognised by FOX class name.
  static void clear(FX::FXWindow *window);
  /// Editable (white) or read-only (pale yellow) styling for every field at or below
  /// `window`; without `force`, windows with FOX user data set (locked) are skipped.
  static void setEditable(FX::FXWindow *window, bool editable, bool force);
};

/// A small toolbar-style icon button of forms (pick buttons beside fields). It declares no
/// FOX class of its own, so the walks see it as "FXButton".
class ORVFormButton : public FX::FXButton {
protected:
  ORVIcon::Ptr m_icon; // owned

  ORVFormButton() {}

private:
  ORVFormButton(const ORVFormButton&) = delete;
  ORVFormButton& operator=(const ORVFormButton&) = delete;

public:
  /// An icon button with the tooltip `tip` that sends `selector` to `target`.
  ORVFormButton(FX::FXComposite *parent, const FX::FXString& tip, const unsigned char *pngIcon, FX::FXObject *target,
                unsigned selector);
  /// Creates the icon with the button.
  void create() override;
  /// Frees the icon.
  ~ORVFormButton() override;
};
