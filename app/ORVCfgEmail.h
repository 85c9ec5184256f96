#pragma once
// The "Setări email" dialog: the SMTP server, the sender and the message template.

namespace FX {
class FXWindow;
}

/// Entry of the e-mail settings dialog.
class ORVCfgEmail {
public:
  /// Builds the dialog over `owner` (null: the main window) with the stored settings;
  /// true when the user saved them.
  static bool run(FX::FXWindow *owner);
};
