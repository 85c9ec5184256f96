#pragma once
/********************************************************************************
 *  Auto-complete text field: a text field that offers, while the user types, up *
 *  to 20 known texts whose words begin with the typed words, in a drop-down     *
 *  list under the field.                                                        *
 ********************************************************************************/

#include "core/ORVSearchIndex.h"
#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>
#include <map>
#include <vector>

class ORVAutoTextField;
class ORVTextField;

namespace ATF {

/// The borderless drop-down shell of an ORVAutoTextField; it holds the pointer grab while shown.
class Popup : public FX::FXShell {
  FXDECLARE(Popup)
protected:
  Popup() {}

private:
  Popup(const Popup&) = delete;
  Popup& operator=(const Popup&) = delete;

public:
  FX::FXList *list = nullptr; // the suggestions; a child, deleted with the shell

  long onButtonPress(FX::FXObject *, FX::FXSelector, void *);
  long onPaint(FX::FXObject *, FX::FXSelector, void *);

public:
  /// A hidden shell owned by `field` holding the browse-select list that reports to it.
  explicit Popup(ORVAutoTextField *field);
  /// No window-manager decoration: the shell sits over the window under the field.
  bool doesOverrideRedirect() const override { return true; }
  /// The server keeps what lies under the shell, so hiding it needs no repaint.
  bool doesSaveUnder() const override { return true; }
  /// The list is placed by its field; only the dirty mark is cleared here.
  void layout() override;
};

} // namespace ATF

/// A single-line field with suggestions from a list of known texts, matched by word prefix.
class ORVAutoTextField : public FX::FXPacker, public ORVStringIfaceImp {
  FXDECLARE(ORVAutoTextField)
public:
  /// The most suggestions shown at once.
  static constexpr int kMaxSuggestions = 20;

  std::function<void(const ORVString&)> onChange; // the new text after every edit by the user
  std::function<void(const ORVString&)> onEnter;  // the typed text on Enter, before a suggestion is taken
  std::function<void()> onEscape;                 // Escape
  ORVTextField *textField = nullptr;              // the inner field, a child
  ATF::Popup *popup = nullptr;                    // the drop-down, owned
  bool suppressed = false;                        // Escape stopped the suggestions until a new word
  ORVSearchIndex index;                           // the known texts

protected:
  ORVAutoTextField() {}

private:
  ORVAutoTextField(const ORVAutoTextField&) = delete;
  ORVAutoTextField& operator=(const ORVAutoTextField&) = delete;
  void installHandlers();
  void showSuggestions(const ORVString& text);
  void showPopup();
  void hidePopup();
  void takeSuggestion(int item);
  long notifyTarget();

public:
  long onCmdList(FX::FXObject *, FX::FXSelector, void *);
  long onFocusSelf(FX::FXObject *, FX::FXSelector, void *);
  long onFocusIn(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_LIST = FX::FXPacker::ID_LAST, ID_LAST };

public:
  /// The field in `parent`; `target` hears SEL_COMMAND with `selector` when the user confirms a
  /// text. The options are those of the inner text field; of them the widget keeps only the
  /// fill bits.
  ORVAutoTextField(FX::FXComposite *parent, int columns, FX::FXObject *target = nullptr, FX::FXSelector selector = 0,
                   FX::FXuint opts = FX::TEXTFIELD_NORMAL, int x = 0, int y = 0, int w = 0, int h = 0,
                   int pl = FX::DEFAULT_PAD, int pr = FX::DEFAULT_PAD, int pt = FX::DEFAULT_PAD,
                   int pb = FX::DEFAULT_PAD);
  /// Deletes the drop-down and its list; the inner field goes with the composite.
  virtual ~ORVAutoTextField();

  /// Creates the field, then the drop-down.
  void create() override;
  /// The inner field's default width.
  FX::FXint getDefaultWidth() override;
  /// The inner field's default height.
  FX::FXint getDefaultHeight() override;
  /// Always true: the focus is passed to the inner field.
  bool canFocus() const override { return true; }
  /// The inner field over the whole widget; the drop-down under it, as tall as its items.
  void layout() override;
  /// The background of the inner field and of the list.
  void setBackColor(FX::FXColor color) override;

  /// Replaces the known texts.
  void setSuggestions(const std::vector<ORVString>& texts);
  /// Replaces the known texts by the mapped values, in the order of their keys.
  void setSuggestions(const std::map<ORVString, ORVString>& texts);
  /// Forgets every known text.
  void clearSuggestions();
  /// Shows `text` without any of the field's own notifications; with `notify`, the target then
  /// hears SEL_COMMAND with the new text. Nothing happens when the text is already shown.
  void setText(const FX::FXString& text, bool notify);
  /// The text.
  FX::FXString getText() const;
  /// Editable (white) or read-only (pale yellow).
  void setEditable(bool editable);
  /// Whether the user can type.
  bool isEditable() const;
  /// The text colour of the field and of the list.
  void setTextColor(FX::FXColor color);
  /// The selection background of the field and of the list.
  void setSelBackColor(FX::FXColor color);
  /// The selected text colour of the field and of the list.
  void setSelTextColor(FX::FXColor color);
  /// The field's background.
  FX::FXColor getBackColor() const;
  /// The field's text colour.
  FX::FXColor getTextColor() const;
  /// The field's selection background.
  FX::FXColor getSelBackColor() const;
  /// The field's selected text colour.
  FX::FXColor getSelTextColor() const;

  /// Empties the field without notification.
  void clear() override;
  /// Shows `text` (when it differs) without notification and without suggestions.
  void set(const ORVString& text) override;
  /// The text.
  ORVString get() const override;
  /// As set.
  void setSilent(const ORVString& text) override;
  /// Replaces `out` with the text.
  void getInto(ORVString& out) const override;
};
