#pragma once
/********************************************************************************
 *  Clock field: hours : minutes : seconds typed in three two-digit parts, with  *
 *  a now button; each part is clamped when it loses the focus.                  *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVClockParts.h"
#include "widgets/ORVDateField.h"
#include "widgets/ORVIcon.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

class ORVTextField;
class ORVLabel;

/// A time of day as three numeric parts. Its value is "%02d:%02d:%02d", or empty while a
/// part is empty. It never notifies its target: owners read it when they save.
class ORVClockField : public FX::FXHorizontalFrame, public ORVStringIfaceImp {
  FXDECLARE(ORVClockField)
protected:
  ORVTextField *hourField = nullptr;   // "hh"
  ORVTextField *minuteField = nullptr; // "mm"
  ORVTextField *secondField = nullptr; // "ss"
  ORVLabel *separators[2] = {};        // the two ":"
  FX::FXButton *nowButton = nullptr;
  ORVIcon::Ptr nowIcon;          // the button's icon, owned
  bool nowButtonAllowed = false; // FIELD_NOW_BUTTON
  bool editable = true;          // not TEXTFIELD_READONLY

  ORVClockField() {}

private:
  ORVClockField(const ORVClockField&) = delete;
  ORVClockField& operator=(const ORVClockField&) = delete;

public:
  long onFocusOutHour(FX::FXObject *, FX::FXSelector, void *);
  long onFocusOutMinute(FX::FXObject *, FX::FXSelector, void *);
  long onFocusOutSecond(FX::FXObject *, FX::FXSelector, void *);
  long onCmdPart(FX::FXObject *, FX::FXSelector, void *);
  long onCmdNow(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_HOUR = FX::FXHorizontalFrame::ID_LAST, ID_MINUTE, ID_SECOND, ID_NOW, ID_LAST };

public:
  /// A clock field in `parent`; `opts` may hold FIELD_NOW_BUTTON and TEXTFIELD_READONLY,
  /// no other bit is used. The target and selector are kept but never notified.
  ORVClockField(FX::FXComposite *parent, FX::FXObject *target = nullptr, FX::FXSelector selector = 0,
                FX::FXuint opts = 0);
  /// Detaches the icon from the button.
  ~ORVClockField() override;

  /// Empties the three parts.
  void clear() override;
  /// setValue of the text.
  void set(const ORVString& text) override;
  /// getValue.
  ORVString get() const override;
  /// setValue of the text.
  void setSilent(const ORVString& text) override;
  /// out = getValue.
  void getInto(ORVString& out) const override;

  /// Reads "H:M:S" or "HHMMSS" into the parts and clamps each; one colon or more than two
  /// gives 00:00:00; the empty text clears.
  void setValue(const FX::FXString& text);
  /// "%02d:%02d:%02d" when all three parts hold text, else empty.
  FX::FXString getValue() const;
  /// "'" + getValue + "'", or "NULL" when getValue is empty.
  FX::FXString sqlValue() const;
  /// The local time of the system clock (not network-corrected).
  void setNow();
  /// The local time of day of a toolkit time (seconds since 1970).
  void setFromTime(FX::FXTime time);
  /// Makes the parts editable or read-only and shows the now button only when editable.
  void setEditable(bool editable);
  /// Offers the now button or not (it still shows only while editable).
  void setNowButtonAllowed(bool allowed);
  /// Sets the colour of the frame, the three parts and both separators.
  void setBackColor(FX::FXColor color) override;

  /// The hour part (for the form builder and tests).
  ORVTextField *hour() const { return hourField; }
  /// The minute part.
  ORVTextField *minute() const { return minuteField; }
  /// The second part.
  ORVTextField *second() const { return secondField; }
  /// The now button.
  FX::FXButton *nowBtn() const { return nowButton; }

private:
  ORVClockParts shown() const;                 // the three texts as they stand
  void writeParts(const ORVClockParts& clock); // writes them back, silently
  void normalizePart(ORVClockParts::Part);     // clamps one part
  void showNowButton();
};
