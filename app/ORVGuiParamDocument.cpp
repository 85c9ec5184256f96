// Base of the document parameter dialogs. Every kind reopens after a failed save with the
// user's input still in its controls, so nothing typed is lost when the database is busy;
// the save itself (row, options, settings entries) is left to the subclass's run.
// "Cel mai mic" searches with a bound series in a table taken from a fixed list.
#include "app/ORVGuiParamDocument.h"

#include "core/ORVException_old.h"
#include "db/ORVMainWindow.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVSpinner.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"

// Both handlers answer SEL_COMMAND. The zero-prefix check button passes its new state in the data
// pointer, and onCmdZeroPrefix reads it from there.
FXDEFMAP(ORVGuiParamDocument)
ORVGuiParamDocumentMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiParamDocument::ID_LOWEST_NUMBER, ORVGuiParamDocument::onCmdLowestNumber),
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiParamDocument::ID_ZERO_PREFIX, ORVGuiParamDocument::onCmdZeroPrefix),
};

FXIMPLEMENT(ORVGuiParamDocument, FX::FXDialogBox, ORVGuiParamDocumentMap, ARRAYNUMBER(ORVGuiParamDocumentMap))

namespace {

// Only a title bar and a border, with no close or resize decorations, so the dialog is left
// through its two buttons.
constexpr FX::FXuint kDecor = FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER;

// A label cell of the matrix.
void cellLabel(FX::FXComposite *matrix, const char *text) {
  new FX::FXLabel(matrix, text, nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
}

// A row of controls in the field cell of the matrix.
FX::FXHorizontalFrame *cellRow(FX::FXComposite *matrix) {
  // The zero padding and spacing let the row line up with the label cells, and LAYOUT_FILL_COLUMN
  // stretches it across the field column.
  return new FX::FXHorizontalFrame(matrix, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0,
                                   0);
}

} // namespace

FX::FXWindow *ORVGuiParamDocument::owner() {
  return ns_ORVMessageBox::mainOwner();
}

FX::FXWindow *ORVGuiParamDocument::ownerOrRoot() {
  // FOX 1.6 cannot give a dialog its owner after construction: before the main window
  // exists, the screen's root window stands in, as for a dialog of the application.
  FX::FXWindow *pOwner = owner();
  return pOwner ? pOwner : FX::FXApp::instance()->getRootWindow();
}

// The dialog keeps a pointer to k rather than a copy, so k must outlive it; each kind in these
// files is a namespace-level constant.
ORVGuiParamDocument::ORVGuiParamDocument(const Kind& k)
    : FX::FXDialogBox(ownerOrRoot(), k.title, kDecor, 0, 0, 0, 0, 10, 10, 10, 10, 4, 4), kind(&k) {
  // The dialog lays out its children as a packer: a frame that also filled the height would
  // take all of it and push the button row below the window's edge.
  frame = new FX::FXVerticalFrame(this, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X);
  // The matrix is filled row by row across two columns, so every label cell must be followed by
  // exactly one field cell or all later rows shift.
  auto *matrix = new FX::FXMatrix(frame, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL);
  if(k.vatRows) {
    // Pair 0 puts rates 1 and 2 into vat[0] and vat[1], and pair 1 puts rates 3 and 4 into vat[2]
    // and vat[3]. setVat and getVat use the same order.
    for(int pair = 0; pair < 2; ++pair) {
      cellLabel(matrix, pair == 0 ? "Cota TVA [1]" : "Cota TVA [3]");
      FX::FXHorizontalFrame *row = cellRow(matrix);
      vat[2 * pair] = new ORVTextField(row, 6, nullptr, 0, FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::TEXTFIELD_REAL);
      new FX::FXLabel(row, pair == 0 ? "%    Cota TVA [2]" : "%    Cota TVA [4]", nullptr, FX::LAYOUT_CENTER_Y);
      vat[2 * pair + 1] = new ORVTextField(row, 6, nullptr, 0, FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::TEXTFIELD_REAL);
      new FX::FXLabel(row, "%", nullptr, FX::LAYOUT_CENTER_Y);
    }
  }
  cellLabel(matrix, "Serie");
  FX::FXHorizontalFrame *row = cellRow(matrix);
  serie = new ORVTextField(row, 10);
  new FX::FXLabel(row, "Număr", nullptr, FX::LAYOUT_CENTER_Y);
  // The width comes from the kind: 8 columns for delivery notes and receipts, 12 for invoices.
  numar = new ORVTextField(row, k.numberColumns, nullptr, 0, FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::TEXTFIELD_INTEGER);
  new FX::FXButton(row, "&Cel mai mic\tIdentifică cel mai mic număr posibil pentru seria configurată", nullptr, this,
                   ID_LOWEST_NUMBER);
  if(k.peopleRows) {
    cellLabel(matrix, "Emis de");
    emisDe = new ORVTextField(cellRow(matrix), 50);
    cellLabel(matrix, "Delegat");
    delegat = new ORVTextField(cellRow(matrix), 50);
    // The label sits at the top of its cell because the text area beside it is three rows high and
    // fills the row.
    new FX::FXLabel(matrix, "Observaţii", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_TOP);
    auto *sunken = new FX::FXHorizontalFrame(
        matrix, FX::FXuint(FX::FRAME_SUNKEN) | FX::LAYOUT_FILL | FX::LAYOUT_FILL_COLUMN | FX::LAYOUT_FILL_ROW, 0, 0, 0,
        0, 0, 0, 0, 0);
    obs = new ORVTextArea(sunken, nullptr, 0, FX::LAYOUT_FILL);
    obs->setVisibleRows(3);
  }
  auto *buttons =
      new FX::FXHorizontalFrame(this, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 4, 4, 4, 4);
  new ORVButtonConfirm(buttons, "&Salvează", this);
  new ORVButtonCancel(buttons, "&Renunţă", this);
}

// Each call appends below the last control in frame, so the subclass's call order is the visual
// order.
FX::FXCheckButton *ORVGuiParamDocument::addCheck(const ORVString& text) {
  return new FX::FXCheckButton(frame, text.text());
}

void ORVGuiParamDocument::addValuta() {
  valuta = addCheck(kind->valutaText);
}

void ORVGuiParamDocument::addAutoData() {
  autoData = addCheck(kind->autoDataText);
}

void ORVGuiParamDocument::addZeroPrefixRow() {
  auto *row = new FX::FXHorizontalFrame(frame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  zeroPrefix = new FX::FXCheckButton(row, kind->zeroPrefixText, this, ID_ZERO_PREFIX);
  // The range is 2 to 9 digits, the same bounds setCommon clamps to.
  zeroDigits = new ORVSpinner(row, 2, 9);
  zeroLabel = new FX::FXLabel(row, " cifre", nullptr, FX::LAYOUT_CENTER_Y);
}

long ORVGuiParamDocument::onCmdZeroPrefix(FX::FXObject *, FX::FXSelector, void *ptr) {
  bool ticked = reinterpret_cast<FX::FXival>(ptr) != 0;
  // The text is rebuilt from the kind's base string every time, so repeated ticks never append "
  // până la " twice.
  ORVString text = kind->zeroPrefixText;
  if(ticked) {
    text.append(" până la ");
    zeroDigits->spinner->show();
    zeroLabel->show();
  }
  else {
    zeroDigits->spinner->hide();
    zeroLabel->hide();
  }
  zeroPrefix->setText(text.text());
  // Without recalc the frame would keep its old layout after the spinner and label change
  // visibility.
  frame->recalc();
  return 1;
}

long ORVGuiParamDocument::onCmdLowestNumber(FX::FXObject *, FX::FXSelector, void *) {
  try {
    // A blank series only moves the focus to its field; the search still runs, with the blank
    // series.
    if(serie->get().isBlank()) serie->setFocus();
    // If celMaiMic throws ORVException_old, the message box is shown and the number field keeps
    // its previous text.
    int64_t next = ORVParametriDocument::celMaiMic(kind->table, serie->get());
    numar->setText(ORVString::number(next).text());
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(this, "Eroare", kind->lowestErrorText, e);
  }
  return 1;
}

void ORVGuiParamDocument::setCommon(const ORVString& text, int64_t nr, int zeroPrefixDigits, int currency) {
  serie->set(text);
  // Zero or a negative number shows an empty field, which getNumber reads back as 0.
  numar->set(nr >= 1 ? ORVString::number(nr) : ORVString());
  zeroPrefix->setCheck(zeroPrefixDigits != 0);
  // The spinner is clamped even when the box is unticked, so ticking it later starts from a valid
  // count. For example, 0 shows 2 and 12 shows 9.
  zeroDigits->setValue(zeroPrefixDigits < 2 ? 2 : zeroPrefixDigits > 9 ? 9 : zeroPrefixDigits);
  // Sending the message directly sets the button text and the spinner's visibility as a click
  // would, because setCheck here sends no notification.
  handle(this, FXSEL(FX::SEL_COMMAND, ID_ZERO_PREFIX), reinterpret_cast<void *>(FX::FXival(zeroPrefixDigits != 0)));
  valuta->setCheck(currency != 0);
}

void ORVGuiParamDocument::setVat(const double rates[4]) {
  for(int i = 0; i < 4; ++i) {
    ORVString text;
    // Two decimals, so a rate of 19 shows as 19.00.
    text.setNum(rates[i], 2);
    vat[i]->set(text);
  }
}

void ORVGuiParamDocument::setPeople(const ORVString& emis, const ORVString& deleg, const ORVString& observatii) {
  emisDe->set(emis);
  delegat->set(deleg);
  obs->setSilent(observatii);
}

void ORVGuiParamDocument::readAutoData() {
  autoData->setCheck(ORVParametriDocument::readFlag(kind->settingsSection, "auto_data", true));
}

void ORVGuiParamDocument::writeAutoData() const {
  ORVParametriDocument::writeFlag(kind->settingsSection, "auto_data", autoData->getCheck());
}

int64_t ORVGuiParamDocument::getNumber() const {
  return numar->get().toLongLong();
}

int ORVGuiParamDocument::getZeroPrefix() const {
  // 0 means no prefix and 2 to 9 is the digit count; an unticked box stores 0 whatever the spinner
  // shows.
  return zeroPrefix->getCheck() ? zeroDigits->getValue() : 0;
}

void ORVGuiParamDocument::getVat(double rates[4]) const {
  for(int i = 0; i < 4; ++i)
    rates[i] = vat[i]->get().toDouble();
}

bool ORVGuiParamDocument::runUntilSaved(const std::function<bool(ORVString&)>& saveOnce) {
  for(;;) {
    // A cancel returns false at once and never calls saveOnce. Each loop re-executes the same
    // dialog, so the controls still hold what was typed.
    if(!execute(FX::PLACEMENT_SCREEN)) return false;
    ORVString error;
    if(saveOnce(error)) return true;
    // The error box is parented to owner(), not the dialog, and is followed by another execute.
    ns_ORVMessageBox::error(owner(), "Eroare", ORVString(kind->saveErrorText) + error);
  }
}

void ORVGuiParamDocument::showLoadError(const Kind& k, const ORVString& errorText) {
  ns_ORVMessageBox::error(owner(), "Eroare", ORVString(k.loadErrorText) + errorText);
}
