// The delivery register. The notes come from the list's own filter with every value bound;
// the table reads their cells as literal data. A PDF goes through the engine's checked
// write, so a folder that cannot take it is reported and no viewer opens on a missing file.

#include "printing/ORVRegistruLivrariDlg.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "db/ORVSQLBind.h"
#include "db/ORVSQLDatabase.h"
#include "db/ORVSQLRecordset.h"
#include "models/ORVModelAviz.h"
#include "models/ORVModelProdus.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnTable.h"
#include "widgets/ORVMessageBox.h"

#include <cstring>

// Registers the dialog with FOX's run-time type system as a kind of ORVPrnSetup, with no message
// map of its own.
FXIMPLEMENT(ORVRegistruLivrariDlg, ORVPrnSetup, nullptr, 0)

namespace {

// The one message the user sees for either exception type that print catches.
const char *const kFailure = "Nu se poate tipări registrul de livrări.";
// These three tables are indexed through clampIndex by the combo items, in the order the
// constructor lists them. For example, size index 1 gives 11-point cells and a 14-point title, and
// spacing index 2 adds 4 mm to every row.
const char *const kFamilies[3] = {"Arial", "Courier New", "Times New Roman"};
const int kSizes[3] = {9, 11, 14};
const double kSpacingsMm[3] = {0, 2, 4};

// Points are 1/72 inch, so mm(25.4) is 72 and mm(10) is about 28.35.
double mm(double millimetres) {
  return millimetres * 72.0 / 25.4;
}

// A stored or chosen index outside 0..2 (for example 5 or -1) falls back to the first entry of
// each table.
int clampIndex(int index) {
  return index >= 0 && index <= 2 ? index : 0;
}

/// A stored date as DD.MM.YYYY for the caption, which is markup: whatever a stored value
/// holds, none of its characters may turn into bold, italic or a line break.
ORVString captionDate(const ORVString& data) {
  const ORVString shown = data.toDisplayDate('.');
  ORVString out;
  // Copies the display form one byte at a time, leaving out the five markup characters without any
  // placeholder.
  for(const char *p = shown.text(); *p; ++p)
    if(!std::strchr("[]{}^", *p)) out.append(ORVString(p, 1));
  return out;
}

/// The first line of a note's stored lines, as the document line it holds.
ORVModelProdus firstLine(const ORVString& produse) {
  const char *z = produse.text();
  const char *end = std::strchr(z, '\n');
  // Without a newline the whole text is the first line, so an empty produse gives an empty line.
  const ORVString line = end ? ORVString(z, static_cast<int>(end - z)) : produse;
  return ORVModelProdus::fromText(line, false);
}

} // namespace

ORVRegistruLivrariDlg::ORVRegistruLivrariDlg(FX::FXWindow *owner)
    : ORVPrnSetup(owner, "Tipareşte registrul de livrări") {
  // Spacing sits on a row of its own; font family and size share the second row.
  auto *row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_spacing = addCombo(row, "Spaţiere rânduri:", 8, "Mică\nNormală\nMare", 3, 0);
  row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_family = addCombo(row, "Corp font:", 8, "Arial\nCourier\nTimes", 3, 0);
  m_size = addCombo(row, "   Dimensiune font:", 8, "Mică\nNormală\nMare", 3, 0);
}

int ORVRegistruLivrariDlg::run(Options& out) {
  FX::FXRegistry& reg = getApp()->reg();
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), kSection);
  // The defaults 1, 0, 1 match the defaults of Options, so a first run shows the same choices the
  // struct starts with.
  selectIndex(m_spacing, reg.readIntEntry(kSection, "spatiu", 1));
  selectIndex(m_family, reg.readIntEntry(kSection, "font", 0));
  selectIndex(m_size, reg.readIntEntry(kSection, "dimfont", 1));

  // A cancel returns here, before any setting is written or `out` is filled.
  if(!choosePrinter(choice)) return 0;

  out.choice = choice;
  out.spacing = m_spacing->getCurrentItem();
  out.family = m_family->getCurrentItem();
  out.size = m_size->getCurrentItem();
  choice.write(getApp(), kSection, isPdfPrinterSelected());
  reg.writeIntEntry(kSection, "spatiu", out.spacing);
  reg.writeIntEntry(kSection, "font", out.family);
  reg.writeIntEntry(kSection, "dimfont", out.size);
  return 1;
}

ORVRegistruLivrariDlg::Register ORVRegistruLivrariDlg::load(const ORVString& dateFrom, const ORVString& dateTo,
                                                            const ORVString& serie, const ORVString& nr,
                                                            const ORVString& benefPattern, bool anulat) {
  ORVSQLBinds binds;
  // buildFilter fills `binds` and returns only the WHERE text, so no filter value is pasted into
  // the SQL.
  const ORVString where = ORVModelAviz::buildFilter(binds, dateFrom, dateTo, serie, nr, benefPattern, anulat);
  ORVSQLRecordset rs(*g_database);
  rs.exec(ORVString("SELECT data, nr, deleg_mij_trans_nr, deleg_nume, benef_den, produse, benef_plucru FROM avize ") +
              where + " ORDER BY data, serie, nr",
          binds);
  Register out;
  // row starts at 1 because it is printed as the "Nr. Crt." cell.
  for(int row = 1; rs.next(); ++row) {
    ORVString data, number, vehicle, driver, client, produse, workPoint;
    rs.getString(0, data);
    rs.getString(1, number);
    rs.getString(2, vehicle);
    rs.getString(3, driver);
    rs.getString(4, client);
    rs.getString(5, produse);
    rs.getString(6, workPoint);
    if(row == 1) out.firstDate = data;
    // The rows come ordered by date, so this ends as the last row's date. With no rows, both dates
    // stay empty.
    if(data != out.lastDate) out.lastDate = data;
    const ORVModelProdus line = firstLine(produse);
    // Nine cells per note, in the order of the nine columns in tableDef. Reordering either one
    // misplaces every cell after the change.
    out.cells.insert(out.cells.end(), {ORVString::formatted("%d", row), data.toDisplayDate('.'), number, vehicle,
                                       driver, client, line.den, line.qty, workPoint});
  }
  return out;
}

ORVPrnTableDef ORVRegistruLivrariDlg::tableDef(const Register& reg, int spacing, int family, int size) {
  const ORVString font = kFamilies[clampIndex(family)];
  const int points = kSizes[clampIndex(size)];
  ORVPrnTableDef def;
  def.title = ORVString("[Registru livrări]\n") + captionDate(reg.firstDate);
  // A single date when the range holds only one, otherwise "first - last" on the title's second
  // line.
  if(reg.lastDate != reg.firstDate) def.title.append(" - ").append(captionDate(reg.lastDate));
  def.titleWidth = mm(150);
  def.titleFont = font;
  // A body of 9 points gives a 12-point title and a 12-point gap above the header row.
  def.titleSize = points + 3;
  // The fixed columns take 154 mm; "Şofer" and "Client" have width 0 and split what remains
  // equally.
  def.layout.columns = {{"Nr.\nCrt.", mm(11)},
                        {"Data", mm(25)},
                        {"Aviz", mm(20)},
                        {"Nr. auto", mm(24)},
                        {"Şofer", 0},
                        {"Client", 0},
                        {"Sort", mm(17)},
                        {"Canti-\ntate (kg)", mm(17)},
                        {"Punct de lucru", mm(40)}};
  def.layout.font = font;
  def.layout.fontSize = points;
  def.layout.rowSpacing = mm(kSpacingsMm[clampIndex(spacing)]);
  // The cells come from stored data, so their brackets, braces and carets print as they are.
  def.cellText = ORVPrnCellText::Literal;
  return def;
}

ORVString ORVRegistruLivrariDlg::baseName(const Register& reg) {
  ORVString name("registru_livrari_");
  name.append(reg.firstDate.toFileName());
  if(reg.lastDate != reg.firstDate) name.append("_").append(reg.lastDate.toFileName());
  return name;
}

void ORVRegistruLivrariDlg::print(const ORVString& dateFrom, const ORVString& dateTo, const ORVString& serie,
                                  const ORVString& nr, const ORVString& benefPattern, bool anulat) {
  Options options;
  {
    // The dialog lives only in this block and is gone before printing starts. A null owner puts it
    // over the main window.
    ORVRegistruLivrariDlg dialog(nullptr);
    if(!dialog.run(options)) return;
  }
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  try {
    const Register reg = load(dateFrom, dateTo, serie, nr, benefPattern, anulat);
    ORVPrnDoc doc(1, ORVString(), mm(10), mm(5), mm(5), mm(5));
    // Set before ORVPrnTable::print, which takes the document's line width when it builds the
    // table.
    doc.setLineWidth(mm(0.2));
    ORVPrnTable::print(doc, tableDef(reg, options.spacing, options.family, options.size), reg.cells);
    const ORVString base = baseName(reg);
    if(!options.choice.isPdf()) {
      doc.print(options.choice.printer, base);
      // A printer job ends here; a failure while printing still reaches the catches below.
      return;
    }
    const ORVString file = ORVPrnOldOutput::documentName(options.choice, base) + ".pdf";
    // When the write throws, the catch below reports it and the viewer is never opened.
    doc.savePdf(file);
    ORVString error;
    if(options.choice.openPdf && !ORVPlatform::openPdf(file, &error)) ns_ORVMessageBox::error(owner, "Eroare", error);
  }
  catch(const ORVException_old& e) {
    // Both catches show the same box, so the user cannot tell which engine failed.
    ns_ORVMessageBox::exception(owner, "Eroare", kFailure, e);
  }
  catch(const ORVException& e) {
    // The newer engine reports in its own type; the user sees the same box.
    ns_ORVMessageBox::exception(owner, "Eroare", kFailure, ORVException_old(e.message, e.where));
  }
}
