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
class ORVModelProforma;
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
  /// Runs the e-mail settings dialog ("Setări email"); true only when saved.
  virtual bool runEmailSettings();
  /// Shows the main window's view of `key` ("facturi", "avize" ...), creating it on first
  /// use and hiding the others; null when there is none.
  virtual ORVViewBase *showView(const ORVString& key);
  /// Shows the proforma view and starts there a new proforma pre-filled from `model` (a
  /// copy of it); false when there is no proforma view or the view refused.
  virtual bool openProforma(const ORVModelProforma& model);
  /// Shows the invoices and opens a new invoice pre-filled from `factura` (a copy of it);
  /// false when there is no invoice view or the view refused.
  virtual bool openFactura(const ORVModelFactura& factura);

  /// The installed shell, or the headless one while none is.
  static ORVShell& get();
};

/// The installed shell (the main window); null until the main window exists.
extern ORVShell *g_shell;

/// A new proforma pre-filled from `model` in the main window's proforma view, for modules
/// below the document views (orders); false when none was started.
bool mainWindowNewProforma(const ORVModelProforma& model);
/// A new invoice pre-filled from `model` in the main window's invoice view; false when none
/// was started.
bool mainWindowNewFactura(const ORVModelFactura& model);
