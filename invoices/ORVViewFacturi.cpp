// The invoice view: the filter form and the list on the left, the editor on the right. The
// list is rebuilt from one query per filter change; the RON value of each row is computed
// once while loading, so the status line only adds stored values.
#include "invoices/ORVViewFacturi.h"

#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "efactura/ORVDlgListEFactura.h"
#include "efactura/ORVEFacturaImages.h"
#include "exports/ORVDocumentExports.h"
#include "invoices/ORVFacturaCopie.h"
#include "invoices/ORVViewFacturiImages.h"
#include "models/ORVApplicationSettings.h"
#include "printing/ORVPrnBorderouDlg.h"
#include "widgets/ORVDateInterval.h"
#include "widgets/ORVDocumentView.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVIconItem.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWaitCursor.h"
#include "widgets/ORVWidgetFilterBeneficiar.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <optional>
#include <unordered_set>

using namespace FX;

// The four commands the view answers: the payment boxes go to onCmdFilter, the other filter
// controls to reload, a list row to onCmdSelect, and each editor action to onCmdEditor with the
// action code as its data.
FXDEFMAP(ORVViewFacturi)
ORVViewFacturiMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVViewFacturi::ID_FILTER, ORVViewFacturi::onCmdFilter),
    FXMAPFUNC(SEL_COMMAND, ORVViewFacturi::ID_RELOAD, ORVViewFacturi::reload),
    FXMAPFUNC(SEL_COMMAND, ORVViewFacturi::ID_SELECT, ORVViewFacturi::onCmdSelect),
    FXMAPFUNC(SEL_COMMAND, ORVViewFacturi::ID_EDITOR, ORVViewFacturi::onCmdEditor),
};
FXIMPLEMENT(ORVViewFacturi, ORVViewBase, ORVViewFacturiMap, ARRAYNUMBER(ORVViewFacturiMap))

namespace {

// Registry section under which restoreLayout and saveLayout keep the column widths and the
// splitter position.
constexpr const char *kSection = "ORVViewFacturi";
constexpr const char *kEditQuestion = "Atenţie, aveţi o factură în curs de editare!\nDoriţi să abandonaţi editarea?";
// loadList reads these columns by index: 0 id, 1 reversal link, 2 e-Factura id, 3 its status, 4
// serie and nr joined by a dash, up to 14 the e-mail time. The WHERE text from buildFilter is
// appended after it.
constexpr const char *kListQuery =
    "SELECT id, id_fact_storno, id_efactura, status_efactura, serie || '-' || nr, data, scadenta, benef_den, "
    "moneda, moneda_multi, curs_valutar, tot, achitat_val, achitat_data, email_sent_time FROM facturi";

// Labels of the payment boxes in bit order: box i sets bit 1 << i in paymentFilter, so "Achitate"
// is 1 and "Restanţe" is 16.
const char *const kPaymentLabels[5] = {"Achitate", "Achitate parţial", "În termen", "Scadenţe", "Restanţe"};

// One list column: its title, its width key and default, its alignment in the header.
struct Column {
  // Header text; a TAB splits it into the shown title and the tooltip that FacturiList::tips
  // keeps.
  const char *zTitle;
  // Registry key of the width within kSection; width is the default used when the key is absent.
  const char *zKey;
  int width;
  FXuint justify;
};

const Column kColNr = {"Serie-Număr", "SzNr", 80, FXHeaderItem::LEFT};
const Column kColData = {"Data", "SzData", 80, FXHeaderItem::CENTER_X};
const Column kColCump = {"Cumpărător", "SzCump", 228, FXHeaderItem::LEFT};
const Column kColMoneda = {"Moneda\tMoneda", "SzMoneda", 50, FXHeaderItem::CENTER_X};
const Column kColSuma = {"Suma", "SzSuma", 50, FXHeaderItem::RIGHT};
const Column kColAchitat = {"Achitat", "SzAchitat", 50, FXHeaderItem::RIGHT};
const Column kColAchitatData = {"Data ach.\tData achitării", "SzAchitatData", 80, FXHeaderItem::CENTER_X};

// The columns as the invoicing switches decide them.
std::vector<const Column *> columns() {
  // This order is the header index that createList, restoreLayout and saveLayout use, and the TAB
  // order of rowText, so all of them follow the same switches. With both switches on there are
  // seven columns; with both off, four.
  std::vector<const Column *> cols = {&kColNr, &kColData, &kColCump};
  if(g_valutaFacturi) cols.push_back(&kColMoneda);
  cols.push_back(&kColSuma);
  if(g_trackPlati) {
    cols.push_back(&kColAchitat);
    cols.push_back(&kColAchitatData);
  }
  return cols;
}

// The invoice list: FOX 1.6 header items draw their whole text, so the tip after a title's
// TAB is kept here and answered when the header asks for its tooltip.
class FacturiList : public FXIconList {
  FXDECLARE(FacturiList)
protected:
  FacturiList() {}

public:
  std::vector<FXString> tips; // per header item; empty: no tip

  FacturiList(FXComposite *parent, FXObject *target, FXSelector sel, FXuint opts)
      : FXIconList(parent, target, sel, opts) {}

  // Asks the header which item lies under the cursor. With no tip for that item the handler
  // returns 0 and sets no text; otherwise it sends the tip to the asking tooltip through
  // ID_SETSTRINGVALUE and claims the message.
  long onQueryHeaderTip(FXObject *sender, FXSelector, void *) {
    FXint x, y;
    FXuint buttons;
    header->getCursorPosition(x, y, buttons);
    const int index = header->getItemAt(x);
    if(index < 0 || index >= static_cast<int>(tips.size()) || tips[index].empty()) return 0;
    // A local copy, because the message carries a pointer to a mutable FXString.
    FXString tip = tips[index];
    sender->handle(this, FXSEL(SEL_COMMAND, FXWindow::ID_SETSTRINGVALUE), &tip);
    return 1;
  }
};

// Routes tooltip queries that carry ID_HEADER_CHANGE, the id FXIconList gives its header, to
// onQueryHeaderTip.
FXDEFMAP(FacturiList)
FacturiListMap[] = {
    FXMAPFUNC(SEL_QUERY_TIP, FXIconList::ID_HEADER_CHANGE, FacturiList::onQueryHeaderTip),
};
FXIMPLEMENT(FacturiList, FXIconList, FacturiListMap, ARRAYNUMBER(FacturiListMap))

// Days since an epoch for a civil date (proleptic Gregorian), for date arithmetic without
// the time zone's help.
int64_t daysFromCivil(int y, int m, int d) {
  // January and February count as the last months of the previous year, so the leap day falls at
  // the end of the shifted year. An era is a 400-year cycle of 146097 days, floored for negative
  // years.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the shifted year: March gives (153*0+2)/5 = 0, April (153*1+2)/5 = 31, January
  // (153*10+2)/5 = 306. The d - 1 makes the first of the month day 0 of it.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  // Days within the era: 365 per year, plus a leap day every fourth year, less one every
  // hundredth. yoe runs 0..399, so the 400-year rule is carried by the era.
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // Only differences between results are used (a due date against today), so the epoch's own value
  // never matters.
  return era * 146097 + doe;
}

// The day number of a YYYY-MM-DD or YYYYMMDD text; false when it is neither.
bool parseDay(const ORVString& text, int64_t& day) {
  // Accepts only two exact shapes: ten characters with dashes at positions 4 and 7, or eight
  // characters. Any other length returns false and leaves day unchanged.
  const char *z = text.text();
  const int n = text.length();
  int y = 0, m = 0, d = 0;
  // Reads exactly count decimal digits into out; any non-digit fails the whole parse.
  auto digits = [](const char *p, int count, int& out) {
    out = 0;
    for(int i = 0; i < count; i++) {
      if(p[i] < '0' || p[i] > '9') return false;
      out = out * 10 + (p[i] - '0');
    }
    return true;
  };
  if(n == 10 && z[4] == '-' && z[7] == '-') {
    if(!digits(z, 4, y) || !digits(z + 5, 2, m) || !digits(z + 8, 2, d)) return false;
  }
  else if(n == 8) {
    if(!digits(z, 4, y) || !digits(z + 4, 2, m) || !digits(z + 6, 2, d)) return false;
  }
  else {
    return false;
  }
  // The month must be 1-12 and the day 1-31 before conversion.
  if(m < 1 || m > 12 || d < 1 || d > 31) return false;
  day = daysFromCivil(y, m, d);
  return true;
}

// Today by the system's local clock (not the network-corrected one), as a day number.
int64_t localToday() {
  // localtime_r fills a tm owned by the caller. Its years count from 1900 and its months from 0,
  // hence the +1900 and +1.
  const time_t now = time(nullptr);
  struct tm t;
  localtime_r(&now, &t);
  return daysFromCivil(t.tm_year + 1900, t.tm_mon + 1, t.tm_mday);
}

// Builds an icon from PNG bytes, blended on white.
FXIcon *pngIcon(FXApp *app, const unsigned char *bytes) {
  // release() hands the icon out of its smart pointer, so the caller owns it; the view frees its
  // own icons in the destructor.
  return ORVIcon::fromPng(app, bytes, FXRGB(255, 255, 255)).release();
}

// A NULL column leaves the default-constructed ORVDecimal, so a missing amount, rate or multiplier
// reads as that default instead of failing.
ORVDecimal decimalAt(const ORVSQLRecordset& rs, int column) {
  ORVDecimal value;
  if(rs.get(column)) rs.getDecimal(column, value);
  return value;
}

} // namespace

ORVViewFacturi::ORVViewFacturi(FXComposite *parent) : ORVViewBase(parent) {
  editingMessage = "Aveţi o factură în curs de editare.";
  initIcons();
  FXApp *app = getApp();
  // The entries follow the Icon enum order, because icons[i] is indexed by that enum everywhere.
  const unsigned char *images[IconCount] = {
      g_imgRowPaid,  g_imgRowPartial,          g_imgRowReversed,      g_imgRowDueSoon,       g_imgRowOverdue,
      g_imgRowBlank, g_imgEFacturaInAsteptare, g_imgEFacturaValidata, g_imgEFacturaRespinsa, g_imgRowEmailed};
  for(int i = 0; i < IconCount; i++)
    icons[i] = pngIcon(app, images[i]);

  // The left pane holds the toolbar, filter, list and status; the right pane holds the editor,
  // which editor.create fills.
  splitter = new FXSplitter(this, SPLITTER_HORIZONTAL | SPLITTER_TRACKING | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  // The left pane packs its children so that the editor's floating article toolbar can
  // place itself over the list.
  auto *left = new FXPacker(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *right = new FXVerticalFrame(splitter, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);

  // Each tool works on the current filter or on the listed rows, not on the invoice in the editor.
  auto *toolbar = new ORVToolbar(left);
  toolbar->addCaption("Facturi");
  toolbar->addButton("Exportă selecţia curentă (xls, csv, tab)", g_iconExportList,
                     [this](ORVToolButton *) { exportList(); });
  toolbar->addButton("Tipăreşte borderou de facturi pentru selecţia curentă", g_iconListReport,
                     [this](ORVToolButton *) { printList(); });
  toolbar->addButton("Exportă pentru contabilitate (Charisma, SAGA C.)", g_iconAccountingExport,
                     [this](ORVToolButton *) { exportContab(); });
  toolbar->addButton("Generează toate facturile pentru selecţia curentă", g_iconGenerateAll,
                     [this](ORVToolButton *) { generateAll(); });
  toolbar->addButton("Verificare facturi transmise la ANAF", g_iconEFactura,
                     [this](ORVToolButton *) { checkEFactura(); });

  auto *frame = new FXVerticalFrame(left, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  createFilter(frame);
  createList(frame);
  createStatus(frame);
  // The editor is built last, into both panes, and reports its actions to this view as ID_EDITOR.
  editor.create(left, right, this, ID_EDITOR);
}

void ORVViewFacturi::createFilter(FXComposite *frame) {
  auto *form = new FXVerticalFrame(frame, LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  // Any change of the interval reloads the list at once.
  dateInterval = new ORVDateInterval(form, [this](const ORVString&, const ORVString&) { reload(nullptr, 0, nullptr); });

  auto *serieRow = new FXHorizontalFrame(form, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(serieRow, "Serie", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  // With ENTER_ONLY, the series, number and work-point fields reload the list only when Enter is
  // pressed, not on each keystroke.
  const FXuint fieldOpts = TEXTFIELD_NORMAL | TEXTFIELD_ENTER_ONLY;
  serieField = new ORVTextField(serieRow, 10, this, ID_RELOAD, fieldOpts);
  new FXLabel(serieRow, "   Număr", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  nrField = new ORVTextField(serieRow, 10, this, ID_RELOAD, fieldOpts);
  new FXFrame(serieRow, LAYOUT_FIX_WIDTH, 0, 0, 20, 0);
  chkAnulate = new FXCheckButton(serieRow, "Facturi anulate", this, ID_RELOAD, CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y);

  // Without payment tracking no payment boxes are made, the chkPayment entries stay null, and the
  // ANAF box joins the series row.
  FXComposite *netransmiseRow = serieRow;
  if(g_trackPlati) {
    auto *paymentRow = new FXHorizontalFrame(form, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
    for(int i = 0; i < 5; i++)
      chkPayment[i] = new FXCheckButton(paymentRow, kPaymentLabels[i], this, ID_FILTER);
    netransmiseRow = paymentRow;
  }
  chkNetransmise =
      new FXCheckButton(netransmiseRow, "Netransmise la ANAF", this, ID_RELOAD, CHECKBUTTON_NORMAL | LAYOUT_CENTER_Y);

  auto *benefRow = new FXHorizontalFrame(form, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(benefRow, "Cumpărător", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  benefFilter = new ORVWidgetFilterBeneficiar(benefRow, "facturi");
  // A buyer change resets the date interval, then reloads the list.
  benefFilter->onChange = [this](const ORVString&) {
    dateInterval->reset();
    reload(nullptr, 0, nullptr);
  };

  plucruRow = new FXHorizontalFrame(form, LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  new FXLabel(plucruRow, "Punct de lucru", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  plucruField = new ORVTextField(plucruRow, 0, this, ID_RELOAD, fieldOpts | LAYOUT_FILL_X);
  // The work-point row is always built but stays hidden without buyer work points; currentFilter
  // reads its field only when g_benefPlucru is set.
  if(!g_benefPlucru) plucruRow->hide();
}

void ORVViewFacturi::createList(FXComposite *frame) {
  // The list sends ID_SELECT when the row changes. BROWSESELECT keeps a single selected row, the
  // one that loadDetails(0) reads.
  auto *facturi = new FacturiList(frame, this, ID_SELECT,
                                  ICONLIST_DETAILED | ICONLIST_BROWSESELECT | LAYOUT_FILL_X | LAYOUT_FILL_Y);
  list = facturi;
  list->getHeader()->setFrameStyle(FRAME_RAISED);
  for(const Column *col : columns()) {
    // A title such as "Data ach.\tData achitării" shows "Data ach." in the header and keeps "Data
    // achitării" as its tip. A title without a TAB pushes an empty tip, so tips stays indexed like
    // the header.
    const char *zTab = strchr(col->zTitle, '\t');
    list->appendHeader(zTab ? FXString(col->zTitle, static_cast<int>(zTab - col->zTitle)) : FXString(col->zTitle),
                       nullptr, col->width);
    facturi->tips.push_back(zTab ? FXString(zTab + 1) : FXString());
    // Index of the header just appended, for its justification.
    const int i = list->getNumHeaders() - 1;
    list->getHeader()->setItemJustify(i, col->justify | FXHeaderItem::CENTER_Y);
  }
}

void ORVViewFacturi::createStatus(FXComposite *frame) {
  auto *row = new FXHorizontalFrame(frame, FRAME_RAISED | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  new FXLabel(row, "Înregistrări găsite:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  countField = new FXTextField(row, 8, nullptr, 0, TEXTFIELD_READONLY | FRAME_SUNKEN | FRAME_THICK);
  new FXLabel(row, "     Valoare facturi:", nullptr, LABEL_NORMAL | LAYOUT_CENTER_Y);
  totalField = new FXTextField(row, 18, nullptr, 0, TEXTFIELD_READONLY | FRAME_SUNKEN | FRAME_THICK);
  // The read-only fields take the row's background so they read as labels.
  countField->setBackColor(row->getBackColor());
  totalField->setBackColor(row->getBackColor());
}

ORVViewFacturi::~ORVViewFacturi() {
  // The rows point at the icons: empty the list before they go.
  if(list) list->clearItems();
  for(FXIcon *& icon : icons) {
    delete icon;
    icon = nullptr;
  }
}

// FOX icons can be drawn only after they are created, which must follow the view's own create.
void ORVViewFacturi::create() {
  ORVViewBase::create();
  for(FXIcon *icon : icons)
    icon->create();
}

const char *ORVViewFacturi::kind() const {
  return "facturi";
}

// Widths are read through the same column vector that built the header, so each key reaches its
// own header even when optional columns are absent. The splitter defaults to 440 pixels.
void ORVViewFacturi::restoreLayout() {
  FXRegistry& reg = getApp()->reg();
  const std::vector<const Column *> cols = columns();
  for(size_t i = 0; i < cols.size(); i++)
    list->setHeaderSize(static_cast<int>(i), reg.readIntEntry(kSection, cols[i]->zKey, cols[i]->width));
  splitter->setSplit(0, reg.readIntEntry(kSection, "SzSplitter", 440));
  editor.restoreLayout();
}

void ORVViewFacturi::saveLayout() {
  FXRegistry& reg = getApp()->reg();
  const std::vector<const Column *> cols = columns();
  for(size_t i = 0; i < cols.size(); i++)
    reg.writeIntEntry(kSection, cols[i]->zKey, list->getHeaderSize(static_cast<int>(i)));
  reg.writeIntEntry(kSection, "SzSplitter", splitter->getSplit(0));
  editor.saveLayout();
}

long ORVViewFacturi::reload(FXObject *, FXSelector, void *) {
  // The editor learns whether cancelled invoices are shown before the list loads. loadDetails runs
  // only when loadList succeeded and found rows.
  editor.showingCancelled = chkAnulate->getCheck() != FALSE;
  if(loadList() && list->getNumItems() > 0) loadDetails(0);
  return 1;
}

long ORVViewFacturi::onCmdFilter(FXObject *, FXSelector, void *) {
  // Rebuilds the mask from the boxes: ticking "Achitate" and "Restanţe" gives 1 | 16 = 17. Null
  // boxes, present without payment tracking, leave it 0.
  paymentFilter = 0;
  for(int i = 0; i < 5; i++)
    if(chkPayment[i] && chkPayment[i]->getCheck()) paymentFilter |= 1 << i;
  if(loadList() && list->getNumItems() > 0) loadDetails(0);
  return 1;
}

long ORVViewFacturi::onCmdSelect(FXObject *, FXSelector, void *) {
  // Row changes go through loadDetails, which first offers to abandon an edit in progress.
  loadDetails(0);
  return 1;
}

// The user may keep the edit (false) or abandon it through the editor's discard.
bool ORVViewFacturi::abandonEdit() {
  // With no edit there is nothing to abandon. On yes, editor.discard drops the edit before the
  // caller reloads.
  if(!editing) return true;
  if(!ns_ORVMessageBox::question(ns_ORVMessageBox::mainOwner(), "Avertisment", kEditQuestion, false)) return false;
  editor.discard();
  return true;
}

ORVFacturiFilter ORVViewFacturi::currentFilter() const {
  // loadList, the export and the report all take this same snapshot, so they see the same
  // invoices; plucru stays empty without work points.
  ORVFacturiFilter f;
  f.dateFrom = dateInterval->dateFrom();
  f.dateTo = dateInterval->dateTo();
  f.serie = serieField->get();
  f.nr = nrField->get();
  f.benef = benefFilter->getText();
  if(g_benefPlucru) f.plucru = plucruField->get();
  f.anulat = chkAnulate->getCheck() != FALSE;
  f.netransmise = chkNetransmise->getCheck() != FALSE;
  f.paymentFlags = paymentFilter;
  return f;
}

ORVDecimal ORVViewFacturi::valueRon(const ORVDecimal& tot, const ORVDecimal& curs, const ORVDecimal& multi) {
  return ORVDocumentView::valueRon(tot, curs, multi);
}

ORVString ORVViewFacturi::displayDate(const ORVString& date) {
  // Rearranges by position, not by parsing. From YYYY-MM-DD the day is taken at 8, the month at 5
  // and the year at 0; from YYYYMMDD at 6, 4 and 0. Dashes go at 2 and 5 of the DD-MM-YYYY result.
  const char *z = date.text();
  char out[11];
  if(date.length() == 10) {
    memcpy(out, z + 8, 2);
    memcpy(out + 3, z + 5, 2);
    memcpy(out + 6, z, 4);
  }
  else if(date.length() == 8) {
    memcpy(out, z + 6, 2);
    memcpy(out + 3, z + 4, 2);
    memcpy(out + 6, z, 4);
  }
  else {
    return ORVString();
  }
  out[2] = out[5] = '-';
  out[10] = 0;
  return ORVString(out);
}

ORVString ORVViewFacturi::rowText(const ORVString& serieNr, const ORVString& data, const ORVString& benefDen,
                                  const ORVString& moneda, const ORVDecimal& tot, const ORVDecimal& achitatVal,
                                  const ORVString& achitatData) const {
  // Cells are TAB-joined in the order of columns(). The currency cell is written only with
  // g_valutaFacturi, so the text lines up with the headers.
  ORVString text = serieNr;
  text.append('\t');
  text.append(displayDate(data));
  text.append('\t');
  text.append(benefDen);
  text.append('\t');
  if(g_valutaFacturi) {
    text.append(moneda);
    text.append('\t');
  }
  text.append(tot.toString(2, false, true));
  text.append('\t');
  // Compared at eight decimals: for an unpaid invoice both payment cells are left out, so they
  // show empty.
  if(achitatVal.toScaled(8) != 0) {
    text.append(achitatVal.toString(2, false, true));
    text.append('\t');
    text.append(displayDate(achitatData));
    text.append('\t');
  }
  return text;
}

bool ORVViewFacturi::loadList() {
  // If the user keeps the edit, the reload stops before anything is cleared.
  if(!abandonEdit()) return false;
  // The list, editor and status are emptied first, so a failing query leaves an empty view rather
  // than stale rows.
  list->clearItems();
  editor.reset();
  countField->setText(FXString::null);
  totalField->setText(FXString::null);

  ORVSQLBinds binds;
  const ORVFacturiFilter f = currentFilter();
  // buildFilter fills binds with the values and returns the WHERE text that follows kListQuery.
  const ORVString where = ORVModelFactura::buildFilter(binds, f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.plucru,
                                                       f.anulat, f.netransmise, f.paymentFlags);
  {
    // Held in an optional so the wait cursor can be dropped before the error box shows; otherwise
    // it ends with the block.
    std::optional<ORVWaitCursor> wait(std::in_place);
    try {
      ORVSQLRecordset rs(*g_database);
      rs.exec(ORVString(kListQuery) + where + " ORDER BY serie, nr", binds);
      ORVString serieNr, data, scadenta, benefDen, moneda, achitatData, emailSent;
      while(rs.next()) {
        int32_t id = 0, idStorno = 0, status = 0;
        int64_t idEFactura = 0;
        rs.getInt(0, id);
        rs.getInt(1, idStorno);
        rs.getInt64(2, idEFactura);
        // Checked before reading: a NULL status means the upload has no answer yet.
        const bool hasStatus = rs.get(3) != nullptr;
        rs.getInt(3, status);
        rs.getString(4, serieNr);
        rs.getString(5, data);
        rs.getString(6, scadenta);
        rs.getString(7, benefDen);
        rs.getString(8, moneda);
        const ORVDecimal multi = decimalAt(rs, 9);
        const ORVDecimal curs = decimalAt(rs, 10);
        const ORVDecimal tot = decimalAt(rs, 11);
        const ORVDecimal achitatVal = decimalAt(rs, 12);
        rs.getString(13, achitatData);
        rs.getString(14, emailSent);

        // State icon: for an invoice with an upload id it shows the e-Factura state (status 1
        // validated, -1 rejected, any other or NULL pending); without one it is blank.
        FXIcon *state = icons[IconBlank];
        if(idEFactura != 0)
          state = hasStatus && status == 1    ? icons[IconEfValidated]
                  : hasStatus && status == -1 ? icons[IconEfRejected]
                                              : icons[IconEfPending];
        // The second icon marks invoices that have a recorded e-mail time.
        FXIcon *mini = emailSent.length() > 0 ? icons[IconEmailed] : icons[IconBlank];
        const ORVString text = rowText(serieNr, data, benefDen, moneda, tot, achitatVal, achitatData);
        // The row data is the invoice id cast to a pointer; findRow, loadDetails, exportContab and
        // generateAll read it back the same way.
        auto *item =
            new ORVIconItem(FXString(text.text(), text.length()), state, mini,
                            statusIcon(tot, achitatVal, scadenta, idStorno), reinterpret_cast<void *>(intptr_t(id)));
        // The RON value is kept on the row so that updateCount only adds. uploadIndex lets
        // checkEFactura match ANAF answers to rows.
        item->valueRon = valueRon(tot, curs, multi);
        item->uploadIndex = idEFactura;
        list->appendItem(item);
      }
    }
    catch(const ORVException_old& e) {
      wait.reset();
      ns_ORVMessageBox::exception(ns_ORVMessageBox::mainOwner(), "Eroare", "Eroare încărcare lista de facturi:", e);
      return false;
    }
    // The count is shown, and the buyer list is checked for staleness and reloaded, while the wait
    // cursor is still up.
    updateCount();
    if(benefFilter->isStale()) benefFilter->reload();
  }
  return true;
}

bool ORVViewFacturi::loadDetails(int id) {
  if(!abandonEdit()) return false;
  // The model is emptied before any exit, so a failed or empty load keeps nothing of the previous
  // invoice.
  model.clear();
  // A saved pre-filled invoice must not link its source again, nor call back, when the
  // invoice shown next is cloned or modified.
  ORVFacturaCopie::forgetSource(model);
  editor.reset();
  // With id 0 the id comes from the current row. An empty list succeeds with a blank editor;
  // having no current row is an error.
  if(id == 0) {
    if(list->getNumItems() == 0) return true;
    const int current = list->getCurrentItem();
    if(current < 0) {
      ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                              "Eroare încărcare detalii:\nNu este selectată nicio factură.");
      return false;
    }
    id = static_cast<int>(reinterpret_cast<intptr_t>(list->getItemData(current)));
    // A row whose data is 0 has no invoice to load.
    if(id == 0) return true;
  }
  if(!model.load(id)) {
    // errorText is taken before clear, then shown; the model is left empty.
    const ORVString error = model.errorText;
    model.clear();
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", ORVString("Eroare încărcare factură:\n") + error);
    return false;
  }
  // Only a loaded model reaches the form.
  editor.modelToForm(model);
  return true;
}

FXIcon *ORVViewFacturi::statusIcon(const ORVDecimal& tot, const ORVDecimal& paid, const ORVString& scadenta,
                                   int idFactStorno) const {
  // Without payment tracking there is no payment state, so no icon.
  if(!g_trackPlati) return nullptr;
  // Amounts are compared as integers at eight decimals: 100.5 becomes 10050000000.
  const int64_t total = tot.toScaled(8);
  const int64_t paidAmount = paid.toScaled(8);
  // Order matters. A reversal (a link or a negative total) wins over payment; next comes fully
  // paid or a zero total, then partly paid. Only unpaid invoices reach the due date.
  if(idFactStorno != 0 || total < 0) return icons[IconReversed];
  if(total == 0 || paidAmount >= total) return icons[IconPaid];
  if(paidAmount != 0) return icons[IconPartial];
  int64_t due = 0;
  // An empty or unreadable due date counts as past, as the "Restanţe" filter counts it.
  if(!parseDay(scadenta, due)) return icons[IconOverdue];
  const int64_t today = localToday();
  // With g_scadenta = 5, a due date of yesterday is overdue, today through today+5 is due soon,
  // and today+6 or later gets the blank icon.
  if(due < today) return icons[IconOverdue];
  if(due > today + g_scadenta) return icons[IconBlank];
  return icons[IconDueSoon];
}

FXIcon *ORVViewFacturi::statusIcon(const ORVModelFactura& factura) const {
  // Converts the model's fields and applies the same rules, for the row written after a save.
  return statusIcon(ORVDecimal(factura.tot), ORVDecimal(factura.achitat_val), factura.scadenta, factura.id_fact_storno);
}

void ORVViewFacturi::updateCount() {
  // Adds the RON values stored at load or save, with no query. An empty list leaves the count
  // field empty; " RON" is added only when invoices may be in other currencies.
  const int n = list->getNumItems();
  ORVDecimal sum;
  for(int i = 0; i < n; i++)
    sum = sum + static_cast<const ORVIconItem *>(list->getItem(i))->valueRon;
  countField->setText(n > 0 ? FXStringVal(n) : FXString::null);
  ORVString total = sum.toString(2, false, true, true);
  if(total.length() > 0 && g_valutaFacturi) total.append(" RON");
  totalField->setText(total.text());
  // The buyer names are marked stale after every change of the list.
  benefFilter->invalidate();
}

ORVIconItem *ORVViewFacturi::findRow(int id) const {
  // Searches by the id stored as row data; a negative index gives null.
  const int i = list->findItemByData(reinterpret_cast<void *>(intptr_t(id)));
  return i < 0 ? nullptr : static_cast<ORVIconItem *>(list->getItem(i));
}

void ORVViewFacturi::exportList() {
  const ORVFacturiFilter f = currentFilter();
  // The export gets the filter fields, not the listed rows.
  ORVExportFacturi(f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.plucru, f.anulat, f.netransmise, f.paymentFlags);
}

void ORVViewFacturi::printList() {
  const ORVFacturiFilter f = currentFilter();
  ORVPrnBorderouFacturiDlg::print(f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.plucru, f.anulat, f.netransmise,
                                  f.paymentFlags);
}

void ORVViewFacturi::exportContab() {
  const int current = list->getCurrentItem();
  // With no current row, 0 is passed as the current invoice.
  const int id = current < 0 ? 0 : static_cast<int>(reinterpret_cast<intptr_t>(list->getItemData(current)));
  ORVFacturiBulkTools::get().exportContab(id, currentFilter());
}

void ORVViewFacturi::generateAll() {
  std::vector<int> ids;
  // Ids are passed in list order, the order the bulk tools are given.
  ids.reserve(list->getNumItems());
  for(int i = 0; i < list->getNumItems(); i++)
    ids.push_back(static_cast<int>(reinterpret_cast<intptr_t>(list->getItemData(i))));
  ORVFacturiBulkTools::get().generate(ids);
}

void ORVViewFacturi::checkEFactura() {
  std::vector<int64_t> validated, rejected;
  // showEFacturaList fills the upload ids answered as validated or rejected; when both are empty,
  // nothing changes.
  showEFacturaList(validated, rejected);
  if(validated.empty() && rejected.empty()) return;
  // Sets give lookup by each row's uploadIndex; a row in neither set keeps its icon.
  const std::unordered_set<int64_t> ok(validated.begin(), validated.end());
  const std::unordered_set<int64_t> bad(rejected.begin(), rejected.end());
  for(int i = 0; i < list->getNumItems(); i++) {
    auto *item = static_cast<ORVIconItem *>(list->getItem(i));
    if(ok.count(item->uploadIndex))
      item->setStateIcon(icons[IconEfValidated]);
    else if(bad.count(item->uploadIndex))
      item->setStateIcon(icons[IconEfRejected]);
  }
  // Repaints, since only icons changed, not item text.
  list->update();
}

// Bulk tools -------------------------------------------------------------------------------

ORVFacturiBulkTools *g_facturiBulkTools = nullptr;

ORVFacturiBulkTools::~ORVFacturiBulkTools() = default;

namespace {
constexpr const char *kNotAvailable = "Funcţia nu este disponibilă în această versiune.";
}

void ORVFacturiBulkTools::generate(const std::vector<int>&) {
  ns_ORVMessageBox::information(ns_ORVMessageBox::mainOwner(), "Info", kNotAvailable);
}

void ORVFacturiBulkTools::exportContab(int, const ORVFacturiFilter&) {
  ns_ORVMessageBox::information(ns_ORVMessageBox::mainOwner(), "Info", kNotAvailable);
}

ORVFacturiBulkTools& ORVFacturiBulkTools::get() {
  static ORVFacturiBulkTools placeholder;
  // Until a module installs its tools, the static placeholder answers each call with
  // kNotAvailable.
  return g_facturiBulkTools ? *g_facturiBulkTools : placeholder;
}

// Invoice-like views on the master/detail frame ---------------------------------------------

FXIMPLEMENT(ORVViewFacturiBase, ORVView, nullptr, 0)

ORVViewFacturiBase::ORVViewFacturiBase(FXComposite *parent) : ORVView(parent, true, true) {}

const char *ORVViewFacturiBase::kind() const {
  return "ORVView";
}

ORVViewFacturiBase::~ORVViewFacturiBase() = default;
