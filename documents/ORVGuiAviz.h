#pragma once
/********************************************************************************
 *  The delivery-note editor embedded in the delivery-note view: one note's      *
 *  form (header, buyer, delegate and transport, observations), its article      *
 *  lines with their total, the buyer's look-ups and checks. It never writes to  *
 *  the database: each toolbar button asks its view, and the editor changes its  *
 *  mode only when the view accepts.                                             *
 ********************************************************************************/

#include "core/ORVString.h"
#include "masterdata/ORVModelCacheDelegati.h"
#include "models/ORVModelCacheBeneficiari.h"

#include <fx.h>

class ORVAutoTextField;
class ORVClockField;
class ORVComboBox;
class ORVDateField;
class ORVFlatButton;
class ORVForm;
class ORVLabel;
class ORVList;
class ORVModelAviz;
class ORVModelProdus;
class ORVTextArea;
class ORVTextField;
class ORVToolButton;
class ORVWidgetValuta;

/// Delivery-note editor panel; builds its widgets into the pane given to create().
class ORVGuiAviz : public FX::FXObject {
  FXDECLARE(ORVGuiAviz)
public:
  /// Editor commands sent to the view, the code as the message data.
  enum Action {
    ActPrint = 0,
    ActNew = 1,
    ActClone = 2,
    ActModify = 3,
    ActToggleCancel = 4,
    ActInvoice = 5,
    ActDelete = 6,
    ActSave = 7,
    ActDiscard = 8
  };
  enum Mode { ModeView = 0, ModeNew, ModeClone, ModeModify };
  /// The editor's own commands.
  enum {
    ID_BENEFICIAR = 0,
    ID_QUERY_MF,
    ID_CHECK_TVA,
    ID_CHECK_CIF,
    ID_CHECK_IBAN,
    ID_DELEGAT,
    ID_ADD_ARTICOL,
    ID_CLONE_ARTICOL,
    ID_MODIFY_ARTICOL,
    ID_DELETE_ARTICOL,
    ID_LAST
  };
  /// Indices of the article list's column definitions (0 is the row number).
  enum Column { ColNr = 0, ColCod, ColCpv, ColNc, ColProdus, ColUm, ColCant, ColPret, ColVal };

  bool showCancelled = false;               // the view lists cancelled notes: reactivate instead of cancel
  ORVModelCacheBeneficiari cacheBeneficiar; // the buyer's partner record: completion, look-up and save
  ORVModelCacheDelegati cacheDelegat;       // the delegate's record: completion, look-up and save

  ORVGuiAviz();
  ~ORVGuiAviz() override;
  ORVGuiAviz(const ORVGuiAviz&) = delete;
  ORVGuiAviz& operator=(const ORVGuiAviz&) = delete;

  /// Builds toolbars, form and article lines into `parent` and enters view mode; commands
  /// go to `target` as SEL_COMMAND `messageId` with the action code as data.
  void create(FX::FXComposite *parent, FX::FXObject *target, unsigned messageId);
  /// Toolbars, editable fields, shown buttons and completion lists of the mode.
  void setMode(int newMode);
  int getMode() const { return mode; }
  /// The id of the note shown; 0 for none or a new one.
  int getId() const { return id; }
  /// Id 0, every field, the lines and the total empty, the mode applied again.
  void clearForm();
  /// Fills the form from the note without notifying anyone; never changes the mode.
  void modelToForm(const ORVModelAviz& model);
  /// Writes the form into the note; columns the form does not carry are kept.
  void formToModel(ORVModelAviz& model) const;
  /// Split size ("SzSplitter", 180 when absent) and column widths ("SzProdlist").
  void restoreLayout();
  /// Writes both back.
  void saveLayout();
  /// The buyer block into the partner record's current values; the delivery-note delegate
  /// is the id of cacheDelegat.
  void beneficiarFromForm(ORVModelCacheBeneficiari& partner) const;
  /// The delegate block into the delegate record's current values.
  void delegatFromForm(ORVModelCacheDelegati& delegate) const;
  /// Asks the view to discard the edit; back to view mode when it accepts.
  void abandonEdit();
  /// Common decimals of quantities and prices, every row rewritten, the total shown.
  void recalculate();
  /// Clone, modify and delete of lines enabled only when there are lines.
  void updateArticleButtons();
  /// The observations nomenclature in pick mode.
  void pickObservatii();

  long onCmdBeneficiar(FX::FXObject *, FX::FXSelector, void *);
  long onQueryMF(FX::FXObject *, FX::FXSelector, void *);
  long onCheckTva(FX::FXObject *, FX::FXSelector, void *);
  long onCheckCif(FX::FXObject *, FX::FXSelector, void *);
  long onCheckIban(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDelegat(FX::FXObject *, FX::FXSelector, void *);
  long onCmdAddArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCloneArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdModifyArticol(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDeleteArticol(FX::FXObject *, FX::FXSelector, void *);

  // The widgets, for the view and the tests.
  ORVTextField *serie = nullptr;
  ORVTextField *nr = nullptr;
  ORVDateField *data = nullptr;
  ORVWidgetValuta *valuta = nullptr; // only while currency delivery notes are enabled
  ORVAutoTextField *beneficiar = nullptr;
  ORVComboBox *tip = nullptr; // "", "B2B", "B2G"
  ORVTextField *sediu = nullptr;
  ORVTextField *localitate = nullptr;
  ORVAutoTextField *judet = nullptr;
  ORVAutoTextField *tara = nullptr;
  ORVAutoTextField *punctLucru = nullptr; // only with the buyer work-point option
  ORVComboBox *atrf = nullptr;
  ORVTextField *cui = nullptr;
  ORVTextField *regcom = nullptr;
  ORVTextField *cont = nullptr;
  ORVTextField *banca = nullptr;
  ORVAutoTextField *delegat = nullptr;
  ORVTextField *ciSeria = nullptr;
  ORVTextField *ciNr = nullptr;
  ORVTextField *ciPol = nullptr;
  ORVTextField *mijTrans = nullptr;
  ORVTextField *mijTransNr = nullptr;
  ORVDateField *delegData = nullptr;
  ORVClockField *delegOra = nullptr;
  ORVTextField *emisDe = nullptr;
  ORVTextArea *observatii = nullptr;
  ORVList *articole = nullptr;
  ORVTextField *valoare = nullptr;
  ORVToolButton *btnPrint = nullptr, *btnNew = nullptr, *btnClone = nullptr, *btnModify = nullptr, *btnCancel = nullptr,
                *btnActivate = nullptr, *btnDelete = nullptr, *btnInvoice = nullptr, *btnSave = nullptr, *btnDiscard = nullptr;
  FX::FXButton *btnAddArticol = nullptr, *btnCloneArticol = nullptr, *btnModifyArticol = nullptr,
               *btnDeleteArticol = nullptr;
  FX::FXButton *btnQueryMF = nullptr, *btnCheckTva = nullptr, *btnCheckCif = nullptr, *btnCheckIban = nullptr;
  ORVFlatButton *btnObservatii = nullptr;
  ORVLabel *caption = nullptr;
  FX::FXSwitcher *toolbars = nullptr;
  FX::FXSplitter *splitter = nullptr;

private:
  void createToolbars();
  void createForm(FX::FXComposite *upper);
  void createBuyerRows(ORVForm *form);
  void createDelegateRows(ORVForm *form);
  void createArticles(FX::FXComposite *lower);
  void sendAction(int code, int nextMode);
  void setEditable(bool editable);
  void loadHints();
  void showCodeColumns(const ORVString& type);
  ORVString lineCurrency() const;
  bool runLineDialog(int dialogMode, ORVModelProdus& line);
  void putLine(int row, const ORVModelProdus& line);

  FX::FXComposite *pane = nullptr;
  FX::FXObject *target = nullptr;
  unsigned message = 0;
  int mode = ModeView;
  int id = 0;
  bool withValuta = false;
  bool withPlucru = false;
  FX::FXComposite *lineButtons = nullptr;
};
