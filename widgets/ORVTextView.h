#pragma once
/********************************************************************************
 *  Read-only, word-wrapped, styled text view, filled line by line in one of     *
 *  five highlight styles.                                                       *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

/// A read-only styled FXText with a value interface.
class ORVTextView : public FX::FXText, public ORVStringIfaceImp {
  FXDECLARE(ORVTextView)
public:
  int currentStyle = 0; // style of the next set or setSilent (0 plain, 1 bold, 2-5 colours)

protected:
  FX::FXHiliteStyle m_styles[5]; // styles 1 to 5
  ORVTextView() {}

private:
  ORVTextView(const ORVTextView&) = delete;
  ORVTextView& operator=(const ORVTextView&) = delete;

public:
  long onRightBtnRelease(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_SELF = FX::FXText::ID_LAST, ID_LAST };

public:
  /// A filling, word-wrapped, read-only view with the five styles.
  explicit ORVTextView(FX::FXComposite *parent);
  /// Sets the style of the next writes.
  void setStyle(int index);

  /// Resets the style to plain and empties the view.
  void clear() override;
  /// Replaces the whole text, in the current style.
  void set(const ORVString& text) override;
  /// The whole text.
  ORVString get() const override;
  /// Appends `text` in the current style.
  void setSilent(const ORVString& text) override;
  /// Replaces `out` with the whole text.
  void getInto(ORVString& out) const override;
};
