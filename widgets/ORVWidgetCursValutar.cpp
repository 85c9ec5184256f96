// Exchange-rate panel. Downloads the user asked for report their errors; those the store
// starts on its own schedule stay silent and the panel keeps the last rates shown. The store
// reports only through its FOX message, so everything here runs on the GUI thread.
#include "widgets/ORVWidgetCursValutar.h"

#include "db/ORVSQLDatabase.h"
#include "models/ORVBufCursValutar.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVWidgetImages.h"

// Each button gets an update handler that enables or disables it and a command handler. ID_RATES
// is the store's completion message, whose data pointer carries the download status rather than an
// address.
FXDEFMAP(ORVWidgetCursValutar)
ORVWidgetCursValutarMap[] = {
    FXMAPFUNC(FX::SEL_UPDATE, ORVWidgetCursValutar::ID_HISTORY, ORVWidgetCursValutar::onUpdHistory),
    FXMAPFUNC(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_HISTORY, ORVWidgetCursValutar::onCmdHistory),
    FXMAPFUNC(FX::SEL_UPDATE, ORVWidgetCursValutar::ID_SYNC, ORVWidgetCursValutar::onUpdSync),
    FXMAPFUNC(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_SYNC, ORVWidgetCursValutar::onCmdSync),
    FXMAPFUNC(FX::SEL_COMMAND, ORVWidgetCursValutar::ID_RATES, ORVWidgetCursValutar::onRatesLoaded),
};
FXIMPLEMENT(ORVWidgetCursValutar, FX::FXVerticalFrame, ORVWidgetCursValutarMap, ARRAYNUMBER(ORVWidgetCursValutarMap))

namespace {

// Splits an integer date written as year, month, day digits: the last two digits are the day, the
// next two the month and the rest the year, printed day first with zero padding to DD-MM-YYYY.
ORVString displayDate(int yyyymmdd) {
  return ORVString::formatted("%02d-%02d-%04d", yyyymmdd % 100, yyyymmdd / 100 % 100, yyyymmdd / 10000);
}

} // namespace

// The top row holds the title and date on the left and the two toolbar buttons on the right. The
// four-column matrix below receives one row of four cells per currency.
ORVWidgetCursValutar::ORVWidgetCursValutar(FX::FXComposite *parent)
    : FX::FXVerticalFrame(parent, FX::FXuint(FX::LAYOUT_FILL_X) | FX::FRAME_GROOVE, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4) {
  auto *top = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *left = new FX::FXVerticalFrame(top, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  left->setBackColor(getBackColor());
  auto *title = new ORVLabel(left, "Curs BNR");
  FX::FXFontDesc desc;
  title->getFont()->getFontDesc(desc);
  desc.weight = 70;
  // The bold font is kept in m_titleFont so it lives as long as the panel and can be created in
  // create().
  m_titleFont.reset(new FX::FXFont(getApp(), desc));
  title->setFont(m_titleFont.get());
  dateLabel = new ORVLabel(left, "00-00-0000");
  auto *right = new FX::FXVerticalFrame(top, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  const FX::FXuint buttonOpts = FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED;
  m_historyIcon = ORVIcon::fromPng(getApp(), g_imgHistory, getBackColor());
  m_syncIcon = ORVIcon::fromPng(getApp(), g_imgSync, getBackColor());
  new FX::FXButton(right, "\tIstoric curs valutar BNR (ultimele 10 zile)", m_historyIcon.get(), this, ID_HISTORY,
                   buttonOpts, 0, 0, 0, 0, 2, 2, 2, 2);
  new FX::FXButton(right, "\tSincronizează cu website-ul BNR", m_syncIcon.get(), this, ID_SYNC, buttonOpts, 0, 0, 0, 0,
                   2, 2, 2, 2);
  m_matrix = new FX::FXMatrix(this, 4, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0,
                              0, 0, 0, 0, 0, 0);
  m_matrix->setBackColor(getBackColor());
  // The store reports to this panel through ID_RATES. It is published in g_rateStore and must
  // exist before loadCurrencies, which loads it and reads its rates.
  m_store.reset(new ORVBufCursValutar(this, ID_RATES));
  g_rateStore = m_store.get();
  loadCurrencies();
}

// The font is created before the frame and its children and the icons after. They are held by this
// panel rather than by the widgets that use them, so they are created here.
void ORVWidgetCursValutar::create() {
  m_titleFont->create();
  FX::FXVerticalFrame::create();
  m_historyIcon->create();
  m_syncIcon->create();
}

// The global is cleared only if it still points at this panel's store, so a store published by
// another panel is left alone. The unique_ptr members then free the store and the font.
ORVWidgetCursValutar::~ORVWidgetCursValutar() {
  if(g_rateStore == m_store.get()) g_rateStore = nullptr;
}

void ORVWidgetCursValutar::loadCurrencies() {
  ORVString monede(getApp()->reg().readStringEntry("CursValutar", "monede", "EUR,USD"));
  for(ORVString piece : monede.split(',')) {
    piece.trim();
    // An empty piece ends the list rather than being skipped: "EUR,,USD" gives only the EUR line,
    // while " EUR , USD" gives both after trimming.
    if(piece.length() == 0) break;
    addCurrency(piece);
  }
  // Without an open database (tools, tests) there are no stored rates to load.
  if(g_database) m_store->load();
  refresh();
}

void ORVWidgetCursValutar::addCurrency(const ORVString& code) {
  Line line;
  line.multiplier = new ORVLabel(m_matrix, "1", nullptr, FX::JUSTIFY_RIGHT);
  line.code = new ORVLabel(m_matrix, code);
  line.equals = new ORVLabel(m_matrix, "=");
  // The rate field starts one column wide; refresh widens it to the text it shows.
  line.rate = new FX::FXTextField(m_matrix, 1, nullptr, 0,
                                  FX::FXuint(FX::TEXTFIELD_READONLY) | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_COLUMN, 0, 0,
                                  0, 0, 2, 2, 2, 2);
  line.rate->setBackColor(getBackColor());
  lines[FX::FXString(code.text())] = line;
}

// The newest rates are the last entry of the store's rates, the one with the greatest date key. A
// chosen currency missing from that date gets an empty field, and a missing or empty multiplier is
// shown as "1".
void ORVWidgetCursValutar::refresh() {
  if(m_store->rates.empty()) return;
  const auto& newest = *m_store->rates.rbegin();
  dateLabel->setText(displayDate(newest.first));
  for(auto& [code, line] : lines) {
    auto it = newest.second.find(ORVString(code.text()));
    bool have = it != newest.second.end();
    line.multiplier->setText(have && it->second.multiplier.length() > 0 ? it->second.multiplier : ORVString("1"));
    const FX::FXString rate = have ? FX::FXString(it->second.value.text()) : FX::FXString();
    // The field is made one column wide; it widens to the rate so the panel's width makes room
    // for every digit, and shows the rate from its first character.
    line.rate->setNumColumns(FXMAX(1, rate.length()));
    line.rate->setText(rate, false);
    line.rate->setCursorPos(0);
    line.rate->makePositionVisible(0);
  }
  m_matrix->recalc();
}

// History needs at least one stored date and is disabled while a user download runs. Sync is
// disabled for the same span.
long ORVWidgetCursValutar::onUpdHistory(FX::FXObject *sender, FX::FXSelector, void *) {
  bool enable = !m_store->rates.empty() && !syncing;
  sender->handle(this, FXSEL(FX::SEL_COMMAND, enable ? FX::FXWindow::ID_ENABLE : FX::FXWindow::ID_DISABLE), nullptr);
  return 1;
}

long ORVWidgetCursValutar::onUpdSync(FX::FXObject *sender, FX::FXSelector, void *) {
  sender->handle(this, FXSEL(FX::SEL_COMMAND, syncing ? FX::FXWindow::ID_DISABLE : FX::FXWindow::ID_ENABLE), nullptr);
  return 1;
}

// syncing is set before fetch so that the completion message is treated as the user's download and
// its errors are shown.
long ORVWidgetCursValutar::onCmdSync(FX::FXObject *, FX::FXSelector, void *) {
  syncing = true;
  m_store->fetch();
  return 1;
}

// Any status other than the three handled here only clears syncing and shows nothing.
long ORVWidgetCursValutar::onRatesLoaded(FX::FXObject *, FX::FXSelector, void *ptr) {
  const int status = static_cast<int>(reinterpret_cast<FX::FXival>(ptr));
  if(!syncing) {
    // A download of the store's own schedule: failures stay silent.
    if(status == ORVBufCursValutar::STATUS_OK) refresh();
    return 1;
  }
  syncing = false;
  if(status == ORVBufCursValutar::STATUS_OK)
    refresh();
  else if(status == ORVBufCursValutar::STATUS_BAD_DOCUMENT)
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare curs valutar BNR", m_store->error);
  else if(status == ORVBufCursValutar::STATUS_FETCH_FAILED)
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare curs valutar BNR",
                            ORVString("Eroare conexiune BNR:\n") + m_store->error);
  return 1;
}

long ORVWidgetCursValutar::onCmdHistory(FX::FXObject *, FX::FXSelector, void *) {
  FX::FXRegistry& reg = getApp()->reg();
  // A stored size never takes the dialog past the screen.
  FX::FXWindow *root = getApp()->getRootWindow();
  // The stored size is capped by the root window, e.g. a stored width of 2000 on a 1366-pixel
  // screen opens at 1366.
  int w = FXMIN(reg.readIntEntry("CursValutar", "istoric_w", 600), root->getWidth());
  int h = FXMIN(reg.readIntEntry("CursValutar", "istoric_h", 400), root->getHeight());
  ORVString monede(reg.readStringEntry("CursValutar", "monede", "EUR,USD"));
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  if(!owner) owner = getShell();
  FX::FXDialogBox dialog(owner, "Istoric curs valutar BNR", FX::DECOR_ALL, 0, 0, w, h, 5, 5, 5, 5, 4, 4);
  auto *frame = new FX::FXVerticalFrame(&dialog, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y | FX::FRAME_SUNKEN,
                                        0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  auto *table =
      new FX::FXTable(frame, nullptr, 0,
                      FX::FXuint(FX::TABLE_COL_SIZABLE) | FX::TABLE_ROW_SIZABLE | FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y,
                      0, 0, 0, 0, 2, 2, 2, 2);
  table->getCornerButton()->setFrameStyle(FX::FRAME_RAISED);
  table->getColumnHeader()->setFrameStyle(FX::FRAME_RAISED);
  table->getRowHeader()->setFrameStyle(FX::FRAME_RAISED);
  table->setCellColor(0, 0, FXRGB(250, 250, 240));
  table->setCellColor(0, 1, FXRGB(250, 250, 240));
  const auto& rates = m_store->rates;
  if(!rates.empty()) {
    const auto& newest = rates.rbegin()->second;
    // Rows come from the currencies of the newest date only, and columns are the dates, newest
    // first. A currency found only in older dates gets no row.
    table->setTableSize(static_cast<int>(newest.size()), static_cast<int>(rates.size()));
    int col = 0;
    for(auto d = rates.rbegin(); d != rates.rend(); ++d, ++col) {
      table->setColumnText(col, displayDate(d->first).text());
      table->getColumnHeader()->setItemJustify(col, 16);
    }
    int row = 0;
    const int lastCol = static_cast<int>(rates.size()) - 1;
    for(const auto& [code, rate] : newest) {
      // The header is the multiplier and the code, e.g. "100 HUF". An empty multiplier gives "
      // HUF", which trim turns into "HUF".
      ORVString header = rate.multiplier + " " + code;
      table->setRowText(row, header.trim().text());
      table->getRowHeader()->setItemJustify(row, 16);
      // The currencies of the setting are framed. The test is a substring search in the setting's
      // text, so "EUR" matches in "EUR,USD".
      bool framed = monede.indexOf(code) >= 0;
      col = 0;
      for(auto d = rates.rbegin(); d != rates.rend(); ++d, ++col) {
        auto it = d->second.find(code);
        if(it != d->second.end()) table->setItemText(row, col, it->second.value.text());
        if(framed) {
          FX::FXuint borders = FX::FXTableItem::LBORDER | FX::FXTableItem::TBORDER | FX::FXTableItem::BBORDER;
          if(col == lastCol) borders |= FX::FXTableItem::RBORDER;
          // A date without this currency gets an empty item so that it can still carry borders.
          // Every cell has left, top and bottom borders and only the last column a right one, so
          // the framed row reads as one box.
          if(!table->getItem(row, col)) table->setItemText(row, col, "");
          table->getItem(row, col)->setBorders(borders);
        }
      }
      ++row;
    }
  }
  // The dialog is modal; the size saved afterwards includes any resize by the user.
  dialog.execute(FX::PLACEMENT_SCREEN);
  reg.writeIntEntry("CursValutar", "istoric_w", dialog.getWidth());
  reg.writeIntEntry("CursValutar", "istoric_h", dialog.getHeight());
  return 1;
}
