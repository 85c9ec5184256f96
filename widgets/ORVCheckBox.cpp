// Check box handle. Whichever side goes first takes the other with it: deleting the handle
// deletes the window, and a window destroyed with its dialog deletes the handle, so neither
// can dangle. Programmatic state changes never call onChange.
#include "widgets/ORVCheckBox.h"

FXDEFMAP(ORVCheckBox::Priv)
ORVCheckBoxPrivMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVCheckBox::Priv::ID_TOGGLE, ORVCheckBox::Priv::onCmdToggle),
};
FXIMPLEMENT(ORVCheckBox::Priv, FX::FXCheckButton, ORVCheckBoxPrivMap, ARRAYNUMBER(ORVCheckBoxPrivMap))

ORVCheckBox::Priv::Priv(ORVCheckBox *pOwner, FX::FXComposite *parent, const ORVString& label)
    : FX::FXCheckButton(parent, label.text(), nullptr, ID_TOGGLE, FX::ICON_BEFORE_TEXT, 0, 0, 0, 0, 2, 2, 2, 2),
      owner(pOwner) {
  setTarget(this);
  setBackColor(parent->getBackColor());
}

long ORVCheckBox::Priv::onCmdToggle(FX::FXObject *, FX::FXSelector, void *) {
  if(owner && owner->onChange) owner->onChange(getCheck() != false);
  return 1;
}

ORVCheckBox::Priv::~Priv() {
  dying = true;
  if(owner) {
    owner->m_window = nullptr;
    delete owner;
  }
}

ORVCheckBox::ORVCheckBox(FX::FXComposite *parent, const ORVString& label, std::function<void(bool)> change)
    : onChange(std::move(change)), m_window(new Priv(this, parent, label)) {}

ORVCheckBox::~ORVCheckBox() {
  if(m_window && !m_window->dying) {
    m_window->owner = nullptr;
    delete m_window;
  }
}

void ORVCheckBox::enable() {
  m_window->enable();
}

void ORVCheckBox::disable() {
  m_window->disable();
}

void ORVCheckBox::show() {
  m_window->show();
  m_window->recalc();
}

void ORVCheckBox::hide() {
  m_window->hide();
}

void ORVCheckBox::setChecked(FX::FXbool state) {
  m_window->setCheck(state ? true : false, false);
}

FX::FXbool ORVCheckBox::isChecked() const {
  return m_window->getCheck() != false;
}

void ORVCheckBox::set(bool state) {
  setChecked(state);
}

void ORVCheckBox::get(bool& out) const {
  out = isChecked();
}
