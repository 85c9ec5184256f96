#pragma once
// Warranty-report parameter dialog: the next number of each report type, the zero prefix
// of report numbers, the automatic date and the provider's representative.

#include "core/ORVString.h"

#include <fx.h>

#include <memory>

class ORVButton;
class ORVCheckBox;
class ORVSpinner;
class ORVTextField;

/// Edits the "pvc" and "pvi" counters and the settings of context "pv"; one modal run
/// through run(). Its buttons and check box call function objects: no message map.
class ORVGuiParamPV : public FX::FXDialogBox {
private:
  ORVGuiParamPV(const ORVGuiParamPV&) = delete;
  ORVGuiParamPV& operator=(const ORVGuiParamPV&) = delete;

public:
  ORVSpinner *numarPvc = nullptr;        // the next P.V.C. number
  ORVSpinner *numarPvi = nullptr;        // the next P.V.I. number
  FX::FXCheckButton *autoData = nullptr; // fill in a new report's date
  ORVCheckBox *nrHasPad = nullptr;       // prefix report numbers with zeros
  ORVSpinner *nrPadding = nullptr;       // to this many digits, 2 to 9
  ORVTextField *reprezNume = nullptr;    // the provider representative's name
  ORVTextField *reprezTelefon = nullptr; // their telephone
  ORVTextField *reprezEmail = nullptr;   // their e-mail address
  ORVTextField *reprezWebsite = nullptr; // their website
  std::unique_ptr<ORVButton> lowestPvc;  // "&Cel mai mic număr posibil" of P.V.C.
  std::unique_ptr<ORVButton> lowestPvi;  // and of P.V.I.

  /// Builds the controls; owned by the main window (the root window while there is none).
  ORVGuiParamPV();
  /// Frees the button handles (their buttons go with them).
  ~ORVGuiParamPV() override;
  /// Loads the counters and settings, shows the dialog under the mouse and, when accepted,
  /// saves both counters and the settings in one transaction; every failure shows its box.
  static void run();
  /// Sets `spinner` to the next free number of report type `tipdoc` ("pvc" or "pvi") in the
  /// series in use; a failure shows its box over `dialog` and leaves the spinner alone.
  static void fillLowestNumber(FX::FXWindow *dialog, ORVSpinner *spinner, const ORVString& tipdoc);
};
