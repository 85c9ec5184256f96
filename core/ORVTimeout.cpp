// Timeout helper over FXApp: the only caller of addTimeout, so that the unit of the delay
// (milliseconds in FOX 1.6) is decided in one place.
#include "core/ORVTimeout.h"

void ORVTimeout::arm(FX::FXObject *target, FX::FXSelector selector, int milliseconds) {
  FX::FXApp *pApp = FX::FXApp::instance();
  if(!pApp) return;
  pApp->addTimeout(target, selector, milliseconds < 0 ? 0 : static_cast<FX::FXuint>(milliseconds));
}

void ORVTimeout::disarm(FX::FXObject *target, FX::FXSelector selector) {
  FX::FXApp *pApp = FX::FXApp::instance();
  if(pApp) pApp->removeTimeout(target, selector);
}

bool ORVTimeout::isArmed(FX::FXObject *target, FX::FXSelector selector) {
  FX::FXApp *pApp = FX::FXApp::instance();
  return pApp && pApp->hasTimeout(target, selector);
}
