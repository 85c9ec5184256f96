#pragma once
// The invoice view of the main window ("Facturi"): list-wide tools, the filter form, the
// list of invoices with their e-Factura, e-mail and payment icons, the count and the RON
// total on the left; the embedded invoice editor on the right. The view owns the invoice
// model and carries out every action the editor asks for through one command.
// ORVViewFacturiBase, for invoice-like views on the master/detail frame, lives here too.

#include "core/ORVDecimal.h"
#include "core/ORVString.h"
#include "invoices/ORVGuiFactura.h"
#include "models/ORVModelFactura.h"
#include "widgets/ORVView.h"
#include "widgets/ORVViewBase.h"

#include <fx.h>

#include <cstdint>
#include <functional>
#include <vector>

class ORVDateInterval;
class ORVIconItem;
class ORVModelFactura;
class ORVSQLBinds;
class ORVTextField;
class ORVWidgetFilterBeneficiar;

/// The list filter as the list query, the list exports and the list report take it.
struct ORVFacturiFilter {
  ORVString dateFrom; // YYYY-MM-DD, empty when the start is off
  ORVString dateTo;   // YYYY-MM-DD, empty when the end is off
  ORVString serie;
  ORVString nr;
  ORVString benef;          // buyer-name pattern
  ORVString plucru;         // work-point text; empty without buyer work points
  bool anulat = false;      // "Facturi anulate"
  bool netransmise = false; // "Netransmise la ANAF"
  int paymentFlags = 0;     // ORVFacturaPaymentFlag bits
};

class ORVViewFacturi : public ORVViewBase {
  FXDECLARE(ORVViewFacturi)
public:
  enum {
    ID_FILTER = ORVViewBase::ID_LAST, // the five payment check boxes
    ID_RELOAD,                        // "Facturi anulate" and "Netransmise la ANAF"
    ID_SELECT,                        // a row chosen in the list
    ID_EDITOR,                        // the editor's actions, the action code as data
    ID_LAST
  };

  /// The row icons, all owned by the view.
  enum Icon {
    IconPaid,
    IconPartial,
    IconReversed,
    IconDueSoon,
    IconOverdue,
    IconBlank,
    IconEfPending,
    IconEfValidated,
    IconEfRejected,
    IconEmailed,
    IconCount
  };

  FX::FXIcon *icons[IconCount] = {};
  int paymentFilter = 0; // ORVFacturaPaymentFlag bits of the ticked payment boxes
  FX::FXSplitter *splitter = nullptr;
  FX::FXIconList *list = nullptr;
  ORVModelFactura model; // the invoice shown or being edited
  ORVGuiFactura editor;  // its stornoPending is the storno flag
  int stornoSource = 0;  // the invoice a pending reversal reverses

  ORVDateInterval *dateInterval = nullptr;
  ORVTextField *serieField = nullptr;
  ORVTextField *nrField = nullptr;
  FX::FXCheckButton *chkAnulate = nullptr;
  FX::FXCheckButton *chkPayment[5] = {}; // null without payment tracking
  FX::FXCheckButton *chkNetransmise = nullptr;
  ORVWidgetFilterBeneficiar *benefFilter = nullptr;
  FX::FXHorizontalFrame *plucruRow = nullptr;
  ORVTextField *plucruField = nullptr;
  FX::FXTextField *countField = nullptr;
  FX::FXTextField *totalField = nullptr;

protected:
  ORVViewFacturi() {}

private:
  ORVViewFacturi(const ORVViewFacturi&) = delete;
  ORVViewFacturi& operator=(const ORVViewFacturi&) = delete;
  void createFilter(FX::FXComposite *frame);
  void createList(FX::FXComposite *frame);
  void createStatus(FX::FXComposite *frame);
  void showSaved(bool isNew);
  void removeCurrentRow();
  bool abandonEdit();

public:
  /// Builds the whole view in `parent`; the invoicing switches decide its columns and filters.
  explicit ORVViewFacturi(FX::FXComposite *parent);
  /// Frees the icons; the window tree goes with the frame.
  ~ORVViewFacturi() override;
  /// Creates the windows and realises the icons.
  void create() override;

  /// "facturi".
  const char *kind() const override;
  /// Column widths and splitter position from "ORVViewFacturi", then the editor's layout.
  void restoreLayout() override;
  /// Stores them, then the editor's layout.
  void saveLayout() override;
  /// Loads the list and, when it has rows, its current invoice; 1.
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override;

  /// Reloads the list for the current filter; false when the user keeps an edit or the
  /// query failed (shown).
  bool loadList();
  /// Loads invoice `id` (0: the list's current row) into the model and the editor.
  bool loadDetails(int id = 0);
  /// The filter as the controls show it.
  ORVFacturiFilter currentFilter() const;
  /// The payment-state icon of one invoice; null without payment tracking.
  FX::FXIcon *statusIcon(const ORVDecimal& tot, const ORVDecimal& paid, const ORVString& scadenta,
                         int idFactStorno) const;
  /// The same for the model's invoice.
  FX::FXIcon *statusIcon(const ORVModelFactura& factura) const;
  /// Count and RON total of the listed rows; marks the buyer names stale.
  void updateCount();
  /// The row of invoice `id`, or null.
  ORVIconItem *findRow(int id) const;
  /// The list text of one invoice row (as loadList writes it).
  ORVString rowText(const ORVString& serieNr, const ORVString& data, const ORVString& benefDen, const ORVString& moneda,
                    const ORVDecimal& tot, const ORVDecimal& achitatVal, const ORVString& achitatData) const;

  long onCmdFilter(FX::FXObject *, FX::FXSelector, void *);
  long onCmdSelect(FX::FXObject *, FX::FXSelector, void *);
  long onCmdEditor(FX::FXObject *, FX::FXSelector, void *);

  // List-wide tools of the toolbar, on the current filter.
  void exportList();
  void printList();
  void exportContab();
  void generateAll();
  void checkEFactura();

  // The editor's actions (ORVViewFacturiActions.cpp; print, payment, e-Factura and the
  // e-mailed mark in ORVViewFacturiTools.cpp). Each answers 1 (done, or nothing to
  // do) or 0 (refused); after a 0 the current invoice is reloaded into the model.
  /// Company data and invoicing parameters into `factura` before a new document.
  bool checkSerieNr(ORVModelFactura& factura);
  long printFactura();     // 0
  long newFactura();       // 2
  long cloneFactura();     // 3
  long modifyFactura();    // 4
  long stornoFactura();    // 5
  long setAnulat();        // 6
  long deleteFactura();    // 7
  long markPaid();         // 8
  long sendEFactura();     // 9
  long refreshEmailSent(); // 10
  long save();             // 11
  long discard();          // 12
  /// Opens a new invoice pre-filled from another document; false when refused.
  bool newFacturaFromModel(ORVModelFactura& source, bool firstVatRate);

  /// The list's RON value of one invoice, as every document list computes it.
  static ORVDecimal valueRon(const ORVDecimal& tot, const ORVDecimal& curs, const ORVDecimal& multi);
  /// DD-MM-YYYY from YYYY-MM-DD or YYYYMMDD; empty for any other length.
  static ORVString displayDate(const ORVString& date);
};

/// Runs inside every invoice save's transaction, just before its COMMIT; null but in tests.
extern std::function<void()> g_facturaSaveHook;

/// What the invoice list needs of the bulk tools (PDFs in bulk, accounting exports), which
/// come with their own module: it installs itself here; until then the tools say so.
class ORVFacturiBulkTools {
public:
  virtual ~ORVFacturiBulkTools();
  /// Generates the PDFs of the invoices `ids`, in that order.
  virtual void generate(const std::vector<int>& ids);
  /// The accounting export of the filter; `currentId` is the list's current invoice (0: none).
  virtual void exportContab(int currentId, const ORVFacturiFilter& filter);
  /// The installed tools, or the placeholder while none are.
  static ORVFacturiBulkTools& get();
};

/// The installed bulk tools; null until their module installs them.
extern ORVFacturiBulkTools *g_facturiBulkTools;

/// Invoice-like views on the master/detail frame (the orders view): the frame with its
/// article list and its lists left to the derived view.
class ORVViewFacturiBase : public ORVView {
  FXDECLARE(ORVViewFacturiBase)
protected:
  ORVViewFacturiBase() {}

public:
  explicit ORVViewFacturiBase(FX::FXComposite *parent);
  /// "ORVView".
  const char *kind() const override;
  ~ORVViewFacturiBase() override;
};
