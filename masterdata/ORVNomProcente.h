#pragma once
/********************************************************************************
 *  The percentage nomenclature (table cache_procente: discounts and penalties)  *
 *  and its edit dialog. The list shows the value signed by the type.            *
 ********************************************************************************/

#include "masterdata/ORVNomenclator.h"
#include "masterdata/ORVNomenclatorEdit.h"

#include <fx.h>

#include <cstdint>

/// The percentage edit dialog.
class ORVNomProcenteEdit : public ORVNomenclatorEdit {
  FXDECLARE(ORVNomProcenteEdit)
protected:
  ORVNomProcenteEdit() {}

public:
  FX::FXTextField *den = nullptr; // "Denumire"
  FX::FXTextField *val = nullptr; // "Valoare (%)", real numbers only
  FX::FXComboBox *tip = nullptr;  // discount (-1) or penalty (1)

  /// The dialog titled `title` over `owner`, bound to table cache_procente.
  ORVNomProcenteEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomProcenteEdit(const ORVNomProcenteEdit&) = delete;
  ORVNomProcenteEdit& operator=(const ORVNomProcenteEdit&) = delete;
};

/// The percentage list dialog.
class ORVNomProcente : public ORVNomenclator {
  FXDECLARE(ORVNomProcente)
protected:
  ORVNomProcente() {}

public:
  /// The dialog over `owner`; a pick target gives pick mode.
  ORVNomProcente(FX::FXWindow *owner, int32_t *pickTarget);
  ORVNomProcente(const ORVNomProcente&) = delete;
  ORVNomProcente& operator=(const ORVNomProcente&) = delete;
  /// Runs the nomenclature centred on the screen; 1 when a percentage was picked.
  static FX::FXuint run(FX::FXWindow *owner, int32_t *pickTarget);
  /// "Adaugare procent".
  ORVNomenclatorEdit *newAddDialog() override;
  /// "Modificare procent".
  ORVNomenclatorEdit *newModifyDialog() override;
};
