// The proforma print dialog. A proforma is drawn by the invoice page: its columns are copied
// into an invoice model, its numbering width comes from param_proforme, and the sheet
// placement and fonts come from ORVPrnSheetLayout like every other document dialog's.

#include "printing/ORVPrnProformaDlg_old.h"

#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"
#include "printing/ORVFacturaPage.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnSheetLayout.h"

// No message map of its own: messages this dialog does not name are handled by ORVPrnPageDlg's
// map.
FXIMPLEMENT(ORVPrnProformaDlg_old, ORVPrnPageDlg, nullptr, 0)

ORVPrnProformaDlg_old::ORVPrnProformaDlg_old(FX::FXWindow *owner)
    : ORVPrnPageDlg(owner, "Tipareste proforma", kSection) {
  // The base constructor has already added the duplicate check, and a proforma adds no checks of
  // its own, so the logo check comes next and the layout combos follow it.
  addLogoCheck();
  // Only three font sizes are offered here, so the stored size index is shown against this
  // three-item list.
  addLayoutCombos("   Dim. font:", "Mică\nNormală\nMare", 3);
}

int ORVPrnProformaDlg_old::run(Options& out, const ORVModelProforma& proforma) {
  // The printer choice is read from the proforma's own section before the shared controls are
  // preset from that same section.
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), kSection);
  readPageSettings();
  showDocument(proforma.serie, ORVString::formatted("%d", proforma.nr), proforma.data.toDisplayDate('-'), 8, 8);

  // Cancelling returns here before anything is written, so the settings keep their previous values
  // and `out` stays untouched.
  if(!choosePrinter(choice)) return 0;

  // The settings are written before disabled choices are dropped. A tick that the PDF choice
  // disabled is therefore still remembered for the next run with a printer.
  writePageSettings(out, choice);
  dropDisabledChoices(out);
  return 1;
}

// Copies every column the two models name alike, one by one. Any other member of the invoice model
// keeps the value a freshly made ORVModelFactura has.
void ORVPrnProformaDlg_old::toFactura(const ORVModelProforma& p, ORVModelFactura& f) {
  f.id = p.id;
  f.ins_time = p.ins_time;
  f.mod_time = p.mod_time;
  f.emis_de = p.emis_de;
  f.anulat = p.anulat;
  f.serie = p.serie;
  f.nr = p.nr;
  f.data = p.data;
  f.cota_tva_1 = p.cota_tva_1;
  f.cota_tva_2 = p.cota_tva_2;
  f.cota_tva_3 = p.cota_tva_3;
  f.cota_tva_4 = p.cota_tva_4;
  f.moneda = p.moneda;
  f.moneda_multi = p.moneda_multi;
  f.curs_valutar = p.curs_valutar;
  f.cv_moneda = p.cv_moneda;
  f.cv_multi = p.cv_multi;
  f.cv_xrate = p.cv_xrate;
  f.prest_den = p.prest_den;
  f.prest_plucru = p.prest_plucru;
  f.prest_sediu = p.prest_sediu;
  f.prest_localitate = p.prest_localitate;
  f.prest_judet = p.prest_judet;
  f.prest_tara = p.prest_tara;
  f.prest_atrf = p.prest_atrf;
  f.prest_cui = p.prest_cui;
  f.prest_regcom = p.prest_regcom;
  f.prest_cont1 = p.prest_cont1;
  f.prest_banca1 = p.prest_banca1;
  f.prest_cont2 = p.prest_cont2;
  f.prest_banca2 = p.prest_banca2;
  f.prest_cont3 = p.prest_cont3;
  f.prest_banca3 = p.prest_banca3;
  f.prest_cont4 = p.prest_cont4;
  f.prest_banca4 = p.prest_banca4;
  f.prest_telefon = p.prest_telefon;
  f.prest_mobil = p.prest_mobil;
  f.prest_fax = p.prest_fax;
  f.prest_email = p.prest_email;
  f.prest_web = p.prest_web;
  f.prest_capsoc = p.prest_capsoc;
  f.benef_den = p.benef_den;
  f.benef_tip = p.benef_tip;
  f.benef_sediu = p.benef_sediu;
  f.benef_localitate = p.benef_localitate;
  f.benef_judet = p.benef_judet;
  f.benef_tara = p.benef_tara;
  f.benef_atrf = p.benef_atrf;
  f.benef_cui = p.benef_cui;
  f.benef_regcom = p.benef_regcom;
  f.benef_cont = p.benef_cont;
  f.benef_banca = p.benef_banca;
  f.deleg_nume = p.deleg_nume;
  f.deleg_ci_seria = p.deleg_ci_seria;
  f.deleg_ci_nr = p.deleg_ci_nr;
  f.deleg_ci_pol = p.deleg_ci_pol;
  f.deleg_mij_trans = p.deleg_mij_trans;
  f.deleg_mij_trans_nr = p.deleg_mij_trans_nr;
  f.deleg_data = p.deleg_data;
  f.deleg_ora = p.deleg_ora;
  f.val = p.val;
  f.tva = p.tva;
  f.tot = p.tot;
  f.produse = p.produse;
  f.obs = p.obs;
}

void ORVPrnProformaDlg_old::print(const ORVModelProforma& proforma) {
  ORVModelFactura factura;
  toFactura(proforma, factura);
  Options options;
  {
    // The dialog exists only inside this block, so its window is gone before the copies are drawn
    // and sent.
    ORVPrnProformaDlg_old dialog(nullptr);
    if(!dialog.run(options, proforma)) return;
  }
  // The file and job name is built from the prefix "fp_", the date, the series and the number
  // padded to six digits; for example, nr 42 gives "000042".
  const ORVString base = ORVPrnOldOutput::baseName("fp_", proforma.data, proforma.serie,
                                                   ORVString::formatted("%06lld", static_cast<long long>(proforma.nr)));
  ORVFacturaPageCtx page;
  // The invoice page reads the number padding from `zero_prefix` of this table, so proformas are
  // numbered by their own parameter row.
  page.paramTable = "param_proforme";
  page.title = "FACTURĂ PROFORMĂ";
  // Every print failure from here on is reported in error boxes that carry these two proforma
  // texts.
  printCopies(options, ORVPrnDocKind::Proforma, page, factura, base, "Eroare tiparire proforma",
              "Eroare tipărire proformă:");
}
