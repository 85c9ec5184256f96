#pragma once
/********************************************************************************
 *  Percentage line dialog: a discount or a penalty applied to the product lines *
 *  above it, named freely or from the percentages nomenclature.                 *
 ********************************************************************************/

#include "invoices/ORVDlgArticol.h"

class ORVAutoTextField;
class ORVComboBox;
class ORVModelProdus;
class ORVTextField;

/// The modal percentage-line dialog; built, run and destroyed by ORVDlgProcent::run.
class ORVDlgProcent : public ORVDlgArticol {
  FXDECLARE(ORVDlgProcent)
protected:
  ORVDlgProcent() {}

public:
  ORVAutoTextField *name = nullptr; // "Denumire"
  ORVTextField *value = nullptr;    // "Valoare (%)": digits and one "." only
  ORVComboBox *kind = nullptr;      // "Negativ (discount)" or "Pozitiv (penalizare)"

  long onCmdProcentName(FX::FXObject *, FX::FXSelector, void *);
  long onCmdProcentSearch(FX::FXObject *, FX::FXSelector, void *);

  enum { ID_PROCENT_NAME = FX::FXDialogBox::ID_LAST, ID_PROCENT_SEARCH, ID_LAST };

  /// The dialog titled `title`.
  explicit ORVDlgProcent(const ORVString& title);
  ORVDlgProcent(const ORVDlgProcent&) = delete;
  ORVDlgProcent& operator=(const ORVDlgProcent&) = delete;

  /// Runs the dialog on `line` ("Adauga procent" or "Modifică procent"); true when saved,
  /// with `den` and `procent` written; a cancelled dialog leaves the line as it was.
  static bool run(const ORVString& title, ORVModelProdus& line);

  /// Shows a percentage and its sign as value and kind.
  void showPercent(double percent);
  /// The value and kind of the stored percentage with the chosen name.
  void takeByName(const ORVString& chosen);
  /// The percentage picked in the percentages nomenclature.
  void takeByPick();
  /// The line's `procent` text: "%", the sign of the kind, the value as typed, and "|" with
  /// the name when the name holds a "?".
  static ORVString procentText(const ORVString& name, const ORVString& value, bool discount);
};
