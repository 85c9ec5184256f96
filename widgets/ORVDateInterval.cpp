// Date interval of the document lists. The shortcut periods come from ORVDateShortcuts,
// which reads the system clock given here (and the network-corrected date for the
// current month); a shortcut switches both sides on and reports once. The handle and its
// window delete each other, whichever goes first, so a list view may forget the handle.
#include "widgets/ORVDateInterval.h"

#include "core/ORVDateTime.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVDateField.h"

ORVDateInterval::Priv::Priv(ORVDateInterval *handle, FX::FXComposite *parent)
    : FX::FXVerticalFrame(parent, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4), owner(handle) {}

// Setting destroying and nulling owner->priv first makes the handle's destructor skip deleting
// this window again.
ORVDateInterval::Priv::~Priv() {
  destroying = true;
  if(owner) {
    owner->priv = nullptr;
    delete owner;
  }
}

ORVDateInterval::ORVDateInterval(FX::FXComposite *parent, Callback callback)
    : onChange(std::move(callback)), systemClock([] { return time_t(FX::FXSystem::now()); }),
      priv(new Priv(this, parent)) {
  createDateFields();
  createShortcuts();
}

// When the handle goes first it unhooks itself from the window, so the window's destructor does
// not delete the handle a second time; nothing is deleted when the window is already being
// destroyed or is gone.
ORVDateInterval::~ORVDateInterval() {
  if(priv && !priv->destroying) {
    priv->owner = nullptr;
    delete priv;
  }
}

namespace {

FX::FXHorizontalFrame *makeRow(FX::FXComposite *parent) {
  return new FX::FXHorizontalFrame(parent, 0, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
}

} // namespace

void ORVDateInterval::createDateFields() {
  FX::FXHorizontalFrame *row = makeRow(priv);
  // Builds one side: a check box, then its date field in the same row; the member pointer picks
  // whether `from` or `to` is written. Ticking enables or disables the field and reports both
  // bounds; edits in the field report them too.
  auto side = [&](const char *label, ORVDateField *ORVDateInterval::*field) {
    auto *check = new ORVCheckBox(row, label, [this, field](bool on) {
      (this->*field)->setEnabled(on);
      notify();
    });
    check->setChecked(true);
    this->*field = new ORVDateField(row, nullptr, 0, 0);
    (this->*field)->setToday();
    (this->*field)->onChange = [this] { notify(); };
    return check;
  };
  priv->fromCheck = side("De la data", &ORVDateInterval::from);
  // A blank gap between the two sides.
  new FX::FXHorizontalSeparator(row, FX::FXuint(FX::SEPARATOR_NONE) | FX::LAYOUT_FIX_WIDTH, 0, 0, 15, 0, 1, 1, 0, 0);
  priv->toCheck = side("Până la data", &ORVDateInterval::to);
}

void ORVDateInterval::createShortcuts() {
  FX::FXHorizontalFrame *row = makeRow(priv);
  // Buttons are pushed in enum order, so index i of buttons is shortcut i, which shortcutButton
  // relies on; at() throws for an index past the end.
  for(int i = 0; i < ORVDateShortcuts::COUNT; ++i) {
    const auto shortcut = ORVDateShortcuts::Shortcut(i);
    priv->buttons.push_back(std::make_unique<ORVButton>(row, ORVDateShortcuts::label(shortcut),
                                                        [this, shortcut] { pressShortcut(shortcut); }));
  }
}

FX::FXButton *ORVDateInterval::shortcutButton(ORVDateShortcuts::Shortcut shortcut) const {
  return priv->buttons.at(size_t(shortcut))->button();
}

void ORVDateInterval::pressShortcut(ORVDateShortcuts::Shortcut shortcut) {
  // The system clock gives the local date; the network date is read only by the current-month
  // shortcut.
  const ORVDateRange range = ORVDateShortcuts::range(shortcut, systemClock(), ORVDateTime::today().toStdString());
  // setValue is silent, so the two writes cause no report; the single report comes from
  // applyShortcut.
  from->setValue(range.from.c_str());
  to->setValue(range.to.c_str());
  applyShortcut();
}

// Ticks and enables both sides whatever their state, then reports once.
void ORVDateInterval::applyShortcut() {
  priv->fromCheck->setChecked(true);
  priv->toCheck->setChecked(true);
  from->setEnabled(true);
  to->setEnabled(true);
  notify();
}

// An unticked side has a disabled field, whose getValue is empty, so it reports as no limit.
void ORVDateInterval::notify() {
  if(onChange) onChange(ORVString(from->getValue().text()), ORVString(to->getValue().text()));
}

ORVString ORVDateInterval::dateFrom() const {
  return priv->fromCheck->isChecked() ? ORVString(from->getValue().text()) : ORVString();
}

ORVString ORVDateInterval::dateTo() const {
  return priv->toCheck->isChecked() ? ORVString(to->getValue().text()) : ORVString();
}

// Unlike the shortcuts, this sends no report.
void ORVDateInterval::reset() {
  priv->fromCheck->setChecked(false);
  priv->toCheck->setChecked(false);
  from->setEnabled(false);
  to->setEnabled(false);
}
