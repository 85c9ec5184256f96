#pragma once
// Proforma parameter dialog: series, next number, defaults and the automatic date of
// new documents.

#include "app/ORVGuiParamDocument.h"

class ORVModelParamProforma;

/// Edits row 1 of the Proforma parameters; one modal run through run().
class ORVGuiParamProforma : public ORVGuiParamDocument {
  FXDECLARE(ORVGuiParamProforma)
private:
  ORVGuiParamProforma(const ORVGuiParamProforma&) = delete;
  ORVGuiParamProforma& operator=(const ORVGuiParamProforma&) = delete;

public:
  /// Builds the controls; owned by the main window.
  ORVGuiParamProforma();
  /// Fills the controls from the model, without notification.
  void setValues(const ORVModelParamProforma& model);
  /// Copies the controls into the model (the series as typed).
  void getValues(ORVModelParamProforma& model) const;
  /// Loads row 1 into `model`, runs the dialog and saves; true only when the row was saved
  /// (the saved values then stay in `model`). A failed save shows its reason and reopens
  /// the dialog with the input kept.
  static bool run(ORVModelParamProforma& model);
};
