#pragma once
/********************************************************************************
 *  Product-package nomenclature: named, ordered lists of document lines added   *
 *  to an invoice in one step, multiplied by a number of packages. The lines of  *
 *  the selected package are edited below the list and written at once.          *
 ********************************************************************************/

#include "core/ORVString.h"
#include "masterdata/ORVNomenclator.h"
#include "masterdata/ORVNomenclatorEdit.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <cstdint>
#include <vector>

class ORVModelProdus;

namespace ns_ORVNomPachete {

/// The lines of one package: a toolbar and a list whose rows are "number TAB stored line".
class Produse : public FX::FXHorizontalFrame {
  FXDECLARE(Produse)
protected:
  Produse() {}

public:
  int32_t packageId = 0; // the package shown; 0 for none
  ORVIcon::Ptr icons[5]; // add, modify, delete, up, down
  FX::FXIconList *list = nullptr;

  long onCmdAdd(FX::FXObject *, FX::FXSelector, void *);
  long onCmdModify(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDelete(FX::FXObject *, FX::FXSelector, void *);
  long onCmdUp(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDown(FX::FXObject *, FX::FXSelector, void *);
  long onKeyList(FX::FXObject *, FX::FXSelector, void *);
  long onUpdAdd(FX::FXObject *, FX::FXSelector, void *);
  long onUpdCurrent(FX::FXObject *, FX::FXSelector, void *);
  long onUpdUp(FX::FXObject *, FX::FXSelector, void *);
  long onUpdDown(FX::FXObject *, FX::FXSelector, void *);

  enum { ID_ADD = FX::FXHorizontalFrame::ID_LAST, ID_MODIFY, ID_DELETE, ID_UP, ID_DOWN, ID_LIST, ID_LAST };

  explicit Produse(FX::FXComposite *parent);
  Produse(const Produse&) = delete;
  Produse& operator=(const Produse&) = delete;

  /// Shows the lines of package `id` (0: none); false on a database failure (nothing shown).
  bool load(int32_t id);
  /// Writes the rows to the package; on a failure shows it and shows the stored lines again.
  bool save();
  /// Every row, joined by LF.
  ORVString text() const;
  /// Deletes the current row (asking unless `ask` is false), renumbers and saves.
  void deleteCurrent(bool ask);
  /// Moves the current row by `delta` (-1 up, 1 down), renumbers and saves.
  void move(int delta);

private:
  void renumber();
  bool loadIssuer(bool& vatPayer);
  void makeCurrent(int index);
};

} // namespace ns_ORVNomPachete

/// Add and rename dialog of a package: its name only.
class ORVNomPacheteEdit : public ORVNomenclatorEdit {
  FXDECLARE(ORVNomPacheteEdit)
protected:
  ORVNomPacheteEdit() {}

public:
  FX::FXTextField *den = nullptr; // "Denumire"
  ORVNomPacheteEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomPacheteEdit(const ORVNomPacheteEdit&) = delete;
  ORVNomPacheteEdit& operator=(const ORVNomPacheteEdit&) = delete;
};

/// The package nomenclature.
class ORVNomPachete : public ORVNomenclator {
  FXDECLARE(ORVNomPachete)
protected:
  ORVNomPachete() {}

public:
  ns_ORVNomPachete::Produse *produse = nullptr;
  FX::FXTextField *cantitate = nullptr; // number of packages; pick mode only

  ORVNomPachete(FX::FXWindow *owner, int32_t *pickTarget);
  ORVNomPachete(const ORVNomPachete&) = delete;
  ORVNomPachete& operator=(const ORVNomPachete&) = delete;

  /// Management mode, centred on the screen; the dialog's result.
  static FX::FXuint run(FX::FXWindow *owner);
  /// Pick mode: appends the picked package's lines times the number of packages; false,
  /// leaving `lines` alone, when nothing was picked.
  static bool pickProduse(std::vector<ORVModelProdus>& lines);
  /// The package lines `prods` (rows "number TAB stored line" joined by LF) times `count`
  /// (0, empty or unreadable: 1), recomputed and appended to `lines`.
  static void expand(const ORVString& prods, const ORVString& count, std::vector<ORVModelProdus>& lines);

  ORVNomenclatorEdit *newAddDialog() override;
  ORVNomenclatorEdit *newModifyDialog() override;
  void showDetails(int id) override;
};
