#pragma once
/********************************************************************************
 *  Master/detail document view: filter form and document list on the left,     *
 *  detail form (and optionally an article list) on the right, view and edit     *
 *  toolbars, commands turned into virtual operations, and the layout kept in    *
 *  the settings registry under the view's key.                                  *
 ********************************************************************************/

#include "widgets/ORVListView.h"
#include "widgets/ORVViewBase.h"

#include <fx.h>

class ORVForm;
class ORVStatusbar;
class ORVToolbar;
class ORVToolButton;

/// Base of the master/detail views; concrete views fill the toolbars, forms and lists and
/// override the operations their commands call.
class ORVView : public ORVViewBase {
  FXDECLARE(ORVView)
public:
  FX::FXSplitter *mainSplitter = nullptr;             // left pane beside right pane
  FX::FXSplitter *leftSplitter = nullptr;             // filter form above the document list
  FX::FXSplitter *rightSplitter = nullptr;            // detail form above the articles; null without
  FX::FXSwitcher *toolbarSwitcher = nullptr;          // view toolbar (page 0), edit toolbar (page 1)
  ORVToolbar *listToolbar = nullptr;                  // above the filter form
  ORVToolbar *viewToolbar = nullptr;                  // shown in view mode
  ORVToolbar *editToolbar = nullptr;                  // shown in edit mode
  ORVForm *filterForm = nullptr;                      // the list filter
  ORVForm *detailForm = nullptr;                      // the current document
  FX::FXVerticalFrame *listFrame = nullptr;           // the document list and its status bar
  ORVListView mainList;                               // the document list
  FX::FXVerticalFrame *articleFrame = nullptr;        // the article list and its status bar; null without
  ORVArticleList articleList;                         // the document's lines
  ORVStatusbar *mainStatusbar = nullptr;              // under the document list
  ORVStatusbar *articleStatusbar = nullptr;           // under the article list; null without
  FX::FXVerticalFrame *articleToolbarFrame = nullptr; // floating panel over the articles, hidden
  ORVToolButton *articleButtons[5] = {};              // add, modify, delete, move up, move down

protected:
  ORVView() {}

private:
  ORVView(const ORVView&) = delete;
  ORVView& operator=(const ORVView&) = delete;
  FX::FXComposite *addDetailForm(FX::FXComposite *parent);
  void enterViewMode();
  void enterEditMode();

public:
  long onCmdCommand53(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand54(FX::FXObject *, FX::FXSelector, void *);
  long onCmdShowCurrent(FX::FXObject *, FX::FXSelector, void *);
  long onCmdSave(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCancelEdit(FX::FXObject *, FX::FXSelector, void *);
  long onCmdPrint(FX::FXObject *, FX::FXSelector, void *);
  long onCmdNew(FX::FXObject *, FX::FXSelector, void *);
  long onCmdClone(FX::FXObject *, FX::FXSelector, void *);
  long onCmdModify(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand62(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDelete(FX::FXObject *, FX::FXSelector, void *);
  long onUpdArticleToolbar(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand65(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand66(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand67(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand68(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCommand69(FX::FXObject *, FX::FXSelector, void *);

public:
  enum {
    ID_COMMAND53 = ORVViewBase::ID_LAST,
    ID_COMMAND54,
    ID_SHOW_CURRENT,
    ID_SAVE,
    ID_CANCEL_EDIT,
    ID_PRINT,
    ID_NEW,
    ID_CLONE,
    ID_MODIFY,
    ID_COMMAND62,
    ID_DELETE,
    ID_ARTICLE_TOOLBAR, // update of the floating article toolbar frame
    ID_COMMAND65,
    ID_COMMAND66,
    ID_COMMAND67,
    ID_COMMAND68,
    ID_COMMAND69,
    ID_LAST
  };

public:
  /// Builds the layout in `parent`; `withArticles` adds the article side, `deferLists`
  /// leaves both lists for the concrete view to create with its own callbacks.
  ORVView(FX::FXComposite *parent, bool withArticles, bool deferLists);

  /// "ORVView": the settings section; concrete views return their own key.
  const char *kind() const override;
  /// Column widths and splitter positions from the view's settings section.
  void restoreLayout() override;
  /// Stores column widths and splitter positions in the view's settings section.
  void saveLayout() override;
  /// Shows the current document; 1.
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override;

  /// Command 53; does nothing.
  virtual void command53();
  /// Command 54; does nothing.
  virtual void command54();
  /// Shows the current document's details; does nothing here.
  virtual void showCurrent();
  /// Saves the edited document; true returns the view to view mode.
  virtual bool saveDocument();
  /// Abandons the edit; true returns the view to view mode.
  virtual bool cancelEdit();
  /// Prints the current document; does nothing here.
  virtual void printDocument();
  /// Starts a new document; true puts the view in edit mode.
  virtual bool newDocument();
  /// Starts a copy of the current document; true puts the view in edit mode.
  virtual bool cloneDocument();
  /// Starts editing the current document; true puts the view in edit mode.
  virtual bool modifyDocument();
  /// Command 62; does nothing.
  virtual void command62();
  /// Deletes the current document; does nothing here.
  virtual void deleteDocument();
  /// Command 65; does nothing.
  virtual void command65();
  /// Command 66; does nothing.
  virtual void command66();
  /// Command 67; does nothing.
  virtual void command67();
  /// Command 68; does nothing.
  virtual void command68();
  /// Command 69; does nothing.
  virtual void command69();

  /// Releases the lists, then the window tree.
  ~ORVView() override;
};
