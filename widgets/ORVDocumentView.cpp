// The delivery-note, proforma and receipt views differ in their table, their nouns and their
// editor; everything else of their list side is here once, so that a fix of the list, its
// total or a command's transaction reaches every kind.
#include "widgets/ORVDocumentView.h"

#include "core/ORVException_old.h"
#include "core/ORVTextUtils.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVWaitCursor.h"
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include <cstdint>
#include <optional>

using namespace FX;

// Enter in the series or number field and toggling the cancelled check box send ID_FILTER, which
// reloads the list; a command from the list loads the current row's document.
FXDEFMAP(ORVDocumentView)
ORVDocumentViewMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVDocumentView::ID_FILTER, ORVDocumentView::reload),
    FXMAPFUNC(SEL_COMMAND, ORVDocumentView::ID_LIST, ORVDocumentView::onCmdSelect),
};
// Abstract because the editor hooks are pure virtual, so FOX's class factory cannot make an
// instance of this class itself.
FXIMPLEMENT_ABSTRACT(ORVDocumentView, ORVViewBase, ORVDocumentViewMap, ARRAYNUMBER(ORVDocumentViewMap))

namespace {

// The list's item data is not a pointer to memory but the document id packed into the pointer
// value; idData packs it the same way, so itemId(idData(id)) gives back id and findRow can match
// by the packed value.
int itemId(const FXIconList *list, int index) {
  return static_cast<int>(reinterpret_cast<intptr_t>(list->getItemData(index)));
}

void *idData(int id) {
  return reinterpret_cast<void *>(static_cast<intptr_t>(id));
}

// Message boxes of the view are placed over the main window, not over the view.
FXWindow *boxOwner() {
  return ns_ORVMessageBox::mainOwner();
}

} // namespace

// The header order here is the one restoreListLayout, saveListLayout, rowText and loadList assume:
// number, date, partner, currency (only withValuta), amount; the amount is column 3 without the
// currency and 4 with it.
ORVDocumentView::ORVDocumentView(FXComposite *parent, const ORVDocumentKind& kind, bool valuta)
    : ORVViewBase(parent), withValuta(valuta), m_kind(&kind) {
  splitter =
      new FXSplitter(this, FXuint(SPLITTER_HORIZONTAL) | SPLITTER_TRACKING | FXuint(LAYOUT_FILL_X) | LAYOUT_FILL_Y);
  auto *left = new FXVerticalFrame(splitter, FXuint(LAYOUT_FILL_X) | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  toolbar = new ORVToolbar(left);
  toolbar->addCaption(kind.zCaption);
  auto *frame = new FXVerticalFrame(left, FXuint(FRAME_SUNKEN) | FXuint(LAYOUT_FILL_X) | LAYOUT_FILL_Y, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0);

  auto *filters = new FXVerticalFrame(frame, LAYOUT_FILL_X);
  // The interval's two dates are ignored here because reload reads them back through filter().
  perioada = std::make_unique<ORVDateInterval>(
      filters, [this](const ORVString&, const ORVString&) { reload(nullptr, 0, nullptr); });
  auto *row = new FXHorizontalFrame(filters, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(row, "Serie", nullptr, FXuint(LABEL_NORMAL) | LAYOUT_CENTER_Y);
  filterSerie =
      new FXTextField(row, 10, this, ID_FILTER, FXuint(TEXTFIELD_ENTER_ONLY) | FXuint(FRAME_SUNKEN) | FRAME_THICK);
  new FXLabel(row, "   Număr", nullptr, FXuint(LABEL_NORMAL) | LAYOUT_CENTER_Y);
  filterNr = new FXTextField(row, 10, this, ID_FILTER,
                             FXuint(TEXTFIELD_ENTER_ONLY) | TEXTFIELD_INTEGER | FXuint(FRAME_SUNKEN) | FRAME_THICK);
  new FXFrame(row, LAYOUT_FIX_WIDTH, 0, 0, 20, 1);
  anulate = new FXCheckButton(row, kind.zCancelled, this, ID_FILTER, FXuint(CHECKBUTTON_NORMAL) | LAYOUT_CENTER_Y);
  row = new FXHorizontalFrame(filters, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(row, kind.zPartner, nullptr, FXuint(LABEL_NORMAL) | LAYOUT_CENTER_Y);
  filterPartner = new ORVWidgetFilterBeneficiar(row, kind.zTable);
  // A new partner resets the period before reloading, so the list is not narrowed by a period
  // chosen earlier.
  filterPartner->onChange = [this](const ORVString&) {
    perioada->reset();
    reload(nullptr, 0, nullptr);
  };

  list = new FXIconList(frame, this, ID_LIST,
                        FXuint(ICONLIST_DETAILED) | ICONLIST_BROWSESELECT | FXuint(LAYOUT_FILL_X) | LAYOUT_FILL_Y);
  list->getHeader()->setFrameStyle(FRAME_RAISED);
  list->appendHeader("Serie-Număr", nullptr, 80);
  list->appendHeader("Data", nullptr, 80);
  list->appendHeader(kind.zPartner, nullptr, 228);
  if(withValuta) list->appendHeader("Moneda\tMoneda", nullptr, 50);
  list->appendHeader("Suma", nullptr, 50);
  // The last header is the amount in both layouts, so it is right-aligned without knowing whether
  // the currency column exists.
  list->getHeader()->setItemJustify(list->getNumHeaders() - 1, FXHeaderItem::RIGHT);

  row = new FXHorizontalFrame(frame, FXuint(FRAME_RAISED) | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  new FXLabel(row, "Înregistrări găsite:", nullptr, FXuint(LABEL_NORMAL) | LAYOUT_CENTER_Y);
  count = new FXTextField(row, 8, nullptr, 0, FXuint(TEXTFIELD_READONLY) | FRAME_SUNKEN);
  new FXLabel(row, kind.zTotalLabel, nullptr, FXuint(LABEL_NORMAL) | LAYOUT_CENTER_Y);
  total = new FXTextField(row, 18, nullptr, 0, FXuint(TEXTFIELD_READONLY) | FRAME_SUNKEN);
  // The read-only status fields take the bar's colour so they read as labels.
  count->setBackColor(row->getBackColor());
  total->setBackColor(row->getBackColor());

  editorPane = new FXVerticalFrame(splitter, FXuint(LAYOUT_FILL_X) | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
}

ORVDocumentView::ORVDocumentView() = default;
ORVDocumentView::~ORVDocumentView() = default;

ORVDocumentFilter ORVDocumentView::filter() const {
  ORVDocumentFilter f;
  f.dateFrom = perioada->dateFrom();
  f.dateTo = perioada->dateTo();
  f.serie = ORVString(filterSerie->getText().text());
  f.nr = ORVString(filterNr->getText().text());
  f.partner = filterPartner->getText();
  f.anulat = anulate->getCheck() != FALSE;
  return f;
}

// The filter is read when the button is clicked, not when the action is made, so the action
// follows later edits of the controls.
std::function<void(ORVToolButton *)> ORVDocumentView::withFilter(void (*fn)(const ORVString&, const ORVString&,
                                                                            const ORVString&, const ORVString&,
                                                                            const ORVString&, bool)) {
  return [this, fn](ORVToolButton *) {
    const ORVDocumentFilter f = filter();
    fn(f.dateFrom, f.dateTo, f.serie, f.nr, f.partner, f.anulat);
  };
}

// The counter puts the amount's width in column 3 or 4 as withValuta chose; the defaults equal the
// constructor's widths, and the split defaults to 440 pixels.
void ORVDocumentView::restoreListLayout() {
  FXRegistry& reg = getApp()->reg();
  const char *zSection = m_kind->zSection;
  int col = 0;
  list->setHeaderSize(col++, reg.readIntEntry(zSection, "SzNr", 80));
  list->setHeaderSize(col++, reg.readIntEntry(zSection, "SzData", 80));
  list->setHeaderSize(col++, reg.readIntEntry(zSection, m_kind->zPartnerKey, 228));
  if(withValuta) list->setHeaderSize(col++, reg.readIntEntry(zSection, "SzMoneda", 50));
  list->setHeaderSize(col, reg.readIntEntry(zSection, "SzSuma", 50));
  splitter->setSplit(0, reg.readIntEntry(zSection, "SzSplitter", 440));
}

void ORVDocumentView::saveListLayout() {
  FXRegistry& reg = getApp()->reg();
  const char *zSection = m_kind->zSection;
  int col = 0;
  reg.writeIntEntry(zSection, "SzNr", list->getHeaderSize(col++));
  reg.writeIntEntry(zSection, "SzData", list->getHeaderSize(col++));
  reg.writeIntEntry(zSection, m_kind->zPartnerKey, list->getHeaderSize(col++));
  if(withValuta) reg.writeIntEntry(zSection, "SzMoneda", list->getHeaderSize(col++));
  reg.writeIntEntry(zSection, "SzSuma", list->getHeaderSize(col));
  reg.writeIntEntry(zSection, "SzSplitter", splitter->getSplit(0));
}

// showCancelled runs before loadList, so the editor's buttons follow the check box even when
// loadList returns false; details load only after a successful load with rows. Returns 1 so FOX
// treats the message as handled.
long ORVDocumentView::reload(FXObject *, FXSelector, void *) {
  showCancelled(anulate->getCheck() != FALSE);
  if(loadList() && list->getNumItems() > 0) loadDetails(0);
  return 1;
}

// The id 0 makes loadDetails take the list's current row.
long ORVDocumentView::onCmdSelect(FXObject *, FXSelector, void *) {
  loadDetails(0);
  return 1;
}

// No edit: false. A "no" answer (the default) keeps the edit: true. On "yes" abandonEdit sends the
// discard back to the view, and `editing` then tells whether the edit is still going on.
bool ORVDocumentView::keepEdit() {
  if(!editing) return false;
  if(!ns_ORVMessageBox::question(boxOwner(), "Avertisment", m_kind->zEditQuestion, false)) return true;
  abandonEdit();
  return editing;
}

// The multiplier is tested at 8 decimals, so 0 or a negative counts as 1. Example: amount 1000,
// rate 22.5, multiplier 100 gives 1000 × 0.225 = 225; amount 100, rate 4.9, multiplier 1 gives
// 490.
ORVDecimal ORVDocumentView::valueRon(const ORVDecimal& amount, const ORVDecimal& curs, const ORVDecimal& multi) {
  static const ORVDecimal one(1);
  const ORVDecimal& divisor = multi.toScaled(8) > 0 ? multi : one;
  // A RON document's amount stays exactly as stored.
  if(divisor == one && curs == one) return amount;
  return amount * (curs / divisor);
}

// The form the list query and putRow use with the values read as doubles.
ORVDecimal ORVDocumentView::valueRon(double amount, double curs, int multi) {
  return valueRon(ORVDecimal(amount), ORVDecimal(curs), ORVDecimal(multi));
}

// The base row has no icons and ignores the record; only the packed id is stored.
ORVIconItem *ORVDocumentView::makeRow(const ORVString& text, int id, ORVSQLRecordset *) {
  return new ORVIconItem(text.text(), nullptr, nullptr, nullptr, idData(id));
}

// Example: serie "AV", nr 12 and the currency column give "AV-12\tdate\tpartner\tmoneda\t"
// followed by the value with two decimals.
ORVString ORVDocumentView::rowText(const ORVString& serie, int nr, const ORVString& data, const ORVString& partner,
                                   const ORVString& moneda, double val) const {
  ORVString t = ORVString::formatted("%s-%d\t%s\t%s\t", serie.text(), nr, dateToText(data).text(), partner.text());
  if(withValuta) t.append(moneda).append('\t');
  return t.append(ORVString::formatted("%.2f", val));
}

// Every row must be an ORVIconItem carrying its RON value, which makeRow and putRow ensure for the
// rows they add.
void ORVDocumentView::showTotal() {
  // Summed from the rows in decimal arithmetic, so that the total is the sum of what the rows hold.
  ORVDecimal sum;
  const int rows = list->getNumItems();
  for(int i = 0; i < rows; ++i)
    sum = sum + static_cast<const ORVIconItem *>(list->getItem(i))->valueRon;
  count->setText(ORVString::formatted("%d", rows).text());
  ORVString t = sum.toString(decimalPrecision);
  // With the currency column rows can be in other currencies, so the suffix says the total is in
  // RON.
  if(withValuta) t.append(" RON");
  total->setText(t.text());
}

bool ORVDocumentView::loadList() {
  count->setText(FXString::null);
  total->setText(FXString::null);
  if(keepEdit()) return false;
  list->clearItems();
  clearForm();
  const ORVDocumentFilter f = filter();
  ORVSQLBinds binds;
  // The kind's filter writes only placeholders into the WHERE text and appends their values to
  // binds.
  const ORVString where = m_kind->buildFilter(binds, f.dateFrom, f.dateTo, f.serie, f.nr, f.partner, f.anulat);
  // Held in an optional so the catch can drop the wait cursor before the error box shows.
  std::optional<ORVWaitCursor> wait(std::in_place);
  try {
    ORVSQLRecordset rs(*g_database);
    // Column indices: 0 id, 1 series-number, 2 date, 3 partner, 4 currency, 5 multiplier, 6 rate,
    // 7 the kind's value column, then the kind's extra columns, which begin with their own ", ".
    rs.exec(ORVString("SELECT id, serie || '-' || nr, data, benef_den, moneda, moneda_multi, curs_valutar, ") +
                m_kind->zValueColumn + m_kind->zExtraColumns + " FROM " + m_kind->zTable + where +
                " ORDER BY serie, nr",
            binds);
    ORVString serieNr, data, partner, moneda, value;
    while(rs.next()) {
      rs.getString(1, serieNr);
      rs.getString(2, data);
      rs.getString(3, partner);
      rs.getString(4, moneda);
      // The value is read as text for display and again as a double for the RON total.
      rs.getString(7, value);
      ORVString t = serieNr + "\t" + dateToText(data) + "\t" + partner + "\t";
      if(withValuta) t.append(moneda).append('\t');
      t.append(reformatDecimal(value.text()).text());
      // The record goes to makeRow so a derived view can read the extra columns from index 8 on.
      ORVIconItem *row = makeRow(t, rs.getIntValue(0), &rs);
      double val = 0, curs = 0;
      rs.getDouble(7, val);
      rs.getDouble(6, curs);
      row->valueRon = valueRon(val, curs, rs.getIntValue(5));
      list->appendItem(row);
    }
  }
  catch(const ORVException_old& e) {
    wait.reset();
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", m_kind->zListError, e);
    return false;
  }
  // The first row is made current and selected, so reload's loadDetails(0) finds it.
  if(list->getNumItems() > 0) {
    list->setCurrentItem(0);
    list->selectItem(0);
  }
  showTotal();
  // The partner names are fetched again only after selectionTotal marked them stale.
  if(filterPartner->isStale()) filterPartner->reload();
  return true;
}

// With id 0 the current row is taken: an empty list loads nothing and succeeds, rows without a
// current one give an error box, and a current id of 0 loads nothing.
bool ORVDocumentView::loadDetails(int id) {
  if(keepEdit()) return false;
  clearDocument();
  if(id == 0) {
    if(list->getNumItems() == 0) return true;
    if(list->getCurrentItem() < 0) {
      ns_ORVMessageBox::error(boxOwner(), "Eroare", m_kind->zNoneSelected);
      return false;
    }
    id = currentId();
    if(id == 0) return true;
  }
  ORVString error;
  if(!loadDocument(id, error)) {
    // Cleared again so a half-loaded model is not left in the form.
    clearDocument();
    ns_ORVMessageBox::error(boxOwner(), "Eroare", ORVString(m_kind->zLoadError) + error);
    return false;
  }
  return true;
}

// Errors are not shown here; on failure the model and form stay cleared.
void ORVDocumentView::reloadCurrent() {
  ORVString error;
  clearDocument();
  if(const int id = currentId()) loadDocument(id, error);
}

int ORVDocumentView::currentId() const {
  const int cur = list->getCurrentItem();
  return cur < 0 ? 0 : itemId(list, cur);
}

int ORVDocumentView::findRow(int id) const {
  return list->findItemByData(idData(id));
}

// A null record is passed to makeRow because a document just saved has no query record; an id not
// listed leaves the list unchanged. killSelection before selectItem leaves this row as the only
// selected one.
void ORVDocumentView::putRow(int id, const ORVString& text, bool append, double amount, double curs, int multi) {
  const int index = append ? list->appendItem(makeRow(text, id, nullptr)) : findRow(id);
  if(index < 0) return;
  if(!append) list->setItemText(index, text.text());
  static_cast<ORVIconItem *>(list->getItem(index))->valueRon = valueRon(amount, curs, multi);
  list->setCurrentItem(index);
  list->killSelection();
  list->selectItem(index);
}

void ORVDocumentView::removeCurrentRow() {
  const int cur = list->getCurrentItem();
  if(cur >= 0) list->removeItem(cur);
}

// The status is recounted before the current document loads, and the list takes the focus last.
void ORVDocumentView::afterRowChange() {
  const int cur = list->getCurrentItem();
  if(cur >= 0) list->makeItemVisible(cur);
  selectionTotal();
  loadDetails(0);
  list->setFocus();
}

void ORVDocumentView::selectionTotal() {
  showTotal();
  filterPartner->invalidate();
}

// Only ORVException_old is caught; any other exception passes to the caller.
bool ORVDocumentView::runTransaction(const std::function<void()>& body, const char *zError) {
  try {
    g_database->transaction(body);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", zError, e);
    return false;
  }
  return true;
}

// -1 tells a database error apart from a count of 0.
int ORVDocumentView::countSerieNr(const char *zTable, const ORVString& serie, int nr) {
  try {
    ORVSQLBinds binds;
    binds.add(serie);
    binds.add(nr);
    return g_database->count(zTable, "serie=? AND nr=?", binds);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare la verificarea conflictului de serie şi număr:", e);
    return -1;
  }
}

// The pronoun follows "să" with no space between: " o" gives "Doriţi să o configuraţi acum?", an
// empty one "Doriţi să configuraţi acum?".
bool ORVDocumentView::askConfigure(const ORVString& problem, const char *zPronoun) {
  return ns_ORVMessageBox::question(
      boxOwner(), "Eroare configurare",
      ORVString::formatted("%s.\nDoriţi să%s configuraţi acum?", problem.text(), zPronoun), true);
}

void ORVDocumentView::showError(const ORVString& text) {
  ns_ORVMessageBox::error(boxOwner(), "Eroare", text);
}
