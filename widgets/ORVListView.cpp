// List view and article list. The rows keep their column texts as a vector and the list
// paints only the rows in the exposed rectangle, so a view of many thousand documents
// costs no more to draw than one screenful. Header justification uses FOX 1.6's own
// FXHeaderItem constants: number columns are RIGHT (cells right-aligned, negative values
// in red), centred columns neither flag, text columns LEFT.
#include "widgets/ORVListView.h"

#include "widgets/ORVButton.h" // ORVForm.h needs ORVButton complete
#include "widgets/ORVForm.h"
#include "widgets/ORVListCell.h"

#include <stdexcept>
#include <string>

namespace {

// 16x16 blue arrows of the move buttons, drawn with PIL.
const unsigned char kMoveUpPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0xf3, 0xff, 0x61, 0x00, 0x00, 0x00, 0x46, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x18, 0xfc, 0x20, 0xef, 0xc4, 0x7f, 0x7c, 0xd2, 0x4c, 0x44, 0x69, 0xc6,
    0x63, 0x08, 0x13, 0xd1, 0x36, 0xe3, 0x30, 0x84, 0x89, 0x24, 0x67, 0x63, 0x11, 0x67, 0xa2, 0x34, 0x88, 0x98, 0x48,
    0x0d, 0x34, 0x74, 0x79, 0x26, 0x92, 0x34, 0x63, 0x51, 0xc7, 0x44, 0xb2, 0x66, 0x34, 0xf5, 0x8c, 0x24, 0xc5, 0xff,
    0x24, 0x0b, 0x46, 0x3a, 0x04, 0xe2, 0x90, 0x33, 0x80, 0x62, 0x00, 0x00, 0x89, 0x75, 0x1f, 0xc9, 0x01, 0x86, 0x97,
    0xa7, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};
// addMoveButtons uses this for the lower button and kMoveUpPng for the upper one.
const unsigned char kMoveDownPng[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44, 0x52, 0x00, 0x00, 0x00,
    0x10, 0x00, 0x00, 0x00, 0x10, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f, 0xf3, 0xff, 0x61, 0x00, 0x00, 0x00, 0x4c, 0x49,
    0x44, 0x41, 0x54, 0x78, 0xda, 0x63, 0x60, 0x18, 0x68, 0xc0, 0x88, 0x53, 0x26, 0xef, 0xc4, 0x7f, 0x0c, 0xb1, 0x49,
    0x16, 0x18, 0xea, 0x99, 0x28, 0x75, 0xc1, 0x30, 0x30, 0x80, 0x11, 0x6f, 0xa0, 0x11, 0x02, 0x93, 0x2c, 0x18, 0x99,
    0xf0, 0x85, 0x30, 0x21, 0xcd, 0x98, 0x5e, 0x20, 0xd6, 0x10, 0x24, 0x75, 0x4c, 0xc4, 0xc4, 0x35, 0x3e, 0x79, 0x1a,
    0xc5, 0x02, 0x2e, 0x57, 0x90, 0x94, 0x12, 0xd1, 0x15, 0x93, 0x1a, 0xc8, 0x14, 0x45, 0x2f, 0x29, 0x00, 0x00, 0x15,
    0x33, 0x10, 0x3a, 0x22, 0xfb, 0xfe, 0xc6, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82,
};

class CustomIconList;

// One row: the row id as item data and a copy of its column texts.
class CustomIconItem : public FX::FXIconItem {
public:
  // Both drawDetails and the ORVListView accessors read the row's texts from here.
  std::vector<ORVString> columns;

  // The row id is stored in the item's data pointer through an FXival cast. The label stays empty
  // because drawDetails paints the texts from `columns`.
  CustomIconItem(const ORVListViewIface::Row& row, FX::FXIcon *mini)
      : FX::FXIconItem(FX::FXString::null, nullptr, mini, reinterpret_cast<void *>(static_cast<FX::FXival>(row.id))),
        columns(row.columns) {}

  // This reverses the cast made in the constructor.
  int id() const { return static_cast<int>(reinterpret_cast<FX::FXival>(data)); }
  // This must equal the `h` of CustomIconList::onPaint, which finds rows by multiplying their
  // index by that height.
  FX::FXint getHeight(const FX::FXIconList *list) const override { return list->getFont()->getFontHeight() + 4; }
  // The painted width of a row is the header's total width, which onPaint passes to drawDetails.
  FX::FXint getWidth(const FX::FXIconList *) const override { return 1; }
  void drawDetails(const FX::FXIconList *list, FX::FXDC& dc, FX::FXint x, FX::FXint y, FX::FXint w,
                   FX::FXint h) const override;
};

void CustomIconItem::drawDetails(const FX::FXIconList *list, FX::FXDC& dc, FX::FXint x, FX::FXint y, FX::FXint w,
                                 FX::FXint h) const {
  // An unselected row is filled with the foreground the caller left set; onPaint sets backColor
  // before each row for this reason.
  if(isSelected()) dc.setForeground(list->getSelBackColor());
  dc.fillRectangle(x, y, w, h);
  if(hasFocus()) dc.drawFocusRectangle(x + 1, y + 1, w - 2, h - 2);
  const FX::FXColor textColor = isSelected() ? list->getSelTextColor() : list->getTextColor();
  dc.setForeground(textColor);
  // Only the first cell is shifted, by the icon's width plus 4 pixels.
  int indent = 0;
  if(miniIcon) {
    dc.drawIcon(miniIcon, x + 2, y + (h - miniIcon->getHeight()) / 2);
    indent = miniIcon->getWidth() + 4;
  }
  FX::FXFont *font = list->getFont();
  // With h equal to the font height plus 4, the first term is 0, so the baseline sits at y +
  // ascent + 2. For example, y 100 and ascent 10 give a baseline of 112.
  const int baseline = y + (h - font->getFontHeight() - 4) / 2 + font->getFontAscent() + 2;
  FX::FXHeader *header = list->getHeader();
  // Texts beyond the header's columns are not drawn, and columns without a text stay blank.
  const int nCells = FXMIN(static_cast<int>(columns.size()), header->getNumItems());
  int cellX = x;
  for(int i = 0; i < nCells; ++i) {
    const int itemWidth = header->getItemSize(i);
    const int left = cellX + (i == 0 ? indent : 0);
    const int space = itemWidth - (i == 0 ? indent : 0);
    const ORVString& cell = columns[static_cast<size_t>(i)];
    ORVListCell::draw(dc, font, header->getItemJustify(i), left, space, y, h, baseline, cell.text(), cell.length(),
                      textColor);
    // Cells are laid out left to right, each as wide as its header item.
    cellX += itemWidth;
  }
}

// The icon list of a view: paints its rows itself and reports a picked row's id.
class CustomIconList : public FX::FXIconList {
  FXDECLARE(CustomIconList)
protected:
  CustomIconList() {}

public:
  ORVListView *view = nullptr; // the handle that created it

  enum { ID_SELF = FX::FXIconList::ID_LAST, ID_LAST };

  // The list is browse-select and detailed, and it is its own target, so its SEL_COMMAND with
  // ID_SELF reaches onCmdItem.
  CustomIconList(FX::FXComposite *parent, ORVListView *pView)
      : FX::FXIconList(parent, nullptr, ID_SELF,
                       FX::FXuint(FX::ICONLIST_BROWSESELECT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y |
                           FX::ICONLIST_DETAILED),
        view(pView) {
    setTarget(this);
    header->setFrameStyle(FX::FRAME_RAISED);
  }

  long onPaint(FX::FXObject *, FX::FXSelector, void *);
  long onCmdItem(FX::FXObject *, FX::FXSelector, void *);

  CustomIconItem *row(int index) const { return static_cast<CustomIconItem *>(items[index]); }
};

FXDEFMAP(CustomIconList)
CustomIconListMap[] = {
    FXMAPFUNC(FX::SEL_PAINT, 0, CustomIconList::onPaint),
    FXMAPFUNC(FX::SEL_COMMAND, CustomIconList::ID_SELF, CustomIconList::onCmdItem),
};
FXIMPLEMENT(CustomIconList, FX::FXIconList, CustomIconListMap, ARRAYNUMBER(CustomIconListMap))

long CustomIconList::onPaint(FX::FXObject *, FX::FXSelector, void *ptr) {
  auto *ev = static_cast<FX::FXEvent *>(ptr);
  FX::FXDCWindow dc(this, ev);
  dc.setFont(font);
  const int headerHeight = header->getDefaultHeight();
  const int h = font->getFontHeight() + 4;
  const int totalWidth = header->getDefaultWidth();
  const int top = ev->rect.y, bottom = ev->rect.y + ev->rect.h, right = ev->rect.x + ev->rect.w;
  // pos_y is zero or negative when scrolled. With headerHeight 20, h 17, pos_y 0 and an exposed
  // band from y 20 to y 71, first is 0 and last is min(3, rows - 1).
  const int first = FXMAX(0, (top - pos_y - headerHeight) / h);
  const int last = FXMIN((bottom - pos_y - headerHeight) / h, items.no() - 1);
  for(int r = first; r <= last; ++r) {
    // The foreground is reset before each row because drawDetails fills an unselected row with the
    // current foreground.
    dc.setForeground(backColor);
    row(r)->drawDetails(this, dc, pos_x, pos_y + headerHeight + r * h, totalWidth, h);
  }
  dc.setForeground(backColor);
  // The area below the last painted row is cleared; FXMAX keeps the fill from starting above the
  // exposed rectangle.
  const int rowsEnd = FXMAX(top, pos_y + headerHeight + (last + 1) * h);
  if(rowsEnd < bottom) dc.fillRectangle(ev->rect.x, rowsEnd, ev->rect.w, bottom - rowsEnd);
  // The area to the right of the last column is cleared as well.
  const int columnsEnd = FXMAX(ev->rect.x, pos_x + totalWidth);
  if(columnsEnd < right) dc.fillRectangle(columnsEnd, top, right - columnsEnd, ev->rect.h);
  // Column grid lines are drawn after the cells, at each column's right edge, from below the
  // header to the bottom of the window.
  dc.setForeground(header->getBackColor());
  int x = pos_x;
  for(int j = 0; j < header->getNumItems(); ++j) {
    x += header->getItemSize(j);
    dc.drawLine(x - 1, headerHeight, x - 1, height - 1);
  }
  return 1;
}

// ptr carries the row index. The row id is handed on only when the view, its callback and the
// index are all valid.
long CustomIconList::onCmdItem(FX::FXObject *, FX::FXSelector, void *ptr) {
  const int index = static_cast<int>(reinterpret_cast<FX::FXival>(ptr));
  if(view && view->onActivate && 0 <= index && index < items.no()) view->onActivate(row(index)->id());
  return 1;
}

// The cast holds because createList is the only place that makes m_list, and it always makes a
// CustomIconList.
CustomIconList *listOf(FX::FXIconList *list) {
  return static_cast<CustomIconList *>(list);
}

} // namespace

// ---- ORVListView -------------------------------------------------------------------------

ORVListView::ORVListView() = default;

ORVListView::~ORVListView() = default;

void ORVListView::create(FX::FXComposite *parent, std::function<void(int)> activate) {
  createList(parent, std::move(activate));
}

// Both create overrides end here: the callback is stored on the handle, and the list is made a
// child of `parent`.
void ORVListView::createList(FX::FXComposite *parent, std::function<void(int)> activate) {
  onActivate = std::move(activate);
  m_list = new CustomIconList(parent, this);
}

// Header items are appended to any already present. A null title becomes "", a negative width
// becomes 0, and the column kind selects RIGHT, centred or LEFT.
void ORVListView::setColumns(const Column *aColumns, int nColumns) {
  for(int i = 0; i < nColumns; ++i) {
    const int index = m_list->getHeader()->appendItem(aColumns[i].title ? aColumns[i].title : "", nullptr,
                                                      FXMAX(aColumns[i].width, 0));
    FX::FXuint justify = FX::FXHeaderItem::LEFT;
    if(aColumns[i].kind == KindNumber)
      justify = FX::FXHeaderItem::RIGHT;
    else if(aColumns[i].kind == KindCentered)
      justify = 0;
    m_list->getHeader()->setItemJustify(index, justify);
  }
}

void ORVListView::clear() {
  // The rows are removed without notifying the target.
  m_list->clearItems(false);
}

void ORVListView::append(const Row& row) {
  FX::FXIcon *icon = nullptr;
  // An icon index outside both iconCount and kMaxIcons leaves the row without an icon.
  if(iconCount > 0 && row.icon >= 0 && row.icon < iconCount && row.icon < kMaxIcons)
    icon = icons[static_cast<size_t>(row.icon)].get();
  auto *pItem = new CustomIconItem(row, icon);
  // Once the list window exists, a new item must be created here so that it can draw.
  if(m_list->id()) pItem->create();
  m_list->appendItem(pItem, false);
}

// "a\tb\nc" gives the rows ["a","b"] and ["c"]. A last row without LF is kept only when its last
// cell is non-empty, so "x\t" adds nothing. Every row gets id 0 and icon 0.
void ORVListView::setFromText(const ORVString& text) {
  clear();
  Row row;
  std::string cell;
  const char *p = text.text();
  for(int i = 0; i < text.length(); ++i) {
    const char c = p[i];
    if(c == '\t') {
      row.columns.push_back(ORVString(cell));
      cell.clear();
    }
    else if(c == '\n') {
      row.columns.push_back(ORVString(cell));
      cell.clear();
      append(row);
      row = Row();
    }
    else {
      cell += c;
    }
  }
  if(!cell.empty()) {
    row.columns.push_back(ORVString(cell));
    append(row);
  }
}

// The first row whose id matches is replaced by a new item; when no row matches, the row is
// appended. In both cases it becomes the current, visible row.
void ORVListView::updateRow(const Row& row) {
  CustomIconList *list = listOf(m_list);
  int index = -1;
  for(int i = 0; i < list->getNumItems(); ++i) {
    if(list->row(i)->id() == row.id) {
      index = i;
      break;
    }
  }
  FX::FXIcon *icon = nullptr;
  if(iconCount > 0 && row.icon >= 0 && row.icon < iconCount && row.icon < kMaxIcons)
    icon = icons[static_cast<size_t>(row.icon)].get();
  if(index < 0) {
    // append looks up the icon itself, so the icon found above is used only for a replacement.
    append(row);
    index = list->getNumItems() - 1;
  }
  else {
    auto *pItem = new CustomIconItem(row, icon);
    if(list->id()) pItem->create();
    list->setItem(index, pItem, false);
  }
  list->setCurrentItem(index, false);
  list->makeItemVisible(index);
}

// Only the first row with this id is removed, and an unknown id removes nothing. The current row,
// if any, is scrolled back into view.
void ORVListView::removeRow(int id) {
  CustomIconList *list = listOf(m_list);
  for(int i = 0; i < list->getNumItems(); ++i) {
    if(list->row(i)->id() == id) {
      list->removeItem(i, false);
      break;
    }
  }
  if(list->getCurrentItem() >= 0) list->makeItemVisible(list->getCurrentItem());
}

// With no list or no current row, a reference to a static empty vector is returned, so callers
// always get a valid reference.
const std::vector<ORVString>& ORVListView::currentRow() const {
  static const std::vector<ORVString> none;
  const int index = m_list ? m_list->getCurrentItem() : -1;
  return index >= 0 ? listOf(m_list)->row(index)->columns : none;
}

// An index outside the rows throws std::out_of_range naming the index.
const std::vector<ORVString>& ORVListView::rowColumns(int index) const {
  if(!m_list || index < 0 || index >= m_list->getNumItems())
    throw std::out_of_range("ORVListView::rowColumns: no row " + std::to_string(index));
  return listOf(m_list)->row(index)->columns;
}

// ---- ORVArticleList ----------------------------------------------------------------------

void ORVArticleList::create(FX::FXComposite *parent, std::function<void(int)> activate) {
  // The button column is created before the list, so it sits to the left of it, and it stays
  // hidden until setEditable(true).
  auto *frame = new FX::FXHorizontalFrame(parent, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  buttonColumn = new FX::FXVerticalFrame(frame, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  buttonColumn->hide();
  createList(frame, std::move(activate));
}

void ORVArticleList::setEditable(bool editable) {
  if(editable)
    buttonColumn->show();
  else
    buttonColumn->hide();
  // The parent frame must be laid out again for the list to take or give up the column's space.
  buttonColumn->getParent()->recalc();
}

ORVFormButton *ORVArticleList::addButton(const ORVString& text, const unsigned char *pngIcon, FX::FXObject *target,
                                         FX::FXSelector selector, bool disabled) {
  auto *button = new ORVFormButton(buttonColumn, FX::FXString(text.text()), pngIcon, target, selector);
  if(disabled) button->disable();
  return button;
}

void ORVArticleList::addMoveButtons() {
  // The separators go above the move buttons, which are created with no target and no selector.
  new FX::FXVerticalSeparator(buttonColumn);
  new FX::FXHorizontalSeparator(buttonColumn, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FIX_HEIGHT, 0, 0, 0, 4);
  addButton("Mută articolul mai sus", kMoveUpPng, nullptr, 0, false);
  addButton("Mută articolul mai jos", kMoveDownPng, nullptr, 0, false);
}
