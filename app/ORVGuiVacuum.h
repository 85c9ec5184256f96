#pragma once
/********************************************************************************
 *  The dialog "Defragmentare baza de date": why the file grows, its size and    *
 *  path, and the VACUUM of the open local database on request.                  *
 ********************************************************************************/

#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVLabel;
class ORVButtonConfirm;

/// A plain FOX dialog over the main window; lives for one call of run().
class ORVGuiVacuum : public FX::FXDialogBox {
  FXDECLARE(ORVGuiVacuum)
protected:
  ORVGuiVacuum() {}

private:
  ORVGuiVacuum(const ORVGuiVacuum&) = delete;
  ORVGuiVacuum& operator=(const ORVGuiVacuum&) = delete;

  ORVIcon::Ptr m_icon;                        // the band's yellow cube, owned
  ORVLabel *m_sizeLabel = nullptr;            // the size and path line
  ORVButtonConfirm *m_vacuumButton = nullptr; // "&Vacuum"
  bool m_running = false;                     // true while VACUUM runs

public:
  long onVacuum(FX::FXObject *, FX::FXSelector, void *);
  long onUpdVacuum(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_VACUUM = FX::FXDialogBox::ID_LAST, ID_LAST };

  /// Builds the window tree over `owner` (null: the main window).
  explicit ORVGuiVacuum(FX::FXWindow *owner);
  /// Creates the window and the icon.
  void create() override;
  /// Builds the dialog, shows the size, runs it modally centred on the screen, destroys it.
  static void run();
  /// Shows the database file's current size and path.
  void updateSize();
  /// The size label, for the owner's checks.
  ORVLabel *sizeLabel() const { return m_sizeLabel; }
};
