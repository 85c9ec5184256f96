#pragma once
/********************************************************************************
 *  Editable multi-line text with change, Return, Up and Down callbacks.          *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>

/// An FXText with callbacks and a value interface.
class ORVTextArea : public FX::FXText, public ORVStringIfaceImp {
  FXDECLARE(ORVTextArea)
public:
  std::function<void(const ORVString&)> onChange; // the whole text after a change
  std::function<void()> onEnter;                  // Return (before the new line)
  std::function<void()> onUp;                     // Up (before the cursor moves)
  std::function<void()> onDown;                   // Down (before the cursor moves)

protected:
  ORVTextArea() {}

private:
  ORVTextArea(const ORVTextArea&) = delete;
  ORVTextArea& operator=(const ORVTextArea&) = delete;

public:
  long onChgText(FX::FXObject *, FX::FXSelector, void *);
  long onKeyPress(FX::FXObject *, FX::FXSelector, void *);
  long onRightBtnRelease(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_SELF = FX::FXText::ID_LAST, ID_LAST };

public:
  /// An FXText with these arguments; its own target (with ID_SELF) when none is given.
  ORVTextArea(FX::FXComposite *parent, FX::FXObject *target = nullptr, FX::FXSelector selector = 0, FX::FXuint opts = 0,
              int x = 0, int y = 0, int w = 0, int h = 0, int pl = 3, int pr = 3, int pt = 2, int pb = 2);
  /// Editable (white) or read-only (pale yellow).
  void setEditable(bool editable);
  /// The opposite of setEditable.
  void setReadOnly(bool readOnly);
  /// Appends without FOX notification, then calls onChange with the whole text.
  void appendText(const ORVString& text);

  /// Clears the text with notification (onChange hears the empty text).
  void clear() override;
  /// Replaces the text, then calls onChange with it.
  void set(const ORVString& text) override;
  /// The whole text.
  ORVString get() const override;
  /// Replaces the text without any notification.
  void setSilent(const ORVString& text) override;
  /// Replaces `out` with the whole text.
  void getInto(ORVString& out) const override;
};
