// The shared part of the invoice, proforma and delivery-note print dialogs.

#include "printing/ORVPrnPageDlg.h"

#include "models/ORVLogo.h"

FXDEFMAP(ORVPrnPageDlg)
ORVPrnPageDlgMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVPrnPageDlg::ID_UPDATE, ORVPrnPageDlg::onCmdUpdate),
    FXMAPFUNC(FX::SEL_COMMAND, ORVPrnPageDlg::ID_NOTHING, ORVPrnPageDlg::onCmdNothing),
};

FXIMPLEMENT(ORVPrnPageDlg, ORVPrnSetup, ORVPrnPageDlgMap, ARRAYNUMBER(ORVPrnPageDlgMap))

namespace {

const char *const kDuplicateA4 = "Tipăreşte în două exemplare";
const char *const kDuplicateA5 = "Tipăreşte în două exemplare (pe aceeaşi pagină)";

} // namespace

ORVPrnPageDlg::ORVPrnPageDlg(FX::FXWindow *owner, const char *zTitle, const char *zSection)
    : ORVPrnSetup(owner, zTitle), m_section(zSection) {
  m_duplicate = new FX::FXCheckButton(printerFrame, kDuplicateA4);
}

void ORVPrnPageDlg::addLogoCheck() {
  m_logo = new FX::FXCheckButton(printerFrame, "Inserează sigla pe document");
}

void ORVPrnPageDlg::addLayoutCombos(const char *zSizeLabel, const char *zSizeItems, int nSizes) {
  auto *row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_format = addCombo(row, "Format pagină:", 3, "A4\nA5", 2, ID_UPDATE);
  m_spacing = addCombo(row, "   Spaţiere rânduri:", 8, "Mică\nNormală\nMare", 3, ID_NOTHING);
  row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_family = addCombo(row, "Corp font:", 8, "Arial\nCourier\nTimes", 3, ID_NOTHING);
  m_size = addCombo(row, zSizeLabel, 8, zSizeItems, nSizes, ID_NOTHING);
}

void ORVPrnPageDlg::updateState() {
  ORVPrnSetup::updateState();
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
  m_duplicate->setCheck(reg.readBoolEntry(m_section, "duplicate", true));
  m_logo->setCheck(reg.readBoolEntry(m_section, "print_logo", true));
  selectIndex(m_format, reg.readIntEntry(m_section, "fpagina", 0));
  selectIndex(m_spacing, reg.readIntEntry(m_section, "spatiu", 1));
  selectIndex(m_family, reg.readIntEntry(m_section, "font", 0));
  selectIndex(m_size, reg.readIntEntry(m_section, "dimfont", 1));
  if(!ORVLogo::exists()) m_logo->disable();
}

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
