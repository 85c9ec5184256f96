#pragma once
/********************************************************************************
 *  Base of the program's own dialogs: optional blue icon band, content and     *
 *  button frames, the window icon, hooks around the modal loop and one shared   *
 *  remembered size for every resizable dialog of the family.                    *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

/// A dialog box of the program; answers the FOX class name "FXDialogBox".
class ORVDialogBox : public FX::FXDialogBox {
protected:
  /// For FOX's class factory of subclasses that declare their own FOX class.
  ORVDialogBox() {}

public:
  FX::FXVerticalFrame *contentFrame = nullptr; // the form and, usually, its button row
  FX::FXVerticalFrame *buttonFrame = nullptr;  // below the content
  ORVIcon::Ptr headerIcon;                     // the band's icon, owned; null without a band

  /// A dialog over `owner` (null: the main window); a null icon gives no band.
  ORVDialogBox(FX::FXWindow *owner, const ORVString& title, const unsigned char *pngIcon = nullptr,
               FX::FXuint opts = FX::DECOR_TITLE | FX::DECOR_BORDER, int x = 0, int y = 0, int w = 0, int h = 0);
  ORVDialogBox(const ORVDialogBox&) = delete;
  ORVDialogBox& operator=(const ORVDialogBox&) = delete;
  /// Creates the window and sets the window icon.
  void create() override;
  /// Runs the dialog modally, restoring and storing the shared size of resizable dialogs.
  FX::FXuint execute(FX::FXuint placement = FX::PLACEMENT_CURSOR) override;
  /// Called before the modal loop: subclasses load their remembered settings.
  virtual void beforeExecute() {}
  /// Called after the modal loop, accepted or not: subclasses store their settings.
  virtual void afterExecute() {}
  /// Accepts the dialog as its confirm button does.
  void accept();
  /// Cancels the dialog as its cancel button does.
  void cancel();
  /// True when the decorations let the user resize the dialog.
  bool isResizable() const;
};
