// Currency selector of the document editors. A currency picked by the user does not
// notify the target; only setCurrency does, so loading a document raises one notification.
#include "widgets/ORVWidgetValuta.h"

#include "models/ORVBufCursValutar.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"

// The frame's last two layout arguments give a horizontal spacing of 5 and a vertical spacing of 0
// between the combo and the rate line.
ORVWidgetValuta::ORVWidgetValuta(FX::FXComposite *parent, FX::FXObject *target, FX::FXSelector selector)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0, 5,
                            0),
      m_target(target), m_selector(selector) {
  // The target and selector are kept both on the frame and in m_target and m_selector; setCurrency
  // sends its notification only through m_target.
  setTarget(target);
  setSelector(selector);
  // The rate currencies come from the "monede" entry of the "CursValutar" registry section. Spaces
  // are stripped so that "EUR, USD" splits into "EUR" and "USD" rather than " USD".
  ORVString list(getApp()->reg().readStringEntry("CursValutar", "monede", "EUR,USD,GBP,CHF,BGN,CZK,HUF,PLN"));
  list.removeChars(" ");
  std::vector<ORVString> codes = list.split(',');
  currencyCombo = new ORVComboBox(this, 4, nullptr, 0, 0x1101000, 0, 0, 0, 0, 2, 2, 2, 2);
  // RON is always the first currency and is never repeated from the list. The rate combo instead
  // starts with an empty item (below), so a RON document can carry no rate currency.
  currencyCombo->appendItem("RON");
  for(const ORVString& c : codes)
    currencyCombo->appendItem(c);
  // Showing as many rows as there are items lets the whole list drop down without scrolling.
  currencyCombo->setNumVisible(currencyCombo->getNumItems());
  rateFrame = new FX::FXHorizontalFrame(this, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  new ORVLabel(rateFrame, "Curs valutar:");
  auto *box = new FX::FXHorizontalFrame(rateFrame, FX::FRAME_SUNKEN, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  box->setBackColor(kReadOnlyColor);
  multiplierLabel = new ORVLabel(box, "");
  rateCurrencyCombo = new ORVComboBox(box, 4, nullptr, 0, 0x1100000, 0, 0, 0, 0, 2, 2, 2, 2);
  rateCurrencyCombo->appendItem("");
  for(const ORVString& c : codes)
    rateCurrencyCombo->appendItem(c);
  rateCurrencyCombo->setNumVisible(rateCurrencyCombo->getNumItems());
  m_equals = new ORVLabel(box, " = ");
  rateField = new ORVTextField(box, 6, nullptr, 0, 0x600000, 0, 0, 0, 0, 2, 2, 2, 2);
  m_ron = new ORVLabel(box, " RON");
  // User picks reach these handlers, which never notify the target.
  currencyCombo->onChange = [this](const ORVString& c) { onCurrencyChanged(c); };
  rateCurrencyCombo->onChange = [this](const ORVString& c) { onRateCurrencyChanged(c); };
}

void ORVWidgetValuta::setReadOnly(bool readOnly) {
  currencyCombo->setReadOnly(readOnly);
  rateCurrencyCombo->setReadOnly(readOnly);
  rateField->setReadOnly(readOnly);
}

void ORVWidgetValuta::clear() {
  currencyCombo->clear();
  multiplierLabel->setText("");
  rateCurrencyCombo->clear();
  rateField->clear();
  rateFrame->hide();
  recalc();
}

void ORVWidgetValuta::showStoreRate(const ORVString& code) {
  double rate = 0;
  int multiplier = 1;
  // With no store, the defaults show multiplier 1 and an empty rate, because 0 is not above 0.
  if(g_rateStore) g_rateStore->getCurs(code, rate, multiplier, true);
  setMultiplier(multiplier);
  setRate(rate);
}

void ORVWidgetValuta::setDefault() {
  setCurrency("RON");
  setRateCurrency("");
  showStoreRate("");
}

void ORVWidgetValuta::setCurrency(const ORVString& code) {
  if(code.length() == 0)
    clear();
  else {
    rateFrame->show();
    currencyCombo->setText(code.text(), false);
    recalc();
  }
  // The target is notified even when an empty code cleared the selector.
  if(m_target) m_target->tryHandle(this, FXSEL(FX::SEL_COMMAND, m_selector), nullptr);
}

void ORVWidgetValuta::showRateParts(bool shown) {
  // The casts give the braced list a single element type, FXWindow*, so the range-for can deduce
  // it.
  for(FX::FXWindow *w :
      {static_cast<FX::FXWindow *>(multiplierLabel), m_equals, static_cast<FX::FXWindow *>(rateField), m_ron}) {
    if(shown)
      w->show();
    else
      w->hide();
  }
  // Showing or hiding children changes the frame's size, so layout is recomputed.
  recalc();
}

void ORVWidgetValuta::setRateCurrency(const ORVString& code) {
  rateCurrencyCombo->set(code);
  showRateParts(code.length() > 0);
}

void ORVWidgetValuta::setMultiplier(int multiplier) {
  multiplierLabel->setText(multiplier >= 1 ? ORVString::number(multiplier) : ORVString());
}

void ORVWidgetValuta::setRate(double rate) {
  rateField->set(rate > 0 ? ORVString::formatted("%.4f", rate) : ORVString());
}

// For example, 49731 becomes "4.9731" and 50000 becomes "5.0000". Zero or negative input leaves
// the field empty.
void ORVWidgetValuta::setRate(int tenThousandths) {
  rateField->set(tenThousandths > 0 ? ORVString::formatted("%d.%04d", tenThousandths / 10000, tenThousandths % 10000)
                                    : ORVString());
}

ORVString ORVWidgetValuta::getCurrency() const {
  return ORVString(currencyCombo->getText().text());
}

int ORVWidgetValuta::getMultiplier() const {
  return ORVString(multiplierLabel->getText().text()).toInt();
}

ORVString ORVWidgetValuta::getRateCurrency() const {
  return ORVString(rateCurrencyCombo->getText().text());
}

double ORVWidgetValuta::getRate() const {
  return rateField->get().toDouble();
}

ORVFixed ORVWidgetValuta::getRateValue() const {
  return ORVFixed(rateField->get());
}

void ORVWidgetValuta::onCurrencyChanged(const ORVString& picked) {
  // An emptied combo counts as RON.
  ORVString code = picked.length() == 0 ? ORVString("RON") : picked;
  // A foreign currency forces the rate currency to the same code and locks it. For example,
  // picking EUR selects EUR in the rate combo, shows the rate parts and makes the combo read-only.
  // Picking RON unlocks the rate combo and leaves its choice as it was.
  if(code == ORVString("RON"))
    rateCurrencyCombo->setReadOnly(false);
  else {
    rateCurrencyCombo->setReadOnly(true);
    setRateCurrency(code);
  }
  // The rate is looked up for whatever the rate combo now shows. After RON is picked, that is the
  // previous rate currency, or the empty item.
  showStoreRate(ORVString(rateCurrencyCombo->getText().text()));
}

void ORVWidgetValuta::onRateCurrencyChanged(const ORVString& code) {
  showStoreRate(code);
  // Picking the empty item hides the multiplier, "=", rate and " RON", but the "Curs valutar:"
  // label stays.
  showRateParts(code.length() > 0);
}
