#pragma once
// The stand-in of the invoice view for the editor's tests: answers the editor's action
// command with `accept` and records the codes. Included by one source file per test program.
#include <fx.h>

#include <cstdint>
#include <vector>

class StandInView : public FX::FXObject {
  FXDECLARE(StandInView)
public:
  enum { ID_EDITOR = 56, ID_LAST };
  std::vector<int> codes;
  bool accept = true;
  long onEditor(FX::FXObject *, FX::FXSelector, void *ptr) {
    codes.push_back(static_cast<int>(reinterpret_cast<intptr_t>(ptr)));
    return accept ? 1 : 0;
  }
};
FXDEFMAP(StandInView) StandInViewMap[] = {FXMAPFUNC(FX::SEL_COMMAND, StandInView::ID_EDITOR, StandInView::onEditor)};
FXIMPLEMENT(StandInView, FX::FXObject, StandInViewMap, ARRAYNUMBER(StandInViewMap))
