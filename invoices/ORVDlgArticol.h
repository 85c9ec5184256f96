#pragma once
/********************************************************************************
 *  Base of the small line dialogs made of one form: the blue icon band, the     *
 *  form a derived dialog fills and the "&Salvează" / "&Renunţă" row.            *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVForm;

/// A line dialog owned by the main window, built around one form.
class ORVDlgArticol : public FX::FXDialogBox {
  FXDECLARE(ORVDlgArticol)
protected:
  ORVDlgArticol() {}

public:
  ORVForm *form = nullptr; // the derived dialog's fields
  ORVIcon::Ptr icon;       // the band's icon, owned

  /// The dialog titled `title` over the main window.
  explicit ORVDlgArticol(const ORVString& title);
  ORVDlgArticol(const ORVDlgArticol&) = delete;
  ORVDlgArticol& operator=(const ORVDlgArticol&) = delete;
  ~ORVDlgArticol() override;
  /// Creates the window and gives the focus to the form's first field that takes it.
  void create() override;
};
