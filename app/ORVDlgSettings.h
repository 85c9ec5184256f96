#pragma once
// An empty settings dialog: a resizable dialog with the standard "Salvează"/"Renunţă" row.

#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"

/// A resizable dialog with a filing-drawer band and only the standard button row.
class ORVDlgSettings : public ORVDialogBox {
public:
  /// A 600 × 400 dialog titled `title` over the main window.
  explicit ORVDlgSettings(const ORVString& title);
};
