// Article toolbar. It is its own target, so the toolkit's GUI update of every idle cycle
// repositions it: no one has to tell it that the split was dragged or the window resized.
// It stays at the list pane's right edge, at the height of the form above the article
// list, and never closer than 10 pixels to the pane's bottom.
#include "invoices/ORVArticlesToolbar.h"

#include "widgets/ORVToolButton.h"

#include <algorithm>

FXDEFMAP(ORVArticlesToolbar)
ORVArticlesToolbarMap[] = {
    FXMAPFUNC(FX::SEL_UPDATE, ORVArticlesToolbar::ID_REPOSITION, ORVArticlesToolbar::onUpdReposition),
};

FXIMPLEMENT(ORVArticlesToolbar, FX::FXVerticalFrame, ORVArticlesToolbarMap, ARRAYNUMBER(ORVArticlesToolbarMap))

ORVArticlesToolbar::ORVArticlesToolbar(FX::FXComposite *parent, FX::FXSplitter *splitter)
    : FX::FXVerticalFrame(parent, FX::FXuint(FX::FRAME_LINE) | FX::LAYOUT_FIX_X | FX::LAYOUT_FIX_Y, 0, 0, 0, 0, 0, 0, 0,
                          0, 0, 4),
      m_splitter(splitter) {
  setTarget(this);
  setSelector(ID_REPOSITION);
}

ORVToolButton *ORVArticlesToolbar::addButton(const ORVString& tip, const unsigned char *pngIcon,
                                             std::function<void(ORVToolButton *)> onClick) {
  auto *button = new ORVToolButton(this, tip, pngIcon, std::move(onClick));
  if(id()) button->create();
  return button;
}

FX::FXHorizontalSeparator *ORVArticlesToolbar::addSeparator() {
  auto *separator = new FX::FXHorizontalSeparator(
      this, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_X | FX::LAYOUT_FIX_HEIGHT, 0, 0, 0, 4, 1, 1, 0, 0);
  if(id()) separator->create();
  return separator;
}

void ORVArticlesToolbar::reposition() {
  // Before its first layout the frame has no size yet; its default size is what it gets.
  const int w = getWidth() > 1 ? getWidth() : getDefaultWidth();
  const int h = getHeight() > 1 ? getHeight() : getDefaultHeight();
  FX::FXWindow *pane = getParent();
  const int x = pane->getWidth() - w - kEdgeDistance;
  const int formHeight = m_splitter ? m_splitter->getSplit(0) : 0;
  const int y = std::min(formHeight, pane->getHeight() - h - kEdgeDistance);
  if(x != getX() || y != getY()) move(x, y);
}

long ORVArticlesToolbar::onUpdReposition(FX::FXObject *, FX::FXSelector, void *) {
  reposition();
  return 1;
}
