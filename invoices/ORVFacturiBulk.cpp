/*
 * Forwards bulk PDF requests and installs one static instance as the list's tools.
 */
#include "invoices/ORVFacturiBulk.h"

#include "exports/ORVFacturiPdfBulk.h"

void ORVFacturiBulk::generate(const std::vector<int>& ids) {
  ORVFacturiPdfBulk::generate(ids);
}

void ORVFacturiBulk::install() {
  static ORVFacturiBulk tools;
  g_facturiBulkTools = &tools;
}
