#pragma once
// The PDFs of many invoices at once, into a subfolder of a chosen folder or into one ZIP
// archive named after that subfolder whose entries unpack into a folder of the same name.
// The invoice list hands over the ids of the invoices it shows; the PDFs come out in series
// and number order whatever the ids' order.

#include "core/ORVString.h"
#include "exports/ORVBulkOutput.h"
#include "exports/ORVBulkSetupDlg.h"
#include "models/ORVModelFacturaBase.h"

#include <vector>

class ORVFacturiPdfBulk {
public:
  /// The options dialog's texts, settings section "ORVGeneratorFacturi" and defaults.
  static const ORVBulkSetupTexts kSetup;

  /// What one generation did.
  struct Outcome {
    int total = 0;                 // invoices found for the ids
    int written = 0;               // PDFs written
    bool cancelled = false;        // stopped by the user
    ORVString target;              // the folder or the archive
    std::vector<ORVString> failed; // files that could not be written, with the reason
    ORVString failedText;          // one message naming them
  };

  /// Asks for the destination, writes the PDFs of `ids` with a progress dialog, then tells
  /// what could not be done and opens the folder when asked and all went well.
  static void generate(const std::vector<int>& ids);

  /// Writes the PDFs of `ids` as `options` say, reporting to `progress`. Throws
  /// ORVException_old (a folder that cannot be made, the database, the archive) and
  /// ORVException (the print engine); an archive is closed with what it got so far.
  static Outcome write(const std::vector<int>& ids, const ORVBulkOptions& options, ORVBulkProgress& progress);

  /// "FACT A-000012-20240531 Scoala Gimnaziala.pdf": series, number of at least six digits,
  /// date without "-" and the buyer, each made safe for a file name.
  static ORVString fileName(const ORVModelFacturaBase::Row& invoice);
  /// The archive of `options`: folder/subfolder, ".zip" added unless it ends so already.
  static ORVString archivePath(const ORVBulkOptions& options);
};
