#pragma once
// The web shop's orders ("comenzi"): the orders of a date range on the left, the selected
// order on the right with its billing and shipping data and its product lines. The order is
// edited and submitted to the shop, its shipping tariff asked of the courier, its picking
// list printed, and it becomes a new proforma or invoice through the main window.

#include "invoices/ORVViewFacturi.h"
#include "orders/ORVModelComanda.h"

class ORVDateInterval;
class ORVLabel;
class ORVList;
class ORVToolButton;

namespace Comenzi {

/// Master/detail view of the web-shop orders.
class View : public ORVViewFacturiBase {
  FXDECLARE(View)
protected:
  View() {}

private:
  View(const View&) = delete;
  View& operator=(const View&) = delete;

public:
  static constexpr const char *kEditingMessage = "Aveţi o comandă în curs de editare.";

  /// The order buttons of the view toolbar, in toolbar order.
  enum Button { BtnPrint, BtnClone, BtnModify, BtnDelete, BtnCancel, BtnRevalidate, BtnProforma, BtnFactura, BtnCount };
  /// How an edit was started.
  enum class Edit { New, Clone, Modify };

  ORVModelComanda model;                 // the orders and the order shown
  ORVToolButton *buttons[BtnCount] = {}; // owned by the view toolbar
  ORVToolButton *newButton = nullptr;    // "Comandă nouă", always enabled
  ORVLabel *editCaption = nullptr;       // names the edit in progress
  ORVDateInterval *interval = nullptr;   // the list filter
  ORVList *orderList = nullptr;          // bound to model.comenzi
  ORVList *productList = nullptr;        // bound to model.comanda.produse
  ORVToolButton *tariffButton = nullptr; // "Calculează tarif şi km"

  explicit View(FX::FXComposite *parent);
  ~View() override;

  /// "comenzi".
  const char *kind() const override;
  /// Asks the shop for the orders of the filter's dates; the first one is then loaded.
  long reload(FX::FXObject *sender, FX::FXSelector sel, void *ptr) override;

  /// Enables the order buttons for a shown order and shows cancel or revalidate by its state.
  void updateButtons();

  /// Starts a new, empty order.
  void newOrder();
  /// Starts a copy of the shown order, to be submitted as a new one.
  void cloneOrder();
  /// Starts editing the shown order, its number included.
  void modifyOrder();
  /// Leaves the edit and submits the form to the shop.
  void saveOrder();
  /// Leaves the edit and shows the list's current order as the shop has it.
  void discardEdit();
  /// "Anulează comanda": back to view mode; the order is not changed.
  void cancelOrder();

  /// Runs the product picker and reports the chosen product on standard error.
  void addProduct();
  /// Asks, then collects the selected product row's id; the row stays.
  void deleteProduct();
  /// Opens a new proforma filled from the form in the proforma view.
  void createProforma();
  /// Opens a new invoice filled from the form in the invoice view.
  void createFactura();
  /// Prints the order's picking list on the picking-list printer.
  void printPickingList();
  /// Asks the courier for the shipping tariff of the form's locality, county and weight.
  void requestTariff();

private:
  void createFilterForm();
  void createMainList();
  void createDocumentToolbar();
  void createDocumentForm();
  void createProductList();
  void enterEditMode(Edit edit);
  void leaveEditMode();

  /// Asks for the list when a date changed during the edit; true when it did.
  bool refreshIfStale();

  bool m_listStale = false; // a filter date changed during an edit
};

} // namespace Comenzi
