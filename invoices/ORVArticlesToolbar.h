#pragma once
/********************************************************************************
 *  Article toolbar: the narrow vertical bar of line commands that floats at     *
 *  the right edge of the invoice view's list pane, level with the top of the    *
 *  editor's article list, following the editor's splitter.                      *
 ********************************************************************************/

#include "core/ORVString.h"

#include <fx.h>

#include <functional>

class ORVToolButton;

/// A vertical frame that places itself beside the article list on every GUI update.
class ORVArticlesToolbar : public FX::FXVerticalFrame {
  FXDECLARE(ORVArticlesToolbar)
protected:
  FX::FXSplitter *m_splitter = nullptr; // the editor's splitter; its first pane is the form; not owned
  ORVArticlesToolbar() {}

private:
  ORVArticlesToolbar(const ORVArticlesToolbar&) = delete;
  ORVArticlesToolbar& operator=(const ORVArticlesToolbar&) = delete;

public:
  long onUpdReposition(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_REPOSITION = FX::FXVerticalFrame::ID_LAST, ID_LAST };

public:
  /// Distance kept from the parent's right and bottom edges, in pixels.
  static constexpr int kEdgeDistance = 10;

  /// A toolbar in `parent` (the list pane) that follows the first pane of `splitter`.
  ORVArticlesToolbar(FX::FXComposite *parent, FX::FXSplitter *splitter);
  /// Adds a button with the tooltip, the PNG icon and the command.
  ORVToolButton *addButton(const ORVString& tip, const unsigned char *pngIcon,
                           std::function<void(ORVToolButton *)> onClick);
  /// Adds a horizontal groove 4 pixels high, 1 pixel in from either side.
  FX::FXHorizontalSeparator *addSeparator();
  /// Moves the toolbar to its place beside the article list (what every GUI update does).
  void reposition();
};
