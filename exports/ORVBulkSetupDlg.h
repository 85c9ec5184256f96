#pragma once
// The options dialog of the bulk exports: a folder (typed or chosen with the toolkit's folder
// chooser), a subfolder, whether to open the folder afterwards and whether to pack the files
// into one ZIP archive. Each export keeps its choices in its own settings section; they are
// stored only when the dialog is accepted.

#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

/// The choices of one bulk export.
struct ORVBulkOptions {
  ORVString folder;    // where the files or the archive go
  ORVString subfolder; // one folder name: the files' folder, or the archive's name
  bool openDir = false;
  bool zip = false;
};

/// What tells one export's dialog from the other's.
struct ORVBulkSetupTexts {
  const char *zTitle;      // window title
  const char *zSection;    // settings section
  const char *zAccept;     // the accepting button
  const char *zOpenCheck;  // the open-folder check box
  const char *zZipCheck;   // the ZIP check box
  const char *zNoSubdir;   // the refusal of an empty subfolder
  ORVBulkOptions defaults; // the first use's choices (an empty folder: the Documents folder)
};

class ORVBulkSetupDlg : public ORVDialogBox {
  FXDECLARE(ORVBulkSetupDlg)
protected:
  ORVBulkSetupDlg() {}

public:
  enum { ID_BROWSE = FX::FXDialogBox::ID_LAST, ID_ACCEPT_CHECKED, ID_LAST };

  FX::FXTextField *folderField = nullptr;
  FX::FXTextField *subfolderField = nullptr;
  FX::FXCheckButton *openCheck = nullptr;
  FX::FXCheckButton *zipCheck = nullptr;

  /// The dialog over the main window; nothing is shown yet.
  ORVBulkSetupDlg(FX::FXWindow *owner, const ORVBulkSetupTexts& texts);
  /// Fills the dialog from the settings, runs it until its input is accepted or it is
  /// cancelled, and stores the choices on acceptance; false when cancelled.
  bool run(ORVBulkOptions& options);

  /// The stored choices of `texts`' section, with its defaults for what was never stored.
  static ORVBulkOptions load(const ORVBulkSetupTexts& texts);
  /// Why `options` cannot be used (the text of the error box), empty when they can: the
  /// folder must be given and the subfolder must be one folder name.
  static ORVString refusal(const ORVBulkOptions& options, const ORVBulkSetupTexts& texts);
  /// Lets the user pick a folder with the toolkit's folder chooser over `owner`, starting
  /// at `field`'s text; a choice replaces the text, a cancel keeps it.
  static void chooseFolder(FX::FXWindow *owner, FX::FXTextField *field);

  long onCmdBrowse(FX::FXObject *, FX::FXSelector, void *);
  long onCmdAcceptChecked(FX::FXObject *, FX::FXSelector, void *);

private:
  const ORVBulkSetupTexts *m_texts = nullptr;
  ORVIcon::Ptr m_folderIcon; // the browse button's
  ORVBulkOptions current() const;
};
