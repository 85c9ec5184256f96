// Styled read-only view. setSilent appends rather than replaces: the e-Factura messages view
// fills it by choosing a style and appending one line after another.
#include "widgets/ORVTextView.h"

#include "widgets/ORVEditMenu.h"

#include <cstring>

FXDEFMAP(ORVTextView)
ORVTextViewMap[] = {
    FXMAPFUNC(FX::SEL_RIGHTBUTTONRELEASE, 0, ORVTextView::onRightBtnRelease),
};
FXIMPLEMENT(ORVTextView, FX::FXText, ORVTextViewMap, ARRAYNUMBER(ORVTextViewMap))

ORVTextView::ORVTextView(FX::FXComposite *parent)
    : FX::FXText(parent, nullptr, 0, FX::TEXT_READONLY | FX::TEXT_WORDWRAP | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0,
                 0, 0, 0, 50, 50, 0, 0) {
  // The only mapped message is the right-button release.
  setTarget(this);
  setSelector(ID_SELF);
  // Colours left 0 are the widget's own.
  std::memset(m_styles, 0, sizeof(m_styles));
  // FOX numbers highlight styles from 1, so element 0 is style 1 (bold) and elements 1 to 4 are
  // styles 2 to 5; style 0 stays plain.
  m_styles[0].style = FX::FXText::STYLE_BOLD;
  m_styles[1].normalForeColor = FXRGB(255, 0, 0);
  m_styles[2].normalForeColor = FXRGB(0, 150, 0);
  m_styles[3].normalForeColor = FXRGB(0, 0, 250);
  m_styles[4].normalForeColor = FXRGB(180, 23, 180);
  setHiliteStyles(m_styles);
  setStyled(true);
}

long ORVTextView::onRightBtnRelease(FX::FXObject *, FX::FXSelector, void *ptr) {
  // The read-only view passes -1 where editable widgets pass cut, paste, delete and delete all,
  // leaving copy and select all.
  ORVEditMenu::run(this, static_cast<const FX::FXEvent *>(ptr), {ID_COPY_SEL, -1, -1, -1, ID_SELECT_ALL, -1});
  return 1;
}

// No range check: index must be 0 to 5 to match m_styles.
void ORVTextView::setStyle(int index) {
  currentStyle = index;
}

// The style is reset first, so later writes start plain; recalc makes the view lay out again.
void ORVTextView::clear() {
  currentStyle = 0;
  setText(FX::FXString(), false);
  recalc();
}

void ORVTextView::set(const ORVString& text) {
  setStyledText(FX::FXString(text.text()), currentStyle, false);
}

ORVString ORVTextView::get() const {
  return ORVString(getText().text());
}

void ORVTextView::setSilent(const ORVString& text) {
  appendStyledText(FX::FXString(text.text()), currentStyle, false);
}

void ORVTextView::getInto(ORVString& out) const {
  out = getText().text();
}
