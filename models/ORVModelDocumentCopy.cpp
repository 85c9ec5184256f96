// The copy-in operations of the generated document classes (delivery notes, invoices,
// proformas, receipts): the issuing company's data, the defaults of the kind's parameter
// row, and a receipt filled from its invoice. They fill members only and write nothing;
// they are declared in the table descriptions and live here, outside the generated code.
#include "models/ORVModelAvizBase.h"
#include "models/ORVModelChitantaBase.h"
#include "models/ORVModelFacturaBase.h"
#include "models/ORVModelParamAvizBase.h"
#include "models/ORVModelParamChitantaBase.h"
#include "models/ORVModelParamFacturaBase.h"
#include "models/ORVModelParamProformaBase.h"
#include "models/ORVModelPrestator.h"
#include "models/ORVModelProformaBase.h"

namespace {

// The full issuer block: each prest_<field> takes the company's <field>, empty ones too.
template<class Document> void copyPrestator(Document& d, const ORVModelPrestator& p) {
  d.prest_den = p.den;
  d.prest_plucru = p.plucru;
  d.prest_sediu = p.sediu;
  d.prest_localitate = p.localitate;
  d.prest_judet = p.judet;
  d.prest_tara = p.tara;
  d.prest_atrf = p.atrf;
  d.prest_cui = p.cui;
  d.prest_regcom = p.regcom;
  d.prest_cont1 = p.cont1;
  d.prest_banca1 = p.banca1;
  d.prest_cont2 = p.cont2;
  d.prest_banca2 = p.banca2;
  d.prest_cont3 = p.cont3;
  d.prest_banca3 = p.banca3;
  d.prest_cont4 = p.cont4;
  d.prest_banca4 = p.banca4;
  d.prest_telefon = p.telefon;
  d.prest_mobil = p.mobil;
  d.prest_fax = p.fax;
  d.prest_email = p.email;
  d.prest_web = p.web;
  d.prest_capsoc = p.capsoc;
}

// The defaults that delivery notes, invoices and proformas share; the delegate only
// fills an empty one.
template<class Document, class Param> void copyCommonParam(Document& d, const Param& param) {
  d.serie = param.serie;
  d.nr = param.nr;
  d.emis_de = param.emis_de;
  if(d.deleg_nume.length() == 0) d.deleg_nume = param.deleg_nume;
  d.obs = param.obs;
}

// The four VAT rates offered on invoices and proformas.
template<class Document, class Param> void copyRates(Document& d, const Param& param) {
  d.cota_tva_1 = param.cota_tva_1;
  d.cota_tva_2 = param.cota_tva_2;
  d.cota_tva_3 = param.cota_tva_3;
  d.cota_tva_4 = param.cota_tva_4;
}

} // namespace

ORVModelAvizBase& ORVModelAvizBase::setPrestator(const ORVModelPrestator& prestator) {
  copyPrestator(*this, prestator);
  return *this;
}

ORVModelAvizBase& ORVModelAvizBase::setParam(const ORVModelParamAvizBase& param) {
  copyCommonParam(*this, param);
  return *this;
}

ORVModelFacturaBase& ORVModelFacturaBase::setPrestator(const ORVModelPrestator& prestator) {
  copyPrestator(*this, prestator);
  return *this;
}

ORVModelFacturaBase& ORVModelFacturaBase::setParam(const ORVModelParamFacturaBase& param) {
  copyCommonParam(*this, param);
  copyRates(*this, param);
  tva_la_incasare = param.tva_la_incasare;
  termen = param.termen;
  return *this;
}

ORVModelProformaBase& ORVModelProformaBase::setPrestator(const ORVModelPrestator& prestator) {
  copyPrestator(*this, prestator); // benef_tip, which stands among these columns, is kept
  return *this;
}

ORVModelProformaBase& ORVModelProformaBase::setParam(const ORVModelParamProformaBase& param) {
  copyCommonParam(*this, param);
  copyRates(*this, param);
  return *this;
}

ORVModelChitantaBase& ORVModelChitantaBase::setPrestator(const ORVModelPrestator& p) {
  prest_den = p.den;
  prest_plucru = p.plucru;
  prest_sediu = p.sediu;
  prest_localitate = p.localitate;
  prest_judet = p.judet;
  prest_tara = p.tara;
  prest_cui = p.atrf + p.cui; // receipts keep attribute and code as one text
  prest_regcom = p.regcom;
  prest_cont1 = p.cont1;
  prest_banca1 = p.banca1;
  return *this;
}

ORVModelChitantaBase& ORVModelChitantaBase::setParam(const ORVModelParamChitantaBase& param) {
  serie = param.serie;
  nr = param.nr;
  return *this;
}

ORVModelChitantaBase& ORVModelChitantaBase::setFromFactura(const ORVModelFacturaBase& f) {
  id = f.id_chitanta; // the invoice's receipt is updated, or a new one inserted (0)
  id_factura = f.id;
  data = f.data;
  moneda = f.moneda;
  moneda_multi = f.moneda_multi;
  curs_valutar = f.curs_valutar;
  prest_den = f.prest_den;
  prest_plucru = f.prest_plucru;
  prest_sediu = f.prest_sediu;
  prest_localitate = f.prest_localitate;
  prest_judet = f.prest_judet;
  prest_tara = f.prest_tara;
  prest_cui = f.prest_atrf + f.prest_cui;
  prest_regcom = f.prest_regcom;
  prest_cont1 = f.prest_cont1;
  prest_banca1 = f.prest_banca1;
  benef_den = f.benef_den;
  benef_sediu = f.benef_sediu;
  benef_localitate = f.benef_localitate;
  benef_judet = f.benef_judet;
  benef_tara = f.benef_tara;
  benef_atrf = f.benef_atrf;
  benef_cui = f.benef_cui;
  benef_regcom = f.benef_regcom;
  val = f.tot;
  return *this;
}
