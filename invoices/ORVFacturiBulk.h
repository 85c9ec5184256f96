#pragma once
// The invoice list's bulk tools as the program installs them: the PDFs in bulk are the
// exports module's; the accounting export keeps the placeholder of ORVFacturiBulkTools
// until it gets its own override here.

#include "invoices/ORVViewFacturi.h"

class ORVFacturiBulk : public ORVFacturiBulkTools {
public:
  /// The PDFs of the invoices `ids` into a folder or an archive (ORVFacturiPdfBulk).
  void generate(const std::vector<int>& ids) override;

  /// Makes these the invoice list's tools (g_facturiBulkTools) for the rest of the run.
  static void install();
};
