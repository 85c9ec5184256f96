// Picture view of the product picker. The value is decoded and recognised by its signature
// (JPEG FF D8 FF, PNG 89 50 4E 47 0D 0A 1A 0A); anything else leaves the view white.
#include "widgets/ORVImageView.h"

#include "widgets/ORVFrame.h"

#include <cstring>

FXDEFMAP(ORVImageView_old::Priv)
ORVImageViewPrivMap[] = {
    FXMAPFUNC(FX::SEL_PAINT, 0, ORVImageView_old::Priv::onPaint),
};
FXIMPLEMENT(ORVImageView_old::Priv, FX::FXWindow, ORVImageViewPrivMap, ARRAYNUMBER(ORVImageViewPrivMap))

ORVImageView_old::Priv::Priv(ORVImageView_old *pOwner, FX::FXComposite *parent, int width, int height)
    : FX::FXWindow(parent, FX::LAYOUT_FIX_WIDTH | FX::LAYOUT_FIX_HEIGHT, 0, 0, width, height), owner(pOwner) {
  show();
}

// The window owns its handle: deleting the window frees the ORVImageView_old, whose destructor is
// private, so this is the only way it is freed.
ORVImageView_old::Priv::~Priv() {
  delete owner;
}

// White first, then the picture unscaled at the top-left corner: a larger picture is cut at the
// window's edge, and a smaller one leaves white to its right and below.
long ORVImageView_old::Priv::onPaint(FX::FXObject *, FX::FXSelector, void *ptr) {
  FX::FXDCWindow dc(this, static_cast<FX::FXEvent *>(ptr));
  dc.setForeground(FXRGB(255, 255, 255));
  dc.fillRectangle(0, 0, width, height);
  if(image) dc.drawImage(image.get(), 0, 0);
  return 1;
}

ORVImageView_old::ORVImageView_old(const ORVFrame& parent, int width, int height)
    : m_window(new Priv(this, parent.packer(), width, height)) {}

void ORVImageView_old::clear() {
  m_window->image.reset();
  m_window->update();
}

void ORVImageView_old::set(const ORVString& value) {
  // An empty value clears without decoding anything.
  if(value.length() == 0) {
    clear();
    return;
  }
  ORVString bytes = ORVString::fromBase64(value);
  // The old picture goes before decoding, so an unrecognised or unreadable value leaves the window
  // white.
  m_window->image.reset();
  static const unsigned char kJpeg[] = {0xFF, 0xD8, 0xFF};
  static const unsigned char kPng[] = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
  const unsigned char *p = reinterpret_cast<const unsigned char *>(bytes.text());
  std::unique_ptr<FX::FXImage> image;
  FX::FXApp *pApp = m_window->getApp();
  // The length checks keep memcmp inside the decoded bytes.
  if(bytes.length() >= 3 && std::memcmp(p, kJpeg, 3) == 0)
    image.reset(new FX::FXJPGImage(pApp, nullptr, 0, 1, 1, 75));
  else if(bytes.length() >= 8 && std::memcmp(p, kPng, 8) == 0)
    image.reset(new FX::FXPNGImage(pApp, nullptr, 0, 1, 1));
  if(image) {
    FX::FXMemoryStream stream;
    // The stream reads the decoded buffer in place; bytes lives until after close below.
    stream.open(FX::FXStreamLoad, static_cast<FX::FXuval>(bytes.length()),
                reinterpret_cast<FX::FXuchar *>(const_cast<char *>(bytes.text())));
    bool ok = image->loadPixels(stream);
    stream.close();
    if(ok) {
      // Blending onto white makes transparent and semi-transparent pixels match the painted
      // background.
      image->blend(FXRGB(255, 255, 255));
      // The server-side image is made here only when the window already exists.
      if(m_window->id()) image->create();
      m_window->image = std::move(image);
    }
  }
  m_window->update();
}

ORVString ORVImageView_old::get() const {
  return ORVString();
}

// The view sends no notifications, so silent and plain setting are the same.
void ORVImageView_old::setSilent(const ORVString& value) {
  set(value);
}

void ORVImageView_old::getInto(ORVString&) const {}

FXIMPLEMENT(ORVImageView, FX::FXImageView, nullptr, 0)

ORVImageView::ORVImageView(FX::FXComposite *parent)
    : FX::FXImageView(parent, nullptr, nullptr, 0, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y) {
  verticalScrollBar()->setLine(10);
}

ORVImageView::~ORVImageView() {
  // Detached first, so FXImageView never keeps the picture that is freed when m_picture is
  // destroyed.
  setImage(nullptr);
}

void ORVImageView::setPicture(std::unique_ptr<FX::FXImage> image) {
  // Created here only when the view exists and the picture is not created yet.
  if(image && id() && !image->id()) image->create();
  setImage(image.get());
  // The old picture is freed only now, after the view already shows the new one.
  m_picture = std::move(image);
}
