#pragma once
/********************************************************************************
 *  Line dialog of invoices and proformas: one product line added, cloned or     *
 *  modified, computed while the user types, and the product learned into the    *
 *  product list for the document's currency.                                    *
 ********************************************************************************/

#include "core/ORVDecimal.h"
#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <vector>

class ORVAutoTextField;
class ORVComboBox;
class ORVModelCacheProduse;
class ORVModelProdus;
class ORVTextField;

/// The modal product-line dialog; built, run and destroyed by ORVAddArticol::run.
class ORVAddArticol : public FX::FXDialogBox {
  FXDECLARE(ORVAddArticol)
protected:
  ORVAddArticol() {}

public:
  bool vatPayer = false; // the issuing company is a VAT payer
  ORVString currency;    // the document currency
  ORVIcon::Ptr productIcon, helpIcon, searchIcon;
  ORVTextField *sku = nullptr;
  ORVTextField *cpv = nullptr; // B2G buyers only
  ORVTextField *nc = nullptr;  // B2B buyers only
  ORVAutoTextField *den = nullptr;
  FX::FXTextField *nameCounter = nullptr;
  ORVTextField *um = nullptr;
  ORVTextField *qty = nullptr;
  ORVTextField *price = nullptr;
  FX::FXHorizontalFrame *vatInclRow = nullptr; // "TVA inclus", its help and the price without VAT
  FX::FXHorizontalFrame *netPricePart = nullptr;
  FX::FXLabel *netPriceLabel = nullptr;
  ORVTextField *netPrice = nullptr;
  FX::FXSpinner *decimals = nullptr;
  FX::FXCheckButton *vatIncluded = nullptr;
  ORVTextField *value = nullptr;
  FX::FXHorizontalFrame *vatRow = nullptr;
  FX::FXLabel *vatLabel = nullptr;
  ORVTextField *vatValue = nullptr;
  FX::FXButton *regimeHelp = nullptr;
  ORVComboBox *vatChoice = nullptr;
  ORVDecimal vatRate;      // the rate of the current VAT choice, 0 for a regime
  ORVString vatChoiceText; // the current VAT choice
  ORVString buyerType;     // contains "B2B", "B2G" or neither
  ORVString hiddenCpv;     // the line's CPV code while its field is not shown
  ORVString hiddenNc;      // the line's NC code while its field is not shown

private:
  ORVAddArticol(const ORVAddArticol&) = delete;
  ORVAddArticol& operator=(const ORVAddArticol&) = delete;
  void showNetPricePart(bool shown);
  void fillFromProduct(const ORVModelCacheProduse& product, bool withName, bool withPriceRewrite);
  void focusQuantity();
  bool acceptInto(ORVModelProdus& line);
  void storeProduct(const ORVModelProdus& line);

public:
  long onCmdSearchProduct(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVatFormula(FX::FXObject *, FX::FXSelector, void *);
  long onKeyProductName(FX::FXObject *, FX::FXSelector, void *);
  long onCmdProductName(FX::FXObject *, FX::FXSelector, void *);
  long onUpdNameCounter(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVatAbbreviations(FX::FXObject *, FX::FXSelector, void *);
  long onCmdVatIncluded(FX::FXObject *, FX::FXSelector, void *);
  long onCmdDecimals(FX::FXObject *, FX::FXSelector, void *);

public:
  enum {
    ID_SEARCH_PRODUCT = FX::FXDialogBox::ID_LAST,
    ID_VAT_FORMULA,
    ID_PRODUCT_NAME,
    ID_NAME_COUNTER,
    ID_VAT_ABBREVIATIONS,
    ID_VAT_INCLUDED,
    ID_DECIMALS,
    ID_LAST
  };

  /// Name lengths above this turn the counter red.
  static constexpr int kNameLengthLimit = 100;

  /// The dialog over `owner` with the fields the buyer type calls for.
  ORVAddArticol(FX::FXWindow *owner, const ORVString& title, const ORVString& buyerType);
  ~ORVAddArticol() override;

  /// Runs the dialog: mode 0 add, 1 clone, 2 modify; `currency` is the document currency,
  /// optionally followed by a TAB and text that is ignored; `lineChoices` are the VAT choices
  /// of the document's lines. True when the line was saved (and written to `line`); a
  /// cancelled dialog leaves `line` as it was.
  static bool run(FX::FXWindow *owner, int mode, const ORVString& currency, ORVModelProdus& line, bool vatPayer,
                  const std::vector<ORVString>& lineChoices, const ORVString& buyerType);

  /// Applies a VAT choice: its rate, and the VAT parts shown only for a rate with "%".
  void applyVatChoice(const ORVString& choice);
  /// Recomputes the line's values from quantity, price, VAT choice and decimals.
  void recalculate();
  /// Takes the product with this code (Enter in "Cod (SKU)").
  void takeByCode(const ORVString& code);
  /// Takes the product with this name (a name chosen in the product name field).
  void takeByName(const ORVString& name);
  /// Takes the product picked in the product nomenclature.
  void takeByPick();
};
