#pragma once
/********************************************************************************
 *  The "Date prestator" dialog: the issuing company's 23 fields, with on-the-    *
 *  spot checks of the VAT-payer status, the fiscal code and the four IBANs.      *
 ********************************************************************************/

#include "core/ORVString.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

class ORVAutoTextField;
class ORVComboBox;
class ORVModelPrestator;
class ORVTextField;

/// The issuer company dialog.
class ORVGuiPrestator : public FX::FXDialogBox {
  FXDECLARE(ORVGuiPrestator)
protected:
  ORVIcon::Ptr m_checkIcon;             // shared by the six check buttons, owned
  ORVTextField *m_den = nullptr;        // "Denumire"
  ORVTextField *m_plucru = nullptr;     // "Punct de lucru"
  ORVTextField *m_sediu = nullptr;      // "Sediu"
  ORVTextField *m_localitate = nullptr; // "Localitate"
  ORVAutoTextField *m_judet = nullptr;  // "Judeţ/Sector", with the counties and sectors
  ORVAutoTextField *m_tara = nullptr;   // "Țară", with the countries
  ORVComboBox *m_atrf = nullptr;        // "" or "RO"
  ORVTextField *m_cui = nullptr;        // digits only
  ORVTextField *m_regcom = nullptr;     // "Nr. Reg. Com."
  ORVTextField *m_cont[4] = {};         // accounts 1 to 4
  ORVTextField *m_banca[4] = {};        // their banks
  ORVTextField *m_telefon = nullptr;
  ORVTextField *m_mobil = nullptr;
  ORVTextField *m_fax = nullptr;
  ORVTextField *m_email = nullptr;
  ORVTextField *m_web = nullptr;
  ORVTextField *m_capsoc = nullptr;
  ORVGuiPrestator() {}

private:
  ORVGuiPrestator(const ORVGuiPrestator&) = delete;
  ORVGuiPrestator& operator=(const ORVGuiPrestator&) = delete;
  FX::FXButton *addCheckButton(FX::FXComposite *parent, const char *zTip, FX::FXSelector id);

public:
  long onCheckTva(FX::FXObject *, FX::FXSelector, void *);
  long onCheckCif(FX::FXObject *, FX::FXSelector, void *);
  long onCheckIban(FX::FXObject *, FX::FXSelector, void *);

public:
  enum {
    ID_CHECK_TVA = FX::FXDialogBox::ID_LAST,
    ID_CHECK_CIF,
    ID_CHECK_IBAN1,
    ID_CHECK_IBAN2,
    ID_CHECK_IBAN3,
    ID_CHECK_IBAN4,
    ID_LAST
  };

public:
  /// Loads the issuer data, runs the dialog over `owner` (null: the main window) and saves;
  /// true when the data was saved, false when cancelled or loading failed.
  static bool run(FX::FXWindow *owner = nullptr);
  /// The dialog over `owner` (null: the main window).
  explicit ORVGuiPrestator(FX::FXWindow *owner);
  /// Frees the shared icon.
  ~ORVGuiPrestator() override;
  /// Fills the controls from the model, without notification, and focuses "Denumire".
  void setData(const ORVModelPrestator& model);
  /// Copies the controls into the model (fiscal attribute and CIF trimmed).
  void getData(ORVModelPrestator& model) const;
  /// The fiscal-code field.
  ORVTextField *cifField() const { return m_cui; }
  /// The fiscal-attribute combo box.
  ORVComboBox *atrfCombo() const { return m_atrf; }
  /// The name field.
  ORVTextField *nameField() const { return m_den; }
};
