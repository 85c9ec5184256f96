// The list-report dialogs. A date the view's filter does not hold is left out of the
// title and the file name, so that no report reads "00-00-0000" or ends its name in "_".

#include "printing/ORVPrnBorderouDlg.h"

#include "core/ORVTextUtils.h"
#include "models/ORVApplicationSettings.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelChitanta.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProforma.h"

// Registers the list-report dialog class with FOX under ORVPrnSetup, with no message map of its
// own.
FXIMPLEMENT(ORVPrnBorderouDlg, ORVPrnSetup, nullptr, 0)

namespace {

// Beneficiary, a document cell such as "A-12" (or "A-12 (EUR)" for a currency other than RON), and
// the date; these fill the Beneficiar, Document and Dată columns.
const char *const kDocumentSelect =
    "SELECT benef_den, serie || '-' || nr || (CASE WHEN moneda = 'RON' THEN '' ELSE ' (' || moneda || ')' END), data";
// Converts an amount to RON: val 100 with curs_valutar 4.9 and moneda_multi 1 gives 490.
const char *const kInRon = "(%s*curs_valutar)/moneda_multi";

// select({"val"}, "avize") adds one converted column and ends with " FROM avize "; the filter text
// and the ORDER BY are appended after it.
ORVString select(std::initializer_list<const char *> amounts, const char *zTable) {
  ORVString sql(kDocumentSelect);
  for(const char *zColumn : amounts)
    sql.append(", ").append(ORVString::formatted(kInRon, zColumn));
  return sql.append(" FROM ").append(zTable).append(" ");
}

// Title; width; kind; align; total; grand total.
const ORVBorderouColumn kFacturi[] = {
    {"Nr. Crt.", 10, 0, 2, false, false},        {"Beneficiar", 0, 0, 0, false, false},
    {"Document", 24, 0, 0, false, false},        {"Dată", 24, 2, 1, false, false},
    {"Valoare\n- RON -", 18, 1, 2, true, false}, {"TVA\n- RON -", 18, 1, 2, true, false},
    {"Total\n- RON -", 18, 1, 2, true, true},    {}};
// With the paid column there are seven data columns for the seven query columns; the amounts
// narrow to 16 mm, so the shared Beneficiar width on A4 drops from 68 to 58 mm.
const ORVBorderouColumn kFacturiAchitat[] = {{"Nr. Crt.", 10, 0, 2, false, false},
                                             {"Beneficiar", 0, 0, 0, false, false},
                                             {"Document", 24, 0, 0, false, false},
                                             {"Dată", 24, 2, 1, false, false},
                                             {"Valoare\n- RON -", 16, 1, 2, true, false},
                                             {"TVA\n- RON -", 16, 1, 2, true, false},
                                             {"Total\n- RON -", 16, 1, 2, true, true},
                                             {"Achitat\n- RON -", 16, 1, 2, true, false},
                                             {}};
const ORVBorderouColumn kProforme[] = {
    {"Nr. Crt.", 10, 0, 2, false, false},        {"Beneficiar", 0, 0, 0, false, false},
    {"Document", 25, 0, 0, false, false},        {"Dată", 25, 2, 1, false, false},
    {"Valoare\n- RON -", 20, 1, 2, true, false}, {"TVA\n- RON -", 20, 1, 2, true, false},
    {"Total\n- RON -", 20, 1, 2, true, true},    {}};
const ORVBorderouColumn kAvize[] = {{"Nr. Crt.", 10, 0, 2, false, false},       {"Beneficiar", 0, 0, 0, false, false},
                                    {"Document", 25, 0, 0, false, false},       {"Dată", 25, 2, 1, false, false},
                                    {"Valoare\n- RON -", 20, 1, 2, true, true}, {}};
const ORVBorderouColumn kChitante[] = {{"Nr. Crt.", 10, 0, 2, false, false},       {"Plătitor", 0, 0, 0, false, false},
                                       {"Document", 25, 0, 0, false, false},       {"Dată", 25, 2, 1, false, false},
                                       {"Valoare\n- RON -", 20, 1, 2, true, true}, {}};

// Bit i of paymentFlags names state i: flags 5 (bits 0 and 2) read "achitate, în termen".
const char *const kPaidStates[] = {"achitate", "achitate parţial", "în termen", "scadente", "restante"};

// Each filter hands its values to the model's buildFilter, which adds them to `binds` and returns
// the condition text that goes after the SELECT.
ORVString facturiFilter(ORVSQLBinds& binds, const ORVBorderouFilter& f) {
  return ORVModelFactura::buildFilter(binds, f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.plucru, f.anulat,
                                      f.netransmise, f.paymentFlags);
}
ORVString avizeFilter(ORVSQLBinds& binds, const ORVBorderouFilter& f) {
  return ORVModelAviz::buildFilter(binds, f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.anulat);
}
ORVString chitanteFilter(ORVSQLBinds& binds, const ORVBorderouFilter& f) {
  return ORVModelChitanta::buildFilter(binds, f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.anulat);
}
ORVString proformeFilter(ORVSQLBinds& binds, const ORVBorderouFilter& f) {
  return ORVModelProforma::buildFilter(binds, f.dateFrom, f.dateTo, f.serie, f.nr, f.benef, f.anulat);
}

// Built when the program starts; they must stay above the kind definitions, which take pointers to
// their text as this file is initialised in order.
const ORVString kFacturiSelect = select({"val", "tva", "tot", "achitat_val"}, "facturi");
const ORVString kAvizeSelect = select({"val"}, "avize");
const ORVString kChitanteSelect = select({"val"}, "chitante");
const ORVString kProformeSelect = select({"val", "tva", "tot"}, "proforme");

// Fills only the fields common to every kind; plucru, netransmise and paymentFlags keep their
// defaults unless the invoice print sets them.
ORVBorderouFilter filterOf(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie,
                           const ORVString& nr, const ORVString& benef, bool anulat) {
  ORVBorderouFilter f;
  f.dateFrom = dateFrom;
  f.dateTo = dateTo;
  f.serie = serie;
  f.nr = nr;
  f.benef = benef;
  f.anulat = anulat;
  return f;
}

} // namespace

// Only the invoice kind has a paid-column variant and the invoices flag, which enables the
// payment-state caption and the "Achitat" check.
const ORVBorderouKind ORVPrnBorderouFacturiDlg::kind = {"Tipareste borderou de facturi",
                                                        "PrnBordFactDlg",
                                                        "borderou_facturi",
                                                        "Borderou facturi: ",
                                                        " CUMPĂRĂTOR=[",
                                                        " FACTURI=[anulate]",
                                                        true,
                                                        kFacturi,
                                                        kFacturiAchitat,
                                                        kFacturiSelect.text(),
                                                        facturiFilter};
const ORVBorderouKind ORVPrnBorderouAvizeDlg::kind = {"Tipareste borderou de avize",
                                                      "PrnBordAvizDlg",
                                                      "borderou_avize",
                                                      "Borderou avize: ",
                                                      " CUMPĂRĂTOR=[",
                                                      " ANULATE=[DA]",
                                                      false,
                                                      kAvize,
                                                      nullptr,
                                                      kAvizeSelect.text(),
                                                      avizeFilter};
const ORVBorderouKind ORVPrnBorderouChitanteDlg::kind = {"Tipareste borderou de chitante",
                                                         "PrnBordChitDlg",
                                                         "borderou_chitante",
                                                         "Borderou chitanţe: ",
                                                         " PLĂTITOR=[",
                                                         " ANULATE=[DA]",
                                                         false,
                                                         kChitante,
                                                         nullptr,
                                                         kChitanteSelect.text(),
                                                         chitanteFilter};
const ORVBorderouKind ORVPrnBorderouProformeDlg::kind = {"Tipareste borderou de proforme",
                                                         "PrnBordProfDlg",
                                                         "borderou_proforme",
                                                         "Borderou proforme: ",
                                                         " CUMPĂRĂTOR=[",
                                                         " ANULATE=[DA]",
                                                         false,
                                                         kProforme,
                                                         nullptr,
                                                         kProformeSelect.text(),
                                                         proformeFilter};

// The logo check is created and then hidden, so its stored setting is kept but never offered; the
// "Achitat" check exists only for invoices while g_trackPlati is set.
ORVPrnBorderouDlg::ORVPrnBorderouDlg(FX::FXWindow *owner, const ORVBorderouKind& kind)
    : ORVPrnSetup(owner, kind.dialogTitle), m_kind(&kind) {
  m_logo = new FX::FXCheckButton(printerFrame, "Inserează sigla pe document");
  m_logo->hide();
  if(kind.invoices && g_trackPlati) m_paidColumn = new FX::FXCheckButton(printerFrame, "Afişează câmpul \"Achitat\"");
  auto *row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_spacing = addCombo(row, "Spaţiere rânduri:", 8, "Mică\nNormală\nMare", 3, 0);
  row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_family = addCombo(row, "Corp font:", 8, "Arial\nCourier\nTimes", 3, 0);
  m_size = addCombo(row, "   Dimensiune font:", 8, "Mică\nNormală", 2, 0);
}

// The controls are preset from this kind's registry section, with defaults of normal spacing,
// Arial and normal size.
int ORVPrnBorderouDlg::execute(ORVBorderouJob& job, bool& paidColumn) {
  const char *zSection = m_kind->section;
  FX::FXRegistry& reg = getApp()->reg();
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), zSection);
  m_logo->setCheck(reg.readBoolEntry(zSection, "print_logo", true));
  m_logo->disable();
  if(m_paidColumn) m_paidColumn->setCheck(reg.readBoolEntry(zSection, "achitat", g_trackPlati != 0));
  selectIndex(m_spacing, reg.readIntEntry(zSection, "spatiu", 1));
  selectIndex(m_family, reg.readIntEntry(zSection, "font", 0));
  selectIndex(m_size, reg.readIntEntry(zSection, "dimfont", 1));

  // Cancel returns 0 before `job` or any setting is written.
  if(!choosePrinter(choice)) return 0;

  job.printer = choice.printer;
  job.pdfFolder = choice.pdfFolder;
  job.openPdf = choice.openPdf;
  // False whenever the kind has no "Achitat" check.
  paidColumn = m_paidColumn && m_paidColumn->getCheck() == TRUE;
  job.lineSpacing = m_spacing->getCurrentItem();
  job.fontFamily = m_family->getCurrentItem();
  job.fontSize = m_size->getCurrentItem();
  choice.write(getApp(), zSection, isPdfPrinterSelected());
  if(m_paidColumn) reg.writeBoolEntry(zSection, "achitat", paidColumn);
  reg.writeBoolEntry(zSection, "print_logo", m_logo->getCheck() == TRUE);
  reg.writeIntEntry(zSection, "spatiu", job.lineSpacing);
  reg.writeIntEntry(zSection, "font", job.fontFamily);
  reg.writeIntEntry(zSection, "dimfont", job.fontSize);
  // The logo stays off for every report, whatever the stored check says.
  job.printLogo = false;
  return 1;
}

// Each non-empty date is appended through toFileName; equal from and to dates are appended once,
// and no dates leave only the stem.
ORVString ORVPrnBorderouDlg::documentName(const char *zStem, const ORVString& dateFrom, const ORVString& dateTo) {
  ORVString name(zStem);
  if(dateFrom.length() > 0) name.append("_").append(dateFrom.toFileName());
  if(dateTo.length() > 0 && dateTo != dateFrom) name.append("_").append(dateTo.toFileName());
  return name;
}

// Four cases: a single day, a period, from only and to only. Without dates "Borderou facturi: "
// becomes "Borderou facturi".
ORVString ORVPrnBorderouDlg::title(const char *zPrefix, const ORVString& dateFrom, const ORVString& dateTo) {
  ORVString out(zPrefix);
  const bool hasFrom = dateFrom.length() > 0, hasTo = dateTo.length() > 0;
  if(hasFrom && hasTo && dateFrom == dateTo) return out.append(dateToText(dateFrom));
  if(hasFrom && hasTo)
    return out.append("perioada ").append(dateToText(dateFrom)).append(" - ").append(dateToText(dateTo));
  if(hasFrom) return out.append("de la ").append(dateToText(dateFrom));
  if(hasTo) return out.append("până la ").append(dateToText(dateTo));
  // No period: the prefix without its ": ".
  out.trimRight();
  return out.trimRight(':');
}

// With series A and buyer ABC it reads " SERIE=[A] CUMPĂRĂTOR=[ABC*]"; a cancelled filter shows
// only the cancelled caption and never the payment states.
ORVString ORVPrnBorderouDlg::filterCaption(const ORVBorderouKind& kind, const ORVBorderouFilter& f) {
  ORVString out;
  if(f.serie.length() > 0) out.append(" SERIE=[").append(f.serie).append("]");
  if(f.nr.length() > 0) out.append(" NR=[").append(f.nr).append("]");
  if(f.benef.length() > 0) out.append(kind.nameCaption).append(f.benef).append("*]");
  if(f.anulat)
    out.append(kind.cancelledCaption);
  else if(kind.invoices && f.paymentFlags != 0) {
    ORVString states;
    for(int bit = 0; bit < 5; ++bit) {
      if(!(f.paymentFlags & (1 << bit))) continue;
      if(states.length() > 0) states.append(", ");
      states.append(kPaidStates[bit]);
    }
    out.append(" FACTURI=[").append(states).append("]");
  }
  return out;
}

// The binds are cleared first, because the kind's filter appends to them and the bound values must
// match the condition text it returns.
void ORVPrnBorderouDlg::fillJob(const ORVBorderouKind& kind, const ORVBorderouFilter& f, bool paidColumn,
                                ORVBorderouJob& job) {
  job.documentName = documentName(kind.nameStem, f.dateFrom, f.dateTo);
  job.landscape = false;
  job.marginTop = job.marginLeft = job.marginRight = 15;
  job.marginBottom = 5;
  job.title = title(kind.titlePrefix, f.dateFrom, f.dateTo);
  job.filterCaption = filterCaption(kind, f);
  // The paid variant is used only when the user ticked it and the kind has one.
  job.columns = paidColumn && kind.paidColumns ? kind.paidColumns : kind.columns;
  job.binds = ORVSQLBinds();
  job.sql = ORVString(kind.select) + kind.filter(job.binds, f) + " ORDER BY data, serie, nr";
}

// The dialog is destroyed before the report is drawn, and the job is filled only after the user
// chose to print.
void ORVPrnBorderouDlg::print(const ORVBorderouKind& kind, const ORVBorderouFilter& filter) {
  ORVBorderouJob job;
  bool paidColumn = false;
  {
    ORVPrnBorderouDlg dialog(nullptr, kind);
    if(!dialog.execute(job, paidColumn)) return;
  }
  fillJob(kind, filter, paidColumn, job);
  printBorderou(job);
}

// Invoices add work point, not-transmitted and payment-state filters to the common ones.
void ORVPrnBorderouFacturiDlg::print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie,
                                     const ORVString& nr, const ORVString& benef, const ORVString& plucru, bool anulat,
                                     bool netransmise, int paymentFlags) {
  ORVBorderouFilter f = filterOf(dateFrom, dateTo, serie, nr, benef, anulat);
  f.plucru = plucru;
  f.netransmise = netransmise;
  f.paymentFlags = paymentFlags;
  ORVPrnBorderouDlg::print(kind, f);
}

void ORVPrnBorderouAvizeDlg::print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie,
                                   const ORVString& nr, const ORVString& benef, bool anulat) {
  ORVPrnBorderouDlg::print(kind, filterOf(dateFrom, dateTo, serie, nr, benef, anulat));
}

void ORVPrnBorderouChitanteDlg::print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie,
                                      const ORVString& nr, const ORVString& benef, bool anulat) {
  ORVPrnBorderouDlg::print(kind, filterOf(dateFrom, dateTo, serie, nr, benef, anulat));
}

void ORVPrnBorderouProformeDlg::print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie,
                                      const ORVString& nr, const ORVString& benef, bool anulat) {
  ORVPrnBorderouDlg::print(kind, filterOf(dateFrom, dateTo, serie, nr, benef, anulat));
}
