#pragma once
/********************************************************************************
 *  Base of the master-data list dialogs (nomenclatures): every row of one table *
 *  loaded once, filtered in memory as the user types, rows added, modified and *
 *  deleted through an edit dialog, and a pick mode that hands a row back.       *
 ********************************************************************************/

#include "core/ORVSearchIndex.h"
#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"
#include "widgets/ORVListIface.h"

#include <fx.h>

#include <cstdint>
#include <memory>
#include <vector>

class ORVButton;
class ORVLabel;
class ORVList;
class ORVNomenclatorEdit;
class ORVTextField;
class ORVToolButton;

/// A nomenclature: the list of one table's rows.
class ORVNomenclator : public ORVDialogBox {
  FXDECLARE(ORVNomenclator)
protected:
  ORVNomenclator() {}

public:
  int32_t *pickTarget = nullptr;             // the caller's id; null: management mode
  FX::FXVerticalFrame *extraFrame = nullptr; // subclass controls above the pick buttons
  ORVToolButton *addButton = nullptr;        // "Adaugare"
  ORVToolButton *modifyButton = nullptr;     // "Modificare"
  ORVToolButton *deleteButton = nullptr;     // "Ştergere"
  ORVToolButton *exportButton = nullptr;     // "Exportă"; null without export
  ORVButton *useButton = nullptr;            // "&Foloseşte"; null in management mode
  ORVTextField *searchField = nullptr;       // the search text
  ORVList *list = nullptr;                   // the listed rows
  ORVLabel *counter = nullptr;               // "Înregistrări afișate: N din M"
  std::vector<ORVListIface::Item> rows;      // every row of the table, in query order
  ORVSearchIndex searchIndex;                // name of row n is entry n
  ORVString listQuery;                       // SELECT id, columns... ORDER BY ...
  ORVString deleteQuery;                     // DELETE ... WHERE id=?

  enum { ID_SEARCH = ORVDialogBox::ID_LAST, ID_LAST };

  /// The dialog over `owner`; a pick target gives the pick buttons, `withExport` the export.
  ORVNomenclator(FX::FXWindow *owner, const ORVString& title, int32_t *pickTarget, bool withExport);
  ORVNomenclator(const ORVNomenclator&) = delete;
  ORVNomenclator& operator=(const ORVNomenclator&) = delete;

  long onChgSearch(FX::FXObject *, FX::FXSelector, void *);
  long onKeySearch(FX::FXObject *, FX::FXSelector, void *);

  /// Connects the buttons and the list to the operations below.
  void setupCallbacks();
  /// Creates the window, then loads the rows.
  void create() override;
  /// Restores the column widths, runs the dialog and stores them; the dialog's result.
  FX::FXuint execute(FX::FXuint placement = FX::PLACEMENT_SCREEN) override;

  /// Exports the list; nothing by default.
  virtual void exportList() {}
  /// The index of the name among a row's column texts.
  virtual int nameColumn() { return 0; }
  /// A new edit dialog for adding, owned by the caller.
  virtual ORVNomenclatorEdit *newAddDialog() { return nullptr; }
  /// A new edit dialog for modifying, owned by the caller.
  virtual ORVNomenclatorEdit *newModifyDialog() { return nullptr; }
  /// Shows the details of row `id` (0: none) in the subclass's pane.
  virtual void showDetails(int /*id*/) {}
  /// Reserved hook; ORVNomObservatii forwards it to showDetails.
  virtual void detailsHook(int /*id*/) {}
  /// Reserved hook; nothing calls it.
  virtual void nomHook2() {}
  /// Picks `row`: in pick mode its id goes to the target and the dialog is accepted.
  virtual void useSelection(const ORVListIface::Item& row);

  /// Reads every row behind the wait cursor, rebuilds the index and filters.
  void loadItems();
  /// Lists the rows whose name matches `text` (every row when empty).
  void applyFilter(const ORVString& text);
  /// Updates the counter and the buttons that need a current row.
  void updateCounter();
  /// Re-reads row `id` into the rows and the list.
  void reloadItem(int32_t id);
  /// Runs the add dialog and saves the new row.
  void addItem();
  /// Runs the modify dialog on the current row and saves it.
  void modifyItem();
  /// Deletes `row`, asking first when `ask`; true when it was deleted.
  bool deleteItem(const ORVListIface::Item& row, bool ask);
  /// Deletes the current row, asking.
  void deleteCurrent();
  /// Picks the current row.
  void useCurrent();
  /// Rebuilds the search index from the rows' names.
  void rebuildSearchIndex();
  /// The number of loaded rows.
  int rowCount() const { return static_cast<int>(rows.size()); }

private:
  ORVListIface::Item readRow(class ORVSQLRecordset& rs) const;
  bool runEdit(ORVNomenclatorEdit& dialog, const char *zFailure);
  void forgetRow(int32_t id);
};
