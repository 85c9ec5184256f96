// The invoice print dialog. With "PDF Printer" and "A4" a second copy would only be a
// second page of the same file, so the duplicate check is disabled there; a disabled check
// keeps its stored value and is reported as false. The sheet placement and the fonts come
// from ORVPrnSheetLayout, the one table every document dialog reads.

#include "printing/ORVPrnFacturaDlg_old.h"

#include "models/ORVApplicationSettings.h"
#include "models/ORVLogo.h"
#include "models/ORVModelChitanta.h"
#include "models/ORVModelFactura.h"
#include "printing/ORVChitantaPage.h"
#include "printing/ORVFacturaPage.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnSheetLayout.h"
#include "widgets/ORVMessageBox.h"

FXIMPLEMENT(ORVPrnFacturaDlg_old, ORVPrnPageDlg, nullptr, 0)

namespace {

// Title of each error box that print() shows when loading or printing fails.
const char *const kErrorTitle = "Eroare tiparire factura";

/// The receipt printed under an invoice names the buyer's identifiers as the invoice does.
void completeReceipt(ORVModelChitanta& chitanta, const ORVModelFactura& factura) {
  // Only empty fields are taken from the invoice, so identifiers stored with the receipt itself
  // are kept.
  if(chitanta.benef_atrf.length() == 0) chitanta.benef_atrf = factura.benef_atrf;
  if(chitanta.benef_cui.length() == 0) chitanta.benef_cui = factura.benef_cui;
  if(chitanta.benef_regcom.length() == 0) chitanta.benef_regcom = factura.benef_regcom;
}

} // namespace

ORVPrnFacturaDlg_old::ORVPrnFacturaDlg_old(FX::FXWindow *owner) : ORVPrnPageDlg(owner, "Tipareste factura", kSection) {
  m_receipt = new FX::FXCheckButton(printerFrame, "Tipăreşte chitanţa aferentă", this, ID_UPDATE);
  addLogoCheck();
  // m_term exists only with payment tracking on, so every later use first tests it for null.
  if(g_trackPlati)
    m_term = new FX::FXCheckButton(printerFrame, "Adaugă la observaţii termen de plată şi data scadentă");
  addLayoutCombos("   Dimensiune font:", "Mică\nNormală\nMare", 3);
}

int ORVPrnFacturaDlg_old::run(Options& out, const ORVModelFactura& factura) {
  FX::FXRegistry& reg = getApp()->reg();
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), kSection);
  readPageSettings();
  // When the entry was never stored, the term defaults to checked.
  if(m_term) m_term->setCheck(reg.readBoolEntry(kSection, "print_termen", true));
  // An invoice with id_chitanta 0 has no receipt: the check is cleared and disabled, and its
  // stored setting is neither read here nor overwritten below.
  const bool hasReceipt = factura.id_chitanta != 0;
  if(hasReceipt)
    m_receipt->setCheck(reg.readBoolEntry(kSection, "chitanta", true));
  else {
    m_receipt->setCheck(false);
    m_receipt->disable();
  }
  showDocument(factura.serie, ORVString::formatted("%lld", static_cast<long long>(factura.nr)),
               factura.data.toDisplayDate('-'), 10, 12);

  // A cancelled dialog returns before any registry write, so the previous choices stay stored.
  if(!choosePrinter(choice)) return 0;

  writePageSettings(out, choice);
  // The hasReceipt guard keeps the receipt off even if the check were left set.
  out.receipt = hasReceipt && m_receipt->getCheck() == TRUE;
  out.paymentTerm = m_term && m_term->getCheck() == TRUE;
  if(m_term) reg.writeBoolEntry(kSection, "print_termen", out.paymentTerm);
  if(hasReceipt) reg.writeBoolEntry(kSection, "chitanta", out.receipt);
  // Runs after every registry write above, so what it clears in `out` is never written back.
  dropDisabledChoices(out);
  return 1;
}

void ORVPrnFacturaDlg_old::print(const ORVModelFactura& factura) {
  Options options;
  {
    // The dialog lives in its own scope so it is destroyed before the logo, receipt and printing
    // work begins.
    ORVPrnFacturaDlg_old dialog(nullptr);
    if(!dialog.run(options, factura)) return;
  }
  FX::FXWindow *owner = ns_ORVMessageBox::mainOwner();
  ORVLogo logo;
  // The logo is loaded only when requested; a logo that cannot be loaded aborts the whole print
  // instead of printing without it.
  if(options.logo && logo.load() != ORVLogo::LOAD_OK) {
    ns_ORVMessageBox::error(owner, kErrorTitle, ORVString("Nu se poate încărca logo-ul:\n") + logo.error.text());
    return;
  }
  ORVModelChitanta chitanta;
  if(options.receipt) {
    // The receipt is read by the invoice's id_chitanta; a failed load aborts the print with the
    // load error shown.
    if(!chitanta.load(factura.id_chitanta)) {
      ns_ORVMessageBox::error(owner, kErrorTitle,
                              ORVString("Nu se pot încărca detaliile pentru chitanţă:\n") + chitanta.errorText);
      return;
    }
    completeReceipt(chitanta, factura);
  }

  // The number is zero-padded to six digits in the file name, so nr 42 gives "000042".
  const ORVString base = ORVPrnOldOutput::baseName("fa_", factura.data, factura.serie,
                                                   ORVString::formatted("%06lld", static_cast<long long>(factura.nr)));
  const ORVPrnStyle style =
      ORVPrnStyle::fromIndexes(ORVPrnDocKind::Factura, options.family, options.spacing, options.size);
  ORVFacturaPageCtx page;
  ORVChitantaPageCtx receipt;
  // Stays null without the logo option, so the page and receipt contexts then get no logo.
  ORVPrnImage_old *image = nullptr;
  auto setup = [&](ORVPrnDoc_old& doc) {
    ORVPrnOldFonts fonts = ORVPrnOldFonts::make(doc, style);
    if(options.logo) image = new ORVPrnImage_old(&doc, logo.data.get(), logo.length);
    page.lineSpacing = style.lineSpacing;
    // The term is printed only when chosen and payment tracking is on.
    page.printTerm = options.paymentTerm && g_trackPlati;
    page.fontTitle = receipt.fontTitle = fonts.title;
    page.fontHeader = receipt.fontHeader = fonts.header;
    page.fontBold = receipt.fontBold = fonts.bold;
    page.fontText = receipt.fontText = fonts.text;
    page.fontTextBold = receipt.fontTextBold = fonts.textBold;
    // The receipt's inset and line spacing are fixed and do not follow the chosen style.
    receipt.inset = 2.0;
    receipt.lineSpacing = 0.5;
    receipt.logo = image;
  };
  auto draw = [&](ORVPrnDoc_old& doc) {
    // pageFormat 1 selects A5 and any other value A4; each returned place positions one copy.
    const auto places = ORVPrnSheetLayout::place(
        ORVPrnDocKind::Factura, options.pageFormat == 1 ? ORVPrnSheetFormat::A5 : ORVPrnSheetFormat::A4,
        options.duplicate ? ORVPrnCopies::Two : ORVPrnCopies::One,
        options.receipt ? ORVPrnWithReceipt::Yes : ORVPrnWithReceipt::No);
    for(const ORVPrnCopyPlace& place : places) {
      // The current page is closed before the next one opens.
      if(place.newPage) {
        doc.endPage();
        doc.newPage();
      }
      // On a place that carries it, the receipt is drawn before that copy of the invoice.
      if(place.withReceipt) {
        receipt.x = place.receipt.x;
        receipt.y = place.receipt.y;
        receipt.width = place.receipt.width;
        receipt.height = place.receipt.height;
        drawChitanta(receipt, doc, chitanta);
      }
      page.x = place.document.x;
      page.y = place.document.y;
      page.width = place.document.width;
      page.height = place.document.height;
      page.logo = place.logo ? image : nullptr;
      drawFactura(page, doc, factura);
      // The cut line runs across the sheet's full width at the height the table gives.
      if(place.cutLine) doc.drawHLine(ORVPrnSheetLayout::kX, place.cutY, ORVPrnSheetLayout::kWidth);
    }
  };
  ORVPrnOldOutput::print(options.choice, ORVPrnOldOutput::documentName(options.choice, base),
                         "Eroare tipărire factură:", setup, draw);
}
