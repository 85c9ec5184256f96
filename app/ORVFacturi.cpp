// The main window. Views are made by key on first use and kept: switching only shows one
// and hides the others, so a view keeps its selection and any edit in progress. The
// process's termination signals arrive through a self-pipe as messages of the event loop
// and take the same way as Alt+F4 and the window manager's close button, so an edit in
// progress holds off a `kill -TERM` as it holds off the user.
#include "app/ORVFacturi.h"

#include "app/ORVAdvFetcher.h"
#include "app/ORVBanner.h"
#include "app/ORVJsConsole.h"
#include "app/ORVProductTitle.h"
#include "app/ORVViews.h"
#include "core/platform/ORVSignalPipe.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVModelPrestator.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVViewBase.h"

#include <fxkeys.h>

#include <csignal>

using namespace FX;

const ORVString g_productTitle = productTitle();

FXDEFMAP(ORVFacturi)
ORVFacturiMap[] = {
    FXMAPFUNC(SEL_COMMAND, ORVFacturi::ID_JS_CONSOLE, ORVFacturi::onCmdJsConsole),
    FXMAPFUNC(SEL_SIGNAL, FXTopWindow::ID_CLOSE, ORVFacturi::onSigClose),
};

FXIMPLEMENT(ORVFacturi, ORVTopWindow, ORVFacturiMap, ARRAYNUMBER(ORVFacturiMap))

ORVFacturi::ORVFacturi() = default;

// The top window base belongs to the one application, which `app` is.
ORVFacturi::ORVFacturi([[maybe_unused]] FXApp *app) : ORVTopWindow(g_productTitle, "MainWindow", 0, 0, 0, 0) {
  FXASSERT(app == getApp());
  m_banner = new ORVBanner(this);
  auto *body = new FXHorizontalFrame(this, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 4, 0, 4, 4);
  m_sidebar = new ORVSidebar(body);
  m_content = new FXPacker(body, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 4, 4);
  addCommands();

  FXAccelTable *accel = getAccelTable();
  accel->addAccel(MKUINT(KEY_F4, ALTMASK), this, FXSEL(SEL_COMMAND, FXTopWindow::ID_CLOSE));
  accel->addAccel(MKUINT(KEY_F12, 0), this, FXSEL(SEL_COMMAND, ID_JS_CONSOLE));

  // SIGPIPE stays ignored (a closed peer is an error of that one call); the others close.
  m_signals = std::make_unique<ORVSignalPipe>(getApp(), this, FXTopWindow::ID_CLOSE);
  m_signals->watch({SIGINT, SIGTERM, SIGQUIT, SIGHUP});
}

ORVFacturi::~ORVFacturi() {
  if(g_mainWindow == this) g_mainWindow = nullptr;
  if(g_shell == this) g_shell = nullptr;
}

void ORVFacturi::create() {
  ORVTopWindow::create();
  updateTitle();
  showFacturi();
}

void ORVFacturi::updateTitle() {
  ORVString name = ORVModelPrestator::getDenumire();
  setTitle(name.length() > 0 ? (name + " - " + g_productTitle).text() : g_productTitle.text());
}

ORVViewBase *ORVFacturi::showView(const ORVString& key) {
  ORVViewBase *view = nullptr;
  auto it = m_views.find(key);
  if(it != m_views.end())
    view = it->second;
  else {
    view = createView(key, m_content);
    if(!view) return nullptr;
    m_views[key] = view;
    view->create();
    view->restoreLayout();
    view->refresh();
    view->recalc();
  }
  for(FXWindow *child = m_content->getFirst(); child; child = child->getNext()) {
    if(child == view)
      child->show();
    else
      child->hide();
  }
  m_content->recalc();
  return view;
}

ORVViewBase *ORVFacturi::showFacturi() {
  return showView(ORV_VIEW_FACTURI);
}

bool ORVFacturi::openFactura(const ORVModelFactura& factura) {
  auto *view = dynamic_cast<ORVViewFacturi *>(showFacturi());
  if(!view) return false;
  ORVModelFactura copy = factura; // the checks write the company data and parameters into it
  return view->newFacturaFromModel(copy, false);
}

ORVViewBase *ORVFacturi::showAvize() {
  return showView(ORV_VIEW_AVIZE);
}

ORVViewBase *ORVFacturi::showProforme() {
  return showView(ORV_VIEW_PROFORME);
}

ORVViewBase *ORVFacturi::showChitante() {
  return showView(ORV_VIEW_CHITANTE);
}

ORVViewBase *ORVFacturi::showEFactura() {
  return showView(ORV_VIEW_EFACTURA);
}

void ORVFacturi::showAvizeInMainWindow() {
  if(auto *window = dynamic_cast<ORVFacturi *>(g_mainWindow)) window->showAvize();
}

bool ORVFacturi::hasPendingEdit() {
  for(FXWindow *child = m_content->getFirst(); child; child = child->getNext()) {
    auto *view = dynamic_cast<ORVViewBase *>(child);
    if(view && view->editing) {
      ns_ORVMessageBox::error(this, "Avertisment", view->editingMessage ? view->editingMessage : "");
      return true;
    }
  }
  return false;
}

FXbool ORVFacturi::close(FXbool notify) {
  // A second signal while the warning is up must not stack another box on it.
  if(m_closeWarningShown) return false;
  m_closeWarningShown = true;
  bool refused = hasPendingEdit();
  m_closeWarningShown = false;
  if(refused) return false;
  for(FXWindow *child = m_content->getFirst(); child; child = child->getNext()) {
    if(auto *view = dynamic_cast<ORVViewBase *>(child)) view->saveLayout();
  }
  ORVJsConsole::saveGeometry();
  g_stopFetcher.exchange(1);
  return ORVTopWindow::close(notify);
}

long ORVFacturi::onCmdJsConsole(FXObject *, FXSelector, void *) {
  ORVJsConsole::exec(getApp());
  return 1;
}

long ORVFacturi::onSigClose(FXObject *, FXSelector, void *) {
  close(true);
  return 1;
}
