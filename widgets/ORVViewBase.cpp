// The document list views share this base so that the main window can switch them, keep
// their layout and refuse to close while one of them edits, without knowing their kind.
#include "widgets/ORVViewBase.h"

FXIMPLEMENT(ORVViewBase, FX::FXVerticalFrame, nullptr, 0)

ORVViewBase::ORVViewBase(FX::FXComposite *parent)
    : FX::FXVerticalFrame(parent, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0) {}

const char *ORVViewBase::kind() const {
  return "";
}

void ORVViewBase::restoreLayout() {}

void ORVViewBase::saveLayout() {}

void ORVViewBase::refresh() {
  reload();
}

void ORVViewBase::reload() {}

ORVViewBase::~ORVViewBase() = default;
