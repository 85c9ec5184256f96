#pragma once
// The delivery-note list view ("Avize"): the filtered delivery notes with their
// count and RON total, and the embedded delivery-note editor whose commands it
// carries out against the database: print, new, clone, modify, cancel or
// reactivate, invoice, delete, save.

#include "documents/ORVGuiAviz.h"
#include "models/ORVModelAviz.h"
#include "widgets/ORVDocumentView.h"

/// Delivery notes ("avize").
class ORVViewAvize : public ORVDocumentView {
  FXDECLARE(ORVViewAvize)
protected:
  ORVViewAvize() {}

public:
  ORVModelAviz model; // the delivery note shown or being edited
  ORVGuiAviz editor;

  explicit ORVViewAvize(FX::FXComposite *parent);
  ~ORVViewAvize() override;

  const char *kind() const override { return "avize"; }
  /// Column widths and split from "ORVViewAvize", then the editor's layout.
  void restoreLayout() override;
  void saveLayout() override;

  /// Issuer data, series and next number into `aviz` before a new or cloned
  /// note; false when the user declines or a check failed (shown).
  bool checkSerieNr(ORVModelAviz& aviz);
  /// Starts a new delivery note pre-filled from `source` (the proforma view's);
  /// false when refused.
  bool newAvizFromModel(const ORVModelAviz& source);

  // The editor's commands (ORVViewAvizeActions.cpp): 1 done, 0 refused, failed
  // or declined.
  long newAviz();
  long cloneAviz();
  long modifyAviz();
  long setAnulat();
  long facturaFromAviz();
  long deleteAviz();
  long save();

  long onCmdEditor(FX::FXObject *, FX::FXSelector, void *);

protected:
  void clearForm() override;
  void abandonEdit() override;
  void showCancelled(bool cancelled) override;
  void clearDocument() override;
  bool loadDocument(int id, ORVString& error) override;

private:
  bool refuseForeign(const char *zVerb);
};
