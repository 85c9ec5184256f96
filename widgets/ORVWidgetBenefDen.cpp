// Customer-name field of the invoice editor. In view mode the frame is sunken and its parts
// flat, so the whole reads as one read-only field; in edit mode the parts are separate sunken
// fields and the partner names are read afresh each time, since the nomenclature may have
// changed in between. The lookups themselves belong to the editor, reached through callbacks.
#include "widgets/ORVWidgetBenefDen.h"

#include "models/ORVModelCacheBeneficiari.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetImages.h"

#include <map>

FXDEFMAP(ORVWidgetBenefDenPriv)
ORVWidgetBenefDenPrivMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVWidgetBenefDenPriv::ID_NAME, ORVWidgetBenefDenPriv::onCmdName),
};
FXIMPLEMENT(ORVWidgetBenefDenPriv, FX::FXHorizontalFrame, ORVWidgetBenefDenPrivMap,
            ARRAYNUMBER(ORVWidgetBenefDenPrivMap))

ORVWidgetBenefDenPriv::ORVWidgetBenefDenPriv(FX::FXComposite *parent, ORVWidgetBenefDen *pOwner, bool bWithType)
    : FX::FXHorizontalFrame(parent, FX::FXuint(FX::LAYOUT_FILL_X) | FX::LAYOUT_FILL_COLUMN, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                            0),
      owner(pOwner), withType(bWithType) {
  nameField = new ORVAutoTextField(this, 45, this, ID_NAME,
                                   FX::FXuint(FX::TEXTFIELD_ENTER_ONLY) | FX::TEXTFIELD_READONLY | FX::LAYOUT_FILL_X, 0,
                                   0, 0, 0, 2, 2, 2, 2);
  if(withType) {
    typeLabel = new ORVLabel(this, "   Tip: ");
    typeLabel->hide();
    typeCombo = new ORVComboBox(this, 4, nullptr, 0, FX::COMBOBOX_STATIC, 0, 0, 0, 0, 2, 2, 2, 2);
    // FOX's fillItems stops at the first empty line, so the empty item is appended by hand.
    for(const char *zType : {"", "B2B", "B2G", "B2C"})
      typeCombo->appendItem(zType);
    typeCombo->setNumVisible(4);
    typeCombo->setReadOnly(true);
    typeCombo->onChange = [this](const ORVString& type) {
      if(owner && owner->onType) owner->onType(type);
    };
  }
  buttonFrame = new FX::FXHorizontalFrame(this, 0, 0, 0, 0, 0, 10, 0, 0, 0, 0, 4);
  lookupMF = new ORVFlatButton(buttonFrame, "Caută beneficiar la Ministerul Finanțelor", g_imgLookup, [this] {
    if(owner && owner->onLookupMF) owner->onLookupMF();
  });
  lookupNomenclator = new ORVFlatButton(buttonFrame, "Caută beneficiar în nomenclator", g_imgNomenclator, [this] {
    if(owner && owner->onLookupNomenclator) owner->onLookupNomenclator();
  });
  // The field starts in the read-only look: one sunken field, no buttons.
  setEditable(false);
}

long ORVWidgetBenefDenPriv::onCmdName(FX::FXObject *, FX::FXSelector, void *) {
  if(owner && owner->onName) owner->onName(nameField->get());
  return 1;
}

void ORVWidgetBenefDenPriv::setEditable(bool editable) {
  setFrameStyle(editable ? FX::FRAME_NONE : FX::FRAME_SUNKEN);
  nameField->setEditable(editable);
  nameField->setBackColor(editable ? FXRGB(255, 255, 255) : kReadOnlyColor);
  nameField->textField->setFrameStyle(editable ? FX::FRAME_SUNKEN : FX::FRAME_NONE);
  if(withType) {
    if(editable)
      typeLabel->show();
    else
      typeLabel->hide();
    typeCombo->setReadOnly(!editable);
    typeCombo->setFrameStyle(editable ? FX::FRAME_SUNKEN : FX::FRAME_NONE);
  }
  if(editable)
    buttonFrame->show();
  else
    buttonFrame->hide();
  recalc();
  if(editable)
    loadNames();
  else
    nameField->clearSuggestions();
}

void ORVWidgetBenefDenPriv::loadNames() {
  std::map<ORVString, ORVString> hints;
  ORVModelCacheBeneficiari partners;
  if(partners.getHints(hints) == 0) {
    nameField->setSuggestions(hints); // the stored names in the order of their upper-case form
    return;
  }
  ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare",
                          (owner ? owner->namesErrorText : ORVString()) + partners.errorText);
}

ORVWidgetBenefDenPriv::~ORVWidgetBenefDenPriv() {
  if(owner) {
    owner->m_window = nullptr;
    delete owner;
    owner = nullptr;
  }
}

ORVWidgetBenefDen::ORVWidgetBenefDen(FX::FXComposite *parent, bool withType)
    : m_window(new ORVWidgetBenefDenPriv(parent, this, withType)) {}

ORVWidgetBenefDen::~ORVWidgetBenefDen() = default;

void ORVWidgetBenefDen::clear() {
  if(!m_window) return;
  m_window->nameField->setText(FX::FXString(), false);
  if(m_window->withType) m_window->typeCombo->setText(FX::FXString(), false);
}

void ORVWidgetBenefDen::setName(const ORVString& name) {
  if(m_window) m_window->nameField->setText(FX::FXString(name.text()), false);
}

void ORVWidgetBenefDen::setType(const ORVString& type) {
  if(m_window && m_window->withType) m_window->typeCombo->setText(FX::FXString(type.text()), false);
}

void ORVWidgetBenefDen::setEditable(bool editable) {
  if(m_window) m_window->setEditable(editable);
}

void ORVWidgetBenefDen::setFocus() {
  if(m_window) m_window->nameField->textField->setFocus();
}

ORVString ORVWidgetBenefDen::getName() const {
  return m_window ? m_window->nameField->get() : ORVString();
}

ORVString ORVWidgetBenefDen::getType() const {
  if(!m_window || !m_window->withType) return ORVString();
  return ORVString(m_window->typeCombo->getText().text());
}

ORVTextField *ORVWidgetBenefDen::textField() const {
  return m_window ? m_window->nameField->textField : nullptr;
}
