// Row of the document lists, drawn by FOX's own detail-mode icon list. Cells that do not
// fit lose whole UTF-8 characters and end with "..." inside their column, so a long
// customer name never runs into the amount beside it. The RON value is computed in
// ORVDecimal so that list totals match the document totals to the ban.
#include "widgets/ORVIconItem.h"

ORVIconItem::ORVIconItem(const FX::FXString& text, FX::FXIcon *stateIcon, FX::FXIcon *miniIcon, FX::FXIcon *secondIcon,
                         void *pData)
    : FX::FXIconItem(text, nullptr, miniIcon, pData), m_stateIcon(stateIcon), m_secondIcon(secondIcon) {}

ORVIconItem::~ORVIconItem() = default;

void ORVIconItem::setMiniIcon(FX::FXIcon *icon, FX::FXbool) {
  FX::FXIconItem::setMiniIcon(icon, false);
}

void ORVIconItem::setValueRon(int multiplier, double total, double rate) {
  valueRon = ORVDecimal(total) * (ORVDecimal(rate) / ORVDecimal(multiplier));
}

FX::FXString ORVIconItem::shorten(const FX::FXFont *font, const FX::FXString& text, int space, bool& shortened) {
  shortened = false;
  int n = text.length();
  if(font->getTextWidth(text.text(), n) <= space - 4) return text;
  shortened = true;
  const int dots = font->getTextWidth("...", 3);
  while(n > 0) {
    const int previous = text.dec(n); // start of the last whole character
    if(previous <= 0) break;          // one character left: never shortened further
    n = previous;
    if(font->getTextWidth(text.text(), n) + dots <= space - 4) break;
  }
  return FX::FXString(text.text(), n);
}

void ORVIconItem::drawDetails(const FX::FXIconList *list, FX::FXDC& dc, FX::FXint x, FX::FXint y, FX::FXint w,
                              FX::FXint h) const {
  FX::FXHeader *header = list->getHeader();
  const int nColumns = header->getNumItems();
  if(nColumns == 0) return;
  dc.setForeground(isSelected() ? list->getSelBackColor() : list->getBackColor());
  dc.fillRectangle(x, y, w, h);
  if(hasFocus()) dc.drawFocusRectangle(x + 1, y + 1, w - 2, h - 2);

  // Icons, clipped to the first column: state, mini, second; the first text area follows.
  const int firstRight = x + header->getItemSize(0);
  const FX::FXRectangle exposed = dc.getClipRectangle();
  dc.setClipRectangle(FX::FXRectangle(x, y, header->getItemSize(0), h) * exposed);
  int areaLeft = x + 2;
  const struct {
    FX::FXIcon *icon;
    int gap;
  } icons[] = {{m_stateIcon, 2}, {miniIcon, 2}, {m_secondIcon, 16}};
  for(const auto& one : icons) {
    if(!one.icon) continue;
    dc.drawIcon(one.icon, areaLeft, y + (h - one.icon->getHeight()) / 2);
    areaLeft += one.icon->getWidth() + one.gap;
  }
  dc.setClipRectangle(exposed);
  if(label.empty()) return;

  FX::FXColor textColor = list->getTextColor();
  if(!isEnabled())
    textColor = FX::makeShadowColor(list->getBackColor());
  else if(isSelected())
    textColor = list->getSelTextColor();
  dc.setForeground(textColor);
  FX::FXFont *font = list->getFont();
  const int baseline = y + (h - font->getFontHeight() - 4) / 2 + 2 + font->getFontAscent();

  int begin = 0;
  int columnLeft = x;
  for(int i = 0; i < nColumns && begin <= label.length(); ++i) {
    int end = begin;
    while(end < label.length() && label[end] != '\t')
      ++end;
    const int columnWidth = header->getItemSize(i);
    const int left = i == 0 ? areaLeft : columnLeft;
    const int space = (i == 0 ? firstRight : columnLeft + columnWidth) - left;
    if(end > begin) {
      const FX::FXString cell(label.text() + begin, end - begin);
      // Measured once here: a cell that fits (most of them) needs no call to shorten.
      const int tw = font->getTextWidth(cell);
      if(tw > space - 4) {
        bool shortened;
        const FX::FXString shown = shorten(font, cell, space, shortened);
        dc.setClipRectangle(FX::FXRectangle(left, y, space, h) * exposed);
        dc.drawText(left + 2, baseline, shown);
        dc.drawText(left + 2 + font->getTextWidth(shown), baseline, "...", 3);
        dc.setClipRectangle(exposed);
      }
      else {
        const FX::FXuint justify = header->getItemJustify(i);
        int tx = left + 2;
        if(justify & FX::FXHeaderItem::RIGHT)
          tx = left + space - tw;
        else if(!(justify & FX::FXHeaderItem::LEFT))
          tx = left + (space - tw) / 2;
        dc.drawText(tx, baseline, cell);
      }
    }
    if(end >= label.length()) break;
    begin = end + 1;
    columnLeft += columnWidth;
  }
}
