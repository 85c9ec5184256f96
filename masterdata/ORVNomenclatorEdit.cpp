// The nomenclature edit dialog: a fixed-size form whose confirm button always accepts.
// There is no validation here; the table's constraints refuse what must be refused and the
// nomenclature reports the failed save.
#include "masterdata/ORVNomenclatorEdit.h"

#include "widgets/ORVButton.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbarImages.h"

FXIMPLEMENT(ORVNomenclatorEdit, ORVDialogBox, nullptr, 0)

ORVNomenclatorEdit::ORVNomenclatorEdit(FX::FXWindow *owner, const ORVString& title)
    : ORVDialogBox(owner, title, g_imgToolModify, FX::DECOR_TITLE | FX::DECOR_BORDER | FX::DECOR_CLOSE) {
  form = new FX::FXMatrix(contentFrame, 2, FX::FXuint(FX::MATRIX_BY_COLUMNS) | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 10, 10,
                          10, 10, 10, 10);
  auto *buttons = new FX::FXHorizontalFrame(contentFrame, FX::FXuint(FX::LAYOUT_CENTER_X) | FX::PACK_UNIFORM_WIDTH);
  new ORVButtonConfirm(buttons, "&Salvează", this);
  new ORVButtonCancel(buttons, "&Renunţă", this);
}

void ORVNomenclatorEdit::create() {
  ORVDialogBox::create();
  // Focus needs the window: a field focused before it exists has no input context yet.
  if(firstField) firstField->setFocus();
}

void ORVNomenclatorEdit::addLabel(const ORVString& text) {
  new ORVLabel(form, text, nullptr, FX::LAYOUT_CENTER_Y);
}

FX::FXTextField *ORVNomenclatorEdit::addTextRow(const ORVString& label, int columns) {
  addLabel(label);
  return new ORVTextField(form, columns);
}

FX::FXHorizontalFrame *ORVNomenclatorEdit::addRow(const ORVString& label) {
  addLabel(label);
  return new FX::FXHorizontalFrame(form, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
}
