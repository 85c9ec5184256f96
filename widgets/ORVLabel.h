#pragma once
/********************************************************************************
 *  Labels: a label with a relative font size and an optional embedded icon, an  *
 *  icon-only image, a caption band and a clickable text link.                   *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <functional>
#include <memory>

/// A label in the parent's colours, left-justified unless right is asked, with its own font
/// only when it differs from the inherited one.
class ORVLabel : public FX::FXLabel {
  FXDECLARE(ORVLabel)
protected:
  std::unique_ptr<FX::FXFont> m_font; // own font, or none
  ORVIcon::Ptr m_icon;                // own icon, or none
  ORVLabel() {}

private:
  ORVLabel(const ORVLabel&) = delete;
  ORVLabel& operator=(const ORVLabel&) = delete;

public:
  /// A label with `text`; bold, italic and a scale other than 1 give it a font of its own.
  ORVLabel(FX::FXComposite *parent, const ORVString& text, const unsigned char *pngIcon = nullptr, FX::FXuint opts = 0,
           bool bold = false, double fontScale = 1.0, bool italic = false);
  /// Blends the icon onto the label's colour and creates it with the label.
  void create() override;
  /// Replaces the text.
  void setText(const ORVString& text);
  /// The label's own font, null when it uses the inherited one.
  FX::FXFont *ownFont() const { return m_font.get(); }
  /// Frees the font and the icon.
  virtual ~ORVLabel();
};

/// An icon-only label.
class ORVImage : public ORVLabel {
  FXDECLARE(ORVImage)
protected:
  ORVImage() {}

public:
  /// A label with no text and the icon.
  ORVImage(FX::FXComposite *parent, const unsigned char *pngIcon, FX::FXuint opts = 0);
};

/// A band that shows one icon at its left.
class ORVCaption : public FX::FXLabel {
  FXDECLARE(ORVCaption)
protected:
  ORVIcon::Ptr m_icon; // owned
  ORVCaption() {}

public:
  /// A filling label with the icon, padding 6 on the left.
  ORVCaption(FX::FXComposite *parent, const unsigned char *pngIcon);
  /// Creates the icon with the label.
  void create() override;
};

/// A blue text with the hand cursor that calls `onClick` on a left click.
class ORVLink : public ORVLabel {
  FXDECLARE(ORVLink)
protected:
  ORVLink() {}

public:
  std::function<void()> onClick; // run on a left click; empty at construction
  ORVString data;                // kept for the owner

  long onLeftBtnRelease(FX::FXObject *, FX::FXSelector, void *);

public:
  /// A link with `text`; `data` is kept for the owner.
  ORVLink(FX::FXPacker *parent, const ORVString& text, const ORVString& data, FX::FXuint opts = 0, bool bold = false,
          double fontScale = 1.0, bool italic = false);
};

/// An image frame that shows and owns one embedded icon.
class ORVImageFrame : public FX::FXImageFrame {
  FXDECLARE(ORVImageFrame)
protected:
  ORVIcon::Ptr m_icon; // owned
  ORVImageFrame() {}

public:
  /// An FXImageFrame showing the icon.
  ORVImageFrame(FX::FXComposite *parent, const unsigned char *pngIcon,
                FX::FXuint opts = FX::FRAME_SUNKEN | FX::FRAME_THICK, FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0,
                FX::FXint h = 0, FX::FXint pl = 0, FX::FXint pr = 0, FX::FXint pt = 0, FX::FXint pb = 0);
};
