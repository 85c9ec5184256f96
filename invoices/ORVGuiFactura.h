#pragma once
// The invoice editor inside the invoice view's right pane: the two toolbars, the form, the
// article list with its totals, the five modes, and the copies between the form and an
// invoice model. Every decision goes to the view as one command with an action code; the
// editor never writes an invoice itself.

#include "invoices/ORVGuiFacturaBase.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "models/ORVModelCacheBeneficiari.h"

#include <fx.h>

#include <cstdint>
#include <vector>

class ORVArticlesToolbar;
class ORVForm;
class ORVLabel;
class ORVModelFactura;
class ORVModelProdus;
class ORVToolButton;
class ORVToolbar;

class ORVGuiFactura : public ORVGuiFacturaBase, public FX::FXObject {
  FXDECLARE(ORVGuiFactura)
public:
  /// The editor's modes.
  enum Mode { ModeView = 0, ModeNew = 1, ModeClone = 2, ModeModify = 3, ModeStorno = 4 };
  /// Action codes sent to the view with the editor's command.
  enum Action {
    ActPrint = 0,
    ActNew = 2,
    ActClone = 3,
    ActModify = 4,
    ActStorno = 5,
    ActToggleCancel = 6,
    ActDelete = 7,
    ActPaid = 8,
    ActEFactura = 9,
    ActEmailed = 10,
    ActSave = 11,
    ActDiscard = 12
  };
  /// The editor's own commands.
  enum { ID_EXPORT_TEXT = 0, ID_SCADENTA, ID_DELEGAT, ID_LAST };

  bool showingCancelled = false; // the view lists cancelled invoices
  bool stornoPending = false;    // owned by the view: a reversal is being edited
  ORVModelCacheBeneficiari cacheBeneficiar;
  ORVModelCacheDelegati cacheDelegat;

  ORVGuiFactura();
  ~ORVGuiFactura() override;

  /// Builds every control into the editor pane and the article toolbar into the list pane,
  /// then enters view mode. `selector` is the view's message for the editor's actions.
  void create(FX::FXComposite *listPane, FX::FXComposite *editorPane, FX::FXObject *target, FX::FXSelector selector);
  /// Switches the mode: toolbars, editable fields, enabled buttons, caption.
  void setMode(int mode);
  int getMode() const { return mode; }
  /// Fills the form from the invoice without notifying any control's observers.
  void modelToForm(const ORVModelFactura& model);
  /// Writes the form into the invoice; columns the form does not carry are kept.
  void formToModel(ORVModelFactura& model) const;
  /// The buyer block into a partner record's current values.
  void beneficiarFromForm(ORVModelCacheBeneficiari& partner) const;
  /// The delegate block into a delegate record's current values.
  void delegatFromForm(ORVModelCacheDelegati& delegate) const;
  /// Whether "Emite şi chitanţă" is ticked.
  bool emiteChitanta() const;
  /// The number as typed, trimmed.
  ORVString nrText() const;
  /// The payment line from the payment note and date.
  void showPlata(const ORVString& note, const ORVString& date);
  /// clearForm, then the current mode again.
  void reset();
  /// Sends action 12 and returns to view mode when the view accepts.
  void discard();
  /// E-mails the loaded invoice; action 10 goes to the view only when it was sent.
  void sendEmail();
  /// Writes the stored invoice as a CIUS-RO UBL file the user chooses.
  void exportEFactura();
  /// Fills the form from a UBL Invoice or CreditNote or a signed SIUI invoice file.
  void importFactura();
  /// The article toolbar's commands; they change only the list and its totals.
  void addProdus();
  void addPachet();
  void addProcent();
  void cloneArticol();
  void modifyArticol();
  /// Removes the current line, after a question when `ask`.
  void removeArticol(bool ask);

  long recomputeScadenta(FX::FXObject * = nullptr, FX::FXSelector = 0, void * = nullptr);
  long onCmdDelegat(FX::FXObject *, FX::FXSelector, void *);

  /// The payment line's text for a note and a YYYY-MM-DD date.
  static ORVString plataText(const ORVString& note, const ORVString& date);

private:
  friend class ORVGuiFacturaTestAccess;

  FX::FXComposite *editorPane = nullptr;
  FX::FXObject *target = nullptr;
  FX::FXSelector message = 0;
  int mode = ModeView;
  FX::FXSwitcher *toolbars = nullptr;
  ORVToolbar *viewBar = nullptr;
  ORVToolbar *editBar = nullptr;
  ORVToolButton *btnPrint = nullptr;
  ORVToolButton *btnNew = nullptr;
  ORVToolButton *btnClone = nullptr;
  ORVToolButton *btnModify = nullptr;
  ORVToolButton *btnStorno = nullptr;
  ORVToolButton *btnCancel = nullptr;
  ORVToolButton *btnActivate = nullptr;
  ORVToolButton *btnDelete = nullptr;
  ORVToolButton *btnPaid = nullptr;
  ORVToolButton *btnEmail = nullptr;
  ORVToolButton *btnUbl = nullptr;
  ORVToolButton *btnUpload = nullptr;
  ORVLabel *caption = nullptr;
  FX::FXCheckButton *chkChitanta = nullptr;
  ORVArticlesToolbar *articlesToolbar = nullptr;
  FX::FXHorizontalFrame *totalsStrip = nullptr;
  bool issuerVatPayer = false;
  bool importedSeries = false;
  bool importedNumber = false;
  ORVForm *livrare = nullptr;

  void createViewToolbar();
  void createEditToolbar();
  void createForm(FX::FXComposite *pane);
  void createTabs(FX::FXComposite *parent);
  void createArticles(FX::FXComposite *pane);
  void createArticlesToolbar(FX::FXComposite *listPane);
  void createLivrare(FX::FXTabBook *tabs);
  void sendAction(int code, int modeOnAccept);
  void setViewButtons();
  void setFieldsEditable(bool editable);
  void setTotalsEditable(bool editable);
  void totalsEdited();
  bool runLineDialog(int dialogMode, ORVModelProdus& line);
  void appendLine(const ORVModelProdus& line);
};
