// Plain line edit behind a handle: no callbacks, only the read-only look of the program.
#include "widgets/ORVLineEdit.h"

#include "widgets/ORVTextField.h"

ORVLineEditPrivate::ORVLineEditPrivate(ORVLineEdit *pOwner, FX::FXComposite *parent, int columns, FX::FXuint opts)
    : FX::FXTextField(parent, columns, nullptr, 0, opts | FX::FRAME_SUNKEN, 0, 0, 0, 0, 2, 2, 2, 2), owner(pOwner) {
  if(opts & FX::TEXTFIELD_READONLY) setBackColor(kReadOnlyColor);
}

ORVLineEdit::ORVLineEdit(FX::FXComposite *parent, int columns, FX::FXuint opts)
    : m_field(new ORVLineEditPrivate(this, parent, columns, opts)) {}

ORVLineEdit::~ORVLineEdit() {
  delete m_field;
}

ORVString ORVLineEdit::getText() const {
  return ORVString(m_field->getText().text());
}

void ORVLineEdit::setText(const ORVString& text) {
  m_field->setText(text.text(), false);
}
