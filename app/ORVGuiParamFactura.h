#pragma once
// Invoice parameter dialog: series, next number, VAT rates and defaults of row 1 of
// param_facturi, the per-user entries of new invoices and the invoice behaviour options.

#include "app/ORVGuiParamDocument.h"
#include "app/ORVParametriDocument.h"

class ORVCheckBox;
class ORVComboBox;
class ORVModelParamFactura;

/// Edits the invoice parameters and options; one modal run through run().
class ORVGuiParamFactura : public ORVGuiParamDocument {
  FXDECLARE(ORVGuiParamFactura)
private:
  ORVGuiParamFactura(const ORVGuiParamFactura&) = delete;
  ORVGuiParamFactura& operator=(const ORVGuiParamFactura&) = delete;

public:
  FX::FXCheckButton *tvaLaIncasare = nullptr; // "TVA la încasare" on invoices
  FX::FXCheckButton *trackPlati = nullptr;    // payment term and due date
  ORVSpinner *termen = nullptr;               // default payment term, days
  ORVSpinner *scadenta = nullptr;             // due this many days before the term
  FX::FXCheckButton *autoChit = nullptr;      // tick "emitere chitanţă" on new invoices
  ORVComboBox *dataChitanta = nullptr;        // where a receipt's date comes from
  FX::FXCheckButton *modificareTotaluri = nullptr;
  FX::FXCheckButton *referinte = nullptr;      // invoice references
  ORVCheckBox *normalizareCantitate = nullptr; // quantity decimals
  ORVCheckBox *optimizareCantitate = nullptr;  // enabled while the one before is ticked
  ORVCheckBox *normalizarePret = nullptr;      // unit-price decimals
  ORVCheckBox *optimizarePret = nullptr;       // enabled while the one before is ticked
  FX::FXCheckButton *benefPlucru = nullptr;    // the buyer's work point
  ORVCheckBox *benefInfoLivrare = nullptr;     // the buyer's delivery details

  /// Builds the controls; owned by the main window.
  ORVGuiParamFactura();
  /// Fills the controls from the model, without notification.
  void setValues(const ORVModelParamFactura& model);
  /// Copies the controls into the model (the series as typed).
  void getValues(ORVModelParamFactura& model) const;
  /// Shows the options, without notification; each "optimizare" box is enabled only while
  /// its normalisation box is ticked.
  void setOptions(const ORVOptiuniFacturare& options);
  /// The options as the controls show them.
  ORVOptiuniFacturare getOptions() const;
  /// Loads row 1 into `model`, runs the dialog and saves the row with the options in one
  /// transaction; a failed save shows its reason and reopens the dialog with the input kept.
  /// True only when saved: then the saved values stay in `model`, the entries of new invoices
  /// are written, the five flags that take effect at once are set, and `settingsChanged`
  /// tells whether the delivery-details choice (which waits for a restart) changed.
  static bool run(ORVModelParamFactura& model, bool *settingsChanged);
};
