#pragma once
/********************************************************************************
 *  Base of the document list views of the main window's content area: the     *
 *  view's key, its layout kept in the settings, its reload, and the edit in     *
 *  progress that keeps the program from closing.                                *
 ********************************************************************************/

#include <fx.h>

/// A document list view: a filling vertical frame without padding or spacing.
class ORVViewBase : public FX::FXVerticalFrame {
  FXDECLARE(ORVViewBase)
protected:
  bool m_editInProgress = false;       // a document of this view is being edited
  const char *m_editMessage = nullptr; // the warning shown when closing during an edit
  ORVViewBase() {}

private:
  ORVViewBase(const ORVViewBase&) = delete;
  ORVViewBase& operator=(const ORVViewBase&) = delete;

public:
  /// An empty view in `parent`, no edit in progress, no message.
  explicit ORVViewBase(FX::FXComposite *parent);
  /// The view's key in the main window ("facturi", "avize" ...).
  virtual const char *kind() const;
  /// Restores column widths and splitter positions from the settings registry.
  virtual void restoreLayout();
  /// Stores them.
  virtual void saveLayout();
  /// Brings the view up to date; by default it reloads.
  virtual void refresh();
  /// Reloads the list and the details of its first row.
  virtual void reload();
  /// True while a document of this view is being edited.
  bool isEditInProgress() const { return m_editInProgress; }
  /// Marks the start or the end of an edit.
  void setEditInProgress(bool editing) { m_editInProgress = editing; }
  /// The warning for a close during an edit, set by the view's constructor (may be null).
  const char *editMessage() const { return m_editMessage; }
  /// Destroys the frame and its children.
  virtual ~ORVViewBase();
};
