#pragma once
/********************************************************************************
 *  Push buttons: the text button handle with a click callback, the flat icon    *
 *  button handle, and the standard confirm and cancel buttons of dialogs.       *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVWidget.h"

#include <fx.h>

#include <functional>

class ORVButtonPrivate;
class ORVFlatButtonPriv;

/// A push button with a text label; destroying the handle deletes the toolkit button.
class ORVButton {
public:
  std::function<void()> onClick; // run when the button is pressed

  /// A button that runs `onClick` when pressed.
  ORVButton(FX::FXComposite *parent, const ORVString& label, std::function<void()> onClick);
  /// A button with the given options (plus FRAME_SUNKEN) and paddings.
  ORVButton(FX::FXComposite *parent, const ORVString& label, FX::FXuint opts = 0, int y = 0, int h = 0, int padX = 12,
            int padY = 4);
  /// The same with an embedded icon before the text.
  ORVButton(FX::FXComposite *parent, const ORVString& label, const unsigned char *pngIcon, FX::FXuint opts = 0,
            int y = 0, int h = 0, int padX = 12, int padY = 4);
  ORVButton(const ORVButton&) = delete;
  ORVButton& operator=(const ORVButton&) = delete;
  /// Deletes the toolkit button.
  ~ORVButton();
  /// Replaces the label.
  void setText(const ORVString& text);
  /// Gives the button the keyboard focus.
  void setFocus();
  /// Shows the button and recalculates the layout.
  void show();
  /// Hides the button and recalculates the layout.
  void hide();
  /// Enables the button.
  void enable();
  /// Disables the button.
  void disable();
  /// The toolkit button.
  FX::FXButton *button() const;

private:
  ORVButtonPrivate *m_button; // the toolkit button
};

/// The toolkit side of ORVButton: calls the handle's onClick on its command.
class ORVButtonPrivate : public FX::FXButton {
  FXDECLARE(ORVButtonPrivate)
protected:
  ORVButtonPrivate() {}

public:
  ORVButton *owner = nullptr; // the handle
  ORVIcon::Ptr ownIcon;       // optional icon, owned

  long onCmdClick(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_CLICK = FX::FXButton::ID_LAST, ID_LAST };

public:
  /// The toolkit button of an ORVButton.
  ORVButtonPrivate(ORVButton *owner, FX::FXComposite *parent, const ORVString& label, FX::FXuint opts, int y, int h,
                   int padX, int padY);
  /// Creates the icon with the button.
  void create() override;
};

/// An icon-only button with a tooltip that never takes the focus; it belongs to its button.
class ORVFlatButton : public ORVWidget {
public:
  std::function<void()> onClick;                 // run when pressed
  std::function<void(ORVFlatButton *)> onUpdate; // run on every GUI update; empty at first

  /// A flat button with the tooltip `text` and the icon.
  ORVFlatButton(FX::FXComposite *parent, const ORVString& text, const unsigned char *pngIcon,
                std::function<void()> onClick);
  ORVFlatButton(const ORVFlatButton&) = delete;
  ORVFlatButton& operator=(const ORVFlatButton&) = delete;
  /// Shows the button and recalculates the layout.
  void show();
  /// Hides the button.
  void hide();
  /// The toolkit button.
  FX::FXButton *button() const;

private:
  friend class ORVFlatButtonPriv;
  ~ORVFlatButton() = default; // only the toolkit button deletes its handle
  ORVFlatButtonPriv *m_button;
};

/// The toolkit side of ORVFlatButton; deletes its handle when destroyed.
class ORVFlatButtonPriv : public FX::FXButton {
  FXDECLARE(ORVFlatButtonPriv)
protected:
  ORVFlatButtonPriv() {}

public:
  ORVFlatButton *owner = nullptr; // the handle, owned
  ORVIcon::Ptr ownIcon;           // owned

  long onUpdButton(FX::FXObject *, FX::FXSelector, void *);
  long onCmdClick(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_CLICK = FX::FXButton::ID_LAST, ID_LAST };

public:
  /// The toolkit button of an ORVFlatButton.
  ORVFlatButtonPriv(ORVFlatButton *owner, FX::FXComposite *parent, const ORVString& text, const unsigned char *pngIcon);
  /// Creates the icon with the button.
  void create() override;
  /// Never takes the keyboard focus.
  bool canFocus() const override { return false; }
  /// Deletes the handle.
  virtual ~ORVFlatButtonPriv();
};

/// The "Salvează" button of dialogs: a green tick before the caller's label.
class ORVButtonConfirm : public FX::FXButton {
  FXDECLARE(ORVButtonConfirm)
protected:
  ORVIcon::Ptr m_icon; // owned
  ORVButtonConfirm() {}

public:
  /// A default-capable button sending `selector` to `dialog`; unless `opts` say otherwise it is
  /// the dialog's initial default (BUTTON_INITIAL), so Return confirms the dialog.
  ORVButtonConfirm(FX::FXComposite *parent, const FX::FXString& label, FX::FXDialogBox *dialog,
                   FX::FXSelector selector = FX::FXDialogBox::ID_ACCEPT, FX::FXuint opts = FX::BUTTON_INITIAL);
  /// Creates the icon with the button.
  void create() override;
};

/// The "Renunţă" button of dialogs: a red cross before the caller's label.
class ORVButtonCancel : public FX::FXButton {
  FXDECLARE(ORVButtonCancel)
protected:
  ORVIcon::Ptr m_icon; // owned
  ORVButtonCancel() {}

public:
  /// A default-capable button sending `selector` to `dialog`.
  ORVButtonCancel(FX::FXComposite *parent, const FX::FXString& label, FX::FXDialogBox *dialog,
                  FX::FXSelector selector = FX::FXDialogBox::ID_CANCEL, FX::FXuint opts = 0);
  /// Creates the icon with the button.
  void create() override;
};
