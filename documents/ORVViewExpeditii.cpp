// The shipments view reads the courier's dispatch list and prints waybill labels; the
// detail form's two placeholder texts are the whole of its detail side for now.
#include "documents/ORVViewExpeditii.h"

#include "core/ORVException_old.h"
#include "orders/ORVAwbLabel.h"
#include "orders/ORVFanCourier.h"
#include "widgets/ORVCalendar.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolbar.h"
#include "widgets/ORVToolbarIcons.h"

#include <algorithm>
#include <cstring>

FXIMPLEMENT(ORVViewExpeditii, ORVView, nullptr, 0)

namespace {

ORVViewExpeditii *g_view = nullptr; // the one view of the process, owned by its content area

} // namespace

ORVViewExpeditii::ORVViewExpeditii(FX::FXComposite *parent) : ORVView(parent, false, false) {
  // Only the first view registers itself, which lets open create the view once and reuse it
  // afterwards.
  if(!g_view) g_view = this;
  listToolbar->addCaption("Expediţii");
  listToolbar->addButton("Reîncarcă lista de AWB-uri", g_iconReload,
                         [this](ORVToolButton *) { loadAwbList(date.get()); });
  viewToolbar->addButton("Tipăreşte AWB-ul pentru expediţia curentă", g_iconPrint,
                         [this](ORVToolButton *) { printAwb(); });
  // Picking a day reloads the list for that day. date is bound to the same calendar, so reload and
  // the toolbar button read the day shown.
  ORVCalendar *calendar = filterForm->addCalendar([this](const ORVString& day) { loadAwbList(day); });
  date.bind(calendar);

  ORVForm *form = detailForm;
  for(const char *label : {"Comanda", "Factura", "AWB"}) {
    form->addLabel(label);
    form->beginRow(0);
    form->addLabel("Nr.");
    number.bind(form->addTextField(10, false));
    form->addLabel("Data");
    documentDate.bind(form->addTextField(10, false));
    form->endRow();
  }
  form->addLabel("Destinatar");
  recipient.bind(form->addTextField(10, false));
  number.setSilent("test");
  documentDate.setSilent("data");

  static const ORVListView::Column kColumns[] = {
      {"AWB", 90, ORVListView::KindCentered},     {"Destinatar", 240, ORVListView::KindText},
      {"Localitate", 250, ORVListView::KindText}, {"Ramburs", 160, ORVListView::KindNumber},
      {"Kg.", 100, ORVListView::KindNumber},      {"Status", 100, ORVListView::KindText},
  };
  // Six columns in this order; loadAwbList fills each row's columns in the same order.
  mainList.setColumns(kColumns, 6);
}

ORVViewExpeditii::~ORVViewExpeditii() {
  // Clearing the pointer lets a later open build a new view.
  if(g_view == this) g_view = nullptr;
}

long ORVViewExpeditii::reload(FX::FXObject *, FX::FXSelector, void *) {
  loadAwbList(date.get());
  return 1;
}

ORVViewExpeditii *ORVViewExpeditii::open(FX::FXComposite *content) {
  if(!g_view) {
    // The constructor stores the new view in g_view. The content area owns it, so the result of
    // new is not kept here.
    new ORVViewExpeditii(content);
    g_view->create();
    g_view->restoreLayout();
    g_view->loadAwbList(g_view->date.get());
    g_view->recalc();
  }
  // Every other child of content is hidden, so the shipments view alone fills the area.
  for(FX::FXWindow *child = content->getFirst(); child; child = child->getNext()) {
    if(child == g_view)
      child->show();
    else
      child->hide();
  }
  content->recalc();
  return g_view;
}

void ORVViewExpeditii::loadAwbList(const ORVString& isoDate) {
  // The list is emptied before the request, so a failed request leaves it empty.
  mainList.clear();
  std::vector<ORVFanCourier::DispatchRow> found;
  try {
    found = ORVFanCourier::dispatchList(ORVFanCourier::Account::fromSettings(), isoDate);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(getShell(), "Eroare", e.where);
    return;
  }
  std::vector<ORVListViewIface::Row> rows;
  for(const ORVFanCourier::DispatchRow& d : found) {
    ORVListViewIface::Row row;
    row.columns = {d.awb, d.destinatar, d.oras, d.ramburs, d.kg, d.status};
    rows.push_back(std::move(row));
  }
  // Byte order of the numbers, as the courier's own list sorts them.
  std::sort(rows.begin(), rows.end(), [](const ORVListViewIface::Row& a, const ORVListViewIface::Row& b) {
    // Example: "10" sorts before "9", because the byte '1' is below '9'.
    return strcmp(a.columns[0].text(), b.columns[0].text()) < 0;
  });
  for(const ORVListViewIface::Row& row : rows)
    mainList.append(row);
}

void ORVViewExpeditii::printAwb() {
  const std::vector<ORVString>& row = mainList.currentRow();
  // With no current row the vector is empty. Otherwise its first column is the waybill number
  // passed to getAwb.
  if(row.empty()) return;
  try {
    ORVAwbLabel::print(ORVFanCourier::getAwb(ORVFanCourier::Account::fromSettings(), row[0]));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(getShell(), "Eroare", e.where);
  }
}
