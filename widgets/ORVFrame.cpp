// Packer handle. The packer is a small local subclass that frees the handle with it, so the
// handles that builders make with `new` never leak nor dangle.
#include "widgets/ORVFrame.h"

// The local packers only add the handle they free; they keep their base's FOX class.
struct ORVFramePacker {
  // As a friend of ORVFrame, this is the only place here that can reach its private destructor.
  static void release(ORVFrame *pHandle) { delete pHandle; }
};

namespace {

class VerticalPacker : public FX::FXVerticalFrame {
public:
  ORVFrame *owner;
  VerticalPacker(FX::FXComposite *parent, ORVFrame *pOwner)
      : FX::FXVerticalFrame(parent, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), owner(pOwner) {}
  // Destroying the packer deletes its handle, so a handle pointer stays valid while its packer
  // exists.
  ~VerticalPacker() override { ORVFramePacker::release(owner); }
};

class HorizontalPacker : public FX::FXHorizontalFrame {
public:
  ORVFrame *owner;
  HorizontalPacker(FX::FXComposite *parent, ORVFrame *pOwner)
      : FX::FXHorizontalFrame(parent, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0), owner(pOwner) {}
  ~HorizontalPacker() override { ORVFramePacker::release(owner); }
};

FX::FXPacker *makePacker(FX::FXComposite *parent, ORVFrame::Orientation orientation, ORVFrame *pOwner) {
  // Any orientation other than Horizontal gives a vertical packer.
  if(orientation == ORVFrame::Horizontal) return new HorizontalPacker(parent, pOwner);
  return new VerticalPacker(parent, pOwner);
}

} // namespace

ORVFrame::ORVFrame(FX::FXComposite *parent, Orientation orientation)
    : m_packer(makePacker(parent, orientation, this)) {}

ORVFrame::ORVFrame(const ORVFrame& parent, Orientation orientation)
    : m_packer(makePacker(parent.m_packer, orientation, this)) {}

ORVFrame& ORVFrame::setBackgroundWhite() {
  m_packer->setBackColor(FXRGB(255, 255, 255));
  return *this;
}

ORVFrame& ORVFrame::setPadding(int top, int right, int bottom, int left) {
  m_packer->setPadTop(top);
  m_packer->setPadRight(right);
  m_packer->setPadBottom(bottom);
  m_packer->setPadLeft(left);
  return *this;
}

ORVFrame& ORVFrame::setSpacing(int horizontal, int vertical) {
  m_packer->setHSpacing(horizontal);
  m_packer->setVSpacing(vertical);
  return *this;
}

ORVFrame& ORVFrame::setWidth(int w) {
  // The hints are or-ed into the existing ones. For example, setWidth(0) adds LAYOUT_FILL_X with
  // width 0, while setWidth(120) adds LAYOUT_FIX_WIDTH with width 120.
  if(w <= 0) {
    m_packer->setLayoutHints(m_packer->getLayoutHints() | FX::LAYOUT_FILL_X);
    m_packer->setWidth(0);
  }
  else {
    m_packer->setLayoutHints(m_packer->getLayoutHints() | FX::LAYOUT_FIX_WIDTH);
    m_packer->setWidth(w);
  }
  return *this;
}

ORVFrame& ORVFrame::setHeight(int h) {
  // Heights follow the same rule: 0 or less fills vertically, any positive value fixes the height.
  if(h <= 0) {
    m_packer->setLayoutHints(m_packer->getLayoutHints() | FX::LAYOUT_FILL_Y);
    m_packer->setHeight(0);
  }
  else {
    m_packer->setLayoutHints(m_packer->getLayoutHints() | FX::LAYOUT_FIX_HEIGHT);
    m_packer->setHeight(h);
  }
  return *this;
}
