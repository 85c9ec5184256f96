// Push buttons. The text button is a handle that its owner keeps and deletes; the flat
// button belongs to its toolkit button, which deletes the handle (so a forgotten handle of a
// toolbar never dangles). FOX 1.6 has no icon threshold setter; the 1.7 threshold only
// changes the etched look of a disabled icon, so the icons keep 1.6's fixed threshold.
#include "widgets/ORVButton.h"

#include "widgets/ORVWidgetImages.h"

FXDEFMAP(ORVButtonPrivate)
ORVButtonPrivateMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVButtonPrivate::ID_CLICK, ORVButtonPrivate::onCmdClick),
};
FXIMPLEMENT(ORVButtonPrivate, FX::FXButton, ORVButtonPrivateMap, ARRAYNUMBER(ORVButtonPrivateMap))

ORVButtonPrivate::ORVButtonPrivate(ORVButton *pOwner, FX::FXComposite *parent, const ORVString& label, FX::FXuint opts,
                                   int y, int h, int padX, int padY)
    : FX::FXButton(parent, label.text(), nullptr, nullptr, ID_CLICK, opts | FX::FRAME_SUNKEN, 0, y, 0, h, padX, padX,
                   padY, padY),
      owner(pOwner) {
  // The button is its own target with selector ID_CLICK, so each press comes back to onCmdClick
  // through the map above, which then reaches the handle's onClick.
  setTarget(this);
}

void ORVButtonPrivate::create() {
  FX::FXButton::create();
  // ownIcon is empty for the text-only constructors, hence the check; an icon must be created on
  // the display before the button can draw it.
  if(ownIcon) ownIcon->create();
}

long ORVButtonPrivate::onCmdClick(FX::FXObject *, FX::FXSelector, void *) {
  // The owner is null once ~ORVButton has begun, so a command arriving then reaches no
  // half-destroyed handle; an empty onClick is skipped.
  if(owner && owner->onClick) owner->onClick();
  return 1;
}

ORVButton::ORVButton(FX::FXComposite *parent, const ORVString& label, std::function<void()> click)
    : ORVButton(parent, label, FX::FXuint(0)) {
  onClick = std::move(click);
}

ORVButton::ORVButton(FX::FXComposite *parent, const ORVString& label, FX::FXuint opts, int y, int h, int padX, int padY)
    : m_button(new ORVButtonPrivate(this, parent, label, opts, y, h, padX, padY)) {}

ORVButton::ORVButton(FX::FXComposite *parent, const ORVString& label, const unsigned char *pngIcon, FX::FXuint opts,
                     int y, int h, int padX, int padY)
    : m_button(new ORVButtonPrivate(this, parent, label, opts | FX::ICON_BEFORE_TEXT, y, h, padX, padY)) {
  // The icon is blended against the button's own background colour and kept in ownIcon, so it
  // lives exactly as long as the button.
  m_button->ownIcon = ORVIcon::fromPng(m_button->getApp(), pngIcon, m_button->getBackColor());
  m_button->setIcon(m_button->ownIcon.get());
}

ORVButton::~ORVButton() {
  // Clearing the back pointer first stops onCmdClick from calling into this handle while it is
  // being destroyed.
  m_button->owner = nullptr;
  delete m_button;
}

void ORVButton::setText(const ORVString& text) {
  m_button->setText(text.text());
}

void ORVButton::setFocus() {
  m_button->setFocus();
}

void ORVButton::show() {
  m_button->show();
  // recalc marks the layout dirty, so the parent gives the shown button space again or reclaims
  // the space of a hidden one.
  m_button->recalc();
}

void ORVButton::hide() {
  m_button->hide();
  m_button->recalc();
}

void ORVButton::enable() {
  m_button->enable();
}

void ORVButton::disable() {
  m_button->disable();
}

FX::FXButton *ORVButton::button() const {
  return m_button;
}

FXDEFMAP(ORVFlatButtonPriv)
ORVFlatButtonPrivMap[] = {
    FXMAPFUNC(FX::SEL_UPDATE, 0, ORVFlatButtonPriv::onUpdButton),
    FXMAPFUNC(FX::SEL_COMMAND, ORVFlatButtonPriv::ID_CLICK, ORVFlatButtonPriv::onCmdClick),
};
FXIMPLEMENT(ORVFlatButtonPriv, FX::FXButton, ORVFlatButtonPrivMap, ARRAYNUMBER(ORVFlatButtonPrivMap))

ORVFlatButtonPriv::ORVFlatButtonPriv(ORVFlatButton *pOwner, FX::FXComposite *parent, const ORVString& text,
                                     const unsigned char *pngIcon)
    : FX::FXButton(parent, (ORVString("\t") + text).text(), nullptr, nullptr, ID_CLICK,
                   FX::FXuint(FX::BUTTON_TOOLBAR) | FX::FRAME_RAISED, 0, 0, 0, 0, 2, 2, 2, 2),
      owner(pOwner) {
  // The label is empty before the tab, so the text serves only as the tooltip; self-targeting
  // routes ID_CLICK to onCmdClick.
  setTarget(this);
  ownIcon = ORVIcon::fromPng(getApp(), pngIcon, getBackColor());
  setIcon(ownIcon.get());
}

void ORVFlatButtonPriv::create() {
  FX::FXButton::create();
  if(ownIcon) ownIcon->create();
}

long ORVFlatButtonPriv::onUpdButton(FX::FXObject *sender, FX::FXSelector sel, void *ptr) {
  // The base update runs first, then the handle's onUpdate, when set, may adjust the button on
  // each GUI update.
  FX::FXButton::onUpdate(sender, sel, ptr);
  if(owner && owner->onUpdate) owner->onUpdate(owner);
  return 1;
}

long ORVFlatButtonPriv::onCmdClick(FX::FXObject *, FX::FXSelector, void *) {
  if(owner && owner->onClick) owner->onClick();
  return 1;
}

ORVFlatButtonPriv::~ORVFlatButtonPriv() {
  // The button owns its handle: when the parent composite deletes the button, the handle goes with
  // it, which is why ~ORVFlatButton is private.
  delete owner;
}

ORVFlatButton::ORVFlatButton(FX::FXComposite *parent, const ORVString& text, const unsigned char *pngIcon,
                             std::function<void()> click)
    : onClick(std::move(click)), m_button(new ORVFlatButtonPriv(this, parent, text, pngIcon)) {}

void ORVFlatButton::show() {
  m_button->show();
  m_button->recalc();
}

void ORVFlatButton::hide() {
  m_button->hide();
}

FX::FXButton *ORVFlatButton::button() const {
  return m_button;
}

FXIMPLEMENT(ORVButtonConfirm, FX::FXButton, nullptr, 0)

ORVButtonConfirm::ORVButtonConfirm(FX::FXComposite *parent, const FX::FXString& label, FX::FXDialogBox *dialog,
                                   FX::FXSelector selector, FX::FXuint opts)
    : FX::FXButton(parent, label, nullptr, dialog, selector,
                   opts | FX::BUTTON_DEFAULT | FX::ICON_BEFORE_TEXT | FX::FRAME_RAISED, 0, 0, 0, 0, 25, 30, 5, 5) {
  // The tick is blended against this button's background; create() below must create it before it
  // can be drawn.
  m_icon = ORVIcon::fromPng(getApp(), g_imgTick, getBackColor());
  setIcon(m_icon.get());
}

void ORVButtonConfirm::create() {
  FX::FXButton::create();
  // The constructor always sets m_icon, so unlike ORVButtonPrivate no null check is needed.
  m_icon->create();
}

FXIMPLEMENT(ORVButtonCancel, FX::FXButton, nullptr, 0)

ORVButtonCancel::ORVButtonCancel(FX::FXComposite *parent, const FX::FXString& label, FX::FXDialogBox *dialog,
                                 FX::FXSelector selector, FX::FXuint opts)
    : FX::FXButton(parent, label, nullptr, dialog, selector,
                   opts | FX::BUTTON_DEFAULT | FX::ICON_BEFORE_TEXT | FX::FRAME_RAISED, 0, 0, 0, 0, 25, 30, 5, 5) {
  // The cross icon follows the same rule as the tick: blended here, created in create().
  m_icon = ORVIcon::fromPng(getApp(), g_imgCross, getBackColor());
  setIcon(m_icon.get());
}

void ORVButtonCancel::create() {
  FX::FXButton::create();
  m_icon->create();
}
