#pragma once
/********************************************************************************
 *  Parts field: the common frame of the date and clock fields, three small      *
 *  numeric parts between two separator labels and a fill-in button.            *
 ********************************************************************************/

#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVTextField;
class ORVLabel;

/// Option of the date and clock fields: offer the today / now button (shown only while
/// the field is editable). TEXTFIELD_READONLY creates either field read-only.
constexpr FX::FXuint FIELD_NOW_BUTTON = 0x00080000;

/// Three numeric parts, two separators and a fill-in button in one sunken frame. The
/// subclass gives the parts' widths and message ids and answers their messages.
class ORVPartsField : public FX::FXHorizontalFrame {
  FXDECLARE(ORVPartsField)
protected:
  ORVTextField *partFields[3] = {}; // the three parts, in their order on screen
  ORVLabel *separators[2] = {};     // the two separators
  FX::FXButton *fillButton = nullptr;
  ORVIcon::Ptr fillIcon;          // the button's icon, owned
  bool fillButtonAllowed = false; // FIELD_NOW_BUTTON
  bool editable = true;           // not TEXTFIELD_READONLY

  ORVPartsField() {}
  /// The frame (FRAME_SUNKEN with `frameOpts`) in `parent`, notifying `target` with
  /// `selector`: parts of `aColumns` characters sending the part ids from `firstPartId` on,
  /// `separator` between them, then the button (`tip`, `pngIcon`) sending `buttonId`.
  /// `opts` may hold FIELD_NOW_BUTTON and TEXTFIELD_READONLY, no other bit is used.
  ORVPartsField(FX::FXComposite *parent, FX::FXObject *target, FX::FXSelector selector, FX::FXuint frameOpts,
                const int aColumns[3], FX::FXSelector firstPartId, const char *separator, const char *tip,
                FX::FXSelector buttonId, const unsigned char *pngIcon, FX::FXuint opts);
  /// Offers the button or not (it still shows only while editable).
  void setFillButtonAllowed(bool allowed);

private:
  ORVPartsField(const ORVPartsField&) = delete;
  ORVPartsField& operator=(const ORVPartsField&) = delete;
  void showFillButton();

public:
  enum { ID_LAST = FX::FXHorizontalFrame::ID_LAST };

public:
  /// Detaches the icon from the button.
  ~ORVPartsField() override;

  /// Makes the parts editable or read-only and shows the button only when editable.
  void setEditable(bool editable);
  /// Sets the colour of the frame, the three parts and both separators.
  void setBackColor(FX::FXColor color) override;
};
