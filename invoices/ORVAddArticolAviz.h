#pragma once
/********************************************************************************
 *  Line dialog of delivery notes: a line without VAT (code, name, unit,         *
 *  quantity, unit price, value), the product learned into the product list      *
 *  without touching what the product holds about VAT.                           *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVAutoTextField;
class ORVModelCacheProduse;
class ORVModelProdus;
class ORVTextField;

/// The modal delivery-note line dialog; built, run and destroyed by ORVAddArticolAviz::run.
class ORVAddArticolAviz : public FX::FXDialogBox {
  FXDECLARE(ORVAddArticolAviz)
protected:
  ORVAddArticolAviz() {}

public:
  ORVIcon::Ptr productIcon;
  ORVString buyerType; // contains "B2B", "B2G" or neither
  ORVString currency;  // the document currency
  ORVTextField *sku = nullptr;
  ORVTextField *cpv = nullptr; // B2G buyers only
  ORVTextField *nc = nullptr;  // B2B buyers only
  ORVAutoTextField *den = nullptr;
  ORVTextField *um = nullptr;
  ORVTextField *qty = nullptr;
  ORVTextField *price = nullptr;
  ORVTextField *value = nullptr;

  long onCmdAvizCode(FX::FXObject *, FX::FXSelector, void *);
  long onCmdAvizName(FX::FXObject *, FX::FXSelector, void *);
  long onCmdAvizAmount(FX::FXObject *, FX::FXSelector, void *);

  enum { ID_AVIZ_CODE = FX::FXDialogBox::ID_LAST + 1, ID_AVIZ_NAME, ID_AVIZ_AMOUNT, ID_LAST };

  /// The dialog with the fields the buyer type calls for, owned by the main window.
  ORVAddArticolAviz(const ORVString& title, const ORVString& buyerType);
  ORVAddArticolAviz(const ORVAddArticolAviz&) = delete;
  ORVAddArticolAviz& operator=(const ORVAddArticolAviz&) = delete;
  ~ORVAddArticolAviz() override;

  /// Runs the dialog: mode 0 add, 1 clone, 2 modify; `currency` is the document currency,
  /// optionally followed by a TAB and ignored text. True when saved; the line's VAT fields
  /// are never touched, and a cancelled dialog leaves the line as it was.
  static bool run(int mode, const ORVString& currency, ORVModelProdus& line, const ORVString& buyerType);

  /// "Valoare" from quantity and price (an empty or zero quantity counts as 1).
  void recalculate();
  /// Takes the product with this code.
  void takeByCode(const ORVString& code);
  /// Takes the product with this name.
  void takeByName(const ORVString& name);

private:
  void fillCodes(const ORVModelCacheProduse& product);
  bool acceptInto(ORVModelProdus& line);
  void storeProduct(const ORVModelProdus& line);
};
