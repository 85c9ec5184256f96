// The nomenclature list dialog. The table is read once, behind the wait cursor, when the
// window is created; typing then filters the rows in memory through the search index, and
// add and modify re-read only the row they changed. A failed add or modify reopens its
// dialog with what the user typed; a failed load before a modify opens none, so stale
// fields are never saved over the row.
#include "masterdata/ORVNomenclator.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "db/ORVSettings.h"
#include "masterdata/ORVNomenclatorEdit.h"
#include "masterdata/ORVWaitCursor.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarImages.h"
#include "widgets/ORVWidgetImages.h"

#include <fxkeys.h>

#include <algorithm>

// Text changes in the search field refilter the list, and key presses there drive the list's
// selection.
FXDEFMAP(ORVNomenclator)
ORVNomenclatorMap[] = {
    FXMAPFUNC(FX::SEL_CHANGED, ORVNomenclator::ID_SEARCH, ORVNomenclator::onChgSearch),
    FXMAPFUNC(FX::SEL_KEYPRESS, ORVNomenclator::ID_SEARCH, ORVNomenclator::onKeySearch),
};
FXIMPLEMENT(ORVNomenclator, ORVDialogBox, ORVNomenclatorMap, ARRAYNUMBER(ORVNomenclatorMap))

namespace {

const char *const kTitleError = "Eroare";

// Gives an empty name when `column` is outside the row's texts, so a `nameColumn()` beyond a short
// row yields "" instead of reading out of range.
ORVString nameOf(const ORVListIface::Item& row, int column) {
  return column >= 0 && column < static_cast<int>(row.columns.size()) ? row.columns[column] : ORVString();
}

} // namespace

// Pick buttons are built only when `pPickTarget` is non-null, and the export button only with
// `withExport`. Otherwise `useButton` and `exportButton` stay null, and `updateCounter` checks for
// that.
ORVNomenclator::ORVNomenclator(FX::FXWindow *owner, const ORVString& title, int32_t *pPickTarget, bool withExport)
    : ORVDialogBox(owner, title, g_imgNomenclator,
                   FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_CLOSE | FX::DECOR_RESIZE, 0, 0, 600, 400),
      pickTarget(pPickTarget) {
  auto *bar = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 2,
                                        2, 2, 2, 2, 0);
  addButton = new ORVToolButton(bar, "Adaugare", g_imgToolNew, [this](ORVToolButton *) { addItem(); });
  modifyButton = new ORVToolButton(bar, "Modificare", g_imgToolModify, [this](ORVToolButton *) { modifyItem(); });
  deleteButton = new ORVToolButton(bar, "Ştergere", g_imgToolDelete, [this](ORVToolButton *) { deleteCurrent(); });
  if(withExport) {
    new FX::FXVerticalSeparator(bar, FX::FXuint(FX::SEPARATOR_GROOVE) | FX::LAYOUT_FILL_Y);
    exportButton = new ORVToolButton(bar, "Exportă", g_imgToolExportList, [this](ORVToolButton *) { exportList(); });
  }
  searchField = new ORVTextField(contentFrame, 0, this, ID_SEARCH, FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::FRAME_SUNKEN);
  auto *listFrame = new FX::FXVerticalFrame(
      contentFrame, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  list = new ORVList(listFrame, [this](ORVListIface::Item& row) { showDetails(row.id); });
  auto *counterRow = new FX::FXHorizontalFrame(contentFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  counter = new ORVLabel(counterRow, " ");

  // `extraFrame` goes into `buttonFrame` before the pick buttons, so subclass controls sit above
  // them.
  extraFrame = new FX::FXVerticalFrame(buttonFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  if(pickTarget) {
    auto *buttons = new FX::FXHorizontalFrame(buttonFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH);
    useButton = new ORVButton(buttons, "&Foloseşte", g_imgTick);
    useButton->onClick = [this] { useCurrent(); };
    new ORVButtonCancel(buttons, "&Renunţă", this);
  }
  setupCallbacks();
}

void ORVNomenclator::setupCallbacks() {
  // `onDelete` returns `deleteItem`'s answer, true only when the row left the database.
  // `onRemoved` keeps the counter and buttons in step after the list drops a row.
  list->onActivate = [this](ORVListIface::Item& row) { useSelection(row); };
  list->onDelete = [this](ORVListIface::Item& row, bool ask) { return deleteItem(row, ask); };
  list->onRemoved = [this](int) { updateCounter(); };
  // The order is the query's: header clicks sort nothing.
  list->onSort = nullptr;
}

// Rows are read only here, once per window creation; the search field gets the focus after the
// load has filled the list.
void ORVNomenclator::create() {
  ORVDialogBox::create();
  loadItems();
  searchField->setFocus();
}

// Widths are kept under the class name, so each subclass has its own "SzMainList" entry. They are
// saved after the dialog closes, whatever its result.
FX::FXuint ORVNomenclator::execute(FX::FXuint placement) {
  const char *zSection = getClassName();
  list->restoreColumnWidths(ORVSettings::read(zSection, "SzMainList", ORVString()));
  FX::FXuint result = ORVDialogBox::execute(placement);
  ORVSettings::write(zSection, "SzMainList", list->saveColumnWidths());
  return result;
}

long ORVNomenclator::onChgSearch(FX::FXObject *, FX::FXSelector, void *) {
  applyFilter(searchField->get());
  return 1;
}

// Up and Down move the list's selection while the focus stays in the search field, clamped at both
// ends; returning 1 consumes the key. Return picks the current row but returns 0, so the key is
// not reported as handled.
long ORVNomenclator::onKeySearch(FX::FXObject *, FX::FXSelector, void *ptr) {
  const auto *ev = static_cast<const FX::FXEvent *>(ptr);
  switch(ev->code) {
    case KEY_Up:
    case KEY_KP_Up:
      if(list->current() > 0) list->selectPrevious();
      return 1;
    case KEY_Down:
    case KEY_KP_Down:
      if(list->current() + 1 < list->count()) list->selectNext();
      return 1;
    case KEY_Return:
    case KEY_KP_Enter:
      useCurrent();
      return 0;
    default:
      return 0;
  }
}

// Query column 0 is the id, read as 64-bit and narrowed to `int32_t`. Columns 1 onwards become the
// row's texts, with NULL cells as "". Row text c is therefore query column c+1, and `nameColumn()`
// counts from the first column after the id.
ORVListIface::Item ORVNomenclator::readRow(ORVSQLRecordset& rs) const {
  ORVListIface::Item row;
  uint64_t id = 0;
  rs.getUInt64(0, id);
  row.id = static_cast<int32_t>(id);
  for(int c = 1; c < rs.colCount(); ++c) {
    const char *zCell = rs.get(c);
    row.columns.emplace_back(zCell ? zCell : "");
  }
  return row;
}

// The rows and the index are cleared before the query. A failed load therefore leaves an empty
// list rather than stale rows, and `applyFilter` still runs to refresh the list and the counter.
void ORVNomenclator::loadItems() {
  ORVWaitCursor wait;
  rows.clear();
  searchIndex.clear();
  try {
    ORVSQLRecordset rs(*g_database);
    rs.exec(listQuery, ORVSQLBinds());
    rows.reserve(rs.rowCount());
    while(rs.next())
      rows.push_back(readRow(rs));
    rebuildSearchIndex();
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(this, kTitleError, "A intervenit o eroare la încărcarea articolelor.", e);
  }
  applyFilter(searchField->get());
}

// Entry n of the index is the name of `rows[n]`. It must be rebuilt after any insertion, removal
// or reordering of `rows`, because `findRows` answers with positions in `rows`.
void ORVNomenclator::rebuildSearchIndex() {
  std::vector<ORVString> names;
  names.reserve(rows.size());
  const int column = nameColumn();
  for(const auto& row : rows)
    names.push_back(nameOf(row, column));
  searchIndex.setItems(names);
}

// With empty text every row is listed in query order; otherwise the index's matches are listed in
// the order it returns them. The first listed row is selected and shown. With nothing listed,
// `showDetails(0)` clears the pane.
void ORVNomenclator::applyFilter(const ORVString& text) {
  list->clear();
  if(text.length() == 0) {
    for(const auto& row : rows)
      list->append(row);
  }
  else {
    for(int n : searchIndex.findRows(text, 0))
      list->append(rows[n]);
  }
  if(list->count() > 0) list->select(0);
  showDetails(list->count() > 0 ? list->item(0).id : 0);
  updateCounter();
}

// Modify, delete, export and use need a current row; add is always enabled. Example: a filter
// matching none of 120 rows shows "Înregistrări afișate: 0 din 120" and leaves only add enabled.
void ORVNomenclator::updateCounter() {
  counter->setText(ORVString::formatted("Înregistrări afișate: %d din %d", list->count(), rowCount()));
  const bool current = list->current() >= 0;
  ORVToolButton::setEnabled(modifyButton, current);
  ORVToolButton::setEnabled(deleteButton, current);
  if(exportButton) ORVToolButton::setEnabled(exportButton, current);
  if(useButton) {
    if(current)
      useButton->enable();
    else
      useButton->disable();
  }
  ORVToolButton::setEnabled(addButton, true);
}

// The single-row query is the list query with "WHERE id = ?" put before " ORDER BY " and " LIMIT
// 1" appended. So `listQuery` needs that separator and no WHERE of its own. Example: "SELECT id,
// den FROM t ORDER BY den" becomes "SELECT id, den FROM t WHERE id = ? ORDER BY den LIMIT 1".
void ORVNomenclator::reloadItem(int32_t id) {
  try {
    ORVString sql = listQuery;
    sql.replace(" ORDER BY ", " WHERE id = ? ORDER BY ");
    sql.append(" LIMIT 1");
    ORVSQLRecordset rs(*g_database);
    rs.exec(sql, ORVSQLBinds(ORVSQLBind(id)));
    // A row that no longer exists is reported through the catch below, and `rows` is left
    // untouched.
    if(!rs.next())
      throw ORVException_old(ORVString("Nu există articolul cu id-ul specificat."),
                             ORVString("ORVNomenclator::reloadItem()"));
    ORVListIface::Item row = readRow(rs);
    // A known id is replaced in place. A new one is inserted after every row whose name is not
    // greater than its own. This keeps name order only while the list query orders by the name
    // column. Example: names Ana, Dan, Ion; a new Dan goes after the existing Dan and before Ion.
    auto same = std::find_if(rows.begin(), rows.end(), [id](const auto& r) { return r.id == id; });
    if(same != rows.end())
      *same = row;
    else {
      const int column = nameColumn();
      const ORVString name = nameOf(row, column);
      auto at = std::upper_bound(rows.begin(), rows.end(), name,
                                 [column](const ORVString& n, const auto& r) { return n < nameOf(r, column); });
      rows.insert(at, row);
    }
    list->replaceItem(row);
    showDetails(id);
    rebuildSearchIndex();
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(this, kTitleError, "A intervenit o eroare la reîncărcarea articolului.", e);
  }
}

// Each refused save reopens the same dialog, whose fields still hold what was typed. Only a
// successful save or a cancel (execute returning 0) ends the loop.
bool ORVNomenclator::runEdit(ORVNomenclatorEdit& dialog, const char *zFailure) {
  // Until saved or cancelled: a refused save shows why and gives back what was typed.
  while(dialog.execute(FX::PLACEMENT_OWNER)) {
    try {
      dialog.record.save();
      return true;
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(this, kTitleError, zFailure, e);
      // A save refused with `ORVSQLRecord::kGoneMessage` means the row is gone from the table. It
      // is dropped here and the dialog is not reopened.
      if(e.message == ORVString(ORVSQLRecord::kGoneMessage)) {
        forgetRow(dialog.record.getId());
        return false;
      }
    }
  }
  return false;
}

// A row not shown in the list makes `indexOfId` throw. No removal callback then refreshes the
// counter, so it is refreshed directly.
void ORVNomenclator::forgetRow(int32_t id) {
  rows.erase(std::remove_if(rows.begin(), rows.end(), [id](const auto& r) { return r.id == id; }), rows.end());
  rebuildSearchIndex();
  try {
    list->remove(list->indexOfId(id));
  }
  catch(const std::out_of_range&) {
    updateCounter();
  }
}

// A null dialog means the subclass offers no add, and nothing happens. After a save, the id the
// record then holds is read back into the list.
void ORVNomenclator::addItem() {
  std::unique_ptr<ORVNomenclatorEdit> dialog(newAddDialog());
  if(!dialog) return;
  dialog->updateControls();
  if(!runEdit(*dialog, "A intervenit o eroare la adăugarea articolului.")) return;
  reloadItem(dialog->record.getId());
  updateCounter();
}

// The id is taken before the dialog is built. If the row cannot be loaded, no dialog opens, so
// stale fields are never saved over the row.
void ORVNomenclator::modifyItem() {
  if(list->current() < 0) return;
  const int32_t id = list->item(-1).id;
  std::unique_ptr<ORVNomenclatorEdit> dialog(newModifyDialog());
  if(!dialog) return;
  try {
    dialog->record.load(id);
    dialog->updateControls();
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(this, kTitleError, "A intervenit o eroare la încărcarea articolului.", e);
    return;
  }
  if(!runEdit(*dialog, "A intervenit o eroare la modificarea articolului.")) return;
  reloadItem(dialog->record.getId());
  updateCounter();
}

// The name is quoted unless it already holds a double quote: Ion becomes "Ion", while A "B" stays
// as it is. On success the row leaves `rows` and the index but not the list. Removing it from the
// list is left to the caller.
bool ORVNomenclator::deleteItem(const ORVListIface::Item& row, bool ask) {
  if(ask) {
    ORVString name = nameOf(row, nameColumn());
    if(name.indexOf('"') < 0) name = ORVString("\"") + name + "\"";
    if(!ns_ORVMessageBox::question(this, "Eliminare", ORVString("Doriţi să eliminați ") + name + " din baza de date?",
                                   true))
      return false;
  }
  const int32_t id = row.id;
  try {
    g_database->execWithBinds(deleteQuery, ORVSQLBinds(ORVSQLBind(ORVString::number(id))));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(this, kTitleError, "A intervenit o eroare la ştergerea articolului.", e);
    return false;
  }
  rows.erase(std::remove_if(rows.begin(), rows.end(), [id](const auto& r) { return r.id == id; }), rows.end());
  rebuildSearchIndex();
  return true;
}

// The row is removed from the list by id, and only after the database delete succeeded.
void ORVNomenclator::deleteCurrent() {
  if(list->current() < 0) return;
  const ORVListIface::Item row = list->item(-1);
  if(deleteItem(row, true)) list->remove(list->indexOfId(row.id));
}

void ORVNomenclator::useCurrent() {
  if(list->current() < 0) return;
  const ORVListIface::Item row = list->item(-1);
  useSelection(row);
}

// In management mode (null `pickTarget`), activating a row does nothing.
void ORVNomenclator::useSelection(const ORVListIface::Item& row) {
  if(!pickTarget) return;
  *pickTarget = row.id;
  accept();
}
