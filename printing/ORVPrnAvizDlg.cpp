// The delivery-note print dialog. The note goes through the invoice page with noVat and
// compactTotals, so that neither a VAT column nor a regime text can appear whatever the
// issuer's fiscal attribute; benef_tip stays empty, so lines carry no code prefix.

#include "printing/ORVPrnAvizDlg.h"

#include "models/ORVModelAviz.h"
#include "models/ORVModelFactura.h"
#include "printing/ORVFacturaPage.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnSheetLayout.h"

// Registers the dialog class with FOX under ORVPrnPageDlg, with no message map of its own.
FXIMPLEMENT(ORVPrnAvizDlg, ORVPrnPageDlg, nullptr, 0)

ORVPrnAvizDlg::ORVPrnAvizDlg(FX::FXWindow *owner) : ORVPrnPageDlg(owner, "Tipareste aviz", kSection) {
  // The logo check and the layout combos are added in this order under the page dialog's own
  // controls; the size combo offers only two sizes, small and normal.
  addLogoCheck();
  addLayoutCombos("   Dim. font:", "Mică\nNormală", 2);
}

// The dialog opens preset from the settings in kSection and shows the note's series, its number
// and its date written with '-' separators.
int ORVPrnAvizDlg::run(Options& out, const ORVModelAviz& aviz) {
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), kSection);
  readPageSettings();
  showDocument(aviz.serie, ORVString::formatted("%d", aviz.nr), aviz.data.toDisplayDate('-'), 8, 8);

  // On cancel it returns here, before any setting is written or `out` is touched.
  if(!choosePrinter(choice)) return 0;

  writePageSettings(out, choice);
  // Removes from `out` the choices whose controls were disabled.
  dropDisabledChoices(out);
  return 1;
}

// Fields of ORVModelFactura that are not assigned here, such as benef_tip, keep the values a fresh
// model starts with.
void ORVPrnAvizDlg::toFactura(const ORVModelAviz& a, ORVModelFactura& f) {
  f.id = a.id;
  f.ins_time = a.ins_time;
  f.mod_time = a.mod_time;
  f.emis_de = a.emis_de;
  f.anulat = a.anulat;
  f.serie = a.serie;
  f.nr = a.nr;
  f.data = a.data;
  f.moneda = a.moneda;
  f.moneda_multi = a.moneda_multi;
  f.curs_valutar = a.curs_valutar;
  f.cv_moneda = a.cv_moneda;
  f.cv_multi = a.cv_multi;
  f.cv_xrate = a.cv_xrate;
  f.prest_den = a.prest_den;
  f.prest_plucru = a.prest_plucru;
  f.prest_sediu = a.prest_sediu;
  f.prest_localitate = a.prest_localitate;
  f.prest_judet = a.prest_judet;
  f.prest_tara = a.prest_tara;
  f.prest_atrf = a.prest_atrf;
  f.prest_cui = a.prest_cui;
  f.prest_regcom = a.prest_regcom;
  f.prest_cont1 = a.prest_cont1;
  f.prest_banca1 = a.prest_banca1;
  f.prest_cont2 = a.prest_cont2;
  f.prest_banca2 = a.prest_banca2;
  f.prest_cont3 = a.prest_cont3;
  f.prest_banca3 = a.prest_banca3;
  f.prest_cont4 = a.prest_cont4;
  f.prest_banca4 = a.prest_banca4;
  f.prest_telefon = a.prest_telefon;
  f.prest_mobil = a.prest_mobil;
  f.prest_fax = a.prest_fax;
  f.prest_email = a.prest_email;
  f.prest_web = a.prest_web;
  f.prest_capsoc = a.prest_capsoc;
  f.benef_den = a.benef_den;
  f.benef_plucru = a.benef_plucru;
  f.benef_sediu = a.benef_sediu;
  f.benef_localitate = a.benef_localitate;
  f.benef_judet = a.benef_judet;
  f.benef_tara = a.benef_tara;
  f.benef_atrf = a.benef_atrf;
  f.benef_cui = a.benef_cui;
  f.benef_regcom = a.benef_regcom;
  f.benef_cont = a.benef_cont;
  f.benef_banca = a.benef_banca;
  f.deleg_nume = a.deleg_nume;
  f.deleg_ci_seria = a.deleg_ci_seria;
  f.deleg_ci_nr = a.deleg_ci_nr;
  f.deleg_ci_pol = a.deleg_ci_pol;
  f.deleg_mij_trans = a.deleg_mij_trans;
  f.deleg_mij_trans_nr = a.deleg_mij_trans_nr;
  f.deleg_data = a.deleg_data;
  f.deleg_ora = a.deleg_ora;
  f.val = a.val;
  // A note carries no VAT, so its value also serves as the total: val 150.00 gives tot 150.00 and
  // tva 0, with all four VAT rates zeroed.
  f.tot = a.val;
  f.tva = 0;
  f.cota_tva_1 = f.cota_tva_2 = f.cota_tva_3 = f.cota_tva_4 = 0;
  f.produse = a.produse;
  f.obs = a.obs;
}

// The model is converted before the dialog runs; the dialog lives in its own block, so it is
// destroyed before any copy is drawn.
void ORVPrnAvizDlg::print(const ORVModelAviz& aviz) {
  ORVModelFactura factura;
  toFactura(aviz, factura);
  Options options;
  {
    ORVPrnAvizDlg dialog(nullptr);
    if(!dialog.run(options, aviz)) return;
  }
  // The PDF base name uses the "av_" prefix and a number padded to six digits: nr 42 becomes
  // "000042".
  const ORVString base = ORVPrnOldOutput::baseName("av_", aviz.data, aviz.serie,
                                                   ORVString::formatted("%06lld", static_cast<long long>(aviz.nr)));
  ORVFacturaPageCtx page;
  page.paramTable = "param_avize";
  page.title = "AVIZ DE ÎNSOŢIRE\nA MĂRFII";
  page.totalLabel = "Total";
  page.noVat = true;
  page.compactTotals = true;
  printCopies(options, ORVPrnDocKind::Aviz, page, factura, base, "Eroare tiparire aviz", "Eroare tipărire aviz:");
}
