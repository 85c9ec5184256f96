#pragma once
// The row of the document lists (invoices, delivery notes, receipts, proformas): its text,
// icons, RON amount and upload index, drawn by FOX's own detail-mode icon list.

#include "core/ORVDecimal.h"

#include <fx.h>

#include <cstdint>

/// The row of the document lists: TAB-separated text, up to three icons before the first
/// column (not owned), the amount in RON and the e-invoice upload index.
class ORVIconItem : public FX::FXIconItem {
protected:
  FX::FXIcon *m_stateIcon = nullptr;  // e-invoice state
  FX::FXIcon *m_secondIcon = nullptr; // payment state

  ORVIconItem() {}

public:
  ORVDecimal valueRon;     // invoice total in RON; zero and not valid at first
  int64_t uploadIndex = 0; // the e-invoice upload index

  /// A row with its text, icons (each may be null) and data; no big icon.
  ORVIconItem(const FX::FXString& text, FX::FXIcon *stateIcon, FX::FXIcon *miniIcon, FX::FXIcon *secondIcon,
              void *data);
  ORVIconItem(const ORVIconItem&) = delete;
  ORVIconItem& operator=(const ORVIconItem&) = delete;
  /// The icons are not owned: nothing to free.
  ~ORVIconItem() override;
  /// Replaces the state icon (no redraw).
  void setStateIcon(FX::FXIcon *icon) { m_stateIcon = icon; }
  /// Replaces the mini icon without taking it over.
  void setMiniIcon(FX::FXIcon *icon, FX::FXbool owned = false) override;
  /// Replaces the second icon (no redraw).
  void setSecondIcon(FX::FXIcon *icon) { m_secondIcon = icon; }
  /// The state icon.
  FX::FXIcon *getStateIcon() const { return m_stateIcon; }
  /// The second icon.
  FX::FXIcon *getSecondIcon() const { return m_secondIcon; }
  /// valueRon = total × (rate ÷ multiplier), in decimal arithmetic; carries the product's validity.
  void setValueRon(int multiplier, double total, double rate);
  /// The text that fits `space` − 4 pixels: whole characters dropped from its end until it
  /// fits with "..." after it, never fewer than one; the text itself when it fits.
  static FX::FXString shorten(const FX::FXFont *font, const FX::FXString& text, int space, bool& shortened);
  /// Draws the row in detail mode.
  void drawDetails(const FX::FXIconList *list, FX::FXDC& dc, FX::FXint x, FX::FXint y, FX::FXint w,
                   FX::FXint h) const override;
};
