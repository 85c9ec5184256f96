#pragma once
// The invoice list's bulk tools as the program installs them: the PDFs in bulk and the
// accounting export are the exports module's.

#include "invoices/ORVViewFacturi.h"

class ORVFacturiBulk : public ORVFacturiBulkTools {
public:
  /// The PDFs of the invoices `ids` into a folder or an archive (ORVFacturiPdfBulk).
  void generate(const std::vector<int>& ids) override;
  /// The accounting export (ORVExportContab) of the list's current invoice or its filter.
  void exportContab(int currentId, const ORVFacturiFilter& filter) override;

  /// Makes these the invoice list's tools (g_facturiBulkTools) for the rest of the run.
  static void install();
};
