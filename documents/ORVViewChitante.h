#pragma once
// The receipt list view: the filtered receipts with their count and RON total, and the
// embedded receipt editor whose commands it carries out against the database.

#include "documents/ORVDocumentListView.h"
#include "documents/ORVGuiChitanta.h"
#include "models/ORVModelChitanta.h"

/// Receipts ("chitante").
class ORVViewChitante : public ORVDocumentListView {
  FXDECLARE(ORVViewChitante)
protected:
  ORVViewChitante();

public:
  ORVModelChitanta model;
  ORVGuiChitanta editor;

  explicit ORVViewChitante(FX::FXComposite *parent);
  ~ORVViewChitante() override;

  const char *kind() const override { return "chitante"; }
  long reload(FX::FXObject *, FX::FXSelector, void *) override;

  bool checkSerieNr();
  long cloneChitanta();
  long setAnulat();
  long deleteChitanta();
  long save();

  long onCmdEditor(FX::FXObject *, FX::FXSelector, void *);

protected:
  void abandonEditor() override;
  void clearDocument() override;
  bool loadDocument(int id) override;
};
