#pragma once
/********************************************************************************
 *  The "Plata factura" dialog: the amount paid, the payment date and free      *
 *  observations of one invoice, written into its model and its stored row.     *
 ********************************************************************************/

#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVDateField;
class ORVModelFactura;
class ORVTextField;

/// Records the payment of one invoice; one modal run through run().
class ORVGuiPlata : public FX::FXDialogBox {
  FXDECLARE(ORVGuiPlata)
protected:
  ORVIcon::Ptr m_icon;                             // the piggy bank on the blue band, owned
  FX::FXVerticalFrame *m_receiptWarning = nullptr; // shown only for an invoice with a receipt
  ORVTextField *m_amount = nullptr;                // real numbers only
  ORVDateField *m_date = nullptr;                  // the payment date
  FX::FXText *m_observations = nullptr;            // free text
  double m_total = 0;                              // the invoice's total
  ORVGuiPlata() {}

private:
  ORVGuiPlata(const ORVGuiPlata&) = delete;
  ORVGuiPlata& operator=(const ORVGuiPlata&) = delete;

public:
  long onCmdTakeTotal(FX::FXObject *, FX::FXSelector, void *);
  long onCmdClearDate(FX::FXObject *, FX::FXSelector, void *);
  long onCmdSave(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_TAKE_TOTAL = FX::FXDialogBox::ID_LAST, ID_CLEAR_DATE, ID_SAVE, ID_LAST };

public:
  /// Shows the payment of `factura` and, when the user saves it, writes it into the model and
  /// saves the invoice row; true only when saved. A failed save is shown and the model gets
  /// its old payment back; a cancel changes nothing.
  static bool run(ORVModelFactura& factura);

  /// The dialog over `owner` (null: the main window), empty.
  explicit ORVGuiPlata(FX::FXWindow *owner);
  /// Frees the icon.
  ~ORVGuiPlata() override;
  /// Creates the window and its icon.
  void create() override;
  /// Shows the payment of `factura`: amount with 2 decimals, date, observations, and the
  /// receipt warning when the invoice has a receipt.
  void setData(const ORVModelFactura& factura);
  /// Writes the payment as shown into `factura`, marked as entered by hand.
  void getData(ORVModelFactura& factura) const;

  /// The amount field.
  ORVTextField *amountField() const { return m_amount; }
  /// The date field.
  ORVDateField *dateField() const { return m_date; }
  /// The observations.
  FX::FXText *observationsText() const { return m_observations; }
  /// The frame of the receipt warning.
  FX::FXVerticalFrame *receiptWarning() const { return m_receiptWarning; }
};
