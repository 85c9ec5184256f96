#pragma once
/********************************************************************************
 *  Single-line text field of forms and dialogs: verification, change, key and   *
 *  focus callbacks, a context menu and the read-only look.                      *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>

/// An FXTextField with callbacks and a value interface.
class ORVTextField : public FX::FXTextField, public ORVStringIfaceImp {
  FXDECLARE(ORVTextField)
public:
  std::function<bool(const ORVString&)> onVerify; // false refuses a tentative text
  std::function<void(const ORVString&)> onChange; // the new text after a change by the user
  std::function<void(const ORVString&)> onEnter;  // the text on Return or keypad Enter
  std::function<void()> onEscape;                 // Escape
  std::function<void()> onUp;                     // Up or keypad Up
  std::function<void()> onDown;                   // Down or keypad Down
  std::function<void()> onFocusIn;                // the field gained the focus
  std::function<void()> onFocusOut;               // the field lost the focus

protected:
  ORVTextField() {}

private:
  ORVTextField(const ORVTextField&) = delete;
  ORVTextField& operator=(const ORVTextField&) = delete;

public:
  long onVerifyText(FX::FXObject *, FX::FXSelector, void *);
  long onChgText(FX::FXObject *, FX::FXSelector, void *);
  long onKeyPress(FX::FXObject *, FX::FXSelector, void *);
  long onFocusGained(FX::FXObject *, FX::FXSelector, void *);
  long onFocusLost(FX::FXObject *, FX::FXSelector, void *);
  long onRightBtnRelease(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_SELF = FX::FXTextField::ID_LAST, ID_LAST };

public:
  /// An FXTextField with these arguments; filling when `columns` is 0; its own target
  /// (with ID_SELF) when none is given.
  ORVTextField(FX::FXComposite *parent, int columns, FX::FXObject *target = nullptr, FX::FXSelector selector = 0,
               FX::FXuint opts = FX::TEXTFIELD_NORMAL, int x = 0, int y = 0, int w = 0, int h = 0,
               int pl = FX::DEFAULT_PAD, int pr = FX::DEFAULT_PAD, int pt = FX::DEFAULT_PAD, int pb = FX::DEFAULT_PAD);
  /// Editable (white) or read-only (pale yellow).
  void setEditable(bool editable);
  /// The opposite of setEditable.
  void setReadOnly(bool readOnly);

  /// Empties the field without notification.
  void clear() override;
  /// Sets the text without notification.
  void set(const ORVString& text) override;
  /// The text.
  ORVString get() const override;
  /// Sets the text without notification.
  void setSilent(const ORVString& text) override;
  /// Replaces `out` with the text.
  void getInto(ORVString& out) const override;
};

/// The background of fields that cannot be edited.
constexpr FX::FXColor kReadOnlyColor = FXRGB(255, 255, 192);
