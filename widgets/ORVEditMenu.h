#pragma once
// The Copy/Cut/Paste/Delete/Select All/Clear All popup menu of the text controls.

#include <fx.h>

/// Runs the context menu of a text control.
class ORVEditMenu {
public:
  /// Message ids the entries send to the control; a negative id leaves the entry out (the
  /// separator is shown only when Cut is).
  struct Ids {
    int copy, cut, paste, remove, selectAll, clearAll;
  };
  /// Opens the menu at the pointer's screen position plus 2 pixels, runs it modally while it
  /// is shown and destroys it; each entry sends SEL_COMMAND with its id to `control`.
  static void run(FX::FXWindow *control, const FX::FXEvent *event, const Ids& ids);
};
