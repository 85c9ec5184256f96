#pragma once
/********************************************************************************
 *  The program's multi-column list: a detail-mode icon list with a header of    *
 *  resizable column buttons, an optional row-number column, hidden columns, a   *
 *  sort arrow, column widths kept as one short text, and Return / Delete keys.  *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVColumnWidths.h"
#include "widgets/ORVListIface.h"

#include <fx.h>

#include <cstdint>
#include <functional>
#include <vector>

class ORVFrame;

/// The list handle that owners hold. Its window owns it: destroying the window (with its
/// parent) deletes the handle, and an owner never deletes it.
class ORVList : public ORVListIfaceImp {
public:
  /// One column: title ("Label" or "Label\tTooltip"), width in pixels, justification.
  struct ColumnDef {
    const char *title; // constant UTF-8 text, not owned
    int32_t width;     // pixels
    int32_t justify;   // JustifyLeft, JustifyRight or JustifyCenter (anything else: left)
  };
  /// Values of ColumnDef::justify.
  enum { JustifyLeft = 1, JustifyRight = 2, JustifyCenter = 3 };

  /// The list window.
  class Priv : public FX::FXIconList {
    FXDECLARE(Priv)
  protected:
    Priv() {}

  private:
    Priv(const Priv&) = delete;
    Priv& operator=(const Priv&) = delete;

  public:
    ORVList *owner = nullptr;           // the handle, deleted with the window
    bool rowNumbers = false;            // definition 0 is the row-number column
    bool focusable = true;              // answered by canFocus
    bool readOnly = false;              // no selection colours, no Return / Delete
    std::vector<ColumnDef> columns;     // the column definitions
    std::vector<int32_t> hiddenColumns; // definition indices not shown
    ORVColumnWidths widths;             // widths by title hash; only grows

    long onPaint(FX::FXObject *, FX::FXSelector, void *);
    long onSelected(FX::FXObject *, FX::FXSelector, void *);
    long onDoubleClicked(FX::FXObject *, FX::FXSelector, void *);
    long onKeyPress(FX::FXObject *, FX::FXSelector, void *);
    long onHeaderClick(FX::FXObject *, FX::FXSelector, void *);
    long onQueryHeaderTip(FX::FXObject *, FX::FXSelector, void *);

  public:
    enum { ID_LIST = FX::FXIconList::ID_LAST, ID_LAST };

  public:
    /// The window of `owner` in `parent`.
    Priv(ORVList *owner, FX::FXComposite *parent);
    /// Deletes the handle.
    ~Priv() override;
    /// The `focusable` flag.
    bool canFocus() const override;
    /// Stores every definition's width and every shown column's current width.
    void updateWidths();
    /// Rebuilds the header items from the definitions that are not hidden.
    void rebuildHeader();
    /// True when the definition index is hidden.
    bool isHidden(int definition) const;
    /// The row height: the list font's height plus 4 pixels.
    int rowHeight() const;
  };

  std::function<void(ORVListIface::Item&)> onSelect;           // the toolkit selected a row
  std::function<void(ORVListIface::Item&)> onActivate;         // double-click, Return
  std::function<bool(ORVListIface::Item&, bool ask)> onDelete; // Delete; true removes the row
  std::function<void(int count)> onRemoved;                    // after a removal, the new count
  std::function<void(int column, int direction)> onSort;       // header click, direction ±1

  /// A list filling `parent`.
  ORVList(FX::FXComposite *parent, std::function<void(ORVListIface::Item&)> onSelect);
  /// A list filling the packer of `parent`.
  ORVList(const ORVFrame& parent, std::function<void(ORVListIface::Item&)> onSelect);
  ORVList(const ORVList&) = delete;
  ORVList& operator=(const ORVList&) = delete;

  // ---- The list interface ----------------------------------------------------------------

  /// The number of rows.
  int count() const override;
  /// Removes every row without notification.
  void clear() override;
  /// Removes the row (-1: the current one), then calls onRemoved; throws std::out_of_range
  /// when there is no such row.
  void remove(int index) override;
  /// Appends a copy of the item with its icon; returns the index. Selects nothing.
  int append(const ORVListIface::Item& item) override;
  /// Selects the row with notification, makes it current and visible; ignored out of range.
  void select(int index) override;
  /// The current row, -1 when none.
  int current() const override;
  /// The stored row (-1: the current one); throws std::out_of_range when there is none.
  ORVListIface::Item& item(int index) override;
  /// Moves the current row one place up.
  void moveUp() override;
  /// Moves the current row one place down.
  void moveDown() override;

  // ---- Own operations --------------------------------------------------------------------

  /// Replaces the column definitions and rebuilds the header.
  void setColumns(const ColumnDef *aDefs, int nDefs);
  /// Shows or hides a definition; rebuilds the header when asked.
  void setColumnVisible(int definition, bool visible, bool rebuild);
  /// Turns the row-number column on or off (next paint).
  void setRowNumbers(bool on);
  /// Whether the list takes the keyboard focus.
  void setFocusable(bool on);
  /// Read-only: no selection colours, Return and Delete left to the toolkit.
  void setReadOnly(bool on);
  /// Appends a copy of the item without icon; selects it when asked.
  void addRow(const ORVListIface::Item& item, bool select);
  /// Updates the row with the item's id in place, or appends and selects it; its index.
  int replaceItem(const ORVListIface::Item& item);
  /// The first row with this id; throws std::out_of_range "Item not found".
  int indexOfId(int32_t id) const;
  /// Redraws one row (-1: the current one).
  void updateItem(int index);
  /// Repaints the whole list.
  void update();
  /// Selects the first row.
  void selectFirst();
  /// Selects the last row.
  void selectLast();
  /// Selects the row before the current one.
  void selectPrevious();
  /// Selects the row after the current one.
  void selectNext();
  /// Every row's columns joined by TAB, rows separated by LF.
  ORVString toText() const;
  /// Puts the sort arrow on a shown column: up for direction < 0, down for > 0, none for 0.
  void setSortIndicator(int column, int direction);
  /// The first shown column with an arrow and its direction; -1 and 0 when none.
  void getSortIndicator(int& column, int& direction) const;
  /// The width text: "key:width" pairs, ascending keys, separated by commas.
  ORVString saveColumnWidths();
  /// Reads a width text and applies it to the shown columns; a malformed text changes nothing.
  void restoreColumnWidths(const ORVString& text);
  /// The window.
  Priv *window() const { return m_window; }

private:
  friend class Priv;
  ~ORVList() override = default;
  int checkedIndex(int index, const char *zWhere) const;
  int appendRow(const ORVListIface::Item& row, FX::FXIcon *mini);
  Priv *m_window;
};
