// The e-Factura options dialog: seven switches of the UBL writer (BT numbers of EN 16931 in
// their texts). Forcing the buyer's VAT code makes no sense for an issuer that is itself a VAT
// payer ("RO"), so that switch is neither shown nor written then. A failed write is told,
// never passed over as saved.
#include "app/ORVCfgEFactura.h"

#include "app/ORVCfgDialog.h"
#include "app/ORVCfgImages.h"
#include "db/ORVOptiuni.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVForm.h"
#include "widgets/ORVMessageBox.h"

#include <vector>

namespace {

struct Switch {
  const char *key;   // option key in context EFACTURA
  bool defaultValue; // when the key is absent
  const char *text;  // the check box's text
};

const Switch kSwitches[] = {
    {"activeaza_selectie_instrument_plata", true,
     "Activează posibilitatea de selectare a instrumentului de plată (BT-81)"},
    {"elimina_diacritice", false, "Elimină diacriticele (\"ă\" devine \"a\", \"î\" devine \"i\" etc.)"},
    {"forteaza_regcom_vanzator_in_bt_30", false,
     "Forțează în BT-30 numărul de înregistrare la Registrul Comerțului (J sau F) al vânzătorului"},
    {"forteaza_regcom_cumparator_in_bt_47", false,
     "Forțează în BT-47 numărul de înregistrare la Registrul Comerțului (J sau F) al cumpărătorului"},
    {"forteaza_cod_tva_cumparator", false,
     "Forțează în BT-48 codul de TVA al cumpărătorului (ca să-i apară RO la CUI)"},
    {"exporta_date_contact_vanzator", false,
     "Include datele de contact ale vânzătorului (nume - BT-41, telefon - BT-42, email - BT-43)"},
    {"exporta_date_contact_cumparator", false,
     "Include datele de contact ale cumpărătorului (nume - BT-56, telefon - BT-57, email - BT-58)"},
};
constexpr int kBuyerVatCode = 4; // index of forteaza_cod_tva_cumparator
constexpr int kBuyerRegCom = 3;  // the note follows this switch
constexpr int kPaymentMeans = 0; // the switch that needs a restart

class CfgDialog : public ORVCfgDialog {
public:
  ORVCheckBox *boxes[7] = {}; // null for a switch that is not shown

  CfgDialog(FX::FXWindow *owner, bool issuerIsVatPayer)
      : ORVCfgDialog(owner, "Opțiuni generare eFactura", g_imgCfgEFactura) {
    for(int i = 0; i < 7; ++i) {
      if(i == kBuyerVatCode && issuerIsVatPayer) continue;
      boxes[i] = form->addCheckBox(kSwitches[i].text, nullptr);
      if(i == kBuyerRegCom) form->addNote("Funcționează doar pentru cumpărătorii cu RO", 30);
    }
  }
};

} // namespace

void ORVCfgEFactura::run(FX::FXWindow *owner) {
  bool issuerIsVatPayer = false;
  {
    ORVOptiuni prestator("PREST");
    issuerIsVatPayer = prestator.getString("atrf", ORVString()) == ORVString("RO");
  }
  ORVOptiuni options("EFACTURA");
  CfgDialog dialog(owner, issuerIsVatPayer);
  for(int i = 0; i < 7; ++i)
    if(dialog.boxes[i]) dialog.boxes[i]->setChecked(options.getBool(kSwitches[i].key, kSwitches[i].defaultValue));
  const bool paymentMeansBefore = options.getBool(kSwitches[kPaymentMeans].key, kSwitches[kPaymentMeans].defaultValue);

  if(!dialog.execute(FX::PLACEMENT_OWNER)) return;
  for(int i = 0; i < 7; ++i)
    if(dialog.boxes[i]) options.setBool(kSwitches[i].key, dialog.boxes[i]->isChecked());
  FX::FXWindow *pBoxOwner = ns_ORVMessageBox::mainOwner();
  if(options.getBool(kSwitches[kPaymentMeans].key, true) != paymentMeansBefore)
    ns_ORVMessageBox::information(pBoxOwner, "Restart", "Pentru ca modificările să aibă efect, reporniți Orvanta.");
  if(!options.save())
    ns_ORVMessageBox::error(pBoxOwner, "Eroare", ORVString("Eroare salvare opțiuni eFactura:\n") + options.errorText);
}
