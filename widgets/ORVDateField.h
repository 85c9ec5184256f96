#pragma once
/********************************************************************************
 *  Date field: day / month / year typed in three small numeric parts, with a    *
 *  today button; corrected to a real day of 1900..2099 when the user leaves it. *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVDateParts.h"
#include "widgets/ORVPartsField.h"
#include "widgets/ORVStringIface.h"

#include <fx.h>

#include <functional>

class ORVTextField;

/// A date as three numeric parts. Its value is "%04d-%02d-%02d", or empty. Enter in a part,
/// or the focus leaving the whole field, corrects the parts; the target then hears
/// SEL_COMMAND with the field's selector (no data) and onChange runs, on Enter always, on
/// leaving only when a part differs from its text at focus-in.
class ORVDateField : public ORVPartsField, public ORVStringIfaceImp {
  FXDECLARE(ORVDateField)
public:
  std::function<void()> onChange; // the user changed or confirmed the date; empty at first

protected:
  // The parts are "dd" / "mm" / "yyyy".
  bool enabled = true; // switched by ID_ENABLE / ID_DISABLE
  ORVDateParts parts;  // the rules, and the texts saved at focus-in

  ORVDateField() {}

private:
  ORVDateField(const ORVDateField&) = delete;
  ORVDateField& operator=(const ORVDateField&) = delete;

public:
  long onFocusIn(FX::FXObject *, FX::FXSelector, void *);
  long onFocusOutPart(FX::FXObject *, FX::FXSelector, void *);
  long onCheck(FX::FXObject *, FX::FXSelector, void *);
  long onCmdPart(FX::FXObject *, FX::FXSelector, void *);
  long onCmdToday(FX::FXObject *, FX::FXSelector, void *);
  long onCmdEnable(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDisable(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_DAY = ORVPartsField::ID_LAST, ID_MONTH, ID_YEAR, ID_TODAY, ID_CHECK, ID_LAST };

public:
  /// A date field in `parent` notifying `target` with `selector`; `opts` may hold
  /// FIELD_NOW_BUTTON and TEXTFIELD_READONLY, no other bit is used.
  ORVDateField(FX::FXComposite *parent, FX::FXObject *target = nullptr, FX::FXSelector selector = 0,
               FX::FXuint opts = 0);
  /// Removes the pending focus check.
  ~ORVDateField() override;

  /// Empties the three parts without notification.
  void clear() override;
  /// setValue of the text, without notification.
  void set(const ORVString& text) override;
  /// getValue.
  ORVString get() const override;
  /// setValue of the text, without notification.
  void setSilent(const ORVString& text) override;
  /// out = getValue.
  void getInto(ORVString& out) const override;

  /// Reads "Y-M-D" (or a fixed-position "YYYY?MM?DD…") into the parts and corrects them;
  /// the empty text clears. No notification.
  void setValue(const FX::FXString& text);
  /// "%04d-%02d-%02d" of the parts as they stand; empty when disabled or all parts are empty.
  FX::FXString getValue() const;
  /// The same as getValue, written "%02d-%02d-%04d" (day, month, year).
  FX::FXString getValueDMY() const;
  /// "'" + getValue + "'", or "NULL" when getValue is empty.
  FX::FXString sqlValue() const;
  /// True when all three parts are empty.
  bool isEmpty() const;
  /// True when the parts make a real day of 1900..2099.
  bool isValid() const;
  /// Corrects the parts to the nearest valid date; true when a part differs from its saved text.
  bool normalize();
  /// Writes the components of `date` into the parts (a 0 component leaves its part empty),
  /// without correction or notification.
  void setDate(const FX::FXDate& date);
  /// Sets `date` to the date of the parts when they are valid; leaves it alone otherwise.
  FX::FXDate& getDate(FX::FXDate& date) const;
  /// Today's date of the system clock (not network-corrected).
  void setToday();
  /// The local date of a toolkit time (seconds since 1970).
  void setDateFromTime(FX::FXTime time);
  /// Offers the today button or not (it still shows only while editable).
  void setTodayButtonAllowed(bool allowed) { setFillButtonAllowed(allowed); }
  /// Enables or disables the field through ID_ENABLE / ID_DISABLE.
  void setEnabled(bool enabled);

  /// The day part (for the form builder and tests).
  ORVTextField *day() const { return partFields[0]; }
  /// The month part.
  ORVTextField *month() const { return partFields[1]; }
  /// The year part.
  ORVTextField *year() const { return partFields[2]; }
  /// The today button.
  FX::FXButton *todayBtn() const { return fillButton; }
  /// False while disabled through setEnabled.
  bool isFieldEnabled() const { return enabled; }

private:
  ORVDateParts shown() const; // `parts` with the three texts as they stand
  void readParts();           // copies the three texts into `parts`
  void writeParts();          // copies `parts` back into the three texts, silently
  void notifyOwner(bool withCallback);
};
