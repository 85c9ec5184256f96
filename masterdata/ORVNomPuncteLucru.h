#pragma once
/********************************************************************************
 *  The work points of the current partner, below the partner list: a toolbar   *
 *  to add, rename and delete them and the list of their names. Work points are *
 *  written at once, independently of the partner dialogs.                       *
 ********************************************************************************/

#include "core/ORVString.h"
#include "masterdata/ORVNomenclatorEdit.h"

#include <fx.h>

#include <cstdint>

class ORVModelPunctLucru;
class ORVToolButton;

/// The dialog that names one work point.
class ORVNomPunctLucruEdit : public ORVNomenclatorEdit {
  FXDECLARE(ORVNomPunctLucruEdit)
protected:
  ORVNomPunctLucruEdit() {}

public:
  FX::FXTextField *den = nullptr; // "Denumire"

  /// The dialog titled `title` over `owner`.
  ORVNomPunctLucruEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomPunctLucruEdit(const ORVNomPunctLucruEdit&) = delete;
  ORVNomPunctLucruEdit& operator=(const ORVNomPunctLucruEdit&) = delete;
};

/// The work-points panel of the partner nomenclature.
class ORVNomPuncteLucru : public FX::FXHorizontalFrame {
  FXDECLARE(ORVNomPuncteLucru)
protected:
  ORVNomPuncteLucru() {}

public:
  int32_t idPartener = 0;                // the partner listed; 0: none
  ORVToolButton *addButton = nullptr;    // "Adaugă punct de lucru"
  ORVToolButton *modifyButton = nullptr; // "Modifică punct de lucru"
  ORVToolButton *deleteButton = nullptr; // "Şterge punct de lucru"
  FX::FXIconList *list = nullptr;        // names, item data the work point's id

  /// The panel in `parent`.
  explicit ORVNomPuncteLucru(FX::FXComposite *parent);
  ORVNomPuncteLucru(const ORVNomPuncteLucru&) = delete;
  ORVNomPuncteLucru& operator=(const ORVNomPuncteLucru&) = delete;

  /// Lists the work points of partner `id`; 0 lists every partner's and allows no change.
  void load(int32_t id);
  /// Adds a work point to the partner through the name dialog.
  void addPunct();
  /// Renames the current work point through the name dialog.
  void modifyPunct();
  /// Deletes the current work point after asking.
  void deletePunct();
  /// Saves the work point (name trimmed in place); false after showing why it failed.
  bool savePunct(ORVModelPunctLucru& punct);

private:
  bool editLoop(ORVNomPunctLucruEdit& dialog, ORVModelPunctLucru& punct);
};
