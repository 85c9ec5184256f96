#pragma once
// Base of the configuration dialogs: a grooved frame holding the form the subclasses fill,
// and the centred "&Salvează" / "&Renunţă" row.

#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"

class ORVForm;

/// A configuration dialog; subclasses add their fields to `form`.
class ORVCfgDialog : public ORVDialogBox {
public:
  ORVForm *form = nullptr; // the dialog's form, owned by the window tree

  /// A fixed-size dialog over `owner` (null: the main window) with the header icon (may be null).
  ORVCfgDialog(FX::FXWindow *owner, const ORVString& title, const unsigned char *pngIcon);
};
