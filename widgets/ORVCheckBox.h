#pragma once
// A check box handle over a FOX check button; the handle and its window destroy each other.

#include "core/ORVString.h"
#include "db/ORVFieldIface.h"
#include "widgets/ORVBooleanIface.h"

#include <fx.h>

#include <functional>

/// A check box with a change callback and the boolean value interface.
class ORVCheckBox : public ORVBooleanIfaceImp, public ORVCheckIface {
public:
  /// The check button window.
  class Priv : public FX::FXCheckButton {
    FXDECLARE(Priv)
  protected:
    Priv() {}

  public:
    ORVCheckBox *owner = nullptr; // the handle, or null
    bool dying = false;           // being destroyed

    long onCmdToggle(FX::FXObject *, FX::FXSelector, void *);

  public:
    enum { ID_TOGGLE = FX::FXWindow::ID_LAST, ID_LAST };

  public:
    /// The window of `owner`.
    Priv(ORVCheckBox *owner, FX::FXComposite *parent, const ORVString& label);
    /// Deletes the handle when it still has one.
    virtual ~Priv();
  };

  std::function<void(bool)> onChange; // the new state after the user toggled it

  /// A check box labelled `label` in `parent`.
  ORVCheckBox(FX::FXComposite *parent, const ORVString& label, std::function<void(bool)> onChange = nullptr);
  ORVCheckBox(const ORVCheckBox&) = delete;
  ORVCheckBox& operator=(const ORVCheckBox&) = delete;
  /// Deletes the window unless it is already being destroyed.
  ~ORVCheckBox() override;
  /// Enables the window.
  void enable();
  /// Disables the window.
  void disable();
  /// Shows the window and recalculates the layout.
  void show();
  /// Hides the window.
  void hide();
  /// Sets the state without notification.
  void setChecked(FX::FXbool state) override;
  /// True for any state but unchecked.
  FX::FXbool isChecked() const override;
  /// As setChecked.
  void set(bool state) override;
  /// As isChecked.
  void get(bool& out) const override;
  /// The window.
  Priv *window() const { return m_window; }

private:
  Priv *m_window;
};
