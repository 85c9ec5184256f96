#pragma once
// The receipt list view: the filtered receipts with their count and RON total, and the
// embedded receipt editor whose commands it carries out against the database.

#include "documents/ORVGuiChitanta.h"
#include "models/ORVModelChitanta.h"
#include "widgets/ORVDocumentView.h"

/// Receipts ("chitante").
class ORVViewChitante : public ORVDocumentView {
  FXDECLARE(ORVViewChitante)
protected:
  ORVViewChitante();

public:
  ORVModelChitanta model;
  ORVGuiChitanta editor;

  explicit ORVViewChitante(FX::FXComposite *parent);
  ~ORVViewChitante() override;

  const char *kind() const override { return "chitante"; }
  void restoreLayout() override;
  void saveLayout() override;

  bool checkSerieNr();
  long newChitanta();
  long cloneChitanta();
  long modifyChitanta();
  long setAnulat();
  long deleteChitanta();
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
