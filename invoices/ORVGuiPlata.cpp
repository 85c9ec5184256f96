// Payment dialog. The warnings before saving mirror the list's payment rules: an invoice of
// total 0 always counts as paid and a negative one (a reversal) shows its own icon, so a
// payment on either is asked about. The dialog saves the row itself, outside a transaction
// (one UPDATE); a failed save is shown and the model returns to the stored payment, so the
// list and the editor never show a payment that the database does not hold.
#include "invoices/ORVGuiPlata.h"

#include "core/ORVDecimal.h"
#include "invoices/ORVInvoiceImages.h"
#include "models/ORVModelFactura.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVPartsField.h"
#include "widgets/ORVTextField.h"

#include <memory>

FXDEFMAP(ORVGuiPlata)
ORVGuiPlataMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiPlata::ID_TAKE_TOTAL, ORVGuiPlata::onCmdTakeTotal),
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiPlata::ID_CLEAR_DATE, ORVGuiPlata::onCmdClearDate),
    FXMAPFUNC(FX::SEL_COMMAND, ORVGuiPlata::ID_SAVE, ORVGuiPlata::onCmdSave),
};
FXIMPLEMENT(ORVGuiPlata, FX::FXDialogBox, ORVGuiPlataMap, ARRAYNUMBER(ORVGuiPlataMap))

namespace {

const FX::FXColor kBand = FXRGB(0, 64, 255);

const char kReceiptWarning[] =
    "Atenţie, această factură are ataşată o chitanţă. În mod normal acest lucru\nînseamnă că factura este deja "
    "achitată, deci vă recomandăm să modificaţi\ndatele plăţii doar dacă ştiţi exact ce faceţi.";

const char kNegativeAmount[] = "Aţi introdus valoare negativă la plată.\nSigur este ceea ce doriţi?";
const char kNullInvoice[] =
    "Aţi introdus plată la o factură nulă. Sigur este ceea ce doriţi?\n\nReţineţi că facturile nule sunt "
    "întotdeauna considerate ca achitate,\nindiferent dacă au plată sau nu.";
const char kNegativeInvoice[] =
    "Aţi introdus plată la o factură cu sumă negativă (probabil storno).\nSigur este ceea ce doriţi?\n\nReţineţi că "
    "facturile cu sumă negativă sunt întotdeauna considerate\nca achitate, indiferent dacă au plată sau nu.";

FX::FXWindow *ownerOrMain(FX::FXWindow *owner) {
  if(owner) return owner;
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

// The question owed before saving `amount` on an invoice of `total`; null when none is.
const char *warningFor(double amount, double total) {
  if(amount < 0) return kNegativeAmount;
  if(amount > 0 && total == 0) return kNullInvoice;
  if(amount > 0 && total < 0) return kNegativeInvoice;
  return nullptr;
}

// A money value as the field shows it: 2 decimals, "." and no grouping.
ORVString moneyText(double value) {
  return ORVDecimal(value).toString(2);
}

// A label cell of the matrix, centred vertically beside its row.
void addCaption(FX::FXComposite *matrix, const char *zText) {
  new ORVLabel(matrix, zText, nullptr, FX::FXuint(FX::LAYOUT_CENTER_Y) | FX::LAYOUT_LEFT);
}

} // namespace

ORVGuiPlata::ORVGuiPlata(FX::FXWindow *owner)
    : FX::FXDialogBox(ownerOrMain(owner), "Plata factura", FX::FXuint(FX::DECOR_TITLE) | FX::DECOR_BORDER, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0) {
  auto *row =
      new FX::FXHorizontalFrame(this, FX::FXuint(FX::LAYOUT_FILL_Y) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  m_icon = ORVIcon::fromPng(getApp(), g_imgPlata, kBand);
  auto *band = new FX::FXLabel(row, FX::FXString(), m_icon.get(), FX::FXuint(FX::ICON_BEFORE_TEXT) | FX::LAYOUT_FILL_Y,
                               0, 0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBand);

  auto *column =
      new FX::FXVerticalFrame(row, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 7, 7, 10, 7, 4, 4);
  m_receiptWarning =
      new FX::FXVerticalFrame(column, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 7, 7, 7, 4, 4);
  m_receiptWarning->setBackColor(FXRGB(255, 255, 255));
  new ORVLabel(m_receiptWarning, kReceiptWarning, nullptr, FX::JUSTIFY_LEFT);
  m_receiptWarning->hide();

  auto *group =
      new FX::FXVerticalFrame(column, FX::FXuint(FX::FRAME_GROOVE) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 7, 7, 7, 4, 4);
  auto *matrix =
      new FX::FXMatrix(group, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  addCaption(matrix, "Suma");
  auto *cell = new FX::FXHorizontalFrame(matrix, FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  m_amount = new ORVTextField(cell, 10, nullptr, 0, FX::FXuint(FX::TEXTFIELD_NORMAL) | FX::TEXTFIELD_REAL);
  new FX::FXButton(cell, "&Preia valoarea facturii", nullptr, this, ID_TAKE_TOTAL);

  addCaption(matrix, "Data");
  cell = new FX::FXHorizontalFrame(matrix, FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  m_date = new ORVDateField(cell, nullptr, 0, FIELD_NOW_BUTTON);
  new FX::FXButton(cell, "Şter&ge data", nullptr, this, ID_CLEAR_DATE);

  addCaption(matrix, "Observaţii");
  auto *frame = new FX::FXVerticalFrame(matrix,
                                        FX::FXuint(FX::FRAME_SUNKEN) | FX::FRAME_THICK | FX::LAYOUT_FILL_X |
                                            FX::LAYOUT_FILL_COLUMN | FX::LAYOUT_FIX_HEIGHT,
                                        0, 0, 0, 100, 0, 0, 0, 0, 0, 0);
  m_observations = new FX::FXText(frame, nullptr, 0, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_Y);

  auto *buttons = new FX::FXHorizontalFrame(column, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH, 0, 0, 0,
                                            0, 4, 4, 4, 4, 4, 4);
  new ORVButtonConfirm(buttons, "&Salvează", this, ID_SAVE);
  new ORVButtonCancel(buttons, "&Renunţă", this);
}

ORVGuiPlata::~ORVGuiPlata() = default;

void ORVGuiPlata::create() {
  FX::FXDialogBox::create();
  if(m_icon) m_icon->create();
  // A text field takes the focus only once it exists: its input context needs the window.
  m_amount->setFocus();
}

void ORVGuiPlata::setData(const ORVModelFactura& factura) {
  if(factura.id_chitanta != 0)
    m_receiptWarning->show();
  else
    m_receiptWarning->hide();
  m_amount->set(moneyText(factura.achitat_val));
  m_date->setValue(factura.achitat_data.text());
  m_observations->setText(factura.achitat_obs.text());
  m_total = factura.tot;
}

void ORVGuiPlata::getData(ORVModelFactura& factura) const {
  factura.achitat_auto = 0; // entered by hand, not by a receipt
  factura.achitat_val = m_amount->get().toDouble();
  factura.achitat_data = ORVString(m_date->getValue().text());
  factura.achitat_obs = ORVString(m_observations->getText().text());
}

long ORVGuiPlata::onCmdTakeTotal(FX::FXObject *, FX::FXSelector, void *) {
  m_amount->set(moneyText(m_total));
  return 1;
}

long ORVGuiPlata::onCmdClearDate(FX::FXObject *, FX::FXSelector, void *) {
  m_date->clear();
  return 1;
}

long ORVGuiPlata::onCmdSave(FX::FXObject *, FX::FXSelector, void *) {
  const char *zWarning = warningFor(m_amount->get().toDouble(), m_total);
  if(zWarning && !ns_ORVMessageBox::question(this, "Avertisment", zWarning, true)) return 1;
  getApp()->stopModal(this, 1);
  hide();
  return 1;
}

bool ORVGuiPlata::run(ORVModelFactura& factura) {
  auto dialog = std::make_unique<ORVGuiPlata>(nullptr);
  // Filled before it is created: the window takes its size from what it shows then.
  dialog->setData(factura);
  if(!dialog->execute(FX::PLACEMENT_SCREEN)) return false;

  const int oldAuto = factura.achitat_auto;
  const double oldValue = factura.achitat_val;
  const ORVString oldDate = factura.achitat_data;
  const ORVString oldObs = factura.achitat_obs;
  dialog->getData(factura);
  if(factura.save()) return true;

  factura.achitat_auto = oldAuto;
  factura.achitat_val = oldValue;
  factura.achitat_data = oldDate;
  factura.achitat_obs = oldObs;
  ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                          ORVString("Eroare la salvarea plăţii:\n") + factura.errorText);
  return false;
}
