#pragma once
// The document currency selector with its rate line (multiplier, rate currency, rate).

#include "core/ORVFixed.h"
#include "core/ORVString.h"

#include <fx.h>

class ORVComboBox;
class ORVLabel;
class ORVTextField;

/// Currency of a document and the exchange rate stored with it.
class ORVWidgetValuta : public FX::FXHorizontalFrame {
public:
  ORVComboBox *currencyCombo;       // RON first, then the `monede` setting
  FX::FXHorizontalFrame *rateFrame; // "Curs valutar:" and the rate box
  ORVLabel *multiplierLabel;        // the multiplier, empty below 1
  ORVComboBox *rateCurrencyCombo;   // an empty item first, then the list
  ORVTextField *rateField;          // the rate, four decimals

  /// A selector that notifies `target` with `selector` from setCurrency.
  ORVWidgetValuta(FX::FXComposite *parent, FX::FXObject *target = nullptr, FX::FXSelector selector = 0);
  /// Read-only or editable combos and rate.
  void setReadOnly(bool readOnly);
  /// Clears everything and hides the rate line.
  void clear();
  /// RON with no rate currency and the store's answer for it.
  void setDefault();
  /// Selects the currency (empty: clear) and notifies the target.
  void setCurrency(const ORVString& code);
  /// Selects the rate currency; the rate part shows only for a code.
  void setRateCurrency(const ORVString& code);
  /// The multiplier, empty below 1.
  void setMultiplier(int multiplier);
  /// The rate with four decimals, empty when not above 0.
  void setRate(double rate);
  /// The rate from ten-thousandths of a RON, empty when not above 0.
  void setRate(int tenThousandths);
  /// The currency combo's text.
  ORVString getCurrency() const;
  /// The multiplier (0 when empty).
  int getMultiplier() const;
  /// The rate currency combo's text.
  ORVString getRateCurrency() const;
  /// The rate as a double (0 when empty).
  double getRate() const;
  /// The rate as a fixed-point value.
  ORVFixed getRateValue() const;

private:
  void onCurrencyChanged(const ORVString& code);
  void onRateCurrencyChanged(const ORVString& code);
  void showStoreRate(const ORVString& code);
  void showRateParts(bool shown);
  FX::FXObject *m_target;
  FX::FXSelector m_selector;
  FX::FXWindow *m_equals = nullptr, *m_ron = nullptr;
};

/// Writes what `valuta` shows into a document model's currency columns (the invoice, the
/// proforma and the delivery note share their names); without a selector the document is
/// in RON. A RON document counts at rate 1 whatever rate the selector still shows.
template<class Model> void currencyToModel(const ORVWidgetValuta *valuta, Model& m) {
  m.moneda = valuta ? valuta->getCurrency() : ORVString("RON");
  const bool ron = m.moneda == ORVString("RON");
  m.moneda_multi = ron ? 1 : valuta->getMultiplier();
  m.curs_valutar = ron ? 1.0 : valuta->getRate();
  if(!valuta) return;
  m.cv_moneda = valuta->getRateCurrency();
  m.cv_multi = valuta->getMultiplier();
  // Ten-thousandths, truncated, from the fixed-point rate: a double would turn 4.9731
  // into 49730.
  m.cv_xrate = static_cast<int>(valuta->getRateValue().value / 10000);
}
