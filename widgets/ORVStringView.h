#pragma once
// A read-only single-line display of one value; the handle belongs to its field window.

#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidget.h"

#include <memory>

class ORVFrame;

/// A pale-yellow read-only field shown by a handle.
class ORVStringView : public ORVWidget, public ORVStringIfaceImp {
public:
  /// The field window: a read-only ORVTextField that never takes the focus.
  class Priv : public ORVTextField {
  public:
    ORVStringView *owner;             // the handle, freed with the window
    std::unique_ptr<FX::FXFont> font; // the bold font once made
    /// The field of `owner`.
    Priv(ORVStringView *owner, FX::FXComposite *parent, int columns);
    /// Never takes the focus.
    bool canFocus() const override { return false; }
    /// Frees the handle and the font.
    ~Priv() override;
  };

  /// A field in the frame's packer; `justify` 0 left, 1 centre, 2 right.
  ORVStringView(ORVFrame& parent, int columns, unsigned justify);
  /// Shows the text in bold (the font is made once).
  void setBold();
  /// The field window.
  Priv *field() const { return m_field; }

  /// Empties the field.
  void clear() override;
  /// Sets the text without notification.
  void set(const ORVString& text) override;
  /// The text.
  ORVString get() const override;
  /// Sets the text without notification.
  void setSilent(const ORVString& text) override;
  /// Replaces `out` with the text.
  void getInto(ORVString& out) const override;

private:
  friend class Priv;
  ~ORVStringView() override = default;
  Priv *m_field;
};
