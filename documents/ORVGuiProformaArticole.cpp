// The proforma editor's article area: the line buttons beside the list, the line dialogs
// and recalculate(). The arithmetic is the invoice's (ORVCalculFactura) under the
// proforma's own decimals rule, which ignores the invoicing settings, and its totals are
// shown without thousands separators, as formToModel reads them back.
#include "db/ORVQuestionBox.h"
#include "documents/ORVGuiProforma.h"
#include "invoices/ORVAddArticol.h"
#include "invoices/ORVCalculArticole.h"
#include "invoices/ORVDlgProcent.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVLabel.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"
#include "widgets/ORVToolbarIcons.h"
#include "widgets/ORVWidgetBenefDen.h"

using namespace FX;

// Lays out a sunken frame: a row with the button column on the left and the article list on the
// right, and below it a raised row with the three totals. The add and percent buttons are not kept
// because they stay enabled, while clone, modify and delete are kept for updateArticleButtons.
void ORVGuiProforma::createArticles(FXComposite *parent) {
  auto *frame = new FXVerticalFrame(parent, FRAME_SUNKEN | LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *side = new FXHorizontalFrame(frame, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  articleButtons = new FXVerticalFrame(side, LAYOUT_FILL_Y, 0, 0, 0, 0, 2, 2, 2, 2, 0, 2);
  // Each button sends this object a SEL_COMMAND with its id through handle(), so a click runs the
  // same message-map handler as any other sender of that id. The button is returned so that some
  // of them can be kept.
  auto button = [this](const char *tip, const unsigned char *icon, int id) {
    return new ORVToolButton(articleButtons, tip, icon,
                             [this, id](ORVToolButton *) { handle(this, FXSEL(SEL_COMMAND, id), nullptr); });
  };
  button("Adaugă articol", g_iconAddProduct, ID_ADD_ARTICOL);
  button("Adaugă procent (discount sau penalizare)", g_iconAddPercent, ID_ADD_PROCENT);
  btnCloneArticol = button("Cloneaza articol", g_iconClone, ID_CLONE_ARTICOL);
  btnModifyArticol = button("Modifică articol", g_iconModify, ID_MODIFY_ARTICOL);
  btnDeleteArticol = button("Şterge articol", g_iconCancel, ID_DELETE_ARTICOL);
  new FXHorizontalSeparator(articleButtons, SEPARATOR_GROOVE | LAYOUT_FILL_X);
  button("Mută articolul mai sus", g_iconMoveUp, ID_UP);
  button("Mută articolul mai jos", g_iconMoveDown, ID_DOWN);
  auto *listBox = new FXPacker(side, LAYOUT_FILL_X | LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0);
  // No activation and no deletion callback: Enter and Delete leave the lines alone.
  createArticleList(listBox);
  auto *totals = new FXHorizontalFrame(frame, FRAME_RAISED | LAYOUT_FILL_X, 0, 0, 0, 0, 4, 4, 4, 4);
  label(totals, "Total proformă:");
  label(totals, "  Valoare:");
  totVal = text(totals, 12);
  label(totals, "  TVA:");
  totTva = text(totals, 10);
  label(totals, "  De plată:");
  totPlata = text(totals, 12);
  // The totals are read-only and painted in the frame's colour; only recalculate writes them.
  for(ORVTextField *f : {totVal, totTva, totPlata}) {
    f->setEditable(false);
    f->setBackColor(totals->getBackColor());
  }
}

void ORVGuiProforma::recalculate() {
  // The calculator writes its results straight into the three total fields. With grouped off, a
  // value such as 1234.50 appears as plain digits rather than grouped by thousands.
  ORVCalculArticole calc{totVal, totTva, totPlata};
  calc.grouped = false;
  calc.recalculate(*articole, ORVCalculFactura::Flags::proforma());
}

// With an empty list these three buttons are disabled and the handlers' row < 0 checks are not
// reached from them. They are enabled again when a row is appended.
void ORVGuiProforma::updateArticleButtons() {
  const bool rows = articole->count() > 0;
  for(ORVToolButton *b : {btnCloneArticol, btnModifyArticol, btnDeleteArticol})
    ORVToolButton::setEnabled(b, rows);
}

// dialogMode is 0 when adding, 1 when cloning and 2 when modifying, as the handlers below pass it.
// The dialog gets the line's currency, whether the issuer is a VAT payer, the VAT choices and the
// buyer's type, and returns true only when the user confirms, with `line` filled.
bool ORVGuiProforma::runLineDialog(int dialogMode, ORVModelProdus& line) {
  // Before the main window exists (or without one) the dialog belongs to the editor's window.
  FXWindow *owner = ns_ORVMessageBox::mainOwner();
  if(!owner) owner = pane->getShell();
  return ORVAddArticol::run(owner, dialogMode, lineCurrency(), line, vatPayer, lineVatChoices(), beneficiar->getType());
}

bool ORVGuiProforma::runPercentDialog(const char *title, ORVModelProdus& line) {
  return ORVDlgProcent::run(title, line);
}

// Every new line, whether added, cloned or a percentage, goes to the end of the list. The totals
// are then redone, and the line buttons are enabled if this was the first row.
void ORVGuiProforma::appendLine(const ORVModelProdus& line) {
  ORVListIface::Item item;
  item.columns = line.toColumns();
  articole->addRow(item, true);
  recalculate();
  updateArticleButtons();
}

long ORVGuiProforma::onCmdAddArticol(FXObject *, FXSelector, void *) {
  ORVModelProdus line;
  if(runLineDialog(0, line)) appendLine(line);
  return 1;
}

long ORVGuiProforma::onCmdAddProcent(FXObject *, FXSelector, void *) {
  ORVModelProdus line;
  if(runPercentDialog("Adauga procent", line)) appendLine(line);
  return 1;
}

long ORVGuiProforma::onCmdCloneArticol(FXObject *, FXSelector, void *) {
  // Without a selected row (-1) the command does nothing. Otherwise the selected row's columns are
  // parsed back into a line, which serves as the dialog's starting values.
  const int row = articole->current();
  if(row < 0) return 1;
  ORVModelProdus line = ORVModelProdus::fromFields(articole->item(row).columns, false);
  // Percentage lines reopen the percent dialog and ordinary lines the line dialog in clone mode.
  // The copy is appended and the original row is left unchanged.
  const bool saved = line.isProcent() ? runPercentDialog("Adaugă procent (clonă)", line) : runLineDialog(1, line);
  if(saved) appendLine(line);
  return 1;
}

long ORVGuiProforma::onCmdModifyArticol(FXObject *, FXSelector, void *) {
  const int row = articole->current();
  if(row < 0) return 1;
  ORVModelProdus line = ORVModelProdus::fromFields(articole->item(row).columns, false);
  const bool saved = line.isProcent() ? runPercentDialog("Modifică procent", line) : runLineDialog(2, line);
  if(!saved) return 1;
  // The edited line replaces the row's columns in place, so its position in the list is kept.
  articole->item(row).columns = line.toColumns();
  articole->updateItem(row);
  recalculate();
  updateArticleButtons();
  return 1;
}

long ORVGuiProforma::onCmdDeleteArticol(FXObject *, FXSelector, void *) {
  const int row = articole->current();
  if(row < 0) return 1;
  const ORVModelProdus line = ORVModelProdus::fromFields(articole->item(row).columns, false);
  // The line's name is shown in the question. When the user declines, the list and the totals stay
  // as they were.
  if(!ORVQuestionBox::ask("Șterge articol",
                          "Doriţi să ştergeţi articolul \"" + line.den +
                              "\"\nATENŢIE: Articolele şterse se pierd definitiv, nu se mai pot recupera.",
                          true))
    return 1;
  articole->remove(row);
  recalculate();
  // Removing the last row disables clone, modify and delete here.
  updateArticleButtons();
  return 1;
}

long ORVGuiProforma::onCmdUp(FXObject *, FXSelector, void *) {
  // A move changes only the order, yet recalculate rewrites every row, as it does after any change
  // to the list.
  articole->moveUp();
  recalculate();
  return 1;
}

long ORVGuiProforma::onCmdDown(FXObject *, FXSelector, void *) {
  articole->moveDown();
  recalculate();
  return 1;
}

// The move buttons stay enabled: moving the first line up or the last down does nothing.
long ORVGuiProforma::onUpdUp(FXObject *, FXSelector, void *) {
  return 1;
}

long ORVGuiProforma::onUpdDown(FXObject *, FXSelector, void *) {
  return 1;
}
