#pragma once
// An integer spinner handle over a FOX spinner; the handle belongs to its window.

#include <fx.h>

#include <functional>

class ORVSpinner;

/// The spinner window; deletes its handle when destroyed.
class ORVSpinnerPrivate : public FX::FXSpinner {
  FXDECLARE(ORVSpinnerPrivate)
protected:
  ORVSpinnerPrivate() {}

public:
  ORVSpinner *owner = nullptr; // the handle, owned
  bool readOnly = false;       // no arrows, pale yellow

  long onCmdSpin(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_SPIN = FX::FXSpinner::ID_LAST, ID_LAST };

public:
  /// The window of `owner`, `columns` wide.
  ORVSpinnerPrivate(ORVSpinner *owner, FX::FXPacker *parent, int columns);
  /// The text part's width plus the border while read-only.
  FX::FXint getDefaultWidth() override;
  /// The text part over the whole inside while read-only.
  void layout() override;
  /// Read-only (no arrows, pale yellow) or editable.
  void setReadOnly(bool readOnly);
  /// The text part (for tests and forms).
  FX::FXTextField *text() const { return textField; }
  /// Frees the handle.
  virtual ~ORVSpinnerPrivate();
};

/// A spinner from `min` to `max` with a change callback.
class ORVSpinner {
public:
  std::function<void(int)> onChange; // the new value after the user changed it
  ORVSpinnerPrivate *spinner;        // the window

  /// A spinner as wide as the digits of `max` plus one.
  ORVSpinner(FX::FXPacker *parent, int min, int max, std::function<void(int)> onChange = nullptr);
  ORVSpinner(const ORVSpinner&) = delete;
  ORVSpinner& operator=(const ORVSpinner&) = delete;
  /// The value.
  int getValue() const;
  /// Sets the value without notification.
  void setValue(int value);
  /// Enables or disables the window.
  void setEnabled(bool enabled);
  /// Read-only (no arrows, pale yellow) or editable.
  void setReadOnly(bool readOnly);

private:
  friend class ORVSpinnerPrivate;
  ~ORVSpinner() = default;
};
