#pragma once
/********************************************************************************
 *  What the document views need of the application shell, which lies above     *
 *  them: its settings dialogs (issuer, document parameters) and the switching   *
 *  of the main window's views. The main window fills it at start-up; without   *
 *  it every dialog answers "not saved" and no view is shown.                    *
 ********************************************************************************/

#include "core/ORVString.h"

class ORVModelFactura;
class ORVModelParamAviz;
class ORVModelParamChitanta;
class ORVModelParamFactura;
class ORVModelParamProforma;
class ORVViewBase;

/// The shell as the views see it; each operation has a headless default.
class ORVShell {
public:
  /// Nothing to free here; the implementation belongs to the toolkit or to a test.
  virtual ~ORVShell();
  /// Runs the issuer dialog ("Date prestator") over the main window; true only when saved.
  virtual bool runPrestator();
  /// Runs the invoicing parameter dialog on row 1 of param_facturi; true only when saved,
  /// the saved values then in `params`.
  virtual bool runParamFactura(ORVModelParamFactura& params);
  /// Runs the receipt parameter dialog; true only when saved.
  virtual bool runParamChitanta(ORVModelParamChitanta& params);
  /// Runs the delivery-note parameter dialog; true only when saved.
  virtual bool runParamAviz(ORVModelParamAviz& params);
  /// Runs the proforma parameter dialog; true only when saved.
  virtual bool runParamProforma(ORVModelParamProforma& params);
  /// Shows the main window's view of `key` ("facturi", "avize" ...), creating it on first
  /// use and hiding the others; null when there is none.
  virtual ORVViewBase *showView(const ORVString& key);
  /// Shows the invoices and opens a new invoice pre-filled from `factura` (a copy of it);
  /// false when there is no invoice view or the view refused.
  virtual bool openFactura(const ORVModelFactura& factura);

  /// The installed shell, or the headless one while none is.
  static ORVShell& get();
};

/// The installed shell (the main window); null until the main window exists.
extern ORVShell *g_shell;
