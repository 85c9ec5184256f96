#pragma once
// The plain text field that forms create through a handle.

#include "core/ORVString.h"

#include <fx.h>

class ORVLineEdit;

/// A sunken FXTextField that knows its handle.
class ORVLineEditPrivate : public FX::FXTextField {
public:
  ORVLineEdit *owner; // the handle that made it
  /// A field of `columns` with `opts` plus FRAME_SUNKEN, padding 2.
  ORVLineEditPrivate(ORVLineEdit *owner, FX::FXComposite *parent, int columns, FX::FXuint opts);
};

/// Handle on a plain text field; destroying it deletes the field.
class ORVLineEdit {
public:
  /// A field of `columns` with `opts`.
  ORVLineEdit(FX::FXComposite *parent, int columns, FX::FXuint opts = 0);
  ORVLineEdit(const ORVLineEdit&) = delete;
  ORVLineEdit& operator=(const ORVLineEdit&) = delete;
  /// Deletes the field.
  ~ORVLineEdit();
  /// The field's text.
  ORVString getText() const;
  /// Sets the text without notifying the field's target.
  void setText(const ORVString& text);
  /// The field window.
  ORVLineEditPrivate *field() const { return m_field; }

private:
  ORVLineEditPrivate *m_field;
};
