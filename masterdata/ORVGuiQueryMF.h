#pragma once
/********************************************************************************
 *  Company lookup dialog: a fiscal code asked of the tax authority's VAT-payer   *
 *  service, and of the Finance Ministry's site when that fails; the result shown *
 *  read-only with a coloured status and copied into the caller's buyer fields.  *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVAutoTextField;
class ORVComboBox;
class ORVTextField;

/// The modal lookup dialog over the caller's buyer fields.
class ORVGuiQueryMF : public FX::FXDialogBox {
  FXDECLARE(ORVGuiQueryMF)
public:
  /// The caller's controls that receive the data; not owned.
  struct BuyerFields {
    FX::FXTextField& name;       // Denumire
    FX::FXTextField& address;    // Sediu
    FX::FXTextField& locality;   // Localitate
    ORVAutoTextField& county;    // Judeţ
    ORVAutoTextField& country;   // Țară
    ORVComboBox& fiscalAttr;     // Atr. fiscal
    FX::FXTextField& fiscalCode; // CIF, also the starting code
    FX::FXTextField& regCom;     // Nr. Reg. Com.
  };
  /// The result fields, in the order shown.
  enum Field { Name, Address, Locality, County, Country, FiscalAttr, FiscalCode, RegCom, Status, FieldCount };
  /// Background of the status of an active company.
  static constexpr FX::FXColor kActiveColor = FXRGB(160, 255, 160);
  /// Background of the status of an inactive or deregistered company.
  static constexpr FX::FXColor kInactiveColor = FXRGB(255, 160, 160);

protected:
  ORVGuiQueryMF() {}

private:
  ORVGuiQueryMF(const ORVGuiQueryMF&) = delete;
  ORVGuiQueryMF& operator=(const ORVGuiQueryMF&) = delete;
  void build();
  void runModal();
  void clearResult();
  bool showService(const ORVString& cif);
  bool showSite(const ORVString& cif);
  void refuse();

  BuyerFields *m_buyer = nullptr;          // the caller's fields
  ORVTextField *m_entry = nullptr;         // the fiscal code asked about
  ORVTextField *m_fields[FieldCount] = {}; // the result, read-only
  FX::FXButton *m_fill = nullptr;          // "&Completează"
  ORVIcon::Ptr m_bigIcon;                  // 48x48 magnifier of the band, owned
  ORVIcon::Ptr m_smallIcon;                // 16x16 magnifier of the query button, owned

public:
  long onCmdQuery(FX::FXObject *, FX::FXSelector, void *);
  long onCmdFill(FX::FXObject *, FX::FXSelector, void *);

public:
  enum { ID_QUERY = FX::FXDialogBox::ID_LAST, ID_FILL, ID_LAST };

public:
  /// The dialog over `owner` (the main window).
  ORVGuiQueryMF(FX::FXWindow *owner, BuyerFields& buyer);
  /// The dialog of the application, when there is no main window.
  ORVGuiQueryMF(FX::FXApp *pApp, BuyerFields& buyer);
  /// Deletes the two icons.
  ~ORVGuiQueryMF() override;
  /// Creates the dialog and its icons.
  void create() override;
  /// Runs the lookup dialog for the caller's fields, starting from their trimmed fiscal code.
  static void run(BuyerFields& buyer);

  /// The fiscal-code entry.
  ORVTextField *entry() const { return m_entry; }
  /// One result field.
  ORVTextField *field(Field which) const { return m_fields[which]; }
  /// The fill button.
  FX::FXButton *fillButton() const { return m_fill; }
};
