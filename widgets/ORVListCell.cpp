// Cell drawing shared by ORVList and ORVListView, so that both lists align, colour and
// clip their cells by one rule: numbers right-aligned with negatives in red, texts that do
// not fit clipped to their column rather than spilling into the next one.
#include "widgets/ORVListCell.h"

void ORVListCell::draw(FX::FXDC& dc, const FX::FXFont *font, FX::FXuint justify, int left, int space, int y, int h,
                       int baseline, const char *zText, int nText, FX::FXColor textColor) {
  const int tw = nText > 0 ? font->getTextWidth(zText, nText) : 0;
  const bool fits = tw < space - 4;
  const bool red = (justify & FX::FXHeaderItem::RIGHT) && nText > 0 && zText[0] == '-';
  if(red) dc.setForeground(FXRGB(224, 0, 0));
  if(fits) {
    int tx;
    if(justify & FX::FXHeaderItem::RIGHT)
      tx = left + space - tw - 4;
    else if(justify & FX::FXHeaderItem::LEFT)
      tx = left + 2;
    else
      tx = left + (space - tw) / 2;
    dc.drawText(tx, baseline, zText, nText);
  }
  else if(space > 4) {
    const FX::FXRectangle exposed = dc.getClipRectangle();
    dc.setClipRectangle(FX::FXRectangle(left + 2, y, space - 4, h) * exposed);
    dc.drawText(left + 2, baseline, zText, nText);
    dc.setClipRectangle(exposed);
  }
  if(red) dc.setForeground(textColor);
}
