#pragma once
// The product picker: the web shop's stock filtered as the user types, the selected
// product's picture and details, and the chosen row's code, name, price, unit and weight.

#include "core/ORVString.h"
#include "orders/ORVModelStoc.h"
#include "widgets/ORVDialogBox.h"

#include <fx.h>

class ORVList;
class ORVTextField;
class ORVTextView;

/// Modal dialog "Selectare produs" over the web shop's stock; one object for one run.
class ORVDlgSelectProdus : public ORVDialogBox {
public:
  ORVString cod_i; // result: internal code of the chosen row
  ORVString den;   // result: name
  ORVString pret;  // result: price, as the stock list gives it
  ORVString um;    // result: unit of measure
  ORVString kg;    // result: weight in kg

  /// Builds the window over the main window and binds it to its stock model; fetches nothing.
  ORVDlgSelectProdus();
  /// The model goes first: replies still on their way are then dropped.
  ~ORVDlgSelectProdus() override;
  ORVDlgSelectProdus(const ORVDlgSelectProdus&) = delete;
  ORVDlgSelectProdus& operator=(const ORVDlgSelectProdus&) = delete;

  /// Creates the window; the filter field takes the keyboard focus.
  void create() override;
  /// Starts the stock request and runs the modal loop; non-zero when a row was chosen.
  FX::FXuint execute(FX::FXuint placement = FX::PLACEMENT_SCREEN) override;

  /// The stock model (tests drive and read it).
  ORVModelStoc& model() { return m_model; }
  /// The filter field.
  ORVTextField *filterField() const { return m_pFilter; }
  /// The stock list.
  ORVList *stockList() const { return m_pList; }
  /// The description view and the commercial view.
  ORVTextView *descriptionView() const { return m_pDescription; }
  ORVTextView *commercialView() const { return m_pCommercial; }

  /// Copies the row's results and accepts the dialog.
  void choose(const ORVListIface::Item& row);
  /// Writes the product's texts into the two views.
  void showDetails();

private:
  ORVModelStoc m_model;
  ORVTextField *m_pFilter = nullptr;     // owned by the window tree
  ORVList *m_pList = nullptr;            // freed with its window
  ORVTextView *m_pDescription = nullptr; // owned by the window tree
  ORVTextView *m_pCommercial = nullptr;  // owned by the window tree
};
