#pragma once
// The receipt block of the older print engine: issuer, payer, amount in figures and words
// and purpose on the left, "CHITANŢĂ" with series, number, date and cashier on the right.

#include "models/ORVModelChitantaBase.h"

class ORVPrnDoc_old;
class ORVPrnFont_old;
class ORVPrnImage_old;

/// What the caller decides about one receipt: where it goes and its fonts.
class ORVChitantaPageCtx {
public:
  double x = 0, y = 0, width = 0, height = 0; // the block; height only centres "ANULAT"
  double inset = 2.0;                         // inner margin, mm
  double lineSpacing = 1.0;                   // space before each further text box, mm
  ORVPrnFont_old *fontTitle = nullptr;        // 20 mm bold, for "ANULAT"
  ORVPrnFont_old *fontHeader = nullptr;       // bold, for "CHITANŢĂ"
  ORVPrnFont_old *fontBold = nullptr;         // bold, the issuer's name
  ORVPrnFont_old *fontText = nullptr;         // regular text
  ORVPrnFont_old *fontTextBold = nullptr;     // bold text size, the amount lines
  ORVPrnImage_old *logo = nullptr;            // company logo, or none
};

/// Draws one receipt on the open page of `doc`; engine failures pass to the caller.
void drawChitanta(const ORVChitantaPageCtx& ctx, ORVPrnDoc_old& doc, const ORVModelChitantaBase::Row& chitanta);
