#pragma once
// Base of the main window: restores its geometry from a settings section at creation and
// stores it when it closes.

#include "core/ORVString.h"

#include <fx.h>

/// The program's main window base.
class ORVTopWindow : public FX::FXMainWindow {
public:
  ORVString settingsSection; // the registry section of the geometry

protected:
  /// For the toolkit's class factory of subclasses.
  ORVTopWindow() {}

public:
  /// A main window of the application titled `title`, geometry kept in `settingsSection`.
  ORVTopWindow(const ORVString& title, const ORVString& settingsSection, int x = 0, int y = 0, int w = 0, int h = 0);
  ORVTopWindow(const ORVTopWindow&) = delete;
  ORVTopWindow& operator=(const ORVTopWindow&) = delete;
  /// Creates the window at the stored geometry (0, 0, 800x600 at first) and shows it.
  void create() override;
  /// Stores the geometry (never as maximised), then closes as FOX does.
  FX::FXbool close(FX::FXbool notify = false) override;
};
