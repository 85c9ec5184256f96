// The print setup dialog. The printer list asks CUPS only through ORVPlatform::printers;
// "PDF Printer" is known by its position inside the dialog and by its text in the print
// code. While a CUPS printer is chosen the viewer check is off and disabled, and the choice
// it had is kept in savedOpenPdf so that going back to "PDF Printer" restores it.
// FOX 1.6 has no darkness threshold for greyed icons: the folder image greys as FOX does.

#include "printing/ORVPrnSetup.h"

#include "core/platform/ORVPlatform.h"
#include "printing/ORVPrnImages.h"
#include "widgets/ORVButton.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"

FXDEFMAP(ORVPrnSetup)
ORVPrnSetupMap[] = {
    FXMAPFUNC(FX::SEL_COMMAND, ORVPrnSetup::ID_PRINTER, ORVPrnSetup::onCmdPrinter),
    FXMAPFUNC(FX::SEL_COMMAND, ORVPrnSetup::ID_BROWSE, ORVPrnSetup::onCmdBrowse),
};

FXIMPLEMENT(ORVPrnSetup, FX::FXDialogBox, ORVPrnSetupMap, ARRAYNUMBER(ORVPrnSetupMap))

namespace {

// kBand is both the background of the band label and the colour passed to ORVIcon::fromPng for the
// printer image, while the folder image gets the application's base colour, the colour of the
// button it sits on.
const FX::FXColor kBand = FXRGB(0, 64, 255);
const FX::FXColor kInfoBack = FXRGB(255, 255, 176);

// Falls back from the given owner to the message box's main owner and then to the root window, so
// the dialog always gets a parent window.
FX::FXWindow *ownerOrMain(FX::FXWindow *owner) {
  if(owner) return owner;
  FX::FXWindow *main = ns_ORVMessageBox::mainOwner();
  return main ? main : FX::FXApp::instance()->getRootWindow();
}

FX::FXVerticalFrame *groupFrame(FX::FXComposite *parent) {
  return new FX::FXVerticalFrame(parent, FX::FRAME_GROOVE | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 7, 7, 7, 7, 4, 4);
}

} // namespace

// The folder default applies only when the key is missing; an empty stored printer leaves "PDF
// Printer" current in choosePrinter.
ORVPrnChoice ORVPrnChoice::read(FX::FXApp *pApp, const char *zSection) {
  FX::FXRegistry& reg = pApp->reg();
  ORVPrnChoice choice;
  choice.printer = ORVString(reg.readStringEntry(zSection, "printer", ""));
  choice.pdfFolder = ORVString(reg.readStringEntry(zSection, "pdf_dstdir", ORVPlatform::documentsDir().text()));
  choice.openPdf = reg.readBoolEntry(zSection, "pdf_view", true);
  return choice;
}

void ORVPrnChoice::write(FX::FXApp *pApp, const char *zSection, bool pdfChosen) const {
  FX::FXRegistry& reg = pApp->reg();
  reg.writeStringEntry(zSection, "printer", printer.text());
  reg.writeStringEntry(zSection, "pdf_dstdir", pdfFolder.text());
  // The viewer choice is skipped for a CUPS print because the dialog hands back openPdf false
  // whenever a CUPS printer is current: updateState clears the tick, and storing it would lose the
  // user's choice.
  if(pdfChosen) reg.writeBoolEntry(zSection, "pdf_view", openPdf);
}

bool ORVPrnChoice::isPdf() const {
  return printer == ORVString(ORVPrnSetup::kPdfPrinter);
}

// Builds a row with the printer band on the left and, on the right, a column holding the printer
// group, the empty hidden document group that showDocument fills, and the two buttons.
ORVPrnSetup::ORVPrnSetup(FX::FXWindow *owner, const char *zTitle)
    : FX::FXDialogBox(ownerOrMain(owner), zTitle ? zTitle : "Imprimare", FX::DECOR_TITLE | FX::DECOR_BORDER, 0, 0, 0, 0,
                      0, 0, 0, 0, 0, 0) {
  m_printerImage = ORVIcon::fromPng(getApp(), g_imgPrnPrinter, kBand);
  m_folderImage = ORVIcon::fromPng(getApp(), g_imgPrnFolder, FX::FXApp::instance()->getBaseColor());
  auto *row = new FX::FXHorizontalFrame(this, FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  auto *band = new FX::FXLabel(row, FX::FXString(), m_printerImage.get(), FX::ICON_BEFORE_TEXT | FX::LAYOUT_FILL_Y, 0,
                               0, 0, 0, 10, 10, 10, 10);
  band->setBackColor(kBand);
  auto *column = new FX::FXVerticalFrame(row, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 7, 7, 10, 7, 4, 4);

  printerFrame = groupFrame(column);
  m_printers = new FX::FXComboBox(printerFrame, 40, this, ID_PRINTER, FX::COMBOBOX_STATIC | FX::FRAME_SUNKEN, 0, 0, 0,
                                  0, 2, 2, 2, 2);
  auto *folderRow = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  // The column count of 1 does not set the width: LAYOUT_FILL_X stretches the field over what the
  // browse button leaves of the row.
  m_folder =
      new ORVTextField(folderRow, 1, nullptr, 0, FX::TEXTFIELD_NORMAL | FX::LAYOUT_FILL_X, 0, 0, 0, 0, 2, 2, 2, 2);
  m_browse = new FX::FXButton(folderRow, "\tSelectează folderul în care va fi salvat fişierul PDF", m_folderImage.get(),
                              this, ID_BROWSE, FX::BUTTON_TOOLBAR | FX::FRAME_RAISED, 0, 0, 0, 0, 2, 2, 2, 2);
  m_openPdf = new FX::FXCheckButton(printerFrame, "Deschide în Adobe Reader (sau alt PDF Viewer)", nullptr, 0,
                                    FX::CHECKBUTTON_NORMAL, 0, 0, 0, 0, 2, 2, 2, 2);

  documentFrame = groupFrame(column);
  documentFrame->hide();

  auto *buttons =
      new FX::FXHorizontalFrame(column, FX::LAYOUT_CENTER_X | FX::PACK_UNIFORM_WIDTH, 0, 0, 0, 0, 4, 4, 4, 4, 4, 4);
  auto *print = new ORVButtonConfirm(buttons, "&Imprimă", this);
  new ORVButtonCancel(buttons, "&Renunţă", this);
  print->setFocus();
}

ORVPrnSetup::~ORVPrnSetup() {
  // The images go before the window whose widgets show them.
  m_printerImage.reset();
  m_folderImage.reset();
}

void ORVPrnSetup::create() {
  FX::FXDialogBox::create();
  m_printerImage->create();
  m_folderImage->create();
}

int ORVPrnSetup::choosePrinter(ORVPrnChoice& choice) {
  return choosePrinter(choice.printer, choice.pdfFolder, choice.openPdf);
}

int ORVPrnSetup::choosePrinter(ORVString& printer, ORVString& pdfFolder, bool& openPdf) {
  // The order matters: the check is enabled and ticked from the saved value and disabled only for
  // a CUPS printer, so updateState keeps savedOpenPdf instead of saving the cleared tick. Example:
  // openPdf true and a stored CUPS printer leave savedOpenPdf true, and switching to "PDF Printer"
  // ticks the check again.
  savedOpenPdf = openPdf;
  m_printers->clearItems();
  m_printers->appendItem(kPdfPrinter);
  for(const ORVString& name : ORVPlatform::printers())
    m_printers->appendItem(name.text());
  // For example, 3 CUPS printers make 4 items and 4 visible rows, while 15 printers make 16 items
  // and 10 visible rows.
  m_printers->setNumVisible(FXMIN(m_printers->getNumItems(), kMaxVisiblePrinters));
  m_printers->setCurrentItem(0);
  if(printer.length() > 0) {
    for(int i = 0; i < m_printers->getNumItems(); i++) {
      // The stored name is matched without regard to case; a name no longer in the list leaves
      // item 0, "PDF Printer", current.
      if(FX::comparecase(m_printers->getItemText(i), printer.text()) == 0) {
        m_printers->setCurrentItem(i);
        break;
      }
    }
  }
  m_openPdf->enable();
  m_openPdf->setCheck(savedOpenPdf, false);
  if(!isPdfPrinterSelected()) m_openPdf->disable();
  updateState();
  m_folder->setText(pdfFolder.text());
  updateState();

  int result = static_cast<int>(execute(FX::PLACEMENT_CURSOR));

  // The folder is trimmed of surrounding blanks, and openPdf comes back false for any CUPS printer
  // because its tick was cleared.
  printer = ORVString(m_printers->getText().text());
  pdfFolder = ORVString(m_folder->getText().text());
  pdfFolder.trim();
  openPdf = m_openPdf->getCheck() == TRUE;
  return result;
}

bool ORVPrnSetup::isPdfPrinterSelected() const {
  // Also true when no item is current (index -1).
  return m_printers->getCurrentItem() <= 0;
}

void ORVPrnSetup::updateState() {
  if(isPdfPrinterSelected()) {
    m_folder->enable();
    m_browse->enable();
    // Only coming back from a printer restores the remembered tick: a subclass calls this
    // for its own options too (the page format), and that must not undo the user's click.
    if(!m_openPdf->isEnabled()) m_openPdf->setCheck(savedOpenPdf, false);
    m_openPdf->enable();
    return;
  }
  m_folder->disable();
  m_browse->disable();
  // The tick is saved only while the check is still enabled; a later call with a CUPS printer
  // still chosen would otherwise save the cleared tick as the user's choice.
  if(m_openPdf->isEnabled()) savedOpenPdf = m_openPdf->getCheck() == TRUE;
  m_openPdf->setCheck(false, false);
  m_openPdf->disable();
}

long ORVPrnSetup::onCmdPrinter(FX::FXObject *, FX::FXSelector, void *) {
  updateState();
  return 1;
}

long ORVPrnSetup::onCmdBrowse(FX::FXObject *, FX::FXSelector, void *) {
  FX::FXString folder = FX::FXDirDialog::getOpenDirectory(
      getShell(), "Selectaţi folderul unde se va salva fişierul PDF", m_folder->getText());
  // An empty answer, as from a cancelled folder dialog, keeps the folder already shown; the field
  // is set without notifying its target.
  if(!folder.empty()) m_folder->setText(folder, false);
  return 1;
}

// Each call adds another row to documentFrame, so a second call shows a second row. The texts are
// copied into the fields, and the date field is 10 columns wide to fit DD-MM-YYYY.
void ORVPrnSetup::showDocument(const ORVString& serie, const ORVString& nr, const ORVString& data, int serieColumns,
                               int nrColumns) {
  auto *row = new FX::FXHorizontalFrame(documentFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0, 4, 0);
  struct Field {
    const char *zLabel;
    const ORVString& text;
    int columns;
  };
  const Field fields[] = {{"Serie", serie, serieColumns}, {"  Număr", nr, nrColumns}, {"  Data", data, 10}};
  for(const Field& f : fields) {
    new FX::FXLabel(row, f.zLabel, nullptr, FX::LABEL_NORMAL | FX::LAYOUT_CENTER_Y);
    auto *field = new FX::FXTextField(row, f.columns, nullptr, 0, FX::TEXTFIELD_READONLY | FX::FRAME_SUNKEN);
    field->setBackColor(kInfoBack);
    field->setText(f.text.text());
  }
  documentFrame->show();
}

FX::FXComboBox *ORVPrnSetup::addCombo(FX::FXComposite *row, const char *zLabel, int columns, const char *zItems,
                                      int visible, FX::FXSelector selector) {
  new FX::FXLabel(row, zLabel, nullptr, FX::LABEL_NORMAL | FX::LAYOUT_CENTER_Y);
  // The dialog becomes the combo's target only for a non-zero selector; with 0 the combo sends it
  // nothing.
  auto *combo =
      new FX::FXComboBox(row, columns, selector ? this : nullptr, selector, FX::COMBOBOX_STATIC | FX::FRAME_SUNKEN);
  combo->fillItems(zItems);
  combo->setNumVisible(visible);
  return combo;
}

void ORVPrnSetup::selectIndex(FX::FXComboBox *combo, int index) {
  // For example, on a combo of 3 items both index 3 and index -1 make item 0 current.
  combo->setCurrentItem(index >= 0 && index < combo->getNumItems() ? index : 0);
}
