// The shared part of the invoice, proforma and delivery-note print dialogs.

#include "printing/ORVPrnPageDlg.h"

#include "models/ORVLogo.h"
#include "models/ORVModelFactura.h"
#include "printing/ORVFacturaPage.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnOldOutput.h"
#include "widgets/ORVMessageBox.h"

// The format combo sends ID_UPDATE so the duplicate check follows the page size; the other combos
// send ID_NOTHING, which is handled and does nothing.
FXDEFMAP(ORVPrnPageDlg)
ORVPrnPageDlgMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVPrnPageDlg::ID_UPDATE, ORVPrnPageDlg::onCmdUpdate),
    FXMAPFUNC(FX::SEL_COMMAND, ORVPrnPageDlg::ID_NOTHING, ORVPrnPageDlg::onCmdNothing),
};

FXIMPLEMENT(ORVPrnPageDlg, ORVPrnSetup, ORVPrnPageDlgMap, ARRAYNUMBER(ORVPrnPageDlgMap))

namespace {

// The A5 text says both copies share one sheet; updateState swaps between the two labels.
const char *const kDuplicateA4 = "Tipăreşte în două exemplare";
const char *const kDuplicateA5 = "Tipăreşte în două exemplare (pe aceeaşi pagină)";

} // namespace

ORVPrnPageDlg::ORVPrnPageDlg(FX::FXWindow *owner, const char *zTitle, const char *zSection)
    : ORVPrnSetup(owner, zTitle), m_section(zSection) {
  // Only the duplicate check exists after construction: addLogoCheck and addLayoutCombos must run
  // before updateState, readPageSettings or writePageSettings, which use m_format, m_logo and the
  // other combos.
  m_duplicate = new FX::FXCheckButton(printerFrame, kDuplicateA4);
}

void ORVPrnPageDlg::addLogoCheck() {
  m_logo = new FX::FXCheckButton(printerFrame, "Inserează sigla pe document");
}

void ORVPrnPageDlg::addLayoutCombos(const char *zSizeLabel, const char *zSizeItems, int nSizes) {
  auto *row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  // Item 0 is A4 and item 1 is A5, the index updateState and printCopies test.
  m_format = addCombo(row, "Format pagină:", 3, "A4\nA5", 2, ID_UPDATE);
  m_spacing = addCombo(row, "   Spaţiere rânduri:", 8, "Mică\nNormală\nMare", 3, ID_NOTHING);
  row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_family = addCombo(row, "Corp font:", 8, "Arial\nCourier\nTimes", 3, ID_NOTHING);
  m_size = addCombo(row, zSizeLabel, 8, zSizeItems, nSizes, ID_NOTHING);
}

void ORVPrnPageDlg::updateState() {
  ORVPrnSetup::updateState();
  // With A5 the check stays enabled even for "PDF Printer", because both copies land on the same
  // page.
  const bool a5 = m_format->getCurrentItem() == 1;
  m_duplicate->setText(a5 ? kDuplicateA5 : kDuplicateA4);
  // On "A4" a second copy to "PDF Printer" would only be a second page of the same file.
  if(!isPdfPrinterSelected() || a5)
    m_duplicate->enable();
  else
    m_duplicate->disable();
}

long ORVPrnPageDlg::onCmdUpdate(FX::FXObject *, FX::FXSelector, void *) {
  updateState();
  return 1;
}

long ORVPrnPageDlg::onCmdNothing(FX::FXObject *, FX::FXSelector, void *) {
  return 1;
}

void ORVPrnPageDlg::readPageSettings() {
  FX::FXRegistry& reg = getApp()->reg();
  // Defaults on first use: both checks on, A4, normal spacing (index 1), Arial and the second
  // size; the keys match those writePageSettings stores.
  m_duplicate->setCheck(reg.readBoolEntry(m_section, "duplicate", true));
  m_logo->setCheck(reg.readBoolEntry(m_section, "print_logo", true));
  selectIndex(m_format, reg.readIntEntry(m_section, "fpagina", 0));
  selectIndex(m_spacing, reg.readIntEntry(m_section, "spatiu", 1));
  selectIndex(m_family, reg.readIntEntry(m_section, "font", 0));
  selectIndex(m_size, reg.readIntEntry(m_section, "dimfont", 1));
  // A disabled logo check keeps its stored state but dropDisabledChoices later clears it, so
  // nothing is printed without a logo.
  if(!ORVLogo::exists()) m_logo->disable();
}

// The registry gets the checks as the user left them, before dropDisabledChoices clears disabled
// ones, so a setting survives being disabled for one run.
void ORVPrnPageDlg::writePageSettings(PageOptions& out, const ORVPrnChoice& choice) {
  out.choice = choice;
  out.duplicate = m_duplicate->getCheck() == TRUE;
  out.logo = m_logo->getCheck() == TRUE;
  out.pageFormat = m_format->getCurrentItem();
  out.spacing = m_spacing->getCurrentItem();
  out.family = m_family->getCurrentItem();
  out.size = m_size->getCurrentItem();
  FX::FXRegistry& reg = getApp()->reg();
  choice.write(getApp(), m_section, isPdfPrinterSelected());
  reg.writeBoolEntry(m_section, "duplicate", out.duplicate);
  reg.writeBoolEntry(m_section, "print_logo", out.logo);
  reg.writeIntEntry(m_section, "fpagina", out.pageFormat);
  reg.writeIntEntry(m_section, "spatiu", out.spacing);
  reg.writeIntEntry(m_section, "font", out.family);
  reg.writeIntEntry(m_section, "dimfont", out.size);
}

void ORVPrnPageDlg::dropDisabledChoices(PageOptions& out) const {
  if(!m_duplicate->isEnabled()) out.duplicate = false;
  if(!m_logo->isEnabled()) out.logo = false;
}

void ORVPrnPageDlg::printCopies(const PageOptions& options, ORVPrnDocKind kind, ORVFacturaPageCtx& page,
                                const ORVModelFactura& factura, const ORVString& base, const char *zLogoErrorTitle,
                                const char *zPrintErrorText) {
  ORVLogo logo;
  // The logo is loaded only when asked for; a load failure shows its error and prints nothing.
  if(options.logo && logo.load() != ORVLogo::LOAD_OK) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), zLogoErrorTitle,
                            ORVString("Nu se poate încărca logo-ul:\n") + logo.error.text());
    return;
  }
  const ORVPrnStyle style = ORVPrnStyle::fromIndexes(kind, options.family, options.spacing, options.size);
  // Stays null when no logo was asked for, so places that want a logo draw none.
  ORVPrnImage_old *image = nullptr;
  // Both lambdas capture by reference; print runs setup before the output opens and draw on its
  // first page, and the fonts land in page for drawFactura.
  auto setup = [&](ORVPrnDoc_old& doc) {
    ORVPrnOldFonts fonts = ORVPrnOldFonts::make(doc, style);
    page.fontTitle = fonts.title;
    page.fontHeader = fonts.header;
    page.fontBold = fonts.bold;
    page.fontText = fonts.text;
    page.fontTextBold = fonts.textBold;
    page.lineSpacing = style.lineSpacing;
    if(options.logo) image = new ORVPrnImage_old(&doc, logo.data.get(), logo.length);
  };
  auto draw = [&](ORVPrnDoc_old& doc) {
    // One place per copy; a place with newPage closes the current page and opens another, since
    // print opened only the first.
    const auto places =
        ORVPrnSheetLayout::place(kind, options.pageFormat == 1 ? ORVPrnSheetFormat::A5 : ORVPrnSheetFormat::A4,
                                 options.duplicate ? ORVPrnCopies::Two : ORVPrnCopies::One, ORVPrnWithReceipt::No);
    for(const ORVPrnCopyPlace& place : places) {
      if(place.newPage) {
        doc.endPage();
        doc.newPage();
      }
      page.x = place.document.x;
      page.y = place.document.y;
      page.width = place.document.width;
      page.height = place.document.height;
      page.logo = place.logo ? image : nullptr;
      drawFactura(page, doc, factura);
      // A cut line marks where two copies on one sheet are to be separated.
      if(place.cutLine) doc.drawHLine(ORVPrnSheetLayout::kX, place.cutY, ORVPrnSheetLayout::kWidth);
    }
  };
  // The result is not used: print has already shown any failure.
  ORVPrnOldOutput::print(options.choice, ORVPrnOldOutput::documentName(options.choice, base), zPrintErrorText, setup,
                         draw);
}
