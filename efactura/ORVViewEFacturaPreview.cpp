// Opening, preview, print and export of the e-Factura message view. An opening never ends
// the program: whatever the download, the archive, the reader or the print engine throws
// becomes a text in the preview. The authority allows ten downloads of a message a day, so
// an invoice is kept in the cache after its first download and an error list or buyer
// message in memory for the rest of the run; only the forced re-download asks again.

#include "core/ORVException.h"
#include "core/ORVException_old.h"
#include "core/ORVZip.h"
#include "core/platform/ORVPlatform.h"
#include "efactura/ORVDialogPrintEfactura.h"
#include "efactura/ORVEFactura.h"
#include "efactura/ORVSpvDocument.h"
#include "efactura/ORVSpvMassExport.h"
#include "efactura/ORVViewEFactura.h"
#include "einvoice/ORVUblReader.h"
#include "printing/ORVPrnDoc.h"
#include "widgets/ORVCheckBox.h"
#include "widgets/ORVComboBox.h"
#include "widgets/ORVFileDialog.h"
#include "widgets/ORVImageView.h"
#include "widgets/ORVList.h"
#include "widgets/ORVMessageBox.h"
#include "widgets/ORVTextField.h"
#include "widgets/ORVTextView.h"
#include "widgets/ORVToolButton.h"

#include <fx.h>

#include <exception>

// Makers of the mass PDF and ZIP generators. runMass tests a maker for emptiness and calls it for
// a new generator on each export, reporting the export as unavailable while the maker is empty.
ORVSpvMassMaker g_spvPdfGenerator;
ORVSpvMassMaker g_spvZipGenerator;

namespace {

// Zoom used when the registry has no Zoom entry under kPreviewSection.
constexpr double kDefaultZoom = 1.8;

/// The wait cursor for one scope.
class WaitCursor {
public:
  // Begins the wait cursor here and ends it in the destructor, so it ends on every exit, a thrown
  // exception included. Copying is deleted so the end call can never run twice.
  explicit WaitCursor(FX::FXApp *app) : m_app(app) { m_app->beginWaitCursor(); }
  ~WaitCursor() { m_app->endWaitCursor(); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

private:
  FX::FXApp *m_app;
};

FX::FXWindow *boxOwner() {
  return ns_ORVMessageBox::mainOwner();
}

/// Runs f and turns any failure into the text `show` receives.
template<class Fn, class Show> void guarded(Fn fn, Show show) {
  try {
    fn();
  }
  catch(const ORVException_old& e) {
    show(e.message);
  }
  catch(const ORVException& e) {
    show(e.message);
  }
  catch(const ubl::Exception& e) {
    show(ORVString("Documentul XML al facturii nu poate fi citit: ") + e.what());
  }
  catch(const std::exception& e) {
    show(ORVString(e.what()));
  }
}

/// The archive's invoice document; a missing entry is named as the authority's lists are.
ORVString invoiceXml(const ORVString& archive, const ORVString& uploadIndex) {
  // Example: upload index 123 reads the entry "123.xml", limited to kMaxArchiveEntry bytes. Only a
  // failure whose where is "Unable to stat file" becomes the missing-file message with where
  // "ZIP". Every other failure is rethrown unchanged.
  const ORVString name = uploadIndex + ".xml";
  try {
    return ORVZip::readEntry(archive, name, ORVEFactura::kMaxArchiveEntry);
  }
  catch(const ORVException_old& e) {
    if(e.where == "Unable to stat file") throw ORVException_old("Lipsește fișierul \"" + name + "\"", "ZIP");
    throw;
  }
}

/// The path the user chose for an export, with `extension` added and the overwrite asked;
/// empty when the user gave none.
ORVString askPath(const ORVString& title, const ORVString& pattern, const ORVString& extension, ORVString path) {
  // Loops until the user cancels, picks a name not yet present, or agrees to overwrite. A refusal
  // reopens the dialog from the last path. Example: "factura" becomes "factura.pdf", while "A.PDF"
  // is kept because the check ignores case.
  for(;;) {
    path = ORVFileDialog::getSaveFileName(boxOwner(), title, path, pattern);
    if(path.length() == 0) return path;
    if(!path.endsWith(extension, ORVString::Case::Insensitive)) path = path + extension;
    if(!FX::FXStat::exists(path.text())) return path;
    const ORVString name = FX::FXPath::name(path.text()).text();
    if(ns_ORVMessageBox::question(boxOwner(), "Atentie",
                                  "Fişierul \"" + name + "\" există deja.\nDoriţi să-l suprascriem?", false))
      return path;
  }
}

ORVString folderOf(const ORVString& path) {
  return FX::FXPath::directory(path.text()).text();
}

ORVString exceptionLines(const ORVString& where, const ORVString& message) {
  return where + "\n" + message;
}

// The row's upload index, send date and send time, in the form the document layout takes.
ORVSpvDocument::Upload uploadOf(const ORVListIface::Item& row) {
  return {row.extra[ORVViewEFactura::kUploadIndex], row.extra[ORVViewEFactura::kSentDate],
          row.extra[ORVViewEFactura::kSentTime]};
}

} // namespace

// The label sits above the image in one column. It stays hidden until renderPreview has a pages
// note.
void ORVViewEFactura::createPreviewImage(FX::FXComposite *parent) {
  auto *column = new FX::FXVerticalFrame(parent, FX::LAYOUT_FILL_X | FX::LAYOUT_FILL_Y, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
  pagesLabel =
      new FX::FXLabel(column, "", nullptr, FX::FXuint(FX::LABEL_NORMAL) | FX::LAYOUT_FILL_X | FX::JUSTIFY_RIGHT);
  pagesLabel->hide();
  previewImage = new ORVImageView(column);
}

// openMessage calls this first, so nothing of the previous message stays shown if the new one
// fails.
void ORVViewEFactura::clearDocument() {
  previewImage->setPicture(nullptr);
  pagesLabel->hide();
  previewText->clear();
  extractedText->clear();
  xmlStructureText->clear();
}

// Unless force is set, the archive comes from the cache or, for a notice, from runArchives. The
// message is downloaded only when neither gives one. Notices (E, MP, MT) go to their own text
// views, while an invoice is parsed and shown in every tab. Any failure becomes preview text
// through guarded.
void ORVViewEFactura::openMessage(ORVListIface::Item& row, bool force) {
  clearDocument();
  const ORVString uploadIndex = row.extra[kUploadIndex];
  const ORVString type = row.extra[kTypeCode];
  const bool notice = type == "E" || type == "MP" || type == "MT";
  WaitCursor wait(getApp());
  guarded(
      [&] {
        const int64_t key = uploadIndex.toLongLong();
        ORVString archive;
        if(!force) {
          ORVModelCacheMesajeEFactura cache;
          // A cache hit wins. runArchives is consulted only for a notice with no cached blob.
          if(cache.loadBlob(static_cast<uint64_t>(key))) archive = cache.blob_mesaj;
          auto kept = runArchives.find(key);
          if(archive.length() == 0 && notice && kept != runArchives.end()) archive = kept->second;
        }
        const bool downloaded = archive.length() == 0;
        if(downloaded) {
          archive = ORVEFactura::download(row.extra[kDownloadId], false);
          // Only notices are kept in runArchives. A downloaded invoice reaches the cache through
          // rewriteRow below.
          if(notice) runArchives[key] = archive;
        }
        // Set before any reading, so the ZIP export has the archive even when the notice or
        // invoice then fails to read.
        openArchive = archive;
        if(type == "E") return showErrors(openArchive, uploadIndex);
        if(type == "MP" || type == "MT") return showBuyerMessage(openArchive, uploadIndex, type);

        const ORVString xml = invoiceXml(openArchive, uploadIndex);
        openInvoice = std::make_shared<ubl::Invoice>(ubl::parse(std::string_view(xml.text(), size_t(xml.length()))));
        renderPreview();
        showText();
        showXmlStructure();
        updateDocumentToolbar();
        if(previewSwitcher->getCurrent() == 1) // the pages failed: no print or PDF of them
          for(ORVToolButton *button : {printButton, exportPdfButton})
            ORVToolButton::setEnabled(button, false);
        // Only a fresh download rewrites the row and saves it. An archive taken from the cache was
        // saved when it was first downloaded.
        if(downloaded) rewriteRow(row);
      },
      [this](const ORVString& text) { showPreviewText(text); });
}

// Used for type E. It switches to the text page, allows re-download and ZIP export but not print
// or PDF, and shows the error list and the raw XML. A read failure shows the unreadable notice
// instead, with true marking the error case.
void ORVViewEFactura::showErrors(const ORVString& archive, const ORVString& uploadIndex) {
  previewSwitcher->setCurrent(1);
  ORVToolButton::setEnabled(redownloadButton, true);
  ORVToolButton::setEnabled(exportZipButton, true);
  ORVToolButton::setEnabled(printButton, false);
  ORVToolButton::setEnabled(exportPdfButton, false);
  try {
    const ORVStringList errors = ORVEFactura::readErrorArchive(archive, uploadIndex);
    std::vector<ORVString> texts;
    for(int i = 0; i < errors.count(); ++i)
      texts.push_back(errors.at(i));
    previewText->setSilent(ORVSpvDocument::errorsText(texts, uploadIndex));
    xmlStructureText->setSilent(ORVZip::readEntry(archive, uploadIndex + ".xml", ORVEFactura::kMaxArchiveEntry));
  }
  catch(const ORVException_old& e) {
    previewText->clear();
    previewText->setSilent(ORVSpvDocument::unreadableText(true, e.where, e.message));
  }
}

// Same layout for MP and MT messages. Here false marks the buyer-message case for the unreadable
// notice.
void ORVViewEFactura::showBuyerMessage(const ORVString& archive, const ORVString& uploadIndex,
                                       const ORVString& typeCode) {
  previewSwitcher->setCurrent(1);
  ORVToolButton::setEnabled(redownloadButton, true);
  ORVToolButton::setEnabled(exportZipButton, true);
  ORVToolButton::setEnabled(printButton, false);
  ORVToolButton::setEnabled(exportPdfButton, false);
  try {
    const ORVEFacturaBuyerMessage message = ORVEFactura::readBuyerMessageArchive(archive, uploadIndex);
    previewText->setSilent(ORVSpvDocument::buyerMessageText(message, uploadIndex, typeCode));
    xmlStructureText->setSilent(ORVZip::readEntry(archive, uploadIndex + ".xml", ORVEFactura::kMaxArchiveEntry));
  }
  catch(const ORVException_old& e) {
    previewText->clear();
    previewText->setSilent(ORVSpvDocument::unreadableText(false, e.where, e.message));
  }
}

void ORVViewEFactura::renderPreview() {
  if(messageList->current() < 0 || !openInvoice) return;
  WaitCursor wait(getApp());
  // Read on every render, so a changed registry value applies to the next opening.
  const double zoom = getApp()->reg().readRealEntry(kPreviewSection, "Zoom", kDefaultZoom);
  previewSwitcher->setCurrent(0);
  guarded(
      [&] {
        // Laid out with no printer name. print lays out again with the chosen printer.
        auto doc = ORVSpvDocument::layOut(*openInvoice, uploadOf(messageList->item(-1)), ORVString());
        ORVSpvDocument::Stack stack = ORVSpvDocument::renderStack(*doc, zoom);
        auto image = std::make_unique<FX::FXImage>(getApp(), nullptr, FX::IMAGE_OWNED | FX::IMAGE_KEEP, stack.width,
                                                   stack.height);
        // The pixels are copied into the image's own buffer, which IMAGE_OWNED makes the image
        // free. render then sends them to the display.
        std::copy(stack.pixels.begin(), stack.pixels.end(), image->getData());
        image->render();
        previewImage->setPicture(std::move(image));
        const ORVString note = ORVSpvDocument::pagesNote(stack);
        pagesLabel->setText(note.text());
        if(note.length() > 0)
          pagesLabel->show();
        else
          pagesLabel->hide();
        // Showing or hiding the label changes the column's layout, so its parent lays out again.
        pagesLabel->getParent()->recalc();
      },
      [this](const ORVString& text) { showPreviewText(text); });
}

void ORVViewEFactura::showText() {
  extractedText->clear();
  if(!openInvoice) return;
  // Each run brings its own style. Resetting to style 0 afterwards makes later text start plain.
  for(const ORVSpvDocument::Run& run : ORVSpvDocument::extractedText(*openInvoice)) {
    extractedText->setStyle(run.style);
    extractedText->setSilent(run.text);
  }
  extractedText->setStyle(0);
}

// Skips an empty value. Otherwise it writes the label in style 0 and the value in style 1, then
// returns to style 0.
void ORVViewEFactura::appendTextField(const ORVString& label, const ORVString& value) {
  if(value.length() == 0) return;
  extractedText->setStyle(0);
  extractedText->setSilent(label + ": ");
  extractedText->setStyle(1);
  extractedText->setSilent(value + "\n");
  extractedText->setStyle(0);
}

void ORVViewEFactura::showXmlStructure() {
  xmlStructureText->clear();
  if(openInvoice) xmlStructureText->setSilent(ORVString(openInvoice->outline));
}

void ORVViewEFactura::print() {
  if(messageList->current() < 0 || !openInvoice) return;
  // Copied, so the dialog and the layout use the values the row had when print began.
  const ORVListIface::Item row = messageList->item(-1);
  ORVDialogPrintEfactura dialog;
  dialog.issuerName->setText(row.extra[kIssuerName].text());
  dialog.buyerName->setText(row.extra[kBuyerName].text());
  dialog.uploadIndex->setText(row.extra[kUploadIndex].text());
  dialog.invoiceNumber->setText(row.extra[kInvoiceNumber].text());
  const ORVString date = row.extra[kInvoiceDate];
  // An empty date is passed on as is rather than formatted.
  dialog.invoiceDate->setText((date.length() > 0 ? date.toDisplayDate('-') : date).text());
  dialog.invoiceValue->setText(row.extra[kValueText].text());
  dialog.create();
  if(!dialog.execute(FX::PLACEMENT_OWNER)) return;
  const ORVString printer = dialog.printer->getText().text();
  const ORVString title = ORVString("RO eFactura ") + dialog.invoiceNumber->getText().text();
  // Two copies call print twice on the same layout.
  const int copies = dialog.twoCopies->isChecked() ? 2 : 1;
  WaitCursor wait(getApp());
  try {
    auto doc = ORVSpvDocument::layOut(*openInvoice, uploadOf(row), printer);
    for(int i = 0; i < copies; ++i)
      doc->print(printer, title);
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare",
                            "Nu s-a putut tipări eFactura.\n\n" + exceptionLines(e.where, e.message));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare",
                            "Nu s-a putut tipări eFactura.\n\n" + exceptionLines(e.where, e.message));
  }
}

void ORVViewEFactura::exportPdf() {
  if(messageList->current() < 0 || !openInvoice) return;
  const ORVListIface::Item row = messageList->item(-1);
  FX::FXRegistry& reg = getApp()->reg();
  // The last folder is kept per message type, for example save_path_pdf_for_MP. It starts at the
  // documents folder.
  const ORVString key = "save_path_pdf_for_" + row.extra[kTypeCode];
  const ORVString folder = reg.readStringEntry(kPreviewSection, key.text(), ORVPlatform::documentsDir().text());
  const ORVString path = askPath("Export PDF", "PDF document (*.pdf)", ".pdf",
                                 folder + "/" + ORVSpvDocument::exportFileName(row.extra, ".pdf"));
  if(path.length() == 0) return;
  WaitCursor wait(getApp());
  ORVString pdf;
  try {
    // Made in memory first, so a layout failure writes no file.
    ORVSpvDocument::layOut(*openInvoice, uploadOf(row), ORVString())->savePdfToBuffer(pdf);
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare",
                            "Nu s-a putut exporta eFactura în format PDF.\n\n" + exceptionLines(e.where, e.message));
    return;
  }
  bool written = false;
  pdf.writeFile(path, &written);
  if(!written) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare",
                            "Nu s-a putut salva fişierul \"" + ORVString(FX::FXPath::name(path.text()).text()) + "\".");
    return;
  }
  // The folder is remembered only after a successful write.
  reg.writeStringEntry(kPreviewSection, key.text(), folderOf(path).text());
}

void ORVViewEFactura::exportZip() {
  // Needs only the archive, not a parsed invoice, so notices can be exported too.
  if(messageList->current() < 0 || openArchive.length() == 0) return;
  const ORVListIface::Item row = messageList->item(-1);
  FX::FXRegistry& reg = getApp()->reg();
  const ORVString key = "save_path_zip_for_" + row.extra[kTypeCode];
  const ORVString folder = reg.readStringEntry(kPreviewSection, key.text(), ORVPlatform::documentsDir().text());
  const ORVString path = askPath("Export arhivă ZIP eFactura", "ZIP file (*.zip)", ".zip",
                                 folder + "/" + ORVSpvDocument::exportFileName(row.extra, ".zip"));
  if(path.length() == 0) return;
  bool written = false;
  openArchive.writeFile(path, &written);
  if(!written)
    ns_ORVMessageBox::error(boxOwner(), "Eroare",
                            "Nu s-a putut salva fişierul \"" + ORVString(FX::FXPath::name(path.text()).text()) + "\".");
  reg.writeStringEntry(kPreviewSection, key.text(), folderOf(path).text());
}

// Gathers the extras of every listed row and lets ORVSpvDocument count the unviewed invoices. Any
// count above 0 shows an error, and both mass exports then stop.
bool ORVViewEFactura::checkInvoicesViewed() {
  std::vector<std::vector<ORVString>> extras;
  for(int i = 0; i < messageList->count(); ++i)
    extras.push_back(messageList->item(i).extra);
  const int count = ORVSpvDocument::unviewedInvoices(extras);
  if(count == 0) return true;
  ns_ORVMessageBox::error(boxOwner(), "Eroare export", ORVSpvDocument::unviewedText(count));
  return false;
}

namespace {

/// Runs one mass export over the rows `take` accepts.
template<class Take>
void runMass(ORVList *list, const ORVSpvMassMaker& maker, const char *zFailure, bool withTime, Take take) {
  // With an empty maker, the failure text is shown with a note that the export is not available.
  if(!maker) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare", ORVString(zFailure) + "\n\nExportul nu este disponibil.");
    return;
  }
  try {
    std::unique_ptr<ORVSpvMassGenerator> generator = maker();
    // A false setup ends the export with no message.
    if(!generator->setup()) return;
    int total = 0;
    // Counted first, so setTotal has the number before the first add.
    for(int i = 0; i < list->count(); ++i)
      if(take(list->item(i).extra)) ++total;
    generator->setTotal(total);
    for(int i = 0; i < list->count(); ++i) {
      const std::vector<ORVString>& extra = list->item(i).extra;
      if(!take(extra)) continue;
      const auto index = static_cast<uint64_t>(extra[ORVViewEFactura::kUploadIndex].toLongLong());
      if(withTime)
        generator->add(index, extra[ORVViewEFactura::kSentDate], extra[ORVViewEFactura::kSentTime]);
      else
        generator->add(index, ORVString(), ORVString());
      // Checked after each add. A cancel still reaches finish.
      if(generator->cancelled()) break;
    }
    generator->finish();
  }
  catch(const ORVException& e) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare", ORVString(zFailure) + "\n\n" + exceptionLines(e.where, e.message));
  }
  catch(const ORVException_old& e) {
    ns_ORVMessageBox::error(boxOwner(), "Eroare", ORVString(zFailure) + "\n\n" + exceptionLines(e.where, e.message));
  }
}

} // namespace

void ORVViewEFactura::generatePdfs() {
  if(!checkInvoicesViewed()) return;
  // Error lists (type E) are left out of the PDFs. Each other row passes its send date and time.
  runMass(messageList, g_spvPdfGenerator, "Nu s-au putut genera PDF-urile pentru selecția curentă.", true,
          [](const std::vector<ORVString>& extra) { return extra[kTypeCode] != "E"; });
}

void ORVViewEFactura::generateZips() {
  if(!checkInvoicesViewed()) return;
  // Every row is taken, and no send date or time is passed.
  runMass(messageList, g_spvZipGenerator, "Nu s-au putut exporta ZIP-urile pentru selecția curentă.", false,
          [](const std::vector<ORVString>&) { return true; });
}
