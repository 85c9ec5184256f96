#pragma once
/********************************************************************************
 *  Clock field: hours : minutes : seconds typed in three two-digit parts, with  *
 *  a now button; each part is clamped when it loses the focus.                  *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVClockParts.h"
#include "widgets/ORVPartsField.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

class ORVTextField;

/// A time of day as three numeric parts. Its value is "%02d:%02d:%02d", or empty while a
/// part is empty. It never notifies its target: owners read it when they save.
class ORVClockField : public ORVPartsField, public ORVStringIfaceImp {
  FXDECLARE(ORVClockField)
protected:
  // The parts are "hh" : "mm" : "ss".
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
  enum { ID_HOUR = ORVPartsField::ID_LAST, ID_MINUTE, ID_SECOND, ID_NOW, ID_LAST };

public:
  /// A clock field in `parent`; `opts` may hold FIELD_NOW_BUTTON and TEXTFIELD_READONLY,
  /// no other bit is used. The target and selector are kept but never notified.
  ORVClockField(FX::FXComposite *parent, FX::FXObject *target = nullptr, FX::FXSelector selector = 0,
                FX::FXuint opts = 0);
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
  /// Offers the now button or not (it still shows only while editable).
  void setNowButtonAllowed(bool allowed) { setFillButtonAllowed(allowed); }

  /// The hour part (for the form builder and tests).
  ORVTextField *hour() const { return partFields[0]; }
  /// The minute part.
  ORVTextField *minute() const { return partFields[1]; }
  /// The second part.
  ORVTextField *second() const { return partFields[2]; }
  /// The now button.
  FX::FXButton *nowBtn() const { return fillButton; }

private:
  ORVClockParts shown() const;                 // the three texts as they stand
  void writeParts(const ORVClockParts& clock); // writes them back, silently
  void normalizePart(ORVClockParts::Part);     // clamps one part
};
