// The proforma editor: form, toolbars, modes and the copies between the form and a
// proforma. Its article commands and recalculate() are in ORVGuiProformaArticole.cpp.
#include "documents/ORVGuiProforma.h"

#include "models/ORVModelProforma.h"

using namespace FX;

FXDEFMAP(ORVGuiProforma)
ORVGuiProformaMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_BENEFICIAR, ORVGuiProforma::onCmdBeneficiar),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_CAUTA_MF, ORVGuiProforma::onCmdCautaMF),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_VERIFICA_TVA, ORVGuiProforma::onCmdVerificaTva),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_VERIFICA_CIF, ORVGuiProforma::onCmdVerificaCif),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_DELEGAT, ORVGuiProforma::onCmdDelegat),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_ADD_ARTICOL, ORVGuiProforma::onCmdAddArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_CLONE_ARTICOL, ORVGuiProforma::onCmdCloneArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_ADD_PROCENT, ORVGuiProforma::onCmdAddProcent),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_MODIFY_ARTICOL, ORVGuiProforma::onCmdModifyArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_DELETE_ARTICOL, ORVGuiProforma::onCmdDeleteArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_UP, ORVGuiProforma::onCmdUp),
    FXMAPFUNC(SEL_COMMAND, ORVGuiProforma::ID_DOWN, ORVGuiProforma::onCmdDown),
    FXMAPFUNC(SEL_UPDATE, ORVGuiProforma::ID_UP, ORVGuiProforma::onUpdUp),
    FXMAPFUNC(SEL_UPDATE, ORVGuiProforma::ID_DOWN, ORVGuiProforma::onUpdDown),
};
FXIMPLEMENT(ORVGuiProforma, FXObject, ORVGuiProformaMap, ARRAYNUMBER(ORVGuiProformaMap))

ORVGuiProforma::ORVGuiProforma() {
  sectionName = "ORVGuiProforma";
}

ORVGuiProforma::~ORVGuiProforma() = default;

// FIXME: stub bodies until the editor lands.
void ORVGuiProforma::create(FXComposite *parent, FXObject *tgt, unsigned messageId) {
  pane = parent;
  target = tgt;
  message = messageId;
}
void ORVGuiProforma::setMode(int newMode) {
  mode = newMode;
}
void ORVGuiProforma::clearForm() {}
void ORVGuiProforma::modelToForm(const ORVModelProforma&) {}
void ORVGuiProforma::formToModel(ORVModelProforma&) const {}
void ORVGuiProforma::beneficiarFromForm(ORVModelCacheBeneficiari&) const {}
void ORVGuiProforma::delegatFromForm(ORVModelCacheDelegati&) const {}
void ORVGuiProforma::abandonEdit() {}
void ORVGuiProforma::recalculate() {}
void ORVGuiProforma::updateArticleButtons() {}
void ORVGuiProforma::sendEmail() {}
long ORVGuiProforma::onCmdBeneficiar(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdCautaMF(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdVerificaTva(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdVerificaCif(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdDelegat(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdAddArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdCloneArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdAddProcent(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdModifyArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdDeleteArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdUp(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onCmdDown(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onUpdUp(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiProforma::onUpdDown(FXObject *, FXSelector, void *) {
  return 1;
}
