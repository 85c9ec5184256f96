#pragma once
/********************************************************************************
 *  Row lists on FOX's detail-mode icon list: the list view of the master/detail *
 *  views (filled from rows or from TAB/LF text) and the article list, a list    *
 *  view with a column of buttons on its left shown only while editing.         *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVListIface.h"

#include <fx.h>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class ORVFormButton;

/// A list view handle: a plain member of its owner, which calls create once when it builds
/// its window. The icon list itself belongs to its FOX parent.
class ORVListView : public ORVListViewIface {
public:
  /// One header column: title, width in pixels and kind.
  struct Column {
    const char *title; // constant UTF-8 text, not owned
    int width;         // pixels
    int kind;          // KindText, KindNumber or KindCentered (anything else: text)
  };
  /// Values of Column::kind.
  enum { KindText = 1, KindNumber = 2, KindCentered = 3 };
  /// The most icons a view keeps.
  static constexpr int kMaxIcons = 8;

  std::function<void(int)> onActivate;                        // the id of the row the user picked
  std::array<std::unique_ptr<FX::FXIcon>, kMaxIcons> icons{}; // owned; rows pick one by index
  int iconCount = 0;                                          // entries of `icons` in use

  /// An empty view: no callback, no icons, no list until create.
  ORVListView();
  ORVListView(const ORVListView&) = delete;
  ORVListView& operator=(const ORVListView&) = delete;
  /// Deletes the icons; the list goes with its FOX parent.
  ~ORVListView();

  /// Removes every row.
  void clear() override;
  /// Appends a row (its icon from `icons` when the index is inside the table).
  void append(const Row& row) override;
  /// Clears, then one row per LF-separated line, columns split at TAB; every row gets id 0.
  void setFromText(const ORVString& text) override;
  /// Keeps the callback and creates the list in `parent` (browse-select, filling, detail).
  void create(FX::FXComposite *parent, std::function<void(int)> onActivate) override;

  /// Appends one header column per definition.
  void setColumns(const Column *aColumns, int nColumns);
  /// Replaces the first row with the row's id, or appends it; then makes it current and visible.
  void updateRow(const Row& row);
  /// Removes the first row with this id, if any.
  void removeRow(int id);
  /// The column texts of the current row; an empty vector when none is current.
  const std::vector<ORVString>& currentRow() const;
  /// The column texts of a row; throws std::out_of_range outside 0..count − 1.
  const std::vector<ORVString>& rowColumns(int index) const;
  /// The icon list, null before create.
  FX::FXIconList *list() const { return m_list; }

protected:
  /// Creates the icon list in `parent` and keeps the callback.
  void createList(FX::FXComposite *parent, std::function<void(int)> onActivate);

private:
  FX::FXIconList *m_list = nullptr; // owned by its FOX parent
};

/// The line list of a document view: a list view with a button column on its left.
class ORVArticleList : public ORVListView {
public:
  FX::FXVerticalFrame *buttonColumn = nullptr; // shown only while the document is editable

  /// The frame, the hidden button column and the list right of it.
  void create(FX::FXComposite *parent, std::function<void(int)> onActivate) override;
  /// Shows the button column while editable, hides it otherwise.
  void setEditable(bool editable);
  /// A form button in the button column, disabled when asked.
  ORVFormButton *addButton(const ORVString& text, const unsigned char *pngIcon, FX::FXObject *target,
                           FX::FXSelector selector, bool disabled);
  /// Separators, then the move-up and move-down buttons (without target).
  void addMoveButtons();
};
