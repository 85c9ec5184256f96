#pragma once
/********************************************************************************
 *  The receipt editor embedded in the receipt view: one receipt's form, the     *
 *  view and edit toolbars, the payer's look-ups and checks and the amount in    *
 *  words. It never writes to the database: each toolbar button asks its view,   *
 *  and the editor changes its mode only when the view accepts.                  *
 ********************************************************************************/

#include "core/ORVString.h"
#include "models/ORVModelCacheBeneficiari.h"

#include <fx.h>

class ORVAutoTextField;
class ORVComboBox;
class ORVDateField;
class ORVFlatButton;
class ORVLabel;
class ORVModelChitanta;
class ORVTextField;
class ORVToolButton;
class ORVToolbar;
class ORVWidgetValuta;

/// Receipt editor panel; builds its widgets into the pane given to create().
class ORVGuiChitanta : public FX::FXObject {
  FXDECLARE(ORVGuiChitanta)
public:
  /// Editor commands sent to the view, the code as the message data.
  enum Action { ActPrint = 0, ActNew, ActClone, ActModify, ActToggleCancel, ActDelete, ActSave, ActDiscard };
  enum Mode { ModeView = 0, ModeNew, ModeClone, ModeModify };
  enum { ID_VALOARE = 8, ID_PLATITOR, ID_CAUTA_MF, ID_VERIFICA_TVA, ID_VERIFICA_CIF, ID_LAST };

  bool showCancelled = false;        // the view lists cancelled receipts: reactivate instead of cancel
  ORVModelCacheBeneficiari platitor; // the payer's partner record: completion, look-up and save

  ORVGuiChitanta();
  ~ORVGuiChitanta() override;
  ORVGuiChitanta(const ORVGuiChitanta&) = delete;
  ORVGuiChitanta& operator=(const ORVGuiChitanta&) = delete;

  /// Builds toolbars and form into `parent` and enters view mode; commands go to `target`.
  void create(FX::FXComposite *parent, FX::FXObject *target, unsigned id);
  void setMode(int newMode);
  int getMode() const { return mode; }
  /// Id 0, every field empty, the mode applied again.
  void clearForm();
  void modelToForm(const ORVModelChitanta& model);
  void formToModel(ORVModelChitanta& model) const;
  /// The payer block as the current values of a partner record; account and bank kept.
  void platitorFromForm(ORVModelCacheBeneficiari& record) const;
  /// Asks the view to discard the edit; back to view mode when it accepts.
  void abandonEdit();

  long onCmdValoare(FX::FXObject *, FX::FXSelector, void *);
  long onCmdPlatitor(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCautaMF(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVerificaTva(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVerificaCif(FX::FXObject *, FX::FXSelector, void *);

  // The widgets, for the view and the tests.
  ORVTextField *serie = nullptr;
  ORVTextField *nr = nullptr;
  ORVDateField *data = nullptr;
  ORVWidgetValuta *valuta = nullptr; // only while currency receipts are enabled
  ORVAutoTextField *platitorDen = nullptr;
  ORVTextField *sediu = nullptr;
  ORVTextField *localitate = nullptr;
  ORVAutoTextField *judet = nullptr;
  ORVAutoTextField *tara = nullptr;
  ORVComboBox *atrf = nullptr;
  ORVTextField *cui = nullptr;
  ORVTextField *regcom = nullptr;
  ORVTextField *valoare = nullptr;
  ORVTextField *litere = nullptr;
  ORVTextField *expl1 = nullptr;
  ORVTextField *expl2 = nullptr;
  ORVToolButton *btnPrint = nullptr, *btnNew = nullptr, *btnClone = nullptr, *btnModify = nullptr, *btnCancel = nullptr,
                *btnActivate = nullptr, *btnDelete = nullptr;
  ORVLabel *caption = nullptr;
  FX::FXSwitcher *toolbars = nullptr;

private:
  void createToolbars();
  void createForm();
  void sendAction(int code, int nextMode);
  void setEditable(bool editable);
  void updateWords();

  FX::FXComposite *pane = nullptr;
  FX::FXObject *target = nullptr;
  unsigned message = 0;
  int mode = ModeView;
  int id = 0;
  bool withValuta = false;
  ORVFlatButton *btnCautaMF = nullptr, *btnVerificaTva = nullptr, *btnVerificaCif = nullptr;
};
