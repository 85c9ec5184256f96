#pragma once
// The value side of the widget layer's own field controls, as the table record binder
// fills and reads them. The auto-complete field and the check box implement these; the
// binder never sees the widget classes themselves (they live above the database layer).

#include <fx.h>

/// The text value of an auto-complete field.
class ORVAutoTextIface {
public:
  /// Nothing to free here; the widget belongs to its parent window.
  virtual ~ORVAutoTextIface();
  /// Sets the inner text field's text when it differs; with `notify`, then sends SEL_COMMAND
  /// with the new text to the target.
  virtual void setText(const FX::FXString& text, FX::FXbool notify) = 0;
  /// The inner text field's text.
  virtual FX::FXString getText() const = 0;
};

/// The state of a check box.
class ORVCheckIface {
public:
  /// Nothing to free here; the widget belongs to its parent window.
  virtual ~ORVCheckIface();
  /// Sets the check state without notification.
  virtual void setChecked(FX::FXbool state) = 0;
  /// The check state.
  virtual FX::FXbool isChecked() const = 0;
};
