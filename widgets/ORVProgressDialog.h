#pragma once
/********************************************************************************
 *  Progress of long work that runs on the GUI thread: a text, a bar and         *
 *  "n din N", painted at once on every change. Only the dialog's own           *
 *  "Renunţă" button, when it has one, takes input while the work runs.         *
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
  bool m_cancelled = false;           // "Renunţă" was pressed
  ORVProgressDialog() {}

private:
  ORVProgressDialog(const ORVProgressDialog&) = delete;
  ORVProgressDialog& operator=(const ORVProgressDialog&) = delete;

public:
  enum { ID_RENUNTA = FX::FXDialogBox::ID_LAST, ID_LAST };

  /// A dialog of the application (there may be no main window yet) with `title` and `text`;
  /// a cancellable one has a "&Renunţă" button.
  ORVProgressDialog(FX::FXApp *app, const ORVString& title, const ORVString& text, bool cancellable = false);
  /// Creates the window, shows it centred on the screen and paints it.
  void start();
  /// Shows part `done` of `total` ("n din N" after `unit`, e.g. "pagina ") and paints the
  /// change now.
  void setProgress(int done, int total, const ORVString& unit = ORVString());
  /// Replaces the text above the bar (the piece being worked on) and paints it now.
  void setText(const ORVString& text);
  /// Handles the input that reached this dialog since the last call (and only that: the
  /// other windows stay out of reach) and tells whether "Renunţă" was pressed.
  bool cancelled();
  long onCmdRenunta(FX::FXObject *, FX::FXSelector, void *);
  /// Paints what changed and what the window system asked to have repainted (a part that
  /// was covered, say), taking no input; long work calls it between its pieces.
  void paintNow();
  /// The part done.
  int done() const;
  /// The "n din N" text.
  static ORVString countText(int done, int total);
};
