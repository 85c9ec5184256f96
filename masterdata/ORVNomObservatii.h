#pragma once
/********************************************************************************
 *  The standard observations (table nom_observatii: a label and its text): the  *
 *  list of labels with the current text in a pane below, and a pick mode that   *
 *  hands back the text with the choice of adding it or replacing the document's. *
 ********************************************************************************/

#include "core/ORVString.h"
#include "masterdata/ORVNomenclator.h"
#include "masterdata/ORVNomenclatorEdit.h"

#include <fx.h>

#include <cstdint>

class ORVComboBox;

/// The observation edit dialog.
class ORVNomObservatiiEdit : public ORVNomenclatorEdit {
  FXDECLARE(ORVNomObservatiiEdit)
protected:
  ORVNomObservatiiEdit() {}

public:
  FX::FXTextField *etic = nullptr; // "Etichetă"
  FX::FXText *obs = nullptr;       // "Observaţie", several lines

  /// The dialog titled `title` over `owner`, bound to table nom_observatii.
  ORVNomObservatiiEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomObservatiiEdit(const ORVNomObservatiiEdit&) = delete;
  ORVNomObservatiiEdit& operator=(const ORVNomObservatiiEdit&) = delete;
};

/// The observation list dialog.
class ORVNomObservatii : public ORVNomenclator {
  FXDECLARE(ORVNomObservatii)
protected:
  ORVNomObservatii() {}

public:
  /// The pick result, owned by the caller.
  struct Selection {
    ORVString text;      // the observation's text
    int32_t useMode = 0; // 0 add to the document's observations, 1 replace them
  };

  /// The settings section and key of the use-mode choice.
  static constexpr const char *kSection = "ORVNomObservatii";
  static constexpr const char *kUseModeKey = "use_mode";

  FX::FXText *textPane = nullptr;      // the current observation's text, read-only
  Selection *selection = nullptr;      // the caller's; null in management mode
  ORVComboBox *useModeCombo = nullptr; // add or replace; null in management mode
  int32_t pickDummy = 0;               // the base's pick target in pick mode; unused

  /// The dialog over `owner`; a selection gives pick mode.
  ORVNomObservatii(FX::FXWindow *owner, Selection *selection);
  ORVNomObservatii(const ORVNomObservatii&) = delete;
  ORVNomObservatii& operator=(const ORVNomObservatii&) = delete;
  /// Runs the nomenclature centred on the screen; in pick mode reads and stores "use_mode".
  /// 1 when an observation was picked into `selection`.
  static FX::FXuint run(FX::FXWindow *owner, Selection *selection);

  /// "Adaugare observatie".
  ORVNomenclatorEdit *newAddDialog() override;
  /// "Modificare observatie".
  ORVNomenclatorEdit *newModifyDialog() override;
  /// Shows the text of observation `id` in the pane (empty when there is none).
  void showDetails(int id) override;
  /// Forwards to showDetails.
  void detailsHook(int id) override { showDetails(id); }
  /// In pick mode hands the pane's text and the use mode over and accepts.
  void useSelection(const ORVListIface::Item& row) override;
};
