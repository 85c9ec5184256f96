#pragma once
/********************************************************************************
 *  The proforma editor embedded in the proforma view: one proforma's form, the  *
 *  view and edit toolbars, the buyer and delegate look-ups and checks, the      *
 *  article list with its line buttons and the totals. It never writes to the    *
 *  database: each toolbar button asks its view, and the editor changes its mode *
 *  only when the view accepts. The form's controls and what works on them       *
 *  whatever the mode are the invoice form's (ORVGuiFacturaBase).                *
 ********************************************************************************/

#include "core/ORVString.h"
#include "invoices/ORVGuiFacturaBase.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "models/ORVModelCacheBeneficiari.h"

#include <fx.h>

#include <cstdint>
#include <functional>
#include <vector>

class ORVFlatButton;
class ORVLabel;
class ORVModelProdus;
class ORVModelProforma;
class ORVToolButton;
class ORVToolbar;

/// Proforma editor panel; builds its widgets into the pane given to create().
class ORVGuiProforma : public ORVGuiFacturaBase, public FX::FXObject {
  FXDECLARE(ORVGuiProforma)
public:
  /// Editor commands sent to the view, the code as the message data.
  enum Action {
    ActPrint = 0,
    ActNew = 1,
    ActClone = 2,
    ActModify = 3,
    ActToggleCancel = 4, // cancel or reactivate, as the list shows
    ActFactura = 5,      // a new invoice from the proforma
    ActAviz = 6,         // a new delivery note from the proforma
    ActDelete = 7,
    ActEmailed = 8, // sent only after the e-mail went out
    ActSave = 9,
    ActDiscard = 10
  };
  enum Mode { ModeView = 0, ModeNew, ModeClone, ModeModify };
  enum {
    ID_BENEFICIAR = 0,
    ID_CAUTA_MF,
    ID_VERIFICA_TVA,
    ID_VERIFICA_CIF,
    ID_DELEGAT,
    ID_ADD_ARTICOL,
    ID_CLONE_ARTICOL,
    ID_ADD_PROCENT,
    ID_MODIFY_ARTICOL,
    ID_DELETE_ARTICOL,
    ID_UP,
    ID_DOWN,
    ID_LAST
  };

  bool showCancelled = false;               // the view lists cancelled proformas: reactivate instead of cancel
  ORVModelCacheBeneficiari cacheBeneficiar; // the buyer's partner record, filled for the view's save
  ORVModelCacheDelegati cacheDelegat;       // the delegate record, filled and saved by the view first
  /// E-mails the saved proforma with that id; true when it was sent. Set by create() to the
  /// program's mailing; tests put a stand-in here.
  std::function<bool(int32_t)> emailSender;

  ORVGuiProforma();
  ~ORVGuiProforma() override;
  ORVGuiProforma(const ORVGuiProforma&) = delete;
  ORVGuiProforma& operator=(const ORVGuiProforma&) = delete;

  /// Builds toolbars, form and article area into `parent` and enters view mode; commands go
  /// to `target` with `messageId`.
  void create(FX::FXComposite *parent, FX::FXObject *target, unsigned messageId);
  /// Mode 0 view, 1 new, 2 clone, 3 modify: toolbars, editable fields, buttons, caption.
  void setMode(int newMode);
  int getMode() const { return mode; }
  /// Id 0, every field, the article list and the totals empty; the mode applied again.
  void clearForm();
  /// Shows the proforma; lines as stored, without recalculating.
  void modelToForm(const ORVModelProforma& model);
  /// Writes the form into the proforma; columns the form does not carry are kept.
  void formToModel(ORVModelProforma& model) const;
  /// The buyer block into a partner record's current values, with the delegate record's id
  /// as its proforma delegate.
  void beneficiarFromForm(ORVModelCacheBeneficiari& record) const;
  /// The delegate block into a delegate record's current values.
  void delegatFromForm(ORVModelCacheDelegati& record) const;
  /// Asks the view to discard the edit; back to view mode when it accepts.
  void abandonEdit();
  /// Settings section "ORVGuiProforma": "SzSplitter" and "SzProdlist".
  using ORVGuiFacturaBase::restoreLayout;
  using ORVGuiFacturaBase::saveLayout;
  /// Rewrites every article row (common decimals, percentage lines) and shows the totals.
  void recalculate();
  /// Clone, modify and delete of lines are enabled exactly while the list has rows.
  void updateArticleButtons();
  /// E-mails the shown proforma; the e-mailed command goes to the view only after success.
  void sendEmail();
  /// The document's id and its invoice's id, as the last modelToForm left them.
  int32_t getId() const { return idFactura; }
  int32_t getIdFactura() const { return idInvoice; }

  long onCmdBeneficiar(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCautaMF(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVerificaTva(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVerificaCif(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDelegat(FX::FXObject *, FX::FXSelector, void *);
  long onCmdAddArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCloneArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdAddProcent(FX::FXObject *, FX::FXSelector, void *);
  long onCmdModifyArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDeleteArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdUp(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDown(FX::FXObject *, FX::FXSelector, void *);
  long onUpdUp(FX::FXObject *, FX::FXSelector, void *);
  long onUpdDown(FX::FXObject *, FX::FXSelector, void *);

private:
  friend class ORVGuiProformaTestAccess;

  void createToolbars(FX::FXComposite *parent);
  void createForm(FX::FXComposite *pane);
  void createArticles(FX::FXComposite *pane);
  void sendAction(int code, int modeOnAccept);
  void setFieldsEditable(bool editable);
  void setViewButtons();
  void fillUsualDelegat(const ORVModelCacheBeneficiari& partner) override;
  bool runLineDialog(int dialogMode, ORVModelProdus& line);
  bool runPercentDialog(const char *title, ORVModelProdus& line);
  void appendLine(const ORVModelProdus& line);

  FX::FXComposite *pane = nullptr;
  FX::FXObject *target = nullptr;
  unsigned message = 0;
  int mode = ModeView;
  int32_t idInvoice = 0; // id_factura of the shown proforma
  bool vatPayer = false; // the issuer of the shown proforma has a fiscal attribute
  FX::FXSwitcher *toolbars = nullptr;
  ORVLabel *caption = nullptr;
  ORVToolButton *btnPrint = nullptr, *btnNew = nullptr, *btnClone = nullptr, *btnModify = nullptr, *btnCancel = nullptr,
                *btnActivate = nullptr, *btnDelete = nullptr, *btnEmail = nullptr, *btnFactura = nullptr,
                *btnAviz = nullptr;
  FX::FXVerticalFrame *articleButtons = nullptr;
  ORVToolButton *btnCloneArticol = nullptr, *btnModifyArticol = nullptr, *btnDeleteArticol = nullptr;
};
