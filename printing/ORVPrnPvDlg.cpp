// Each report's file and job carry its kind and number, so that printing one report never
// replaces the file of another. "Two copies" sends the same job twice: the raw queues the
// office uses ignore a copies option.

#include "printing/ORVPrnPvDlg.h"

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/platform/ORVPlatform.h"
#include "models/ORVModelPvc.h"
#include "models/ORVModelPvi.h"
#include "models/ORVModelSetare.h"
#include "printing/ORVPrnDoc.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnPvPage.h"
#include "widgets/ORVMessageBox.h"

#include <exception>

// Three classes are registered, none with a message map of its own.
FXIMPLEMENT(ORVPrnPvDlg, ORVPrnSetup, nullptr, 0)
FXIMPLEMENT(ORVPrnPvcDlg, ORVPrnPvDlg, nullptr, 0)
FXIMPLEMENT(ORVPrnPviDlg, ORVPrnPvDlg, nullptr, 0)

namespace {

// Points per millimetre: 72 points per inch divided by 25.4 mm per inch, about 2.835.
constexpr double kMm = 72.0 / 25.4;
const char *const kLoadError = "Eroare la încărcarea procesului-verbal:";
const char *const kPrintError = "Eroare tipărire proces-verbal:";

/// A line to fill in by hand for an empty field.
ORVString orBlank(const ORVString& value, int width) {
  // An empty value becomes `width` underscores; for example, a width of 12 gives a 12-character
  // line to write on.
  return value.length() > 0 ? value : ORVString(std::string(static_cast<size_t>(width), '_'));
}

/// Shows any exception of the program's two kinds, or a standard one, in the same box.
template<class Fn> bool guarded(const char *zText, Fn fn) {
  // The owner is looked up once, before the call, so every box has the same parent.
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  // Returns true only when `fn` returns normally. An exception of any type other than the three
  // caught here goes on to the caller.
  try {
    fn();
    return true;
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::exception(owner, "Eroare", zText, e);
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(owner, "Eroare", ORVString(zText) + "\n\n" + e.message);
  }
  catch(const std::exception& e) {
    ns_ORVMessageBox::error(owner, "Eroare", ORVString(zText) + "\n\n" + e.what());
  }
  return false;
}

/// The texts both reports share.
template<class Report> ORVPrnPvPage commonPage(const Report& r, const ORVModelSetare& settings) {
  // Both report loaders call this first, then add their own kind, products and boxes.
  ORVPrnPvPage page;
  ORVPrnPvDlg::fillProvider(page, settings);
  page.number = ORVPrnPvDlg::numberText(r.nr, settings);
  // An empty date is not converted; it becomes 12 underscores instead.
  page.date = orBlank(r.data.length() > 0 ? r.data.toDisplayDate('-') : ORVString(), 12);
  page.customer = orBlank(r.benef_denumire, 20);
  page.customerContact = orBlank(r.reprez_nume, 20);
  return page;
}

} // namespace

ORVPrnPvDlg::ORVPrnPvDlg(const char *zTitle, const char *zSection) : ORVPrnSetup(nullptr, zTitle), m_section(zSection) {
  // The check sits in the printer frame; updateState enables it only for CUPS printers.
  m_duplicate = new FX::FXCheckButton(printerFrame, "Tipăreşte în două exemplare", nullptr, 0, FX::CHECKBUTTON_NORMAL,
                                      0, 0, 0, 0, 2, 2, 2, 2);
  auto *row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  // The order of this list must match the indices in ORVPrnPvPage::familyName (0 Arial, 1 Courier,
  // 2 Times).
  m_family = addCombo(row, "Corp font:", 8, "Arial\nCourier\nTimes", 3, 0);
  // Index i prints at 11 + i points, so the list must stay "11" to "16" in order.
  m_size = addCombo(row, "   Dim. font:", 8, "11\n12\n13\n14\n15\n16", 6, 0);

  auto *info = new FX::FXHorizontalFrame(documentFrame, FX::LAYOUT_CENTER_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  new FX::FXLabel(info, "Număr", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  m_number = new FX::FXTextField(info, 8, nullptr, 0, FX::FXuint(FX::TEXTFIELD_READONLY) | FX::FRAME_SUNKEN);
  new FX::FXLabel(info, "  Data", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_CENTER_Y);
  m_date = new FX::FXTextField(info, 10, nullptr, 0, FX::FXuint(FX::TEXTFIELD_READONLY) | FX::FRAME_SUNKEN);
  // Both fields are read-only and tinted, so the report's number and date show as information
  // rather than input.
  for(FX::FXTextField *field : {m_number, m_date})
    field->setBackColor(FXRGB(255, 255, 176));
  documentFrame->show();
}

void ORVPrnPvDlg::updateState() {
  ORVPrnSetup::updateState();
  // A PDF has no copies, so the two-copies check is disabled while the PDF printer is selected.
  if(isPdfPrinterSelected())
    m_duplicate->disable();
  else
    m_duplicate->enable();
}

int ORVPrnPvDlg::run(Options& out, const ORVString& number, const ORVString& date) {
  FX::FXRegistry& reg = getApp()->reg();
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), m_section);
  // When nothing is stored, the defaults are two copies, font family 0 and size index 1.
  m_duplicate->setCheck(reg.readBoolEntry(m_section, "duplicate", true));
  // The logo flag has no control on this dialog; it is read here and written back unchanged.
  const bool logo = reg.readBoolEntry(m_section, "print_logo", true);
  selectIndex(m_family, reg.readIntEntry(m_section, "font", 0));
  selectIndex(m_size, reg.readIntEntry(m_section, "dimfont", 1));
  m_number->setText(number.text());
  m_date->setText(date.text());

  // Cancelling leaves the registry untouched and returns 0.
  if(!choosePrinter(choice)) return 0;

  out.choice = choice;
  out.duplicate = m_duplicate->getCheck() == TRUE;
  out.logo = logo;
  out.family = m_family->getCurrentItem();
  out.size = m_size->getCurrentItem();
  choice.write(getApp(), m_section, isPdfPrinterSelected());
  reg.writeBoolEntry(m_section, "duplicate", out.duplicate);
  reg.writeBoolEntry(m_section, "print_logo", out.logo);
  reg.writeIntEntry(m_section, "font", out.family);
  reg.writeIntEntry(m_section, "dimfont", out.size);
  if(!m_duplicate->isEnabled()) out.duplicate = false;
  return 1;
}

ORVString ORVPrnPvDlg::numberText(int32_t nr, const ORVModelSetare& settings) {
  // Example: with nr_has_pad set, nr_padding 5 and nr 42, the result is "00042". A width outside 0
  // to 20 becomes 0, which prints "42".
  if(!settings.getBool("nr_has_pad", false)) return ORVString::formatted("%d", nr);
  int width = settings.getInt("nr_padding", 0);
  if(width < 0 || width > 20) width = 0; // a stored width is a setting, not a format to trust
  return ORVString::formatted("%0*d", width, nr);
}

void ORVPrnPvDlg::fillProvider(ORVPrnPvPage& page, const ORVModelSetare& s) {
  // The name falls back to kDefaultFirm. Empty stored fields print as underscore lines, while
  // phone, email and website stay empty, so draw leaves out their lines.
  page.firm = orBlank(s.getString("prest_denumire", kDefaultFirm), 20);
  page.firmAddress = orBlank(s.getString("prest_adresa", ""), 20);
  page.firmCif = orBlank(s.getString("prest_cif", ""), 12);
  page.firmRegCom = orBlank(s.getString("prest_regcom", ""), 12);
  page.contact = orBlank(s.getString("reprez_nume", ""), 20);
  page.phone = s.getString("reprez_telefon", "");
  page.email = s.getString("reprez_email", "");
  page.website = s.getString("reprez_website", "");
}

void ORVPrnPvDlg::output(ORVPrnPvDlg& dialog, const char *zBase, ORVPrnPvPage& page) {
  Options options;
  // A cancelled dialog ends the run: nothing is drawn, printed or saved.
  if(!dialog.run(options, page.number, page.date)) return;
  page.family = options.family;
  page.size = options.size;
  // The number is made file-safe and appended to the report's base; for example, "pv-constatare"
  // and number "00042" give "pv-constatare-00042".
  const ORVString base = ORVString(zBase) + "-" + page.number.toFileName();
  const ORVString name = ORVPrnOldOutput::documentName(options.choice, base);
  // The four lengths are 20, 20, 10 and 20 mm, converted to points.
  ORVPrnDoc doc(0, "", 20 * kMm, 20 * kMm, 10 * kMm, 20 * kMm);
  doc.setLineWidth(1);
  // A drawing failure stops the run before any job is sent or file saved.
  if(!guarded(kPrintError, [&] { page.draw(doc); })) return;
  if(!options.choice.isPdf()) {
    guarded(kPrintError, [&] {
      // One job when the check was off or disabled, and the same job a second time when it was on.
      for(int copy = 0; copy < (options.duplicate ? 2 : 1); ++copy)
        doc.print(options.choice.printer, base);
    });
    return;
  }
  const ORVString path = name + ".pdf";
  // The viewer opens only after the file was saved; a failed save returns first.
  if(!guarded("Nu se poate salva fişierul PDF.", [&] { doc.savePdf(path); })) return;
  ORVString error;
  if(options.choice.openPdf && !ORVPlatform::openPdf(path, &error))
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare", error);
}

ORVPrnPvcDlg::ORVPrnPvcDlg() : ORVPrnPvDlg("Tipareste proces-verbal de constatare", kSection) {}

void ORVPrnPvcDlg::print(int id) {
  ORVPrnPvPage page;
  // Loading and page filling run inside `guarded`, and the dialog is built only after they
  // succeed, so a failed load shows its box and no dialog.
  const bool loaded = guarded(kLoadError, [&] {
    const ORVModelPvc r = ORVModelPvc::load(id);
    page = commonPage(r, ORVModelSetare::load("pv"));
    page.kind = ORVPrnPvPage::Pvc;
    page.product = orBlank(r.prod_denumire, 20);
    page.productSerial = r.prod_serie;
    // Boxes with empty text are skipped by ORVPrnPvPage::draw, so an empty field leaves no
    // heading.
    page.boxes = {
        {"Defecţiune constatată:", r.defect}, {"Cauzele defecţiunii:", r.cauza}, {"Observaţii:", r.observatii}};
  });
  if(!loaded) return;
  ORVPrnPvcDlg dialog;
  output(dialog, "pv-constatare", page);
}

ORVPrnPviDlg::ORVPrnPviDlg() : ORVPrnPvDlg("Tipareste proces-verbal de înlocuire", kSection) {}

void ORVPrnPviDlg::print(int id) {
  ORVPrnPvPage page;
  const bool loaded = guarded(kLoadError, [&] {
    const ORVModelPvi r = ORVModelPvi::load(id);
    page = commonPage(r, ORVModelSetare::load("pv"));
    page.kind = ORVPrnPvPage::Pvi;
    page.product = orBlank(r.prod1_denumire, 20);
    page.productSerial = r.prod1_serie;
    page.product2 = orBlank(r.prod2_denumire, 20);
    page.product2Serial = r.prod2_serie;
    // ORVPrnPvPage::draw compares against this exact label to tighten the spacing after it, so the
    // two texts must change together.
    page.boxes = {{"Motivul înlocuirii:", r.motiv}, {"Observaţii:", r.observatii}};
  });
  if(!loaded) return;
  ORVPrnPviDlg dialog;
  output(dialog, "pv-inlocuire", page);
}
