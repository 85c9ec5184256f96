// The receipt print dialog. Unlike the invoice and delivery-note dialogs it stores the
// choices also when the user cancels, as the users of the receipt view are used to. The
// receipt sits at a fixed place on the upper half of the sheet, the cut line always under
// it, the second copy on the lower half.

#include "printing/ORVPrnChitantaDlg.h"

#include "models/ORVLogo.h"
#include "models/ORVModelChitanta.h"
#include "printing/ORVChitantaPage.h"
#include "printing/ORVPrnDoc_old.h"
#include "printing/ORVPrnOldOutput.h"
#include "printing/ORVPrnSheetLayout.h"
#include "widgets/ORVMessageBox.h"

// Prints one saved receipt. run presets the dialog's controls from the "PrnChitDlg" settings, lets
// the user choose a printer, then fills Options and writes the settings back even on cancel. print
// runs the dialog in its own scope, loads the logo when asked, and passes two lambdas to the older
// output engine. setup builds the fonts, the logo image and the fixed geometry. draw places the
// receipt at 40 mm, the cut line at 148.5 mm and, with duplicate, a second copy.
FXIMPLEMENT(ORVPrnChitantaDlg, ORVPrnSetup, nullptr, 0)

namespace {

/// The receipt's place on the sheet, mm.
constexpr double kTop = 40, kHeight = 45, kCutY = 148.5, kSecondTop = 148.5 + 40;

} // namespace

ORVPrnChitantaDlg::ORVPrnChitantaDlg(FX::FXWindow *owner) : ORVPrnSetup(owner, "Tipareste chitanta") {
  m_duplicate = new FX::FXCheckButton(printerFrame, "Tipăreşte în două exemplare (pe aceeaşi pagină)");
  m_logo = new FX::FXCheckButton(printerFrame, "Inserează sigla pe document");
  auto *row = new FX::FXHorizontalFrame(printerFrame, FX::LAYOUT_FILL_X, 0, 0, 0, 0, 0, 0, 0, 0);
  m_family = addCombo(row, "Corp font:", 8, "Arial\nCourier\nTimes", 3, 0);
  m_size = addCombo(row, "   Dim. font:", 8, "Mică\nNormală\nMare", 3, 0);
}

int ORVPrnChitantaDlg::run(Options& out, const ORVModelChitanta& chitanta) {
  FX::FXRegistry& reg = getApp()->reg();
  ORVPrnChoice choice = ORVPrnChoice::read(getApp(), kSection);
  m_duplicate->setCheck(reg.readBoolEntry(kSection, "duplicate", true));
  m_logo->setCheck(reg.readBoolEntry(kSection, "print_logo", true));
  selectIndex(m_family, reg.readIntEntry(kSection, "font", 0));
  selectIndex(m_size, reg.readIntEntry(kSection, "dimfont", 1));
  // Without a logo file the check is only disabled; the stored preference keeps its value.
  if(!ORVLogo::exists()) m_logo->disable();
  showDocument(chitanta.serie, ORVString::formatted("%d", chitanta.nr), chitanta.data.toDisplayDate('-'), 8, 8);

  // A result of 0 means cancelled, yet the options and settings below are still filled and
  // written.
  const int result = choosePrinter(choice);

  out.choice = choice;
  out.duplicate = m_duplicate->getCheck() == TRUE;
  out.logo = m_logo->getCheck() == TRUE;
  out.family = m_family->getCurrentItem();
  out.size = m_size->getCurrentItem();
  choice.write(getApp(), kSection, isPdfPrinterSelected());
  reg.writeBoolEntry(kSection, "duplicate", out.duplicate);
  reg.writeBoolEntry(kSection, "print_logo", out.logo);
  reg.writeIntEntry(kSection, "font", out.family);
  reg.writeIntEntry(kSection, "dimfont", out.size);
  // This runs after the settings are written, so a missing logo drops it from this print only and
  // leaves "print_logo" unchanged.
  if(!m_logo->isEnabled()) out.logo = false;
  return result;
}

void ORVPrnChitantaDlg::print(const ORVModelChitanta& chitanta) {
  Options options;
  {
    ORVPrnChitantaDlg dialog(nullptr);
    // The dialog's scope ends here, so the dialog is destroyed before any printing starts.
    if(!dialog.run(options, chitanta)) return;
  }
  ORVLogo logo;
  // A logo that fails to load stops the print after the error message; nothing is printed.
  if(options.logo && logo.load() != ORVLogo::LOAD_OK) {
    ns_ORVMessageBox::error(ns_ORVMessageBox::mainOwner(), "Eroare tiparire chitanta",
                            ORVString("Nu se poate încărca logo-ul:\n") + logo.error.text());
    return;
  }
  const ORVString base =
      ORVPrnOldOutput::baseName("ch_", chitanta.data, chitanta.serie, ORVString::formatted("%06d", chitanta.nr));
  const ORVPrnStyle style = ORVPrnStyle::fromIndexes(ORVPrnDocKind::Chitanta, options.family, 0, options.size);
  ORVChitantaPageCtx receipt;
  auto setup = [&](ORVPrnDoc_old& doc) {
    ORVPrnOldFonts fonts = ORVPrnOldFonts::make(doc, style);
    receipt.fontTitle = fonts.title;
    receipt.fontHeader = fonts.header;
    receipt.fontBold = fonts.bold;
    receipt.fontText = fonts.text;
    receipt.fontTextBold = fonts.textBold;
    receipt.inset = 2.0;
    receipt.lineSpacing = 1.0;
    if(options.logo) receipt.logo = new ORVPrnImage_old(&doc, logo.data.get(), logo.length);
    receipt.x = ORVPrnSheetLayout::kX;
    receipt.width = ORVPrnSheetLayout::kWidth;
    receipt.height = kHeight;
  };
  auto draw = [&](ORVPrnDoc_old& doc) {
    // y is reset on every call because the duplicate branch leaves it at kSecondTop.
    receipt.y = kTop;
    drawChitanta(receipt, doc, chitanta);
    doc.drawHLine(ORVPrnSheetLayout::kX, kCutY, ORVPrnSheetLayout::kWidth);
    if(options.duplicate) {
      receipt.y = kSecondTop;
      drawChitanta(receipt, doc, chitanta);
    }
  };
  ORVPrnOldOutput::print(options.choice, ORVPrnOldOutput::documentName(options.choice, base),
                         "Eroare tipărire chitanţă:", setup, draw);
}
