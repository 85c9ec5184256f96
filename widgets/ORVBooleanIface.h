#pragma once
// The yes/no value of a control and the handle that owns such a control.

/// Abstract interface of boolean controls.
class ORVBooleanIfaceImp {
public:
  /// Nothing to free here.
  virtual ~ORVBooleanIfaceImp() = default;
  /// Sets the state without notification.
  virtual void set(bool state) = 0;
  /// Writes the state into `out`.
  virtual void get(bool& out) const = 0;
};

/// Handle on a boolean control; owns it (an ORVCheckBox, which then destroys its window).
class ORVBooleanIface {
public:
  ORVBooleanIfaceImp *control = nullptr; // owned

  ORVBooleanIface() = default;
  ORVBooleanIface(const ORVBooleanIface&) = delete;
  ORVBooleanIface& operator=(const ORVBooleanIface&) = delete;
  /// Deletes the control when there is one.
  ~ORVBooleanIface();
  /// The control's state.
  bool value() const;
  /// The negation of the control's state.
  bool isOff() const;
  /// Sets the control's state.
  void set(bool state);
  /// Writes the control's state into `out`.
  void get(bool& out) const;
};
