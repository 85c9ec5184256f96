#pragma once
// The one place that arms toolkit timeouts. FOX 1.6 counts timeouts in milliseconds (1.7 in
// nanoseconds); every caller states milliseconds here, so a later toolkit changes one file.

#include <fx.h>

/// Arms and disarms one-shot FOX timeouts in milliseconds.
class ORVTimeout {
public:
  /// Arms (or re-arms) a timeout that sends SEL_TIMEOUT with `selector` to `target` after
  /// `milliseconds`; does nothing without an application object.
  static void arm(FX::FXObject *target, FX::FXSelector selector, int milliseconds);
  /// Removes the pending timeout of `target` and `selector`, if any.
  static void disarm(FX::FXObject *target, FX::FXSelector selector);
  /// True while a timeout of `target` and `selector` is pending.
  static bool isArmed(FX::FXObject *target, FX::FXSelector selector);
};
