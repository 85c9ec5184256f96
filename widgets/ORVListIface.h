#pragma once
// The row lists of list controls and icon-list views, and the handle that records the ids
// of the rows removed through it.

#include "core/ORVString.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace FX {
class FXIcon;
class FXComposite;
} // namespace FX

class ORVListIfaceImp;

/// Handle on a list control; the scope of its row type.
class ORVListIface {
public:
  /// One row of a list control.
  struct Item {
    int32_t id = 0;                 // the record id of the row
    FX::FXIcon *icon = nullptr;     // small icon, owned by whoever made it
    std::vector<ORVString> columns; // one text per column
    std::vector<ORVString> extra;   // further texts for the owner
  };

  ORVListIfaceImp *list = nullptr; // not owned
  std::vector<int32_t> removedIds; // ids removed through the handle, in order

  /// The number of rows.
  int count() const;
  /// Removes every row.
  void clear();
  /// Records the row's id, then removes it (-1: the current row).
  void remove(int index);
  /// Records an id as removed while its row stays.
  void collectId(int32_t id) { removedIds.push_back(id); }
  /// Appends a row; returns its index.
  int append(const Item& item);
  /// Makes the row visible, current and selected.
  void select(int index);
  /// The current row, -1 when none.
  int current() const;
  /// The row's data (-1: the current row).
  Item& item(int index);
  /// Moves the current row up.
  void moveUp();
  /// Moves the current row down.
  void moveDown();
};

/// Abstract interface of list controls; the operation order is fixed.
class ORVListIfaceImp {
public:
  /// Nothing to free here.
  virtual ~ORVListIfaceImp() = default;
  /// The number of rows.
  virtual int count() const = 0;
  /// Removes every row.
  virtual void clear() = 0;
  /// Removes a row (-1: the current row).
  virtual void remove(int index) = 0;
  /// Appends a row; returns its index.
  virtual int append(const ORVListIface::Item& item) = 0;
  /// Makes the row visible, current and selected.
  virtual void select(int index) = 0;
  /// The current row, -1 when none.
  virtual int current() const = 0;
  /// The row's data (-1: the current row).
  virtual ORVListIface::Item& item(int index) = 0;
  /// Moves the current row up by one.
  virtual void moveUp() = 0;
  /// Moves the current row down by one.
  virtual void moveDown() = 0;
};

/// Abstract interface of icon-list views (no virtual destructor: views belong to FOX).
class ORVListViewIface {
public:
  /// One row of an icon-list view.
  struct Row {
    int32_t id = 0;                 // handed to the activation callback
    int32_t icon = 0;               // index into the view's icons
    std::vector<ORVString> columns; // one text per column
  };
  /// Removes every row.
  virtual void clear() = 0;
  /// Appends a row.
  virtual void append(const Row& row) = 0;
  /// Replaces the rows by those of the text (rows by LF, columns by TAB).
  virtual void setFromText(const ORVString& text) = 0;
  /// Builds the view in `parent`; `onActivate` gets the id of the row the user picks.
  virtual void create(FX::FXComposite *parent, std::function<void(int)> onActivate) = 0;

protected:
  ~ORVListViewIface() = default;
};
