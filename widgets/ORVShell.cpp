// The shell's side of the document views, reached through one interface because no feature
// folder may include the shell. Until the main window installs itself (and in programs
// without one) the defaults say on standard error what could not be shown.
#include "widgets/ORVShell.h"

ORVShell *g_shell = nullptr;

namespace {

// Says which dialog a program without a main window cannot show; "not saved".
bool notShown(const char *zWhat) {
  ORVString(zWhat).print("Orvanta: ", " nu poate fi afişat fără fereastra principală.");
  return false;
}

} // namespace

ORVShell::~ORVShell() = default;

bool ORVShell::runPrestator() {
  return notShown("Dialogul datelor prestatorului");
}

bool ORVShell::runParamFactura(ORVModelParamFactura&) {
  return notShown("Dialogul parametrilor de facturare");
}

bool ORVShell::runParamChitanta(ORVModelParamChitanta&) {
  return notShown("Dialogul parametrilor chitanţelor");
}

bool ORVShell::runParamAviz(ORVModelParamAviz&) {
  return notShown("Dialogul parametrilor avizelor");
}

bool ORVShell::runParamProforma(ORVModelParamProforma&) {
  return notShown("Dialogul parametrilor proformelor");
}

ORVViewBase *ORVShell::showView(const ORVString&) {
  return nullptr;
}

bool ORVShell::openFactura(const ORVModelFactura&) {
  return false; // no invoice view to open it in
}

ORVShell& ORVShell::get() {
  static ORVShell headless;
  return g_shell ? *g_shell : headless;
}
