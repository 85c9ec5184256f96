#pragma once
/********************************************************************************
 *  Toolbar button: paints one of four images rendered once at construction      *
 *  (normal, hover, pressed, disabled), each exactly the button's size.          *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <functional>
#include <memory>

/// A toolbar button that draws its own state images.
class ORVToolButton : public FX::FXButton {
  FXDECLARE(ORVToolButton)
public:
  /// The four images, in the order they are rendered.
  enum class State { Normal, Hover, Pressed, Disabled };

  std::function<void(ORVToolButton *)> onClick;  // run when pressed
  std::function<void(ORVToolButton *)> onUpdate; // run on every GUI update; empty at first

protected:
  std::unique_ptr<FX::FXImage, ORVIcon::Deleter> m_images[4]; // indexed by State, owned
  ORVToolButton() {}

private:
  ORVToolButton(const ORVToolButton&) = delete;
  ORVToolButton& operator=(const ORVToolButton&) = delete;
  void renderImages(const unsigned char *pngIcon);

public:
  long onPaint(FX::FXObject *, FX::FXSelector, void *);
  long onUpdButton(FX::FXObject *, FX::FXSelector, void *);
  long onCmdClick(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_CLICK = FX::FXButton::ID_LAST, ID_LAST };

public:
  /// A button with the tooltip `tip` whose images are made from the PNG icon.
  ORVToolButton(FX::FXComposite *parent, const ORVString& tip, const unsigned char *pngIcon,
                std::function<void(ORVToolButton *)> onClick);
  /// Creates the button and its four images.
  void create() override;
  /// The width of the normal image.
  FX::FXint getDefaultWidth() override;
  /// The height of the normal image.
  FX::FXint getDefaultHeight() override;
  /// One of the four state images (kept on the client side, so it can be read back).
  FX::FXImage *stateImage(State state) const { return m_images[static_cast<int>(state)].get(); }
  /// Enables or disables `window` only when its state differs.
  static void setEnabled(FX::FXWindow *window, bool enable);
};
