#pragma once
/********************************************************************************
 *  The product nomenclature (table cache_produse: code, CPV, NC and name) and  *
 *  its edit dialog. Searching and sorted insertion use the name, never a code. *
 ********************************************************************************/

#include "masterdata/ORVNomenclator.h"
#include "masterdata/ORVNomenclatorEdit.h"

#include <fx.h>

#include <cstdint>

/// The product edit dialog.
class ORVNomProduseEdit : public ORVNomenclatorEdit {
  FXDECLARE(ORVNomProduseEdit)
protected:
  ORVNomProduseEdit() {}

public:
  FX::FXTextField *sku = nullptr; // "Cod (SKU)"
  FX::FXTextField *cpv = nullptr; // "CPV (B2G)"
  FX::FXTextField *nc = nullptr;  // "NC (B2B)"
  FX::FXTextField *den = nullptr; // "Denumire"

  /// The dialog titled `title` over `owner`, bound to table cache_produse.
  ORVNomProduseEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomProduseEdit(const ORVNomProduseEdit&) = delete;
  ORVNomProduseEdit& operator=(const ORVNomProduseEdit&) = delete;
};

/// The product list dialog.
class ORVNomProduse : public ORVNomenclator {
  FXDECLARE(ORVNomProduse)
protected:
  ORVNomProduse() {}

public:
  /// The dialog over `owner`; a pick target gives pick mode.
  ORVNomProduse(FX::FXWindow *owner, int32_t *pickTarget);
  ORVNomProduse(const ORVNomProduse&) = delete;
  ORVNomProduse& operator=(const ORVNomProduse&) = delete;
  /// Runs the nomenclature centred on the screen; 1 when a product was picked into `pickTarget`.
  static FX::FXuint run(FX::FXWindow *owner, int32_t *pickTarget);
  /// The name is column 3.
  int nameColumn() override { return 3; }
  /// "Adaugare produs".
  ORVNomenclatorEdit *newAddDialog() override;
  /// "Modificare produs".
  ORVNomenclatorEdit *newModifyDialog() override;
};
