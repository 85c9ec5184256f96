#pragma once
// Receipt parameter dialog: series, next number, defaults and the automatic date of
// new documents.

#include "app/ORVGuiParamDocument.h"

class ORVModelParamChitanta;

/// Edits row 1 of the Receipt parameters; one modal run through run().
class ORVGuiParamChitanta : public ORVGuiParamDocument {
  FXDECLARE(ORVGuiParamChitanta)
private:
  ORVGuiParamChitanta(const ORVGuiParamChitanta&) = delete;
  ORVGuiParamChitanta& operator=(const ORVGuiParamChitanta&) = delete;

public:
  /// Builds the controls; owned by the main window.
  ORVGuiParamChitanta();
  /// Fills the controls from the model, without notification.
  void setValues(const ORVModelParamChitanta& model);
  /// Copies the controls into the model (the series as typed).
  void getValues(ORVModelParamChitanta& model) const;
  /// Loads row 1 into `model`, runs the dialog and saves; true only when the row was saved
  /// (the saved values then stay in `model`). A failed save shows its reason and reopens
  /// the dialog with the input kept.
  static bool run(ORVModelParamChitanta& model);
};
