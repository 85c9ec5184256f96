#pragma once
/********************************************************************************
 *  Base of the four document parameter dialogs: the series, number, VAT and     *
 *  people rows, the currency, automatic-date and zero-prefix controls, the      *
 *  "Cel mai mic" search and the run that reopens after a failed save.           *
 ********************************************************************************/

#include "app/ORVParametriDocument.h"
#include "core/ORVString.h"

#include <fx.h>

#include <cstdint>
#include <functional>

class ORVSpinner;
class ORVTextArea;
class ORVTextField;

/// A plain dialog box over row 1 of one document kind's parameter table.
class ORVGuiParamDocument : public FX::FXDialogBox {
  FXDECLARE(ORVGuiParamDocument)
public:
  /// What differs between the document kinds.
  struct Kind {
    const char *title;           // the dialog's title
    ORVTabelDocumente table;     // searched by "&Cel mai mic"
    const char *zeroPrefixText;  // the zero-prefix check button without " până la "
    const char *lowestErrorText; // the summary of a failed search
    const char *loadErrorText;   // followed by the model's error text
    const char *saveErrorText;   // followed by the reason
    const char *settingsSection; // of the auto_data entry
    const char *valutaText;      // the currency check button
    const char *autoDataText;    // the automatic-date check button
    bool vatRows;                // the two VAT rows
    bool peopleRows;             // "Emis de", "Delegat" and "Observaţii"
    int numberColumns;           // width of the number field
  };

protected:
  ORVGuiParamDocument() {}

private:
  ORVGuiParamDocument(const ORVGuiParamDocument&) = delete;
  ORVGuiParamDocument& operator=(const ORVGuiParamDocument&) = delete;

public:
  const Kind *kind = nullptr;            // the document kind
  int rowId = 0;                         // the parameter row loaded (always 1)
  ORVTextField *vat[4] = {};             // the VAT rate fields, or null
  ORVTextField *serie = nullptr;         // the series
  ORVTextField *numar = nullptr;         // the next number
  ORVTextField *emisDe = nullptr;        // the issuing person, or null
  ORVTextField *delegat = nullptr;       // the delegate, or null
  ORVTextArea *obs = nullptr;            // the observations, or null
  FX::FXCheckButton *valuta = nullptr;   // currency documents
  FX::FXCheckButton *autoData = nullptr; // fill in the date automatically
  FX::FXCheckButton *zeroPrefix = nullptr;
  ORVSpinner *zeroDigits = nullptr;     // 2 to 9 digits
  FX::FXLabel *zeroLabel = nullptr;     // " cifre"
  FX::FXVerticalFrame *frame = nullptr; // the grooved frame that holds every control

  long onCmdLowestNumber(FX::FXObject *, FX::FXSelector, void *);
  long onCmdZeroPrefix(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_LOWEST_NUMBER = FX::FXDialogBox::ID_LAST, ID_ZERO_PREFIX, ID_LAST };

public:
  /// Builds the frame with the matrix rows of `kind` and the button row; owned by the main
  /// window (or the application while there is none). The controls under the matrix are
  /// added by the subclass with the helpers below.
  explicit ORVGuiParamDocument(const Kind& kind);
  /// A check button under the matrix.
  FX::FXCheckButton *addCheck(const ORVString& text);
  /// The currency check button.
  void addValuta();
  /// The automatic-date check button.
  void addAutoData();
  /// Ticks the automatic-date check button as the kind's "auto_data" settings entry says
  /// (ticked when absent).
  void readAutoData();
  /// Writes the automatic-date check button to the kind's "auto_data" settings entry.
  void writeAutoData() const;
  /// The zero-prefix row: check button, digit spinner and " cifre".
  void addZeroPrefixRow();
  /// Shows the common values without notification: series, number (empty below 1), zero
  /// prefix, currency and, where the kind has them, the people texts.
  void setCommon(const ORVString& serie, int64_t nr, int zeroPrefixDigits, int valuta);
  /// Shows the VAT rates with two decimals.
  void setVat(const double rates[4]);
  /// Shows the issuing person, the delegate and the observations.
  void setPeople(const ORVString& emis, const ORVString& deleg, const ORVString& observatii);
  /// The typed number (empty gives 0).
  int64_t getNumber() const;
  /// The zero prefix to store: the spinner's digits when ticked, else 0.
  int getZeroPrefix() const;
  /// The typed VAT rates (empty gives 0).
  void getVat(double rates[4]) const;
  /// Runs the dialog modally, centred on the screen, until `saveOnce` succeeds (true) or the
  /// user cancels (false); a failed save shows its reason and reopens with the input kept.
  bool runUntilSaved(const std::function<bool(ORVString&)>& saveOnce);
  /// The window that owns the dialogs and their error boxes: the main window, or null.
  static FX::FXWindow *owner();
  /// owner(), or the root window while there is no main window.
  static FX::FXWindow *ownerOrRoot();
  /// Shows the load error of `kind` with the model's text.
  static void showLoadError(const Kind& kind, const ORVString& errorText);
};
