// The invoice editor's commands that leave the form: the e-mail, the UBL file of the stored
// invoice, the import of an invoice file, and the article toolbar's line commands.
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVOptiuni.h"
#include "db/ORVQuestionBox.h"
#include "db/ORVSettings.h"
#include "einvoice/ORVFileBytes.h"
#include "einvoice/ORVImportFactura.h"
#include "einvoice/ORVUblWriter.h"
#include "invoices/ORVAddArticol.h"
#include "invoices/ORVDlgProcent.h"
#include "invoices/ORVGeneratorFacturi.h"
#include "invoices/ORVGuiFactura.h"
#include "invoices/ORVNomPachete.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVWidgetBenefDen.h"
#include "widgets/ORVWidgetValuta.h"

#include <exception>
#include <vector>

namespace {

// The folder part of a chosen path ("" for a bare name).
ORVString folderOf(const ORVString& path) {
  int slash = path.lastIndexOf("/");
  if(slash < 0) return ORVString();
  // Examples: "/home/u/a.xml" gives "/home/u", "/a.xml" gives "/", and "a.xml" gives "".
  return slash == 0 ? ORVString("/") : path.left(slash);
}

// The proposed file name: the series made safe as a file name (so that "A/B" cannot leave
// the folder), the number at least six digits, white space as "-". Only the name is
// touched: the user's folder may well hold spaces.
ORVString eFacturaFileName(const ORVString& serie, int64_t nr) {
  // The number is zero-padded to six digits: 42 becomes "000042", while 1234567 keeps all seven
  // digits.
  ORVString name =
      "eFactura-" + serie.toFileName() + ORVString::formatted("%06lld", static_cast<long long>(nr)) + ".xml";
  return name.replace(" ", "-");
}

} // namespace

void ORVGuiFactura::sendEmail() {
  // The view is told only when the e-mail routine reports that the invoice was sent.
  if(ORVGeneratorFacturi::email(idFactura)) sendAction(ActEmailed, -1);
}

void ORVGuiFactura::exportEFactura() {
  try {
    const ORVEFacturaOptions options = loadEFacturaOptions();
    const std::vector<ORVModelFacturaBase::Row> rows = ORVModelFacturaBase::list({idFactura}, "");
    // No stored row for the id (for example, id 0) ends the export without a message.
    if(rows.empty()) return;
    const ORVModelFacturaBase::Row& row = rows.front();
    // Validation runs before any XML is written or any file is chosen, so an invalid invoice never
    // reaches the file dialog.
    const ORVString errors = ORVUblWriter::validate(row, options);
    if(errors.length() > 0) {
      ORVQuestionBox::error("Eroare export", errors);
      return;
    }
    const ORVString xml = ORVUblWriter::write(row, options);
    ORVString path =
        ORVSettings::read("eFactura", "Path", ORVPlatform::homeDir()) + "/" + eFacturaFileName(row.serie, row.nr);
    for(;;) {
      path = ORVQuestionBox::getSaveFileName("Export eFactura", path, "eFactura XML/UBL (*.xml)");
      if(path.length() == 0) return;
      // Path kind 0 means nothing exists at the path. When the user declines to overwrite, the
      // dialog opens again with the same path, and an empty path cancels.
      if(ORVPlatform::pathKind(path) == 0) break;
      if(ORVQuestionBox::ask("Atentie", "Fişierul \"" + path + "\" există deja.\nDoriţi să-l suprascriem?", false))
        break;
    }
    // The folder is remembered as soon as a path is accepted, before the write, so it is kept even
    // when the write throws.
    ORVSettings::write("eFactura", "Path", folderOf(path));
    writeFileBytes(path.toStdString(), xml.toStdString());
  }
  catch(const ORVException_old& e) {
    ORVQuestionBox::error("Eroare export", "Eroare export e-Factura.\n" + e.message);
  }
  catch(const std::exception& e) {
    // A failed write must not pass for an exported file.
    ORVQuestionBox::error("Eroare export", "Eroare export e-Factura.\n" + ORVString(e.what()));
  }
}

void ORVGuiFactura::importFactura() {
  const ORVString folder = ORVSettings::read("ORVGuiFactura", "import_path", ORVPlatform::documentsDir());
  const ORVString path = ORVQuestionBox::getOpenFileName("Import date factură", folder + "/", "XML (*.xml)");
  if(path.length() == 0) return;
  // The import folder is stored before reading, so it is remembered even when the import fails.
  ORVSettings::write("ORVGuiFactura", "import_path", folderOf(path));
  // The issuer's VAT status is put back after modelToForm and on failure, so importing another
  // issuer's invoice cannot change which VAT choices the line dialog offers.
  const bool vatPayer = issuerVatPayer;
  try {
    ORVModelFactura imported = importFacturaDocument(readFileBytes(path.toStdString()));
    ORVModelFactura current;
    formToModel(current);
    // The delegate's name comes from the file when the file carries one. Every other delegate and
    // dispatch field always keeps what the form held before the import.
    if(imported.deleg_nume.length() == 0) imported.deleg_nume = current.deleg_nume;
    imported.deleg_ci_seria = current.deleg_ci_seria;
    imported.deleg_ci_nr = current.deleg_ci_nr;
    imported.deleg_ci_pol = current.deleg_ci_pol;
    imported.deleg_mij_trans = current.deleg_mij_trans;
    imported.deleg_mij_trans_nr = current.deleg_mij_trans_nr;
    imported.deleg_data = current.deleg_data;
    imported.deleg_ora = current.deleg_ora;
    modelToForm(imported);
    issuerVatPayer = vatPayer;
  }
  catch(const std::exception& e) {
    issuerVatPayer = vatPayer;
    ORVQuestionBox::error("Eroare import", e.what());
  }
}

bool ORVGuiFactura::runLineDialog(int dialogMode, ORVModelProdus& line) {
  // Before the main window exists (or without one) the dialog belongs to the editor's window.
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  if(!owner) owner = editorPane->getShell();
  // Dialog mode 0 adds, 1 clones and 2 modifies, as the callers below use it. A true result means
  // the line was accepted and has been filled in.
  return ORVAddArticol::run(owner, dialogMode, lineCurrency(), line, issuerVatPayer, lineVatChoices(),
                            beneficiar->getType());
}

void ORVGuiFactura::appendLine(const ORVModelProdus& line) {
  ORVListIface::Item item;
  item.columns = line.toColumns();
  articole->addRow(item, true);
  // The totals are recomputed after every single line.
  recalculate();
}

void ORVGuiFactura::addProdus() {
  ORVModelProdus line;
  if(runLineDialog(0, line)) appendLine(line);
}

void ORVGuiFactura::addPachet() {
  std::vector<ORVModelProdus> lines;
  if(!ORVNomPachete::pickProduse(lines)) return;
  for(const ORVModelProdus& line : lines) {
    ORVListIface::Item item;
    item.columns = line.toColumns();
    articole->addRow(item, false);
  }
  // One recalculation covers the whole package, and the last row is then selected, if there is
  // one.
  recalculate();
  if(articole->count() > 0) articole->select(articole->count() - 1);
}

void ORVGuiFactura::addProcent() {
  ORVModelProdus line;
  if(ORVDlgProcent::run("Adauga procent", line)) appendLine(line);
}

void ORVGuiFactura::cloneArticol() {
  const int row = articole->current();
  // No current row (-1) makes each of the line commands do nothing.
  if(row < 0) return;
  ORVModelProdus line = ORVModelProdus::fromFields(articole->item(row).columns, false);
  // Percentage lines are refused; only product lines can go through the clone dialog.
  if(line.isProcent()) {
    ORVQuestionBox::error("Eroare", "Doar produsele pot fi clonate.");
    return;
  }
  if(runLineDialog(1, line)) appendLine(line);
}

void ORVGuiFactura::modifyArticol() {
  const int row = articole->current();
  if(row < 0) return;
  ORVModelProdus line = ORVModelProdus::fromFields(articole->item(row).columns, false);
  // A line whose percentage text starts with "%" opens the percentage dialog; every other line
  // opens the product dialog in modify mode.
  const bool saved =
      line.procent.startsWith("%") ? ORVDlgProcent::run("Modifică procent", line) : runLineDialog(2, line);
  if(!saved) return;
  // The row is rewritten in place and redrawn, so its position in the list is kept.
  articole->item(row).columns = line.toColumns();
  articole->updateItem(row);
  recalculate();
}

void ORVGuiFactura::removeArticol(bool ask) {
  const int row = articole->current();
  if(row < 0) return;
  // The question defaults to no, and its text names the line's product.
  if(ask && !ORVQuestionBox::ask("Elimină articol",
                                 "Doriţi să eliminați articolul \"" +
                                     ORVModelProdus::fromFields(articole->item(row).columns, false).den + "\"?",
                                 false))
    return;
  articole->remove(row);
  recalculate();
}
