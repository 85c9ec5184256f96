#pragma once
// What the lower layers need of the application's main window, which the shell's main
// window implements. The database layer refreshes the title after a restore; the dialog
// handlers of the widget layer use the main window as owner once it exists.

/// The main window as the database layer sees it.
class ORVMainWindow {
public:
  /// Nothing to free here; the window belongs to the toolkit.
  virtual ~ORVMainWindow();
  /// Sets the title to the company name, " - " and the product name and version (or the
  /// product name and version alone when the company name is empty).
  virtual void updateTitle() = 0;
};

/// The main window; null until it is created, after the database has been opened and upgraded.
extern ORVMainWindow *g_mainWindow;
