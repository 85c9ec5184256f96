/*
 * The shared list half of the receipt and proforma views: a splitter with toolbar, filter form,
 * icon list and count/total line on the left, and an empty editor pane on the right for the
 * subclass. Each row keeps its document id in the item data and its value in RON in the
 * ORVIconItem, so totals and lookups never parse the displayed text. Selecting a row goes through
 * loadDetails to the subclass's loadDocument. After a save or delete, the subclass updates the
 * list with showSavedRow or removeCurrentRow rather than querying again. Column widths and the
 * splitter width are kept in the application registry under the texts' section.
 */
#include "documents/ORVDocumentListView.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include <cstdint>

using namespace FX;

// Enter in the series or number field and a toggle of the cancelled box send ID_FILTER to reload;
// list commands send ID_LIST to onCmdSelect.
FXDEFMAP(ORVDocumentListView)
ORVDocumentListViewMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVDocumentListView::ID_FILTER, ORVDocumentListView::reload),
    FXMAPFUNC(SEL_COMMAND, ORVDocumentListView::ID_LIST, ORVDocumentListView::onCmdSelect),
};
FXIMPLEMENT_ABSTRACT(ORVDocumentListView, ORVViewBase, ORVDocumentListViewMap, ARRAYNUMBER(ORVDocumentListViewMap))

namespace {

// The id is stored as the pointer's value through intptr_t and points at no memory; id 42 becomes
// pointer value 42 and reads back as 42.
int itemId(const FXIconList *list, int index) {
  return static_cast<int>(reinterpret_cast<intptr_t>(list->getItemData(index)));
}

void *idData(int id) {
  return reinterpret_cast<void *>(static_cast<intptr_t>(id));
}

} // namespace

// Only the address of the texts is kept, so the ORVDocumentListTexts must outlive the view.
ORVDocumentListView::ORVDocumentListView(FXComposite *parent, const ORVDocumentListTexts& t, bool valuta)
    : ORVViewBase(parent), withValuta(valuta), texts(&t) {
  splitter = new FXSplitter(this, SPLITTER_HORIZONTAL | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  auto *left = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *bar = new ORVToolbar(left);
  bar->addCaption(t.zCaption);
  // The handler reads the filter fields when the button is pressed, so the export and the report
  // see the current filter, not the one at construction.
  auto filterOf = [this](const ORVDocumentListFilterFn& fn) {
    return [this, fn](ORVToolButton *) {
      fn(perioada->dateFrom(), perioada->dateTo(), ORVString(filterSerie->getText().text()),
         ORVString(filterNr->getText().text()), filterBenef->getText(), anulate->getCheck() != 0);
    };
  };
  bar->addButton("Exportă selecţia curentă (xls, csv, tab)", g_iconExportList, filterOf(t.exportList));
  bar->addButton(t.zReportTip, g_iconListReport, filterOf(t.printList));
  auto *filters = new FXVerticalFrame(left, FRAME_SUNKEN | LAYOUT_FILL_X);
  perioada = std::make_unique<ORVDateInterval>(
      filters, [this](const ORVString&, const ORVString&) { reload(nullptr, 0, nullptr); });
  auto *r = new FXHorizontalFrame(filters, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(r, "Serie");
  filterSerie = new FXTextField(r, 10, this, ID_FILTER, TEXTFIELD_ENTER_ONLY | FRAME_SUNKEN | FRAME_THICK);
  new FXLabel(r, "   Număr");
  filterNr =
      new FXTextField(r, 10, this, ID_FILTER, TEXTFIELD_ENTER_ONLY | TEXTFIELD_INTEGER | FRAME_SUNKEN | FRAME_THICK);
  new FXFrame(r, LAYOUT_FIX_WIDTH, 0, 0, 20, 1);
  anulate = new FXCheckButton(r, t.zCancelled, this, ID_FILTER);
  r = new FXHorizontalFrame(filters, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(r, t.zBenefLabel);
  filterBenef = new ORVWidgetFilterBeneficiar(r, t.zTable);
  // The period is reset first, then the list is reloaded for the new partner.
  filterBenef->onChange = [this](const ORVString&) {
    perioada->reset();
    reload(nullptr, 0, nullptr);
  };
  list = new FXIconList(left, this, ID_LIST,
                        ICONLIST_DETAILED | ICONLIST_BROWSESELECT | FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  list->appendHeader("Serie-Număr", nullptr, 80);
  list->appendHeader("Data", nullptr, 80);
  list->appendHeader(t.zBenefColumn, nullptr, 228);
  if(withValuta) list->appendHeader("Moneda\tMoneda", nullptr, 50);
  list->appendHeader("Suma", nullptr, 50);
  // The last header is Suma whether or not the currency column was added, so its index moves from
  // 3 to 4 with withValuta.
  list->getHeader()->setItemJustify(list->getNumHeaders() - 1, FXHeaderItem::RIGHT);
  r = new FXHorizontalFrame(left, LAYOUT_FILL_X);
  new FXLabel(r, "Înregistrări găsite:");
  count = new FXTextField(r, 8, nullptr, 0, TEXTFIELD_READONLY | FRAME_SUNKEN);
  new FXLabel(r, t.zTotalLabel);
  total = new FXTextField(r, 18, nullptr, 0, TEXTFIELD_READONLY | FRAME_SUNKEN);
  count->setBackColor(r->getBackColor());
  total->setBackColor(r->getBackColor());
  editorPane = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
}

ORVDocumentListView::~ORVDocumentListView() = default;

// The col counter follows the constructor's header order, so the optional Moneda column shifts
// Suma along; the defaults equal the constructor's widths.
void ORVDocumentListView::restoreLayout() {
  FXRegistry& reg = getApp()->reg();
  const char *section = texts->zSection;
  int col = 0;
  list->setHeaderSize(col++, reg.readIntEntry(section, "SzNr", 80));
  list->setHeaderSize(col++, reg.readIntEntry(section, "SzData", 80));
  list->setHeaderSize(col++, reg.readIntEntry(section, texts->zBenefKey, 228));
  if(withValuta) list->setHeaderSize(col++, reg.readIntEntry(section, "SzMoneda", 50));
  list->setHeaderSize(col, reg.readIntEntry(section, "SzSuma", 50));
  // A fixed width on the left pane lets the stored splitter width take effect; 440 when none is
  // stored.
  splitter->getFirst()->setLayoutHints(LAYOUT_FIX_WIDTH | LAYOUT_FILL_Y);
  static_cast<FXVerticalFrame *>(splitter->getFirst())->setWidth(reg.readIntEntry(section, "SzSplitter", 440));
}

// Keys and column order must match restoreLayout, or widths land on the wrong columns.
void ORVDocumentListView::saveLayout() {
  FXRegistry& reg = getApp()->reg();
  const char *section = texts->zSection;
  int col = 0;
  reg.writeIntEntry(section, "SzNr", list->getHeaderSize(col++));
  reg.writeIntEntry(section, "SzData", list->getHeaderSize(col++));
  reg.writeIntEntry(section, texts->zBenefKey, list->getHeaderSize(col++));
  if(withValuta) reg.writeIntEntry(section, "SzMoneda", list->getHeaderSize(col++));
  reg.writeIntEntry(section, "SzSuma", list->getHeaderSize(col));
  reg.writeIntEntry(section, "SzSplitter", splitter->getFirst()->getWidth());
}

// False with no edit; true when the user keeps it; otherwise the editor is asked to abandon and
// the result is whether editing is still on afterwards.
bool ORVDocumentListView::keepEdit() {
  if(!editing) return false;
  if(!ns_ORVMessageBox::question(nullptr, "Avertisment", texts->zEditQuestion, false)) return true;
  abandonEditor();
  return editing;
}

ORVString ORVDocumentListView::rowText(const ORVString& serie, int nr, const ORVString& data, const ORVString& benef,
                                       const ORVString& moneda, double value) const {
  // Serie "A", nr 7, value 12.5 gives "A-7\t<date>\t<partner>\t12.50", with the currency and a tab
  // before the value when withValuta.
  ORVString t = ORVString::formatted("%s-%d\t%s\t%s\t", serie.text(), nr, dateToText(data).text(), benef.text());
  if(withValuta) t.append(moneda).append('\t');
  return t.append(ORVString::formatted("%.2f", value));
}

// Sums each item's valueRon rather than the Suma column, so currency documents add in RON; the "
// RON" suffix appears only when amounts may be in other currencies.
void ORVDocumentListView::showTotal() {
  ORVDecimal sum;
  for(int i = 0; i < list->getNumItems(); ++i)
    sum = sum + static_cast<const ORVIconItem *>(list->getItem(i))->valueRon;
  count->setText(ORVString::formatted("%d", list->getNumItems()).text());
  ORVString t = sum.toString(decimalPrecision);
  if(withValuta) t.append(" RON");
  total->setText(t.text());
}

ORVIconItem *ORVDocumentListView::makeRow(const ORVString& text, int id, ORVSQLRecordset *) {
  return new ORVIconItem(text.text(), nullptr, nullptr, nullptr, idData(id));
}

ORVDecimal ORVDocumentListView::valueRon(double value, double curs, int multi) {
  return ORVViewFacturi::valueRon(ORVDecimal(value), ORVDecimal(curs), ORVDecimal(multi));
}

// keepEdit runs before anything is cleared, so a kept edit leaves list and editor untouched;
// filter values go into binds, not into the text.
bool ORVDocumentListView::loadList() {
  if(keepEdit()) return false;
  list->clearItems();
  clearDocument();
  ORVSQLBinds binds;
  ORVString cond = texts->buildFilter(binds, perioada->dateFrom(), perioada->dateTo(), filterSerie->getText().text(),
                                      filterNr->getText().text(), filterBenef->getText(), anulate->getCheck() != 0);
  getApp()->beginWaitCursor();
  try {
    ORVSQLRecordset rs(*g_database);
    // Columns: 0 id, 1 series-number, 2 date, 3 partner, 4 currency, 5 multiplier, 6 rate, 7 the
    // texts' value column; zExtraColumns follow from 8 for the subclass's makeRow.
    rs.exec(ORVString("SELECT id, serie || '-' || nr, data, benef_den, moneda, moneda_multi, curs_valutar, ") +
                texts->zValueColumn + texts->zExtraColumns + " FROM " + texts->zTable + cond + " ORDER BY serie, nr",
            binds);
    ORVString s, d, b, m, v;
    while(rs.next()) {
      rs.getString(1, s);
      rs.getString(2, d);
      rs.getString(3, b);
      rs.getString(4, m);
      rs.getString(7, v);
      ORVString t = s + "\t" + dateToText(d) + "\t" + b + "\t";
      if(withValuta) t.append(m).append('\t');
      // The displayed value is the column's text reformatted; the RON value below is computed
      // separately from the same column read as a double.
      t.append(reformatDecimal(v.text()).text());
      ORVIconItem *row = makeRow(t, rs.getIntValue(0), &rs);
      double val = 0, curs = 0;
      rs.getDouble(7, val);
      rs.getDouble(6, curs);
      // Row value, rate and multiplier are converted with valueRon, where a multiplier of 0 or
      // less counts as 1.
      row->valueRon = valueRon(val, curs, rs.getIntValue(5));
      list->appendItem(row);
    }
    // The reload shows the first row, as every document view does.
    if(list->getNumItems() > 0) {
      list->setCurrentItem(0);
      list->selectItem(0);
    }
    showTotal();
    if(filterBenef->isStale()) filterBenef->reload();
  }
  catch(const ORVException_old& e) {
    // The wait cursor ends before the message box, and also on the success path below, so it is
    // balanced either way.
    getApp()->endWaitCursor();
    ns_ORVMessageBox::exception(nullptr, "Eroare", texts->zListError, e);
    return false;
  }
  getApp()->endWaitCursor();
  return true;
}

// An id of 0 means the current row; an empty list or a row with id 0 counts as success with the
// document cleared, while a list with no current row shows zNoneSelected and fails.
bool ORVDocumentListView::loadDetails(int id) {
  if(keepEdit()) return false;
  clearDocument();
  if(id == 0) {
    if(list->getNumItems() == 0) return true;
    int cur = list->getCurrentItem();
    if(cur < 0) {
      showError(texts->zNoneSelected);
      return false;
    }
    id = itemId(list, cur);
    if(id == 0) return true;
  }
  return loadDocument(id);
}

long ORVDocumentListView::onCmdSelect(FXObject *, FXSelector, void *) {
  loadDetails(0);
  return 1;
}

int ORVDocumentListView::currentId() const {
  int cur = list->getCurrentItem();
  return cur >= 0 ? itemId(list, cur) : 0;
}

int ORVDocumentListView::findRow(int id) const {
  for(int i = 0; i < list->getNumItems(); ++i)
    if(itemId(list, i) == id) return i;
  return -1;
}

// A document not new and not found (for example filtered out) is not added and nothing is
// selected; a new one is appended even if the filter would exclude it.
void ORVDocumentListView::showSavedRow(int id, const ORVString& text, bool isNew, double value, double curs,
                                       int multi) {
  int index = isNew ? -1 : findRow(id);
  if(index >= 0)
    list->setItemText(index, text.text());
  else if(isNew)
    index = list->appendItem(makeRow(text, id, nullptr));
  if(index < 0) return;
  static_cast<ORVIconItem *>(list->getItem(index))->valueRon = valueRon(value, curs, multi);
  list->setCurrentItem(index);
  list->selectItem(index);
  list->makeItemVisible(index);
}

// The return says whether the query ran; taken is only set when it did, so callers must check the
// return first.
bool ORVDocumentListView::serieNrTaken(const ORVString& serie, int nr, bool& taken) const {
  try {
    // The series is bound, never pasted into the statement.
    ORVSQLRecordset rs(*g_database);
    ORVSQLBinds binds;
    binds.add(serie);
    binds.add(nr);
    rs.exec(ORVString("SELECT COUNT(*) FROM ") + texts->zTable + " WHERE serie=? AND nr=?", binds);
    taken = rs.next() && rs.getIntValue(0) > 0;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(nullptr, "Eroare", "Eroare la verificarea conflictului de serie şi număr:", e);
    return false;
  }
  return true;
}

void ORVDocumentListView::showError(const ORVString& text) {
  ns_ORVMessageBox::error(nullptr, "Eroare", text);
}

// The pronoun follows "să" with no space added, so it must bring its own leading space.
bool ORVDocumentListView::askConfigure(const ORVString& problem, const ORVString& pronoun) {
  return ns_ORVMessageBox::question(
      nullptr, "Eroare configurare",
      ORVString::formatted("%s.\nDoriţi să%s configuraţi acum?", problem.text(), pronoun.text()), true);
}

// afterRowChange then works with whatever row the list made current after the removal.
void ORVDocumentListView::removeCurrentRow() {
  int cur = list->getCurrentItem();
  if(cur >= 0) list->removeItem(cur);
  afterRowChange();
}

void ORVDocumentListView::afterRowChange() {
  int cur = list->getCurrentItem();
  if(cur >= 0) list->makeItemVisible(cur);
  selectionTotal();
  loadDetails(0);
  list->setFocus();
}

// Besides the recount, the partner filter is marked stale so the next loadList reloads its names.
void ORVDocumentListView::selectionTotal() {
  showTotal();
  filterBenef->invalidate();
}
