#pragma once
/********************************************************************************
 *  Base of the add and modify dialogs of the nomenclatures: a two-column form   *
 *  whose fields are bound to one table row by an ORVSQLRecord, with the buttons *
 *  "&Salvează" and "&Renunţă". The dialog itself never touches the database.    *
 ********************************************************************************/

#include "core/ORVString.h"
#include "db/ORVSQLRecord.h"
#include "widgets/ORVDialogBox.h"

#include <fx.h>

/// The edit dialog of one nomenclature row.
class ORVNomenclatorEdit : public ORVDialogBox {
  FXDECLARE(ORVNomenclatorEdit)
protected:
  ORVNomenclatorEdit() {}

public:
  ORVSQLRecord record;                // the table row the fields are bound to
  FX::FXMatrix *form = nullptr;       // label and field pairs, two columns
  FX::FXWindow *firstField = nullptr; // takes the keyboard focus when the dialog is created

  /// An empty form titled `title` over `owner`.
  ORVNomenclatorEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomenclatorEdit(const ORVNomenclatorEdit&) = delete;
  ORVNomenclatorEdit& operator=(const ORVNomenclatorEdit&) = delete;
  /// Creates the window and gives the first field the focus.
  void create() override;
  /// Adjusts the controls that depend on field values; run before the dialog opens.
  virtual void updateControls() {}
  /// Reserved hook; nothing calls it.
  virtual void editHook1() {}
  /// Reserved hook; nothing calls it.
  virtual void editHook2() {}
  /// Appends a label to the form; the caller then appends the field (or a row of fields).
  void addLabel(const ORVString& text);
  /// Appends a label and a text field of `columns` columns; returns the field.
  FX::FXTextField *addTextRow(const ORVString& label, int columns);
  /// Appends a label and a horizontal frame for several widgets; returns the frame.
  FX::FXHorizontalFrame *addRow(const ORVString& label);
};
