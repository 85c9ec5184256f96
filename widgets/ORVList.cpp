// Multi-column list. The rows keep a copy of the owner's item and the list draws them
// itself, one cell per header item, so hidden columns and the row-number column cost
// nothing but a skipped text. Column widths are keyed by the hash of the column title
// (ORVColumnWidths) so that texts saved by earlier versions read back unchanged; every
// access by index is checked and throws std::out_of_range instead of reaching FOX's
// fxerror, which would end the program.
#include "widgets/ORVList.h"

#include "widgets/ORVFrame.h"
#include "widgets/ORVListCell.h"

#include <fxkeys.h>

#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// A header button that keeps the tooltip of its column title apart from its label:
// FOX 1.6 header items draw their whole text, TAB included.
class PrivHeaderItem : public FX::FXHeaderItem {
public:
  // Kept apart from the label, which FOX 1.6 would draw with the TAB; onQueryHeaderTip shows it.
  FX::FXString tip; // the part of the title after the first TAB

  // A width of zero or less gives a zero-width header item.
  PrivHeaderItem(const FX::FXString& label, const FX::FXString& tooltip, int width)
      : FX::FXHeaderItem(label, nullptr, width > 0 ? width : 0), tip(tooltip) {}
};

// Views the FOX string's bytes without copying; valid only while s lives.
std::string_view viewOf(const FX::FXString& s) {
  return std::string_view(s.text(), static_cast<size_t>(s.length()));
}

// The header key of item i: the hash of its label, a TAB and its tooltip.
uint64_t headerKeyOf(FX::FXHeader *header, int i) {
  const FX::FXHeaderItem *item = header->getItem(i);
  // Items not made by rebuildHeader have no tip and are keyed with an empty one.
  const auto *own = dynamic_cast<const PrivHeaderItem *>(item);
  return ORVColumnWidths::headerKey(viewOf(item->getText()), own ? viewOf(own->tip) : std::string_view());
}

// A column without a title behaves as one with an empty title.
const char *titleOf(const ORVList::ColumnDef& def) {
  return def.title ? def.title : "";
}

} // namespace

/// One row: a copy of the owner's item, drawn by the list cell by cell.
class PrivIconItem : public FX::FXIconItem {
public:
  // Copied on append and by replaceItem; the owner's callbacks get a reference to this copy.
  ORVListIface::Item row; // the owner's item

  // No label of its own, since the texts live in row.columns; the item's data points at the list.
  PrivIconItem(const ORVListIface::Item& item, FX::FXIcon *mini, ORVList::Priv *list)
      : FX::FXIconItem(FX::FXString::null, nullptr, mini, list), row(item) {}

  /// The list font's height plus 4 pixels.
  FX::FXint getHeight(const FX::FXIconList *list) const override { return list->getFont()->getFontHeight() + 4; }
  /// Rows are as wide as the header; the list never measures them.
  FX::FXint getWidth(const FX::FXIconList *) const override { return 1; }

  /// Draws the row at (x, y, w, h); `rowNumber` 0 draws no number.
  void drawRow(const ORVList::Priv *list, FX::FXDCWindow& dc, int x, int y, int w, int h, int rowNumber) const;
};

// The caller sets the foreground to the list's background before each row, and the row is filled
// with it unless selected.
void PrivIconItem::drawRow(const ORVList::Priv *list, FX::FXDCWindow& dc, int x, int y, int w, int h,
                           int rowNumber) const {
  // Read-only lists never show the selection colours.
  const bool selected = isSelected() && !list->readOnly;
  if(selected) dc.setForeground(list->getSelBackColor());
  dc.fillRectangle(x, y, w, h);
  if(hasFocus()) dc.drawFocusRectangle(x + 1, y + 1, w - 2, h - 2);
  const FX::FXColor textColor = selected ? list->getSelTextColor() : list->getTextColor();
  dc.setForeground(textColor);

  // Only the first column is shifted by the mini icon: its width plus 4 pixels.
  int indent = 0;
  if(miniIcon) {
    dc.drawIcon(miniIcon, x + 2, y + (h - miniIcon->getHeight()) / 2);
    indent = miniIcon->getWidth() + 4;
  }

  // The cells in order: the row number (unless definition 0 is hidden), then every text
  // whose definition is shown.
  const int offset = rowNumber > 0 ? 1 : 0;
  // With row numbers on, definition 0 is the number column and text j belongs to definition j+1;
  // for row 3 with definition 2 hidden the cells are "3", text 0, then text 2.
  const bool numberShown = rowNumber > 0 && !list->isHidden(0);
  char zNumber[16];
  // 16 bytes hold any int in decimal with its sign and terminator.
  const int nNumber = numberShown ? std::snprintf(zNumber, sizeof zNumber, "%d", rowNumber) : 0;
  size_t nextText = 0;
  bool numberPending = numberShown;
  // Yields the next shown cell on each call, and false once the texts run out.
  auto nextCell = [&](const char *& zText, int& nText) {
    if(numberPending) {
      numberPending = false;
      zText = zNumber;
      nText = nNumber;
      return true;
    }
    // Hidden definitions have no header item, so their texts are skipped here and each remaining
    // text lands in the next header item.
    while(nextText < row.columns.size() && list->isHidden(static_cast<int>(nextText) + offset))
      ++nextText;
    if(nextText >= row.columns.size()) return false;
    zText = row.columns[nextText].text();
    nText = row.columns[nextText].length();
    ++nextText;
    return true;
  };

  FX::FXFont *font = list->getFont();
  const int baseline = y + (h - font->getFontHeight() - 4) / 2 + font->getFontAscent() + 2;
  FX::FXHeader *header = list->getHeader();
  const int nHeader = header->getNumItems();
  int cellX = x;
  // Stops at whichever ends first, header items or shown cells; texts beyond the last header item
  // are not drawn.
  for(int k = 0; k < nHeader; ++k) {
    const char *zText;
    int nText;
    if(!nextCell(zText, nText)) break;
    const int itemWidth = header->getItemSize(k);
    // The first cell gets the space left after the icon indent.
    const int left = cellX + (k == 0 ? indent : 0);
    const int space = itemWidth - (k == 0 ? indent : 0);
    ORVListCell::draw(dc, font, header->getItemJustify(k), left, space, y, h, baseline, zText, nText, textColor);
    // Cells follow the header's current widths, so they move with column drags.
    cellX += itemWidth;
  }
}

// Selection and keys are routed only with ID_LIST; the header's click and tip come with
// FXIconList's ID_HEADER_CHANGE.
FXDEFMAP(ORVList::Priv)
ORVListPrivMap[] = {
    FXMAPFUNC(FX::SEL_PAINT, 0, ORVList::Priv::onPaint),
    FXMAPFUNC(FX::SEL_SELECTED, ORVList::Priv::ID_LIST, ORVList::Priv::onSelected),
    FXMAPFUNC(FX::SEL_DOUBLECLICKED, 0, ORVList::Priv::onDoubleClicked),
    FXMAPFUNC(FX::SEL_KEYPRESS, ORVList::Priv::ID_LIST, ORVList::Priv::onKeyPress),
    FXMAPFUNC(FX::SEL_COMMAND, FX::FXIconList::ID_HEADER_CHANGE, ORVList::Priv::onHeaderClick),
    FXMAPFUNC(FX::SEL_QUERY_TIP, FX::FXIconList::ID_HEADER_CHANGE, ORVList::Priv::onQueryHeaderTip),
};
FXIMPLEMENT(ORVList::Priv, FX::FXIconList, ORVListPrivMap, ARRAYNUMBER(ORVListPrivMap))

ORVList::Priv::Priv(ORVList *pOwner, FX::FXComposite *parent)
    : FX::FXIconList(parent, nullptr, ID_LIST,
                     FX::FXuint(FX::ICONLIST_BROWSESELECT) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y),
      owner(pOwner) {
  // The list is its own target, so the map above receives its selection, double-click and key
  // messages.
  setTarget(this);
  header->setFrameStyle(FX::FRAME_RAISED);
}

// owner is cleared before the handle is deleted, so handlers that test owner ignore the handle
// while it is torn down.
ORVList::Priv::~Priv() {
  ORVList *pOwner = owner;
  owner = nullptr;
  delete pOwner;
}

// FOX's focus test answers with the flag from setFocusable.
bool ORVList::Priv::canFocus() const {
  return focusable;
}

// Linear scan; hiddenColumns holds definition indexes, not header positions.
bool ORVList::Priv::isHidden(int definition) const {
  for(int32_t h : hiddenColumns)
    if(h == definition) return true;
  return false;
}

// Same height as PrivIconItem::getHeight, so painting and FOX's layout agree.
int ORVList::Priv::rowHeight() const {
  return font->getFontHeight() + 4;
}

// Each definition's width is stored under its title key, then each header item's current width
// under its label-and-tip key, so column drags are kept too.
void ORVList::Priv::updateWidths() {
  for(const ColumnDef& def : columns)
    widths.set(ORVColumnWidths::definitionKey(titleOf(def)), def.width);
  for(int i = 0; i < header->getNumItems(); ++i)
    widths.set(headerKeyOf(header, i), header->getItemSize(i));
}

void ORVList::Priv::rebuildHeader() {
  // Widths are captured before the items are cleared, so a rebuild keeps the user's sizes.
  updateWidths();
  header->clearItems();
  for(size_t i = 0; i < columns.size(); ++i) {
    if(isHidden(static_cast<int>(i))) continue;
    const std::string_view title = titleOf(columns[i]);
    // A title "Amount\tTotal in RON" gives the label "Amount" and the tip "Total in RON"; a title
    // without a TAB gives an empty tip.
    const size_t tab = title.find('\t');
    const std::string_view label = title.substr(0, tab);
    const std::string_view tip = tab == std::string_view::npos ? std::string_view() : title.substr(tab + 1);
    // Starts from the definition's width; widths.find may replace it with a stored one.
    int width = columns[i].width;
    widths.find(ORVColumnWidths::definitionKey(title), width);
    const int index =
        header->appendItem(new PrivHeaderItem(FX::FXString(label.data(), static_cast<int>(label.size())),
                                              FX::FXString(tip.data(), static_cast<int>(tip.size())), width));
    // LEFT, RIGHT, or neither for centred, as FXHeaderItem reads it.
    FX::FXuint justify = FX::FXHeaderItem::LEFT;
    if(columns[i].justify == JustifyRight)
      justify = FX::FXHeaderItem::RIGHT;
    else if(columns[i].justify == JustifyCenter)
      justify = 0;
    header->setItemJustify(index, justify);
  }
  // Relayout and repaint with the new header.
  recalc();
  update();
}

// The whole list is painted here, each row through drawRow.
long ORVList::Priv::onPaint(FX::FXObject *, FX::FXSelector, void *ptr) {
  auto *ev = static_cast<FX::FXEvent *>(ptr);
  FX::FXDCWindow dc(this, ev);
  dc.setFont(font);
  const int x0 = pos_x, y0 = pos_y;
  const int headerHeight = header->getDefaultHeight();
  const int h = rowHeight();
  const int totalWidth = header->getDefaultWidth();
  const int top = ev->rect.y, bottom = ev->rect.y + ev->rect.h;
  const int right = ev->rect.x + ev->rect.w;

  // Only rows under the exposed strip: with a 20-pixel header, 18-pixel rows and no scrolling, a
  // strip from y 56 to 100 gives rows 2 to 4 ((56−20)/18 = 2, (100−20)/18 = 4), the last capped at
  // the final row.
  const int first = FXMAX(0, (top - y0 - headerHeight) / h);
  const int last = FXMIN((bottom - y0 - headerHeight) / h, items.no() - 1);
  for(int r = first; r <= last; ++r) {
    // Reset for every row, since drawRow leaves the text colour as the foreground.
    dc.setForeground(backColor);
    static_cast<const PrivIconItem *>(items[r])->drawRow(this, dc, x0, y0 + headerHeight + r * h, totalWidth, h,
                                                         rowNumbers ? r + 1 : 0);
  }

  dc.setForeground(backColor);
  // The rows cover only the header's width, so the area below the last row and right of the last
  // column is filled separately.
  const int rowsEnd = FXMAX(top, y0 + headerHeight + (last + 1) * h);
  if(rowsEnd < bottom) dc.fillRectangle(ev->rect.x, rowsEnd, ev->rect.w, bottom - rowsEnd);
  const int columnsEnd = FXMAX(ev->rect.x, x0 + totalWidth);
  if(columnsEnd < right) dc.fillRectangle(columnsEnd, top, right - columnsEnd, ev->rect.h);

  // Column separators in the header's colour, one pixel left of each column's right edge, from
  // below the header to the window's bottom.
  dc.setForeground(header->getBackColor());
  int x = x0;
  for(int j = 0; j < header->getNumItems(); ++j) {
    x += header->getItemSize(j);
    dc.drawLine(x - 1, headerHeight, x - 1, height);
  }
  return 1;
}

long ORVList::Priv::onSelected(FX::FXObject *, FX::FXSelector, void *ptr) {
  // ptr carries the row index; it is range-checked before the row is read.
  const int index = static_cast<int>(reinterpret_cast<FX::FXival>(ptr));
  if(owner && owner->onSelect && 0 <= index && index < items.no())
    owner->onSelect(static_cast<PrivIconItem *>(items[index])->row);
  return 1;
}

long ORVList::Priv::onDoubleClicked(FX::FXObject *, FX::FXSelector, void *ptr) {
  const int index = static_cast<int>(reinterpret_cast<FX::FXival>(ptr));
  if(owner && owner->onActivate && 0 <= index && index < items.no())
    owner->onActivate(static_cast<PrivIconItem *>(items[index])->row);
  return 1;
}

long ORVList::Priv::onKeyPress(FX::FXObject *, FX::FXSelector, void *ptr) {
  const auto *ev = static_cast<const FX::FXEvent *>(ptr);
  // Returning 0 leaves the key to FXIconList; read-only lists and lists without a current row
  // ignore Return and Delete.
  if(!owner || current < 0 || readOnly) return 0;
  switch(ev->code) {
    case KEY_Return:
    case KEY_KP_Enter:
      if(owner->onActivate) owner->onActivate(static_cast<PrivIconItem *>(items[current])->row);
      return 1;
    case KEY_Delete:
    case KEY_KP_Delete:
      if(owner->onDelete) {
        // Shift+Delete removes without asking.
        const bool ask = (ev->state & FX::SHIFTMASK) == 0;
        // The owner may have changed the list while it asked; remove what is current now.
        if(owner->onDelete(static_cast<PrivIconItem *>(items[current])->row, ask) && 0 <= current) {
          // The row current after onDelete is removed, and onRemoved gets the new count.
          removeItem(current);
          if(owner->onRemoved) owner->onRemoved(items.no());
        }
      }
      return 1;
    default:
      return 0;
  }
}

// Clicking a column whose arrow points down turns it up and sorts with -1; from up or no arrow it
// turns down and sorts with 1, and the other columns lose their arrows. Without onSort a click
// does nothing.
long ORVList::Priv::onHeaderClick(FX::FXObject *, FX::FXSelector, void *ptr) {
  const int c = static_cast<int>(reinterpret_cast<FX::FXival>(ptr));
  if(!owner || !owner->onSort || c < 0 || c >= header->getNumItems()) return 1;
  const bool wasDown = header->getArrowDir(c) == FALSE; // FALSE is ARROW_DOWN in FOX 1.6
  for(int i = 0; i < header->getNumItems(); ++i)
    header->setArrowDir(i, MAYBE);
  header->setArrowDir(c, wasDown ? TRUE : FALSE);
  owner->onSort(c, wasDown ? -1 : 1);
  return 1;
}

// The tip of the header item under the pointer; 0 leaves the tooltip empty when there is no item
// or no tip.
long ORVList::Priv::onQueryHeaderTip(FX::FXObject *sender, FX::FXSelector, void *) {
  FX::FXint cx, cy;
  FX::FXuint buttons;
  header->getCursorPosition(cx, cy, buttons);
  const int index = header->getItemAt(cx);
  if(index < 0 || index >= header->getNumItems()) return 0;
  const auto *item = dynamic_cast<const PrivHeaderItem *>(header->getItem(index));
  if(!item || item->tip.empty()) return 0;
  FX::FXString tip = item->tip;
  // Sends the text back to the tooltip that asked.
  sender->handle(this, FXSEL(FX::SEL_COMMAND, FX::FXWindow::ID_SETSTRINGVALUE), &tip);
  return 1;
}

// ---- The handle ------------------------------------------------------------------------

ORVList::ORVList(FX::FXComposite *parent, std::function<void(ORVListIface::Item&)> select)
    : onSelect(std::move(select)), m_window(new Priv(this, parent)) {}

ORVList::ORVList(const ORVFrame& parent, std::function<void(ORVListIface::Item&)> select)
    : ORVList(parent.packer(), std::move(select)) {}

// -1 means the current row; any index outside the rows, including -1 when nothing is current,
// throws with the caller's name, such as "ORVList::remove: no such row".
int ORVList::checkedIndex(int index, const char *zWhere) const {
  if(index == -1) index = m_window->getCurrentItem();
  if(index < 0 || index >= m_window->getNumItems()) throw std::out_of_range(std::string(zWhere) + ": no such row");
  return index;
}

int ORVList::count() const {
  return m_window->getNumItems();
}

void ORVList::clear() {
  // Cleared without notifying the target, and without onRemoved.
  m_window->clearItems(false);
}

void ORVList::remove(int index) {
  index = checkedIndex(index, "ORVList::remove");
  // Removed without notification; onRemoved then gets the new count.
  m_window->removeItem(index, false);
  if(onRemoved) onRemoved(count());
}

int ORVList::append(const ORVListIface::Item& row) {
  // The row's own icon becomes the mini icon.
  return appendRow(row, row.icon);
}

int ORVList::appendRow(const ORVListIface::Item& row, FX::FXIcon *mini) {
  const bool wasEmpty = count() == 0;
  auto *pItem = new PrivIconItem(row, mini, m_window);
  // An item added after the list exists must be created by itself.
  if(m_window->id()) pItem->create();
  const int index = m_window->appendItem(pItem, false);
  // FOX makes the first row of an empty browse list current and selected without telling
  // anyone; undone, so that the owner's later select(0) reaches onSelect.
  if(wasEmpty) {
    m_window->killSelection(false);
    m_window->setCurrentItem(-1, false);
  }
  return index;
}

void ORVList::select(int index) {
  // Indexes outside the rows are ignored, so selectPrevious and selectNext at either end have no
  // effect.
  if(index < 0 || index >= count()) return;
  // Current first, so that onSelect already sees the new current row.
  m_window->setCurrentItem(index, true);
  m_window->selectItem(index, true);
  m_window->makeItemVisible(index);
}

int ORVList::current() const {
  return m_window->getCurrentItem();
}

// A reference to the row's stored copy; changes appear after updateItem.
ORVListIface::Item& ORVList::item(int index) {
  index = checkedIndex(index, "ORVList::item");
  return static_cast<PrivIconItem *>(m_window->getItem(index))->row;
}

void ORVList::moveUp() {
  const int c = current();
  // moveItem takes the new index first: row c goes to c−1, and the first row stays put.
  if(c > 0) m_window->moveItem(c - 1, c, false);
}

void ORVList::moveDown() {
  const int c = current();
  // The last row stays put.
  if(c >= 0 && c + 1 < count()) m_window->moveItem(c + 1, c, false);
}

void ORVList::setColumns(const ColumnDef *aDefs, int nDefs) {
  // The definitions are copied; a negative count gives no columns.
  m_window->columns.assign(aDefs, aDefs + (nDefs > 0 ? nDefs : 0));
  m_window->rebuildHeader();
}

// Showing removes every entry for the definition and hiding adds it once; rebuild false lets
// several changes share one rebuild.
void ORVList::setColumnVisible(int definition, bool visible, bool rebuild) {
  auto& hidden = m_window->hiddenColumns;
  if(visible)
    std::erase(hidden, definition);
  else if(!m_window->isHidden(definition))
    hidden.push_back(definition);
  if(rebuild) m_window->rebuildHeader();
}

void ORVList::setRowNumbers(bool on) {
  // Takes effect on the next paint.
  m_window->rowNumbers = on;
}

void ORVList::setFocusable(bool on) {
  m_window->focusable = on;
}

void ORVList::setReadOnly(bool on) {
  // Affects only drawing and keys: read-only rows show no selection and ignore Return and Delete.
  m_window->readOnly = on;
}

void ORVList::addRow(const ORVListIface::Item& row, bool select) {
  // No mini icon here, unlike append.
  const int index = appendRow(row, nullptr);
  if(select) this->select(index);
}

// An unknown id appends the row, selects it and returns the last index; a known id replaces the
// first row with that id in place.
int ORVList::replaceItem(const ORVListIface::Item& row) {
  int index;
  try {
    index = indexOfId(row.id);
  }
  catch(const std::out_of_range&) {
    addRow(row, false);
    selectLast();
    return count() - 1;
  }
  static_cast<PrivIconItem *>(m_window->getItem(index))->row = row;
  m_window->updateItem(index);
  return index;
}

// Linear scan: the first match wins when ids repeat, and no match throws.
int ORVList::indexOfId(int32_t id) const {
  for(int i = 0; i < count(); ++i)
    if(static_cast<PrivIconItem *>(m_window->getItem(i))->row.id == id) return i;
  throw std::out_of_range("Item not found");
}

void ORVList::updateItem(int index) {
  // -1 means the current row; unlike item and remove, a bad index is ignored.
  if(index == -1) index = current();
  if(index >= 0 && index < count()) m_window->updateItem(index);
}

void ORVList::update() {
  m_window->update();
}

void ORVList::selectFirst() {
  select(0);
}

void ORVList::selectLast() {
  select(count() - 1);
}

void ORVList::selectPrevious() {
  // At the first row select(-1) does nothing, and with no current row nothing moves.
  if(current() >= 0) select(current() - 1);
}

void ORVList::selectNext() {
  if(current() >= 0) select(current() + 1);
}

// Rows on separate lines and cells joined by TAB, hidden columns included; no trailing newline,
// and an empty list gives an empty text.
ORVString ORVList::toText() const {
  ORVString text;
  for(int i = 0; i < count(); ++i) {
    if(i > 0) text.append("\n");
    text.append(ORVString::join(static_cast<PrivIconItem *>(m_window->getItem(i))->row.columns, '\t'));
  }
  return text;
}

void ORVList::setSortIndicator(int column, int direction) {
  FX::FXHeader *header = m_window->getHeader();
  // A column outside the header changes nothing; direction 0 only clears the arrows.
  if(column < 0 || column >= header->getNumItems()) return;
  for(int i = 0; i < header->getNumItems(); ++i)
    header->setArrowDir(i, MAYBE);
  if(direction < 0)
    header->setArrowDir(column, TRUE); // ARROW_UP
  else if(direction > 0)
    header->setArrowDir(column, FALSE); // ARROW_DOWN
}

void ORVList::getSortIndicator(int& column, int& direction) const {
  FX::FXHeader *header = m_window->getHeader();
  // Reports the first column with an arrow: up gives -1 and down gives 1; no arrow gives column -1
  // and direction 0.
  for(int i = 0; i < header->getNumItems(); ++i) {
    const FX::FXbool dir = header->getArrowDir(i);
    if(dir == TRUE || dir == FALSE) {
      column = i;
      direction = dir == TRUE ? -1 : 1;
      return;
    }
  }
  column = -1;
  direction = 0;
}

ORVString ORVList::saveColumnWidths() {
  // Current header sizes are recorded first, so drags since the last rebuild are saved.
  m_window->updateWidths();
  return ORVString(m_window->widths.format());
}

void ORVList::restoreColumnWidths(const ORVString& text) {
  // Text that does not parse changes nothing.
  if(!m_window->widths.parse(std::string_view(text.text(), static_cast<size_t>(text.length())))) return;
  FX::FXHeader *header = m_window->getHeader();
  for(int i = 0; i < header->getNumItems(); ++i) {
    int width;
    // Only header items whose key is stored are resized.
    if(m_window->widths.find(headerKeyOf(header, i), width)) header->setItemSize(i, width);
  }
}
