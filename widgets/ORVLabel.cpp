// Labels of the program. A label gets a font of its own only when its size, weight or slant
// differs from the inherited one, so ordinary labels share the application's font.
#include "widgets/ORVLabel.h"

FXIMPLEMENT(ORVLabel, FX::FXLabel, nullptr, 0)

ORVLabel::ORVLabel(FX::FXComposite *parent, const ORVString& text, const unsigned char *pngIcon, FX::FXuint opts,
                   bool bold, double fontScale, bool italic)
    : FX::FXLabel(parent, text.text(), nullptr, (opts & FX::JUSTIFY_RIGHT) ? opts : (opts | FX::JUSTIFY_LEFT), 0, 0, 0,
                  0, 2, 2, 2, 2) {
  // The parent's background, which is also the colour create blends the icon onto.
  setBackColor(parent->getBackColor());
  // With the defaults the label keeps the inherited font and m_font stays empty.
  if(fontScale != 1.0 || bold || italic) {
    FX::FXFontDesc desc;
    getFont()->getFontDesc(desc);
    // Scaled and truncated: a size of 90 with scale 1.25 gives 112 (112.5), and with 0.85 gives 76
    // (76.5).
    desc.size = static_cast<FX::FXushort>(static_cast<int>(desc.size * fontScale));
    if(bold) desc.weight = FX::FXFont::Bold;
    if(italic) desc.slant = FX::FXFont::Italic;
    // Owned by m_font and created in create.
    m_font.reset(new FX::FXFont(getApp(), desc));
    setFont(m_font.get());
  }
  // Made with the toolkit's transparent colour, but neither blended nor attached yet; create does
  // both.
  if(pngIcon) m_icon.reset(new FX::FXPNGIcon(getApp(), pngIcon, FXRGB(192, 192, 192)));
}

// The font and icon are created before the label itself.
void ORVLabel::create() {
  if(m_font) m_font->create();
  // id() keeps a second create from blending and creating the icon again.
  if(m_icon && !m_icon->id()) {
    // Blended here, when the label's final colour is known.
    m_icon->blend(getBackColor());
    m_icon->create();
    // The icon is attached only here, so until create the label shows only text.
    setIcon(m_icon.get());
  }
  FX::FXLabel::create();
}

void ORVLabel::setText(const ORVString& text) {
  FX::FXLabel::setText(text.text());
}

// The label's own font and icon go with it; FXLabel's destructor touches neither.
ORVLabel::~ORVLabel() {}

FXIMPLEMENT(ORVImage, ORVLabel, nullptr, 0)

ORVImage::ORVImage(FX::FXComposite *parent, const unsigned char *pngIcon, FX::FXuint opts)
    : ORVLabel(parent, ORVString(), pngIcon, opts, false, 1.0, false) {}

// A plain FXLabel: left-justified, filling both ways, padding 6 on the left and 2 elsewhere.
FXIMPLEMENT(ORVCaption, FX::FXLabel, nullptr, 0)

ORVCaption::ORVCaption(FX::FXComposite *parent, const unsigned char *pngIcon)
    : FX::FXLabel(parent, FX::FXString(), nullptr, FX::FXuint(FX::JUSTIFY_LEFT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y,
                  0, 0, 0, 0, 6, 2, 2, 2) {
  setBackColor(parent->getBackColor());
  // Blended at construction onto the parent's colour; null bytes give no icon, and setIcon then
  // sets none.
  m_icon = ORVIcon::fromPng(getApp(), pngIcon, getBackColor());
  setIcon(m_icon.get());
}

void ORVCaption::create() {
  // The label first, then the icon; a null icon is skipped.
  FX::FXLabel::create();
  if(m_icon) m_icon->create();
}

FXDEFMAP(ORVLink)
ORVLinkMap[] = {
    FXMAPFUNC(FX::SEL_LEFTBUTTONRELEASE, 0, ORVLink::onLeftBtnRelease),
};
FXIMPLEMENT(ORVLink, ORVLabel, ORVLinkMap, ARRAYNUMBER(ORVLinkMap))

ORVLink::ORVLink(FX::FXPacker *parent, const ORVString& text, const ORVString& dataText, FX::FXuint opts, bool bold,
                 double fontScale, bool italic)
    : ORVLabel(parent, text, nullptr, opts, bold, fontScale, italic), data(dataText) {
  // Link blue, and the hand cursor both normally and while a button is held.
  setTextColor(FXRGB(15, 93, 207));
  setDefaultCursor(getApp()->getDefaultCursor(FX::DEF_HAND_CURSOR));
  setDragCursor(getApp()->getDefaultCursor(FX::DEF_HAND_CURSOR));
}

long ORVLink::onLeftBtnRelease(FX::FXObject *, FX::FXSelector, void *) {
  // Any pointer grab is released first; the release is always consumed, and onClick runs only when
  // set.
  ungrab();
  if(onClick) onClick();
  return 1;
}

FXIMPLEMENT(ORVImageFrame, FX::FXImageFrame, nullptr, 0)

ORVImageFrame::ORVImageFrame(FX::FXComposite *parent, const unsigned char *pngIcon, FX::FXuint opts, FX::FXint x,
                             FX::FXint y, FX::FXint w, FX::FXint h, FX::FXint pl, FX::FXint pr, FX::FXint pt,
                             FX::FXint pb)
    : FX::FXImageFrame(parent, nullptr, opts, x, y, w, h, pl, pr, pt, pb) {
  // Blended onto the frame's own colour at construction; the frame shows it as its image and
  // m_icon frees it.
  m_icon = ORVIcon::fromPng(getApp(), pngIcon, getBackColor());
  setImage(m_icon.get());
}
