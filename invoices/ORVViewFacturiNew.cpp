// The invoice view's actions that start or change an invoice: new, clone, reversal, modify
// and a new invoice pre-filled by another document. Each new invoice first passes the issuer
// and parameter checks, which offer their dialogs until the data is there; the number shown
// is the parameters' next one, taken again by the save inside its transaction.
#include "core/ORVDecimal.h"
#include "core/ORVException_old.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "invoices/ORVFacturaCopie.h"
#include "invoices/ORVViewFacturi.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVBufCursValutar.h"
#include "models/ORVModelParam.h"
#include "models/ORVModelPrestator.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVShell.h"

namespace {

FX::FXWindow *boxOwner() {
  return ns_ORVMessageBox::mainOwner();
}

// Why a new invoice cannot take these parameters, and the pronoun of the question that
// offers the parameter dialog; an empty text when it can.
struct ParamProblem {
  ORVString text;
  const char *zPronoun = "";
};

ParamProblem paramProblem(const ORVModelParamFactura& param, int taken, const ORVString& atrf) {
  if(taken > 0)
    return {ORVString("Deja există o factură cu seria '") + param.serie + "' şi numărul '" +
                ORVString::formatted("%lld", static_cast<long long>(param.nr)) + "'",
            ""};
  if(param.serie.length() == 0) return {"Nu este configurată seria facturii", " o"};
  if(param.nr == 0) return {"Nu este configurat numărul facturii", "-l"};
  ORVString attribute(atrf);
  const bool anyRate = param.cota_tva_1 != 0 || param.cota_tva_2 != 0 || param.cota_tva_3 != 0 || param.cota_tva_4 != 0;
  if(attribute.trim().length() == 0 || anyRate) return {};
  return {ORVString("Atributul fiscal al prestatorului este '") + atrf + "', dar cota TVA nu este configurată", " o"};
}

// How many invoices already hold the series and number; both are bound, the number whole.
int countTaken(const ORVModelParamFactura& param) {
  ORVSQLBinds binds;
  binds.add(ORVSQLBind(param.serie)).add(ORVSQLBind(static_cast<long long>(param.nr)));
  return g_database->count("facturi", "serie=? AND nr=?", binds);
}

// Shows the refusal of a foreign-currency invoice while currency invoicing is off; true
// when refused. `zVerb` is the action as the text says it ("clonaţi", "stornaţi" ...).
bool currencyRefused(const ORVString& moneda, const char *zVerb) {
  if(g_valutaFacturi || moneda == "RON") return false;
  ns_ORVMessageBox::error(boxOwner(), "Eroare",
                          ORVString("Nu puteţi să ") + zVerb + " facturi în valută (" + moneda +
                              ") deoarece facturarea în valută este dezactivată.\nPentru a o activa, intraţi în "
                              "Opţiuni -> Facturare şi selectaţi \"Activează facturarea în valută\".");
  return true;
}

// The exchange information of the newest rates held; the rate as ten-thousandths taken from
// its decimal text, so that 4.9731 stays 49731.
void refreshRate(ORVModelFactura& f) {
  if(!g_rateStore) return;
  ORVString value, multiplier;
  g_rateStore->getRate(f.cv_moneda, value, multiplier, false);
  f.cv_multi = multiplier.toInt();
  f.cv_xrate = static_cast<int>(ORVDecimal(value).value / 10000);
}

} // namespace

bool ORVViewFacturi::checkSerieNr(ORVModelFactura& factura) {
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return false;
  factura.setPrestator(prestator);
  for(;;) {
    ORVModelParamFactura param;
    if(!param.load(1)) {
      ns_ORVMessageBox::error(boxOwner(), "Eroare",
                              ORVString("Eroare încărcare parametri factură:\n") + param.errorText);
      return false;
    }
    int taken = 0;
    try {
      taken = countTaken(param);
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(boxOwner(), "Eroare", "Eroare la verificarea conflictului de serie şi număr:", e);
      return false;
    }
    const ParamProblem problem = paramProblem(param, taken, prestator.atrf);
    if(problem.text.length() == 0) {
      factura.setParam(param);
      return true;
    }
    const ORVString question =
        ORVString::formatted("%s.\nDoriţi să%s configuraţi acum?", problem.text.text(), problem.zPronoun);
    if(!ns_ORVMessageBox::question(boxOwner(), "Eroare configurare", question, true)) return false;
    if(!ORVShell::get().runParamFactura(param)) return false;
  }
}

long ORVViewFacturi::newFactura() {
  model.clear();
  model.moneda = "RON";
  model.moneda_multi = 1;
  model.curs_valutar = 1.0;
  if(!checkSerieNr(model)) return 0;
  editor.stornoPending = false;
  editor.modelToForm(model);
  editing = true;
  editor.setMode(ORVGuiFactura::ModeNew);
  return 1;
}

long ORVViewFacturi::cloneFactura() {
  if(model.id == 0) return 0; // nothing shown to clone
  if(currencyRefused(model.moneda, "clonaţi")) return 0;
  const int termen = model.termen;
  if(!checkSerieNr(model)) return 0;
  model.termen = termen; // the clone keeps its own payment term
  ORVFacturaCopie::resetClone(model, g_trackPlati != 0);
  refreshRate(model);
  editor.stornoPending = false;
  editor.modelToForm(model);
  editing = true;
  return 1;
}

long ORVViewFacturi::modifyFactura() {
  if(model.id == 0) return 0;
  if(model.id_efactura != 0 &&
     !ns_ORVMessageBox::question(boxOwner(), "Avertisment",
                                 "Aceasta factură fost deja transmisă la ANAF. Sigur doriți să o modificați?", true))
    return 0;
  if(currencyRefused(model.moneda, "modificaţi")) return 0;
  ORVModelPrestator prestator;
  if(!checkPrestator(prestator)) return 0;
  // A modified invoice is saved with the company data of today.
  model.setPrestator(prestator);
  editing = true;
  return 1;
}

long ORVViewFacturi::stornoFactura() {
  if(model.id == 0) return 0;
  if(currencyRefused(model.moneda, "stornaţi")) return 0;
  auto ask = [](const ORVString& text) { return ns_ORVMessageBox::question(boxOwner(), "Avertisment", text, true); };
  if(model.id_fact_storno != 0 && !ask("Această factură a fost deja stornată. Sigur doriți să o stornați din nou?"))
    return 0;
  if(model.id_fact_stornata != 0 &&
     !ask("Această factură este deja o stornare. Sigur este o idee bună să stornați o stornare?"))
    return 0;
  const ORVDecimal paid(model.achitat_val), total(model.tot);
  if(paid.value > 0 && !ask(ORVString("Această factură este achitată ") +
                            (paid.value >= total.value ? "complet" : "parțial") + ". Sigur doriți să o stornați?"))
    return 0;
  ORVFacturaCopie::Stornata stornata;
  stornata.id = model.id;
  stornata.serie = model.serie;
  stornata.nr = model.nr;
  stornata.data = displayDate(model.data);
  model.id_fact_stornata = model.id;
  if(!checkSerieNr(model)) return 0;
  ORVFacturaCopie::makeStorno(model, stornata);
  stornoSource = stornata.id;
  editor.modelToForm(model);
  editing = true;
  editor.stornoPending = true;
  return 1;
}

bool ORVViewFacturi::newFacturaFromModel(ORVModelFactura& source, bool firstVatRate) {
  if(editing) {
    ns_ORVMessageBox::error(this, "Avertisment", "Aveţi deja o factură în curs de editare.");
    return false;
  }
  // The numbering puts the parameters' observations in; a pre-filled invoice keeps those of
  // the document it is made from.
  const ORVString obs = source.obs;
  if(!checkSerieNr(source)) return false;
  if(obs.length() > 0) source.obs = obs;
  if(firstVatRate || source.prest_atrf.length() == 0) ORVFacturaCopie::applyFirstVatRate(source);
  // Every column, the after-save callback, the links to the delivery note and proforma
  // and the kept series and number.
  model = source;
  editor.stornoPending = false;
  stornoSource = 0;
  editor.modelToForm(model);
  editor.recalculate();
  editor.setMode(ORVGuiFactura::ModeNew);
  editing = true;
  return true;
}
