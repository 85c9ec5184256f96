#pragma once
/********************************************************************************
 *  Progress of long work that runs on the GUI thread and cannot be cancelled   *
 *  (the schema upgrade): a text, a bar and "n din N", painted at once on every  *
 *  change without running the event loop, so no input reaches other windows.  *
 ********************************************************************************/

#include "core/ORVString.h"

#include <fx.h>

/// A small window that shows how far a piece of work has come.
class ORVProgressDialog : public FX::FXDialogBox {
  FXDECLARE(ORVProgressDialog)
protected:
  FX::FXLabel *m_text = nullptr;      // what is being done
  FX::FXProgressBar *m_bar = nullptr; // done of total
  FX::FXLabel *m_count = nullptr;     // "n din N"
  ORVProgressDialog() {}

private:
  ORVProgressDialog(const ORVProgressDialog&) = delete;
  ORVProgressDialog& operator=(const ORVProgressDialog&) = delete;

public:
  /// A dialog of the application (there may be no main window yet) with `title` and `text`.
  ORVProgressDialog(FX::FXApp *app, const ORVString& title, const ORVString& text);
  /// Creates the window, shows it centred on the screen and paints it.
  void start();
  /// Shows part `done` of `total` and paints the change now.
  void setProgress(int done, int total);
  /// Paints what changed and what the window system asked to have repainted (a part that
  /// was covered, say), taking no input; long work calls it between its pieces.
  void paintNow();
  /// The part done.
  int done() const;
  /// The "n din N" text.
  static ORVString countText(int done, int total);
};
