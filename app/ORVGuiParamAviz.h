#pragma once
// Delivery-note parameter dialog: series, next number, defaults and the automatic date of
// new documents.

#include "app/ORVGuiParamDocument.h"

class ORVModelParamAviz;

/// Edits row 1 of the Delivery-note parameters; one modal run through run().
class ORVGuiParamAviz : public ORVGuiParamDocument {
  FXDECLARE(ORVGuiParamAviz)
private:
  ORVGuiParamAviz(const ORVGuiParamAviz&) = delete;
  ORVGuiParamAviz& operator=(const ORVGuiParamAviz&) = delete;

public:
  /// Builds the controls; owned by the main window.
  ORVGuiParamAviz();
  /// Fills the controls from the model, without notification.
  void setValues(const ORVModelParamAviz& model);
  /// Copies the controls into the model (the series as typed).
  void getValues(ORVModelParamAviz& model) const;
  /// Loads row 1 into `model`, runs the dialog and saves; true only when the row was saved
  /// (the saved values then stay in `model`). A failed save shows its reason and reopens
  /// the dialog with the input kept.
  static bool run(ORVModelParamAviz& model);
};
