// The invoices are read once, ordered by series and number, and each PDF is made in memory
// before it is written, so a file or an archive entry is either whole or missing.
#include "exports/ORVFacturiPdfBulk.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "exports/ORVBulkProgressDialog.h"
#include "exports/ORVInvoicePdf.h"
#include "widgets/ORVMessageBox.h"

// Texts and defaults of the invoice generation options. The last member holds the dialog's
// defaults: an empty first text, the subfolder name "arhiva-facturi", and two flags that are off
// here but on in both mass exports.
const ORVBulkSetupTexts ORVFacturiPdfBulk::kSetup = {
    "Opţiuni generare facturi",
    "ORVGeneratorFacturi",
    "&Generează",
    "Deschide folderul în care se vor salva PDF-urile",
    "Crează arhivă ZIP cu facturile generate",
    "Selectaţi subfolderul unde se vor salva PDF-urile generate.",
    {ORVString(), "arhiva-facturi", false, false},
};

namespace {

// The place named in the exception thrown when the setup dialog's rules refuse the options.
constexpr const char *kWhere = "ORVFacturiPdfBulk::write()";
// A buyer's name is cut so that the whole name stays well inside a file name's 255 bytes.
constexpr int kMaxBuyer = 180;

/// Makes `folder` with its parents; ORVException_old with the system's reason when it
/// cannot be made or is not a folder.
void makeFolder(const ORVString& folder) {
  // Both conditions must hold, so a path that makePath accepts but pathKind does not report as 1
  // still throws.
  if(ORVPlatform::makePath(folder) && ORVPlatform::pathKind(folder) == 1) return;
  int error = ORVPlatform::lastError();
  // When the system gives no error code, ENOTDIR is used, so the exception always carries a
  // reason.
  if(error == 0) error = ENOTDIR;
  throw ORVException_old(error, "Nu se poate crea folderul " + folder);
}

} // namespace

// Worked example: data "2024-05-31" becomes "20240531". Any "-" inside the series is kept, because
// only the date has its dashes removed.
ORVString ORVFacturiPdfBulk::fileName(const ORVModelFacturaBase::Row& invoice) {
  ORVString date = invoice.data;
  date.replace("-", "");
  // The format %06lld pads a number to six digits and never cuts one: 12 gives "000012", and
  // 1234567 stays "1234567".
  ORVString name = "FACT " + invoice.serie.toFileName() + "-" +
                   ORVString::formatted("%06lld", static_cast<long long>(invoice.nr)) + "-" + date.toFileName();
  // The cut is made after toFileName, so kMaxBuyer counts the cleaned name. An empty buyer adds
  // neither a blank nor a name.
  const ORVString buyer = invoice.benef_den.toFileName().left(kMaxBuyer);
  if(buyer.length()) name.append(" ").append(buyer);
  return name + ".pdf";
}

// Example: folder "/home/u" with subfolder "facturi" gives "/home/u/facturi.zip", while subfolder
// "x.zip" gives "/home/u/x.zip".
ORVString ORVFacturiPdfBulk::archivePath(const ORVBulkOptions& options) {
  const ORVString base = options.folder + "/" + options.subfolder;
  return base.endsWith(".zip") ? base : base + ".zip";
}

ORVFacturiPdfBulk::Outcome ORVFacturiPdfBulk::write(const std::vector<int>& ids, const ORVBulkOptions& options,
                                                    ORVBulkProgress& progress) {
  // The options are checked before any folder is made, so refused options leave nothing on disk.
  const ORVString refused = ORVBulkSetupDlg::refusal(options, kSetup);
  if(refused.length()) throw ORVException_old(refused, kWhere);
  const ORVString base = options.folder + "/" + options.subfolder;
  // With the ZIP option, only the chosen folder must exist because the archive goes into it.
  // Without it, the PDFs go straight into folder/subfolder.
  makeFolder(options.zip ? options.folder : base);

  // All invoices are read in one query ordered by series and number. Ids that match no invoice
  // only make total smaller.
  const std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list(ids, "serie, nr");
  Outcome out;
  out.total = static_cast<int>(rows.size());
  // Inside the archive, each entry name is prefixed with subfolder + "/", so unpacking recreates
  // that folder.
  ORVBulkOutput dest = options.zip ? ORVBulkOutput(archivePath(options), options.subfolder + "/") : ORVBulkOutput(base);
  out.target = dest.path();
  // The number width is read once for the whole run, not once per invoice.
  const unsigned width = ORVInvoicePdf::numberWidth();
  try {
    for(int i = 0; i < out.total; ++i) {
      const ORVString name = fileName(rows[i]);
      // Progress is shown before each PDF is made, so the first call reports 0 of total together
      // with the name being worked on.
      progress.show(i, out.total, name);
      dest.add(name, ORVInvoicePdf::render(rows[i], "ro", width));
      // The cancel check is skipped after the last invoice, so cancelled is set only when invoices
      // were really left unwritten.
      if(i + 1 < out.total && progress.cancelled()) {
        out.cancelled = true;
        break;
      }
    }
    // The final count is what the output reports as written. After a cancel or a failed file, it
    // can be lower than total.
    progress.show(dest.written(), out.total, ORVString());
  }
  catch(...) {
    // What was written stays: the archive keeps the entries added so far.
    try {
      // Only an ORVException_old from close() is swallowed. This way the exception that stopped
      // the loop is the one rethrown.
      dest.close();
    }
    catch(const ORVException_old&) {
    }
    throw;
  }
  // The output is closed before its counts are read, so the counts describe the finished folder or
  // archive.
  dest.close();
  out.written = dest.written();
  out.failed = dest.failed();
  // The combined message is built only when some file failed.
  if(!out.failed.empty()) out.failedText = dest.failedText();
  return out;
}

void ORVFacturiPdfBulk::generate(const std::vector<int>& ids) {
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  ORVBulkOptions options;
  {
    // The setup dialog lives in its own block, so it is gone before the progress dialog opens. A
    // false from run() means the user cancelled, and nothing is written.
    ORVBulkSetupDlg dialog(owner, kSetup);
    if(!dialog.run(options)) return;
  }
  Outcome out;
  try {
    // The progress dialog is destroyed on leaving the try block, before any of the message boxes
    // below appears.
    ORVBulkProgressDialog progress("Generare facturi");
    out = write(ids, options, progress);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(owner, "Eroare", "Eroare generare facturi", e);
    return;
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(owner, "Eroare", "Eroare generare facturi\n\n" + e.where + "\n" + e.message);
    return;
  }
  // At most one outcome is reported, in this order: failed files, then a cancel, then an empty
  // archive, then opening the folder.
  if(!out.failed.empty()) {
    ns_ORVMessageBox::error(owner, "Eroare", out.failedText);
    return;
  }
  if(out.cancelled) {
    ns_ORVMessageBox::information(
        owner, "Info",
        ORVString::formatted("Generarea a fost întreruptă: au fost scrise %d din %d facturi.", out.written, out.total));
    return;
  }
  // An archive with no entries is reported to the user. A folder run with no invoices says nothing
  // and still opens the folder when asked.
  if(options.zip && out.written == 0) {
    ns_ORVMessageBox::information(owner, "Info", "Nu a fost generat niciun PDF: selecţia nu conţine facturi.");
    return;
  }
  if(!options.openDir) return;
  ORVString error;
  // Opens the folder that holds the archive, or the subfolder that holds the PDFs.
  if(!ORVPlatform::openDir(options.zip ? options.folder : options.folder + "/" + options.subfolder, &error))
    ns_ORVMessageBox::error(owner, "Eroare", error);
}
