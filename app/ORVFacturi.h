#pragma once
/********************************************************************************
 *  The program's main window: the news banner across the top, the sidebar of   *
 *  commands on the left and the document list views on the right, created on   *
 *  first use and then only shown or hidden. It refuses to close while a view    *
 *  has an edit in progress.                                                     *
 ********************************************************************************/

#include "core/ORVString.h"
#include "db/ORVMainWindow.h"
#include "widgets/ORVShell.h"
#include "widgets/ORVTopWindow.h"

#include <fx.h>

#include <map>
#include <memory>

class ORVBanner;
class ORVModelParamFactura;
class ORVSidebar;
class ORVSignalPipe;
class ORVViewBase;

/// The product and version of the title bar: "Orvanta v1.9.5 (Linux/<machine>)".
extern const ORVString g_productTitle;

/// The main window; the document views reach its dialogs and views as their shell.
class ORVFacturi : public ORVTopWindow, public ORVMainWindow, public ORVShell {
  FXDECLARE(ORVFacturi)
protected:
  std::map<ORVString, ORVViewBase *> m_views; // by key; the views belong to m_content
  FX::FXPacker *m_content = nullptr;          // the content area: the views only
  ORVBanner *m_banner = nullptr;              // the news banner across the top
  ORVSidebar *m_sidebar = nullptr;            // the commands on the left
  std::unique_ptr<ORVSignalPipe> m_signals;   // INT, TERM, QUIT and HUP through the event loop
  bool m_closeWarningShown = false;           // a refused close is showing its warning
  ORVFacturi();

private:
  ORVFacturi(const ORVFacturi&) = delete;
  ORVFacturi& operator=(const ORVFacturi&) = delete;

public:
  long onCmdJsConsole(FX::FXObject *, FX::FXSelector, void *);
  long onSigClose(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_JS_CONSOLE = ORVTopWindow::ID_LAST, ID_LAST };

public:
  /// Builds the window of the application `app` with its banner area, sidebar, content
  /// area, commands, accelerators and signal delivery.
  explicit ORVFacturi(FX::FXApp *app);
  /// Creates and shows the window at its stored geometry, sets the title and shows the invoices.
  void create() override;
  /// Refuses (false) while a view has an edit in progress; otherwise stores the views'
  /// layouts and the console's geometry, tells the news thread to stop and closes.
  FX::FXbool close(FX::FXbool notify = false) override;
  /// The title: the issuer's name, " - " and g_productTitle, or g_productTitle alone.
  void updateTitle() override;

  /// Shows the view of `key`, creating it on first use; null for an unknown key.
  ORVViewBase *showView(const ORVString& key) override;
  /// Shows the invoices and opens there a new invoice pre-filled from a copy of `factura`.
  bool openFactura(const ORVModelFactura& factura) override;
  /// The issuer dialog over this window; true when saved.
  bool runPrestator() override;
  /// The invoicing settings and the notice of what waits for a restart; true when saved.
  bool runParamFactura(ORVModelParamFactura& params) override;
  /// The receipt settings and the currency notice; true when saved.
  bool runParamChitanta(ORVModelParamChitanta& params) override;
  /// The delivery-note settings and the currency notice; true when saved.
  bool runParamAviz(ORVModelParamAviz& params) override;
  /// The proforma settings and the currency notice; true when saved.
  bool runParamProforma(ORVModelParamProforma& params) override;
  /// Shows the invoices.
  ORVViewBase *showFacturi();
  /// Shows the delivery notes.
  ORVViewBase *showAvize();
  /// Shows the proformas.
  ORVViewBase *showProforme();
  /// Shows the receipts.
  ORVViewBase *showChitante();
  /// Shows the e-Factura messages.
  ORVViewBase *showEFactura();
  /// Shows the delivery notes of the main window, if there is one.
  static void showAvizeInMainWindow();
  /// True, after showing the warning of the first view that has an edit in progress.
  bool hasPendingEdit();

  /// Adds the sidebar's sections and entries (local database tools only for SQLite).
  void addCommands();
  /// Runs the invoicing settings and tells what takes effect after a restart.
  void editParamFactura();
  /// Runs the receipt settings.
  void editParamChitanta();
  /// Runs the delivery-note settings.
  void editParamAviz();
  /// Runs the proforma settings.
  void editParamProforma();
  /// Restores a backup over the local database and reloads the views.
  void restoreDatabase();
  /// The notice after the invoicing settings were saved as `saved` (empty: nothing to say).
  static ORVString paramFacturaNotice(const ORVModelParamFactura& saved, bool settingsChanged);

  /// The views created so far, by key.
  const std::map<ORVString, ORVViewBase *>& views() const { return m_views; }
  /// The content area.
  FX::FXPacker *content() const { return m_content; }
  /// The sidebar.
  ORVSidebar *sidebar() const { return m_sidebar; }
  /// The news banner across the top.
  ORVBanner *banner() const { return m_banner; }
  /// Clears g_mainWindow and g_shell when they are this window; the views die with their frame.
  virtual ~ORVFacturi();
};
