#pragma once
// The receipt list view: the filtered receipts with their count and RON total, and the
// embedded receipt editor whose commands it carries out against the database.

#include "documents/ORVGuiChitanta.h"
#include "models/ORVModelChitanta.h"
#include "widgets/ORVViewBase.h"

#include <memory>

class ORVDateInterval;
class ORVWidgetFilterBeneficiar;

/// Receipts ("chitante").
class ORVViewChitante : public ORVViewBase {
  FXDECLARE(ORVViewChitante)
protected:
  ORVViewChitante();

public:
  enum { ID_FILTER = 53, ID_LIST, ID_EDITOR };

  ORVModelChitanta model;
  ORVGuiChitanta editor;
  FX::FXSplitter *splitter = nullptr;
  FX::FXIconList *list = nullptr;
  std::unique_ptr<ORVDateInterval> perioada;
  FX::FXTextField *filterSerie = nullptr;
  FX::FXTextField *filterNr = nullptr;
  FX::FXCheckButton *anulate = nullptr;
  ORVWidgetFilterBeneficiar *filterPlatitor = nullptr;
  FX::FXTextField *count = nullptr;
  FX::FXTextField *total = nullptr;

  explicit ORVViewChitante(FX::FXComposite *parent);
  ~ORVViewChitante() override;

  const char *kind() const override { return "chitante"; }
  void restoreLayout() override;
  void saveLayout() override;
  long reload(FX::FXObject *, FX::FXSelector, void *) override;

  bool loadList();
  bool loadDetails(int id);
  bool checkSerieNr();
  long cloneChitanta();
  long setAnulat();
  long deleteChitanta();
  long save();
  void selectionTotal();

  long onCmdSelect(FX::FXObject *, FX::FXSelector, void *);
  long onCmdEditor(FX::FXObject *, FX::FXSelector, void *);

private:
  bool keepEdit();
  ORVString rowText(const ORVModelChitanta& m) const;
  void showTotal(int rows, double value);
  void afterRowChange();
  bool withValuta = false;
};
