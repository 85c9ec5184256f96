// Read-only value display. Its field is an ORVTextField without a FOX class of its own, so
// forms that walk their children see an "ORVTextField".
#include "widgets/ORVStringView.h"

#include "widgets/ORVFrame.h"

// The field is read-only and has no target, so it sends no messages.
ORVStringView::Priv::Priv(ORVStringView *pOwner, FX::FXComposite *parent, int columns)
    : ORVTextField(parent, columns, nullptr, 0, FX::TEXTFIELD_READONLY, 0, 0, 0, 0, 2, 2, 2, 2), owner(pOwner) {}

// Puts back the application's font before the field's own bold font goes with it, then frees the
// handle, which lives as long as the field.
ORVStringView::Priv::~Priv() {
  setFont(getApp()->getNormalFont());
  delete owner;
}

ORVStringView::ORVStringView(ORVFrame& parent, int columns, unsigned justify)
    : m_field(new Priv(this, parent.packer(), columns)) {
  // 0 means left, 1 centre and 2 right; any other value keeps the field's default justification.
  switch(justify) {
    case 0:
      m_field->setJustify(FX::JUSTIFY_LEFT);
      break;
    case 1:
      m_field->setJustify(FX::JUSTIFY_CENTER_X);
      break;
    case 2:
      m_field->setJustify(FX::JUSTIFY_RIGHT);
      break;
    default:
      break;
  }
}

void ORVStringView::setBold() {
  // Only the first call builds the font; it copies the current font's description and changes only
  // the weight.
  if(m_field->font) return;
  FX::FXFontDesc desc;
  m_field->getFont()->getFontDesc(desc);
  desc.weight = FX::FXFont::Bold;
  m_field->font.reset(new FX::FXFont(m_field->getApp(), desc));
  // The font is created before it is set, so the field gets a usable font.
  m_field->font->create();
  m_field->setFont(m_field->font.get());
}

void ORVStringView::clear() {
  m_field->clear();
}

void ORVStringView::set(const ORVString& text) {
  m_field->set(text);
}

ORVString ORVStringView::get() const {
  return m_field->get();
}

void ORVStringView::setSilent(const ORVString& text) {
  m_field->setSilent(text);
}

void ORVStringView::getInto(ORVString& out) const {
  m_field->getInto(out);
}
