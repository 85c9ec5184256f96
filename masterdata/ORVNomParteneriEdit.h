#pragma once
/********************************************************************************
 *  Add and modify dialog of a partner: its fields, the B2B/B2G type with the    *
 *  Treasury flag, and buttons that check the fiscal attribute, the fiscal or    *
 *  personal numeric code and the IBAN. The checks inform; none blocks saving.   *
 ********************************************************************************/

#include "masterdata/ORVNomenclatorEdit.h"
#include "widgets/ORVIcon.h"

#include <fx.h>

#include <memory>

class ORVAutoTextField;
class ORVCheckBox;
class ORVComboBox;

/// The partner edit dialog (table cache_beneficiari).
class ORVNomParteneriEdit : public ORVNomenclatorEdit {
  FXDECLARE(ORVNomParteneriEdit)
protected:
  ORVNomParteneriEdit();

public:
  FX::FXTextField *den = nullptr;        // "Denumire"
  ORVComboBox *tip = nullptr;            // "", "B2B", "B2G"
  ORVCheckBox *trez = nullptr;           // "lucrează cu Trezoria", shown for B2G
  FX::FXComboBox *atrf = nullptr;        // "" or "RO", editable
  FX::FXTextField *cui = nullptr;        // "CIF / CNP"
  FX::FXTextField *regcom = nullptr;     // "Nr. Reg. Com."
  FX::FXTextField *cont = nullptr;       // "Cont (IBAN)"
  FX::FXTextField *banca = nullptr;      // "Banca"
  FX::FXTextField *sediu = nullptr;      // "Sediu"
  FX::FXTextField *localitate = nullptr; // "Localitate"
  ORVAutoTextField *judet = nullptr;     // county names
  ORVAutoTextField *tara = nullptr;      // country names
  FX::FXTextField *email = nullptr;      // "Email (To)"
  FX::FXTextField *emailCc = nullptr;    // "Email (Cc)"
  FX::FXTextField *phone = nullptr;      // "Telefon"

  enum { ID_CHECK_ATRF = ORVNomenclatorEdit::ID_LAST, ID_CHECK_CIF, ID_CHECK_IBAN, ID_LAST };

  /// The dialog titled `title` over `owner`, bound to table cache_beneficiari.
  ORVNomParteneriEdit(FX::FXWindow *owner, const ORVString& title);
  ORVNomParteneriEdit(const ORVNomParteneriEdit&) = delete;
  ORVNomParteneriEdit& operator=(const ORVNomParteneriEdit&) = delete;
  ~ORVNomParteneriEdit() override;
  /// Creates the window and the check buttons' icon.
  void create() override;
  /// Shows the Treasury box for B2G, hides it otherwise; the tick stays.
  void updateControls() override;

  long onCmdCheckAtrf(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCheckCif(FX::FXObject *, FX::FXSelector, void *);
  long onCmdCheckIban(FX::FXObject *, FX::FXSelector, void *);

private:
  class AutoText;
  void typeChanged();
  FX::FXButton *checkButton(FX::FXComposite *row, const char *zTip, FX::FXSelector id);
  ORVIcon::Ptr m_checkIcon;               // the check buttons' icon, owned
  std::unique_ptr<AutoText> m_judetValue; // binds judet
  std::unique_ptr<AutoText> m_taraValue;  // binds tara
};
