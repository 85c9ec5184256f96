#pragma once
/********************************************************************************
 *  Combo box with change and index callbacks, case-insensitive selection by     *
 *  text, selection by item data and a read-only look without the arrow.         *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>

/// An FXComboBox that is always its own target.
class ORVComboBox : public FX::FXComboBox, public ORVStringIfaceImp {
  FXDECLARE(ORVComboBox)
public:
  std::function<void(const ORVString&)> onChange; // the text the user picked or confirmed
  std::function<void(int)> onSelect;              // then the index of the current item
  bool readOnly = false;                          // read-only look without the arrow

protected:
  ORVComboBox() {}

private:
  ORVComboBox(const ORVComboBox&) = delete;
  ORVComboBox& operator=(const ORVComboBox&) = delete;
  int findText(const FX::FXString& text) const;

public:
  long onCmdSelf(FX::FXObject *, FX::FXSelector, void *);
  long onTextRightBtnPress(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_SELF = FX::FXComboBox::ID_LAST, ID_LAST };

public:
  /// An FXComboBox with these arguments; the caller's target and selector are not kept.
  ORVComboBox(FX::FXComposite *parent, int columns, FX::FXObject *target = nullptr, FX::FXSelector selector = 0,
              FX::FXuint opts = FX::COMBOBOX_NORMAL, int x = 0, int y = 0, int w = 0, int h = 0,
              int pl = FX::DEFAULT_PAD, int pr = FX::DEFAULT_PAD, int pt = FX::DEFAULT_PAD, int pb = FX::DEFAULT_PAD);
  /// Appends an item without notification.
  int appendItem(const ORVString& text, void *data = nullptr);
  /// Makes the item equal to `text` (ignoring case) current, then shows `text`.
  void setText(const FX::FXString& text, bool notify);
  /// Makes the first item with `data` current, without notification.
  void selectByData(void *data);
  /// The current item's data, or `fallback` when none is current.
  void *currentData(void *fallback) const;
  /// Read-only (pale yellow, no arrow, no typing, no menu) or editable.
  void setReadOnly(bool readOnly);
  /// Without the arrow's width while read-only.
  FX::FXint getDefaultWidth() override;
  /// The text part over the whole inside while read-only.
  void layout() override;

  /// Empties the text part; the current item stays.
  void clear() override;
  /// Selects by text without notification (static: unknown text selects the first item).
  void set(const ORVString& text) override;
  /// The current item's text, empty when none is current.
  ORVString get() const override;
  /// As set.
  void setSilent(const ORVString& text) override;
  /// Replaces `out` with get().
  void getInto(ORVString& out) const override;
};
