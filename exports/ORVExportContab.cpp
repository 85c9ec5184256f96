// Both exports read their invoices with one query ordered by date, series and number, build
// the whole output before touching the disk and write it under a temporary name that is
// renamed over the target only when every byte was written: a failed export leaves no file.
#include "exports/ORVExportContab.h"

#include "core/ORVDateTime.h"
#include "core/ORVException_old.h"
#include "core/ORVReplacingFileStream.h"
#include "core/ORVXlsWriter.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "exports/ORVBulkSetupDlg.h"
#include "exports/ORVExportsImages.h"
#include "exports/ORVSagaXml.h"
#include "masterdata/ORVJudete.h"
#include "masterdata/ORVTari.h"
#include "models/ORVModelFactura.h"
#include "models/ORVModelProdus.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVToolButton.h"

#include <cmath>

namespace {

// This is the common heading of the export error boxes; run uses it for Charisma failures and
// exportSaga uses it for read failures.
const char *const kFailed = "Nu se poate efectua exportul.";
const char *const kCharisma = "Charisma";
const char *const kSaga = "SAGA C.";
// This is appended after the WHERE part in both readers. Invoices, and therefore output rows,
// follow date, then series, then number, and the Charisma file name comes from the earliest
// invoice.
const char *const kOrder = " ORDER BY data, serie, nr";
// This VAT text marks a reverse-charge line: procTva turns it into an empty rate and addSagaLines
// sets the invoice's TaxareInversa to "Da". charismaCotaTva returns it unchanged because it has no
// '%'.
const char *const kReverseCharge = "taxare inversă";

// The column order is fixed: 0 is the id, 1 to 32 match kSagaColumns one by one, and 33 holds the
// product lines, so a new column here means changing both tables. The CIF columns join the
// attribute prefix and the code: "RO" and "123" give "RO123", and a NULL prefix adds nothing.
const char *const kSagaQuery =
    "SELECT id,id_efactura,serie || '-' || nr,STRFTIME('%d.%m.%Y', data),STRFTIME('%d.%m.%Y', scadenta),"
    "(CASE WHEN tva_la_incasare = 1 THEN 'Da' ELSE 'Nu' END),moneda,obs,prest_den,"
    "TRIM(COALESCE(prest_atrf, '') || prest_cui),prest_regcom,prest_sediu,prest_localitate,prest_judet,prest_tara,"
    "prest_banca1,prest_cont1,prest_telefon,prest_email,prest_capsoc,prest_plucru,benef_den,"
    "TRIM(COALESCE(benef_atrf, '') || benef_cui),benef_regcom,benef_sediu,benef_localitate,benef_judet,benef_tara,"
    "benef_banca,benef_cont,benef_phone,benef_email,benef_plucru,produse FROM facturi ";

// The header field of each SAGA query column from 1 to 32 (0 is the id, 33 the lines).
const ORVSagaFactura::Field kSagaColumns[] = {
    ORVSagaFactura::FacturaIndexSPV,
    ORVSagaFactura::FacturaNumar,
    ORVSagaFactura::FacturaData,
    ORVSagaFactura::FacturaScadenta,
    ORVSagaFactura::FacturaTVAIncasare,
    ORVSagaFactura::FacturaMoneda,
    ORVSagaFactura::FacturaInformatiiSuplimentare,
    ORVSagaFactura::FurnizorNume,
    ORVSagaFactura::FurnizorCIF,
    ORVSagaFactura::FurnizorNrRegCom,
    ORVSagaFactura::FurnizorAdresa,
    ORVSagaFactura::FurnizorLocalitate,
    ORVSagaFactura::FurnizorJudet,
    ORVSagaFactura::FurnizorTara,
    ORVSagaFactura::FurnizorBanca,
    ORVSagaFactura::FurnizorIBAN,
    ORVSagaFactura::FurnizorTelefon,
    ORVSagaFactura::FurnizorMail,
    ORVSagaFactura::FurnizorCapital,
    ORVSagaFactura::FurnizorInformatiiSuplimentare,
    ORVSagaFactura::ClientNume,
    ORVSagaFactura::ClientCIF,
    ORVSagaFactura::ClientNrRegCom,
    ORVSagaFactura::ClientAdresa,
    ORVSagaFactura::ClientLocalitate,
    ORVSagaFactura::ClientJudet,
    ORVSagaFactura::ClientTara,
    ORVSagaFactura::ClientBanca,
    ORVSagaFactura::ClientIBAN,
    ORVSagaFactura::ClientTelefon,
    ORVSagaFactura::ClientMail,
    ORVSagaFactura::ClientInformatiiSuplimentare,
};
// This is also the end of the header loop in readSaga, so kSagaColumns must hold exactly
// kSagaLinesColumn - 1 entries.
constexpr int kSagaLinesColumn = 33;

// Dates come as YYYYMMDD text, which charismaFileName slices by position; readCharisma reads the
// columns by these indices and skips column 8.
const char *const kCharismaQuery = "SELECT serie,nr,STRFTIME('%Y%m%d', data),STRFTIME('%Y%m%d', scadenta),prest_cui,"
                                   "moneda,cv_multi,cv_xrate,benef_den,benef_plucru,produse FROM facturi ";

// There is one title per sheet column, 0 to 24, in row 0. writeCharismaLine fills every column
// except 2, 4 and 22, which stay empty.
const char *const kCharismaTitles[] = {
    "Selected",
    "TipDoc",
    "Prefix",
    "Serie",
    "Sufix",
    "NumarDoc",
    "DataDoc",
    "DataScadenta",
    "PartnerCode",
    "Moneda",
    "Curs",
    "Valoare_fara_TVA",
    "ValoareTVA",
    "ValoareTotala",
    "Gestiune",
    "ItemCode",
    "UM",
    "CotaTVA",
    "Qtty",
    "Pret",
    "TVA",
    "Amount",
    "LOT",
    "DataEmitere",
    "LocatieDestinatie",
};

// A NULL column reads as an empty string, so the later code never sees a null pointer.
std::string column(const ORVSQLRecordset& rows, int c) {
  const char *z = rows.get(c);
  return z ? z : "";
}

double number(const ORVString& text) {
  return ORVSQLRecordset::parseDouble(text.text(), text.length());
}

// Both readers call this after their loop, so a filter that matches no invoice ends the export
// with this message before any file is opened.
void throwIfEmpty(bool empty) {
  if(empty) throw ORVException_old("Nu s-au găsit înregistrări.", "Motiv");
}

// A county or country name replaced by its code; a name without a code stays as typed.
void toCode(std::string& value, ORVString (*getCode)(const ORVString&)) {
  // An empty value stays empty instead of being looked up.
  if(value.empty()) return;
  const ORVString code = getCode(ORVString(value));
  if(code.length()) value = code.toStdString();
}

// A rate such as "19%" gives "19", the reverse-charge text gives an empty rate, and any other text
// without '%' gives "0".
std::string procTva(const ORVString& vat) {
  if(vat.endsWith("%")) return vat.left(vat.length() - 1).toStdString();
  return vat == kReverseCharge ? std::string() : std::string("0");
}

// The lines of one invoice; a blank line (a trailing LF, an empty middle line) writes nothing.
std::vector<ORVString> linesOf(const std::string& produse) {
  std::vector<ORVString> lines;
  for(const ORVString& piece : ORVString(produse).split('\n'))
    if(!piece.isBlank()) lines.push_back(piece);
  return lines;
}

// The ordinal counts only the kept lines, so numbering runs 1, 2, 3 with no gaps for blank lines.
// One reverse-charge line is enough to mark the whole invoice, whose "Nu" default readSaga sets
// beforehand.
void addSagaLines(ORVSagaFactura& f, const std::string& produse) {
  int ordinal = 0;
  for(const ORVString& text : linesOf(produse)) {
    const ORVModelProdus p = ORVModelProdus::fromText(text, false);
    ORVSagaLinie l;
    l[ORVSagaLinie::LinieNrCrt] = std::to_string(++ordinal);
    l[ORVSagaLinie::Gestiune] = "MARFURI";
    l[ORVSagaLinie::Descriere] = p.den.toStdString();
    l[ORVSagaLinie::CodArticolClient] = p.sku.toStdString();
    l[ORVSagaLinie::UM] = p.um.toStdString();
    l[ORVSagaLinie::Cantitate] = p.qty.toStdString();
    l[ORVSagaLinie::Pret] = p.pret_fara_tva.toStdString();
    l[ORVSagaLinie::Valoare] = p.val_fara_tva.toStdString();
    l[ORVSagaLinie::ProcTVA] = procTva(p.cota_tva);
    l[ORVSagaLinie::TVA] = p.val_tva.toStdString();
    if(p.cota_tva == kReverseCharge) f[ORVSagaFactura::FacturaTaxareInversa] = "Da";
    f.lines.push_back(std::move(l));
  }
}

// One invoice of the Charisma sheet as its rows need it.
struct CharismaInvoice {
  // The fields keep the query's text values; nr is read as a 64-bit integer for the zero-padded
  // file name and the NumarDoc cell.
  ORVString serie, data, scadenta, cui, moneda, plucru;
  int64_t nr = 0;
  int multi = 1;
  double rate = 0;
  std::vector<std::vector<ORVString>> lines; // each line's TAB-separated fields
};

std::vector<CharismaInvoice> readCharisma(const ORVString& condition, const ORVSQLBinds& binds) {
  ORVSQLRecordset rows(openDatabase("ORVExportContab::writeCharisma()"));
  rows.exec(kCharismaQuery + condition + kOrder, binds);
  std::vector<CharismaInvoice> invoices;
  while(rows.next()) {
    CharismaInvoice inv;
    inv.serie = column(rows, 0);
    rows.getInt64(1, inv.nr);
    inv.data = column(rows, 2);
    inv.scadenta = column(rows, 3);
    inv.cui = column(rows, 4);
    inv.moneda = column(rows, 5);
    // A multiplier of 0 or less would divide by zero: it counts as 1, as in the invoice list.
    const auto multi = static_cast<long long>(number(column(rows, 6)));
    // The multiplier is truncated toward zero and must fit an int, so "100" gives 100 while "0" or
    // "-5" give 1.
    inv.multi = multi > 0 && multi <= INT32_MAX ? static_cast<int>(multi) : 1;
    const double xrate = std::trunc(number(column(rows, 7)));
    // The rate is the truncated integer divided by 10000 and then by the multiplier. For example,
    // 49750 with multiplier 1 gives 4.975, and 12345 with multiplier 100 gives 0.012345.
    inv.rate = (xrate / 10000) / inv.multi;
    inv.plucru = column(rows, 9);
    for(const ORVString& line : linesOf(column(rows, 10)))
      inv.lines.push_back(line.split('\t'));
    invoices.push_back(std::move(inv));
  }
  throwIfEmpty(invoices.empty());
  return invoices;
}

// Only the first invoice names the file: its YYYYMMDD date becomes YYYY-MM-DD and its number is
// padded to six digits, so 42 gives "000042". A work point adds a "-" suffix, and each piece goes
// through toFileName.
ORVString charismaFileName(const CharismaInvoice& first) {
  const ORVString& d = first.data;
  ORVString name = "fa_" + d.left(4) + "-" + d.mid(4, 2) + "-" + d.mid(6, 2) + "_" + first.serie.toFileName() + "_" +
                   ORVString::formatted("%06lld", static_cast<long long>(first.nr)).toFileName();
  if(first.plucru.length()) name.append("-").append(first.plucru.toFileName());
  return name + ".xls";
}

ORVString field(const std::vector<ORVString>& fields, size_t i) {
  // A line with fewer fields gets empty texts for the missing ones, so a short line still writes a
  // full row.
  return i < fields.size() ? fields[i] : ORVString();
}

void writeCharismaLine(ORVXlsWriter& xls, uint16_t r, const CharismaInvoice& inv, const std::vector<ORVString>& f) {
  // The third argument of each write matches the position of a format in the list that writeSheet
  // passes to writeSheetStart: 1 is "0", 2 is "0.00", 3 is "0.0000" and 4 is "0.000000".
  const double value = number(field(f, 7)), vat = number(field(f, 9));
  xls.writeInteger(r, 0, 1, 1);
  xls.writeLabel(r, 1, 0, "FFA");
  xls.writeLabel(r, 3, 0, inv.serie);
  xls.writeNumber(r, 5, 1, static_cast<double>(inv.nr));
  xls.writeLabel(r, 6, 0, inv.data);
  xls.writeLabel(r, 7, 0, inv.scadenta);
  xls.writeLabel(r, 8, 0, inv.cui);
  xls.writeLabel(r, 9, 0, inv.moneda);
  // RON invoices get rate 1. Other currencies get the computed rate with four decimals, or with
  // six when a multiplier above 1 makes the rate small.
  if(inv.moneda == "RON")
    xls.writeInteger(r, 10, 1, 1);
  else
    xls.writeNumber(r, 10, inv.multi == 1 ? 3 : 4, inv.rate);
  xls.writeNumber(r, 11, 3, value);
  xls.writeNumber(r, 12, 3, vat);
  // The total is the value plus the VAT, computed here rather than read from the line; the same
  // two numbers also fill columns 20 and 21.
  xls.writeNumber(r, 13, 3, value + vat);
  xls.writeLabel(r, 14, 0, "VanzareSCZ");
  xls.writeLabel(r, 15, 0, ORVExportContab::charismaItemCode(f));
  xls.writeLabel(r, 16, 0, field(f, 4));
  xls.writeLabel(r, 17, 0, ORVExportContab::charismaCotaTva(field(f, 8)));
  xls.writeNumber(r, 18, 2, number(field(f, 5)));
  xls.writeNumber(r, 19, 2, number(field(f, 6)));
  xls.writeNumber(r, 20, 2, vat);
  xls.writeNumber(r, 21, 2, value);
  xls.writeLabel(r, 23, 0, inv.data);
  xls.writeLabel(r, 24, 0, inv.plucru);
}

// A non-zero error code from the file layer becomes an exception that carries the path, which run
// then shows.
void failIf(int error, const ORVString& path) {
  if(error != 0) throw ORVException_old(error, path);
}

void writeSheet(const ORVString& path, const std::vector<CharismaInvoice>& invoices) {
  ORVReplacingFile out;
  // The file is opened with mode 0666 before any record is written, and an open error aborts the
  // export through failIf.
  failIf(out.open(path, 0666), path);
  ORVReplacingFileStream stream(out);
  stream.open(FX::FXStreamSave, 8192);
  // BIFF records are little-endian, so the byte order is set explicitly rather than left to the
  // stream's default.
  stream.setBigEndian(false);
  ORVXlsWriter xls(stream);
  xls.writeSheetStart({"General", "0", "0.00", "0.0000", "0.000000", "dd/mm/yyyy"});
  for(int c = 0; c < static_cast<int>(std::size(kCharismaTitles)); ++c)
    xls.writeLabel(0, static_cast<uint16_t>(c), 0, kCharismaTitles[c]);
  // Data rows start at 1, below the titles. The line limit in writeCharisma keeps this 16-bit
  // counter from wrapping, because 65535 lines end at row 65535.
  uint16_t row = 1;
  for(const CharismaInvoice& inv : invoices)
    for(const std::vector<ORVString>& line : inv.lines)
      writeCharismaLine(xls, row++, inv, line);
  // The EOF record closes the sheet; the bytes replace the target only when commit returns 0.
  xls.writeEmptyRecord(ORVXlsWriter::kEof);
  failIf(stream.commit(), path);
}

} // namespace

ORVExportContab::SetupDlg::SetupDlg(FX::FXWindow *owner)
    : ORVDialogBox(owner, "Export pentru contabilitate", g_imgExpCubes) {
  auto *frame = new FX::FXVerticalFrame(contentFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 7, 7, 7, 4, 4);
  // The user cannot type into this static combo; run compares its text with the two names appended
  // below.
  typeCombo = new ORVComboBox(frame, 40, nullptr, 0, FX::COMBOBOX_STATIC | FX::FRAME_SUNKEN | FX::FRAME_THICK);
  typeCombo->appendItem(kCharisma);
  typeCombo->appendItem(kSaga);
  typeCombo->setNumVisible(2);
  auto *row = new FX::FXHorizontalFrame(frame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  folderField = new ORVTextField(row, 40, nullptr, 0, FX::TEXTFIELD_NORMAL | FX::LAYOUT_FILL_X | FX::LAYOUT_CENTER_Y);
  new ORVToolButton(row, "Selectează folderul unde se va salva exportul", g_imgExpFolder,
                    [this](ORVToolButton *) { ORVBulkSetupDlg::chooseFolder(this, folderField); });
  onlyCurrentCheck = new FX::FXCheckButton(frame, "Exportă doar factura curentă");
  openDirCheck = new FX::FXCheckButton(frame, "Deschide folderul în care se va salva exportul");
  auto *buttons = new FX::FXHorizontalFrame(buttonFrame, FX::LAYOUT_CENTER_X | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 4, 4,
                                            4, 4, 8, 0);
  auto *accept = new ORVButtonConfirm(buttons, "&Exportă", this);
  new ORVButtonCancel(buttons, "&Renunţă", this);
  // Focus starts on "&Exportă", so pressing Enter starts the export.
  accept->setFocus();
}

FX::FXuint ORVExportContab::SetupDlg::run() {
  FX::FXRegistry& reg = getApp()->reg();
  // Missing entries fall back to Charisma, to exporting more than the current invoice, and to
  // opening the folder. An empty stored folder falls back to the documents folder.
  typeCombo->set(reg.readStringEntry(kSection, "type", kCharisma));
  ORVString folder = reg.readStringEntry(kSection, "destdir", "");
  if(folder.length() == 0) folder = ORVPlatform::documentsDir();
  folderField->setText(folder.text());
  onlyCurrentCheck->setCheck(reg.readBoolEntry(kSection, "onlycurr", false));
  openDirCheck->setCheck(reg.readBoolEntry(kSection, "opendir", true));
  const FX::FXuint result = execute(FX::PLACEMENT_OWNER);
  // The registry is written after execute returns and before the caller checks the result.
  reg.writeStringEntry(kSection, "type", typeCombo->getText().text());
  reg.writeStringEntry(kSection, "destdir", folderField->getText().text());
  reg.writeBoolEntry(kSection, "onlycurr", onlyCurrentCheck->getCheck() == TRUE);
  reg.writeBoolEntry(kSection, "opendir", openDirCheck->getCheck() == TRUE);
  return result;
}

void ORVExportContab::run(int currentId, const ORVString& from, const ORVString& to, const ORVString& series,
                          const ORVString& number, const ORVString& partnerName, const ORVString& workPoint,
                          bool cancelledOnly, bool notSentOnly, int paymentFlags) {
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  SetupDlg dialog(owner);
  // A zero result means the dialog was cancelled, and nothing is exported.
  if(!dialog.run()) return;
  ORVSQLBinds binds;
  ORVString condition;
  if(dialog.onlyCurrentCheck->getCheck() == TRUE) {
    // With only the current invoice, an id that matches no row ends in the "no records" error
    // rather than in an empty file.
    condition = " WHERE id = ?";
    binds.add(ORVSQLBind(static_cast<int32_t>(currentId)));
  }
  else {
    // Otherwise the list's filter builds the WHERE part and its binds, so the export selects the
    // same invoices as that filter.
    condition = ORVModelFactura::buildFilter(binds, from, to, series, number, partnerName, workPoint, cancelledOnly,
                                             notSentOnly, paymentFlags);
  }
  const ORVString folder = dialog.folderField->getText().text();
  const ORVString type = dialog.typeCombo->getText().text();
  bool written = false;
  // Charisma errors are caught here, while exportSaga shows its own. A type text that matches
  // neither name exports nothing and shows no message.
  if(type == kCharisma) {
    try {
      writeCharisma(folder, condition, binds);
      written = true;
    }
    catch(const ORVException_old& e) {
      ns_ORVMessageBox::exception(owner, "Eroare", kFailed, e);
    }
  }
  else if(type == kSaga) {
    written = exportSaga(folder, condition, binds);
  }
  // The folder opens only after a successful write and only when its box was checked; a failure to
  // open is reported with the platform's error text.
  if(!written || dialog.openDirCheck->getCheck() != TRUE) return;
  ORVString error;
  if(!ORVPlatform::openDir(folder, &error)) ns_ORVMessageBox::error(owner, "Eroare", error);
}

std::vector<ORVSagaFactura> ORVExportContab::readSaga(const ORVString& condition, const ORVSQLBinds& binds) {
  ORVSQLRecordset rows(openDatabase("ORVExportContab::exportSaga()"));
  rows.exec(kSagaQuery + condition + kOrder, binds);
  std::vector<ORVSagaFactura> facturi;
  while(rows.next()) {
    ORVSagaFactura f;
    // The reverse-charge flag starts as "Nu", so addSagaLines only ever needs to raise it.
    f[ORVSagaFactura::FacturaTaxareInversa] = "Nu";
    for(int c = 1; c < kSagaLinesColumn; ++c)
      f[kSagaColumns[c - 1]] = column(rows, c);
    f.facturaId.value = column(rows, 0);
    // County and country names become their codes wherever a code exists.
    toCode(f[ORVSagaFactura::FurnizorJudet], &ORVJudete::getCode);
    toCode(f[ORVSagaFactura::FurnizorTara], &ORVTari::getCode);
    toCode(f[ORVSagaFactura::ClientJudet], &ORVJudete::getCode);
    toCode(f[ORVSagaFactura::ClientTara], &ORVTari::getCode);
    addSagaLines(f, column(rows, kSagaLinesColumn));
    facturi.push_back(std::move(f));
  }
  throwIfEmpty(facturi.empty());
  return facturi;
}

bool ORVExportContab::exportSaga(const ORVString& folder, const ORVString& condition, const ORVSQLBinds& binds) {
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  std::vector<ORVSagaFactura> facturi;
  try {
    facturi = readSaga(condition, binds);
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(owner, "Eroare", kFailed, e);
    return false;
  }
  // The name holds only today's date, so a second export on the same day replaces the first file.
  const ORVString path = folder + "/F_EXPORT_SAGA_" + ORVDateTime::formatNow("%Y%m%d") + ".xml";
  const ORVString text(ORVSagaXml::document(facturi));
  ORVReplacingFile file;
  int error = file.open(path);
  // Each step runs only after the previous one succeeded, so the first error code is the one shown
  // and a failed write is never committed.
  if(error == 0) error = file.write(text.text(), static_cast<size_t>(text.length()));
  if(error == 0) error = file.commit();
  if(error == 0) return true;
  ns_ORVMessageBox::error(owner, "Eroare",
                          "Nu se poate salva XML-ul pe hard disk.\n\nCale: " + path +
                              "\nMotiv: " + ORVPlatform::errorText(error, ORVString()));
  return false;
}

ORVString ORVExportContab::writeCharisma(const ORVString& folder, const ORVString& condition,
                                         const ORVSQLBinds& binds) {
  const std::vector<CharismaInvoice> invoices = readCharisma(condition, binds);
  // Lines are counted over all invoices before any file exists, so an oversized selection fails
  // without touching the disk.
  size_t lines = 0;
  for(const CharismaInvoice& inv : invoices)
    lines += inv.lines.size();
  if(lines > static_cast<size_t>(kMaxCharismaLines))
    throw ORVException_old("Exportul are " + ORVString::number(lines) +
                               " de linii, iar un fişier .xls primeşte cel mult 65535. Restrângeţi selecţia.",
                           "Motiv");
  const ORVString path = folder + "/" + charismaFileName(invoices.front());
  writeSheet(path, invoices);
  return path;
}

ORVString ORVExportContab::charismaItemCode(const std::vector<ORVString>& fields) {
  // An explicit code in field 1 wins; otherwise the name must begin with ten characters followed
  // by a space.
  const ORVString code = field(fields, 1);
  if(code.length()) return code;
  const ORVString name = field(fields, 3);
  if(name.length() < 11 || name.text()[10] != ' ') return ORVString();
  int dots = 0;
  // The ten characters may be digits with at most one dot. "1234567890 Cablu" gives "1234567890"
  // and "12345.6789 Pix" keeps its dot, while "12.34.5678 X" or any letter gives an empty code.
  for(int i = 0; i < 10; ++i) {
    const char c = name.text()[i];
    if(c == '.')
      ++dots;
    else if(c < '0' || c > '9')
      return ORVString();
  }
  return dots <= 1 ? name.left(10) : ORVString();
}

ORVString ORVExportContab::charismaCotaTva(const ORVString& vat) {
  // A text without '%', such as the reverse-charge text, is returned as it is.
  if(vat.indexOf("%", 0) < 0) return vat;
  const double x = number(vat.left(vat.indexOf("%", 0)).trim());
  // A whole rate gives "TVA" and the integer, so "19 %" gives "TVA19". The 1e9 bound keeps the
  // cast to long long in range, and any other rate, such as 5.5, is formatted by setNum with 2 as
  // its argument.
  if(x == std::floor(x) && std::fabs(x) < 1e9) return "TVA" + ORVString::number(static_cast<long long>(x));
  return "TVA" + ORVString().setNum(x, 2);
}
