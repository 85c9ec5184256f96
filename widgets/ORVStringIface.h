#pragma once
// The text value of a control and the handle that dialogs and models bind to it.

#include "core/ORVString.h"

/// Abstract interface of string-valued controls; the operation order is fixed.
class ORVStringIfaceImp {
public:
  /// Nothing to free here.
  virtual ~ORVStringIfaceImp() = default;
  /// Empties the control.
  virtual void clear() = 0;
  /// Shows `text`; the control may report the change to its own callback.
  virtual void set(const ORVString& text) = 0;
  /// The control's current text.
  virtual ORVString get() const = 0;
  /// Shows `text` without any notification.
  virtual void setSilent(const ORVString& text) = 0;
  /// Replaces `out` with the control's current text.
  virtual void getInto(ORVString& out) const = 0;
};

/// A string value that can be bound to a control; remembers the last text written through it.
class ORVStringIface {
public:
  ORVString value;                      // the last text written through the handle
  ORVStringIfaceImp *control = nullptr; // the bound control, not owned

  /// Binds the control and makes it show the held value.
  void bind(ORVStringIfaceImp *pControl);
  /// Byte length of the current value.
  int length() const;
  /// The current value: the control's text when bound, else the held value.
  ORVString get() const;
  /// Replaces `out` with the current value.
  void getInto(ORVString& out) const;
  /// True when bound and the control's text differs from the last text written.
  bool isModified() const;
  /// Empties the held value and the control.
  void clear();
  /// Stores `text` and shows it in the control.
  void set(const ORVString& text);
  /// Shows `text` without notification and keeps what the control made of it.
  void setSilent(const ORVString& text);
  /// Takes the other handle's current value as setSilent does.
  void assign(const ORVStringIface& other);
  /// setSilent of the decimal text of `n`.
  void setInt(int n);
  /// setSilent of `x` with two decimals.
  void setDouble(double x);
  /// `out` = atoi of the current value.
  void toInt(int& out) const;
  /// `out` = atof of the current value.
  void toDouble(double& out) const;
};
