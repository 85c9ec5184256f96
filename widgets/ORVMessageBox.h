#pragma once
/********************************************************************************
 *  Modal message boxes: information, error, exception and two-button questions; *
 *  the message text sizes the box so that it fits without scroll bars.          *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVException_old;

namespace ns_ORVMessageBox {

/// The box window; a null owner makes it belong to the application.
class Dialog : public FX::FXDialogBox {
public:
  /// A fixed-size box titled `title` over `owner` (or the application).
  Dialog(FX::FXWindow *owner, const ORVString& title);
  /// A fixed-size box that belongs to the application.
  Dialog(FX::FXApp *pApp, const ORVString& title);
  /// Creates the window.
  void create() override;
};

/// The message: read-only text whose default size is its measured content.
class Text : public FX::FXText {
public:
  int contentWidth = 0;  // widest line in pixels, at least fifty "0"
  int contentHeight = 0; // font height times the number of lines

  /// A read-only text with no padding and no target.
  Text(FX::FXComposite *parent, const ORVString& text);
  /// The measured width.
  FX::FXint getDefaultWidth() override { return contentWidth; }
  /// The measured height.
  FX::FXint getDefaultHeight() override { return contentHeight; }
  /// Never takes the focus.
  bool canFocus() const override { return false; }
  /// The measured width.
  FX::FXint getContentWidth() override { return contentWidth; }
  /// The measured height.
  FX::FXint getContentHeight() override { return contentHeight; }
  /// Creates the text and measures it.
  void create() override;
};

/// Builds one box, runs it once and frees it.
class Builder {
public:
  /// The window tree with the text and the icon (PNG bytes, 32x32).
  Builder(FX::FXWindow *owner, const ORVString& title, const ORVString& text, const unsigned char *pngIcon);
  Builder(const Builder&) = delete;
  Builder& operator=(const Builder&) = delete;
  /// Frees the icon (and the dialog when run was not called).
  ~Builder();
  /// Appends a confirm button sending ID_ACCEPT; the default one gets the focus.
  FX::FXButton *addConfirmButton(const ORVString& label, bool isDefault);
  /// Appends a cancel button sending ID_CANCEL; the default one gets the focus.
  FX::FXButton *addCancelButton(const ORVString& label, bool isDefault);
  /// Runs the box over its owner, deletes it and returns the modal result.
  FX::FXuint run();
  /// The dialog being built.
  Dialog *dialog() const { return m_dialog; }

private:
  ORVIcon::Ptr m_icon;              // owned
  Dialog *m_dialog;                 // deleted by run or the destructor
  FX::FXHorizontalFrame *m_buttons; // the button row
};

/// An information box with "&OK"; non-zero when OK was pressed.
FX::FXuint information(FX::FXWindow *owner, const ORVString& title, const ORVString& text);
/// An error (or warning) box with "&OK"; non-zero when OK was pressed.
FX::FXuint error(FX::FXWindow *owner, const ORVString& title, const ORVString& text);
/// An error box with the text, an empty line and the exception's location and message.
FX::FXuint exception(FX::FXWindow *owner, const ORVString& title, const ORVString& text, const ORVException_old& e);
/// A question with "&Da" and "&Nu"; true when "&Da" was pressed.
bool question(FX::FXWindow *owner, const ORVString& title, const ORVString& text, bool yesIsDefault);
/// A question with the given labels; true when the confirm button was pressed.
bool ask(FX::FXWindow *owner, const ORVString& title, const ORVString& text, const ORVString& confirmLabel,
         const ORVString& cancelLabel, bool confirmIsDefault);
/// The text of an exception box.
ORVString exceptionText(const ORVString& text, const ORVException_old& e);
/// The owner of boxes shown for the lower layers: the main window once it exists.
FX::FXWindow *mainOwner();
/// Makes these boxes and the file dialogs the handlers of the database layer's questions,
/// errors and file dialogs.
void install();

} // namespace ns_ORVMessageBox
