#pragma once
/********************************************************************************
 *  Hyperlink button: a press opens the product's web site followed by the       *
 *  button's tooltip text, through the desktop's browser.                        *
 ********************************************************************************/

#include "core/ORVString.h"

#include <fx.h>

/// A flat text button in the selection colour with the hand cursor.
class ORVButtonLink : public FX::FXButton {
  FXDECLARE(ORVButtonLink)
protected:
  ORVButtonLink() {}

public:
  long onLeftBtnPress(FX::FXObject *, FX::FXSelector, void *);

public:
  /// A link button; the text after the first TAB (the tooltip) is the page it opens.
  ORVButtonLink(FX::FXComposite *parent, const FX::FXString& text, FX::FXIcon *icon = nullptr,
                FX::FXObject *target = nullptr, FX::FXSelector selector = 0, FX::FXuint opts = FX::BUTTON_NORMAL,
                FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0, FX::FXint h = 0, FX::FXint pl = FX::DEFAULT_PAD,
                FX::FXint pr = FX::DEFAULT_PAD, FX::FXint pt = FX::DEFAULT_PAD, FX::FXint pb = FX::DEFAULT_PAD);
  /// The same with the text as ORVString.
  ORVButtonLink(FX::FXComposite *parent, const ORVString& text, FX::FXIcon *icon = nullptr,
                FX::FXObject *target = nullptr, FX::FXSelector selector = 0, FX::FXuint opts = FX::BUTTON_NORMAL,
                FX::FXint x = 0, FX::FXint y = 0, FX::FXint w = 0, FX::FXint h = 0, FX::FXint pl = FX::DEFAULT_PAD,
                FX::FXint pr = FX::DEFAULT_PAD, FX::FXint pt = FX::DEFAULT_PAD, FX::FXint pb = FX::DEFAULT_PAD);
  /// Never takes the keyboard focus.
  bool canFocus() const override { return false; }
  /// The address a press opens now: the base address and the tooltip text, percent-encoded.
  ORVString address() const;

  /// The base address of the web site (a setting; by default the product's site).
  static ORVString baseAddress();
  /// Replaces the base address; an empty text restores the default.
  static void setBaseAddress(const ORVString& address);
  /// `base` followed by `page` percent-encoded, so that nothing in `page` changes the
  /// scheme, host or port of `base`.
  static ORVString join(const ORVString& base, const ORVString& page);
};
