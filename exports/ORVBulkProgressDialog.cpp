/*
 * Shows bulk-export progress in a dialog created on the first show() call. Without an application
 * instance show() does nothing, and cancelled() stays false until the dialog exists.
 */
#include "exports/ORVBulkProgressDialog.h"

#include <fx.h>

ORVBulkProgressDialog::ORVBulkProgressDialog(const ORVString& title) : m_title(title) {}

ORVBulkProgressDialog::~ORVBulkProgressDialog() = default;

void ORVBulkProgressDialog::show(int done, int total, const ORVString& name) {
  if(!m_dialog) {
    FX::FXApp *app = FX::FXApp::instance();
    if(!app) return;
    m_dialog = std::make_unique<ORVProgressDialog>(app, m_title, name, true);
    m_dialog->start();
  }
  m_dialog->setText(name);
  m_dialog->setProgress(done, total);
}

bool ORVBulkProgressDialog::cancelled() {
  return m_dialog && m_dialog->cancelled();
}
