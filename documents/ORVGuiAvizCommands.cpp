// The delivery-note editor's commands: the buyer and delegate taken from the master-data
// caches, the identifier checks, the article lines through the delivery-note line dialog and
// the recalculation. Recalculation only widens decimals, so a quantity 0.125 never becomes
// 0.13: what the user typed is never rounded away.
#include "core/ORVDecimal.h"
#include "db/ORVQuestionBox.h"
#include "documents/ORVGuiAviz.h"
#include "invoices/ORVAddArticolAviz.h"
#include "invoices/ORVGuiFacturaBase.h"
#include "masterdata/ORVGuiQueryMF.h"
#include "masterdata/ORVNomObservatii.h"
#include "masterdata/ORVVerificare.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVAutoTextField.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextArea.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVWidgetValuta.h"

#include <algorithm>

using namespace FX;

namespace {

// Dialog modes of ORVAddArticolAviz::run.
enum LineDialog { DialogAdd = 0, DialogClone = 1, DialogModify = 2 };

// Reads a list row back into a line. Every line command and recalculate go through this, so the
// row columns are the only copy of each line's data.
ORVModelProdus lineOf(const ORVListIface::Item& item) {
  return ORVModelProdus::fromFields(item.columns, false);
}

// The line's stored fields; a row read with fewer fields keeps its length when the fields it
// lacked are still empty, so a stored note is written back as it was read.
std::vector<ORVString> fieldsOf(const ORVModelProdus& line, size_t keep) {
  // For example, with keep 6, nine columns whose last three are empty become six. If the eighth
  // column is filled, eight remain. A row read with nine columns keeps all nine.
  std::vector<ORVString> fields = line.toColumns();
  while(fields.size() > keep && fields.back().length() == 0)
    fields.pop_back();
  return fields;
}

} // namespace

long ORVGuiAviz::onCmdBeneficiar(FXObject *, FXSelector, void *) {
  ORVModelCacheBeneficiari& p = cacheBeneficiar;
  // rc 1 is a cache error. Any other nonzero code leaves the form as typed.
  const int rc = p.loadByName(beneficiar->get(), false);
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce beneficiarul din cache:\n" + p.errorText);
    return 1;
  }
  // A new buyer's name was just typed: the rest of the block stays as typed.
  if(rc != 0) return 1;
  sediu->setSilent(p.sediu.loaded);
  localitate->setSilent(p.localitate.loaded);
  judet->setSilent(p.judet.loaded);
  tara->setSilent(p.tara.loaded);
  if(punctLucru) punctLucru->setSilent(p.plucru.loaded);
  tip->setSilent(p.tip.loaded);
  showCodeColumns(p.tip.loaded);
  atrf->setSilent(p.atrf.loaded);
  cui->setSilent(p.cui.loaded);
  regcom->setSilent(p.regcom.loaded);
  cont->setSilent(p.cont.loaded);
  banca->setSilent(p.banca.loaded);
  // The buyer's stored delegate is loaded next and replaces any delegate typed so far. If that
  // load fails, the buyer block stays filled.
  const int rd = cacheDelegat.loadById(p.id_delegat_avize.loaded);
  if(rd == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce delegatul din cache:\n" + cacheDelegat.errorText);
    return 1;
  }
  if(rd != 0) return 1;
  delegat->setSilent(cacheDelegat.nume.loaded);
  ciSeria->setSilent(cacheDelegat.ci_seria.loaded);
  ciNr->setSilent(cacheDelegat.ci_nr.loaded);
  ciPol->setSilent(cacheDelegat.ci_pol.loaded);
  mijTrans->setSilent(cacheDelegat.mij_trans.loaded);
  mijTransNr->setSilent(cacheDelegat.mij_trans_nr.loaded);
  return 1;
}

long ORVGuiAviz::onCmdDelegat(FXObject *, FXSelector, void *) {
  const int rc = cacheDelegat.loadByName(delegat->get());
  if(rc == 1) {
    ns_ORVMessageBox::error(nullptr, "Eroare", "Nu s-a putut aduce delegatul din cache:\n" + cacheDelegat.errorText);
    return 1;
  }
  // If the name is not found, it stays as typed and the other delegate fields are kept.
  if(rc != 0) return 1;
  ciSeria->setSilent(cacheDelegat.ci_seria.loaded);
  ciNr->setSilent(cacheDelegat.ci_nr.loaded);
  ciPol->setSilent(cacheDelegat.ci_pol.loaded);
  mijTrans->setSilent(cacheDelegat.mij_trans.loaded);
  mijTransNr->setSilent(cacheDelegat.mij_trans_nr.loaded);
  return 1;
}

long ORVGuiAviz::onQueryMF(FXObject *, FXSelector, void *) {
  // If refusedAsPerson refuses the CIF/CNP, the command ends here, so the query runs only for
  // identifiers it accepts.
  if(ORVVerificare::refusedAsPerson(cui->get(), "beneficiar", nullptr)) return 1;
  // The query gets the widgets themselves, so whatever it finds is written straight into the buyer
  // fields.
  ORVGuiQueryMF::BuyerFields fields{*beneficiar->textField, *sediu, *localitate, *judet, *tara, *atrf, *cui, *regcom};
  ORVGuiQueryMF::run(fields);
  return 1;
}

long ORVGuiAviz::onCheckTva(FXObject *, FXSelector, void *) {
  const int payer = ORVVerificare::checkTvaField(cui->get(), "beneficiar", ns_ORVMessageBox::mainOwner());
  // A negative result leaves the attribute as typed. Otherwise a payer gets "RO" and a non-payer
  // an empty attribute.
  if(payer >= 0) atrf->setSilent(payer ? "RO" : "");
  return 1;
}

long ORVGuiAviz::onCheckCif(FXObject *, FXSelector, void *) {
  ORVVerificare::checkCifCnpField(cui->get(), ns_ORVMessageBox::mainOwner());
  return 1;
}

long ORVGuiAviz::onCheckIban(FXObject *, FXSelector, void *) {
  ORVVerificare::checkIbanField(cont->get(), ns_ORVMessageBox::mainOwner());
  return 1;
}

void ORVGuiAviz::pickObservatii() {
  ORVNomObservatii::Selection picked;
  // Without the main window (before it exists) the nomenclature belongs to the editor's window.
  FXWindow *owner = ns_ORVMessageBox::mainOwner();
  if(!owner) owner = pane->getShell();
  if(ORVNomObservatii::run(owner, &picked) != 1) return;
  // useMode 1 becomes mergeObservatii's flag. The merged text replaces the whole area.
  observatii->set(ORVGuiFacturaBase::mergeObservatii(observatii->get(), picked.text, picked.useMode == 1));
}

ORVString ORVGuiAviz::lineCurrency() const {
  // Without the currency selector, every line is in RON.
  return valuta ? valuta->getCurrency() : ORVString("RON");
}

bool ORVGuiAviz::runLineDialog(int dialogMode, ORVModelProdus& line) {
  // The line is stored only when this returns true. Otherwise the list stays unchanged.
  return ORVAddArticolAviz::run(dialogMode, lineCurrency(), line, tip->get());
}

void ORVGuiAviz::putLine(int row, const ORVModelProdus& line) {
  ORVListIface::Item item;
  item.columns = line.toColumns();
  // A negative row appends a new row. Otherwise the given row's columns are replaced by all of the
  // line's columns.
  if(row < 0) {
    articole->addRow(item, true);
  }
  else {
    articole->item(row).columns = item.columns;
    articole->updateItem(row);
  }
  // Every change runs the whole recalculation, because one line with more decimals widens every
  // row.
  recalculate();
  updateArticleButtons();
}

long ORVGuiAviz::onCmdAddArticol(FXObject *, FXSelector, void *) {
  ORVModelProdus line;
  if(runLineDialog(DialogAdd, line)) putLine(-1, line);
  return 1;
}

long ORVGuiAviz::onCmdCloneArticol(FXObject *, FXSelector, void *) {
  const int row = articole->current();
  // Without a current row, the clone, modify and delete commands do nothing.
  if(row < 0) return 1;
  ORVModelProdus line = lineOf(articole->item(row));
  // The clone is appended and the original row stays in place.
  if(runLineDialog(DialogClone, line)) putLine(-1, line);
  return 1;
}

long ORVGuiAviz::onCmdModifyArticol(FXObject *, FXSelector, void *) {
  const int row = articole->current();
  if(row < 0) return 1;
  ORVModelProdus line = lineOf(articole->item(row));
  if(runLineDialog(DialogModify, line)) putLine(row, line);
  return 1;
}

long ORVGuiAviz::onCmdDeleteArticol(FXObject *, FXSelector, void *) {
  const int row = articole->current();
  if(row < 0) return 1;
  const ORVString text = "Doriţi să ştergeţi articolul \"" + lineOf(articole->item(row)).den +
                         "\"\nATENŢIE: Articolele şterse se pierd definitiv, nu se mai pot recupera.";
  if(!ORVQuestionBox::ask("Șterge articol", text, true)) return 1;
  // The row is removed only after a yes. The total and the line buttons follow right after.
  articole->remove(row);
  recalculate();
  updateArticleButtons();
  return 1;
}

void ORVGuiAviz::recalculate() {
  const int n = articole->count();
  std::vector<ORVModelProdus> lines;
  lines.reserve(static_cast<size_t>(n));
  int priceDecimals = 2;
  int qtyDecimals = 0;
  for(int i = 0; i < n; i++) {
    lines.push_back(lineOf(articole->item(i)));
    // Prices start at 2 decimals and quantities at 0. For example, prices 1.5 and 2.125 need 1 and
    // 3, so priceDecimals becomes 3 and then 4, and they show as 1.5000 and 2.1250. Quantities 2
    // and 0.5 give 1, then 2, and show as 2.00 and 0.50.
    priceDecimals = std::max(priceDecimals, ORVDecimal(lines.back().pret_fara_tva).decimalsNeeded());
    qtyDecimals = std::max(qtyDecimals, ORVDecimal(lines.back().qty).decimalsNeeded());
  }
  // Only ever wider: 3 or 4 price decimals show as 4, 1 or 2 quantity decimals as 2, and
  // anything beyond stays as typed.
  if(priceDecimals == 3) priceDecimals = 4;
  if(qtyDecimals == 1) qtyDecimals = 2;
  ORVDecimal total;
  for(int i = 0; i < n; i++) {
    ORVModelProdus& line = lines[static_cast<size_t>(i)];
    line.qty = ORVDecimal(line.qty).toString(qtyDecimals);
    line.pret_fara_tva = ORVDecimal(line.pret_fara_tva).toString(priceDecimals);
    // The total adds up each line's stored value rounded to 2 decimals, not quantity times price.
    // For example, 3.333 and 3.333 add as 3.33 + 3.33 = 6.66.
    ORVDecimal value(line.val_fara_tva);
    value.round(2);
    total = total + value;
    std::vector<ORVString>& columns = articole->item(i).columns;
    // Each row is rewritten using its own current length as the keep limit.
    columns = fieldsOf(line, columns.size());
  }
  // One redraw covers all the rewritten rows.
  articole->update();
  // A zero total shows as an empty field.
  valoare->setSilent(total.value != 0 ? total.toString(2) : ORVString());
}

void ORVGuiAviz::updateArticleButtons() {
  // Add stays enabled. Clone, modify and delete need at least one row.
  const bool rows = articole->count() > 0;
  for(FXWindow *b : std::initializer_list<FXWindow *>{btnCloneArticol, btnModifyArticol, btnDeleteArticol})
    if(rows)
      b->enable();
    else
      b->disable();
}
