#include "documents/ORVGuiAviz.h"

#include "models/ORVModelAviz.h"

using namespace FX;

FXDEFMAP(ORVGuiAviz)
ORVGuiAvizMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_BENEFICIAR, ORVGuiAviz::onCmdBeneficiar),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_QUERY_MF, ORVGuiAviz::onQueryMF),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CHECK_TVA, ORVGuiAviz::onCheckTva),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CHECK_CIF, ORVGuiAviz::onCheckCif),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CHECK_IBAN, ORVGuiAviz::onCheckIban),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_DELEGAT, ORVGuiAviz::onCmdDelegat),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_ADD_ARTICOL, ORVGuiAviz::onCmdAddArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_CLONE_ARTICOL, ORVGuiAviz::onCmdCloneArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_MODIFY_ARTICOL, ORVGuiAviz::onCmdModifyArticol),
    FXMAPFUNC(SEL_COMMAND, ORVGuiAviz::ID_DELETE_ARTICOL, ORVGuiAviz::onCmdDeleteArticol),
};
FXIMPLEMENT(ORVGuiAviz, FXObject, ORVGuiAvizMap, ARRAYNUMBER(ORVGuiAvizMap))

ORVGuiAviz::ORVGuiAviz() = default;
ORVGuiAviz::~ORVGuiAviz() = default;

// FIXME: the bodies below are being filled in; the interface is final.
void ORVGuiAviz::create(FXComposite *parent, FXObject *tgt, unsigned sel) {
  pane = parent;
  target = tgt;
  message = sel;
}
void ORVGuiAviz::setMode(int newMode) {
  mode = newMode;
}
void ORVGuiAviz::clearForm() {
  id = 0;
}
void ORVGuiAviz::modelToForm(const ORVModelAviz& m) {
  id = m.id;
}
void ORVGuiAviz::formToModel(ORVModelAviz& m) const {
  m.id = id;
}
void ORVGuiAviz::restoreLayout() {}
void ORVGuiAviz::saveLayout() {}
void ORVGuiAviz::beneficiarFromForm(ORVModelCacheBeneficiari&) const {}
void ORVGuiAviz::delegatFromForm(ORVModelCacheDelegati&) const {}
void ORVGuiAviz::abandonEdit() {}
void ORVGuiAviz::recalculate() {}
void ORVGuiAviz::updateArticleButtons() {}
void ORVGuiAviz::pickObservatii() {}
long ORVGuiAviz::onCmdBeneficiar(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onQueryMF(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCheckTva(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCheckCif(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCheckIban(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCmdDelegat(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCmdAddArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCmdCloneArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCmdModifyArticol(FXObject *, FXSelector, void *) {
  return 1;
}
long ORVGuiAviz::onCmdDeleteArticol(FXObject *, FXSelector, void *) {
  return 1;
}
