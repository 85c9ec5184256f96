#pragma once
/********************************************************************************
 *  The partner nomenclature: table cache_beneficiari with each partner's work   *
 *  points in a panel below the list, and the export of every partner.           *
 ********************************************************************************/

#include "masterdata/ORVNomenclator.h"

#include <fx.h>

#include <cstdint>

class ORVNomPuncteLucru;

/// The partner list dialog.
class ORVNomParteneri : public ORVNomenclator {
  FXDECLARE(ORVNomParteneri)
protected:
  ORVNomParteneri() {}

public:
  ORVNomPuncteLucru *puncteLucru = nullptr; // the current partner's work points

  /// The settings section of the export's folder and file kind.
  static constexpr const char *kExportSection = "ORVNomParteneri_export";

  /// The dialog over `owner`; a pick target gives pick mode.
  ORVNomParteneri(FX::FXWindow *owner, int32_t *pickTarget);
  ORVNomParteneri(const ORVNomParteneri&) = delete;
  ORVNomParteneri& operator=(const ORVNomParteneri&) = delete;
  /// Runs the nomenclature centred on the screen; 1 when a partner was picked into `pickTarget`.
  static FX::FXuint run(FX::FXWindow *owner, int32_t *pickTarget);

  /// Writes every partner to a file the user picks.
  void exportList() override;
  /// "Adaugare partener".
  ORVNomenclatorEdit *newAddDialog() override;
  /// "Modificare partener".
  ORVNomenclatorEdit *newModifyDialog() override;
  /// Lists the work points of partner `id`.
  void showDetails(int id) override;
};
