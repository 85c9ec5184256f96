#pragma once
// The print dialog of a received or sent e-invoice: the CUPS queue, "two copies" and six
// read-only fields that name the invoice, so that the user sees what goes to the printer.

#include "core/ORVString.h"
#include "widgets/ORVDialogBox.h"

#include <memory>

class ORVButton;
class ORVCheckBox;
class ORVComboBox;
class ORVTextField;

/// The form: printer, two-copies box, the invoice's fields, "Print" and "Renunță".
class ORVDialogPrintEfacturaBase : public ORVDialogBox {
public:
  ORVComboBox *printer = nullptr;   // not editable; its text is the queue printed on
  ORVCheckBox *twoCopies = nullptr; // "Tipăreşte în două exemplare"
  ORVTextField *issuerName = nullptr;
  ORVTextField *buyerName = nullptr;
  ORVTextField *uploadIndex = nullptr;
  ORVTextField *invoiceNumber = nullptr; // also the end of the job title
  ORVTextField *invoiceDate = nullptr;
  ORVTextField *invoiceValue = nullptr;
  std::unique_ptr<ORVButton> printButton;  // accepts; the default button
  std::unique_ptr<ORVButton> cancelButton; // cancels

  /// The form over `owner` (null: the main window).
  ORVDialogPrintEfacturaBase(FX::FXWindow *owner, const ORVString& title, const unsigned char *pngIcon,
                             FX::FXuint opts);
  ~ORVDialogPrintEfacturaBase() override;

private:
  std::unique_ptr<ORVCheckBox> m_twoCopies; // owns the handle `twoCopies` points to
};

/// The dialog as the e-Factura view runs it: every CUPS queue listed, the last choices
/// restored before a run and stored after it, accepted or not.
class ORVDialogPrintEfactura : public ORVDialogPrintEfacturaBase {
public:
  static constexpr const char *kSection = "ORVDialogPrintEfactura";

  ORVDialogPrintEfactura();
  void beforeExecute() override;
  void afterExecute() override;
};
