#pragma once
/********************************************************************************
 *  Base of the document list views of the main window's content area: the     *
 *  view's key, its layout kept in the settings, its reload, the edit in        *
 *  progress that keeps the program from closing, and the issuer-data check     *
 *  that runs before a new document.                                             *
 ********************************************************************************/

#include <fx.h>

class ORVModelPrestator;

/// A document list view: a filling vertical frame without padding or spacing. Derived views
/// register their own metaclass and message map and may bind `reload` in that map directly.
class ORVViewBase : public FX::FXVerticalFrame {
  FXDECLARE_ABSTRACT(ORVViewBase)
public:
  bool editing = false;                 // a new, cloned, modified or reversing document is being edited
  const char *editingMessage = nullptr; // the warning of a close during an edit, a static text; may be null

protected:
  ORVViewBase() {}

private:
  ORVViewBase(const ORVViewBase&) = delete;
  ORVViewBase& operator=(const ORVViewBase&) = delete;

public:
  /// An empty view filling `parent`, no edit in progress, no message.
  explicit ORVViewBase(FX::FXComposite *parent);

  /// The view's key in the main window and the table of its documents ("facturi", "avize" ...).
  virtual const char *kind() const = 0;
  /// Applies the column widths and splitter positions stored in the settings registry.
  virtual void restoreLayout() = 0;
  /// Stores them.
  virtual void saveLayout() = 0;
  /// Brings the view up to date: reload(nullptr, 0, nullptr), whose result it returns.
  virtual long refresh();
  /// Reloads the list from the database and shows its first row; a FOX handler's shape so
  /// that a view's message map may bind it (the filter's messages).
  virtual long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) = 0;

  /// Loads the issuing company's data into `prestator` and makes sure that its name, office
  /// and fiscal code are set, offering the issuer dialog of the shell until they are; false
  /// when loading fails or the user declines (the reason was shown). Reads no view member.
  static bool checkPrestator(ORVModelPrestator& prestator);

  /// Destroys the frame and its children.
  ~ORVViewBase() override;
};
